-- Once, on a database whose incident table holds only the reporter and the
-- two dates: the end of the incident, the four texts and management's
-- comment, NULL in the reports already there.
ALTER TABLE incident
    ADD COLUMN IF NOT EXISTS (
        whenfi DATETIME NULL DEFAULT NULL AFTER repdate,
        repwho TEXT NULL DEFAULT NULL AFTER whenfi,
        repwhere TEXT NULL DEFAULT NULL AFTER repwho,
        repwhat TEXT NULL DEFAULT NULL AFTER repwhere,
        repwhy TEXT NULL DEFAULT NULL AFTER repwhat,
        repcomm TEXT NULL DEFAULT NULL AFTER repwhy
    );
