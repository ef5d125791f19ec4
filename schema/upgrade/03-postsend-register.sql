-- Once, on a database whose postsend holds only the item, its date and who
-- collected it: the member post register keeps where the item lies, who
-- sent it, the branch's post number, when it was received, the signed form
-- and its scan, and the collector's cellphone number and address. Items
-- already there start with these empty.
ALTER TABLE postsend
    ADD COLUMN IF NOT EXISTS lidbranch VARCHAR(50) NOT NULL DEFAULT '' AFTER lidno,
    ADD COLUMN IF NOT EXISTS sendby VARCHAR(100) NOT NULL DEFAULT '' AFTER lidbranch,
    ADD COLUMN IF NOT EXISTS brref VARCHAR(20) NOT NULL DEFAULT '' AFTER sendby,
    ADD COLUMN IF NOT EXISTS recdate DATETIME NULL DEFAULT NULL AFTER recbranch,
    ADD COLUMN IF NOT EXISTS formback VARCHAR(100) NOT NULL DEFAULT '' AFTER recdate,
    ADD COLUMN IF NOT EXISTS formbackdate DATETIME NULL DEFAULT NULL AFTER formback,
    ADD COLUMN IF NOT EXISTS scanby VARCHAR(100) NOT NULL DEFAULT '' AFTER formbackdate,
    ADD COLUMN IF NOT EXISTS scandate DATETIME NULL DEFAULT NULL AFTER scanby,
    ADD COLUMN IF NOT EXISTS cellnr VARCHAR(20) NOT NULL DEFAULT '' AFTER scandate,
    ADD COLUMN IF NOT EXISTS add1 VARCHAR(100) NOT NULL DEFAULT '' AFTER cellnr,
    ADD COLUMN IF NOT EXISTS add2 VARCHAR(100) NOT NULL DEFAULT '' AFTER add1,
    ADD COLUMN IF NOT EXISTS add3 VARCHAR(100) NOT NULL DEFAULT '' AFTER add2,
    ADD COLUMN IF NOT EXISTS add4 VARCHAR(100) NOT NULL DEFAULT '' AFTER add3;
