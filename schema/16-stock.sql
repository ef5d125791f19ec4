-- Stock: one row per stock item and branch, the numbered units (coffins)
-- and the movement journal. Counts and prices are text as the screens
-- write them (whole rands or rands with two decimals; an empty on-hand
-- counts as 0; prices of the stock list in whole cents). The stock screens
-- add their own columns.

CREATE TABLE IF NOT EXISTS stock (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The first letters give the kind: "CF" coffins, "SH" shrouds, "PR"
    -- programmes, "WR" and "FR" flowers, "UR" urns, "ST" tombstones.
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    description VARCHAR(120) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    onhand VARCHAR(20) NOT NULL DEFAULT '0',
    minstock VARCHAR(20) NULL DEFAULT NULL,
    minfloor VARCHAR(20) NULL DEFAULT NULL,
    BuyPrice VARCHAR(20) NULL DEFAULT NULL,
    SellPrice VARCHAR(20) NOT NULL DEFAULT '',
    specsell VARCHAR(20) NOT NULL DEFAULT '',
    minsell VARCHAR(20) NOT NULL DEFAULT '',
    maxsell VARCHAR(20) NOT NULL DEFAULT '',
    -- Null: free to sell; "NO": a special-order coffin taken by an arrangement.
    canuse VARCHAR(10) NULL DEFAULT NULL,
    -- "N" for a special-order coffin not yet built.
    built VARCHAR(1) NOT NULL DEFAULT '',
    creator VARCHAR(60) NOT NULL DEFAULT '',
    KEY stock_code (stockcode, branch),
    KEY stock_description (description, branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Numbered stock units; `used` is null while the unit is free.
CREATE TABLE IF NOT EXISTS stockitem (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    itemnr VARCHAR(30) NOT NULL DEFAULT '',
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    description VARCHAR(120) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    used VARCHAR(200) NULL DEFAULT NULL,
    daterec DATE NULL DEFAULT NULL,
    KEY stockitem_itemnr (itemnr),
    KEY stockitem_description (description, branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The movement journal: one row per change of on hand.
CREATE TABLE IF NOT EXISTS stockmove (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    -- Signed count as text, "-1" for one unit out.
    moveamount VARCHAR(20) NOT NULL DEFAULT '',
    description VARCHAR(255) NOT NULL DEFAULT '',
    movedate DATETIME NULL DEFAULT NULL,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    stockonhand VARCHAR(20) NOT NULL DEFAULT '',
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    receiptnr VARCHAR(30) NOT NULL DEFAULT '',
    vehreg TEXT NULL DEFAULT NULL,
    vehkm TEXT NULL DEFAULT NULL,
    KEY stockmove_code (stockcode, movedate),
    KEY stockmove_vehreg (vehreg(20))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Purchase orders of up to ten lines; each line may name a vehicle, and its
-- received mark stays empty until the line is received.
CREATE TABLE IF NOT EXISTS orders (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- "Parts" for vehicle parts.
    ordcat VARCHAR(30) NOT NULL DEFAULT '',
    veh1 VARCHAR(20) NOT NULL DEFAULT '',
    item1 TEXT NULL DEFAULT NULL,
    item1quan TEXT NULL DEFAULT NULL,
    pr1 TEXT NULL DEFAULT NULL,
    Item1rec TEXT NULL DEFAULT NULL,
    veh2 VARCHAR(20) NOT NULL DEFAULT '',
    item2 TEXT NULL DEFAULT NULL,
    item2quan TEXT NULL DEFAULT NULL,
    pr2 TEXT NULL DEFAULT NULL,
    Item2rec TEXT NULL DEFAULT NULL,
    veh3 VARCHAR(20) NOT NULL DEFAULT '',
    item3 TEXT NULL DEFAULT NULL,
    item3quan TEXT NULL DEFAULT NULL,
    pr3 TEXT NULL DEFAULT NULL,
    Item3rec TEXT NULL DEFAULT NULL,
    veh4 VARCHAR(20) NOT NULL DEFAULT '',
    item4 TEXT NULL DEFAULT NULL,
    item4quan TEXT NULL DEFAULT NULL,
    pr4 TEXT NULL DEFAULT NULL,
    Item4rec TEXT NULL DEFAULT NULL,
    veh5 VARCHAR(20) NOT NULL DEFAULT '',
    item5 TEXT NULL DEFAULT NULL,
    item5quan TEXT NULL DEFAULT NULL,
    pr5 TEXT NULL DEFAULT NULL,
    Item5rec TEXT NULL DEFAULT NULL,
    veh6 VARCHAR(20) NOT NULL DEFAULT '',
    item6 TEXT NULL DEFAULT NULL,
    item6quan TEXT NULL DEFAULT NULL,
    pr6 TEXT NULL DEFAULT NULL,
    Item6rec TEXT NULL DEFAULT NULL,
    veh7 VARCHAR(20) NOT NULL DEFAULT '',
    item7 TEXT NULL DEFAULT NULL,
    item7quan TEXT NULL DEFAULT NULL,
    pr7 TEXT NULL DEFAULT NULL,
    Item7rec TEXT NULL DEFAULT NULL,
    veh8 VARCHAR(20) NOT NULL DEFAULT '',
    item8 TEXT NULL DEFAULT NULL,
    item8quan TEXT NULL DEFAULT NULL,
    pr8 TEXT NULL DEFAULT NULL,
    Item8rec TEXT NULL DEFAULT NULL,
    veh9 VARCHAR(20) NOT NULL DEFAULT '',
    item9 TEXT NULL DEFAULT NULL,
    item9quan TEXT NULL DEFAULT NULL,
    pr9 TEXT NULL DEFAULT NULL,
    Item9rec TEXT NULL DEFAULT NULL,
    veh10 VARCHAR(20) NOT NULL DEFAULT '',
    item10 TEXT NULL DEFAULT NULL,
    Item10Quan TEXT NULL DEFAULT NULL,
    pr10 TEXT NULL DEFAULT NULL,
    Item10Rec TEXT NULL DEFAULT NULL,
    KEY orders_veh1 (veh1),
    KEY orders_veh2 (veh2),
    KEY orders_veh3 (veh3),
    KEY orders_veh4 (veh4),
    KEY orders_veh5 (veh5),
    KEY orders_veh6 (veh6),
    KEY orders_veh7 (veh7),
    KEY orders_veh8 (veh8),
    KEY orders_veh9 (veh9),
    KEY orders_veh10 (veh10)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
