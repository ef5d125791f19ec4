-- A new database's tables as schema/ made them at commit 68d3f5e (2026-12-19), its files joined in name order.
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
    -- Three security-class flags each, for instructions and procedures; shorter reads padded with "0".
    insec VARCHAR(3) NOT NULL DEFAULT '0',
    opsec VARCHAR(3) NOT NULL DEFAULT '0',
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
-- whose signature does not verify. `UpdateVersion` is the program release
-- the row was published for, signed with it.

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
    -- The program version an update row was published for (signed with it).
    UpdateVersion VARCHAR(40) NOT NULL DEFAULT '',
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

-- Policy document requests and the receipts for payments that are not
-- premiums. Every column has a default, so a writer that names only its own
-- columns succeeds under strict mode.

-- One row per request for a copy of a policy's documents; it waits until
-- the documents were sent.
CREATE TABLE IF NOT EXISTS docrequest (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- Server time of the request.
    reqdate DATETIME NULL DEFAULT NULL,
    requser VARCHAR(100) NOT NULL DEFAULT '',
    -- "Waiting" when recorded, "Done" once the documents were sent.
    `status` VARCHAR(20) NOT NULL DEFAULT 'Waiting',
    -- Who confirmed the sending, and when; empty while waiting.
    statususer VARCHAR(100) NOT NULL DEFAULT '',
    statusdate DATETIME NULL DEFAULT NULL,
    -- The list shows the requests of one status in stored order.
    KEY docrequest_status (`status`, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per receipt for a payment that is not a premium (document
-- requests, cash sales of stock), numbered from the branch's `otherrec`.
CREATE TABLE IF NOT EXISTS otherkwit (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    RecNr VARCHAR(20) NOT NULL DEFAULT '',
    RecDate DATETIME NULL DEFAULT NULL,
    -- Rand, as text.
    RecAmount VARCHAR(20) NOT NULL DEFAULT '',
    PaidFor VARCHAR(100) NOT NULL DEFAULT '',
    Comments VARCHAR(255) NOT NULL DEFAULT '',
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    DateMod DATETIME NULL DEFAULT NULL,
    Branch VARCHAR(50) NOT NULL DEFAULT '',
    -- The report screen selects by a window of DateMod.
    KEY otherkwit_datemod (DateMod),
    KEY otherkwit_number (Branch, RecNr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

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
    -- When the note was written, kept by the writers that stamp it.
    datemod DATETIME NULL DEFAULT NULL,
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
    KEY extrapol_secpol1 (secpol1),
    -- The premium increase runs find a policy in any of slots 1 to 6.
    KEY extrapol_secpol2 (secpol2),
    KEY extrapol_secpol3 (secpol3),
    KEY extrapol_secpol4 (secpol4),
    KEY extrapol_secpol5 (secpol5),
    KEY extrapol_secpol6 (secpol6)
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
-- "nobody" (or "Nobody": the collation compares it without case) until the
-- member has signed for it.
CREATE TABLE IF NOT EXISTS postsend (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- Where the item lies, who registered it and the branch's own post number.
    lidbranch VARCHAR(50) NOT NULL DEFAULT '',
    sendby VARCHAR(100) NOT NULL DEFAULT '',
    brref VARCHAR(20) NOT NULL DEFAULT '',
    whatsend VARCHAR(255) NOT NULL DEFAULT '',
    datesend DATETIME NULL DEFAULT NULL,
    recby VARCHAR(100) NOT NULL DEFAULT 'nobody',
    recbranch VARCHAR(50) NOT NULL DEFAULT '',
    recdate DATETIME NULL DEFAULT NULL,
    -- The signed form back and scanned: "System Scan" when it was signed on the pad.
    formback VARCHAR(100) NOT NULL DEFAULT '',
    formbackdate DATETIME NULL DEFAULT NULL,
    scanby VARCHAR(100) NOT NULL DEFAULT '',
    scandate DATETIME NULL DEFAULT NULL,
    -- The collector's cellphone number and address.
    cellnr VARCHAR(20) NOT NULL DEFAULT '',
    add1 VARCHAR(100) NOT NULL DEFAULT '',
    add2 VARCHAR(100) NOT NULL DEFAULT '',
    add3 VARCHAR(100) NOT NULL DEFAULT '',
    add4 VARCHAR(100) NOT NULL DEFAULT '',
    KEY postsend_lidno (lidno, recby)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A request to move a member's waiting post to the operator's branch.
CREATE TABLE IF NOT EXISTS postmove (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    reqdate DATETIME NULL DEFAULT NULL,
    origbranch VARCHAR(50) NOT NULL DEFAULT '',
    destbranch VARCHAR(50) NOT NULL DEFAULT '',
    mustmove CHAR(1) NOT NULL DEFAULT '',
    KEY postmove_lidno (lidno)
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
    -- The paid-until date the application's payment gives, as the cashier reports show it.
    bettot DATE NULL DEFAULT NULL,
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
-- belongs to the month its own cut-off date lies in. `period` keys the row
-- a save made for its period (the debit date, or "2026/7" for a "Stop"
-- row, null again once that row is moved into another month), so that two
-- saves of one period at once make one row.
CREATE TABLE IF NOT EXISTS cutdate (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    whatcut VARCHAR(10) NOT NULL DEFAULT '',
    cutdate DATE NULL DEFAULT NULL,
    debitdate VARCHAR(12) NULL DEFAULT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    period VARCHAR(12) NULL DEFAULT NULL,
    UNIQUE KEY cutdate_period (whatcut, period),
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

-- Membership cards: the requests that wait for the card printer, the
-- printed card fronts, and the receipts for paid replacement cards. Every
-- column has a default, so a writer that names only its own columns
-- succeeds under strict mode.

-- One row per card request; the card printer works the waiting ones in key order.
CREATE TABLE IF NOT EXISTS cardrequest (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- Server time of the request.
    Reqdate DATETIME NULL DEFAULT NULL,
    `operator` VARCHAR(100) NOT NULL DEFAULT '',
    -- "Waiting" until a card front is printed for the member, then "Done".
    `status` VARCHAR(20) NOT NULL DEFAULT 'Waiting',
    -- The card receipt of a paid request; empty for a free one.
    receiptNr VARCHAR(30) NOT NULL DEFAULT '',
    KEY cardrequest_member (lidno, `status`),
    KEY cardrequest_status (`status`, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per printed card front.
CREATE TABLE IF NOT EXISTS cards (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    Printdate DATETIME NULL DEFAULT NULL,
    `operator` VARCHAR(100) NOT NULL DEFAULT '',
    -- The member's count of printed cards, this one included.
    cardNr VARCHAR(10) NOT NULL DEFAULT '',
    -- Who requested the card, "Unknown" when no request waited.
    requester VARCHAR(100) NOT NULL DEFAULT '',
    KEY cards_member (lidno, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The banking reads the branch, number and amount of a card receipt; the
-- counter that takes the payment also records who paid, who took it and where.
ALTER TABLE cardreceipt
    ADD COLUMN IF NOT EXISTS Lidno VARCHAR(15) NOT NULL DEFAULT '' AFTER tranid,
    ADD COLUMN IF NOT EXISTS `operator` VARCHAR(100) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS Mac VARCHAR(100) NOT NULL DEFAULT '';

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

-- Repatriation claims: the transfer of a deceased member's body to the place
-- of burial, captured on the member screen's repatriation panel for the
-- member shown. Every column but the key and the three dates is the text of
-- its box as typed (empty when left empty); `LidNo` and `DateReceived` are
-- written when the claim is created and never changed. A claim is never
-- deleted.
CREATE TABLE IF NOT EXISTS claimsrepat (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidNo VARCHAR(15) NOT NULL DEFAULT '',
    -- The server's time when the claim was first saved: when the call came in.
    DateReceived DATETIME NULL DEFAULT NULL,
    -- The call: who reported the death, and how to reach them.
    ReportBy VARCHAR(255) NOT NULL DEFAULT '',
    CompName VARCHAR(255) NOT NULL DEFAULT '',
    ContactTel VARCHAR(255) NOT NULL DEFAULT '',
    FaxEmail VARCHAR(255) NOT NULL DEFAULT '',
    -- The deceased.
    DecName VARCHAR(255) NOT NULL DEFAULT '',
    DecId VARCHAR(255) NOT NULL DEFAULT '',
    Payroll VARCHAR(255) NOT NULL DEFAULT '',
    DateDeath DATE NULL DEFAULT NULL,
    CauseDeath VARCHAR(255) NOT NULL DEFAULT '',
    TownDeath VARCHAR(255) NOT NULL DEFAULT '',
    TownBurial VARCHAR(255) NOT NULL DEFAULT '',
    -- The person in charge of the funeral arrangements.
    ChargeName VARCHAR(255) NOT NULL DEFAULT '',
    ChargeId VARCHAR(255) NOT NULL DEFAULT '',
    ChargeTell VARCHAR(255) NOT NULL DEFAULT '',
    ChargeHome VARCHAR(255) NOT NULL DEFAULT '',
    ChargeWork VARCHAR(255) NOT NULL DEFAULT '',
    ChargeRelate VARCHAR(255) NOT NULL DEFAULT '',
    -- Where the body lies now.
    CurrCity VARCHAR(255) NOT NULL DEFAULT '',
    CurrProvince VARCHAR(255) NOT NULL DEFAULT '',
    CurrNameHosp VARCHAR(255) NOT NULL DEFAULT '',
    CurrAddress VARCHAR(255) NOT NULL DEFAULT '',
    CurrTel VARCHAR(255) NOT NULL DEFAULT '',
    CurrCont VARCHAR(255) NOT NULL DEFAULT '',
    -- Where it goes.
    NextCity VARCHAR(255) NOT NULL DEFAULT '',
    NextProvince VARCHAR(255) NOT NULL DEFAULT '',
    NextNameHosp VARCHAR(255) NOT NULL DEFAULT '',
    NextAddress VARCHAR(255) NOT NULL DEFAULT '',
    NextTel VARCHAR(255) NOT NULL DEFAULT '',
    NextCont VARCHAR(255) NOT NULL DEFAULT '',
    NextContAH VARCHAR(255) NOT NULL DEFAULT '',
    DateFun DATE NULL DEFAULT NULL,
    -- The family member who travels with the vehicle, the account the
    -- accommodation fee is paid into, and the accommodation.
    FamName VARCHAR(255) NOT NULL DEFAULT '',
    FamCont VARCHAR(255) NOT NULL DEFAULT '',
    FamAccHold VARCHAR(255) NOT NULL DEFAULT '',
    FamBank VARCHAR(255) NOT NULL DEFAULT '',
    FamBranch VARCHAR(255) NOT NULL DEFAULT '',
    FamAccNum VARCHAR(255) NOT NULL DEFAULT '',
    FamAccType VARCHAR(255) NOT NULL DEFAULT '',
    FamVenue VARCHAR(255) NOT NULL DEFAULT '',
    FamVenueAddress VARCHAR(255) NOT NULL DEFAULT '',
    -- "Waiting Documents", "Waiting", "Accepted", "Completed", or as typed.
    ClaimStatus VARCHAR(255) NOT NULL DEFAULT '',
    -- The member's repatriation claims on the Claims tab.
    KEY claimsrepat_lidno (LidNo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Claim notifications: a branch's report of a death with the documents
-- handed in, one row per notification, made by the claim notification form
-- for the member shown and updated by it when a stored notification is
-- reviewed, accepted or authorised. Every column but the key and the three
-- dates is text as the form holds it; each has a default, so an insert that
-- names only a few columns succeeds under strict mode.
CREATE TABLE IF NOT EXISTS claimnotify (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The branch's own claim number, free text.
    BranchClaim VARCHAR(60) NOT NULL DEFAULT '',
    DateDeath DATE NULL DEFAULT NULL,
    LidNo VARCHAR(15) NOT NULL DEFAULT '',
    -- The deceased as chosen from the candidates or typed.
    Deceased VARCHAR(255) NOT NULL DEFAULT '',
    -- "Natural Causes", "UnNatural Causes" or typed.
    CauseDeath VARCHAR(255) NOT NULL DEFAULT '',
    Relation VARCHAR(10) NOT NULL DEFAULT '0',
    -- Position 1 the claim type ("1" Funeral, "0" otherwise), positions 2
    -- to 18 the document boxes: "1" handed in, "0" outstanding.
    CheckList VARCHAR(40) NOT NULL DEFAULT '',
    Notes TEXT NULL DEFAULT NULL,
    -- "1" documents accepted, "0" open.
    Accepted VARCHAR(1) NOT NULL DEFAULT '0',
    PersonReport VARCHAR(255) NOT NULL DEFAULT '',
    Claimant VARCHAR(255) NOT NULL DEFAULT '',
    -- The operator who recorded it, and the server's time then.
    User VARCHAR(100) NOT NULL DEFAULT '',
    branch VARCHAR(100) NOT NULL DEFAULT '',
    telrep VARCHAR(60) NOT NULL DEFAULT '',
    telclaim VARCHAR(60) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    -- "Cash" or "Funeral".
    claimtype VARCHAR(20) NOT NULL DEFAULT '',
    -- "Yes", "No" or empty: whether the deceased's name and identity number
    -- on the policy are right, and the corrected values.
    namecorr VARCHAR(10) NOT NULL DEFAULT '',
    idcorr VARCHAR(10) NOT NULL DEFAULT '',
    corrname VARCHAR(255) NOT NULL DEFAULT '',
    corrid VARCHAR(60) NOT NULL DEFAULT '',
    -- Identity numbers of the person reporting and of the claimant, and the
    -- claimant's relation to the deceased.
    id1 VARCHAR(60) NOT NULL DEFAULT '',
    id2 VARCHAR(60) NOT NULL DEFAULT '',
    rel1 VARCHAR(60) NOT NULL DEFAULT '',
    -- The cash-claim authorisation number, and who last changed it when.
    authby VARCHAR(100) NOT NULL DEFAULT '',
    authdate DATETIME NULL DEFAULT NULL,
    authnr VARCHAR(60) NOT NULL DEFAULT '',
    -- The member's recent notifications, the open ones.
    KEY claimnotify_lidno (LidNo, datedone),
    KEY claimnotify_accepted (Accepted)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Claim summaries: one row per claim opened by the signing of a claim
-- notification, its workflow summary (the tasks opened for it, the deceased,
-- and what the insurer's claim form adds). `claims`.`summid` and
-- `claimdoc`.`claimsumm` point to its key. Every column but the key is text.
CREATE TABLE IF NOT EXISTS claimsumm (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NULL DEFAULT NULL,
    -- `tasks`.`tranid` of the enquiry, claim and payment-method tasks; the
    -- last empty when no such task was made.
    taskenq VARCHAR(20) NULL DEFAULT NULL,
    taskclaim VARCHAR(20) NULL DEFAULT NULL,
    taskpay VARCHAR(20) NULL DEFAULT NULL,
    deceased VARCHAR(255) NULL DEFAULT NULL,
    -- "MainMember", "Stillborn" or the dependant's relationship word.
    relate VARCHAR(60) NULL DEFAULT NULL,
    decid VARCHAR(60) NULL DEFAULT NULL,
    -- The insurer's claim form: parlour, claimant, doctor, mortuary, amounts, bank.
    parlour VARCHAR(255) NULL DEFAULT NULL,
    parlourtel VARCHAR(255) NULL DEFAULT NULL,
    claimaddress VARCHAR(255) NULL DEFAULT NULL,
    claimcode VARCHAR(255) NULL DEFAULT NULL,
    doctorname VARCHAR(255) NULL DEFAULT NULL,
    practicenumber VARCHAR(255) NULL DEFAULT NULL,
    mortuaryname VARCHAR(255) NULL DEFAULT NULL,
    morttelnr VARCHAR(255) NULL DEFAULT NULL,
    paidclient VARCHAR(255) NULL DEFAULT NULL,
    paidparlour VARCHAR(255) NULL DEFAULT NULL,
    nameaccount VARCHAR(255) NULL DEFAULT NULL,
    accnr VARCHAR(255) NULL DEFAULT NULL,
    branchcode VARCHAR(255) NULL DEFAULT NULL,
    namebank VARCHAR(255) NULL DEFAULT NULL,
    bankbranch VARCHAR(255) NULL DEFAULT NULL,
    acctype VARCHAR(255) NULL DEFAULT NULL,
    KEY claimsumm_lidno (lidno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A claim's document checklist: one row per document the claim needs, made
-- from code group 47 when the notification is signed, and identified by
-- member, summary and document name. A document is outstanding while
-- `doc1user` is empty; received, or marked not needed (`notneeded` "Y"),
-- once an operator is named there with the server's time.
CREATE TABLE IF NOT EXISTS claimdoc (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NULL DEFAULT NULL,
    claimsumm VARCHAR(20) NULL DEFAULT NULL,
    doc1 VARCHAR(255) NULL DEFAULT NULL,
    -- "Claim Docs Sign", "Claim Docs Upload" or "Claim Docs Print".
    whatdoc VARCHAR(60) NULL DEFAULT NULL,
    doc1user VARCHAR(100) NULL DEFAULT NULL,
    doc1date DATETIME NULL DEFAULT NULL,
    notneeded VARCHAR(1) NULL DEFAULT NULL,
    KEY claimdoc_claim (lidno, claimsumm)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Repatriation transport trips: the journey of the vehicle that carries the
-- body of a repatriation claim (`ClaimNr`, the claim's `tranid` as typed),
-- planned on the fleet screen's transport panel. Every column but the key and
-- the dates is the text of its box as typed. `CollDate` keeps the collection
-- time with the date, since the driver's schedule and the family's letter
-- print it. `CollTown` and `Deceased`, which the trip list shows, are the
-- claim's current town and deceased as a save found them. A trip is never
-- deleted.
CREATE TABLE IF NOT EXISTS RepatTrip (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ClaimNr VARCHAR(255) NOT NULL DEFAULT '',
    RegNr VARCHAR(255) NOT NULL DEFAULT '',
    EstDist VARCHAR(255) NOT NULL DEFAULT '',
    CollDate DATETIME NULL DEFAULT NULL,
    RouteToColl VARCHAR(255) NOT NULL DEFAULT '',
    RouteToDest VARCHAR(255) NOT NULL DEFAULT '',
    RouteToRet VARCHAR(255) NOT NULL DEFAULT '',
    Driver VARCHAR(255) NOT NULL DEFAULT '',
    -- The overnight stays: before the collection, during the transfer and on
    -- the way back.
    Accom1Date DATE NULL DEFAULT NULL,
    Accom1Town VARCHAR(255) NOT NULL DEFAULT '',
    Accom1Name VARCHAR(255) NOT NULL DEFAULT '',
    Accom1Address VARCHAR(255) NOT NULL DEFAULT '',
    Accom1Cont VARCHAR(255) NOT NULL DEFAULT '',
    Accom1Cost VARCHAR(255) NOT NULL DEFAULT '',
    Accom2Date DATE NULL DEFAULT NULL,
    Accom2Town VARCHAR(255) NOT NULL DEFAULT '',
    Accom2Name VARCHAR(255) NOT NULL DEFAULT '',
    Accom2Address VARCHAR(255) NOT NULL DEFAULT '',
    Accom2Cont VARCHAR(255) NOT NULL DEFAULT '',
    Accom2Cost VARCHAR(255) NOT NULL DEFAULT '',
    Accom3Date DATE NULL DEFAULT NULL,
    Accom3Town VARCHAR(255) NOT NULL DEFAULT '',
    Accom3Name VARCHAR(255) NOT NULL DEFAULT '',
    Accom3Address VARCHAR(255) NOT NULL DEFAULT '',
    Accom3Cont VARCHAR(255) NOT NULL DEFAULT '',
    Accom3Cost VARCHAR(255) NOT NULL DEFAULT '',
    -- The odometer at the seven points of the journey.
    KmDisp VARCHAR(255) NOT NULL DEFAULT '',
    KmPreColl VARCHAR(255) NOT NULL DEFAULT '',
    KmColl VARCHAR(255) NOT NULL DEFAULT '',
    KmOver VARCHAR(255) NOT NULL DEFAULT '',
    KmDest VARCHAR(255) NOT NULL DEFAULT '',
    KmRetOver VARCHAR(255) NOT NULL DEFAULT '',
    KmHome VARCHAR(255) NOT NULL DEFAULT '',
    -- "Waiting", "Busy" or "Completed".
    Status VARCHAR(255) NOT NULL DEFAULT '',
    CollTown VARCHAR(255) NOT NULL DEFAULT '',
    Deceased VARCHAR(255) NOT NULL DEFAULT '',
    -- The trip list by status, and "Trip" of a claim.
    KEY repattrip_status (Status),
    KEY repattrip_claimnr (ClaimNr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The benefit amounts of a death claim, by plan, dependant class and payment
-- kind; kept by the business outside the client, which only looks a row up.
-- The amounts are shown on the death claim form as they are stored.
CREATE TABLE IF NOT EXISTS claimamount (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The policy type name in upper case.
    plan VARCHAR(100) NOT NULL DEFAULT '',
    -- "MAIN MEMBER", "STILL", "14-21", "6-13" or "0-15".
    depen VARCHAR(20) NOT NULL DEFAULT '',
    -- "CASH" or "PENSIONER".
    paymeth VARCHAR(20) NOT NULL DEFAULT '',
    cover VARCHAR(30) NOT NULL DEFAULT '',
    tent VARCHAR(30) NOT NULL DEFAULT '',
    grocery VARCHAR(30) NOT NULL DEFAULT '',
    UNIQUE KEY claimamount_key (plan, depen, paymeth)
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
    -- The authorisation number again, held by one arrangement only: set
    -- with authno when a save records a new number; NULL on an
    -- arrangement without one (and on later copies kept from before).
    authkey VARCHAR(255) NULL DEFAULT NULL,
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
    KEY funeral_lowerdate (LowerDate),
    UNIQUE KEY funeral_authkey (authkey)
) ENGINE=InnoDB ROW_FORMAT=DYNAMIC DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Coffin and gazebo inspections: one `coffininsp` row per coffin of a saved
-- branch inspection, one `gazinsp` row per gazebo inspection. `gazebo` lists
-- the gazebo sets; it is set up in the database and the program only reads it.

CREATE TABLE IF NOT EXISTS coffininsp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    -- The unit's item number, a number typed for an added coffin, or "Unknown".
    stockitem VARCHAR(60) NOT NULL DEFAULT '',
    description VARCHAR(120) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    cond VARCHAR(60) NOT NULL DEFAULT '',
    newstocknr VARCHAR(60) NOT NULL DEFAULT '',
    irnr VARCHAR(100) NOT NULL DEFAULT '',
    KEY coffininsp_unit (stockitem, branch, datedone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS gazinsp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    inspdate DATETIME NULL DEFAULT NULL,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    damage1 TEXT NULL,
    damage2 TEXT NULL,
    gaznr VARCHAR(60) NOT NULL DEFAULT '',
    -- "Y": declared ready to be used by the company.
    rutil VARCHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS gazebo (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    gaznr VARCHAR(60) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The mortuary log: one row per reading of a site's cold-room temperature,
-- surge-protector lights and water meters. Values are kept as typed (the
-- water readings as cleaned); the charts read them as numbers.

CREATE TABLE IF NOT EXISTS morttemp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    -- When the row was saved.
    `date` DATETIME NULL DEFAULT NULL,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    `temp` VARCHAR(30) NOT NULL DEFAULT '',
    -- The time of the reading.
    temptime DATETIME NULL DEFAULT NULL,
    surgep VARCHAR(60) NOT NULL DEFAULT '',
    surgeir VARCHAR(60) NOT NULL DEFAULT '',
    waterm VARCHAR(30) NOT NULL DEFAULT '',
    waterm2 VARCHAR(30) NOT NULL DEFAULT '',
    KEY morttemp_branch (branch, temptime)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The files of tombstone orders and the pictures of the product catalogue.

-- Photographs, scanned forms and PDF documents of a tombstone order, one
-- row per file. The row is inserted first and its bytes stored into that
-- row's own key, so a failed store leaves a row without its file.
CREATE TABLE IF NOT EXISTS stoneimage (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(100) NULL DEFAULT NULL,
    description VARCHAR(255) NULL DEFAULT NULL,
    datemod DATETIME NULL DEFAULT NULL,
    -- The last three characters of the uploaded file's name, as typed ("pdf", "peg" for ".jpeg").
    imagetype VARCHAR(10) NULL DEFAULT NULL,
    -- `tombstone`.`tranid` of the order the file belongs to.
    stoneref INT NULL DEFAULT NULL,
    image1 LONGBLOB NULL DEFAULT NULL,
    KEY stoneimage_stoneref (stoneref)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The catalogue's pictures: keyed by the stock item's description (not its
-- code), so every branch stocking an item of that description shares one
-- picture. Viewing reads an item's first row; a new upload replaces the
-- name and picture of that row. `filname` is the plain file name the
-- picture is kept under in each workstation's program folder.
CREATE TABLE IF NOT EXISTS stockpic (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    stockcode VARCHAR(120) NULL DEFAULT NULL,
    filname VARCHAR(255) NULL DEFAULT NULL,
    stpic LONGBLOB NULL DEFAULT NULL,
    KEY stockpic_stockcode (stockcode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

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
    -- The tag once more, on the body admitted under it: one body takes a
    -- tag, however many workstations admit it at once (null on bodies
    -- recorded under a tag already held before the key).
    tagkey VARCHAR(30) NULL DEFAULT NULL,
    UNIQUE KEY body_tagkey (tagkey),
    KEY body_bodytag (bodytag),
    KEY body_idno (idno),
    KEY body_branch (branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Body inventory counts per branch, as counted at the mortuaries. The
-- reports only read it; no screen writes it.
CREATE TABLE IF NOT EXISTS bodyinv (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Branch VARCHAR(50) NOT NULL DEFAULT '',
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    `Date` DATETIME NULL DEFAULT NULL,
    Bod1 INT NOT NULL DEFAULT 0,
    Bod2 INT NOT NULL DEFAULT 0,
    Bod3 INT NOT NULL DEFAULT 0,
    Bod4 INT NOT NULL DEFAULT 0,
    Bod5 INT NOT NULL DEFAULT 0,
    Bod6 INT NOT NULL DEFAULT 0,
    Bod7 INT NOT NULL DEFAULT 0,
    Bod8 INT NOT NULL DEFAULT 0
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
    -- `claims`.`tranid` of the claim a search made the order from (null
    -- otherwise): two workstations searching at once make one order.
    fromclaim INT NULL DEFAULT NULL,
    -- The search finds an order by ID number; the stock counts by stone;
    -- the lists narrow to a branch.
    UNIQUE KEY tombstone_fromclaim (fromclaim),
    KEY tombstone_decid (decid),
    KEY tombstone_stonenr (StoneNr),
    KEY tombstone_branch (Branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- No-stock authorisation numbers: head office issues one for a new order of
-- a stone that is not in stock, and the order's save spends it. The columns
-- are text, as they have always been written. A number occurs once: the
-- unique key refuses a second row with it, so two workstations issuing at
-- the same moment never hand out one number twice (a database made before
-- the key is brought to it by schema/upgrade/10-tombauth-key.sql).
CREATE TABLE IF NOT EXISTS tombauth (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- Six digits; a copy set aside by the upgrade carries "/" and its tranid.
    authno VARCHAR(30) NOT NULL,
    username VARCHAR(100) NULL DEFAULT NULL,
    -- The server's timestamp at issue, as text.
    dateauth VARCHAR(30) NULL DEFAULT NULL,
    authcomm TEXT NULL,
    -- "N" until an order's save spends the number, then "Y".
    used VARCHAR(1) NOT NULL DEFAULT 'N',
    UNIQUE KEY tombauth_authno (authno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The tombstone marketing follow-up: one row per funeral whose family has
-- been followed up, made the first time the funeral is chosen on the
-- marketing list. `trancomm` is the contact log, newest entry first, each
-- entry a heading line (operator, date, time) and a line with the note;
-- `dontphone` "1" keeps the funeral off the list for good.
CREATE TABLE IF NOT EXISTS tombmark (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- `funeral`.`tranid` of the followed-up funeral.
    funid INT NULL DEFAULT NULL,
    -- "0" may be contacted, "1" not again.
    dontphone VARCHAR(1) NULL DEFAULT '0',
    trancomm LONGTEXT NULL,
    -- The funeral's key once more on its first follow-up, which the list
    -- opens (null on any later row): two workstations choosing the funeral
    -- at once make one row.
    firstfor INT NULL DEFAULT NULL,
    UNIQUE KEY tombmark_firstfor (firstfor),
    KEY tombmark_funid (funid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The tasks of the task manager: one row per task, never deleted. A task
-- goes to up to fifteen people (taskto1 to taskto15) or, in taskto1, to a
-- role; its creator (taskfrom) takes part as well, so the seen and opened
-- flags, the note times and the open times exist once per slot and once more
-- for the creator (the columns ending in "f" or without a number).
--
-- No column has a default: a column an insert does not name is NULL, and
-- the readers rely on that (a NULL opened flag marks a task new for that
-- participant, a NULL seen flag updated, a NULL slot status not completed).
-- A date-time that is NULL, or any day of 1899, counts as not set.
--
-- Flags are "Y"/"N" (seen and opened flags "Y" or NULL); the recurrence
-- flags are "1"/"0" and only "1" counts. Names are as long as users.Name.
-- The statuses and the names the task screens write beside the slots are
-- 64 characters, long enough for InnoDB to keep them off the row's page in
-- the worst case: the row of some 240 columns then stays within InnoDB's
-- row-size limit in strict mode.

CREATE TABLE IF NOT EXISTS tasks (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The creator ("System Attendant" for the tasks of a claim); taskto1 may hold a role name.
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
    -- The review date; not set: the start date stands for it.
    revdate DATETIME NULL DEFAULT NULL,
    -- "Low " (with its blank), "Normal", "High", "Very Urgent".
    taskprior VARCHAR(20) NULL DEFAULT NULL,
    -- "Not Started", "In Progress", "Completed", "Waiting On Someone Else", "Deferred".
    taskstat VARCHAR(30) NULL DEFAULT NULL,
    -- The details: each line followed by "~".
    taskfull TEXT NULL DEFAULT NULL,
    -- The server's time when the task was made.
    taskdate DATETIME NULL DEFAULT NULL,
    -- The IR number, "0042/18".
    irnr VARCHAR(20) NULL DEFAULT NULL,
    -- Who made the row, and whose action inserted it.
    taskby VARCHAR(64) NULL DEFAULT NULL,
    taskuser VARCHAR(64) NULL DEFAULT NULL,
    -- The note log, lines separated by "~"; it only grows.
    tasknote MEDIUMTEXT NULL DEFAULT NULL,
    -- When taskstat last changed.
    statusday DATETIME NULL DEFAULT NULL,
    -- The urgent alert: "Y" on, "N" off.
    urgentn VARCHAR(1) NULL DEFAULT NULL,
    -- "Y" a training task.
    train VARCHAR(1) NULL DEFAULT NULL,
    -- "5" made at head office, "1" elsewhere; lists sort it descending.
    taskorder VARCHAR(1) NULL DEFAULT NULL,
    -- The diary entry tied to the task.
    diaryid VARCHAR(20) NULL DEFAULT NULL,
    -- "1" once a note was saved.
    emailcomm VARCHAR(1) NULL DEFAULT NULL,
    -- "0" whenever a next occurrence moves on.
    recurmail VARCHAR(1) NULL DEFAULT NULL,
    -- When the last note was saved.
    taskreset DATETIME NULL DEFAULT NULL,
    -- Per slot: the person's status, when it last changed and when the slot got its person.
    taskstat1 VARCHAR(64) NULL DEFAULT NULL,
    taskstat2 VARCHAR(64) NULL DEFAULT NULL,
    taskstat3 VARCHAR(64) NULL DEFAULT NULL,
    taskstat4 VARCHAR(64) NULL DEFAULT NULL,
    taskstat5 VARCHAR(64) NULL DEFAULT NULL,
    taskstat6 VARCHAR(64) NULL DEFAULT NULL,
    taskstat7 VARCHAR(64) NULL DEFAULT NULL,
    taskstat8 VARCHAR(64) NULL DEFAULT NULL,
    taskstat9 VARCHAR(64) NULL DEFAULT NULL,
    taskstat10 VARCHAR(64) NULL DEFAULT NULL,
    taskstat11 VARCHAR(64) NULL DEFAULT NULL,
    taskstat12 VARCHAR(64) NULL DEFAULT NULL,
    taskstat13 VARCHAR(64) NULL DEFAULT NULL,
    taskstat14 VARCHAR(64) NULL DEFAULT NULL,
    taskstat15 VARCHAR(64) NULL DEFAULT NULL,
    statusday1 DATETIME NULL DEFAULT NULL,
    statusday2 DATETIME NULL DEFAULT NULL,
    statusday3 DATETIME NULL DEFAULT NULL,
    statusday4 DATETIME NULL DEFAULT NULL,
    statusday5 DATETIME NULL DEFAULT NULL,
    statusday6 DATETIME NULL DEFAULT NULL,
    statusday7 DATETIME NULL DEFAULT NULL,
    statusday8 DATETIME NULL DEFAULT NULL,
    statusday9 DATETIME NULL DEFAULT NULL,
    statusday10 DATETIME NULL DEFAULT NULL,
    statusday11 DATETIME NULL DEFAULT NULL,
    statusday12 DATETIME NULL DEFAULT NULL,
    statusday13 DATETIME NULL DEFAULT NULL,
    statusday14 DATETIME NULL DEFAULT NULL,
    statusday15 DATETIME NULL DEFAULT NULL,
    task1date DATETIME NULL DEFAULT NULL,
    task2date DATETIME NULL DEFAULT NULL,
    task3date DATETIME NULL DEFAULT NULL,
    task4date DATETIME NULL DEFAULT NULL,
    task5date DATETIME NULL DEFAULT NULL,
    task6date DATETIME NULL DEFAULT NULL,
    task7date DATETIME NULL DEFAULT NULL,
    task8date DATETIME NULL DEFAULT NULL,
    task9date DATETIME NULL DEFAULT NULL,
    task10date DATETIME NULL DEFAULT NULL,
    task11date DATETIME NULL DEFAULT NULL,
    task12date DATETIME NULL DEFAULT NULL,
    task13date DATETIME NULL DEFAULT NULL,
    task14date DATETIME NULL DEFAULT NULL,
    task15date DATETIME NULL DEFAULT NULL,
    -- Seen flags: "Y" when the creator (f) or the slot's person has seen the latest notes.
    newtf VARCHAR(1) NULL DEFAULT NULL,
    newt1 VARCHAR(1) NULL DEFAULT NULL,
    newt2 VARCHAR(1) NULL DEFAULT NULL,
    newt3 VARCHAR(1) NULL DEFAULT NULL,
    newt4 VARCHAR(1) NULL DEFAULT NULL,
    newt5 VARCHAR(1) NULL DEFAULT NULL,
    newt6 VARCHAR(1) NULL DEFAULT NULL,
    newt7 VARCHAR(1) NULL DEFAULT NULL,
    newt8 VARCHAR(1) NULL DEFAULT NULL,
    newt9 VARCHAR(1) NULL DEFAULT NULL,
    newt10 VARCHAR(1) NULL DEFAULT NULL,
    newt11 VARCHAR(1) NULL DEFAULT NULL,
    newt12 VARCHAR(1) NULL DEFAULT NULL,
    newt13 VARCHAR(1) NULL DEFAULT NULL,
    newt14 VARCHAR(1) NULL DEFAULT NULL,
    newt15 VARCHAR(1) NULL DEFAULT NULL,
    -- Opened flags: NULL until the participant first opens the task, then "Y".
    comaddf VARCHAR(1) NULL DEFAULT NULL,
    comadd1 VARCHAR(1) NULL DEFAULT NULL,
    comadd2 VARCHAR(1) NULL DEFAULT NULL,
    comadd3 VARCHAR(1) NULL DEFAULT NULL,
    comadd4 VARCHAR(1) NULL DEFAULT NULL,
    comadd5 VARCHAR(1) NULL DEFAULT NULL,
    comadd6 VARCHAR(1) NULL DEFAULT NULL,
    comadd7 VARCHAR(1) NULL DEFAULT NULL,
    comadd8 VARCHAR(1) NULL DEFAULT NULL,
    comadd9 VARCHAR(1) NULL DEFAULT NULL,
    comadd10 VARCHAR(1) NULL DEFAULT NULL,
    comadd11 VARCHAR(1) NULL DEFAULT NULL,
    comadd12 VARCHAR(1) NULL DEFAULT NULL,
    comadd13 VARCHAR(1) NULL DEFAULT NULL,
    comadd14 VARCHAR(1) NULL DEFAULT NULL,
    comadd15 VARCHAR(1) NULL DEFAULT NULL,
    -- When each participant last saved a note, and last opened the task.
    comadddate DATETIME NULL DEFAULT NULL,
    comadddate1 DATETIME NULL DEFAULT NULL,
    comadddate2 DATETIME NULL DEFAULT NULL,
    comadddate3 DATETIME NULL DEFAULT NULL,
    comadddate4 DATETIME NULL DEFAULT NULL,
    comadddate5 DATETIME NULL DEFAULT NULL,
    comadddate6 DATETIME NULL DEFAULT NULL,
    comadddate7 DATETIME NULL DEFAULT NULL,
    comadddate8 DATETIME NULL DEFAULT NULL,
    comadddate9 DATETIME NULL DEFAULT NULL,
    comadddate10 DATETIME NULL DEFAULT NULL,
    comadddate11 DATETIME NULL DEFAULT NULL,
    comadddate12 DATETIME NULL DEFAULT NULL,
    comadddate13 DATETIME NULL DEFAULT NULL,
    comadddate14 DATETIME NULL DEFAULT NULL,
    comadddate15 DATETIME NULL DEFAULT NULL,
    lastopen DATETIME NULL DEFAULT NULL,
    lastopen1 DATETIME NULL DEFAULT NULL,
    lastopen2 DATETIME NULL DEFAULT NULL,
    lastopen3 DATETIME NULL DEFAULT NULL,
    lastopen4 DATETIME NULL DEFAULT NULL,
    lastopen5 DATETIME NULL DEFAULT NULL,
    lastopen6 DATETIME NULL DEFAULT NULL,
    lastopen7 DATETIME NULL DEFAULT NULL,
    lastopen8 DATETIME NULL DEFAULT NULL,
    lastopen9 DATETIME NULL DEFAULT NULL,
    lastopen10 DATETIME NULL DEFAULT NULL,
    lastopen11 DATETIME NULL DEFAULT NULL,
    lastopen12 DATETIME NULL DEFAULT NULL,
    lastopen13 DATETIME NULL DEFAULT NULL,
    lastopen14 DATETIME NULL DEFAULT NULL,
    lastopen15 DATETIME NULL DEFAULT NULL,
    -- The recurrence option, one of them "1": every day, every weekday, every
    -- day but Sunday, on day recurday of the month, on the month's last day,
    -- every recdayofweek, every recurgam months, weekly, monthly.
    recura VARCHAR(1) NULL DEFAULT NULL,
    recurb VARCHAR(1) NULL DEFAULT NULL,
    recurc VARCHAR(1) NULL DEFAULT NULL,
    recurd VARCHAR(1) NULL DEFAULT NULL,
    recure VARCHAR(1) NULL DEFAULT NULL,
    recurf VARCHAR(1) NULL DEFAULT NULL,
    recurg VARCHAR(1) NULL DEFAULT NULL,
    recurh VARCHAR(1) NULL DEFAULT NULL,
    recuri VARCHAR(1) NULL DEFAULT NULL,
    recurday VARCHAR(10) NULL DEFAULT NULL,
    recdayofweek VARCHAR(10) NULL DEFAULT NULL,
    recurgam VARCHAR(10) NULL DEFAULT NULL,
    -- Each slot's next occurrence.
    recurdate1 DATETIME NULL DEFAULT NULL,
    recurdate2 DATETIME NULL DEFAULT NULL,
    recurdate3 DATETIME NULL DEFAULT NULL,
    recurdate4 DATETIME NULL DEFAULT NULL,
    recurdate5 DATETIME NULL DEFAULT NULL,
    recurdate6 DATETIME NULL DEFAULT NULL,
    recurdate7 DATETIME NULL DEFAULT NULL,
    recurdate8 DATETIME NULL DEFAULT NULL,
    recurdate9 DATETIME NULL DEFAULT NULL,
    recurdate10 DATETIME NULL DEFAULT NULL,
    recurdate11 DATETIME NULL DEFAULT NULL,
    recurdate12 DATETIME NULL DEFAULT NULL,
    recurdate13 DATETIME NULL DEFAULT NULL,
    recurdate14 DATETIME NULL DEFAULT NULL,
    recurdate15 DATETIME NULL DEFAULT NULL,
    -- A role task's progress per branch: its status, when and by whom it was
    -- last set, and the branch's next occurrence.
    korvashstat VARCHAR(64) NULL DEFAULT NULL,
    korvashwhen DATETIME NULL DEFAULT NULL,
    korvashwho VARCHAR(64) NULL DEFAULT NULL,
    korvashrecur DATETIME NULL DEFAULT NULL,
    dravellstat VARCHAR(64) NULL DEFAULT NULL,
    dravellwhen DATETIME NULL DEFAULT NULL,
    dravellwho VARCHAR(64) NULL DEFAULT NULL,
    dravellrecur DATETIME NULL DEFAULT NULL,
    fenrockstat VARCHAR(64) NULL DEFAULT NULL,
    fenrockwhen DATETIME NULL DEFAULT NULL,
    fenrockwho VARCHAR(64) NULL DEFAULT NULL,
    fenrockrecur DATETIME NULL DEFAULT NULL,
    saltreystat VARCHAR(64) NULL DEFAULT NULL,
    saltreywhen DATETIME NULL DEFAULT NULL,
    saltreywho VARCHAR(64) NULL DEFAULT NULL,
    saltreyrecur DATETIME NULL DEFAULT NULL,
    brimhollowstat VARCHAR(64) NULL DEFAULT NULL,
    brimhollowwhen DATETIME NULL DEFAULT NULL,
    brimhollowwho VARCHAR(64) NULL DEFAULT NULL,
    brimhollowrecur DATETIME NULL DEFAULT NULL,
    workshopstat VARCHAR(64) NULL DEFAULT NULL,
    workshopwhen DATETIME NULL DEFAULT NULL,
    workshopwho VARCHAR(64) NULL DEFAULT NULL,
    workshoprecur DATETIME NULL DEFAULT NULL,
    HeadOfficestat VARCHAR(64) NULL DEFAULT NULL,
    HeadOfficewhen DATETIME NULL DEFAULT NULL,
    HeadOfficewho VARCHAR(64) NULL DEFAULT NULL,
    HeadOfficerecur DATETIME NULL DEFAULT NULL,
    -- Linked tasks, ten each way: the task's id and its summary.
    linkup1 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc1 VARCHAR(255) NULL DEFAULT NULL,
    linkup2 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc2 VARCHAR(255) NULL DEFAULT NULL,
    linkup3 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc3 VARCHAR(255) NULL DEFAULT NULL,
    linkup4 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc4 VARCHAR(255) NULL DEFAULT NULL,
    linkup5 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc5 VARCHAR(255) NULL DEFAULT NULL,
    linkup6 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc6 VARCHAR(255) NULL DEFAULT NULL,
    linkup7 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc7 VARCHAR(255) NULL DEFAULT NULL,
    linkup8 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc8 VARCHAR(255) NULL DEFAULT NULL,
    linkup9 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc9 VARCHAR(255) NULL DEFAULT NULL,
    linkup10 VARCHAR(11) NULL DEFAULT NULL,
    linkupdesc10 VARCHAR(255) NULL DEFAULT NULL,
    linkdo1 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc1 VARCHAR(255) NULL DEFAULT NULL,
    linkdo2 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc2 VARCHAR(255) NULL DEFAULT NULL,
    linkdo3 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc3 VARCHAR(255) NULL DEFAULT NULL,
    linkdo4 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc4 VARCHAR(255) NULL DEFAULT NULL,
    linkdo5 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc5 VARCHAR(255) NULL DEFAULT NULL,
    linkdo6 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc6 VARCHAR(255) NULL DEFAULT NULL,
    linkdo7 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc7 VARCHAR(255) NULL DEFAULT NULL,
    linkdo8 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc8 VARCHAR(255) NULL DEFAULT NULL,
    linkdo9 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc9 VARCHAR(255) NULL DEFAULT NULL,
    linkdo10 VARCHAR(11) NULL DEFAULT NULL,
    linkdodesc10 VARCHAR(255) NULL DEFAULT NULL,
    -- The lists find a role's tasks by the first slot and an operator's by
    -- any slot: one key a slot lets the server read only those rows.
    KEY tasks_taskto1 (taskto1),
    KEY tasks_taskto2 (taskto2),
    KEY tasks_taskto3 (taskto3),
    KEY tasks_taskto4 (taskto4),
    KEY tasks_taskto5 (taskto5),
    KEY tasks_taskto6 (taskto6),
    KEY tasks_taskto7 (taskto7),
    KEY tasks_taskto8 (taskto8),
    KEY tasks_taskto9 (taskto9),
    KEY tasks_taskto10 (taskto10),
    KEY tasks_taskto11 (taskto11),
    KEY tasks_taskto12 (taskto12),
    KEY tasks_taskto13 (taskto13),
    KEY tasks_taskto14 (taskto14),
    KEY tasks_taskto15 (taskto15),
    -- The new and updated lists find the operator's own tasks by creator.
    KEY tasks_taskfrom (taskfrom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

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

-- The files attached to tasks: one row per file in one of the tables
-- taskimag00 to taskimag99, chosen by the last two digits of the task id
-- (tasks::TaskImageTable), all of one shape.
--
-- A row is inserted and its bytes loaded into it; `imag1` is null once
-- the administration run has moved the file to the scans share, from whose
-- FTP mirror it is then fetched by `taskid`, a blank, `imagedesc` and
-- `imagetype`.

CREATE TABLE IF NOT EXISTS taskimag00 (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The task's id (tasks.tranid) as text.
    taskid VARCHAR(20) NOT NULL DEFAULT '',
    imagedesc VARCHAR(255) NOT NULL DEFAULT '',
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    dateup DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    -- The file's extension with its point (".jpg"), or empty.
    imagetype VARCHAR(10) NOT NULL DEFAULT '',
    imag1 LONGBLOB NULL DEFAULT NULL,
    KEY taskimag_task (taskid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS taskimag01 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag02 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag03 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag04 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag05 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag06 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag07 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag08 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag09 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag10 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag11 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag12 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag13 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag14 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag15 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag16 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag17 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag18 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag19 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag20 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag21 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag22 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag23 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag24 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag25 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag26 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag27 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag28 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag29 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag30 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag31 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag32 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag33 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag34 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag35 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag36 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag37 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag38 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag39 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag40 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag41 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag42 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag43 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag44 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag45 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag46 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag47 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag48 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag49 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag50 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag51 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag52 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag53 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag54 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag55 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag56 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag57 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag58 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag59 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag60 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag61 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag62 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag63 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag64 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag65 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag66 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag67 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag68 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag69 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag70 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag71 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag72 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag73 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag74 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag75 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag76 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag77 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag78 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag79 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag80 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag81 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag82 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag83 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag84 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag85 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag86 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag87 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag88 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag89 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag90 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag91 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag92 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag93 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag94 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag95 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag96 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag97 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag98 LIKE taskimag00;
CREATE TABLE IF NOT EXISTS taskimag99 LIKE taskimag00;

-- The fleet registers: vehicles with their events, warranty claims and
-- images, their bookings, the vehicle movement register and the lowering
-- devices. The funeral wizard reads `vehicle` by RegNr, type, branch,
-- Available and funeral. The screens write every value as text; the dates
-- of the record are DATE, its sign-off times DATETIME.

CREATE TABLE IF NOT EXISTS vehicle (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    RegNr VARCHAR(20) NOT NULL DEFAULT '',
    -- "2 X 4", "4 X 4" or "Executive".
    `type` VARCHAR(30) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    Available VARCHAR(1) NOT NULL DEFAULT 'Y',
    funeral VARCHAR(1) NOT NULL DEFAULT 'N',
    -- Kept by the register and the record's header.
    description TEXT NULL DEFAULT NULL,
    regdate DATE NULL DEFAULT NULL,
    vehmake TEXT NULL DEFAULT NULL,
    vehmodel TEXT NULL DEFAULT NULL,
    `2radio` TEXT NULL DEFAULT NULL,
    lpoli DATE NULL DEFAULT NULL,
    chbat TEXT NULL DEFAULT NULL,
    chtyr TEXT NULL DEFAULT NULL,
    chnet TEXT NULL DEFAULT NULL,
    chser TEXT NULL DEFAULT NULL,
    vehsold TEXT NULL DEFAULT NULL,
    odometer TEXT NULL DEFAULT NULL,
    nextref TEXT NULL DEFAULT NULL,
    assetnr TEXT NULL DEFAULT NULL,
    vehyear TEXT NULL DEFAULT NULL,
    netsys TEXT NULL DEFAULT NULL,
    netexp DATE NULL DEFAULT NULL,
    nextserv TEXT NULL DEFAULT NULL,
    -- Services and fleet tests.
    servmon TEXT NULL DEFAULT NULL,
    servint TEXT NULL DEFAULT NULL,
    servtype TEXT NULL DEFAULT NULL,
    brakerep TEXT NULL DEFAULT NULL,
    servord TEXT NULL DEFAULT NULL,
    servplan TEXT NULL DEFAULT NULL,
    servtyp TEXT NULL DEFAULT NULL,
    servcom TEXT NULL DEFAULT NULL,
    mechread TEXT NULL DEFAULT NULL,
    nextdate DATE NULL DEFAULT NULL,
    `5kkm` TEXT NULL DEFAULT NULL,
    brline TEXT NULL DEFAULT NULL,
    brpad TEXT NULL DEFAULT NULL,
    brakemail TEXT NULL DEFAULT NULL,
    nettest DATETIME NULL DEFAULT NULL,
    nettestnotice TEXT NULL DEFAULT NULL,
    -- Tyres.
    tyrpres TEXT NULL DEFAULT NULL,
    nexttyr DATE NULL DEFAULT NULL,
    tyreord TEXT NULL DEFAULT NULL,
    tyreordam TEXT NULL DEFAULT NULL,
    tyreorddone TEXT NULL DEFAULT NULL,
    -- Batteries.
    batnr TEXT NULL DEFAULT NULL,
    batwarex DATE NULL DEFAULT NULL,
    battcomm TEXT NULL DEFAULT NULL,
    nextbat DATE NULL DEFAULT NULL,
    batex0 TEXT NULL DEFAULT NULL,
    batex1 TEXT NULL DEFAULT NULL,
    batex3 TEXT NULL DEFAULT NULL,
    batchargedate DATETIME NULL DEFAULT NULL,
    batchargeuser TEXT NULL DEFAULT NULL,
    batord TEXT NULL DEFAULT NULL,
    -- Tracking units.
    conttype TEXT NULL DEFAULT NULL,
    contend DATE NULL DEFAULT NULL,
    netbat TEXT NULL DEFAULT NULL,
    netbatord TEXT NULL DEFAULT NULL,
    netbatcomp TEXT NULL DEFAULT NULL,
    netbatdone TEXT NULL DEFAULT NULL,
    netbatwhen DATETIME NULL DEFAULT NULL,
    netcontuser TEXT NULL DEFAULT NULL,
    netcontdate DATETIME NULL DEFAULT NULL,
    -- Finance, registration and logbook.
    finhouse TEXT NULL DEFAULT NULL,
    accnr TEXT NULL DEFAULT NULL,
    bank TEXT NULL DEFAULT NULL,
    finalpay DATE NULL DEFAULT NULL,
    ownera TEXT NULL DEFAULT NULL,
    warrkm TEXT NULL DEFAULT NULL,
    logreq TEXT NULL DEFAULT NULL,
    logrec TEXT NULL DEFAULT NULL,
    regcom TEXT NULL DEFAULT NULL,
    logbookorig TEXT NULL DEFAULT NULL,
    logbookcop TEXT NULL DEFAULT NULL,
    logbookinfo TEXT NULL DEFAULT NULL,
    regch TEXT NULL DEFAULT NULL,
    regchord TEXT NULL DEFAULT NULL,
    lrec TEXT NULL DEFAULT NULL,
    lrecm TEXT NULL DEFAULT NULL,
    newlogrec TEXT NULL DEFAULT NULL,
    preb TEXT NULL DEFAULT NULL,
    cor TEXT NULL DEFAULT NULL,
    compl TEXT NULL DEFAULT NULL,
    loghr TEXT NULL DEFAULT NULL,
    insig TEXT NULL DEFAULT NULL,
    tranname TEXT NULL DEFAULT NULL,
    reregwho TEXT NULL DEFAULT NULL,
    reregwhen DATETIME NULL DEFAULT NULL,
    logscanwho TEXT NULL DEFAULT NULL,
    logscanwhen DATETIME NULL DEFAULT NULL,
    regpurord TEXT NULL DEFAULT NULL,
    regdone TEXT NULL DEFAULT NULL,
    plonveh TEXT NULL DEFAULT NULL,
    plonvehwho TEXT NULL DEFAULT NULL,
    plonvehwhen DATETIME NULL DEFAULT NULL,
    cortest DATE NULL DEFAULT NULL,
    corcom TEXT NULL DEFAULT NULL,
    -- Insurance, info, fuel and warranty.
    insure TEXT NULL DEFAULT NULL,
    inspol TEXT NULL DEFAULT NULL,
    insprem TEXT NULL DEFAULT NULL,
    insam TEXT NULL DEFAULT NULL,
    vehwei TEXT NULL DEFAULT NULL,
    vehload TEXT NULL DEFAULT NULL,
    tyrsize TEXT NULL DEFAULT NULL,
    warexkm TEXT NULL DEFAULT NULL,
    warexpdate DATE NULL DEFAULT NULL,
    vinnr TEXT NULL DEFAULT NULL,
    fuelcomm TEXT NULL DEFAULT NULL,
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
    KEY bookings_what (bookwhat, whatnr, starttime),
    -- The bookings screen's day list.
    KEY bookings_day (bookwhat, starttime)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The vehicle movement register; `endkm` is 0 while a trip is open. The
-- readings are whole kilometres.
CREATE TABLE IF NOT EXISTS trip (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    tplace VARCHAR(120) NOT NULL DEFAULT '',
    startkm INT NOT NULL DEFAULT 0,
    endkm INT NOT NULL DEFAULT 0,
    vehreg TEXT NULL DEFAULT NULL,
    -- "Test Drive" for the record's test drive list.
    reason TEXT NULL DEFAULT NULL,
    timestart DATETIME NULL DEFAULT NULL,
    `user` TEXT NULL DEFAULT NULL,
    branch TEXT NULL DEFAULT NULL,
    -- The authorisation of a trip: when, by whom, for which driver; timeend
    -- holds "2006/01/01 01:01" while the trip has not ended, tripcanwho who
    -- cancelled it (empty otherwise).
    timeauth DATETIME NULL DEFAULT NULL,
    authby TEXT NULL DEFAULT NULL,
    driver TEXT NULL DEFAULT NULL,
    timeend DATETIME NULL DEFAULT NULL,
    tripcanwho TEXT NULL DEFAULT NULL,
    -- The trip as captured and saved: route, deceased and the leg driven
    -- ("1" or "0" each), passengers who sign the indemnity and whether they
    -- were checked off ("Y"), re-fuel details. `tup` is "2006/01/01 01:01"
    -- until the opened trip is first saved; `authby` stays empty until the
    -- trip is authorised.
    route TEXT NULL DEFAULT NULL,
    deceased TEXT NULL DEFAULT NULL,
    mortno VARCHAR(30) NULL DEFAULT NULL,
    `member` TEXT NULL DEFAULT NULL,
    tup DATETIME NULL DEFAULT NULL,
    canauth TEXT NULL DEFAULT NULL,
    pass1 TEXT NULL DEFAULT NULL,
    pass2 TEXT NULL DEFAULT NULL,
    pass3 TEXT NULL DEFAULT NULL,
    pass4 TEXT NULL DEFAULT NULL,
    pass5 TEXT NULL DEFAULT NULL,
    pass6 TEXT NULL DEFAULT NULL,
    pass7 TEXT NULL DEFAULT NULL,
    pass8 TEXT NULL DEFAULT NULL,
    pass9 TEXT NULL DEFAULT NULL,
    pass1ch TEXT NULL DEFAULT NULL,
    pass2ch TEXT NULL DEFAULT NULL,
    pass3ch TEXT NULL DEFAULT NULL,
    pass4ch TEXT NULL DEFAULT NULL,
    pass5ch TEXT NULL DEFAULT NULL,
    pass6ch TEXT NULL DEFAULT NULL,
    pass7ch TEXT NULL DEFAULT NULL,
    pass8ch TEXT NULL DEFAULT NULL,
    pass9ch TEXT NULL DEFAULT NULL,
    htom TEXT NULL DEFAULT NULL,
    mtoh TEXT NULL DEFAULT NULL,
    htoc TEXT NULL DEFAULT NULL,
    ctog TEXT NULL DEFAULT NULL,
    trnr TEXT NULL DEFAULT NULL,
    fueldriver TEXT NULL DEFAULT NULL,
    fuell TEXT NULL DEFAULT NULL,
    otherp TEXT NULL DEFAULT NULL,
    nowtime1 DATETIME NULL DEFAULT NULL,
    nowtime2 DATETIME NULL DEFAULT NULL,
    fuelauth TEXT NULL DEFAULT NULL,
    tcnr TEXT NULL DEFAULT NULL,
    `2fuel` TEXT NULL DEFAULT NULL,
    `2lit` TEXT NULL DEFAULT NULL,
    authdate DATETIME NULL DEFAULT NULL,
    tripcan TEXT NULL DEFAULT NULL,
    tripcanwhen DATETIME NULL DEFAULT NULL,
    vigil TEXT NULL DEFAULT NULL,
    violat TEXT NULL DEFAULT NULL,
    KEY trip_vehreg (vehreg(20)),
    -- A vehicle's unfinished trips and its last ended one; the open list;
    -- the trips of a period; the trips of a deceased.
    KEY trip_vehreg_endkm (vehreg(20), endkm),
    KEY trip_timeend (timeend),
    KEY trip_timestart (timestart),
    KEY trip_mortno (mortno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Lowering devices; LastServ counts the uses since the last service.
CREATE TABLE IF NOT EXISTS lowerdev (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    devid VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    LastServ INT NOT NULL DEFAULT 0,
    servdate DATE NULL DEFAULT NULL,
    -- The service before servdate; empty until a save moves servdate on.
    Prevserv DATE NULL DEFAULT NULL,
    KEY lowerdev_devid (devid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Every maintenance or test action on a vehicle, one row each, marked by its
-- event code `vehwhat` ("8" an odometer reading, "6" a service, ...). The
-- vehicle is named by its registration text, never by its row key.
CREATE TABLE IF NOT EXISTS vehevent (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    vehreg VARCHAR(20) NOT NULL DEFAULT '',
    vehwhat VARCHAR(5) NOT NULL DEFAULT '',
    vehwhen DATETIME NULL DEFAULT NULL,
    vehwhen2 DATETIME NULL DEFAULT NULL,
    vehuser VARCHAR(60) NULL DEFAULT NULL,
    nowdate DATETIME NULL DEFAULT NULL,
    vehres TEXT NULL DEFAULT NULL,
    vehres2 TEXT NULL DEFAULT NULL,
    vehres3 TEXT NULL DEFAULT NULL,
    vehres4 TEXT NULL DEFAULT NULL,
    vehkm TEXT NULL DEFAULT NULL,
    vehwheel TEXT NULL DEFAULT NULL,
    ordnr TEXT NULL DEFAULT NULL,
    veham TEXT NULL DEFAULT NULL,
    battpass TEXT NULL DEFAULT NULL,
    tyrcode TEXT NULL DEFAULT NULL,
    tyrmm TEXT NULL DEFAULT NULL,
    mechrep TEXT NULL DEFAULT NULL,
    servddate DATETIME NULL DEFAULT NULL,
    servtyp TEXT NULL DEFAULT NULL,
    servcom TEXT NULL DEFAULT NULL,
    servby TEXT NULL DEFAULT NULL,
    servlrep TEXT NULL DEFAULT NULL,
    linbra TEXT NULL DEFAULT NULL,
    brlin TEXT NULL DEFAULT NULL,
    brpad TEXT NULL DEFAULT NULL,
    irnr TEXT NULL DEFAULT NULL,
    KEY vehevent_reg (vehreg),
    KEY vehevent_reg_what (vehreg, vehwhat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Warranty claims, one row each, never changed or deleted.
CREATE TABLE IF NOT EXISTS vehwar (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    regnr VARCHAR(20) NOT NULL DEFAULT '',
    vehkm TEXT NULL DEFAULT NULL,
    vehdate DATETIME NULL DEFAULT NULL,
    vehpart TEXT NULL DEFAULT NULL,
    vehwho VARCHAR(60) NULL DEFAULT NULL,
    vehwhen DATETIME NULL DEFAULT NULL,
    irnr TEXT NULL DEFAULT NULL,
    repby TEXT NULL DEFAULT NULL,
    KEY vehwar_regnr (regnr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Parts ordered for a vehicle, one row each, never deleted: "N", "None" and
-- 2001/01/01 in the three receipt columns until the part is received.
CREATE TABLE IF NOT EXISTS vehpart (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    vehreg VARCHAR(20) NOT NULL DEFAULT '',
    part TEXT NULL DEFAULT NULL,
    quan TEXT NULL DEFAULT NULL,
    price TEXT NULL DEFAULT NULL,
    pord TEXT NULL DEFAULT NULL,
    partwho VARCHAR(60) NULL DEFAULT NULL,
    partwhen DATETIME NULL DEFAULT NULL,
    partrec VARCHAR(1) NOT NULL DEFAULT 'N',
    partrecwho VARCHAR(60) NOT NULL DEFAULT 'None',
    partrecwhen DATETIME NULL DEFAULT NULL,
    partkm TEXT NULL DEFAULT NULL,
    KEY vehpart_vehreg (vehreg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The vehicle image tables, one per vehicle, all of this shape: `vehimage`
-- followed by the vehicle's table number (the digits of its registration,
-- or its number in the edition setting VehImageTables). The plain
-- `vehimage` holds the images of registrations without a number; the five
-- tables 10000 to 10004 are those of the factory setting. The program makes
-- no image table: a vehicle's table is made with the vehicle by the office.
CREATE TABLE IF NOT EXISTS vehimage (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    vehreg VARCHAR(20) NOT NULL DEFAULT '',
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    description TEXT NULL DEFAULT NULL,
    datemod DATETIME NULL DEFAULT NULL,
    -- The file type: the last three characters of the file's name.
    imagetype VARCHAR(10) NOT NULL DEFAULT '',
    -- "General", "Hire", "Inspection", ... "Vehicle-Info".
    itype VARCHAR(30) NOT NULL DEFAULT '',
    image1 LONGBLOB NULL DEFAULT NULL,
    KEY vehimage_reg (vehreg, itype)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS vehimage10000 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage10001 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage10002 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage10003 LIKE vehimage;
CREATE TABLE IF NOT EXISTS vehimage10004 LIKE vehimage;

-- The damage reports of a vehicle, from the damage detail panel and from
-- the driver inspections; flags hold "Y" or "N". `mustrep` is the repair
-- decision ("Y" must be repaired, "N" may not, one blank undecided).
CREATE TABLE IF NOT EXISTS vehhist (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    vehreg VARCHAR(20) NOT NULL DEFAULT '',
    reqdate DATE NULL DEFAULT NULL,
    kmread TEXT NULL DEFAULT NULL,
    Repaired TEXT NULL DEFAULT NULL,
    Amount TEXT NULL DEFAULT NULL,
    -- The order request raised for the repair: its tranid.
    ordnr TEXT NULL DEFAULT NULL,
    detail TEXT NULL DEFAULT NULL,
    mustrep VARCHAR(1) NOT NULL DEFAULT ' ',
    mustrepwho TEXT NULL DEFAULT NULL,
    mustrepwhen DATETIME NULL DEFAULT NULL,
    refnr TEXT NULL DEFAULT NULL,
    reqnr TEXT NULL DEFAULT NULL,
    compl TEXT NULL DEFAULT NULL,
    updateby TEXT NULL DEFAULT NULL,
    reporter TEXT NULL DEFAULT NULL,
    driver TEXT NULL DEFAULT NULL,
    -- The summary; an inspection's fault text, by which an open fault is found.
    whatwrong VARCHAR(255) NULL DEFAULT NULL,
    branchcomm TEXT NULL DEFAULT NULL,
    fixed VARCHAR(1) NULL DEFAULT NULL,
    saldeduc VARCHAR(1) NULL DEFAULT NULL,
    saldone VARCHAR(1) NULL DEFAULT NULL,
    salwho TEXT NULL DEFAULT NULL,
    salwhen DATETIME NULL DEFAULT NULL,
    whenrep DATE NULL DEFAULT NULL,
    reprefnr TEXT NULL DEFAULT NULL,
    -- When the report was captured.
    daterep DATETIME NULL DEFAULT NULL,
    irnr TEXT NULL DEFAULT NULL,
    -- The tracking unit checked after the damage; NULL on a new report.
    netcheck VARCHAR(1) NULL DEFAULT NULL,
    KEY vehhist_fixed (vehreg, fixed),
    KEY vehhist_whatwrong (vehreg, whatwrong)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Generators: the asset number is the key the generator screen finds one by.
CREATE TABLE IF NOT EXISTS generat (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    assetnr VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    -- Fuel held at the branch and the running time, as typed.
    fuelatbr TEXT NULL DEFAULT NULL,
    runmin TEXT NULL DEFAULT NULL,
    -- The litres put into the generator in all, whole numbers as text.
    fuelingen TEXT NULL DEFAULT NULL,
    -- The start of the open run; 1970/01/01 while none is open.
    laststart DATETIME NOT NULL DEFAULT '1970-01-01 00:00:00',
    lastnote TEXT NULL DEFAULT NULL,
    lastuser VARCHAR(60) NULL DEFAULT NULL,
    lastir TEXT NULL DEFAULT NULL,
    irnr2 TEXT NULL DEFAULT NULL,
    -- "N" after a run has ended, then the name of the manager who confirmed the next run.
    manconf VARCHAR(60) NULL DEFAULT NULL,
    manconftime DATETIME NULL DEFAULT NULL,
    -- The next authorisation number to hand out; empty counts as 1.
    nextauth TEXT NULL DEFAULT NULL,
    sauser VARCHAR(60) NULL DEFAULT NULL,
    satime DATETIME NULL DEFAULT NULL,
    sawuser VARCHAR(60) NULL DEFAULT NULL,
    sawtime DATETIME NULL DEFAULT NULL,
    lastinsp DATETIME NULL DEFAULT NULL,
    nextserv TEXT NULL DEFAULT NULL,
    servdate DATE NULL DEFAULT NULL,
    KEY generat_assetnr (assetnr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A generator's runs, fuel movements, fuel plans and exchanges; genwhat tells which.
CREATE TABLE IF NOT EXISTS genevent (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    generat INT NOT NULL,
    genwhat VARCHAR(20) NOT NULL DEFAULT '',
    -- Litres as text; a removal "-" and the litres.
    quan TEXT NULL DEFAULT NULL,
    starttime DATETIME NULL DEFAULT NULL,
    endtime DATETIME NULL DEFAULT NULL,
    curtime DATETIME NULL DEFAULT NULL,
    genuser VARCHAR(60) NULL DEFAULT NULL,
    -- A run's note, or an exchange's destination.
    gennote TEXT NULL DEFAULT NULL,
    -- A run's minutes per litre.
    avrun TEXT NULL DEFAULT NULL,
    irnr TEXT NULL DEFAULT NULL,
    endauth TEXT NULL DEFAULT NULL,
    irnr2 TEXT NULL DEFAULT NULL,
    sauser VARCHAR(60) NULL DEFAULT NULL,
    satime DATETIME NULL DEFAULT NULL,
    sawuser VARCHAR(60) NULL DEFAULT NULL,
    sawtime DATETIME NULL DEFAULT NULL,
    safeuser VARCHAR(60) NULL DEFAULT NULL,
    safedate DATETIME NULL DEFAULT NULL,
    smuser VARCHAR(60) NULL DEFAULT NULL,
    smdate DATETIME NULL DEFAULT NULL,
    deluser VARCHAR(60) NULL DEFAULT NULL,
    appr VARCHAR(3) NULL DEFAULT NULL,
    echdone VARCHAR(3) NULL DEFAULT NULL,
    KEY genevent_generat (generat, genwhat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A generator's services ("Serv") and repairs ("Reps"), with up to ten parts and their amounts.
CREATE TABLE IF NOT EXISTS genserv (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    servrep VARCHAR(4) NOT NULL DEFAULT '',
    generat INT NOT NULL,
    servdate DATE NULL DEFAULT NULL,
    servby TEXT NULL DEFAULT NULL,
    loangen TEXT NULL DEFAULT NULL,
    retdate DATE NULL DEFAULT NULL,
    `user` VARCHAR(60) NULL DEFAULT NULL,
    donedate DATETIME NULL DEFAULT NULL,
    part1 TEXT NULL DEFAULT NULL, am1 TEXT NULL DEFAULT NULL,
    part2 TEXT NULL DEFAULT NULL, am2 TEXT NULL DEFAULT NULL,
    part3 TEXT NULL DEFAULT NULL, am3 TEXT NULL DEFAULT NULL,
    part4 TEXT NULL DEFAULT NULL, am4 TEXT NULL DEFAULT NULL,
    part5 TEXT NULL DEFAULT NULL, am5 TEXT NULL DEFAULT NULL,
    part6 TEXT NULL DEFAULT NULL, am6 TEXT NULL DEFAULT NULL,
    part7 TEXT NULL DEFAULT NULL, am7 TEXT NULL DEFAULT NULL,
    part8 TEXT NULL DEFAULT NULL, am8 TEXT NULL DEFAULT NULL,
    part9 TEXT NULL DEFAULT NULL, am9 TEXT NULL DEFAULT NULL,
    part10 TEXT NULL DEFAULT NULL, am10 TEXT NULL DEFAULT NULL,
    -- The generator's run minutes when the record was made.
    runmin TEXT NULL DEFAULT NULL,
    KEY genserv_generat (generat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A generator's inspections: the problems found and the fuel at the branch as typed.
CREATE TABLE IF NOT EXISTS geninsp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    generat INT NOT NULL,
    inswho VARCHAR(60) NULL DEFAULT NULL,
    inswhen DATETIME NULL DEFAULT NULL,
    inswhat TEXT NULL DEFAULT NULL,
    fuel TEXT NULL DEFAULT NULL,
    KEY geninsp_generat (generat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Incident reports: who reported, the branch, when it began and when it was reported.
CREATE TABLE IF NOT EXISTS incident (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    whenst DATETIME NULL DEFAULT NULL,
    repdate DATETIME NULL DEFAULT NULL,
    -- The end as typed, also before the start.
    whenfi DATETIME NULL DEFAULT NULL,
    repwho TEXT NULL DEFAULT NULL,
    repwhere TEXT NULL DEFAULT NULL,
    repwhat TEXT NULL DEFAULT NULL,
    repwhy TEXT NULL DEFAULT NULL,
    -- Management's comment, replaced at each save of the opened report.
    repcomm TEXT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The event log: things to be done about vehicles, each with a reference
-- "REG/yyyy/n" from the vehicle's `nextref`. An empty `whoconf` is an event
-- still waiting; the lists ask for the waiting or the completed ones.
CREATE TABLE IF NOT EXISTS vehlog (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    vehreg VARCHAR(20) NULL DEFAULT NULL,
    `user` TEXT NULL DEFAULT NULL,
    `date` DATETIME NULL DEFAULT NULL,
    categ TEXT NULL DEFAULT NULL,
    desc1 TEXT NULL DEFAULT NULL,
    refnr TEXT NULL DEFAULT NULL,
    tmref TEXT NULL DEFAULT NULL,
    whoconf VARCHAR(60) NULL DEFAULT NULL,
    whenconf DATETIME NULL DEFAULT NULL,
    KEY vehlog_whoconf (whoconf, `date`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The daily km checks: a reading as typed, which never touches the
-- vehicle's `odometer`. The check's list asks for the vehicles without a
-- reading today.
CREATE TABLE IF NOT EXISTS vehkm (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    vehreg VARCHAR(20) NULL DEFAULT NULL,
    kmdate DATETIME NULL DEFAULT NULL,
    kmread TEXT NULL DEFAULT NULL,
    `user` TEXT NULL DEFAULT NULL,
    KEY vehkm_vehreg (vehreg, kmdate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The drivers' traffic fines: the licence points lost (a whole number as
-- typed) count against the driver's 15.
CREATE TABLE IF NOT EXISTS fines (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    driver VARCHAR(60) NULL DEFAULT NULL,
    whatfine TEXT NULL DEFAULT NULL,
    whatpoint TEXT NULL DEFAULT NULL,
    datelost DATE NULL DEFAULT NULL,
    dateexp DATE NULL DEFAULT NULL,
    `user` TEXT NULL DEFAULT NULL,
    datedone DATETIME NULL DEFAULT NULL,
    comments TEXT NULL DEFAULT NULL,
    KEY fines_driver (driver)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The car washes: one row a wash, never edited; a polish waits for its
-- confirmation (`conwho` empty) by the workshop or head office. `washdate`
-- is the moment typed, "yyyy/mm/dd hh:mm", so a day's washes are one text
-- range of the vehicle's key.
CREATE TABLE IF NOT EXISTS vehwash (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    vehreg VARCHAR(20) NULL DEFAULT NULL,
    washdate VARCHAR(20) NULL DEFAULT NULL,
    `user` VARCHAR(60) NULL DEFAULT NULL,
    branch VARCHAR(50) NULL DEFAULT NULL,
    nowdate DATETIME NULL DEFAULT NULL,
    reason TEXT NULL DEFAULT NULL,
    vehkm TEXT NULL DEFAULT NULL,
    polish VARCHAR(1) NULL DEFAULT NULL,
    washam VARCHAR(20) NULL DEFAULT NULL,
    polam VARCHAR(20) NULL DEFAULT NULL,
    param TEXT NULL DEFAULT NULL,
    silam TEXT NULL DEFAULT NULL,
    intclean VARCHAR(20) NULL DEFAULT NULL,
    vacu VARCHAR(20) NULL DEFAULT NULL,
    preinsp TEXT NULL DEFAULT NULL,
    posinsp TEXT NULL DEFAULT NULL,
    conwho VARCHAR(60) NULL DEFAULT NULL,
    conwhen DATETIME NULL DEFAULT NULL,
    KEY vehwash_vehreg (vehreg, washdate),
    KEY vehwash_polish (polish, conwho)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Lowering machine inspections, one row each, never changed: the machine,
-- the text typed for each item of the kit, who and when.
CREATE TABLE IF NOT EXISTS lowercheck (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    macnr VARCHAR(60) NOT NULL DEFAULT '',
    belt TEXT NULL DEFAULT NULL,
    span TEXT NULL DEFAULT NULL,
    gree TEXT NULL DEFAULT NULL,
    hsta TEXT NULL DEFAULT NULL,
    stan TEXT NULL DEFAULT NULL,
    curt TEXT NULL DEFAULT NULL,
    curu TEXT NULL DEFAULT NULL,
    chur TEXT NULL DEFAULT NULL,
    wpla TEXT NULL DEFAULT NULL,
    wlmb TEXT NULL DEFAULT NULL,
    wctb TEXT NULL DEFAULT NULL,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    insdate DATETIME NULL DEFAULT NULL,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    KEY lowercheck_macnr (macnr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Driver vehicle inspections, one row each, never changed. `insp` holds one
-- character per checklist item in position order, "1" answered "Y" and "0"
-- otherwise; the report selects by day, for one vehicle or for all.
CREATE TABLE IF NOT EXISTS vehinsp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    vehreg VARCHAR(20) NOT NULL DEFAULT '',
    driver VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    insp CHAR(109) NOT NULL DEFAULT '',
    report TEXT NULL DEFAULT NULL,
    reso TEXT NULL DEFAULT NULL,
    resu TEXT NULL DEFAULT NULL,
    licexp DATE NULL DEFAULT NULL,
    insdate DATETIME NULL DEFAULT NULL,
    irnr TEXT NULL DEFAULT NULL,
    KEY vehinsp_insdate (insdate),
    KEY vehinsp_vehreg (vehreg, insdate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The key register: one row a key given to a holder (a person's name or a
-- spare-key holder's), never deleted; the key is held while `userback` is
-- NULL. The key's description and branch are kept as they were when given.
CREATE TABLE IF NOT EXISTS pkeys (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    daterec DATETIME NULL DEFAULT NULL,
    userrec VARCHAR(60) NULL DEFAULT NULL,
    keyrec VARCHAR(255) NOT NULL DEFAULT '',
    keydesc VARCHAR(255) NULL DEFAULT NULL,
    keybranch VARCHAR(255) NULL DEFAULT NULL,
    dateback DATETIME NULL DEFAULT NULL,
    userback VARCHAR(60) NULL DEFAULT NULL,
    KEY pkeys_user (`user`, userback, keyrec),
    KEY pkeys_key (keyrec, userback)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Key inventories: one row a key checked at a holder, with the condition
-- found and the IR number typed with it. `key2` to `key10` are read by the
-- inventory report; no screen writes them.
CREATE TABLE IF NOT EXISTS pkeyinf (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NULL DEFAULT NULL,
    infdate DATETIME NULL DEFAULT NULL,
    keyhold VARCHAR(60) NOT NULL DEFAULT '',
    holdbranch VARCHAR(50) NULL DEFAULT NULL,
    key1 VARCHAR(255) NOT NULL DEFAULT '',
    key1desc VARCHAR(255) NULL DEFAULT NULL,
    keycond1 VARCHAR(60) NULL DEFAULT NULL,
    irnr TEXT NULL DEFAULT NULL,
    key2 VARCHAR(255) NULL DEFAULT NULL,
    key3 VARCHAR(255) NULL DEFAULT NULL,
    key4 VARCHAR(255) NULL DEFAULT NULL,
    key5 VARCHAR(255) NULL DEFAULT NULL,
    key6 VARCHAR(255) NULL DEFAULT NULL,
    key7 VARCHAR(255) NULL DEFAULT NULL,
    key8 VARCHAR(255) NULL DEFAULT NULL,
    key9 VARCHAR(255) NULL DEFAULT NULL,
    key10 VARCHAR(255) NULL DEFAULT NULL,
    KEY pkeyinf_holder (keyhold, key1),
    KEY pkeyinf_date (infdate)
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
    description VARCHAR(255) NOT NULL DEFAULT '',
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
    -- "Y" once a component list (stockbuilt) was saved for the code from this
    -- branch, "N" when it has none (imported rows); empty for rows never built.
    built VARCHAR(1) NOT NULL DEFAULT '',
    creator VARCHAR(60) NOT NULL DEFAULT '',
    -- The text a scanned item's barcode reads, by which a cash sale finds its code.
    barcode VARCHAR(60) NULL DEFAULT NULL,
    -- The stocktake marks of each counting branch, named by the first three
    -- letters of its name: the real count, then the practice count ("demo").
    -- Null or "N": not yet counted; "Yes": counted.
    `Kor` VARCHAR(10) NULL DEFAULT NULL,
    `Kordemo` VARCHAR(10) NULL DEFAULT NULL,
    `Dra` VARCHAR(10) NULL DEFAULT NULL,
    `Drademo` VARCHAR(10) NULL DEFAULT NULL,
    `Fen` VARCHAR(10) NULL DEFAULT NULL,
    `Fendemo` VARCHAR(10) NULL DEFAULT NULL,
    `Bri` VARCHAR(10) NULL DEFAULT NULL,
    `Bridemo` VARCHAR(10) NULL DEFAULT NULL,
    `Sal` VARCHAR(10) NULL DEFAULT NULL,
    `Saldemo` VARCHAR(10) NULL DEFAULT NULL,
    `Hea` VARCHAR(10) NULL DEFAULT NULL,
    `Heademo` VARCHAR(10) NULL DEFAULT NULL,
    `Fin` VARCHAR(10) NULL DEFAULT NULL,
    `Findemo` VARCHAR(10) NULL DEFAULT NULL,
    `Wor` VARCHAR(10) NULL DEFAULT NULL,
    `Wordemo` VARCHAR(10) NULL DEFAULT NULL,
    -- The unit a vehicle consumable is counted in ("Litre", "Each").
    stockmeas VARCHAR(30) NULL DEFAULT NULL,
    KEY stock_code (stockcode, branch),
    KEY stock_description (description, branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Numbered stock units; `used` is null while the unit is free.
CREATE TABLE IF NOT EXISTS stockitem (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    itemnr VARCHAR(30) NOT NULL DEFAULT '',
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    description VARCHAR(255) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    used VARCHAR(200) NULL DEFAULT NULL,
    daterec DATE NULL DEFAULT NULL,
    -- The unit number once more, under a unique key: of two intakes given
    -- the same numbers only one stores them. Units from before the key may
    -- leave it empty.
    unitkey VARCHAR(30) NULL DEFAULT NULL,
    -- When the unit was last checked by the unit stocktake; null: never.
    stocktake2 DATETIME NULL DEFAULT NULL,
    KEY stockitem_itemnr (itemnr),
    KEY stockitem_description (description, branch),
    UNIQUE KEY stockitem_unitkey (unitkey),
    -- A branch's units by code: the unit stocktake and the coffin stock report.
    KEY stockitem_branch (branch, stockcode)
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
    -- A direct transfer's "CT Nr", "Purchase Order" and "Pastel Nr".
    ctnr VARCHAR(60) NULL DEFAULT NULL,
    purord VARCHAR(60) NULL DEFAULT NULL,
    pastnr VARCHAR(60) NULL DEFAULT NULL,
    -- A vehicle consumable's on hand before and after (its rows leave
    -- branch and stockonhand empty).
    stockbef VARCHAR(20) NULL DEFAULT NULL,
    stockaft VARCHAR(20) NULL DEFAULT NULL,
    vehreg TEXT NULL DEFAULT NULL,
    vehkm TEXT NULL DEFAULT NULL,
    KEY stockmove_code (stockcode, movedate),
    -- The journal of one item at one branch, newest first.
    KEY stockmove_branch (stockcode, branch, movedate),
    KEY stockmove_vehreg (vehreg(20))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The component list of a built item: up to ten stock codes with their
-- quantities (up to three digits), looked up by the built item's code.
CREATE TABLE IF NOT EXISTS stockbuilt (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    stockcode VARCHAR(30) NOT NULL DEFAULT '',
    item1 VARCHAR(30) NULL DEFAULT NULL,
    amount1 VARCHAR(10) NULL DEFAULT NULL,
    item2 VARCHAR(30) NULL DEFAULT NULL,
    amount2 VARCHAR(10) NULL DEFAULT NULL,
    item3 VARCHAR(30) NULL DEFAULT NULL,
    amount3 VARCHAR(10) NULL DEFAULT NULL,
    item4 VARCHAR(30) NULL DEFAULT NULL,
    amount4 VARCHAR(10) NULL DEFAULT NULL,
    item5 VARCHAR(30) NULL DEFAULT NULL,
    amount5 VARCHAR(10) NULL DEFAULT NULL,
    item6 VARCHAR(30) NULL DEFAULT NULL,
    amount6 VARCHAR(10) NULL DEFAULT NULL,
    item7 VARCHAR(30) NULL DEFAULT NULL,
    amount7 VARCHAR(10) NULL DEFAULT NULL,
    item8 VARCHAR(30) NULL DEFAULT NULL,
    amount8 VARCHAR(10) NULL DEFAULT NULL,
    item9 VARCHAR(30) NULL DEFAULT NULL,
    amount9 VARCHAR(10) NULL DEFAULT NULL,
    item10 VARCHAR(30) NULL DEFAULT NULL,
    amount10 VARCHAR(10) NULL DEFAULT NULL,
    -- The branch the list was first saved from.
    branch VARCHAR(50) NOT NULL DEFAULT '',
    KEY stockbuilt_code (stockcode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Order requests: one row holds the whole request, its header, its ten
-- lines and the marks of each step. A step not taken reads "None"
-- (authby), "NoBody" (compby, RecBy), "N" and 2005-01-01; an invoice not
-- yet recorded leaves invrecwhen null. Unfilled lines hold "0" as item and
-- amount. Yes/no answers are stored as typed.
CREATE TABLE IF NOT EXISTS orders (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The requester (an operator's name) and the addressee (a branch or an operator).
    OrdFrom VARCHAR(60) NOT NULL DEFAULT '',
    OrdTo VARCHAR(60) NOT NULL DEFAULT '',
    OrdDate DATE NULL DEFAULT NULL,
    Comment TEXT NULL DEFAULT NULL,
    -- The supplier or repairer.
    toco TEXT NULL DEFAULT NULL,
    -- "Parts" for vehicle parts.
    ordcat VARCHAR(30) NOT NULL DEFAULT '',
    isasset VARCHAR(10) NULL DEFAULT NULL,
    repasset VARCHAR(10) NULL DEFAULT NULL,
    repassir TEXT NULL DEFAULT NULL,
    oldassnr TEXT NULL DEFAULT NULL,
    newassnr TEXT NULL DEFAULT NULL,
    havestock VARCHAR(10) NULL DEFAULT NULL,
    stockwait TEXT NULL DEFAULT NULL,
    qvalid DATE NULL DEFAULT NULL,
    veh1 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm1 TEXT NULL DEFAULT NULL,
    item1 TEXT NULL DEFAULT NULL,
    item1quan TEXT NULL DEFAULT NULL,
    Item1Code TEXT NULL DEFAULT NULL,
    otherdesc1 TEXT NULL DEFAULT NULL,
    pr1 TEXT NULL DEFAULT NULL,
    item1send TEXT NULL DEFAULT NULL,
    Item1rec TEXT NULL DEFAULT NULL,
    veh2 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm2 TEXT NULL DEFAULT NULL,
    item2 TEXT NULL DEFAULT NULL,
    item2quan TEXT NULL DEFAULT NULL,
    Item2Code TEXT NULL DEFAULT NULL,
    otherdesc2 TEXT NULL DEFAULT NULL,
    pr2 TEXT NULL DEFAULT NULL,
    item2send TEXT NULL DEFAULT NULL,
    Item2rec TEXT NULL DEFAULT NULL,
    veh3 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm3 TEXT NULL DEFAULT NULL,
    item3 TEXT NULL DEFAULT NULL,
    item3quan TEXT NULL DEFAULT NULL,
    Item3Code TEXT NULL DEFAULT NULL,
    otherdesc3 TEXT NULL DEFAULT NULL,
    pr3 TEXT NULL DEFAULT NULL,
    item3send TEXT NULL DEFAULT NULL,
    Item3rec TEXT NULL DEFAULT NULL,
    veh4 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm4 TEXT NULL DEFAULT NULL,
    item4 TEXT NULL DEFAULT NULL,
    item4quan TEXT NULL DEFAULT NULL,
    Item4Code TEXT NULL DEFAULT NULL,
    otherdesc4 TEXT NULL DEFAULT NULL,
    pr4 TEXT NULL DEFAULT NULL,
    item4send TEXT NULL DEFAULT NULL,
    Item4rec TEXT NULL DEFAULT NULL,
    veh5 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm5 TEXT NULL DEFAULT NULL,
    item5 TEXT NULL DEFAULT NULL,
    item5quan TEXT NULL DEFAULT NULL,
    Item5Code TEXT NULL DEFAULT NULL,
    otherdesc5 TEXT NULL DEFAULT NULL,
    pr5 TEXT NULL DEFAULT NULL,
    item5send TEXT NULL DEFAULT NULL,
    Item5rec TEXT NULL DEFAULT NULL,
    veh6 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm6 TEXT NULL DEFAULT NULL,
    item6 TEXT NULL DEFAULT NULL,
    item6quan TEXT NULL DEFAULT NULL,
    Item6Code TEXT NULL DEFAULT NULL,
    otherdesc6 TEXT NULL DEFAULT NULL,
    pr6 TEXT NULL DEFAULT NULL,
    item6send TEXT NULL DEFAULT NULL,
    Item6rec TEXT NULL DEFAULT NULL,
    veh7 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm7 TEXT NULL DEFAULT NULL,
    item7 TEXT NULL DEFAULT NULL,
    item7quan TEXT NULL DEFAULT NULL,
    Item7Code TEXT NULL DEFAULT NULL,
    otherdesc7 TEXT NULL DEFAULT NULL,
    pr7 TEXT NULL DEFAULT NULL,
    item7send TEXT NULL DEFAULT NULL,
    Item7rec TEXT NULL DEFAULT NULL,
    veh8 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm8 TEXT NULL DEFAULT NULL,
    item8 TEXT NULL DEFAULT NULL,
    item8quan TEXT NULL DEFAULT NULL,
    Item8Code TEXT NULL DEFAULT NULL,
    otherdesc8 TEXT NULL DEFAULT NULL,
    pr8 TEXT NULL DEFAULT NULL,
    item8send TEXT NULL DEFAULT NULL,
    Item8rec TEXT NULL DEFAULT NULL,
    veh9 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm9 TEXT NULL DEFAULT NULL,
    item9 TEXT NULL DEFAULT NULL,
    item9quan TEXT NULL DEFAULT NULL,
    Item9Code TEXT NULL DEFAULT NULL,
    otherdesc9 TEXT NULL DEFAULT NULL,
    pr9 TEXT NULL DEFAULT NULL,
    item9send TEXT NULL DEFAULT NULL,
    Item9rec TEXT NULL DEFAULT NULL,
    veh10 VARCHAR(20) NOT NULL DEFAULT '',
    vehkm10 TEXT NULL DEFAULT NULL,
    item10 TEXT NULL DEFAULT NULL,
    Item10Quan TEXT NULL DEFAULT NULL,
    Item10Code TEXT NULL DEFAULT NULL,
    otherdesc10 TEXT NULL DEFAULT NULL,
    pr10 TEXT NULL DEFAULT NULL,
    item10send TEXT NULL DEFAULT NULL,
    Item10Rec TEXT NULL DEFAULT NULL,
    authby VARCHAR(60) NOT NULL DEFAULT 'None',
    authtime DATETIME NULL DEFAULT NULL,
    -- The company-wide order number, plain digits, given at authorisation.
    ordernr VARCHAR(20) NULL DEFAULT NULL,
    Completed VARCHAR(1) NOT NULL DEFAULT 'N',
    CompDate DATE NOT NULL DEFAULT '2005-01-01',
    compby VARCHAR(60) NOT NULL DEFAULT 'NoBody',
    Status VARCHAR(20) NOT NULL DEFAULT 'Waiting',
    Received VARCHAR(1) NOT NULL DEFAULT 'N',
    RecDate DATE NOT NULL DEFAULT '2005-01-01',
    RecBy VARCHAR(60) NOT NULL DEFAULT 'NoBody',
    invrecwho VARCHAR(60) NULL DEFAULT NULL,
    invrecwhen DATETIME NULL DEFAULT NULL,
    KEY orders_veh1 (veh1),
    KEY orders_veh2 (veh2),
    KEY orders_veh3 (veh3),
    KEY orders_veh4 (veh4),
    KEY orders_veh5 (veh5),
    KEY orders_veh6 (veh6),
    KEY orders_veh7 (veh7),
    KEY orders_veh8 (veh8),
    KEY orders_veh9 (veh9),
    KEY orders_veh10 (veh10),
    -- The lists: the requester's, the addressee's and the authorisers'.
    KEY orders_from (OrdFrom, Completed, Received),
    KEY orders_to (OrdTo, Completed, Received),
    KEY orders_state (Completed, Received),
    KEY orders_auth (authby, Completed)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Transfer requests of one numbered coffin between branches: raised by a
-- transfer manager, then the unit chosen, driver and vehicle assigned, and
-- signed off at dispatch and at receipt. A stage is done once its operator
-- column (itemwho, workwho, senduser, recuser) holds more than five
-- characters; the sign-offs are written only while not done.
CREATE TABLE IF NOT EXISTS stockman (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    user VARCHAR(60) NULL DEFAULT NULL,
    datedone DATETIME NULL DEFAULT NULL,
    tranwhat VARCHAR(120) NULL DEFAULT NULL,
    -- As typed; shown, never used to move stock (a receipt moves one unit).
    tranquan VARCHAR(20) NULL DEFAULT NULL,
    frombranch VARCHAR(50) NULL DEFAULT NULL,
    tobranch VARCHAR(50) NULL DEFAULT NULL,
    -- "Waiting", "Completed", "Cancelled" or "Damaged".
    status1 VARCHAR(20) NULL DEFAULT NULL,
    -- Lines of free text, each contribution followed by its stamp line.
    comment TEXT NULL DEFAULT NULL,
    trandate DATETIME NULL DEFAULT NULL,
    trantype VARCHAR(20) NULL DEFAULT NULL,
    stockitem VARCHAR(30) NULL DEFAULT NULL,
    itemwho VARCHAR(60) NULL DEFAULT NULL,
    itemwhen DATETIME NULL DEFAULT NULL,
    stdriver VARCHAR(100) NULL DEFAULT NULL,
    stveh VARCHAR(20) NULL DEFAULT NULL,
    workwho VARCHAR(60) NULL DEFAULT NULL,
    workwhen DATETIME NULL DEFAULT NULL,
    depart DATETIME NULL DEFAULT NULL,
    senduser VARCHAR(60) NULL DEFAULT NULL,
    senddate DATETIME NULL DEFAULT NULL,
    -- One "Y" or "N" per inspection item, in the inspection's order.
    sendstr CHAR(7) NULL DEFAULT NULL,
    sendir VARCHAR(60) NULL DEFAULT NULL,
    recuser VARCHAR(60) NULL DEFAULT NULL,
    recdate DATETIME NULL DEFAULT NULL,
    recstr CHAR(7) NULL DEFAULT NULL,
    recir VARCHAR(60) NULL DEFAULT NULL,
    KEY stockman_status (status1),
    KEY stockman_from (frombranch),
    KEY stockman_to (tobranch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Files attached to order requests: one row per upload, keyed by the
-- request's id as text; rows are only inserted.
CREATE TABLE IF NOT EXISTS orderimage (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(20) NOT NULL DEFAULT '',
    description VARCHAR(255) NOT NULL DEFAULT '',
    -- The last three characters of the uploaded file's name.
    imagetype VARCHAR(10) NOT NULL DEFAULT '',
    imageblob LONGBLOB NULL DEFAULT NULL,
    KEY orderimage_lidno (lidno, description)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The asset register: one row per asset of a branch or of "IT". An added
-- asset's number is checked free first; an edit may repeat one, so the key
-- only finds it.
CREATE TABLE IF NOT EXISTS asset (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    AssetNr VARCHAR(60) NOT NULL DEFAULT '',
    Branch VARCHAR(50) NOT NULL DEFAULT '',
    AssetDesc VARCHAR(255) NOT NULL DEFAULT '',
    SerialNr VARCHAR(100) NOT NULL DEFAULT '',
    Part1 VARCHAR(100) NOT NULL DEFAULT '',
    Part2 VARCHAR(100) NOT NULL DEFAULT '',
    Part3 VARCHAR(100) NOT NULL DEFAULT '',
    Part4 VARCHAR(100) NOT NULL DEFAULT '',
    Part5 VARCHAR(100) NOT NULL DEFAULT '',
    Part6 VARCHAR(100) NOT NULL DEFAULT '',
    Part7 VARCHAR(100) NOT NULL DEFAULT '',
    Part1Serial VARCHAR(100) NOT NULL DEFAULT '',
    Part2Serial VARCHAR(100) NOT NULL DEFAULT '',
    Part3Serial VARCHAR(100) NOT NULL DEFAULT '',
    Part4Serial VARCHAR(100) NOT NULL DEFAULT '',
    Part5Serial VARCHAR(100) NOT NULL DEFAULT '',
    Part6Serial VARCHAR(100) NOT NULL DEFAULT '',
    Part7Serial VARCHAR(100) NOT NULL DEFAULT '',
    AssetComm VARCHAR(255) NOT NULL DEFAULT '',
    -- "Good", "Fair", "Poor" or as typed.
    asscond VARCHAR(60) NOT NULL DEFAULT '',
    -- "Y": needs service; the date and comment are written with every save.
    asserv VARCHAR(1) NOT NULL DEFAULT 'N',
    asservdate DATE NULL DEFAULT NULL,
    asservcomm VARCHAR(255) NOT NULL DEFAULT '',
    KEY asset_number (AssetNr),
    KEY asset_branch (Branch, AssetNr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per change of an asset's branch made in the editor; only inserted.
CREATE TABLE IF NOT EXISTS assetmove (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    assetnr VARCHAR(60) NOT NULL DEFAULT '',
    branchnew VARCHAR(50) NOT NULL DEFAULT '',
    branchold VARCHAR(50) NOT NULL DEFAULT '',
    movedate DATETIME NULL DEFAULT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    KEY assetmove_assetnr (assetnr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Stocktakes: the counts recorded beside the quantity on hand. Counting
-- changes no stock; the report screen lists each count beside `actonhand`.

-- One row per counted item and Update of the count by stock code; the
-- practice count writes the same columns into `stocktakedemo`.
CREATE TABLE IF NOT EXISTS stocktake (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    desc1 VARCHAR(120) NOT NULL DEFAULT '',
    -- The quantity counted, as typed.
    tot1 BIGINT NOT NULL DEFAULT 0,
    -- The branch's on hand of the item when the count was written; 0 when
    -- the description matched no stock row (`code1` then empty).
    actonhand BIGINT NOT NULL DEFAULT 0,
    code1 VARCHAR(30) NOT NULL DEFAULT '',
    KEY stocktake_branch (branch, datedone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS stocktakedemo (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    desc1 VARCHAR(120) NOT NULL DEFAULT '',
    tot1 BIGINT NOT NULL DEFAULT 0,
    actonhand BIGINT NOT NULL DEFAULT 0,
    code1 VARCHAR(30) NOT NULL DEFAULT '',
    KEY stocktakedemo_branch (branch, datedone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per answered unit and Save of the unit stocktake. `item` is the
-- row as listed ("unit code description"), or the control item's made-up
-- text, which has `itemr` "N" where real units have "Y".
CREATE TABLE IF NOT EXISTS stocktake2 (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    item VARCHAR(255) NOT NULL DEFAULT '',
    itemr VARCHAR(1) NOT NULL DEFAULT '',
    nron VARCHAR(60) NOT NULL DEFAULT '',
    ton VARCHAR(60) NOT NULL DEFAULT '',
    icond VARCHAR(60) NOT NULL DEFAULT '',
    KEY stocktake2_item (item(60), datedone)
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

-- The runs of the System Admin panel, one row per start. `running` holds the
-- kind while the run goes and NULL once it has ended: its unique key lets
-- one workstation at a time run a kind. A run that stops without ending (the
-- program killed, the connection lost) keeps "Running" until its `lastbeat`
-- is ten minutes old; the next start of its kind then marks it "Interrupted".
CREATE TABLE IF NOT EXISTS adminrun (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    kind VARCHAR(60) NOT NULL DEFAULT '',
    running VARCHAR(60) NULL DEFAULT NULL,
    -- "Running", "Finished", "Failed" or "Interrupted".
    state VARCHAR(20) NOT NULL DEFAULT 'Running',
    `operator` VARCHAR(60) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    started DATETIME NULL DEFAULT NULL,
    lastbeat DATETIME NULL DEFAULT NULL,
    ended DATETIME NULL DEFAULT NULL,
    rowsdone INT NOT NULL DEFAULT 0,
    message TEXT NULL,
    UNIQUE KEY adminrun_running (running),
    KEY adminrun_kind (kind, started)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The record of what a run changed: one row per column of a row changed, or
-- one row with `col` "*" and no old value for a row inserted. A row and its
-- record rows are written in one transaction, so after any stop the record
-- names exactly the rows changed.
CREATE TABLE IF NOT EXISTS adminrunrow (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    runid INT NOT NULL DEFAULT 0,
    tbl VARCHAR(64) NOT NULL DEFAULT '',
    `rowid` BIGINT NOT NULL DEFAULT 0,
    col VARCHAR(64) NOT NULL DEFAULT '',
    oldvalue LONGTEXT NULL,
    newvalue LONGTEXT NULL,
    KEY adminrunrow_run (runid, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The mailing list: contact people kept apart from the members, one row per
-- line of an imported file, every field stored as read (the import adds no
-- check against rows already there: a file imported twice lists each contact
-- twice). No other table refers to it.
CREATE TABLE IF NOT EXISTS maillist (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    FirstName TEXT NULL DEFAULT NULL,
    LastName TEXT NULL DEFAULT NULL,
    TelHome TEXT NULL DEFAULT NULL,
    TelWork TEXT NULL DEFAULT NULL,
    TelCell TEXT NULL DEFAULT NULL,
    Address1 TEXT NULL DEFAULT NULL,
    Address2 TEXT NULL DEFAULT NULL,
    City TEXT NULL DEFAULT NULL,
    Zip TEXT NULL DEFAULT NULL,
    EMail TEXT NULL DEFAULT NULL,
    IdNo TEXT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The archives of the audit table, with the columns of `accesslog`: old
-- audit rows move into `accesslogOld`, and the oldest of those on into
-- `accesslogOld1`, each row taking a key of the archive's own. The member
-- access report reads a member's rows of each by date.
CREATE TABLE IF NOT EXISTS accesslogOld (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    `Date` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    `Member` VARCHAR(20) NOT NULL DEFAULT '',
    `Description` VARCHAR(1000) NOT NULL DEFAULT '',
    mac VARCHAR(30) NOT NULL DEFAULT '',
    KEY accesslogOld_member (`Member`, `Date`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS accesslogOld1 LIKE accesslogOld;

-- The office document stores and the employment contracts.

-- Operating procedures: one rich-text document a row, named "<chapter>.<rest>".
-- branch, branch1 and branch2 name who reads it: a branch, "Funeral" (the
-- funeral branches), "Admin" (head-office staff), "All", or nothing.
CREATE TABLE IF NOT EXISTS ops (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    opname VARCHAR(255) NOT NULL DEFAULT '',
    opdesc VARCHAR(255) NOT NULL DEFAULT '',
    branch VARCHAR(60) NOT NULL DEFAULT '',
    branch1 VARCHAR(60) NOT NULL DEFAULT '',
    branch2 VARCHAR(60) NOT NULL DEFAULT '',
    -- Three security-class flags, "0" or "1"; a shorter value reads padded with "0".
    secure VARCHAR(3) NOT NULL DEFAULT '000',
    optext MEDIUMTEXT NULL,
    KEY ops_opname (opname)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Standing instructions to staff: the columns and meanings of ops.
CREATE TABLE IF NOT EXISTS instruct (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    opname VARCHAR(255) NOT NULL DEFAULT '',
    opdesc VARCHAR(255) NOT NULL DEFAULT '',
    branch VARCHAR(60) NOT NULL DEFAULT '',
    branch1 VARCHAR(60) NOT NULL DEFAULT '',
    branch2 VARCHAR(60) NOT NULL DEFAULT '',
    secure VARCHAR(3) NOT NULL DEFAULT '000',
    optext MEDIUMTEXT NULL,
    KEY instruct_opname (opname)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Each employee's signed contract, a PDF; empname is the operator's users.Name.
-- contr is null when no document could be loaded.
CREATE TABLE IF NOT EXISTS contracts (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    empname VARCHAR(60) NOT NULL DEFAULT '',
    contr LONGBLOB NULL,
    KEY contracts_empname (empname)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The contact book: each operator's contacts, shared with the operator's
-- branch (as it was when the contact was added) when canview is "Y".
CREATE TABLE IF NOT EXISTS contacts (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    comp VARCHAR(100) NOT NULL DEFAULT '',
    pers VARCHAR(100) NOT NULL DEFAULT '',
    telland VARCHAR(40) NOT NULL DEFAULT '',
    telcell VARCHAR(40) NOT NULL DEFAULT '',
    add1 VARCHAR(100) NOT NULL DEFAULT '',
    add2 VARCHAR(100) NOT NULL DEFAULT '',
    add3 VARCHAR(100) NOT NULL DEFAULT '',
    username VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    canview VARCHAR(1) NOT NULL DEFAULT 'N',
    KEY contacts_username (username),
    KEY contacts_branch (branch, canview)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The complaints register; resolved is "N" while a complaint is open.
-- comdet and notes hold lines, each followed by "}". postsend holds a
-- "1" or "0" a letter (the 3-week, then the 6-week); a letter's sender
-- is "nobody" until it is marked sent. A document slot imagN is free while
-- its imagNdesc is empty.
CREATE TABLE IF NOT EXISTS complain (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    subdate DATETIME NULL DEFAULT NULL,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    cname VARCHAR(120) NOT NULL DEFAULT '',
    member VARCHAR(20) NOT NULL DEFAULT '',
    resolved VARCHAR(1) NOT NULL DEFAULT 'N',
    user VARCHAR(60) NOT NULL DEFAULT '',
    mname VARCHAR(120) NOT NULL DEFAULT '',
    mid VARCHAR(30) NOT NULL DEFAULT '',
    maddress VARCHAR(255) NOT NULL DEFAULT '',
    mtelhome VARCHAR(30) NOT NULL DEFAULT '',
    mtelwork VARCHAR(30) NOT NULL DEFAULT '',
    mtelcell VARCHAR(30) NOT NULL DEFAULT '',
    cid VARCHAR(30) NOT NULL DEFAULT '',
    caddress VARCHAR(255) NOT NULL DEFAULT '',
    ctellhome VARCHAR(30) NOT NULL DEFAULT '',
    ctellwork VARCHAR(30) NOT NULL DEFAULT '',
    ctellcell VARCHAR(30) NOT NULL DEFAULT '',
    relate VARCHAR(60) NOT NULL DEFAULT '',
    bodynr VARCHAR(30) NOT NULL DEFAULT '',
    comcat VARCHAR(60) NOT NULL DEFAULT '',
    comdet TEXT NULL DEFAULT NULL,
    notes TEXT NULL DEFAULT NULL,
    letter1 DATE NULL DEFAULT NULL,
    letter2 DATE NULL DEFAULT NULL,
    postsend VARCHAR(6) NOT NULL DEFAULT '',
    letter1by VARCHAR(60) NOT NULL DEFAULT '',
    letter2by VARCHAR(60) NOT NULL DEFAULT '',
    letter1send DATETIME NULL DEFAULT NULL,
    letter2send DATETIME NULL DEFAULT NULL,
    received VARCHAR(1) NOT NULL DEFAULT '0',
    imag1 LONGBLOB NULL DEFAULT NULL,
    imag2 LONGBLOB NULL DEFAULT NULL,
    imag3 LONGBLOB NULL DEFAULT NULL,
    imag4 LONGBLOB NULL DEFAULT NULL,
    imag5 LONGBLOB NULL DEFAULT NULL,
    imag1desc VARCHAR(120) NOT NULL DEFAULT '',
    imag2desc VARCHAR(120) NOT NULL DEFAULT '',
    imag3desc VARCHAR(120) NOT NULL DEFAULT '',
    imag4desc VARCHAR(120) NOT NULL DEFAULT '',
    imag5desc VARCHAR(120) NOT NULL DEFAULT '',
    KEY complain_resolved (resolved),
    KEY complain_cid (cid),
    KEY complain_member (member)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The CV register: a CV received at a branch (recbranch) or at head office,
-- its branch interview (brintday, brintres: empty until given, brintuser
-- and brintusdate who last changed it), head office's three stages
-- (telephone interview, driving test, final interview: who, result, date),
-- notes and the CV document. intres "declined" hides it from the register.
CREATE TABLE IF NOT EXISTS cvreg (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    cvname VARCHAR(120) NOT NULL DEFAULT '',
    cvid VARCHAR(30) NOT NULL DEFAULT '',
    cvdate DATETIME NULL DEFAULT NULL,
    datedone DATETIME NULL DEFAULT NULL,
    brintday DATETIME NULL DEFAULT NULL,
    brintres TEXT NULL DEFAULT NULL,
    cvcat VARCHAR(60) NOT NULL DEFAULT '',
    recbranch VARCHAR(50) NOT NULL DEFAULT '',
    intres VARCHAR(30) NOT NULL DEFAULT '',
    recuser VARCHAR(60) NOT NULL DEFAULT '',
    brintuser VARCHAR(60) NOT NULL DEFAULT '',
    brintusdate DATETIME NULL DEFAULT NULL,
    telintuser VARCHAR(60) NOT NULL DEFAULT '',
    telintres VARCHAR(60) NOT NULL DEFAULT '',
    telintdate DATETIME NULL DEFAULT NULL,
    drivuser VARCHAR(60) NOT NULL DEFAULT '',
    drivres VARCHAR(60) NOT NULL DEFAULT '',
    drivdate DATETIME NULL DEFAULT NULL,
    intuser VARCHAR(60) NOT NULL DEFAULT '',
    intdate DATETIME NULL DEFAULT NULL,
    cvnote TEXT NULL DEFAULT NULL,
    cvimag LONGBLOB NULL DEFAULT NULL,
    KEY cvreg_recbranch (recbranch),
    KEY cvreg_cvid (cvid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The form (a PDF) attached to an operating procedure: one row per procedure
-- name, made at the first upload by user at imagedate; later uploads replace
-- image1 only. The name is compared exactly, as the procedure's own.
CREATE TABLE IF NOT EXISTS opimage (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    opname VARCHAR(255) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
    user VARCHAR(60) NOT NULL DEFAULT '',
    imagedate DATETIME NULL DEFAULT NULL,
    image1 LONGBLOB NULL,
    UNIQUE KEY opimage_opname (opname)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The read-and-sign register of the operating procedures: an employee
-- (users.Name) given a procedure (its opname) to read at date, signed
-- (hsign "Y") on signdate, written "y/m/d" without leading zeros;
-- unsigned: "N" and "1970/01/01". The same procedure may be given twice.
CREATE TABLE IF NOT EXISTS opsread (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    name VARCHAR(60) NOT NULL DEFAULT '',
    date DATETIME NULL DEFAULT NULL,
    description VARCHAR(255) NOT NULL DEFAULT '',
    hsign VARCHAR(1) NOT NULL DEFAULT 'N',
    signdate VARCHAR(10) NOT NULL DEFAULT '1970/01/01',
    KEY opsread_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The read-and-sign register of the instructions and the training manuals:
-- the columns and meanings of opsread.
CREATE TABLE IF NOT EXISTS insread (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    name VARCHAR(60) NOT NULL DEFAULT '',
    date DATETIME NULL DEFAULT NULL,
    description VARCHAR(255) NOT NULL DEFAULT '',
    hsign VARCHAR(1) NOT NULL DEFAULT 'N',
    signdate VARCHAR(10) NOT NULL DEFAULT '1970/01/01',
    KEY insread_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The help index: one named picture a help entry, its pages one below the
-- other as one JPEG (helptext), each page 737 pixels high. Name and
-- description 100 characters; pages and width whole numbers from 1.
CREATE TABLE IF NOT EXISTS systemhelp (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    helpname VARCHAR(100) NOT NULL DEFAULT '',
    helpdesc VARCHAR(100) NOT NULL DEFAULT '',
    nrpages INT NOT NULL DEFAULT 1,
    pagesw INT NOT NULL DEFAULT 1,
    helptext LONGBLOB NULL,
    KEY systemhelp_helpname (helpname)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The training manuals: the columns of instruct without the security
-- classes; imag1 holds the manual's file (a PDF), empty until uploaded.
-- Their read-and-sign rows are kept in insread.
CREATE TABLE IF NOT EXISTS trainme (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    opname VARCHAR(255) NOT NULL DEFAULT '',
    opdesc VARCHAR(255) NOT NULL DEFAULT '',
    branch VARCHAR(60) NOT NULL DEFAULT '',
    branch1 VARCHAR(60) NOT NULL DEFAULT '',
    branch2 VARCHAR(60) NOT NULL DEFAULT '',
    optext MEDIUMTEXT NULL,
    imag1 LONGBLOB NULL,
    KEY trainme_opname (opname)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

