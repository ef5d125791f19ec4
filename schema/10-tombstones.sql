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
