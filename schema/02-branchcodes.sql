-- The branch alarm codes and safe codes that operators give when they change
-- their password. They are secrets: each row holds its code encrypted with
-- the edition's key (`BranchCodesKey`, libsodium secretbox: nonce followed
-- by the sealed text), and only the screen that shows the codes reads them.
-- The audit log says only which codes were changed for which branch.

CREATE TABLE IF NOT EXISTS branchcodes (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Branch VARCHAR(50) NOT NULL DEFAULT '',
    -- "Alarm Code" or "Safe Code"; a safe-code row holds both safe codes.
    Kind VARCHAR(20) NOT NULL DEFAULT '',
    Sealed VARBINARY(512) NOT NULL,
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    `Date` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    -- The newest row of a branch and kind is its code.
    KEY branchcodes_branch (Branch, Kind, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
