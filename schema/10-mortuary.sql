-- The mortuary log: one row per reading of a site's cold-room temperature,
-- surge-protector lights and water meters. Values are kept as typed (the
-- water readings as cleaned); the charts read them as numbers.

CREATE TABLE IF NOT EXISTS morttemp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    -- When the row was saved.
    `date` DATETIME NULL DEFAULT NULL,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    `temp` VARCHAR(30) NOT NULL DEFAULT '',
    -- The time of the reading.
    temptime DATETIME NULL DEFAULT NULL,
    surgep VARCHAR(60) NOT NULL DEFAULT '',
    surgeir VARCHAR(60) NOT NULL DEFAULT '',
    waterm VARCHAR(30) NOT NULL DEFAULT '',
    waterm2 VARCHAR(30) NOT NULL DEFAULT '',
    KEY morttemp_branch (branch, temptime)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
