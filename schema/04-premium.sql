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
