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
