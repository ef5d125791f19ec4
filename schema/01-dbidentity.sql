-- The database's own identity: one row holding a random value, written when
-- the database is made (or given this table by the upgrade) and never
-- changed. A workstation's notes of receipts in flight name the database by
-- it, so that a socket, a LAN name and a public name of one server are one
-- server, and two servers holding databases of one name stay two. A copy
-- of the database (a dump restored elsewhere) carries the value with it.
CREATE TABLE IF NOT EXISTS dbidentity (
    onlyrow TINYINT NOT NULL DEFAULT 1 PRIMARY KEY,
    dbid VARCHAR(36) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

INSERT IGNORE INTO dbidentity (onlyrow, dbid) VALUES (1, UUID());

-- Made after the row: a run stopped before the row is found still needing this file.
CREATE UNIQUE INDEX IF NOT EXISTS dbidentity_dbid ON dbidentity (dbid);
