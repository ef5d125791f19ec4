-- Once, on a database whose imagelibrary has no UpdateVersion: the program
-- version an update row was published for, which its signature now covers.
-- Update rows published before it carry a signature of the older form, which
-- no workstation accepts any more: publish them again with
-- brannock-publish-update.
ALTER TABLE imagelibrary ADD COLUMN IF NOT EXISTS UpdateVersion VARCHAR(40) NOT NULL DEFAULT '' AFTER Signature;
