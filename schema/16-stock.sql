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
    KEY stockmove_code (stockcode, movedate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
