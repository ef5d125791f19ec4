-- One-time authorisation numbers: wrong-amount receipts (premauth), bank-fee
-- receipts (bfauth) and new-member age overrides (newmemauth). A number
-- occurs once per table: the unique key refuses a second row with the same
-- number even when two issue screens draw it at the same moment.

CREATE TABLE IF NOT EXISTS premauth (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    authno VARCHAR(6) NOT NULL,
    -- "None" while the number is spare, then the operator who used it.
    `user` VARCHAR(100) NOT NULL DEFAULT 'None',
    lidno VARCHAR(20) NULL DEFAULT NULL,
    dateused DATETIME NULL DEFAULT NULL,
    amount VARCHAR(20) NULL DEFAULT NULL,
    branch VARCHAR(100) NULL DEFAULT NULL,
    UNIQUE KEY premauth_authno (authno),
    KEY premauth_spare (`user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS bfauth (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    authno VARCHAR(6) NOT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT 'None',
    lidno VARCHAR(20) NULL DEFAULT NULL,
    dateused DATETIME NULL DEFAULT NULL,
    amount VARCHAR(20) NULL DEFAULT NULL,
    branch VARCHAR(100) NULL DEFAULT NULL,
    UNIQUE KEY bfauth_authno (authno),
    KEY bfauth_spare (`user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS newmemauth (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    authno VARCHAR(6) NOT NULL,
    -- Null while the number is spare, then the operator who used it.
    `user` VARCHAR(100) NULL DEFAULT NULL,
    dateused DATETIME NULL DEFAULT NULL,
    branch VARCHAR(100) NULL DEFAULT NULL,
    idno VARCHAR(20) NULL DEFAULT NULL,
    UNIQUE KEY newmemauth_authno (authno),
    KEY newmemauth_spare (`user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
