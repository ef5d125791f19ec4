-- Once, on a database whose opimage table was made without the key that
-- keeps one form per procedure name. A database holding two rows of one
-- name stops here with the server's message: keep the newer row's form and
-- delete the other by hand, then run the upgrade again.
ALTER TABLE opimage ADD UNIQUE KEY IF NOT EXISTS opimage_opname (opname);
