-- Once, on a database whose stock movements name no vehicle: the vehicle
-- and its km of a movement, NULL in the rows already there.
ALTER TABLE stockmove
    ADD COLUMN IF NOT EXISTS vehreg TEXT NULL DEFAULT NULL AFTER stockaft,
    ADD COLUMN IF NOT EXISTS vehkm TEXT NULL DEFAULT NULL AFTER vehreg,
    ADD KEY IF NOT EXISTS stockmove_vehreg (vehreg(20));
