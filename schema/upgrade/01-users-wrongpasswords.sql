-- Once, on a database whose operators have no count of wrong passwords: the
-- login's count and the time of the last wrong one, kept by the server so that
-- a restart or another workstation goes on from it. Every count starts at 0.
ALTER TABLE users
    ADD COLUMN IF NOT EXISTS wrongpasswords INT NOT NULL DEFAULT 0 AFTER orders,
    ADD COLUMN IF NOT EXISTS lastwrong DATETIME NULL DEFAULT NULL AFTER wrongpasswords;
