-- The workflow of a claim opened by a signed claim notification: its summary
-- (the deceased, the three tasks of the claims staff, and later the parlour,
-- doctor, mortuary, amounts and bank details of the insurer's claim form),
-- and the checklist of the documents the claim needs.
--
-- Every column of the summary is text but the key. The claim points to its
-- summary through `claims`.`summid`, the checklist through `claimsumm`.

CREATE TABLE IF NOT EXISTS claimsumm (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- `tasks`.`tranid` of the enquiry, claim and payment-method tasks; the
    -- last empty when the policy's payment method needs none.
    taskenq VARCHAR(20) NOT NULL DEFAULT '',
    taskclaim VARCHAR(20) NOT NULL DEFAULT '',
    taskpay VARCHAR(20) NOT NULL DEFAULT '',
    deceased VARCHAR(255) NOT NULL DEFAULT '',
    -- The kind of the deceased's list entry: "MainMember", "Stillborn" or
    -- the dependant's relationship word as listed.
    relate VARCHAR(60) NOT NULL DEFAULT '',
    decid VARCHAR(20) NOT NULL DEFAULT '',
    parlour VARCHAR(255) NOT NULL DEFAULT '',
    parlourtel VARCHAR(60) NOT NULL DEFAULT '',
    claimaddress VARCHAR(255) NOT NULL DEFAULT '',
    claimcode VARCHAR(20) NOT NULL DEFAULT '',
    doctorname VARCHAR(255) NOT NULL DEFAULT '',
    practicenumber VARCHAR(60) NOT NULL DEFAULT '',
    mortuaryname VARCHAR(255) NOT NULL DEFAULT '',
    morttelnr VARCHAR(60) NOT NULL DEFAULT '',
    -- Rand amounts as typed.
    paidclient VARCHAR(30) NOT NULL DEFAULT '',
    paidparlour VARCHAR(30) NOT NULL DEFAULT '',
    nameaccount VARCHAR(255) NOT NULL DEFAULT '',
    accnr VARCHAR(40) NOT NULL DEFAULT '',
    branchcode VARCHAR(20) NOT NULL DEFAULT '',
    namebank VARCHAR(100) NOT NULL DEFAULT '',
    bankbranch VARCHAR(100) NOT NULL DEFAULT '',
    acctype VARCHAR(30) NOT NULL DEFAULT '',
    KEY claimsumm_lidno (lidno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per document on a claim's checklist, from code group 47. A
-- document is outstanding while `doc1user` is empty; the three completion
-- columns are NULL when the row is made.
CREATE TABLE IF NOT EXISTS claimdoc (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- `claimsumm`.`tranid` of the claim.
    claimsumm VARCHAR(20) NOT NULL DEFAULT '',
    doc1 VARCHAR(255) NOT NULL DEFAULT '',
    -- "Claim Docs Sign", "Claim Docs Upload" or "Claim Docs Print".
    whatdoc VARCHAR(255) NOT NULL DEFAULT '',
    doc1user VARCHAR(100) NULL DEFAULT NULL,
    doc1date DATETIME NULL DEFAULT NULL,
    -- "Y" when marked not needed.
    notneeded VARCHAR(1) NULL DEFAULT NULL,
    KEY claimdoc_claim (lidno, claimsumm)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
