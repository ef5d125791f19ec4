-- Once, on a database whose stock table has no unit of measure. Rows
-- already there start without one.
ALTER TABLE stock ADD COLUMN IF NOT EXISTS stockmeas VARCHAR(30) NULL DEFAULT NULL AFTER `Wordemo`;
