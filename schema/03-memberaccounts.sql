-- Bank fees loaded against a member from the Accounts tab; read by the
-- reports. One row per fee: a second load of the same fee is a second row.

CREATE TABLE IF NOT EXISTS bankfees (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- The date chosen for the fee.
    feesmonth DATE NULL DEFAULT NULL,
    -- Whole rands as typed, up to four digits; "-" first for a cancelled fee.
    feesamount VARCHAR(10) NOT NULL DEFAULT '',
    description VARCHAR(255) NOT NULL DEFAULT '',
    operator VARCHAR(100) NOT NULL DEFAULT '',
    KEY bankfees_lidno (lidno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
