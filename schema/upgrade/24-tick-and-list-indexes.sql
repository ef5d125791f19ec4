-- Once, on a database whose receipts have no key on their operator or on
-- the time they were written, or whose tasks have none on their IR number.
--
-- Every cashier's two-minute tick sums their own receipts of the day, the
-- cashier reports read a period by the time a receipt was written, and the
-- IR panel lists the tasks with an IR number (all, or those in progress),
-- highest first: without these keys each of them reads the whole table.
-- No row changes.
ALTER TABLE lidkwit
    ADD KEY IF NOT EXISTS lidkwit_operator (`Operator`, datemod),
    ADD KEY IF NOT EXISTS lidkwit_datemod (datemod);
ALTER TABLE tasks
    ADD KEY IF NOT EXISTS tasks_irnr (irnr),
    ADD KEY IF NOT EXISTS tasks_status_irnr (taskstat, irnr);
