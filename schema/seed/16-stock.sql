-- A few stock items at two branches for a new demonstration database.
-- Coffin ("CF") sales prices are whole rands, as the funeral screens and the
-- cash sale read them; every other price is whole cents. A sale's price is
-- held between the lowest and highest selling price (minsell, maxsell).

INSERT INTO stock (StockCode, Description, OnHand, minstock, minfloor, Branch, BuyPrice, sellprice, minsell, maxsell,
                   stockmeas)
VALUES
    ('CF001', 'Coffin Pine Standard', '12', '4', '6', 'Korvash', '185000', '3200', '2900', '3800', NULL),
    ('CF002', 'Coffin Oak Deluxe', '3', '2', '4', 'Korvash', '560000', '9500', '8800', '11000', NULL),
    ('SH001', 'Shroud White', '40', '10', '15', 'Korvash', '4500', '9000', '8000', '10000', NULL),
    ('PR001', 'Funeral Programme (100)', '8', '5', '', 'Korvash', '35000', '60000', '55000', '70000', NULL),
    ('WR001', 'Wreath Lilies', '6', '2', '2', 'Dravell', '25000', '45000', '40000', '50000', NULL),
    ('CF001', 'Coffin Pine Standard', '5', '4', '6', 'Dravell', '185000', '3200', '2900', '3800', NULL),
    -- What a car wash takes off stock: the washing liquid and the polish, at
    -- each branch with vehicles, the workshop and head office.
    ('vehw001', 'Vehicle Washing Liquid', '25', '5', '5', 'Korvash', '3500', '0', '0', '0', 'Litre'),
    ('vehst07', 'Vehicle Polish', '12', '2', '2', 'Korvash', '5500', '0', '0', '0', 'Litre'),
    ('vehw001', 'Vehicle Washing Liquid', '20', '5', '5', 'Dravell', '3500', '0', '0', '0', 'Litre'),
    ('vehst07', 'Vehicle Polish', '10', '2', '2', 'Dravell', '5500', '0', '0', '0', 'Litre'),
    ('vehw001', 'Vehicle Washing Liquid', '40', '10', '10', 'Head Office', '3500', '0', '0', '0', 'Litre'),
    ('vehst07', 'Vehicle Polish', '20', '4', '4', 'Head Office', '5500', '0', '0', '0', 'Litre'),
    ('vehw001', 'Vehicle Washing Liquid', '30', '10', '10', 'Workshop', '3500', '0', '0', '0', 'Litre'),
    ('vehst07', 'Vehicle Polish', '15', '4', '4', 'Workshop', '5500', '0', '0', '0', 'Litre');

-- The numbered coffins on hand at Korvash: an arrangement's coffin is
-- authorised with one of them.
INSERT INTO stockitem (itemnr, stockcode, description, branch, daterec)
VALUES
    ('10001', 'CF001', 'Coffin Pine Standard', 'Korvash', CURDATE() - INTERVAL 30 DAY),
    ('10002', 'CF001', 'Coffin Pine Standard', 'Korvash', CURDATE() - INTERVAL 30 DAY),
    ('10003', 'CF001', 'Coffin Pine Standard', 'Korvash', CURDATE() - INTERVAL 10 DAY),
    ('10004', 'CF002', 'Coffin Oak Deluxe', 'Korvash', CURDATE() - INTERVAL 20 DAY);

-- This morning at Korvash: the shrouds received from the supplier, a coffin
-- taken out for the coming funeral, then the clerk's stocktake (the oak
-- coffins counted one short), a practice count before it, and the unit
-- stocktake of the numbered coffins. Times are hours of the day, as the
-- counter's rows.
INSERT INTO stockmove (stockcode, moveamount, description, movedate, branch, stockonhand, `user`, receiptnr, ctnr,
                       purord, pastnr)
VALUES
    ('SH001', '10', 'Received from supplier', CURDATE() + INTERVAL 8 HOUR + INTERVAL 10 MINUTE, 'Korvash', '40',
     'Nomvula Mokoena-Khumalo', '', 'CT 20455', 'PO 1187', 'P 3391'),
    ('CF001', '-1', 'Funeral of Pieter van Wyk', CURDATE() + INTERVAL 8 HOUR + INTERVAL 25 MINUTE, 'Korvash', '12',
     'Nomvula Mokoena-Khumalo', '', NULL, NULL, NULL);

INSERT INTO stocktakedemo (`user`, branch, datedone, desc1, tot1, actonhand, code1)
VALUES
    ('Nomvula Mokoena-Khumalo', 'Korvash', CURDATE() + INTERVAL 7 HOUR + INTERVAL 5 MINUTE, 'Coffin Pine Standard', 12,
     12, 'CF001');

INSERT INTO stocktake (`user`, branch, datedone, desc1, tot1, actonhand, code1)
VALUES
    ('Nomvula Mokoena-Khumalo', 'Korvash', CURDATE() + INTERVAL 7 HOUR + INTERVAL 20 MINUTE, 'Coffin Pine Standard', 12,
     12, 'CF001'),
    ('Nomvula Mokoena-Khumalo', 'Korvash', CURDATE() + INTERVAL 7 HOUR + INTERVAL 22 MINUTE, 'Coffin Oak Deluxe', 2, 3,
     'CF002'),
    ('Nomvula Mokoena-Khumalo', 'Korvash', CURDATE() + INTERVAL 7 HOUR + INTERVAL 25 MINUTE, 'Shroud White', 40, 40,
     'SH001');

INSERT INTO stocktake2 (`user`, branch, datedone, item, itemr, nron, ton, icond)
VALUES
    ('Nomvula Mokoena-Khumalo', 'Korvash', CURDATE() + INTERVAL 7 HOUR + INTERVAL 35 MINUTE,
     '10001 CF001 Coffin Pine Standard', 'Y', 'Nr is written on coffin', 'Tag is on coffin',
     'Item is at branch and is in good condition'),
    ('Nomvula Mokoena-Khumalo', 'Korvash', CURDATE() + INTERVAL 7 HOUR + INTERVAL 37 MINUTE,
     '10004 CF002 Coffin Oak Deluxe', 'Y', 'Nr is not written on coffin', 'Tag is on coffin',
     'Item is at branch and is damaged');
