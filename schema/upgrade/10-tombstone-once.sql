-- For a tombstone table without `fromclaim` and a tombmark table without
-- `firstfor`; running it again changes nothing.
--
-- Two workstations searching one identity number at once could each make an
-- order from its claim, and two choosing one funeral on the marketing list
-- could each make its follow-up row. Each now carries a key of its own. Orders
-- made before are left without `fromclaim` (a search finds them by identity
-- number first). Of each funeral's follow-up rows the first (the lowest
-- tranid), the one the list opens, takes the key; later ones stay as they are.
ALTER TABLE tombstone ADD COLUMN IF NOT EXISTS fromclaim INT NULL DEFAULT NULL;
ALTER TABLE tombstone ADD UNIQUE KEY IF NOT EXISTS tombstone_fromclaim (fromclaim);

ALTER TABLE tombmark ADD COLUMN IF NOT EXISTS firstfor INT NULL DEFAULT NULL;

UPDATE tombmark AS m
JOIN (SELECT MIN(tranid) AS firstid FROM tombmark WHERE funid IS NOT NULL
      GROUP BY funid HAVING COUNT(firstfor) = 0) AS d
    ON m.tranid = d.firstid
SET m.firstfor = m.funid;

ALTER TABLE tombmark ADD UNIQUE KEY IF NOT EXISTS tombmark_firstfor (firstfor);
