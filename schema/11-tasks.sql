-- The tasks of the task manager, as far as the tasks a signed claim
-- notification files need them: who sends the task and to whom (up to
-- fifteen people), what it is, its dates and status, its notes ("~"
-- between lines) and its IR number. A column an insert does not name is
-- NULL, which the task lists read as "not set".

CREATE TABLE IF NOT EXISTS tasks (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    taskfrom VARCHAR(60) NULL DEFAULT NULL,
    taskto1 VARCHAR(60) NULL DEFAULT NULL,
    taskto2 VARCHAR(60) NULL DEFAULT NULL,
    taskto3 VARCHAR(60) NULL DEFAULT NULL,
    taskto4 VARCHAR(60) NULL DEFAULT NULL,
    taskto5 VARCHAR(60) NULL DEFAULT NULL,
    taskto6 VARCHAR(60) NULL DEFAULT NULL,
    taskto7 VARCHAR(60) NULL DEFAULT NULL,
    taskto8 VARCHAR(60) NULL DEFAULT NULL,
    taskto9 VARCHAR(60) NULL DEFAULT NULL,
    taskto10 VARCHAR(60) NULL DEFAULT NULL,
    taskto11 VARCHAR(60) NULL DEFAULT NULL,
    taskto12 VARCHAR(60) NULL DEFAULT NULL,
    taskto13 VARCHAR(60) NULL DEFAULT NULL,
    taskto14 VARCHAR(60) NULL DEFAULT NULL,
    taskto15 VARCHAR(60) NULL DEFAULT NULL,
    description VARCHAR(255) NULL DEFAULT NULL,
    -- "1" recurring, "0" one-off.
    recur VARCHAR(1) NULL DEFAULT NULL,
    startdate DATETIME NULL DEFAULT NULL,
    enddate DATETIME NULL DEFAULT NULL,
    revdate DATETIME NULL DEFAULT NULL,
    -- "Low ", "Normal", "High", "Very Urgent".
    taskprior VARCHAR(20) NULL DEFAULT NULL,
    -- "Not Started", "In Progress", "Completed", "Waiting On Someone Else", "Deferred".
    taskstat VARCHAR(30) NULL DEFAULT NULL,
    taskfull TEXT NULL DEFAULT NULL,
    -- The server's time when the task was made.
    taskdate DATETIME NULL DEFAULT NULL,
    irnr VARCHAR(20) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
