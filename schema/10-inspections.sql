-- Coffin and gazebo inspections: one `coffininsp` row per coffin of a saved
-- branch inspection, one `gazinsp` row per gazebo inspection. `gazebo` lists
-- the gazebo sets; it is set up in the database and the program only reads it.

CREATE TABLE IF NOT EXISTS coffininsp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    -- The unit's item number, a number typed for an added coffin, or "Unknown".
    stockitem VARCHAR(60) NOT NULL DEFAULT '',
    description VARCHAR(120) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    cond VARCHAR(60) NOT NULL DEFAULT '',
    newstocknr VARCHAR(60) NOT NULL DEFAULT '',
    irnr VARCHAR(100) NOT NULL DEFAULT '',
    KEY coffininsp_unit (stockitem, branch, datedone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS gazinsp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    inspdate DATETIME NULL DEFAULT NULL,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    damage1 TEXT NULL,
    damage2 TEXT NULL,
    gaznr VARCHAR(60) NOT NULL DEFAULT '',
    -- "Y": declared ready to be used by the company.
    rutil VARCHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS gazebo (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    gaznr VARCHAR(60) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
