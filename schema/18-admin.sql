-- User manuals: one row per upload on the system administration panel; the
-- Help menu's manual items read them and cache each version's PDF in the
-- program folder.

CREATE TABLE IF NOT EXISTS usermanual (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    -- The topic word, matched without regard to case.
    description VARCHAR(100) NOT NULL DEFAULT '',
    version VARCHAR(60) NOT NULL DEFAULT '',
    uploaddate DATETIME NULL DEFAULT NULL,
    image1 LONGBLOB NULL,
    KEY usermanual_description (description)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The runs of the System Admin panel, one row per start. `running` holds the
-- kind while the run goes and NULL once it has ended: its unique key lets
-- one workstation at a time run a kind. A run that stops without ending (the
-- program killed, the connection lost) keeps "Running" until its `lastbeat`
-- is ten minutes old; the next start of its kind then marks it "Interrupted".
CREATE TABLE IF NOT EXISTS adminrun (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    kind VARCHAR(60) NOT NULL DEFAULT '',
    running VARCHAR(60) NULL DEFAULT NULL,
    -- "Running", "Finished", "Failed" or "Interrupted".
    state VARCHAR(20) NOT NULL DEFAULT 'Running',
    `operator` VARCHAR(60) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    started DATETIME NULL DEFAULT NULL,
    lastbeat DATETIME NULL DEFAULT NULL,
    ended DATETIME NULL DEFAULT NULL,
    rowsdone INT NOT NULL DEFAULT 0,
    message TEXT NULL,
    UNIQUE KEY adminrun_running (running),
    KEY adminrun_kind (kind, started)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The record of what a run changed: one row per column of a row changed, or
-- one row with `col` "*" and no old value for a row inserted. A row and its
-- record rows are written in one transaction, so after any stop the record
-- names exactly the rows changed.
CREATE TABLE IF NOT EXISTS adminrunrow (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    runid INT NOT NULL DEFAULT 0,
    tbl VARCHAR(64) NOT NULL DEFAULT '',
    `rowid` BIGINT NOT NULL DEFAULT 0,
    col VARCHAR(64) NOT NULL DEFAULT '',
    oldvalue LONGTEXT NULL,
    newvalue LONGTEXT NULL,
    KEY adminrunrow_run (runid, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The mailing list: contact people kept apart from the members, one row per
-- line of an imported file, every field stored as read (the import adds no
-- check against rows already there: a file imported twice lists each contact
-- twice). No other table refers to it.
CREATE TABLE IF NOT EXISTS maillist (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    FirstName TEXT NULL DEFAULT NULL,
    LastName TEXT NULL DEFAULT NULL,
    TelHome TEXT NULL DEFAULT NULL,
    TelWork TEXT NULL DEFAULT NULL,
    TelCell TEXT NULL DEFAULT NULL,
    Address1 TEXT NULL DEFAULT NULL,
    Address2 TEXT NULL DEFAULT NULL,
    City TEXT NULL DEFAULT NULL,
    Zip TEXT NULL DEFAULT NULL,
    EMail TEXT NULL DEFAULT NULL,
    IdNo TEXT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The archives of the audit table, with the columns of `accesslog`: old
-- audit rows move into `accesslogold`, and the oldest of those on into
-- `accesslogold1`, each row taking a key of the archive's own. The member
-- access report reads a member's rows of each by date.
CREATE TABLE IF NOT EXISTS accesslogold (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    `Date` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    `Member` VARCHAR(20) NOT NULL DEFAULT '',
    `Description` VARCHAR(1000) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    KEY accesslogold_member (`Member`, `Date`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS accesslogold1 LIKE accesslogold;
