-- Once, on a tasks table without the keys of its fifteen assignee slots.
--
-- The task lists find a role's tasks by the first slot and an operator's by
-- any of the fifteen; without a key a slot every list reads the whole table.
-- No row changes.
ALTER TABLE tasks
    ADD KEY IF NOT EXISTS tasks_taskto1 (taskto1),
    ADD KEY IF NOT EXISTS tasks_taskto2 (taskto2),
    ADD KEY IF NOT EXISTS tasks_taskto3 (taskto3),
    ADD KEY IF NOT EXISTS tasks_taskto4 (taskto4),
    ADD KEY IF NOT EXISTS tasks_taskto5 (taskto5),
    ADD KEY IF NOT EXISTS tasks_taskto6 (taskto6),
    ADD KEY IF NOT EXISTS tasks_taskto7 (taskto7),
    ADD KEY IF NOT EXISTS tasks_taskto8 (taskto8),
    ADD KEY IF NOT EXISTS tasks_taskto9 (taskto9),
    ADD KEY IF NOT EXISTS tasks_taskto10 (taskto10),
    ADD KEY IF NOT EXISTS tasks_taskto11 (taskto11),
    ADD KEY IF NOT EXISTS tasks_taskto12 (taskto12),
    ADD KEY IF NOT EXISTS tasks_taskto13 (taskto13),
    ADD KEY IF NOT EXISTS tasks_taskto14 (taskto14),
    ADD KEY IF NOT EXISTS tasks_taskto15 (taskto15);
