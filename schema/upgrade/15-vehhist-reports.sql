-- Once, on a database whose damage reports hold only the vehicle's list
-- columns: every column of a report, NULL in the reports already there, the
-- report's date without a time of day, and the keys by which a vehicle's open
-- reports and its open faults are found (they take over the registration key).
UPDATE vehhist SET reqdate = DATE(reqdate) WHERE reqdate IS NOT NULL AND TIME(reqdate) <> '00:00:00';
ALTER TABLE vehhist
    MODIFY reqdate DATE NULL DEFAULT NULL,
    ADD COLUMN IF NOT EXISTS (
        refnr TEXT NULL DEFAULT NULL,
        reqnr TEXT NULL DEFAULT NULL,
        compl TEXT NULL DEFAULT NULL,
        updateby TEXT NULL DEFAULT NULL,
        reporter TEXT NULL DEFAULT NULL,
        driver TEXT NULL DEFAULT NULL,
        whatwrong VARCHAR(255) NULL DEFAULT NULL,
        branchcomm TEXT NULL DEFAULT NULL,
        fixed VARCHAR(1) NULL DEFAULT NULL,
        saldeduc VARCHAR(1) NULL DEFAULT NULL,
        saldone VARCHAR(1) NULL DEFAULT NULL,
        salwho TEXT NULL DEFAULT NULL,
        salwhen DATETIME NULL DEFAULT NULL,
        whenrep DATE NULL DEFAULT NULL,
        reprefnr TEXT NULL DEFAULT NULL,
        daterep DATETIME NULL DEFAULT NULL,
        irnr TEXT NULL DEFAULT NULL,
        netcheck VARCHAR(1) NULL DEFAULT NULL
    ),
    ADD KEY IF NOT EXISTS vehhist_fixed (vehreg, fixed),
    ADD KEY IF NOT EXISTS vehhist_whatwrong (vehreg, whatwrong),
    DROP INDEX IF EXISTS vehhist_vehreg;
