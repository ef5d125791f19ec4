-- Once, on a database whose cvreg table holds only the register's list
-- columns. The received and branch interview dates become date and time
-- (a stored date reads as its midnight); the recorder, the branch result's
-- stamp, head office's three stages, the notes and the CV document are
-- added, empty on the CVs there are.
ALTER TABLE cvreg
    MODIFY cvdate DATETIME NULL DEFAULT NULL,
    MODIFY brintday DATETIME NULL DEFAULT NULL,
    ADD COLUMN IF NOT EXISTS recuser VARCHAR(60) NOT NULL DEFAULT '' AFTER intres,
    ADD COLUMN IF NOT EXISTS brintuser VARCHAR(60) NOT NULL DEFAULT '' AFTER recuser,
    ADD COLUMN IF NOT EXISTS brintusdate DATETIME NULL DEFAULT NULL AFTER brintuser,
    ADD COLUMN IF NOT EXISTS telintuser VARCHAR(60) NOT NULL DEFAULT '' AFTER brintusdate,
    ADD COLUMN IF NOT EXISTS telintres VARCHAR(60) NOT NULL DEFAULT '' AFTER telintuser,
    ADD COLUMN IF NOT EXISTS telintdate DATETIME NULL DEFAULT NULL AFTER telintres,
    ADD COLUMN IF NOT EXISTS drivuser VARCHAR(60) NOT NULL DEFAULT '' AFTER telintdate,
    ADD COLUMN IF NOT EXISTS drivres VARCHAR(60) NOT NULL DEFAULT '' AFTER drivuser,
    ADD COLUMN IF NOT EXISTS drivdate DATETIME NULL DEFAULT NULL AFTER drivres,
    ADD COLUMN IF NOT EXISTS intuser VARCHAR(60) NOT NULL DEFAULT '' AFTER drivdate,
    ADD COLUMN IF NOT EXISTS intdate DATETIME NULL DEFAULT NULL AFTER intuser,
    ADD COLUMN IF NOT EXISTS cvnote TEXT NULL DEFAULT NULL AFTER intdate,
    ADD COLUMN IF NOT EXISTS cvimag LONGBLOB NULL DEFAULT NULL AFTER cvnote,
    ADD KEY IF NOT EXISTS cvreg_cvid (cvid);
