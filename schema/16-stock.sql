-- Stock: one row per stock code and branch. Quantities and prices are kept
-- as text, as the screens have always written them: quantities as whole
-- numbers, prices as whole cents.
CREATE TABLE IF NOT EXISTS stock (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    StockCode VARCHAR(30) NULL DEFAULT NULL,
    Description VARCHAR(255) NULL DEFAULT NULL,
    OnHand VARCHAR(20) NULL DEFAULT NULL,
    minstock VARCHAR(20) NULL DEFAULT NULL,
    minfloor VARCHAR(20) NULL DEFAULT NULL,
    Branch VARCHAR(50) NULL DEFAULT NULL,
    BuyPrice VARCHAR(20) NULL DEFAULT NULL,
    sellprice VARCHAR(20) NULL DEFAULT NULL,
    -- Null while the item may be used.
    canuse VARCHAR(10) NULL DEFAULT NULL,
    KEY stock_branch (Branch, StockCode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
