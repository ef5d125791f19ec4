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
