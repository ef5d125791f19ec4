-- Once, on a database whose damage reports hold no order: the order request
-- raised for a report's repair, NULL in the reports already there.
ALTER TABLE vehhist
    ADD COLUMN IF NOT EXISTS ordnr TEXT NULL DEFAULT NULL AFTER Amount;
