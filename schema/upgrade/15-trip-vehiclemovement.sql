-- Once, on a database whose trip table has no authorisation columns: when
-- and by whom a trip was authorised, its driver, its end and who cancelled
-- it. The rows already there read NULL in them, so none of them is taken
-- for an open trip. The open list is found by its end.
ALTER TABLE trip
    ADD COLUMN IF NOT EXISTS timeauth DATETIME NULL DEFAULT NULL AFTER branch,
    ADD COLUMN IF NOT EXISTS authby TEXT NULL DEFAULT NULL AFTER timeauth,
    ADD COLUMN IF NOT EXISTS driver TEXT NULL DEFAULT NULL AFTER authby,
    ADD COLUMN IF NOT EXISTS timeend DATETIME NULL DEFAULT NULL AFTER driver,
    ADD COLUMN IF NOT EXISTS tripcanwho TEXT NULL DEFAULT NULL AFTER timeend,
    ADD KEY IF NOT EXISTS trip_timeend (timeend);
