-- The files of tombstone orders and the pictures of the product catalogue.

-- Photographs, scanned forms and PDF documents of a tombstone order, one
-- row per file. The row is inserted first and its bytes stored into that
-- row's own key, so a failed store leaves a row without its file.
CREATE TABLE IF NOT EXISTS stoneimage (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(100) NULL DEFAULT NULL,
    description VARCHAR(255) NULL DEFAULT NULL,
    datemod DATETIME NULL DEFAULT NULL,
    -- The last three characters of the uploaded file's name, as typed ("pdf", "peg" for ".jpeg").
    imagetype VARCHAR(10) NULL DEFAULT NULL,
    -- `tombstone`.`tranid` of the order the file belongs to.
    stoneref INT NULL DEFAULT NULL,
    image1 LONGBLOB NULL DEFAULT NULL,
    KEY stoneimage_stoneref (stoneref)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The catalogue's pictures: keyed by the stock item's description (not its
-- code), so every branch stocking an item of that description shares one
-- picture. Viewing reads an item's first row; a new upload replaces the
-- name and picture of that row. `filname` is the plain file name the
-- picture is kept under in each workstation's program folder.
CREATE TABLE IF NOT EXISTS stockpic (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    stockcode VARCHAR(120) NULL DEFAULT NULL,
    filname VARCHAR(255) NULL DEFAULT NULL,
    stpic LONGBLOB NULL DEFAULT NULL,
    KEY stockpic_stockcode (stockcode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
