-- A few vehicles of several branches and types for a new demonstration
-- database, one of them sold, each with its image table.

INSERT INTO vehicle (RegNr, branch, `type`, Available, funeral, description, vehmake, vehmodel, regdate, lpoli,
                     netexp, odometer, nextserv, chbat, chtyr, chnet, chser, vehsold)
VALUES
    ('ND 123-456', 'Korvash', 'Executive', 'Y', 'Y', 'Hearse', 'Mercedes-Benz', 'E250', '2027-03-31',
     '2026-11-02', '2027-06-30', '84512', '90000', 'Y', 'Y', 'Y', 'Y', NULL),
    ('ND 234-567', 'Korvash', '2 X 4', 'Y', 'N', 'Bakkie', 'Toyota', 'Hilux', '2027-01-31', '2026-10-15',
     '2027-02-28', '151003', '160000', 'Y', 'Y', 'Y', 'Y', NULL),
    ('NP 45-678', 'Dravell', '4 X 4', 'Y', 'Y', 'Family car', 'Toyota', 'Fortuner', '2026-12-31', '2026-09-01',
     '2027-05-31', '62040', '70000', 'Y', 'Y', 'N', 'Y', NULL),
    ('NP 56-789', 'Saltrey', 'Executive', 'N', 'Y', 'Hearse, in the workshop', 'Ford', 'Ranger', '2026-08-31',
     '2026-07-20', '2026-12-31', '203410', '210000', 'N', 'N', 'N', 'Y', NULL),
    ('NX 901-234', 'Workshop', '2 X 4', 'N', 'N', 'Sold to a staff member', 'Nissan', 'NP200', '2025-05-31',
     '2025-01-10', '2025-05-31', '288700', '290000', 'N', 'N', 'N', 'N', 'Y');

CREATE TABLE IF NOT EXISTS vehimage123456 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage234567 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage45678 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage56789 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage901234 LIKE vehimage;

-- Lowering devices of the demonstration: one due for its service (more than
-- 29 uses), one never serviced since it came.
INSERT INTO lowerdev (devid, branch, LastServ, servdate, Prevserv) VALUES
    ('LD-001', 'Korvash', 12, '2026-09-14', '2026-03-02'),
    ('LD-002', 'Dravell', 31, '2026-05-20', NULL),
    ('LD-003', 'Workshop', 0, NULL, NULL);

-- Two generators of the demonstration: one with fuel and hours behind it,
-- one new at its branch.
INSERT INTO generat (assetnr, branch, fuelatbr, runmin, fuelingen, nextauth) VALUES
    ('GEN-001', 'Korvash', '60', '540', '45', '12'),
    ('GEN-002', 'Dravell', '100', '0', '0', NULL);

-- The trip history of the Korvash vehicles: ended, authorised trips whose
-- last end reading is where the next trip starts; one cancelled trip, whose
-- readings the next trip does not take.
INSERT INTO trip (tplace, startkm, endkm, vehreg, reason, timestart, `user`, branch, timeauth, authby, driver,
                  timeend, tripcanwho, route, deceased, mortno, tup)
VALUES
    ('Korvash Mortuary', 84120, 84186, 'ND 123-456', 'Funeral', NOW() - INTERVAL 6 DAY, 'Nomvula Mokoena-Khumalo',
     'Korvash', NOW() - INTERVAL 6 DAY, 'System Administrator', 'Sizwe Nkosi', NOW() - INTERVAL 6 DAY + INTERVAL 5 HOUR,
     '', '1', 'Johannes Mokoena', '101', NOW() - INTERVAL 6 DAY + INTERVAL 5 HOUR),
    ('Dravell Hospital', 84186, 84402, 'ND 123-456', 'Body collection', NOW() - INTERVAL 3 DAY,
     'Nomvula Mokoena-Khumalo', 'Korvash', NOW() - INTERVAL 3 DAY, 'System Administrator', 'Johan Pretorius',
     NOW() - INTERVAL 3 DAY + INTERVAL 4 HOUR, '', '1', 'Pieter van Wyk', '102', NOW() - INTERVAL 3 DAY + INTERVAL 4 HOUR),
    ('Saltrey', 84402, 84512, 'ND 123-456', 'Funeral', NOW() - INTERVAL 1 DAY, 'Nomvula Mokoena-Khumalo', 'Korvash',
     NOW() - INTERVAL 1 DAY, 'System Administrator', 'Sizwe Nkosi', NOW() - INTERVAL 1 DAY + INTERVAL 3 HOUR, '', '1',
     'Anna Mokoena', '103', NOW() - INTERVAL 1 DAY + INTERVAL 3 HOUR),
    ('Fenrock', 84512, 84530, 'ND 123-456', 'Funeral', NOW() - INTERVAL 1 DAY + INTERVAL 4 HOUR,
     'Nomvula Mokoena-Khumalo', 'Korvash', NULL, '', 'Johan Pretorius', '2006-01-01 01:01:00',
     'Nomvula Mokoena-Khumalo', '1', '', '', '2006-01-01 01:01:00'),
    ('Brimhollow', 150880, 151003, 'ND 234-567', 'Stock delivery', NOW() - INTERVAL 6 DAY, 'Nomvula Mokoena-Khumalo',
     'Korvash', NOW() - INTERVAL 6 DAY, 'System Administrator', 'Johan Pretorius',
     NOW() - INTERVAL 6 DAY + INTERVAL 6 HOUR, '', '0', '', '', NOW() - INTERVAL 6 DAY + INTERVAL 6 HOUR);
