-- The records every subsystem shares: the audit trail, the branches with
-- their number counters, the code table, the installation row and the
-- operators.
--
-- Counters and other numbers that the program keeps as text of digits are
-- text columns. Every column has a default, so an insert that names only a
-- few columns succeeds under strict mode.

CREATE TABLE IF NOT EXISTS accesslog (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    `Date` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    `Member` VARCHAR(20) NOT NULL DEFAULT '',
    `Description` VARCHAR(1000) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    -- Readers select by member (history report), by description prefix (read
    -- registers, task opened) and by operator and time (clock check, reports).
    KEY accesslog_member (`Member`),
    KEY accesslog_description (`Description`(40)),
    KEY accesslog_user (`User`, tranid),
    KEY accesslog_date (`Date`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS branch (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    branchname VARCHAR(50) NOT NULL DEFAULT '',
    BranchTel VARCHAR(30) NOT NULL DEFAULT '',
    BranchFax VARCHAR(30) NOT NULL DEFAULT '',
    funbr VARCHAR(1) NOT NULL DEFAULT 'N',
    -- Counters: the next number to use, as text of digits.
    NextRec VARCHAR(20) NOT NULL DEFAULT '1',
    nextmember VARCHAR(20) NOT NULL DEFAULT '1',
    nextclaim VARCHAR(20) NOT NULL DEFAULT '1',
    nextir VARCHAR(20) NOT NULL DEFAULT '1',
    funinv VARCHAR(20) NOT NULL DEFAULT '1',
    mortno VARCHAR(20) NOT NULL DEFAULT '1',
    funrec VARCHAR(20) NOT NULL DEFAULT '1',
    tombinv VARCHAR(20) NOT NULL DEFAULT '1',
    cardrec VARCHAR(20) NOT NULL DEFAULT '1',
    otherrec VARCHAR(20) NOT NULL DEFAULT '1',
    nextpostref VARCHAR(20) NOT NULL DEFAULT '1',
    namend VARCHAR(20) NOT NULL DEFAULT '1',
    nextfunauth VARCHAR(20) NOT NULL DEFAULT '1',
    nextord VARCHAR(20) NOT NULL DEFAULT '1',
    nextstock VARCHAR(20) NOT NULL DEFAULT '1',
    specialord VARCHAR(20) NOT NULL DEFAULT '',
    -- Banking marks, text of whole numbers; an empty banklid means nothing to bank.
    banklid VARCHAR(20) NOT NULL DEFAULT '',
    bankfun VARCHAR(20) NOT NULL DEFAULT '0',
    banknew VARCHAR(20) NOT NULL DEFAULT '0',
    bankcard VARCHAR(20) NOT NULL DEFAULT '0',
    bankamend VARCHAR(20) NOT NULL DEFAULT '0',
    bankleft VARCHAR(20) NOT NULL DEFAULT '0',
    -- Every statement finds a branch by its name; the counter lock holds this row.
    UNIQUE KEY branch_name (branchname)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS generics (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    GenGroupID INT NOT NULL DEFAULT 0,
    GenericID INT NOT NULL DEFAULT 0,
    GenericDescriptionENG VARCHAR(255) NOT NULL DEFAULT '',
    GenericDescriptionAFR VARCHAR(255) NOT NULL DEFAULT '0',
    BranchDesc VARCHAR(255) NOT NULL DEFAULT '',
    origkey VARCHAR(60) NOT NULL DEFAULT '',
    KEY generics_group (GenGroupID, GenericID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS install (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Inst_Id VARCHAR(60) NOT NULL DEFAULT '',
    canrecauth VARCHAR(60) NOT NULL DEFAULT '',
    Km_Rate INT NOT NULL DEFAULT 0,
    LongName VARCHAR(120) NOT NULL DEFAULT '',
    inst_naam VARCHAR(120) NOT NULL DEFAULT '',
    inst_naam2 VARCHAR(120) NOT NULL DEFAULT '',
    inst_tel VARCHAR(30) NOT NULL DEFAULT '',
    inst_fax VARCHAR(30) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS users (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `Name` VARCHAR(60) NOT NULL DEFAULT '',
    `Code` VARCHAR(60) NOT NULL DEFAULT '',
    -- Passwords hold Argon2id hash strings (up to 128 characters), never the typed text.
    PassW VARCHAR(255) NOT NULL DEFAULT '',
    -- The rights string: "0" and "1", one character per right.
    LidNo VARCHAR(255) NOT NULL DEFAULT '',
    Branch VARCHAR(50) NOT NULL DEFAULT '',
    BirthDay DATE NULL DEFAULT NULL,
    UserLock VARCHAR(50) NOT NULL DEFAULT '1',
    role1 VARCHAR(100) NOT NULL DEFAULT '',
    role2 VARCHAR(100) NOT NULL DEFAULT '',
    taskenq VARCHAR(1) NOT NULL DEFAULT 'N',
    taskclaim VARCHAR(1) NOT NULL DEFAULT 'N',
    taskpay VARCHAR(1) NOT NULL DEFAULT 'N',
    driver VARCHAR(1) NOT NULL DEFAULT 'N',
    driverex DATE NULL DEFAULT NULL,
    -- A past expiry forces a password change at the next login.
    Expire DATETIME NOT NULL DEFAULT '2013-01-01 00:00:00',
    prevpassw VARCHAR(255) NOT NULL DEFAULT '',
    prevpassw2 VARCHAR(255) NOT NULL DEFAULT '',
    prevpassw3 VARCHAR(255) NOT NULL DEFAULT '',
    LoggedOn VARCHAR(1) NOT NULL DEFAULT 'N',
    LastMac VARCHAR(30) NOT NULL DEFAULT '',
    lastlog DATETIME NULL DEFAULT NULL,
    Logout INT NOT NULL DEFAULT 10,
    remind1 VARCHAR(255) NOT NULL DEFAULT '',
    remind2 VARCHAR(255) NOT NULL DEFAULT '',
    diary1 VARCHAR(60) NOT NULL DEFAULT '',
    diary2 VARCHAR(60) NOT NULL DEFAULT '',
    diary3 VARCHAR(60) NOT NULL DEFAULT '',
    diary4 VARCHAR(60) NOT NULL DEFAULT '',
    diary5 VARCHAR(60) NOT NULL DEFAULT '',
    diary6 VARCHAR(60) NOT NULL DEFAULT '',
    diary7 VARCHAR(60) NOT NULL DEFAULT '',
    diary8 VARCHAR(60) NOT NULL DEFAULT '',
    diary9 VARCHAR(60) NOT NULL DEFAULT '',
    diary10 VARCHAR(60) NOT NULL DEFAULT '',
    cashup VARCHAR(20) NOT NULL DEFAULT '',
    regremove INT NOT NULL DEFAULT 0,
    regremdate DATETIME NULL DEFAULT NULL,
    traini VARCHAR(255) NOT NULL DEFAULT '',
    -- Three security-class flags each, for instructions and procedures; shorter reads padded with "0".
    insec VARCHAR(3) NOT NULL DEFAULT '0',
    opsec VARCHAR(3) NOT NULL DEFAULT '0',
    myidea TEXT NULL,
    orders VARCHAR(1) NOT NULL DEFAULT 'N',
    -- Wrong passwords typed in a row at login, from every workstation, and
    -- when the last was: each login after the fifth waits longer. A right
    -- password sets the count back to 0.
    wrongpasswords INT NOT NULL DEFAULT 0,
    lastwrong DATETIME NULL DEFAULT NULL,
    -- Login finds an operator by login name, everything else by name: both are unique.
    UNIQUE KEY users_code (`Code`),
    UNIQUE KEY users_name (`Name`),
    KEY users_branch (Branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Wrong passwords typed at login for names that match no operator, from
-- every workstation, counted per name as the login name column compares it
-- (letter case, trailing blanks and accents aside), by a hash of it into a
-- fixed number of rows: an unknown name is slowed as a known one is, and
-- trying many names adds no rows.
CREATE TABLE IF NOT EXISTS loginguesses (
    bucket INT NOT NULL PRIMARY KEY,
    wrongpasswords INT NOT NULL DEFAULT 0,
    lastwrong DATETIME NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
