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
