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

-- The files attached to diary entries: one row per file in one of the
-- tables diaryimag00 to diaryimag99, chosen by the last two digits of the
-- entry's number padded to two (diary::DiaryImageTable), all of one shape.
-- A row is inserted and the file's bytes loaded into it.
CREATE TABLE IF NOT EXISTS diaryimag00 (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The entry's number (diary.tranid) as text.
    diaryid VARCHAR(20) NOT NULL DEFAULT '',
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    dateup DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    imagedesc VARCHAR(255) NOT NULL DEFAULT '',
    -- The file's extension with its point (".jpg"), or empty.
    imagetype VARCHAR(10) NOT NULL DEFAULT '',
    imag1 LONGBLOB NULL DEFAULT NULL,
    KEY diaryimag_entry (diaryid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS diaryimag01 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag02 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag03 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag04 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag05 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag06 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag07 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag08 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag09 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag10 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag11 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag12 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag13 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag14 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag15 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag16 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag17 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag18 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag19 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag20 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag21 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag22 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag23 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag24 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag25 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag26 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag27 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag28 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag29 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag30 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag31 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag32 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag33 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag34 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag35 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag36 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag37 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag38 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag39 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag40 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag41 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag42 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag43 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag44 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag45 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag46 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag47 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag48 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag49 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag50 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag51 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag52 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag53 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag54 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag55 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag56 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag57 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag58 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag59 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag60 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag61 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag62 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag63 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag64 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag65 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag66 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag67 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag68 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag69 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag70 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag71 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag72 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag73 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag74 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag75 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag76 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag77 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag78 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag79 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag80 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag81 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag82 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag83 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag84 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag85 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag86 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag87 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag88 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag89 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag90 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag91 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag92 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag93 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag94 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag95 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag96 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag97 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag98 LIKE diaryimag00;
CREATE TABLE IF NOT EXISTS diaryimag99 LIKE diaryimag00;
