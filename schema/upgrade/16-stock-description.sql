-- Once, on a database whose stock and stockitem descriptions hold 120
-- characters: they hold 255, as the stock screens let an operator type.
-- Descriptions already there are kept as they are.
ALTER TABLE stock MODIFY description VARCHAR(255) NOT NULL DEFAULT '';
ALTER TABLE stockitem MODIFY description VARCHAR(255) NOT NULL DEFAULT '';
