-- Once, on a database from before the login's wrong passwords were kept by
-- the server: their table, empty (every operator's count starts at nothing).
CREATE TABLE IF NOT EXISTS loginattempts (
    `Code` VARCHAR(60) NOT NULL PRIMARY KEY,
    wrongpasswords INT NOT NULL DEFAULT 0,
    lastwrong DATETIME NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
