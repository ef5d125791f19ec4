-- The body register of the seeded arrangements: the bodies of the coming
-- funerals lie in the mortuary, those of the two past ones have left it, and
-- one body admitted yesterday still waits for its arrangement.

INSERT INTO body (bodytag, `name`, idno, branch, inmort, scan1, ismember, havefun)
VALUES
    ('KO0000101', 'Johannes Mokoena', '5003035800084', 'Korvash', 'N', NOW() - INTERVAL 14 DAY, 'Y', 'Y'),
    ('DR0000034', 'Grace Ndlovu', '4807120800085', 'Dravell', 'N', NOW() - INTERVAL 6 DAY, 'N', 'Y'),
    ('KO0000102', 'Pieter van Wyk', '6511025800087', 'Korvash', 'Y', NOW() - INTERVAL 3 DAY, 'Y', 'Y'),
    ('DR0000035', 'Baby Khumalo', '', 'Dravell', 'Y', NOW() - INTERVAL 2 DAY, 'N', 'Y'),
    ('KO0000103', 'Anna Mokoena', '5210100800085', 'Korvash', 'Y', NOW() - INTERVAL 1 DAY, 'Y', 'Y'),
    ('DR0000036', 'Sipho Dlamini', '7505055800081', 'Dravell', 'Y', NOW() - INTERVAL 1 DAY, 'N', 'Y'),
    ('KO0000104', 'Lerato Sithole', '8204150800084', 'Korvash', 'Y', NOW() - INTERVAL 1 DAY, 'N', 'N');

-- This morning's count at the Korvash mortuary: two bodies in the first
-- cold room, one in the second.
INSERT INTO bodyinv (Branch, `User`, `Date`, Bod1, Bod2, Bod3, Bod4, Bod5, Bod6, Bod7, Bod8)
VALUES ('Korvash', 'Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 7 HOUR + INTERVAL 45 MINUTE, 2, 1, 0, 0, 0, 0, 0, 0);

-- The counters go on after the seeded numbers: the next arrangement's
-- mortuary number after each branch's seeded arrangements (Korvash's the
-- number of the body still waiting for one), the next head office
-- authorisation after the two past funerals'.
UPDATE branch SET mortno = '104' WHERE branchname = 'Korvash';
UPDATE branch SET mortno = '37' WHERE branchname = 'Dravell';
UPDATE branch SET nextfunauth = '903' WHERE branchname = 'Head Office';
