-- For a stockitem table without `unitkey`; running it again changes nothing.
--
-- Two workstations receiving stock at once are proposed the same unit
-- numbers, and both could store them. `unitkey` now holds the number of the
-- unit stored under it, under a unique key. Of each number held by several
-- units the first (the lowest tranid) takes the key; the later ones stay as
-- they are.
ALTER TABLE stockitem ADD COLUMN IF NOT EXISTS unitkey VARCHAR(30) NULL DEFAULT NULL AFTER daterec;

UPDATE stockitem AS s
JOIN (SELECT MIN(tranid) AS firstid FROM stockitem WHERE itemnr <> ''
      GROUP BY itemnr HAVING COUNT(unitkey) = 0) AS d
    ON s.tranid = d.firstid
SET s.unitkey = s.itemnr;

ALTER TABLE stockitem ADD UNIQUE KEY IF NOT EXISTS stockitem_unitkey (unitkey);
