-- The tele-sales call list: numbers already phoned, with the day each row
-- was last changed. The call sheet only reads it; rows come from outside
-- the program.
CREATE TABLE IF NOT EXISTS telesales (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    telhome VARCHAR(20) NOT NULL DEFAULT '',
    telcell VARCHAR(20) NOT NULL DEFAULT '',
    telwork VARCHAR(20) NOT NULL DEFAULT '',
    datemod DATE NULL DEFAULT NULL,
    KEY telesales_telhome (telhome),
    KEY telesales_telcell (telcell),
    KEY telesales_telwork (telwork)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
