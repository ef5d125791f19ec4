-- The counter's work of the day the database is made, as the Korvash clerk
-- did it, and the month's debit order run: a policy taken on this morning
-- (recruited by the field agent, with a child) with its first premium and
-- its scanned documents, post sent and received, premiums received (one with a discount, one cancelled again),
-- a document request paid for, a payment on a coming funeral, and the
-- member screen's access rows. Times are hours of the day, so the rows
-- fall in the report screen's default period of today. The branch
-- counters continue after the numbers used here.

INSERT INTO lededata (lidno, sur, ini, shortname, orgid, lidtipe, gebdat, aanstdat, troustat, pobox, street, city,
                      zip, physline1, physline2, physcode, idno, sex, taal, telh, opmaak, email, joindat, eisdat,
                      bettot, betmet, premie, initialpayment, mndagter, coveramount, aantafh, `status`, datadr,
                      recruiter, recruitdate, benefname, benefid, benefrelation, branch, cardsprinted, newprelidno)
VALUES
    ('00001005', 'Khumalo', 'Lindiwe', 'Ms', '1', '1', '1992/8/14', CURDATE(), '2', '', 'PO Box 230', 'Korvash', '1200',
     '7 Mimosa Lane', 'Korvash', '1201', '9208140123084', '2', '2', '', '074 555 1005', 'lindiwe.k@example.com',
     CURDATE(), CURDATE() + INTERVAL 6 MONTH, LAST_DAY(CURDATE()), '1', '105', '105', '0', '10000', '1', '3', CURDATE(),
     'Field Agent', CURDATE() + INTERVAL 8 HOUR + INTERVAL 40 MINUTE, 'Sibusiso Khumalo', '', 'Brother', 'Korvash',
     '0', '');
INSERT INTO afhank (lidno, sur, ini, gebdat, verwskap, sex, idno, premie, `status`, joindate, StatusDate) VALUES
    ('00001005', 'Khumalo', 'Ayanda', '2019/3/2', '2', '1', '1903025009089', '15', 'ACTIVE', CURDATE(), CURDATE());

-- Member receipts: the debit order run of 20 days ago at head office, then
-- the counter: the new policy's first premium, a cash premium, a premium
-- with a discount and the bank's fee on it, and one received on the wrong
-- policy and cancelled. Each pays the month the database is made: the family
-- and the cash policy are paid up to its end, and the third policy stays in
-- arrears, its receipt cancelled.
INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, OrgID, GroupID,
                     InsurerContr, Bettot, II, mac, datemod, Payer_Name, Payer_Rel, cardused, discount)
VALUES
    ('00001001', '1', CURDATE() - INTERVAL 20 DAY + INTERVAL 6 HOUR, '150', 'Debit Order', '3', '0',
     'System Administrator', '150', '1', '2', '60', LAST_DAY(CURDATE() - INTERVAL 1 MONTH), '', '',
     CURDATE() - INTERVAL 20 DAY + INTERVAL 6 HOUR,
     '', '', 'N', ''),
    ('00001005', '1', CURDATE() + INTERVAL 9 HOUR + INTERVAL 10 MINUTE, '105', 'Initial Payment', '1', '105',
     'Nomvula Mokoena-Khumalo', '105', '1', '1', '36', LAST_DAY(CURDATE()), '', '00-1A-2B-3C-4D-5E',
     CURDATE() + INTERVAL 9 HOUR + INTERVAL 10 MINUTE, 'Lindiwe Khumalo', 'Self', 'N', ''),
    ('00001002', '2', CURDATE() + INTERVAL 10 HOUR + INTERVAL 25 MINUTE, '90', 'Premium', '1', '0',
     'Nomvula Mokoena-Khumalo', '90', '1', '1', '36', LAST_DAY(CURDATE()), '', '00-1A-2B-3C-4D-5E',
     CURDATE() + INTERVAL 10 HOUR + INTERVAL 25 MINUTE, 'Anna van der Merwe', 'Self', 'N', ''),
    ('00001001', '3', CURDATE() + INTERVAL 11 HOUR + INTERVAL 40 MINUTE, '140', 'Premium', '3', '0',
     'Nomvula Mokoena-Khumalo', '150', '1', '2', '60', LAST_DAY(CURDATE()), '', '00-1A-2B-3C-4D-5E',
     CURDATE() + INTERVAL 11 HOUR + INTERVAL 40 MINUTE, 'Lerato Mokoena', 'Spouse', 'Y', '10'),
    ('00001003', '4', CURDATE() + INTERVAL 12 HOUR + INTERVAL 5 MINUTE, '90', 'Premium', '3', '0',
     'Nomvula Mokoena-Khumalo', '90', '2', '1', '36', LAST_DAY(CURDATE() - INTERVAL 1 MONTH), '',
     '00-1A-2B-3C-4D-5E',
     CURDATE() + INTERVAL 12 HOUR + INTERVAL 5 MINUTE, 'Sipho Dlamini', 'Self', 'N', ''),
    ('00001003', '4', CURDATE() + INTERVAL 12 HOUR + INTERVAL 20 MINUTE, '-90', 'Cancelled Receipt', '3', '0',
     'Nomvula Mokoena-Khumalo', '90', '2', '1', '0', LAST_DAY(CURDATE() - INTERVAL 2 MONTH), '',
     '00-1A-2B-3C-4D-5E',
     CURDATE() + INTERVAL 12 HOUR + INTERVAL 20 MINUTE, '', '', 'N', ''),
    ('00001001', '5', CURDATE() + INTERVAL 11 HOUR + INTERVAL 42 MINUTE, '10', 'Bank Fees', '3', '0',
     'Nomvula Mokoena-Khumalo', '150', '1', '2', '0', LAST_DAY(CURDATE()), '', '00-1A-2B-3C-4D-5E',
     CURDATE() + INTERVAL 11 HOUR + INTERVAL 42 MINUTE, 'Lerato Mokoena', 'Spouse', 'N', '');
UPDATE lededata SET bettot = LAST_DAY(CURDATE()) WHERE lidno IN ('00001001', '00001002');

-- Post: a new membership card for the family policy, sent this morning,
-- and the cash policy's schedule, received by the member and its signed
-- slip back at head office.
INSERT INTO postsend (lidno, lidbranch, sendby, whatsend, datesend, recby, recbranch, recdate, formback, formbackdate)
VALUES
    ('00001001', 'Korvash', 'System Administrator', 'Membership card', CURDATE() + INTERVAL 7 HOUR + INTERVAL 45 MINUTE,
     'nobody', '', NULL, '', NULL),
    ('00001002', 'Dravell', 'System Administrator', 'Policy schedule', CURDATE() - INTERVAL 10 DAY + INTERVAL 8 HOUR,
     'Anna van der Merwe', 'Dravell', CURDATE() - INTERVAL 8 DAY + INTERVAL 11 HOUR, 'Nomvula Mokoena-Khumalo',
     CURDATE() - INTERVAL 7 DAY + INTERVAL 10 HOUR);

-- Documents requested and paid for at the counter: one sent already, one
-- of today still waiting.
INSERT INTO docrequest (lidno, reqdate, requser, `status`, statususer, statusdate) VALUES
    ('00001004', CURDATE() - INTERVAL 4 DAY + INTERVAL 15 HOUR, 'Nomvula Mokoena-Khumalo', 'Done',
     'System Administrator', CURDATE() - INTERVAL 2 DAY + INTERVAL 9 HOUR),
    ('00001002', CURDATE() + INTERVAL 13 HOUR + INTERVAL 30 MINUTE, 'Nomvula Mokoena-Khumalo', 'Waiting', '', NULL);
INSERT INTO otherkwit (RecNr, RecDate, RecAmount, PaidFor, Comments, `User`, DateMod, Branch) VALUES
    ('1', CURDATE() - INTERVAL 4 DAY + INTERVAL 15 HOUR, '120', 'Docs : Policy', 'Docs : Policy',
     'Nomvula Mokoena-Khumalo', CURDATE() - INTERVAL 4 DAY + INTERVAL 15 HOUR, 'Korvash'),
    ('2', CURDATE() + INTERVAL 13 HOUR + INTERVAL 30 MINUTE, '120', 'Docs : Policy', 'Docs : Policy',
     'Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 13 HOUR + INTERVAL 30 MINUTE, 'Korvash');

-- A payment towards tomorrow's funeral, authorised at the branch.
INSERT INTO funrec (RecNr, what, branch, `User`, RecDate, DateMod, Payer, Amount, Balance, Comments, deceased, decid,
                    MortNo, payerCont, authname, authdate)
VALUES
    (1, 'Funeral', 'Korvash', 'Nomvula Mokoena-Khumalo', CURDATE(), CURDATE() + INTERVAL 14 HOUR + INTERVAL 10 MINUTE,
     'Maria van Wyk', '1500', '0', 'Deposit, "tent & chairs"', 'Pieter van Wyk', '6511025800087', 'KO0000102',
     '083 555 0147', 'Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 14 HOUR + INTERVAL 15 MINUTE);

-- The new policy's application and identity document, and an identity
-- document filed on the family policy, scanned at the counter (a small
-- grey strip stands in for each scan).
INSERT INTO imagelibrary05 (LidNo, `Description`, ImageType, `user`, Datemod, ImageBlob) VALUES
    ('00001005', 'Application Form', 'bmp', 'Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 9 HOUR,
     X'424D960000000000000036000000280000000800000004000000010018000000000060000000130B0000130B00000000000000000000787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFA'),
    ('00001005', 'ID Document', 'bmp', 'Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 9 HOUR + INTERVAL 2 MINUTE,
     X'424D960000000000000036000000280000000800000004000000010018000000000060000000130B0000130B00000000000000000000787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFA');
INSERT INTO imagelibrary01 (LidNo, `Description`, ImageType, `user`, Datemod, ImageBlob) VALUES
    ('00001001', 'ID Document Lerato', 'bmp', 'Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 11 HOUR + INTERVAL 45 MINUTE,
     X'424D960000000000000036000000280000000800000004000000010018000000000060000000130B0000130B00000000000000000000787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878787878FAFAFAFAFAFA787878FAFAFAFAFAFA787878FAFAFA');

-- What the member screen wrote while the clerk worked.
INSERT INTO accesslog (`User`, `Date`, `Member`, `Description`, mac) VALUES
    ('Nomvula Mokoena-Khumalo', CURDATE() - INTERVAL 3 DAY + INTERVAL 10 HOUR, '00001001', 'Member info opened.',
     '00-1A-2B-3C-4D-5E'),
    ('Nomvula Mokoena-Khumalo', CURDATE() - INTERVAL 3 DAY + INTERVAL 10 HOUR + INTERVAL 1 MINUTE, '00001001',
     'Dependants Viewed.', '00-1A-2B-3C-4D-5E'),
    ('Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 9 HOUR + INTERVAL 10 MINUTE, '00001005',
     'Current Printer : Receipt', '00-1A-2B-3C-4D-5E'),
    ('Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 11 HOUR + INTERVAL 38 MINUTE, '00001001', 'Member info opened.',
     '00-1A-2B-3C-4D-5E'),
    ('Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 11 HOUR + INTERVAL 40 MINUTE, '00001001',
     'Current Printer : Receipt', '00-1A-2B-3C-4D-5E'),
    ('Nomvula Mokoena-Khumalo', CURDATE() + INTERVAL 12 HOUR + INTERVAL 20 MINUTE, '00001003',
     'Receipt cancelled : 4 + R 90 Branch : Korvash', '00-1A-2B-3C-4D-5E');

-- A new member's number is the lowest free one from 7 below the branch's
-- member counter: 1013 makes the next member at either branch 00001006.
UPDATE branch SET NextRec = '6', otherrec = '3', funrec = '2', nextmember = '1013' WHERE branchname = 'Korvash';
UPDATE branch SET NextRec = '2', nextmember = '1013' WHERE branchname = 'Head Office';
