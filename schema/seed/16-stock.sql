-- A few stock items at two branches for a new demonstration database.
-- Coffin ("CF") sales prices are whole rands, as the funeral screens and the
-- cash sale read them; every other price is whole cents.

INSERT INTO stock (StockCode, Description, OnHand, minstock, minfloor, Branch, BuyPrice, sellprice)
VALUES
    ('CF001', 'Coffin Pine Standard', '12', '4', '6', 'Korvash', '185000', '3200'),
    ('CF002', 'Coffin Oak Deluxe', '3', '2', '4', 'Korvash', '560000', '9500'),
    ('SH001', 'Shroud White', '40', '10', '15', 'Korvash', '4500', '9000'),
    ('PR001', 'Funeral Programme (100)', '8', '5', '', 'Korvash', '35000', '60000'),
    ('WR001', 'Wreath Lilies', '6', '2', '2', 'Dravell', '25000', '45000'),
    ('CF001', 'Coffin Pine Standard', '5', '4', '6', 'Dravell', '185000', '3200');

-- The numbered coffins on hand at Korvash: an arrangement's coffin is
-- authorised with one of them.
INSERT INTO stockitem (itemnr, stockcode, description, branch, daterec)
VALUES
    ('10001', 'CF001', 'Coffin Pine Standard', 'Korvash', CURDATE() - INTERVAL 30 DAY),
    ('10002', 'CF001', 'Coffin Pine Standard', 'Korvash', CURDATE() - INTERVAL 30 DAY),
    ('10003', 'CF001', 'Coffin Pine Standard', 'Korvash', CURDATE() - INTERVAL 10 DAY),
    ('10004', 'CF002', 'Coffin Oak Deluxe', 'Korvash', CURDATE() - INTERVAL 20 DAY);
