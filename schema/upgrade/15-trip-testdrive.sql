-- Once, on a database whose trip table has only the place and the two
-- readings: the vehicle, reason, start time, driver and branch of a trip,
-- NULL in the rows already there, with the keys of a vehicle's trips (its
-- unfinished ones and its last reading) and of a period's trips.
ALTER TABLE trip
    ADD COLUMN IF NOT EXISTS vehreg TEXT NULL DEFAULT NULL AFTER endkm,
    ADD COLUMN IF NOT EXISTS reason TEXT NULL DEFAULT NULL AFTER vehreg,
    ADD COLUMN IF NOT EXISTS timestart DATETIME NULL DEFAULT NULL AFTER reason,
    ADD COLUMN IF NOT EXISTS `user` TEXT NULL DEFAULT NULL AFTER timestart,
    ADD COLUMN IF NOT EXISTS branch TEXT NULL DEFAULT NULL AFTER `user`,
    ADD KEY IF NOT EXISTS trip_vehreg (vehreg(20)),
    ADD KEY IF NOT EXISTS trip_vehreg_endkm (vehreg(20), endkm),
    ADD KEY IF NOT EXISTS trip_timestart (timestart);
