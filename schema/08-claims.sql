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
CREATE TABLE IF NOT EXISTS repattrip (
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
