-- Once, on a database whose tblcomments was made without the time a note
-- was written: notes written before keep it empty.
ALTER TABLE tblcomments ADD COLUMN IF NOT EXISTS datemod DATETIME NULL DEFAULT NULL AFTER TranUserID;
