-- Once, on a database whose funeral table has no authkey.
--
-- An authorisation number issued but not yet saved could be handed to a
-- second workstation and saved on two arrangements. The key now lets one
-- arrangement hold a number. Of each number stored more than once, the
-- first arrangement (the lowest tranid) holds it; the later ones keep their
-- authno as printed, without the key (the README lists them for the office).
ALTER TABLE funeral ADD COLUMN IF NOT EXISTS authkey VARCHAR(255) NULL DEFAULT NULL AFTER authno;

UPDATE funeral AS f
JOIN (SELECT authno, MIN(tranid) AS firstid FROM funeral WHERE authno IS NOT NULL AND authno <> ''
      GROUP BY authno) AS d
    ON f.tranid = d.firstid
SET f.authkey = f.authno;

ALTER TABLE funeral ADD UNIQUE KEY IF NOT EXISTS funeral_authkey (authkey);
