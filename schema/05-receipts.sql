-- Premium receipts: one row per receipt line, written by the counter, the
-- payment imports, reversals and the other receipt screens. Numbers and
-- amounts are kept as the text the writers give them; every column has a
-- default, so a writer that names only its own columns succeeds under
-- strict mode.

CREATE TABLE IF NOT EXISTS lidkwit (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LIDNO VARCHAR(20) NOT NULL DEFAULT '',
    KWITNO VARCHAR(20) NOT NULL DEFAULT '',
    DATUM DATETIME NULL DEFAULT NULL,
    -- Whole rands; a reversal carries a leading "-".
    BEDRAG VARCHAR(20) NOT NULL DEFAULT '',
    DESCR VARCHAR(255) NOT NULL DEFAULT '',
    -- The payment method's position in code group 3, counted from 1.
    BETMET VARCHAR(5) NOT NULL DEFAULT '',
    InitialPayment VARCHAR(20) NOT NULL DEFAULT '0',
    `Operator` VARCHAR(100) NOT NULL DEFAULT '',
    Premium VARCHAR(20) NOT NULL DEFAULT '',
    OrgID VARCHAR(10) NOT NULL DEFAULT '',
    GroupID VARCHAR(10) NOT NULL DEFAULT '',
    InsurerContr VARCHAR(20) NOT NULL DEFAULT '0',
    -- The policy's paid-until date after this receipt, a month end.
    Bettot DATE NULL DEFAULT NULL,
    II VARCHAR(5) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    Payer_Name VARCHAR(100) NOT NULL DEFAULT '',
    Payer_Rel VARCHAR(60) NOT NULL DEFAULT '',
    cardused VARCHAR(1) NOT NULL DEFAULT 'N',
    decsign VARCHAR(20) NOT NULL DEFAULT '',
    discount VARCHAR(20) NOT NULL DEFAULT '',
    reprint VARCHAR(1) NOT NULL DEFAULT '',
    -- The receipts tab lists a member's receipts; the lookup, the reprint
    -- and the banking find receipts by number; reports go by date. Every
    -- cashier's two-minute tick sums their own receipts of the day, and the
    -- cashier reports read a period by the time a receipt was written.
    KEY lidkwit_member (LIDNO, DATUM),
    KEY lidkwit_number (KWITNO),
    KEY lidkwit_date (DATUM),
    KEY lidkwit_operator (`Operator`, datemod),
    KEY lidkwit_datemod (datemod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The archive of older receipts, with the columns of lidkwit. Nothing in the
-- system writes it; "View Old" on the Receipts tab lists a member's rows.
CREATE TABLE IF NOT EXISTS oldkwit (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LIDNO VARCHAR(20) NOT NULL DEFAULT '',
    KWITNO VARCHAR(20) NOT NULL DEFAULT '',
    DATUM DATETIME NULL DEFAULT NULL,
    BEDRAG VARCHAR(20) NOT NULL DEFAULT '',
    DESCR VARCHAR(255) NOT NULL DEFAULT '',
    BETMET VARCHAR(5) NOT NULL DEFAULT '',
    InitialPayment VARCHAR(20) NOT NULL DEFAULT '0',
    `Operator` VARCHAR(100) NOT NULL DEFAULT '',
    Premium VARCHAR(20) NOT NULL DEFAULT '',
    OrgID VARCHAR(10) NOT NULL DEFAULT '',
    GroupID VARCHAR(10) NOT NULL DEFAULT '',
    InsurerContr VARCHAR(20) NOT NULL DEFAULT '0',
    Bettot DATE NULL DEFAULT NULL,
    II VARCHAR(5) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    Payer_Name VARCHAR(100) NOT NULL DEFAULT '',
    Payer_Rel VARCHAR(60) NOT NULL DEFAULT '',
    cardused VARCHAR(1) NOT NULL DEFAULT 'N',
    decsign VARCHAR(20) NOT NULL DEFAULT '',
    discount VARCHAR(20) NOT NULL DEFAULT '',
    reprint VARCHAR(1) NOT NULL DEFAULT '',
    KEY oldkwit_member (LIDNO, Bettot)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
