-- A few stones at the head office and tombstone orders in different
-- states for a new demonstration database: one to claim, one claimed
-- waiting for authorisation, one to cut, one being done, one on its way to
-- a branch for collection and one erected. Stone ST003 has more uncut
-- orders than stock, so the tombstone screen warns of it.

INSERT INTO stock (StockCode, Description, OnHand, minstock, minfloor, Branch, BuyPrice, sellprice)
VALUES
    ('ST001', 'Headstone Granite Black 900', '4', '1', '1', 'Head Office', '450000', '850000'),
    ('ST002', 'Headstone Granite Grey 900', '2', '1', '1', 'Head Office', '420000', '800000'),
    ('ST003', 'Headstone Marble White 750', '1', '1', '1', 'Head Office', '380000', '720000'),
    ('ST004', 'Headstone Book Granite', '3', '1', '1', 'Head Office', '520000', '990000'),
    ('ST005', 'Headstone Heart Granite', '0', '1', '1', 'Head Office', '480000', '920000'),
    ('BA001', 'Base 1200 x 300', '6', '2', '2', 'Head Office', '90000', '180000');

INSERT INTO tombstone (Deceased, decid, Branch, StoneNr, DateDeath, DateFun, DateRec, Destination, ErectDate,
                       Purchaser, PurTelC, AuthNo, Claimed, ClaimDate, AuthName, AuthDate, StoneCut, CutDate,
                       stonedone, doneDate, transname, transdate, StoneErect, ErectedDate, InvAmount, balance)
VALUES
    ('Johannes Mokoena', '5003035800084', 'Korvash', 'ST003', CURDATE() - INTERVAL 60 DAY,
     CURDATE() - INTERVAL 53 DAY, CURDATE() - INTERVAL 10 DAY, 'Erection', CURDATE() + INTERVAL 40 DAY,
     'Maria Mokoena', '0825550101', '', 'None', NULL, 'None', NULL, 'None', NULL,
     'None', NULL, 'None', NULL, 'None', NULL, '7200', '7200'),
    ('Grace Ndlovu', '4807120800085', 'Dravell', 'ST003', CURDATE() - INTERVAL 90 DAY,
     CURDATE() - INTERVAL 84 DAY, CURDATE() - INTERVAL 20 DAY, 'Branch', CURDATE() + INTERVAL 30 DAY,
     'Sizwe Ndlovu', '0835550202', '', 'System Administrator', NOW() - INTERVAL 19 DAY, 'None', NULL,
     'None', NULL, 'None', NULL, 'None', NULL, 'None', NULL, '8000', '8000'),
    ('Pieter van Wyk', '6511025800087', 'Korvash', 'ST003', CURDATE() - INTERVAL 120 DAY,
     CURDATE() - INTERVAL 112 DAY, CURDATE() - INTERVAL 45 DAY, 'Erection', CURDATE() + INTERVAL 20 DAY,
     'Elsa van Wyk', '0845550303', 'TR1041', 'System Administrator', NOW() - INTERVAL 44 DAY,
     'System Administrator', CURDATE() - INTERVAL 40 DAY, 'None', NULL, 'None', NULL, 'None', NULL, 'None', NULL,
     '9900', '0'),
    ('Anna Mokoena', '5210100800085', 'Korvash', 'ST001', CURDATE() - INTERVAL 150 DAY,
     CURDATE() - INTERVAL 143 DAY, CURDATE() - INTERVAL 70 DAY, 'Erection', CURDATE() + INTERVAL 10 DAY,
     'Maria Mokoena', '0825550101', 'TR1036', 'System Administrator', NOW() - INTERVAL 69 DAY,
     'System Administrator', CURDATE() - INTERVAL 65 DAY, 'System Administrator', CURDATE() - INTERVAL 12 DAY, 'N',
     NULL, 'None', NULL, 'None', NULL, '8500', '0'),
    ('Sipho Dlamini', '7505055800081', 'Dravell', 'ST002', CURDATE() - INTERVAL 300 DAY,
     CURDATE() - INTERVAL 293 DAY, CURDATE() - INTERVAL 250 DAY, 'Branch', CURDATE() - INTERVAL 200 DAY,
     'Thandeka Dlamini', '0725550404', 'TR1012', 'System Administrator', NOW() - INTERVAL 249 DAY,
     'System Administrator', CURDATE() - INTERVAL 245 DAY, 'System Administrator', CURDATE() - INTERVAL 230 DAY,
     'System Administrator', CURDATE() - INTERVAL 225 DAY, 'System Administrator', CURDATE() - INTERVAL 210 DAY,
     'None', NULL, '8000', '0'),
    ('Baby Khumalo', '', 'Korvash', 'ST004', CURDATE() - INTERVAL 400 DAY, CURDATE() - INTERVAL 395 DAY,
     CURDATE() - INTERVAL 360 DAY, 'Erection', CURDATE() - INTERVAL 300 DAY, 'Nomsa Khumalo', '0765550505',
     'TR1001', 'System Administrator', NOW() - INTERVAL 359 DAY, 'System Administrator',
     CURDATE() - INTERVAL 355 DAY, 'System Administrator', CURDATE() - INTERVAL 340 DAY, 'System Administrator',
     CURDATE() - INTERVAL 335 DAY, 'System Administrator', CURDATE() - INTERVAL 310 DAY, 'System Administrator',
     CURDATE() - INTERVAL 300 DAY, '9900', '0');
