-- A few policies with dependants for a new demonstration database: an
-- active family policy on a debit order with an additional policy, a cash
-- policy with a cancelled and a deceased dependant and two raised alerts,
-- and a cancelled policy; each member number is one policy. Paid-up dates
-- count from the day the database is made: the family and the cash policy
-- are paid to the end of last month (the counter pays this month, in
-- 05-counter.sql), the third policy is deliberately two months in arrears
-- (the README's premium at the counter pays it up) and the cancelled one
-- stopped paying in 2022.

INSERT INTO lededata (lidno, sur, ini, shortname, orgid, lidtipe, gebdat, aanstdat, troustat, pobox, street, city,
                      zip, physline1, physline2, physcode, idno, sex, taal, telh, opmaak, email, joindat, eisdat,
                      bettot, betmet, premie, initialpayment, mndagter, coveramount, aantafh, `status`, datadr,
                      recruiter, recruitdate, benefname, benefid, benefrelation, branch, cardsprinted, newprelidno)
VALUES
    ('00001001', 'Mokoena', 'Thabo', 'Mr', '1', '2', '1978/4/12', '2015/2/1', '1', '', 'PO Box 12', 'Korvash',
     '1200', '14 Acacia Street', 'Korvash', '1201', '7804125009082', '1', '2', '013 555 1001', '072 555 1001',
     'thabo@example.com', '2015/2/1', '2015/8/1', LAST_DAY(CURDATE() - INTERVAL 1 MONTH), '3', '150', '150', '20', '15000', '3', '3',
     '2015/2/1', 'Office', '2015/1/20 10:00:00', 'Lerato Mokoena', '8006150123080', 'Spouse', 'Korvash', '1',
     'NNNNNNNNN'),
    ('00001002', 'Van der Merwe', 'Anna', 'Mrs', '1', '1', '1956/9/30', '2010/6/1', '3', '', 'PO Box 88', 'Dravell',
     '1500', '3 Church Road', 'Dravell', '1501', '5609300123083', '2', '1', '015 555 1002', '082 555 1002', '',
     '2010/6/1', '2010/12/1', LAST_DAY(CURDATE() - INTERVAL 1 MONTH), '1', '90', '90', '10', '10000', '2', '3', '2010/6/1', 'Field Agent',
     '2010/5/28 09:30:00', '', '', '', 'Dravell', '0', 'YNNNYNNNN'),
    ('00001003', 'Dlamini', 'Sipho', 'Mr', '2', '1', '1990/1/5', '2020/3/1', '2', '', 'PO Box 5', 'Korvash', '1200',
     '', '', '', '9001055009087', '1', '2', '', '073 555 1003', '', '2020/3/1', '2020/9/1',
     LAST_DAY(CURDATE() - INTERVAL 2 MONTH), '3', '90',
     '90', '0', '10000', '0', '3', '2020/3/1', 'Office', '2020/2/25 08:00:00', '', '', '', 'Korvash', '0', ''),
    ('00001004', 'Naidoo', 'Priya', 'Ms', '1', '1', '1985/7/21', '2012/5/1', '2', '', 'PO Box 41', 'Korvash', '1200',
     '', '', '', '8507210123085', '2', '2', '', '', '', '2012/5/1', '2012/11/1', '2022/6/30', '1', '90', '90', '0',
     '10000', '0', '6', '2022/7/15', 'Office', '2012/4/20 14:00:00', '', '', '', 'Korvash', '1', '');

INSERT INTO afhank (lidno, sur, ini, gebdat, verwskap, sex, idno, premie, `status`, joindate, StatusDate) VALUES
    ('00001001', 'Mokoena', 'Lerato', '1980/6/15', '1', '2', '8006150123080', '30', 'ACTIVE', '2015/2/1', '2015/2/1'),
    ('00001001', 'Mokoena', 'Kagiso', '2003/10/2', '2', '1', '0310025009088', '15', 'ACTIVE', '2015/2/1', '2015/2/1'),
    ('00001001', 'Mokoena', 'Naledi', '2009/1/20', '2', '2', '0901200000080', '15', 'Re-Joined', '2015/2/1', '2021/4/1'),
    ('00001002', 'Van der Merwe', 'Pieter', '1952/3/3', '4', '1', '5203035009088', '0', 'DECEASED', '2010/6/1', '2021/8/9'),
    ('00001002', 'Van der Merwe', 'Elsa', '1984/11/11', '2', '2', '8411110123081', '0', 'CANCELLED', '2010/6/1', '2018/1/31');

-- The family policy also pays the premium of the third policy.
INSERT INTO extrapol (mainpol, secpol1, secpol1premie) VALUES ('00001001', '00001003', '90');

INSERT INTO tbldebitorder (lidno, Rek_Naam, Rek_No, Tipe_Rek, BankName, TakKode, Dat1, Kere) VALUES
    ('00001001', 'T Mokoena', '62001234567', 'Cheque', 'First Bank', '250655', '2015/3/1', '25');

INSERT INTO postsend (lidno, whatsend, datesend, recby, recbranch) VALUES
    ('00001002', 'Membership card', '2024/2/1 10:00:00', 'nobody', '');

-- The policies' history as the member screen recorded it: the third
-- policy's plan change after joining, and the cancelled policy's status
-- change; then the counter's changes of today: the family policy back from
-- the Extended Family Plan to the Family Plan, and the third policy active
-- again after its suspension.
INSERT INTO lidbeweeg (LidBeweegKode, LidNo, `now`, prev, `blank`, BeweegDatum, `user`, currprem, currdep) VALUES
    ('2', '00001003', '1', '2', '1', '2021-04-01', 'System Administrator', '90', '0'),
    ('3', '00001004', '6', '3', '1', '2022-07-15', 'System Administrator', '90', '0'),
    ('2', '00001001', '2', '3', '2', CURDATE(), 'Nomvula Mokoena-Khumalo', '220', '3'),
    ('3', '00001003', '3', '9', '1', CURDATE(), 'Nomvula Mokoena-Khumalo', '90', '0');

-- The cash policy carries a grocery benefit of R 5 000, R 5 of its premium.
UPDATE lededata SET grocery = '5000' WHERE lidno = '00001002';

-- When the cash policy's two alerts were raised (its postal address some
-- weeks ago, its dependants today), and what the operators noted.
UPDATE lededata SET aldate1 = NOW() - INTERVAL 20 DAY, aldate5 = NOW() WHERE lidno = '00001002';
INSERT INTO alert (lidno, `user`, what, comments, whena) VALUES
    ('00001002', 'Nomvula Mokoena-Khumalo', 'Postal address incorrect', 'Post returned: "PO Box 88" is closed',
     NOW() - INTERVAL 20 DAY),
    ('00001002', 'System Administrator', 'Check Dependants', 'Member asks whether Elsa, cancelled in 2018, may rejoin',
     NOW());
