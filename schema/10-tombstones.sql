-- The funeral side's registers that the arrangement wizard, the claims,
-- the banking and the reports read besides their own screens: the body
-- register and the funeral-side receipts.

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
