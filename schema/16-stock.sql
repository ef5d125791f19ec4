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
