-- Policy movements: one row for every change of a policy's type (code "2"),
-- status ("3") or grocery benefit ("4"), and the copies of removed
-- movements with the name of the operator who removed them.
--
-- Codes, amounts and counts are decimal text, as the writers give them; an
-- empty text is a value a writer did not record. The key `tranid` gives the
-- order of recording.

CREATE TABLE IF NOT EXISTS lidbeweeg (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidBeweegKode VARCHAR(4) NOT NULL DEFAULT '',
    LidNo VARCHAR(15) NOT NULL DEFAULT '',
    -- The new and the previous value: a plan code (group 33), a status code
    -- (group 10) or a grocery add-on.
    `now` VARCHAR(20) NOT NULL DEFAULT '',
    prev VARCHAR(20) NOT NULL DEFAULT '',
    -- The grocery add-on for code "4"; otherwise the plan code at the time.
    `blank` VARCHAR(20) NOT NULL DEFAULT '',
    -- The date from which the movement counts.
    BeweegDatum DATE NULL DEFAULT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    datestamp DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    currprem VARCHAR(20) NOT NULL DEFAULT '',
    currdep VARCHAR(10) NOT NULL DEFAULT '',
    -- The history of one policy; the reports select by kind and date.
    KEY lidbeweeg_lidno (LidNo, tranid),
    KEY lidbeweeg_kode (LidBeweegKode, BeweegDatum),
    KEY lidbeweeg_datestamp (datestamp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A removed movement: its columns, its two dates without time of day, and
-- `remuser`. The removed row's own key is not kept.
CREATE TABLE IF NOT EXISTS histrem (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidBeweegKode VARCHAR(4) NOT NULL DEFAULT '',
    Lidno VARCHAR(15) NOT NULL DEFAULT '',
    `Blank` VARCHAR(20) NOT NULL DEFAULT '',
    `Now` VARCHAR(20) NOT NULL DEFAULT '',
    Prev VARCHAR(20) NOT NULL DEFAULT '',
    BeweegDatum DATE NULL DEFAULT NULL,
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    datestamp DATE NULL DEFAULT NULL,
    CurrPrem VARCHAR(20) NOT NULL DEFAULT '',
    CurrDep VARCHAR(10) NOT NULL DEFAULT '',
    remuser VARCHAR(100) NOT NULL DEFAULT '',
    KEY histrem_lidno (Lidno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
