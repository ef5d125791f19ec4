-- A new database's tables as schema/ made them at commit 103e0c6 (2026-12-17), its files joined in name order.
-- Kept so that the upgrade test brings a database of that time level with a new one.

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
    insec VARCHAR(1) NOT NULL DEFAULT '0',
    opsec VARCHAR(1) NOT NULL DEFAULT '0',
    myidea TEXT NULL,
    orders VARCHAR(1) NOT NULL DEFAULT 'N',
    -- Login finds an operator by login name, everything else by name: both are unique.
    UNIQUE KEY users_code (`Code`),
    UNIQUE KEY users_name (`Name`),
    KEY users_branch (Branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The branch alarm codes and safe codes that operators give when they change
-- their password. They are secrets: each row holds its code encrypted with
-- the edition's key (`BranchCodesKey`, libsodium secretbox: nonce followed
-- by the sealed text), and only the screen that shows the codes reads them.
-- The audit log says only which codes were changed for which branch.

CREATE TABLE IF NOT EXISTS branchcodes (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Branch VARCHAR(50) NOT NULL DEFAULT '',
    -- "Alarm Code" or "Safe Code"; a safe-code row holds both safe codes.
    Kind VARCHAR(20) NOT NULL DEFAULT '',
    Sealed VARBINARY(512) NOT NULL,
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    `Date` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    -- The newest row of a branch and kind is its code.
    KEY branchcodes_branch (Branch, Kind, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The document store's unnumbered table. It holds the rows of the pseudo
-- member "00getnew": the program's update files ("System File" rows, named
-- by their file name, and the "System Update" row, named "Ver" and the
-- version). The member document tables imagelibrary00 to imagelibrary99
-- have the same columns.
--
-- `Signature` is the publisher's signature of an update row (base64 text,
-- empty on every other row): the client writes or starts no update file
-- whose signature does not verify.

CREATE TABLE IF NOT EXISTS imagelibrary (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidNo VARCHAR(20) NOT NULL DEFAULT '',
    `Description` VARCHAR(255) NOT NULL DEFAULT '',
    -- The stored file's extension without its point, in the file name's case.
    ImageType VARCHAR(20) NOT NULL DEFAULT '',
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    Datemod DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    -- A row is inserted first and its bytes loaded after; null once the
    -- file lives only on the scans share.
    ImageBlob LONGBLOB NULL DEFAULT NULL,
    Signature VARCHAR(128) NOT NULL DEFAULT '',
    KEY imagelibrary_member (LidNo, `user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The member document tables: one per table number, chosen by the member
-- number's digits (memberdocs::ImageTableSuffix), each of the same shape.
-- `Signature` stays empty on their rows.
CREATE TABLE IF NOT EXISTS imagelibrary00 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary01 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary02 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary03 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary04 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary05 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary06 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary07 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary08 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary09 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary10 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary11 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary12 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary13 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary14 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary15 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary16 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary17 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary18 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary19 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary20 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary21 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary22 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary23 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary24 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary25 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary26 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary27 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary28 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary29 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary30 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary31 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary32 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary33 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary34 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary35 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary36 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary37 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary38 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary39 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary40 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary41 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary42 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary43 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary44 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary45 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary46 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary47 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary48 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary49 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary50 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary51 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary52 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary53 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary54 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary55 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary56 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary57 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary58 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary59 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary60 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary61 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary62 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary63 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary64 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary65 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary66 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary67 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary68 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary69 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary70 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary71 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary72 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary73 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary74 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary75 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary76 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary77 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary78 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary79 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary80 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary81 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary82 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary83 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary84 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary85 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary86 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary87 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary88 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary89 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary90 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary91 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary92 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary93 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary94 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary95 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary96 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary97 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary98 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary99 LIKE imagelibrary;

-- Bank fees loaded against a member from the Accounts tab; read by the
-- reports. One row per fee: a second load of the same fee is a second row.

CREATE TABLE IF NOT EXISTS bankfees (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- The date chosen for the fee.
    feesmonth DATE NULL DEFAULT NULL,
    -- Whole rands as typed, up to four digits; "-" first for a cancelled fee.
    feesamount VARCHAR(10) NOT NULL DEFAULT '',
    description VARCHAR(255) NOT NULL DEFAULT '',
    operator VARCHAR(100) NOT NULL DEFAULT '',
    KEY bankfees_lidno (lidno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Notes on a policy: the notes operators add to the alerts of the member
-- screen's Home tab, and the free-text notes of its Notes tab.

-- One row per note on an alert; `what` is the alert's key text.
CREATE TABLE IF NOT EXISTS alert (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    what VARCHAR(100) NOT NULL DEFAULT '',
    comments VARCHAR(1000) NOT NULL DEFAULT '',
    -- The time of the insert, kept by the server.
    whena DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    KEY alert_lidno (lidno, what)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per note of the Notes tab; the text reads "New" until first saved.
CREATE TABLE IF NOT EXISTS tblcomments (
    Tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidNo VARCHAR(15) NOT NULL DEFAULT '',
    -- The day the note was added.
    TranDate DATE NULL DEFAULT NULL,
    TranDescr VARCHAR(255) NOT NULL DEFAULT '',
    TranComment MEDIUMTEXT NULL,
    TranUserID VARCHAR(100) NOT NULL DEFAULT '',
    KEY tblcomments_lidno (LidNo, TranDate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Member and policy records: the policy rows, their dependants, the
-- additional-policy slots, the debit and stop-order details, and the post
-- register as far as the member screen reads it.
--
-- Codes and whole-rand amounts are kept as decimal text, as the screens
-- write them. Dates are date columns; a date the screens leave empty is
-- NULL, which every reader treats like an empty text. Every column has a
-- default, so an insert that names only a few columns succeeds under strict
-- mode. The case-insensitive, pad-space collation makes `lidno` match
-- whatever case or trailing blanks a number was stored with; readers that
-- need the exact number compare again in the program.

CREATE TABLE IF NOT EXISTS lededata (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- Member number: 8 digits, or 11 digits with an optional leading "F".
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    sur VARCHAR(100) NOT NULL DEFAULT '',
    ini VARCHAR(100) NOT NULL DEFAULT '',
    shortname VARCHAR(60) NOT NULL DEFAULT '',
    orgid VARCHAR(10) NOT NULL DEFAULT '',
    lidtipe VARCHAR(10) NOT NULL DEFAULT '',
    gebdat DATE NULL DEFAULT NULL,
    aanstdat DATE NULL DEFAULT NULL,
    troustat VARCHAR(10) NOT NULL DEFAULT '',
    pobox VARCHAR(100) NOT NULL DEFAULT '',
    street VARCHAR(100) NOT NULL DEFAULT '',
    city VARCHAR(100) NOT NULL DEFAULT '',
    zip VARCHAR(20) NOT NULL DEFAULT '',
    physline1 VARCHAR(100) NOT NULL DEFAULT '',
    physline2 VARCHAR(100) NOT NULL DEFAULT '',
    physline3 VARCHAR(100) NOT NULL DEFAULT '',
    physcode VARCHAR(20) NOT NULL DEFAULT '',
    postdate DATE NULL DEFAULT NULL,
    idno VARCHAR(20) NOT NULL DEFAULT '',
    -- "1" male; anything else reads as female.
    sex VARCHAR(4) NOT NULL DEFAULT '',
    taal VARCHAR(10) NOT NULL DEFAULT '',
    telh VARCHAR(30) NOT NULL DEFAULT '',
    telw VARCHAR(30) NOT NULL DEFAULT '',
    opmaak VARCHAR(30) NOT NULL DEFAULT '',
    email VARCHAR(120) NOT NULL DEFAULT '',
    joindat DATE NULL DEFAULT NULL,
    eisdat DATE NULL DEFAULT NULL,
    -- Paid-until date: a month end once receipts are taken.
    bettot DATE NULL DEFAULT NULL,
    betmet VARCHAR(10) NOT NULL DEFAULT '',
    krediet VARCHAR(20) NOT NULL DEFAULT '0',
    premie VARCHAR(20) NOT NULL DEFAULT '0',
    -- The whole policy's monthly premium; receipts count whole premiums of it.
    initialpayment VARCHAR(20) NOT NULL DEFAULT '0',
    insurercontr VARCHAR(20) NOT NULL DEFAULT '0',
    mndagter VARCHAR(20) NOT NULL DEFAULT '0',
    coveramount VARCHAR(20) NOT NULL DEFAULT '0',
    addprem VARCHAR(20) NOT NULL DEFAULT '0',
    aantafh VARCHAR(10) NOT NULL DEFAULT '0',
    -- Code group 10: "3" Active, "4" Fully Paid Up, "6" Cancelled, "7" Deceased,
    -- "8" Re-Joined, "9" Suspended.
    `status` VARCHAR(4) NOT NULL DEFAULT '',
    datadr DATE NULL DEFAULT NULL,
    cancode VARCHAR(100) NOT NULL DEFAULT '',
    recruiter VARCHAR(100) NOT NULL DEFAULT '',
    recruitdate DATETIME NULL DEFAULT NULL,
    benefname VARCHAR(100) NOT NULL DEFAULT '',
    benefid VARCHAR(20) NOT NULL DEFAULT '',
    benefrelation VARCHAR(60) NOT NULL DEFAULT '',
    benefdate DATE NULL DEFAULT NULL,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    groupsc VARCHAR(255) NOT NULL DEFAULT '',
    paypoint VARCHAR(100) NOT NULL DEFAULT '',
    grocery VARCHAR(10) NOT NULL DEFAULT '',
    cardsprinted VARCHAR(10) NOT NULL DEFAULT '0',
    -- One "Y"/"N" per member-screen alert; shorter texts read as padded with "0".
    newprelidno VARCHAR(30) NOT NULL DEFAULT '',
    aldate1 DATETIME NULL DEFAULT NULL,
    aldate2 DATETIME NULL DEFAULT NULL,
    aldate3 DATETIME NULL DEFAULT NULL,
    aldate4 DATETIME NULL DEFAULT NULL,
    aldate5 DATETIME NULL DEFAULT NULL,
    aldate6 DATETIME NULL DEFAULT NULL,
    aldate7 DATETIME NULL DEFAULT NULL,
    firstdate DATE NULL DEFAULT NULL,
    -- No statement writes it: the server keeps the time of the last change.
    DateMod DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
    -- Older fields, written "0" and not read.
    kwitno VARCHAR(20) NOT NULL DEFAULT '0',
    bedank VARCHAR(20) NOT NULL DEFAULT '0',
    memo_l VARCHAR(255) NOT NULL DEFAULT '0',
    pensioen VARCHAR(20) NOT NULL DEFAULT '0',
    joinage VARCHAR(10) NOT NULL DEFAULT '0',
    burialnoTALLOWED VARCHAR(20) NOT NULL DEFAULT '0',
    -- Not unique: a second policy may carry the same number.
    KEY lededata_lidno (lidno),
    KEY lededata_idno (idno),
    KEY lededata_sur (sur, ini),
    KEY lededata_datemod (DateMod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS afhank (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    sur VARCHAR(100) NOT NULL DEFAULT '',
    ini VARCHAR(100) NOT NULL DEFAULT '',
    gebdat DATE NULL DEFAULT NULL,
    -- Code group 14, the position in the relationship list counted from 0.
    verwskap VARCHAR(4) NOT NULL DEFAULT '',
    sex VARCHAR(4) NOT NULL DEFAULT '',
    idno VARCHAR(20) NOT NULL DEFAULT '',
    joinage VARCHAR(10) NOT NULL DEFAULT '0',
    premie VARCHAR(20) NOT NULL DEFAULT '0',
    insurercontr VARCHAR(20) NOT NULL DEFAULT '0',
    -- A word: "ACTIVE", "RE-JOINED", "SUSPENDED", "FULLY PAID UP", "CANCELLED", "DECEASED".
    `status` VARCHAR(30) NOT NULL DEFAULT 'ACTIVE',
    joindate DATE NULL DEFAULT NULL,
    StatusDate DATE NULL DEFAULT NULL,
    KEY afhank_lidno (lidno),
    KEY afhank_idno (idno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per main policy with ten slots of additional policies; an empty
-- number marks a free slot.
CREATE TABLE IF NOT EXISTS extrapol (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    mainpol VARCHAR(15) NOT NULL DEFAULT '',
    secpol1 VARCHAR(15) NOT NULL DEFAULT '',
    secpol2 VARCHAR(15) NOT NULL DEFAULT '',
    secpol3 VARCHAR(15) NOT NULL DEFAULT '',
    secpol4 VARCHAR(15) NOT NULL DEFAULT '',
    secpol5 VARCHAR(15) NOT NULL DEFAULT '',
    secpol6 VARCHAR(15) NOT NULL DEFAULT '',
    secpol7 VARCHAR(15) NOT NULL DEFAULT '',
    secpol8 VARCHAR(15) NOT NULL DEFAULT '',
    secpol9 VARCHAR(15) NOT NULL DEFAULT '',
    secpol10 VARCHAR(15) NOT NULL DEFAULT '',
    secpol1premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol2premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol3premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol4premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol5premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol6premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol7premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol8premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol9premie VARCHAR(20) NOT NULL DEFAULT '',
    secpol10premie VARCHAR(20) NOT NULL DEFAULT '',
    KEY extrapol_mainpol (mainpol),
    KEY extrapol_secpol1 (secpol1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per policy with a debit order, a stop order or both.
CREATE TABLE IF NOT EXISTS tbldebitorder (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    Rek_Naam VARCHAR(100) NOT NULL DEFAULT '',
    Rek_No VARCHAR(40) NOT NULL DEFAULT '',
    Tipe_Rek VARCHAR(30) NOT NULL DEFAULT '',
    BankName VARCHAR(100) NOT NULL DEFAULT '',
    TakKode VARCHAR(20) NOT NULL DEFAULT '',
    Dat1 DATE NULL DEFAULT NULL,
    Kere VARCHAR(10) NOT NULL DEFAULT '',
    EmpName1 VARCHAR(255) NOT NULL DEFAULT '',
    EmpName2 VARCHAR(255) NOT NULL DEFAULT '',
    SalNr VARCHAR(40) NOT NULL DEFAULT '',
    PayerName VARCHAR(100) NOT NULL DEFAULT '',
    PayerID VARCHAR(20) NOT NULL DEFAULT '',
    StartStop DATE NULL DEFAULT NULL,
    groupsc VARCHAR(255) NOT NULL DEFAULT '',
    KEY tbldebitorder_lidno (lidno),
    -- The accounts tab warns when another policy has the same account number.
    KEY tbldebitorder_rek_no (Rek_No),
    KEY tbldebitorder_salnr (SalNr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The post register: one row per item posted to a member; `recby` is
-- "nobody" until the member has signed for it.
CREATE TABLE IF NOT EXISTS postsend (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    whatsend VARCHAR(255) NOT NULL DEFAULT '',
    datesend DATETIME NULL DEFAULT NULL,
    recby VARCHAR(100) NOT NULL DEFAULT 'nobody',
    recbranch VARCHAR(50) NOT NULL DEFAULT '',
    KEY postsend_lidno (lidno, recby)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Policy movements: one row for every change of a policy's type (code "2"),
-- status ("3") or grocery benefit ("4"), and the copies of removed
-- movements with the name of the operator who removed them.
--
-- Codes, amounts and counts are decimal text, as the writers give them; an
-- empty text is a value a writer did not record. The key `tranid` gives the
-- order of recording.

CREATE TABLE IF NOT EXISTS lidbeweeg (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidBeweegKode VARCHAR(4) NOT NULL DEFAULT '',
    LidNo VARCHAR(15) NOT NULL DEFAULT '',
    -- The new and the previous value: a plan code (group 33), a status code
    -- (group 10) or a grocery add-on.
    `now` VARCHAR(20) NOT NULL DEFAULT '',
    prev VARCHAR(20) NOT NULL DEFAULT '',
    -- The grocery add-on for code "4"; otherwise the plan code at the time.
    `blank` VARCHAR(20) NOT NULL DEFAULT '',
    -- The date from which the movement counts.
    BeweegDatum DATE NULL DEFAULT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    datestamp DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    currprem VARCHAR(20) NOT NULL DEFAULT '',
    currdep VARCHAR(10) NOT NULL DEFAULT '',
    -- The history of one policy; the reports select by kind and date.
    KEY lidbeweeg_lidno (LidNo, tranid),
    KEY lidbeweeg_kode (LidBeweegKode, BeweegDatum),
    KEY lidbeweeg_datestamp (datestamp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A removed movement: its columns, its two dates without time of day, and
-- `remuser`. The removed row's own key is not kept.
CREATE TABLE IF NOT EXISTS histrem (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidBeweegKode VARCHAR(4) NOT NULL DEFAULT '',
    Lidno VARCHAR(15) NOT NULL DEFAULT '',
    `Blank` VARCHAR(20) NOT NULL DEFAULT '',
    `Now` VARCHAR(20) NOT NULL DEFAULT '',
    Prev VARCHAR(20) NOT NULL DEFAULT '',
    BeweegDatum DATE NULL DEFAULT NULL,
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    datestamp DATE NULL DEFAULT NULL,
    CurrPrem VARCHAR(20) NOT NULL DEFAULT '',
    CurrDep VARCHAR(10) NOT NULL DEFAULT '',
    remuser VARCHAR(100) NOT NULL DEFAULT '',
    KEY histrem_lidno (Lidno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The tele-sales call list: numbers already phoned, with the day each row
-- was last changed. The call sheet only reads it; rows come from outside
-- the program.
CREATE TABLE IF NOT EXISTS telesales (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    telhome VARCHAR(20) NOT NULL DEFAULT '',
    telcell VARCHAR(20) NOT NULL DEFAULT '',
    telwork VARCHAR(20) NOT NULL DEFAULT '',
    datemod DATE NULL DEFAULT NULL,
    KEY telesales_telhome (telhome),
    KEY telesales_telcell (telcell),
    KEY telesales_telwork (telwork)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The premium table and the branches' application queue, which the member
-- screens read to price policies and to find an identity number already
-- being captured.
--
-- Every value of the premium table is written as text; readers take the
-- numeric columns as whole numbers. Nothing keeps its key unique: readers
-- take the first row that matches.

CREATE TABLE IF NOT EXISTS tblpremium (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- Organisation (code group 32), plan (code group 33) and member type
    -- (0 the policy holder, otherwise a relationship code of group 14).
    OrgID VARCHAR(10) NOT NULL DEFAULT '',
    GroupID VARCHAR(10) NOT NULL DEFAULT '',
    MemberTypeID VARCHAR(10) NOT NULL DEFAULT '',
    -- Age band in whole years; no lookup uses it.
    PremAgeFrom VARCHAR(10) NOT NULL DEFAULT '',
    PremAgeTo VARCHAR(10) NOT NULL DEFAULT '',
    PremPremium VARCHAR(20) NOT NULL DEFAULT '0',
    PremInitialPremium VARCHAR(20) NOT NULL DEFAULT '0',
    PremNoMPaid VARCHAR(10) NOT NULL DEFAULT '0',
    PremActiveAfterNoM VARCHAR(10) NOT NULL DEFAULT '0',
    InsurerContr VARCHAR(20) NOT NULL DEFAULT '0',
    CoverAmount VARCHAR(30) NOT NULL DEFAULT '0',
    comision VARCHAR(20) NOT NULL DEFAULT '',
    KEY tblpremium_key (GroupID, MemberTypeID, OrgID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One new-member application captured at a branch, waiting for head office
-- ("Waiting", "Busy") or done ("Completed", "Rejected"). Dates are written
-- as year/month/day text by the branch screens.
CREATE TABLE IF NOT EXISTS branchmember (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SurName VARCHAR(100) NOT NULL DEFAULT '',
    FirstName VARCHAR(100) NOT NULL DEFAULT '',
    IdNo VARCHAR(20) NOT NULL DEFAULT '',
    TelHome VARCHAR(30) NOT NULL DEFAULT '',
    TelWork VARCHAR(30) NOT NULL DEFAULT '',
    TelCell VARCHAR(30) NOT NULL DEFAULT '',
    Address1 VARCHAR(100) NOT NULL DEFAULT '',
    Address2 VARCHAR(100) NOT NULL DEFAULT '',
    Address3 VARCHAR(100) NOT NULL DEFAULT '',
    AddressCode VARCHAR(20) NOT NULL DEFAULT '',
    PolTipe VARCHAR(100) NOT NULL DEFAULT '',
    JoinDate DATE NULL DEFAULT NULL,
    Premium VARCHAR(20) NOT NULL DEFAULT '0',
    RecNr VARCHAR(30) NOT NULL DEFAULT '',
    Operator VARCHAR(100) NOT NULL DEFAULT '',
    Depen1Sur VARCHAR(100) NOT NULL DEFAULT '', Depen1Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen1Id VARCHAR(20) NOT NULL DEFAULT '', Depen1relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen2Sur VARCHAR(100) NOT NULL DEFAULT '', Depen2Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen2Id VARCHAR(20) NOT NULL DEFAULT '', Depen2Relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen3Sur VARCHAR(100) NOT NULL DEFAULT '', Depen3Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen3Id VARCHAR(20) NOT NULL DEFAULT '', Depen3Relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen4Sur VARCHAR(100) NOT NULL DEFAULT '', Depen4Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen4Id VARCHAR(20) NOT NULL DEFAULT '', Depen4Relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen5Sur VARCHAR(100) NOT NULL DEFAULT '', Depen5Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen5Id VARCHAR(20) NOT NULL DEFAULT '', Depen5Relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen6Sur VARCHAR(100) NOT NULL DEFAULT '', Depen6Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen6Id VARCHAR(20) NOT NULL DEFAULT '', Depen6Relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen7Sur VARCHAR(100) NOT NULL DEFAULT '', Depen7Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen7Id VARCHAR(20) NOT NULL DEFAULT '', Depen7Relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen8Sur VARCHAR(100) NOT NULL DEFAULT '', Depen8Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen8Id VARCHAR(20) NOT NULL DEFAULT '', Depen8Relation VARCHAR(4) NOT NULL DEFAULT '',
    Depen9Sur VARCHAR(100) NOT NULL DEFAULT '', Depen9Name VARCHAR(100) NOT NULL DEFAULT '',
    Depen9Id VARCHAR(20) NOT NULL DEFAULT '', Depen9Relation VARCHAR(4) NOT NULL DEFAULT '',
    AmountPaid VARCHAR(20) NOT NULL DEFAULT '0',
    `Status` VARCHAR(20) NOT NULL DEFAULT 'Waiting',
    datemod DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    insurercontr VARCHAR(20) NOT NULL DEFAULT '0',
    II VARCHAR(2) NOT NULL DEFAULT 'N',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    title VARCHAR(10) NOT NULL DEFAULT '',
    paymeth VARCHAR(30) NOT NULL DEFAULT '',
    maingend VARCHAR(10) NOT NULL DEFAULT '',
    married VARCHAR(20) NOT NULL DEFAULT '',
    benname VARCHAR(100) NOT NULL DEFAULT '',
    benrel VARCHAR(60) NOT NULL DEFAULT '',
    benid VARCHAR(20) NOT NULL DEFAULT '',
    dep1gend VARCHAR(10) NOT NULL DEFAULT '', dep2gend VARCHAR(10) NOT NULL DEFAULT '',
    dep3gend VARCHAR(10) NOT NULL DEFAULT '', dep4gend VARCHAR(10) NOT NULL DEFAULT '',
    dep5gend VARCHAR(10) NOT NULL DEFAULT '', dep6gend VARCHAR(10) NOT NULL DEFAULT '',
    dep7gend VARCHAR(10) NOT NULL DEFAULT '', dep8gend VARCHAR(10) NOT NULL DEFAULT '',
    dep9gend VARCHAR(10) NOT NULL DEFAULT '',
    accholder VARCHAR(100) NOT NULL DEFAULT '',
    bankname VARCHAR(100) NOT NULL DEFAULT '',
    branchname VARCHAR(100) NOT NULL DEFAULT '',
    branchnr VARCHAR(20) NOT NULL DEFAULT '',
    accnr VARCHAR(40) NOT NULL DEFAULT '',
    acctype VARCHAR(30) NOT NULL DEFAULT '',
    daydeduct VARCHAR(10) NOT NULL DEFAULT '',
    startdate DATE NULL DEFAULT NULL,
    emp1 VARCHAR(255) NOT NULL DEFAULT '',
    emp2 VARCHAR(255) NOT NULL DEFAULT '',
    payername VARCHAR(100) NOT NULL DEFAULT '',
    payerid VARCHAR(20) NOT NULL DEFAULT '',
    salnr VARCHAR(40) NOT NULL DEFAULT '',
    startdatest DATE NULL DEFAULT NULL,
    memsign LONGBLOB NULL,
    memsignstop LONGBLOB NULL,
    adddoc LONGBLOB NULL,
    rejectnote TEXT NULL,
    KEY branchmember_idno (IdNo),
    KEY branchmember_status (`Status`),
    KEY branchmember_operator (Operator, datemod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One-time authorisation numbers: wrong-amount receipts (premauth), bank-fee
-- receipts (bfauth) and new-member age overrides (newmemauth). A number
-- occurs once per table: the unique key refuses a second row with the same
-- number even when two issue screens draw it at the same moment.

CREATE TABLE IF NOT EXISTS premauth (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    authno VARCHAR(6) NOT NULL,
    -- "None" while the number is spare, then the operator who used it.
    `user` VARCHAR(100) NOT NULL DEFAULT 'None',
    lidno VARCHAR(20) NULL DEFAULT NULL,
    dateused DATETIME NULL DEFAULT NULL,
    amount VARCHAR(20) NULL DEFAULT NULL,
    branch VARCHAR(100) NULL DEFAULT NULL,
    UNIQUE KEY premauth_authno (authno),
    KEY premauth_spare (`user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS bfauth (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    authno VARCHAR(6) NOT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT 'None',
    lidno VARCHAR(20) NULL DEFAULT NULL,
    dateused DATETIME NULL DEFAULT NULL,
    amount VARCHAR(20) NULL DEFAULT NULL,
    branch VARCHAR(100) NULL DEFAULT NULL,
    UNIQUE KEY bfauth_authno (authno),
    KEY bfauth_spare (`user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS newmemauth (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    authno VARCHAR(6) NOT NULL,
    -- Null while the number is spare, then the operator who used it.
    `user` VARCHAR(100) NULL DEFAULT NULL,
    dateused DATETIME NULL DEFAULT NULL,
    branch VARCHAR(100) NULL DEFAULT NULL,
    idno VARCHAR(20) NULL DEFAULT NULL,
    UNIQUE KEY newmemauth_authno (authno),
    KEY newmemauth_spare (`user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Bankings of a branch's takings: one row per deposit. Every value is
-- written as text; the review columns (status, donewho, donedate, notes)
-- stay null until head office reviews the banking.

CREATE TABLE IF NOT EXISTS banki (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    firstrec VARCHAR(20) NOT NULL DEFAULT '',
    lastrec VARCHAR(20) NOT NULL DEFAULT '',
    -- Whole rands, except funtot and banktot: rands and cents ("1500.00").
    memtot VARCHAR(20) NOT NULL DEFAULT '',
    -- The lists: each number or name preceded by a blank.
    funrec TEXT NULL,
    funtot VARCHAR(20) NOT NULL DEFAULT '',
    newmem TEXT NULL,
    newmemtot VARCHAR(20) NOT NULL DEFAULT '',
    cards TEXT NULL,
    cardstot VARCHAR(20) NOT NULL DEFAULT '',
    amenddet TEXT NULL,
    amendam VARCHAR(20) NOT NULL DEFAULT '',
    banktot VARCHAR(20) NOT NULL DEFAULT '',
    bankleft VARCHAR(20) NOT NULL DEFAULT '',
    bankname VARCHAR(50) NOT NULL DEFAULT '',
    `status` VARCHAR(20) NULL DEFAULT NULL,
    donewho VARCHAR(100) NULL DEFAULT NULL,
    donedate DATETIME NULL DEFAULT NULL,
    notes TEXT NULL,
    -- The lists select by status and branch, newest first.
    KEY banki_status (`status`, branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The takings a banking gathers from other screens. Only the columns the
-- banking reads are here; the screens that write these rows add theirs.

-- Funeral, coffin, flower and tombstone receipts (`funrec`) are made with
-- the funeral side's tables.

-- Receipts for membership cards; amount in whole rands.
CREATE TABLE IF NOT EXISTS cardreceipt (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    `date` DATETIME NULL DEFAULT NULL,
    receiptnr VARCHAR(30) NOT NULL DEFAULT '',
    amount VARCHAR(20) NOT NULL DEFAULT '0',
    KEY cardreceipt_branch (branch, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Proofs of deposit of a banking: PDF files stored whole, one row a file.
CREATE TABLE IF NOT EXISTS bankimag (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    -- The banking (banki.tranid) the file belongs to.
    banktran INT NOT NULL DEFAULT 0,
    imag1 LONGBLOB NULL,
    KEY bankimag_banking (banktran, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The debit and stop-order cut-off calendar. A "Debit" row belongs to the
-- debit date in debitdate ("2018/3/15"); a "Stop" row has no debit date and
-- belongs to the month its own cut-off date lies in.
CREATE TABLE IF NOT EXISTS cutdate (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    whatcut VARCHAR(10) NOT NULL DEFAULT '',
    cutdate DATE NULL DEFAULT NULL,
    debitdate VARCHAR(12) NULL DEFAULT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    KEY cutdate_debit (whatcut, debitdate),
    KEY cutdate_stop (whatcut, cutdate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Premium receipts: one row per receipt line, written by the counter, the
-- payment imports, reversals and the other receipt screens. Numbers and
-- amounts are kept as the text the writers give them; every column has a
-- default, so a writer that names only its own columns succeeds under
-- strict mode.

CREATE TABLE IF NOT EXISTS lidkwit (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LIDNO VARCHAR(20) NOT NULL DEFAULT '',
    KWITNO VARCHAR(20) NOT NULL DEFAULT '',
    DATUM DATETIME NULL DEFAULT NULL,
    -- Whole rands; a reversal carries a leading "-".
    BEDRAG VARCHAR(20) NOT NULL DEFAULT '',
    DESCR VARCHAR(255) NOT NULL DEFAULT '',
    -- The payment method's position in code group 3, counted from 1.
    BETMET VARCHAR(5) NOT NULL DEFAULT '',
    InitialPayment VARCHAR(20) NOT NULL DEFAULT '0',
    `Operator` VARCHAR(100) NOT NULL DEFAULT '',
    Premium VARCHAR(20) NOT NULL DEFAULT '',
    OrgID VARCHAR(10) NOT NULL DEFAULT '',
    GroupID VARCHAR(10) NOT NULL DEFAULT '',
    InsurerContr VARCHAR(20) NOT NULL DEFAULT '0',
    -- The policy's paid-until date after this receipt, a month end.
    Bettot DATE NULL DEFAULT NULL,
    II VARCHAR(5) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    Payer_Name VARCHAR(100) NOT NULL DEFAULT '',
    Payer_Rel VARCHAR(60) NOT NULL DEFAULT '',
    cardused VARCHAR(1) NOT NULL DEFAULT 'N',
    decsign VARCHAR(20) NOT NULL DEFAULT '',
    discount VARCHAR(20) NOT NULL DEFAULT '',
    reprint VARCHAR(1) NOT NULL DEFAULT '',
    -- The receipts tab lists a member's receipts; the lookup, the reprint
    -- and the banking find receipts by number; reports go by date.
    KEY lidkwit_member (LIDNO, DATUM),
    KEY lidkwit_number (KWITNO),
    KEY lidkwit_date (DATUM)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The archive of older receipts, with the columns of lidkwit. Nothing in the
-- system writes it; "View Old" on the Receipts tab lists a member's rows.
CREATE TABLE IF NOT EXISTS oldkwit (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LIDNO VARCHAR(20) NOT NULL DEFAULT '',
    KWITNO VARCHAR(20) NOT NULL DEFAULT '',
    DATUM DATETIME NULL DEFAULT NULL,
    BEDRAG VARCHAR(20) NOT NULL DEFAULT '',
    DESCR VARCHAR(255) NOT NULL DEFAULT '',
    BETMET VARCHAR(5) NOT NULL DEFAULT '',
    InitialPayment VARCHAR(20) NOT NULL DEFAULT '0',
    `Operator` VARCHAR(100) NOT NULL DEFAULT '',
    Premium VARCHAR(20) NOT NULL DEFAULT '',
    OrgID VARCHAR(10) NOT NULL DEFAULT '',
    GroupID VARCHAR(10) NOT NULL DEFAULT '',
    InsurerContr VARCHAR(20) NOT NULL DEFAULT '0',
    Bettot DATE NULL DEFAULT NULL,
    II VARCHAR(5) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    Payer_Name VARCHAR(100) NOT NULL DEFAULT '',
    Payer_Rel VARCHAR(60) NOT NULL DEFAULT '',
    cardused VARCHAR(1) NOT NULL DEFAULT 'N',
    decsign VARCHAR(20) NOT NULL DEFAULT '',
    discount VARCHAR(20) NOT NULL DEFAULT '',
    reprint VARCHAR(1) NOT NULL DEFAULT '',
    KEY oldkwit_member (LIDNO, Bettot)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Policy change requests: one row a request, asked for at a branch and
-- decided at head office by three votes. The key is the reference number
-- given to the branch. changetype holds the kind's code as digits (see
-- src/amendments/changekinds.h); rows of the older branch request screen
-- use codes 1 to 8 in meanings of their own, carry MemberTranId and no
-- branch. Dates the client writes are year/month/day; amounts are whole
-- rands as text.
CREATE TABLE IF NOT EXISTS branchchanges (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    changetype VARCHAR(10) NOT NULL DEFAULT '',
    cv1 VARCHAR(255) NOT NULL DEFAULT '',
    cv2 VARCHAR(255) NOT NULL DEFAULT '',
    cv3 VARCHAR(255) NOT NULL DEFAULT '',
    cv4 VARCHAR(255) NOT NULL DEFAULT '',
    cv5 VARCHAR(255) NOT NULL DEFAULT '',
    cv6 VARCHAR(255) NOT NULL DEFAULT '',
    cv7 VARCHAR(255) NOT NULL DEFAULT '',
    cv8 VARCHAR(255) NOT NULL DEFAULT '',
    cv9 VARCHAR(255) NOT NULL DEFAULT '',
    -- The kind's effective, join, cancel or birth date; changedate2 the join
    -- date of a dependant added by the older screen.
    changedate1 DATE NULL DEFAULT NULL,
    changedate2 DATE NULL DEFAULT NULL,
    `operator` VARCHAR(100) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    -- "Waiting", "Accepted" or "Rejected".
    `status` VARCHAR(20) NOT NULL DEFAULT 'Waiting',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    -- The contact details supplied with the request.
    pa1 VARCHAR(255) NOT NULL DEFAULT '',
    pa2 VARCHAR(255) NOT NULL DEFAULT '',
    pa3 VARCHAR(255) NOT NULL DEFAULT '',
    pa4 VARCHAR(20) NOT NULL DEFAULT '',
    telh VARCHAR(30) NOT NULL DEFAULT '',
    telw VARCHAR(30) NOT NULL DEFAULT '',
    telc VARCHAR(30) NOT NULL DEFAULT '',
    premium VARCHAR(20) NOT NULL DEFAULT '',
    amountpaid VARCHAR(20) NOT NULL DEFAULT '0',
    -- lededata.tranid of the member, set by the older screen only.
    MemberTranId INT NULL DEFAULT NULL,
    -- A vote counts as cast when its name holds six or more characters.
    vote1 VARCHAR(100) NULL DEFAULT NULL,
    vote2 VARCHAR(100) NULL DEFAULT NULL,
    vote3 VARCHAR(100) NULL DEFAULT NULL,
    vote1ref VARCHAR(20) NULL DEFAULT NULL,
    vote2ref VARCHAR(20) NULL DEFAULT NULL,
    vote3ref VARCHAR(20) NULL DEFAULT NULL,
    vote1date DATETIME NULL DEFAULT NULL,
    vote2date DATETIME NULL DEFAULT NULL,
    vote3date DATETIME NULL DEFAULT NULL,
    -- "Accept" or "Reject".
    vote1res VARCHAR(10) NULL DEFAULT NULL,
    vote2res VARCHAR(10) NULL DEFAULT NULL,
    vote3res VARCHAR(10) NULL DEFAULT NULL,
    notes TEXT NULL,
    -- The decision on the supplied contact details after acceptance.
    addup VARCHAR(100) NULL DEFAULT NULL,
    addupdate DATETIME NULL DEFAULT NULL,
    addupres VARCHAR(10) NULL DEFAULT NULL,
    -- The member's values before a main-member detail change was applied.
    prev1 VARCHAR(255) NULL DEFAULT NULL,
    prev2 VARCHAR(255) NULL DEFAULT NULL,
    prev3 VARCHAR(255) NULL DEFAULT NULL,
    prev4 VARCHAR(255) NULL DEFAULT NULL,
    -- Kept from an earlier review procedure; nothing writes them now.
    acceptedBy VARCHAR(100) NULL DEFAULT NULL,
    date_accepted DATETIME NULL DEFAULT NULL,
    RejectReason TEXT NULL,
    KEY branchchanges_branch (branch, tranid),
    KEY branchchanges_status (`status`, tranid),
    KEY branchchanges_code (changetype, `status`),
    KEY branchchanges_member (lidno, changetype, `status`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The claims register: one row per death claim against a policy, recorded
-- on the member screen's claim details or made by the signing of a claim
-- notification. A claim is never deleted.
--
-- Amounts are kept as typed (text; "0" when left empty), the four dates of
-- the claim are dates, the flags "Y"/"N" or whole numbers as the screens
-- write them. Every column has a default, so an insert that names only a
-- few columns succeeds under strict mode; `summid` stays NULL until a
-- signing links the claim to its summary.

CREATE TABLE IF NOT EXISTS claims (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidNo VARCHAR(15) NOT NULL DEFAULT '',
    -- From the branch counter `nextclaim`; unique only as far as the
    -- branches' number ranges do not overlap, so rows are found by tranid.
    ClaimNr VARCHAR(20) NOT NULL DEFAULT '',
    ClaimDate DATE NULL DEFAULT NULL,
    ClaimAmount VARCHAR(20) NOT NULL DEFAULT '0',
    DateOfDeath DATE NULL DEFAULT NULL,
    -- 1 settled, 0 not.
    ClaimSettled INT NOT NULL DEFAULT 0,
    -- The claimant: name, ID number, relation to the deceased, cell number, address.
    ClaimSur VARCHAR(100) NOT NULL DEFAULT '',
    ClaimID VARCHAR(20) NOT NULL DEFAULT '',
    ClaimRel VARCHAR(60) NOT NULL DEFAULT '',
    claimtel VARCHAR(30) NOT NULL DEFAULT '',
    claimadd1 VARCHAR(100) NOT NULL DEFAULT '',
    claimadd2 VARCHAR(100) NOT NULL DEFAULT '',
    claimadd3 VARCHAR(100) NOT NULL DEFAULT '',
    BenefName VARCHAR(100) NOT NULL DEFAULT '',
    BenefId VARCHAR(20) NOT NULL DEFAULT '',
    DeceasedIni VARCHAR(100) NOT NULL DEFAULT '',
    DeceasedSur VARCHAR(100) NOT NULL DEFAULT '',
    DeceasedId VARCHAR(20) NOT NULL DEFAULT '',
    -- "Main Member", "Dependant" or "Still Born".
    ClaimRelate VARCHAR(20) NOT NULL DEFAULT '',
    CauseDeath VARCHAR(255) NOT NULL DEFAULT '',
    -- "Natural" or "UnNatural".
    CauseDeath2 VARCHAR(20) NOT NULL DEFAULT '',
    -- 0 Cash, 1 Funeral.
    cashfuneral INT NOT NULL DEFAULT 0,
    FuneralAmount VARCHAR(20) NOT NULL DEFAULT '0',
    Grocery VARCHAR(20) NOT NULL DEFAULT '0',
    -- "Accepted", "Waiting", "Completed" or "InValid"; while "Waiting" the
    -- second status "File Closed" or "Waiting Documents".
    ClaimStatus VARCHAR(20) NOT NULL DEFAULT '',
    claimstat2 VARCHAR(30) NOT NULL DEFAULT '',
    ClaimApp VARCHAR(1) NOT NULL DEFAULT 'N',
    Appovaldate DATE NULL DEFAULT NULL,
    -- The date from which the death counts on the policy.
    EffectiveDate DATE NULL DEFAULT NULL,
    -- The bank account the claim is paid into.
    Bank VARCHAR(100) NOT NULL DEFAULT '',
    AccountNr VARCHAR(40) NOT NULL DEFAULT '',
    BranchNr VARCHAR(20) NOT NULL DEFAULT '',
    AccTipe VARCHAR(30) NOT NULL DEFAULT '',
    AccHolder VARCHAR(100) NOT NULL DEFAULT '',
    Comments TEXT NULL DEFAULT NULL,
    paid VARCHAR(1) NOT NULL DEFAULT 'N',
    paidwho VARCHAR(100) NOT NULL DEFAULT '',
    paidwhen DATETIME NULL DEFAULT NULL,
    grocpaid VARCHAR(1) NOT NULL DEFAULT '',
    grocwho VARCHAR(100) NOT NULL DEFAULT '',
    grocwhen DATETIME NULL DEFAULT NULL,
    -- "3 Years 9 Months" when the claim was recorded.
    polduration VARCHAR(40) NOT NULL DEFAULT '',
    -- A tombstone stock code ("ST003"), empty for none.
    tombnr VARCHAR(20) NOT NULL DEFAULT '',
    stoneir VARCHAR(60) NOT NULL DEFAULT '',
    memage VARCHAR(10) NOT NULL DEFAULT '',
    claimuser VARCHAR(100) NOT NULL DEFAULT '',
    claimdone DATETIME NULL DEFAULT NULL,
    -- `claimsumm`.`tranid` of a claim made by signing.
    summid INT NULL DEFAULT NULL,
    -- The member's claims, the claims list by status, the tombstone orders
    -- and the cash-claim report by type, a claim by its number.
    KEY claims_lidno (LidNo),
    KEY claims_status (ClaimStatus),
    KEY claims_type (cashfuneral, ClaimStatus),
    KEY claims_nr (ClaimNr),
    KEY claims_summid (summid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Funeral arrangements: one row per arrangement (or quote), written by the
-- arrangement wizard's save and by the screens that add their own columns
-- (authorisation, workshop, receipts, trip authorisation, tracker km).
--
-- The client writes every column as text: dates as 2016/3/5, moments as
-- 2016/3/5 9:5 or 2016/3/5 9:5:0, flags "Y"/"N", amounts as typed. The five
-- columns that lists and reports compare with dates are dates of the
-- database. With about 300 columns the row must stay under InnoDB's row
-- size limit: the text columns are TEXT (stored off the page when long), and
-- only the columns that are searched are short VARCHARs. A column that no
-- statement of a save writes stays null, as the readers expect (`authcan`,
-- `authcanwho`, `membacc` are tested for null).

CREATE TABLE IF NOT EXISTS funeral (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,

    -- Deceased, policy and kind of funeral.
    LidNo TEXT NULL,
    Branch VARCHAR(50) NULL,
    DateRec DATE NULL,
    DecName TEXT NULL,
    DecId VARCHAR(60) NULL,
    DecGend TEXT NULL,
    DeathCause TEXT NULL,
    DeathDate DATE NULL,
    DeathAddress TEXT NULL,
    decarea TEXT NULL,
    dectown TEXT NULL,
    addarea TEXT NULL,
    addtown TEXT NULL,
    depen TEXT NULL,
    FunType TEXT NULL,
    MemType TEXT NULL,
    `Value` TEXT NULL,
    CofSize TEXT NULL,
    cremate TEXT NULL,
    credit TEXT NULL,
    quote TEXT NULL,
    package TEXT NULL,
    membpack TEXT NULL,
    bodytag VARCHAR(60) NULL,

    -- Reporter and arranger.
    ReportName TEXT NULL,
    ReportId TEXT NULL,
    ReportRel TEXT NULL,
    ReportPhone TEXT NULL,
    Arrange TEXT NULL,
    ArrangeRel TEXT NULL,

    -- Items and amounts of page 2.
    Coffin TEXT NULL,
    CofCost TEXT NULL,
    NameCof TEXT NULL,
    CofNameCost TEXT NULL,
    cofitem TEXT NULL,
    actcof TEXT NULL,
    TentChair TEXT NULL,
    TentChairCost TEXT NULL,
    tentplace TEXT NULL,
    tentref TEXT NULL,
    `Public` TEXT NULL,
    PublicCost TEXT NULL,
    Toilet TEXT NULL,
    ToiletCost TEXT NULL,
    MortDesc TEXT NULL,
    MortCost TEXT NULL,
    LowerPlace TEXT NULL,
    LowerDate DATETIME NULL,
    LowerCost TEXT NULL,
    lowerfin TEXT NULL,
    GraveTentDesc TEXT NULL,
    GraveTentCost TEXT NULL,
    ProgType TEXT NULL,
    ProgAmount TEXT NULL,
    ProgCost TEXT NULL,
    FlowerDesc TEXT NULL,
    FlowerCost TEXT NULL,
    StoneDesc TEXT NULL,
    StoneCost TEXT NULL,
    Shroud TEXT NULL,
    ShroudCost TEXT NULL,
    Crossy TEXT NULL,
    CrossCost TEXT NULL,
    BodyBag TEXT NULL,
    BodyBagCost TEXT NULL,
    Blanket TEXT NULL,
    BlanketCost TEXT NULL,
    AdminFee TEXT NULL,
    AdminCost TEXT NULL,
    Handling TEXT NULL,
    HandlingCost TEXT NULL,
    Service TEXT NULL,
    ServiceCost TEXT NULL,
    AhIn TEXT NULL,
    AhInCost TEXT NULL,
    AhOut TEXT NULL,
    AhOutCost TEXT NULL,
    PrepareBody TEXT NULL,
    PrepareCost TEXT NULL,
    Grocery TEXT NULL,
    GroceryCost TEXT NULL,
    CofStand TEXT NULL,
    CofStandCost TEXT NULL,
    funcomm TEXT NULL,
    funcomm2 TEXT NULL,

    -- Cremation.
    CremDoc1 TEXT NULL,
    CremDoc2 TEXT NULL,
    CremDoc3 TEXT NULL,
    CremFee TEXT NULL,
    chapel TEXT NULL,
    pianist TEXT NULL,
    Attend TEXT NULL,
    urn TEXT NULL,
    urndesc TEXT NULL,

    -- Member upgrades and package options of page 3.
    cofupname TEXT NULL,
    cofupam TEXT NULL,
    floupname TEXT NULL,
    floupam TEXT NULL,
    famvehname TEXT NULL,
    famveham TEXT NULL,
    famvehkm TEXT NULL,
    shroup TEXT NULL,
    shroupam TEXT NULL,
    sleepo TEXT NULL,
    sleepam TEXT NULL,
    notent TEXT NULL,
    nogroc TEXT NULL,
    puplow TEXT NULL,
    pupex TEXT NULL,

    -- Invoice and remarks.
    Invoice TEXT NULL,
    sub TEXT NULL,
    vat TEXT NULL,
    Balance TEXT NULL,
    invamount TEXT NULL,
    upgradetot TEXT NULL,
    Remarks TEXT NULL,
    addcomm TEXT NULL,

    -- Funeral vehicle, travel and transport legs.
    VehType TEXT NULL,
    VehReg TEXT NULL,
    VehCost TEXT NULL,
    subtrip TEXT NULL,
    KmIn1 TEXT NULL,
    KmIn2 TEXT NULL,
    KmInCost TEXT NULL,
    KmOut1 TEXT NULL,
    KmOut2 TEXT NULL,
    KmOutCost TEXT NULL,
    MortOut TEXT NULL,
    tomortest TEXT NULL,
    tomortodo1 TEXT NULL,
    tomortodo2 TEXT NULL,
    MortToHome TEXT NULL,
    morttohomeend TEXT NULL,
    tttimes1 TEXT NULL,
    tohomeest TEXT NULL,
    tohomeodo1 TEXT NULL,
    tohomeodo2 TEXT NULL,
    MortHomeVeh TEXT NULL,
    HomeToChurch TEXT NULL,
    tttimes2 TEXT NULL,
    toShuEst TEXT NULL,
    toChuOdo1 TEXT NULL,
    ToChuOdo2 TEXT NULL,
    ChurchToGrave DATETIME NULL,
    tttimes3 TEXT NULL,
    toGraEst TEXT NULL,
    ToGraOdo1 TEXT NULL,
    ToGraOdo2 TEXT NULL,
    bodtrandt1 TEXT NULL,
    bodtrandt2 TEXT NULL,
    bodtrandt3 TEXT NULL,
    bodtranest TEXT NULL,
    bodtranodo1 TEXT NULL,
    bodtranodo2 TEXT NULL,
    travmtoh TEXT NULL,
    travhtoh TEXT NULL,
    travctog TEXT NULL,
    TransAmount TEXT NULL,
    gpse TEXT NULL,
    gpsn TEXT NULL,
    chugpe TEXT NULL,
    chugps TEXT NULL,
    gragpe TEXT NULL,
    gragps TEXT NULL,
    -- The vehicle tracking system's kilometres and times per leg.
    netodobb1 TEXT NULL,
    netodobb2 TEXT NULL,
    netodobg1 TEXT NULL,
    netodobg2 TEXT NULL,
    netodobh1 TEXT NULL,
    netodobh2 TEXT NULL,
    netodobctoch1 TEXT NULL,
    netodobctoch2 TEXT NULL,
    netstkm1 TEXT NULL,
    netstkm2 TEXT NULL,
    netstkm3 TEXT NULL,
    netstkm4 TEXT NULL,
    netstkm5 TEXT NULL,
    netstkm6 TEXT NULL,
    netstkm7 TEXT NULL,
    netstkm8 TEXT NULL,
    netstkm9 TEXT NULL,
    netstkm10 TEXT NULL,
    branchtime1 TEXT NULL,
    branchtime2 TEXT NULL,
    tomorttime1 TEXT NULL,
    tomorttime2 TEXT NULL,
    tohometime1 TEXT NULL,
    tohometime2 TEXT NULL,
    tohometime3 TEXT NULL,
    tohometime4 TEXT NULL,
    tochutime1 TEXT NULL,
    tochutime2 TEXT NULL,
    tochutime3 TEXT NULL,
    tochutime4 TEXT NULL,
    tochutime5 TEXT NULL,
    tochutime6 TEXT NULL,
    togratime1 TEXT NULL,
    togratime2 TEXT NULL,
    togratime3 TEXT NULL,
    togratime4 TEXT NULL,
    netfilled TEXT NULL,

    -- Branch transfers and ex-municipal trips.
    transveh1 TEXT NULL,
    transveh2 TEXT NULL,
    transveh3 TEXT NULL,
    transodo1 TEXT NULL,
    transodo2 TEXT NULL,
    transodo3 TEXT NULL,
    transodod1 TEXT NULL,
    transodod2 TEXT NULL,
    transodod3 TEXT NULL,
    exmunveh1 TEXT NULL,
    exmunveh2 TEXT NULL,
    exmunodo1 TEXT NULL,
    exmunodo11 TEXT NULL,
    exmunodo2 TEXT NULL,
    exmunodo22 TEXT NULL,

    -- Staff and workshop.
    fundrv TEXT NULL,
    funass TEXT NULL,
    bnveh TEXT NULL,
    bnlow TEXT NULL,
    bntent TEXT NULL,
    bngaz TEXT NULL,
    bnhig TEXT NULL,
    bncofst TEXT NULL,
    bnchu TEXT NULL,
    bnchair TEXT NULL,
    bncover TEXT NULL,
    bnvehcomm TEXT NULL,
    bnlowcomm TEXT NULL,
    bntentcomm TEXT NULL,
    bngazcomm TEXT NULL,
    bnhigcomm TEXT NULL,
    bncoffcomm TEXT NULL,
    bnchtrocomm TEXT NULL,
    bnchaircomm TEXT NULL,
    bncovcomm TEXT NULL,
    mailagain TEXT NULL,
    bookackuser TEXT NULL,
    bookackdate TEXT NULL,

    -- Authorisation, control and audit.
    MortNo TEXT NULL,
    authno TEXT NULL,
    authby TEXT NULL,
    authdate DATETIME NULL,
    finauth TEXT NULL,
    stockdone TEXT NULL,
    authcan TEXT NULL,
    authcanwho TEXT NULL,
    authcanwhen TEXT NULL,
    authcanres TEXT NULL,
    mancomm TEXT NULL,
    ltauser TEXT NULL,
    ltawhen TEXT NULL,
    ltaauth TEXT NULL,
    exmunuser TEXT NULL,
    exmunwhen TEXT NULL,
    exmunauth TEXT NULL,
    membacc TEXT NULL,
    Rec1Nr TEXT NULL,
    Rec2Nr TEXT NULL,
    Rec3Nr TEXT NULL,
    Rec1Am TEXT NULL,
    Rec2Am TEXT NULL,
    Rec3Am TEXT NULL,
    Rec1Date TEXT NULL,
    Rec2Date TEXT NULL,
    Rec3Date TEXT NULL,
    RecOperator1 TEXT NULL,
    RecOperator2 TEXT NULL,
    RecOperator3 TEXT NULL,
    `user` TEXT NULL,
    datedone TEXT NULL,

    -- The claim overview, the body register and the receipts find an
    -- arrangement by the deceased's ID number and by body tag; the lists
    -- select by the funeral's and the lowering's date.
    KEY funeral_decid (DecId),
    KEY funeral_bodytag (bodytag),
    KEY funeral_churchtograve (ChurchToGrave),
    KEY funeral_lowerdate (LowerDate)
) ENGINE=InnoDB ROW_FORMAT=DYNAMIC DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The funeral side's registers that the arrangement wizard, the claims,
-- the banking and the reports read besides their own screens: the body
-- register, the funeral-side receipts and the tombstone orders.

-- The body register: one row per body held in a branch's mortuary.
-- Admission writes only the tag, name, ID number, first scan, mortuary
-- state and branch; the readers expect "None" as the receipt number and "N"
-- for no linked policy or arrangement until something else is written.
CREATE TABLE IF NOT EXISTS body (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    bodytag VARCHAR(30) NOT NULL DEFAULT '',
    `name` VARCHAR(120) NOT NULL DEFAULT '',
    idno VARCHAR(30) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    -- "Y" in the mortuary, "N" out of it, "O" elsewhere (at locat).
    inmort VARCHAR(1) NOT NULL DEFAULT 'Y',
    -- Scan slots; a slot whose year is before 2007 counts as free.
    scan1 DATETIME NULL DEFAULT NULL,
    scan2 DATETIME NULL DEFAULT NULL,
    scan3 DATETIME NULL DEFAULT NULL,
    scan4 DATETIME NULL DEFAULT NULL,
    scan5 DATETIME NULL DEFAULT NULL,
    scan6 DATETIME NULL DEFAULT NULL,
    receiptnr VARCHAR(30) NOT NULL DEFAULT 'None',
    ismember VARCHAR(20) NOT NULL DEFAULT 'N',
    havefun VARCHAR(20) NOT NULL DEFAULT 'N',
    taskid VARCHAR(20) NOT NULL DEFAULT '',
    overs VARCHAR(20) NOT NULL DEFAULT '',
    transto VARCHAR(30) NOT NULL DEFAULT '',
    locat VARCHAR(120) NOT NULL DEFAULT '',
    KEY body_bodytag (bodytag),
    KEY body_idno (idno),
    KEY body_branch (branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Funeral-side receipts: funerals, coffins and flowers, tombstones. The
-- columns a kind does not write stay null; `authname` and `stockdone` are
-- null until the receipt is authorised and its stock moved.
CREATE TABLE IF NOT EXISTS funrec (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    RecNr INT NOT NULL DEFAULT 0,
    what VARCHAR(30) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    `User` VARCHAR(60) NOT NULL DEFAULT '',
    RecDate DATE NULL DEFAULT NULL,
    DateMod DATETIME NULL DEFAULT NULL,
    Payer VARCHAR(120) NOT NULL DEFAULT '',
    -- Rands: digits, or digits, "." and two decimals.
    Amount VARCHAR(20) NOT NULL DEFAULT '',
    Balance VARCHAR(20) NOT NULL DEFAULT '0',
    Comments TEXT NULL,
    deceased VARCHAR(120) NULL DEFAULT NULL,
    decid VARCHAR(30) NULL DEFAULT NULL,
    MortNo VARCHAR(30) NULL DEFAULT NULL,
    payerCont VARCHAR(30) NULL DEFAULT NULL,
    stonenr VARCHAR(30) NULL DEFAULT NULL,
    jobnr VARCHAR(30) NULL DEFAULT NULL,
    stonetel VARCHAR(30) NULL DEFAULT NULL,
    item VARCHAR(120) NULL DEFAULT NULL,
    cofname VARCHAR(120) NULL DEFAULT NULL,
    itemnr VARCHAR(30) NULL DEFAULT NULL,
    authname VARCHAR(60) NULL DEFAULT NULL,
    authdate DATETIME NULL DEFAULT NULL,
    stockdone VARCHAR(1) NULL DEFAULT NULL,
    -- The arrangement, the body register, the tombstone and the banking
    -- find receipts by ID number, body tag, job number and branch.
    KEY funrec_decid (decid),
    KEY funrec_mortno (MortNo),
    KEY funrec_jobnr (jobnr),
    KEY funrec_branch (branch, RecDate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tombstone orders: one row per order, from the deceased and the stone to
-- the workshop's steps. Orders are made by a cash sale on the tombstone
-- screen or from an accepted claim, and are never deleted.
--
-- Each workflow step has a "who" column holding "None" until the step is
-- taken and then the operator's name; the lists of the tombstone screen
-- test those columns, so new rows take "None" unless the statement names
-- the column. `Claimed` may be set back to null (a claim reset), and
-- `retname` is null on orders made before returns were recorded: neither
-- null counts as "None". `stonedone` holds "N" from the cutting of the
-- stone until it is done. Dates are DATE, server times DATETIME; amounts
-- are whole rands held as text.
CREATE TABLE IF NOT EXISTS tombstone (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The row holds many short texts: the names and longer texts are at
    -- least 64 characters wide, so that the server may keep them outside
    -- the row's page.
    -- Key and links.
    decid VARCHAR(30) NULL DEFAULT NULL,
    ismemb VARCHAR(20) NULL DEFAULT NULL,
    membstone VARCHAR(30) NULL DEFAULT NULL,
    funname VARCHAR(64) NULL DEFAULT 'None',
    -- Deceased, numbers and branch.
    Deceased VARCHAR(120) NULL DEFAULT NULL,
    BranchClaim VARCHAR(30) NULL DEFAULT NULL,
    AuthNo VARCHAR(30) NULL DEFAULT NULL,
    hotnr VARCHAR(30) NULL DEFAULT NULL,
    StoneNr VARCHAR(30) NULL DEFAULT NULL,
    TombStoneOrder VARCHAR(30) NULL DEFAULT NULL,
    JobNo VARCHAR(30) NULL DEFAULT NULL,
    InvNr VARCHAR(30) NULL DEFAULT NULL,
    DateDeath DATE NULL DEFAULT NULL,
    DateFun DATE NULL DEFAULT NULL,
    DateRec DATE NULL DEFAULT NULL,
    Branch VARCHAR(50) NULL DEFAULT NULL,
    BranchRef VARCHAR(30) NULL DEFAULT NULL,
    -- Purchaser and arrangements.
    Purchaser VARCHAR(120) NULL DEFAULT NULL,
    PurTelW VARCHAR(30) NULL DEFAULT NULL,
    PurTelH VARCHAR(30) NULL DEFAULT NULL,
    PurTelC VARCHAR(30) NULL DEFAULT NULL,
    ArrangeName VARCHAR(120) NULL DEFAULT NULL,
    ArrangeContact VARCHAR(30) NULL DEFAULT NULL,
    -- Place and dates: "Erection" (at the grave) or "Branch" (collected).
    Destination VARCHAR(20) NULL DEFAULT NULL,
    ErectionAddress VARCHAR(255) NULL DEFAULT NULL,
    ErectDate DATE NULL DEFAULT NULL,
    UnVeilDate DATE NULL DEFAULT NULL,
    coldate DATE NULL DEFAULT NULL,
    yard VARCHAR(30) NULL DEFAULT NULL,
    -- Two characters, "1" or "0": the graveyard's requirements, the client informed.
    osize VARCHAR(2) NULL DEFAULT NULL,
    GraveCleaned VARCHAR(64) NULL DEFAULT NULL,
    GraveCover VARCHAR(64) NULL DEFAULT NULL,
    gpse VARCHAR(30) NULL DEFAULT NULL,
    gpss VARCHAR(30) NULL DEFAULT NULL,
    odoest VARCHAR(30) NULL DEFAULT NULL,
    roadacc VARCHAR(120) NULL DEFAULT NULL,
    -- Wording.
    StoneName VARCHAR(120) NULL DEFAULT NULL,
    StoneDate1 DATE NULL DEFAULT NULL,
    StoneDate2 DATE NULL DEFAULT NULL,
    StoneMess VARCHAR(255) NULL DEFAULT NULL,
    stonemess2 VARCHAR(255) NULL DEFAULT NULL,
    wordbase VARCHAR(255) NULL DEFAULT NULL,
    wordpill VARCHAR(255) NULL DEFAULT NULL,
    wordledg VARCHAR(255) NULL DEFAULT NULL,
    -- Parts (stock descriptions) and their prices.
    curb VARCHAR(120) NULL DEFAULT NULL,
    curbam VARCHAR(20) NULL DEFAULT NULL,
    ledger2 VARCHAR(120) NULL DEFAULT NULL,
    ledgeam2 VARCHAR(20) NULL DEFAULT NULL,
    ledger3 VARCHAR(120) NULL DEFAULT NULL,
    ledgeam3 VARCHAR(20) NULL DEFAULT NULL,
    ledger VARCHAR(120) NULL DEFAULT NULL,
    ledgeam VARCHAR(20) NULL DEFAULT NULL,
    bass VARCHAR(120) NULL DEFAULT NULL,
    erecam VARCHAR(20) NULL DEFAULT NULL,
    bass2 VARCHAR(120) NULL DEFAULT NULL,
    baseam2 VARCHAR(20) NULL DEFAULT NULL,
    stoneam VARCHAR(20) NULL DEFAULT NULL,
    baseam VARCHAR(20) NULL DEFAULT NULL,
    wordam VARCHAR(20) NULL DEFAULT NULL,
    transam VARCHAR(20) NULL DEFAULT NULL,
    obsam VARCHAR(20) NULL DEFAULT NULL,
    angam VARCHAR(20) NULL DEFAULT NULL,
    addwork VARCHAR(255) NULL DEFAULT NULL,
    addworkam VARCHAR(20) NULL DEFAULT NULL,
    latefee VARCHAR(20) NULL DEFAULT NULL,
    -- Money.
    InvAmount VARCHAR(20) NULL DEFAULT NULL,
    balance VARCHAR(20) NULL DEFAULT NULL,
    -- Layby.
    layb VARCHAR(1) NULL DEFAULT NULL,
    laybdate1 DATE NULL DEFAULT NULL,
    laybdate2 DATE NULL DEFAULT NULL,
    -- Comments and capture.
    `Comment` LONGTEXT NULL,
    mancomm LONGTEXT NULL,
    workplan LONGTEXT NULL,
    `user` VARCHAR(64) NULL DEFAULT NULL,
    compdate DATETIME NULL DEFAULT NULL,
    stnostauth VARCHAR(20) NULL DEFAULT NULL,
    -- Workflow steps.
    Claimed VARCHAR(64) NULL DEFAULT 'None',
    ClaimDate DATETIME NULL DEFAULT NULL,
    AuthName VARCHAR(64) NULL DEFAULT 'None',
    AuthDate DATE NULL DEFAULT NULL,
    StoneCut VARCHAR(64) NULL DEFAULT 'None',
    CutDate DATE NULL DEFAULT NULL,
    stonedone VARCHAR(64) NULL DEFAULT 'None',
    doneDate DATE NULL DEFAULT NULL,
    transname VARCHAR(64) NULL DEFAULT 'None',
    transdate DATE NULL DEFAULT NULL,
    StoneErect VARCHAR(64) NULL DEFAULT 'None',
    ErectedDate DATE NULL DEFAULT NULL,
    docrecwho VARCHAR(64) NULL DEFAULT 'None',
    docrecwhen DATETIME NULL DEFAULT NULL,
    retname VARCHAR(64) NULL DEFAULT 'None',
    retdate DATETIME NULL DEFAULT NULL,
    reusewho VARCHAR(64) NULL DEFAULT 'None',
    reusewhen DATETIME NULL DEFAULT NULL,
    -- What became of a returned stone: null, "Stock" or "Dump".
    wherestto VARCHAR(10) NULL DEFAULT NULL,
    wheresttouser VARCHAR(64) NULL DEFAULT NULL,
    wheresttodate DATETIME NULL DEFAULT NULL,
    -- Six receipt slots of stored orders.
    Rec1Nr VARCHAR(30) NULL DEFAULT NULL,
    Rec1Am VARCHAR(20) NULL DEFAULT NULL,
    Rec1Date DATE NULL DEFAULT NULL,
    Rec2Nr VARCHAR(30) NULL DEFAULT NULL,
    Rec2Am VARCHAR(20) NULL DEFAULT NULL,
    Rec2Date DATE NULL DEFAULT NULL,
    Rec3Nr VARCHAR(30) NULL DEFAULT NULL,
    Rec3Am VARCHAR(20) NULL DEFAULT NULL,
    Rec3Date DATE NULL DEFAULT NULL,
    Rec4Nr VARCHAR(30) NULL DEFAULT NULL,
    Rec4Am VARCHAR(20) NULL DEFAULT NULL,
    Rec4Date DATE NULL DEFAULT NULL,
    Rec5Nr VARCHAR(30) NULL DEFAULT NULL,
    Rec5Am VARCHAR(20) NULL DEFAULT NULL,
    Rec5Date DATE NULL DEFAULT NULL,
    Rec6Nr VARCHAR(30) NULL DEFAULT NULL,
    Rec6Am VARCHAR(20) NULL DEFAULT NULL,
    Rec6Date DATE NULL DEFAULT NULL,
    -- Order request and purchase order.
    ordnr VARCHAR(30) NULL DEFAULT NULL,
    ordwho VARCHAR(64) NULL DEFAULT NULL,
    ordwhen DATETIME NULL DEFAULT NULL,
    ordpay VARCHAR(30) NULL DEFAULT NULL,
    pastord VARCHAR(30) NULL DEFAULT NULL,
    pastordwho VARCHAR(64) NULL DEFAULT NULL,
    pastordwhen DATETIME NULL DEFAULT NULL,
    -- Odometer readings of the erection trip (the trip register writes them).
    odo1 VARCHAR(20) NULL DEFAULT NULL,
    odo2 VARCHAR(20) NULL DEFAULT NULL,
    -- "Y" or "N", read by the tombstone reports.
    cut VARCHAR(1) NULL DEFAULT NULL,
    -- The search finds an order by ID number; the stock counts by stone;
    -- the lists narrow to a branch.
    KEY tombstone_decid (decid),
    KEY tombstone_stonenr (StoneNr),
    KEY tombstone_branch (Branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The fleet registers the funeral wizard reads and writes: vehicles, their
-- bookings, the vehicle movement register and the lowering devices. The
-- fleet screens add their own columns.

CREATE TABLE IF NOT EXISTS vehicle (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    RegNr VARCHAR(20) NOT NULL DEFAULT '',
    -- "2 X 4", "4 X 4" or "Executive".
    `type` VARCHAR(30) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    Available VARCHAR(1) NOT NULL DEFAULT 'Y',
    funeral VARCHAR(1) NOT NULL DEFAULT 'N',
    KEY vehicle_regnr (RegNr),
    KEY vehicle_branch (branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS bookings (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- "1": a vehicle booking.
    bookwhat VARCHAR(5) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    bookwho VARCHAR(60) NOT NULL DEFAULT '',
    bookwhere VARCHAR(60) NOT NULL DEFAULT '',
    starttime DATETIME NULL DEFAULT NULL,
    endtime DATETIME NULL DEFAULT NULL,
    bookdate DATETIME NULL DEFAULT NULL,
    -- The registration of a booked vehicle.
    whatnr VARCHAR(30) NOT NULL DEFAULT '',
    decname VARCHAR(120) NOT NULL DEFAULT '',
    decid VARCHAR(30) NOT NULL DEFAULT '',
    bookref VARCHAR(30) NOT NULL DEFAULT '',
    KEY bookings_what (bookwhat, whatnr, starttime)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The vehicle movement register; `endkm` is 0 while a trip is open.
CREATE TABLE IF NOT EXISTS trip (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    tplace VARCHAR(120) NOT NULL DEFAULT '',
    startkm VARCHAR(20) NOT NULL DEFAULT '0',
    endkm VARCHAR(20) NOT NULL DEFAULT '0'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Lowering devices; LastServ counts the uses since the last service.
CREATE TABLE IF NOT EXISTS lowerdev (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    devid VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    LastServ INT NOT NULL DEFAULT 0,
    KEY lowerdev_devid (devid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Stock: one row per stock item and branch, the numbered units (coffins)
-- and the movement journal. Counts and prices are text as the screens
-- write them (whole rands or rands with two decimals; an empty on-hand
-- counts as 0; prices of the stock list in whole cents). The stock screens
-- add their own columns.

CREATE TABLE IF NOT EXISTS stock (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The first letters give the kind: "CF" coffins, "SH" shrouds, "PR"
    -- programmes, "WR" and "FR" flowers, "UR" urns, "ST" tombstones.
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    description VARCHAR(120) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    onhand VARCHAR(20) NOT NULL DEFAULT '0',
    minstock VARCHAR(20) NULL DEFAULT NULL,
    minfloor VARCHAR(20) NULL DEFAULT NULL,
    BuyPrice VARCHAR(20) NULL DEFAULT NULL,
    SellPrice VARCHAR(20) NOT NULL DEFAULT '',
    specsell VARCHAR(20) NOT NULL DEFAULT '',
    minsell VARCHAR(20) NOT NULL DEFAULT '',
    maxsell VARCHAR(20) NOT NULL DEFAULT '',
    -- Null: free to sell; "NO": a special-order coffin taken by an arrangement.
    canuse VARCHAR(10) NULL DEFAULT NULL,
    -- "N" for a special-order coffin not yet built.
    built VARCHAR(1) NOT NULL DEFAULT '',
    creator VARCHAR(60) NOT NULL DEFAULT '',
    KEY stock_code (stockcode, branch),
    KEY stock_description (description, branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Numbered stock units; `used` is null while the unit is free.
CREATE TABLE IF NOT EXISTS stockitem (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    itemnr VARCHAR(30) NOT NULL DEFAULT '',
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    description VARCHAR(120) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    used VARCHAR(200) NULL DEFAULT NULL,
    daterec DATE NULL DEFAULT NULL,
    KEY stockitem_itemnr (itemnr),
    KEY stockitem_description (description, branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The movement journal: one row per change of on hand.
CREATE TABLE IF NOT EXISTS stockmove (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    -- Signed count as text, "-1" for one unit out.
    moveamount VARCHAR(20) NOT NULL DEFAULT '',
    description VARCHAR(255) NOT NULL DEFAULT '',
    movedate DATETIME NULL DEFAULT NULL,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    stockonhand VARCHAR(20) NOT NULL DEFAULT '',
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    receiptnr VARCHAR(30) NOT NULL DEFAULT '',
    KEY stockmove_code (stockcode, movedate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- User manuals: one row per upload on the system administration panel; the
-- Help menu's manual items read them and cache each version's PDF in the
-- program folder.

CREATE TABLE IF NOT EXISTS usermanual (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    -- The topic word, matched without regard to case.
    description VARCHAR(100) NOT NULL DEFAULT '',
    version VARCHAR(60) NOT NULL DEFAULT '',
    uploaddate DATETIME NULL DEFAULT NULL,
    image1 LONGBLOB NULL,
    KEY usermanual_description (description)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

