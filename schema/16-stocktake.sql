-- Stocktakes: the counts recorded beside the quantity on hand. Counting
-- changes no stock; the report screen lists each count beside `actonhand`.

-- One row per counted item and Update of the count by stock code; the
-- practice count writes the same columns into `stocktakedemo`.
CREATE TABLE IF NOT EXISTS stocktake (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    desc1 VARCHAR(120) NOT NULL DEFAULT '',
    -- The quantity counted, as typed.
    tot1 BIGINT NOT NULL DEFAULT 0,
    -- The branch's on hand of the item when the count was written; 0 when
    -- the description matched no stock row (`code1` then empty).
    actonhand BIGINT NOT NULL DEFAULT 0,
    code1 VARCHAR(30) NOT NULL DEFAULT '',
    KEY stocktake_branch (branch, datedone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS stocktakedemo (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    desc1 VARCHAR(120) NOT NULL DEFAULT '',
    tot1 BIGINT NOT NULL DEFAULT 0,
    actonhand BIGINT NOT NULL DEFAULT 0,
    code1 VARCHAR(30) NOT NULL DEFAULT '',
    KEY stocktakedemo_branch (branch, datedone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per answered unit and Save of the unit stocktake. `item` is the
-- row as listed ("unit code description"), or the control item's made-up
-- text, which has `itemr` "N" where real units have "Y".
CREATE TABLE IF NOT EXISTS stocktake2 (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    item VARCHAR(255) NOT NULL DEFAULT '',
    itemr VARCHAR(1) NOT NULL DEFAULT '',
    nron VARCHAR(60) NOT NULL DEFAULT '',
    ton VARCHAR(60) NOT NULL DEFAULT '',
    icond VARCHAR(60) NOT NULL DEFAULT '',
    KEY stocktake2_item (item(60), datedone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
