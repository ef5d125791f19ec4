-- The diary: one row per entry, never deleted. An entry lies in the diary
-- of its owner `user` (the diary shown when it was first saved) and of each
-- of its ten invitees `user1` to `user10`.
--
-- The marks say, for each person, whether the entry is new or changed since
-- that person last opened it: `userN`new is NULL until the entry is first
-- opened in the diary of slot N's invitee, then "N"; `userupd` and
-- `userN`upd are "Y" after a change and NULL once that person opened it.
-- The owner has no new mark. Staff flags are "Y" when the slot's name is
-- one of the operators whose login is enabled, else "N".
--
-- Start and end are kept to the minute (seconds 0). The note log `comm`
-- holds lines each ended by "~" and only grows.

CREATE TABLE IF NOT EXISTS diary (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(255) NULL DEFAULT NULL,
    doneby VARCHAR(255) NULL DEFAULT NULL,
    -- The server's time at the insert and at every save from the entry form.
    datedone DATETIME NULL DEFAULT NULL,
    sdate DATETIME NULL DEFAULT NULL,
    edate DATETIME NULL DEFAULT NULL,
    locat VARCHAR(255) NULL DEFAULT NULL,
    desc1 VARCHAR(255) NULL DEFAULT NULL,
    notes LONGTEXT NULL DEFAULT NULL,
    -- The task's id (tasks.tranid) as typed, or empty.
    taskid VARCHAR(20) NULL DEFAULT NULL,
    -- "Y" or "N"; NULL until a stored entry is first saved.
    complete VARCHAR(1) NULL DEFAULT NULL,
    comm LONGTEXT NULL DEFAULT NULL,
    user1 VARCHAR(255) NULL DEFAULT NULL,
    user2 VARCHAR(255) NULL DEFAULT NULL,
    user3 VARCHAR(255) NULL DEFAULT NULL,
    user4 VARCHAR(255) NULL DEFAULT NULL,
    user5 VARCHAR(255) NULL DEFAULT NULL,
    user6 VARCHAR(255) NULL DEFAULT NULL,
    user7 VARCHAR(255) NULL DEFAULT NULL,
    user8 VARCHAR(255) NULL DEFAULT NULL,
    user9 VARCHAR(255) NULL DEFAULT NULL,
    user10 VARCHAR(255) NULL DEFAULT NULL,
    user1sys VARCHAR(1) NULL DEFAULT NULL,
    user2sys VARCHAR(1) NULL DEFAULT NULL,
    user3sys VARCHAR(1) NULL DEFAULT NULL,
    user4sys VARCHAR(1) NULL DEFAULT NULL,
    user5sys VARCHAR(1) NULL DEFAULT NULL,
    user6sys VARCHAR(1) NULL DEFAULT NULL,
    user7sys VARCHAR(1) NULL DEFAULT NULL,
    user8sys VARCHAR(1) NULL DEFAULT NULL,
    user9sys VARCHAR(1) NULL DEFAULT NULL,
    user10sys VARCHAR(1) NULL DEFAULT NULL,
    user1ans VARCHAR(255) NULL DEFAULT NULL,
    user2ans VARCHAR(255) NULL DEFAULT NULL,
    user3ans VARCHAR(255) NULL DEFAULT NULL,
    user4ans VARCHAR(255) NULL DEFAULT NULL,
    user5ans VARCHAR(255) NULL DEFAULT NULL,
    user6ans VARCHAR(255) NULL DEFAULT NULL,
    user7ans VARCHAR(255) NULL DEFAULT NULL,
    user8ans VARCHAR(255) NULL DEFAULT NULL,
    user9ans VARCHAR(255) NULL DEFAULT NULL,
    user10ans VARCHAR(255) NULL DEFAULT NULL,
    user1new VARCHAR(1) NULL DEFAULT NULL,
    user2new VARCHAR(1) NULL DEFAULT NULL,
    user3new VARCHAR(1) NULL DEFAULT NULL,
    user4new VARCHAR(1) NULL DEFAULT NULL,
    user5new VARCHAR(1) NULL DEFAULT NULL,
    user6new VARCHAR(1) NULL DEFAULT NULL,
    user7new VARCHAR(1) NULL DEFAULT NULL,
    user8new VARCHAR(1) NULL DEFAULT NULL,
    user9new VARCHAR(1) NULL DEFAULT NULL,
    user10new VARCHAR(1) NULL DEFAULT NULL,
    userupd VARCHAR(1) NULL DEFAULT NULL,
    user1upd VARCHAR(1) NULL DEFAULT NULL,
    user2upd VARCHAR(1) NULL DEFAULT NULL,
    user3upd VARCHAR(1) NULL DEFAULT NULL,
    user4upd VARCHAR(1) NULL DEFAULT NULL,
    user5upd VARCHAR(1) NULL DEFAULT NULL,
    user6upd VARCHAR(1) NULL DEFAULT NULL,
    user7upd VARCHAR(1) NULL DEFAULT NULL,
    user8upd VARCHAR(1) NULL DEFAULT NULL,
    user9upd VARCHAR(1) NULL DEFAULT NULL,
    user10upd VARCHAR(1) NULL DEFAULT NULL,
    KEY diary_user (`user`, sdate),
    KEY diary_taskid (taskid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The public holidays the day view shows above a day's entries. No screen
-- writes it.
CREATE TABLE IF NOT EXISTS holiday (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    holiday DATE NULL DEFAULT NULL,
    description VARCHAR(255) NULL DEFAULT NULL,
    KEY holiday_day (holiday)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
