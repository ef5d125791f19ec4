-- A few funeral arrangements of two branches, dated around the day the
-- database is made: two past funerals and four in the coming weeks. The two
-- past ones were authorised (head office numbers of this year); the coming
-- ones wait for their number, which the screens and reports hold as ''.

INSERT INTO funeral (LidNo, Branch, DateRec, DecName, DecId, DecGend, DeathCause, DeathDate, FunType, MemType,
                     `Value`, CofSize, bodytag, MortNo, Coffin, CofCost, ChurchToGrave, LowerDate, `user`, datedone, authno)
VALUES
    ('00001001', 'Korvash', CURDATE() - INTERVAL 12 DAY, 'Johannes Mokoena', '5003035800084', 'Male', 'Natural',
     CURDATE() - INTERVAL 14 DAY, 'Brannock Policy', 'Economy', '17000', '2', 'KO0000101', '101',
     'PAINTED COFFIN - 6FT', '900', CURDATE() - INTERVAL 6 DAY + INTERVAL 10 HOUR,
     CURDATE() - INTERVAL 6 DAY + INTERVAL 12 HOUR, 'System Administrator',
     DATE_FORMAT(NOW() - INTERVAL 12 DAY, '%Y/%c/%e %k:%i:%s'), CONCAT('HOF901/', YEAR(CURDATE()) - 2000)),
    ('', 'Dravell', CURDATE() - INTERVAL 5 DAY, 'Grace Ndlovu', '4807120800085', 'Female', 'Natural',
     CURDATE() - INTERVAL 6 DAY, 'Cash Funeral', 'Luxury', '0', '2', 'DR0000034', '34',
     'CASKET - 6FT PAINTED', '1900.00', CURDATE() - INTERVAL 2 DAY + INTERVAL 9 HOUR,
     CURDATE() - INTERVAL 2 DAY + INTERVAL 11 HOUR, 'System Administrator',
     DATE_FORMAT(NOW() - INTERVAL 5 DAY, '%Y/%c/%e %k:%i:%s'), CONCAT('HOF902/', YEAR(CURDATE()) - 2000)),
    ('00001002', 'Korvash', CURDATE() - INTERVAL 2 DAY, 'Pieter van Wyk', '6511025800087', 'Male', 'UnNatural',
     CURDATE() - INTERVAL 3 DAY, 'Brannock Policy', 'Golden', '25000', '2', 'KO0000102', '102',
     'CASKET - 6FT PAINTED', '1900', CURDATE() + INTERVAL 1 DAY + INTERVAL 10 HOUR,
     CURDATE() + INTERVAL 1 DAY + INTERVAL 12 HOUR, 'System Administrator',
     DATE_FORMAT(NOW() - INTERVAL 2 DAY, '%Y/%c/%e %k:%i:%s'), ''),
    ('', 'Dravell', CURDATE() - INTERVAL 1 DAY, 'Baby Khumalo', '', 'Female', 'Natural',
     CURDATE() - INTERVAL 2 DAY, 'Cash Funeral', 'Economy', '0', '5', 'DR0000035', '35',
     'PAINTED COFFIN - 1FT6', '260', CURDATE() + INTERVAL 2 DAY + INTERVAL 14 HOUR,
     CURDATE() + INTERVAL 2 DAY + INTERVAL 15 HOUR, 'System Administrator',
     DATE_FORMAT(NOW() - INTERVAL 1 DAY, '%Y/%c/%e %k:%i:%s'), ''),
    ('00001001', 'Korvash', CURDATE(), 'Anna Mokoena', '5210100800085', 'Female', 'Natural',
     CURDATE() - INTERVAL 1 DAY, 'Brannock Policy', 'Economy', '17000', '2', 'KO0000103', '103',
     'PAINTED COFFIN - 6FT', '900', CURDATE() + INTERVAL 5 DAY + INTERVAL 11 HOUR,
     CURDATE() + INTERVAL 5 DAY + INTERVAL 13 HOUR, 'System Administrator',
     DATE_FORMAT(NOW(), '%Y/%c/%e %k:%i:%s'), ''),
    ('', 'Dravell', CURDATE(), 'Sipho Dlamini', '7505055800081', 'Male', 'Natural', CURDATE() - INTERVAL 1 DAY,
     'Cash Funeral', 'Executive', '0', '1', 'DR0000036', '36', 'Foil Coffin - Raised Open Faced', '900.00',
     CURDATE() + INTERVAL 12 DAY + INTERVAL 10 HOUR, CURDATE() + INTERVAL 12 DAY + INTERVAL 12 HOUR,
     'System Administrator', DATE_FORMAT(NOW(), '%Y/%c/%e %k:%i:%s'), '');

-- The authorised arrangements hold their number once, by whom and when.
UPDATE funeral SET authkey = authno, authby = 'System Administrator', authdate = DateRec + INTERVAL 9 HOUR
 WHERE authno <> '';

-- The removal of the arrangement of today was driven to Saltrey and back
-- yesterday (the trip of 110 km in the vehicle's history) on an estimate of
-- 80 km.
UPDATE funeral SET TOMORTest = '80', TOMORTODO1 = '84402', TOMORTODO2 = '84512'
 WHERE DecName = 'Anna Mokoena' AND DateRec = CURDATE();
