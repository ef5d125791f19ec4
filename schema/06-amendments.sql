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
