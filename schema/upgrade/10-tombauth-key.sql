-- Once, on a database whose tombauth was made without its unique key.
--
-- Numbers used to be drawn from a generator seeded with the clock, so two
-- workstations issuing in the same second could store one number twice, and
-- the first order to type it would then spend both rows. Of every number held
-- more than once the first row (the lowest tranid) stays as it is; each later
-- copy is marked used, so the number is still spent once, and set aside as
-- the number, "/" and its own tranid, so that the key can be made. A branch
-- that was given such a copy asks for a new number.
ALTER TABLE tombauth MODIFY authno VARCHAR(30) NOT NULL;

UPDATE tombauth AS t
JOIN (SELECT authno, MIN(tranid) AS firstid FROM tombauth GROUP BY authno HAVING COUNT(*) > 1) AS d
    ON t.authno = d.authno AND t.tranid > d.firstid
SET t.used = 'Y', t.authno = CONCAT(t.authno, '/', t.tranid);

ALTER TABLE tombauth ADD UNIQUE KEY IF NOT EXISTS tombauth_authno (authno);
