-- The branch operator of a new demonstration database: a counter clerk of
-- Korvash, whose stocktake lists the branch's coffins and programmes. Her
-- row holds no password: scripts/run gives her a first password generated
-- for that database (brannock-seed-operator) and shows it once; until then
-- no password opens her login. Her rights are every right but 83 "Report
-- own only", as head office gives its clerks.

INSERT INTO users (`Name`, `Code`, PassW, LidNo, Branch, BirthDay, UserLock, LoggedOn, Logout, Expire, role1)
VALUES ('Nomvula Mokoena-Khumalo', 'nmokoena', '',
        '111111111111111111111111111111111111111111111111111111111111111111111111111111111101111111111111111111111111111111111111111111111111111111111111111111',
        'Korvash', '1986-08-23', '1', 'N', 10, '2013-01-01 00:00:00', 'Cashier');

-- The drivers of Korvash and Dravell, whom the trip screen offers: staff
-- rows with a valid driver's licence and no password (they never log in).
INSERT INTO users (`Name`, `Code`, PassW, LidNo, Branch, UserLock, LoggedOn, Logout, driver, driverex)
VALUES ('Sizwe Nkosi', 'snkosi', '', REPEAT('0', 150), 'Korvash', '1', 'N', 10, 'Y', CURDATE() + INTERVAL 3 YEAR),
       ('Johan Pretorius', 'jpretorius', '', REPEAT('0', 150), 'Korvash', '1', 'N', 10, 'Y', CURDATE() + INTERVAL 2 YEAR),
       ('Thandiwe Zulu', 'tzulu', '', REPEAT('0', 150), 'Dravell', '1', 'N', 10, 'Y', CURDATE() + INTERVAL 1 YEAR);
