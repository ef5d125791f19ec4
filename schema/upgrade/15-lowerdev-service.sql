-- Once, on a database whose lowering devices hold only the use count: the
-- last service date and the one before it, NULL (never set) in the devices
-- already there.
ALTER TABLE lowerdev
    ADD COLUMN IF NOT EXISTS (
        servdate DATE NULL DEFAULT NULL,
        Prevserv DATE NULL DEFAULT NULL
    );
