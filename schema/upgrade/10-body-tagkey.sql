-- For a body table without `tagkey`; running it again changes nothing.
--
-- Two workstations admitting one tag at once could both record a body under
-- it. `tagkey` now holds the tag of the body admitted under it, under a
-- unique key. Of each tag held by several bodies the first (the lowest
-- tranid) takes the key; the later ones stay as they are.
ALTER TABLE body ADD COLUMN IF NOT EXISTS tagkey VARCHAR(30) NULL DEFAULT NULL;

UPDATE body AS b
JOIN (SELECT MIN(tranid) AS firstid FROM body WHERE bodytag <> ''
      GROUP BY bodytag HAVING COUNT(tagkey) = 0) AS d
    ON b.tranid = d.firstid
SET b.tagkey = b.bodytag;

ALTER TABLE body ADD UNIQUE KEY IF NOT EXISTS body_tagkey (tagkey);
