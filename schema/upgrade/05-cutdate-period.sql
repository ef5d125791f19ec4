-- For a cutdate table without `period`; running it again changes nothing.
--
-- Two workstations saving one period of the cut-off calendar at once could
-- both insert its row. `period` now keys the row a save made for its period
-- (the debit date of a "Debit" row, the month of a "Stop" row's cut-off as
-- "2026/7"). Of each period stored more than once, the first row (the
-- lowest tranid), which the calendar reads, takes the key; the later ones
-- stay without it, as they were.
ALTER TABLE cutdate ADD COLUMN IF NOT EXISTS period VARCHAR(12) NULL DEFAULT NULL;

UPDATE cutdate AS c
JOIN (SELECT MIN(tranid) AS firstid FROM cutdate WHERE whatcut = 'Debit' AND debitdate IS NOT NULL
      GROUP BY debitdate HAVING COUNT(period) = 0) AS d
    ON c.tranid = d.firstid
SET c.period = c.debitdate;

UPDATE cutdate AS c
JOIN (SELECT MIN(tranid) AS firstid FROM cutdate WHERE whatcut = 'Stop' AND cutdate IS NOT NULL
      GROUP BY DATE_FORMAT(cutdate, '%Y/%c') HAVING COUNT(period) = 0) AS d
    ON c.tranid = d.firstid
SET c.period = DATE_FORMAT(c.cutdate, '%Y/%c');

ALTER TABLE cutdate ADD UNIQUE KEY IF NOT EXISTS cutdate_period (whatcut, period);
