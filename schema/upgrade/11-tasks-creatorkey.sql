-- Once, on a tasks table without a key on its creator.
--
-- The new and updated task lists find the operator's tasks by any slot or
-- by creator; without a key on the creator each of them reads the whole
-- table. No row changes.
ALTER TABLE tasks ADD KEY IF NOT EXISTS tasks_taskfrom (taskfrom);
