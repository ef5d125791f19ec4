-- Once, on a database whose receipts have no key on their operator or on
-- the time they were written, or whose tasks have none on their IR number
-- or on a role's open and due tasks at each branch.
--
-- Every cashier's two-minute tick sums their own receipts of the day, the
-- cashier reports read a period by the time a receipt was written, and the
-- IR panel lists the tasks with an IR number (all, or those in progress),
-- highest first: without these keys each of them reads the whole table.
-- Every operator's marquee and the role lists read a role's tasks open or
-- due at the operator's branch: without their keys, every task of the role.
-- No row changes.
ALTER TABLE lidkwit
    ADD KEY IF NOT EXISTS lidkwit_operator (`Operator`, datemod),
    ADD KEY IF NOT EXISTS lidkwit_datemod (datemod);
ALTER TABLE tasks
    ADD KEY IF NOT EXISTS tasks_irnr (irnr),
    ADD KEY IF NOT EXISTS tasks_status_irnr (taskstat, irnr),
    ADD KEY IF NOT EXISTS tasks_korvash_open (taskto1, recur, korvashstat),
    ADD KEY IF NOT EXISTS tasks_korvash_due (taskto1, recur, korvashrecur),
    ADD KEY IF NOT EXISTS tasks_dravell_open (taskto1, recur, dravellstat),
    ADD KEY IF NOT EXISTS tasks_dravell_due (taskto1, recur, dravellrecur),
    ADD KEY IF NOT EXISTS tasks_fenrock_open (taskto1, recur, fenrockstat),
    ADD KEY IF NOT EXISTS tasks_fenrock_due (taskto1, recur, fenrockrecur),
    ADD KEY IF NOT EXISTS tasks_saltrey_open (taskto1, recur, saltreystat),
    ADD KEY IF NOT EXISTS tasks_saltrey_due (taskto1, recur, saltreyrecur),
    ADD KEY IF NOT EXISTS tasks_brimhollow_open (taskto1, recur, brimhollowstat),
    ADD KEY IF NOT EXISTS tasks_brimhollow_due (taskto1, recur, brimhollowrecur),
    ADD KEY IF NOT EXISTS tasks_workshop_open (taskto1, recur, workshopstat),
    ADD KEY IF NOT EXISTS tasks_workshop_due (taskto1, recur, workshoprecur),
    ADD KEY IF NOT EXISTS tasks_headoffice_open (taskto1, recur, HeadOfficestat),
    ADD KEY IF NOT EXISTS tasks_headoffice_due (taskto1, recur, HeadOfficerecur);
