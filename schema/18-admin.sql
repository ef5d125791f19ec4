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
