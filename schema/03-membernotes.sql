-- Notes on a policy: the notes operators add to the alerts of the member
-- screen's Home tab, and the free-text notes of its Notes tab.

-- One row per note on an alert; `what` is the alert's key text.
CREATE TABLE IF NOT EXISTS alert (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    what VARCHAR(100) NOT NULL DEFAULT '',
    comments VARCHAR(1000) NOT NULL DEFAULT '',
    -- The time of the insert, kept by the server.
    whena DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    KEY alert_lidno (lidno, what)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per note of the Notes tab; the text reads "New" until first saved.
CREATE TABLE IF NOT EXISTS tblcomments (
    Tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidNo VARCHAR(15) NOT NULL DEFAULT '',
    -- The day the note was added.
    TranDate DATE NULL DEFAULT NULL,
    TranDescr VARCHAR(255) NOT NULL DEFAULT '',
    TranComment MEDIUMTEXT NULL,
    TranUserID VARCHAR(100) NOT NULL DEFAULT '',
    -- When the note was written, kept by the writers that stamp it.
    datemod DATETIME NULL DEFAULT NULL,
    KEY tblcomments_lidno (LidNo, TranDate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
