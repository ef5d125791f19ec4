-- Once, on a database whose stock table has no barcode and whose journal has
-- no direct-transfer references, no before-and-after figures of vehicle
-- consumables and no key for one branch's journal of an item. Rows already
-- there keep their values; the new columns start empty.
ALTER TABLE stock ADD COLUMN IF NOT EXISTS barcode VARCHAR(60) NULL DEFAULT NULL AFTER creator;

ALTER TABLE stockmove
    ADD COLUMN IF NOT EXISTS ctnr VARCHAR(60) NULL DEFAULT NULL AFTER receiptnr,
    ADD COLUMN IF NOT EXISTS purord VARCHAR(60) NULL DEFAULT NULL AFTER ctnr,
    ADD COLUMN IF NOT EXISTS pastnr VARCHAR(60) NULL DEFAULT NULL AFTER purord,
    ADD COLUMN IF NOT EXISTS stockbef VARCHAR(20) NULL DEFAULT NULL AFTER pastnr,
    ADD COLUMN IF NOT EXISTS stockaft VARCHAR(20) NULL DEFAULT NULL AFTER stockbef,
    ADD KEY IF NOT EXISTS stockmove_branch (stockcode, branch, movedate);
