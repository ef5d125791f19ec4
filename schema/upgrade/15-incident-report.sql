-- Once, on a database whose incident table holds only the reporter and the
-- two dates: the end of the incident, the four texts and management's
-- comment, NULL in the reports already there.
ALTER TABLE incident
    ADD COLUMN IF NOT EXISTS (
        whenfi DATETIME NULL DEFAULT NULL,
        repwho TEXT NULL DEFAULT NULL,
        repwhere TEXT NULL DEFAULT NULL,
        repwhat TEXT NULL DEFAULT NULL,
        repwhy TEXT NULL DEFAULT NULL,
        repcomm TEXT NULL DEFAULT NULL
    );
