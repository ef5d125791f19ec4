-- Seed data of a new database: the branches, the installation row and the
-- code groups that login loads. No operator is seeded here: scripts/run
-- creates the first operator with a password generated for that database
-- (brannock-seed-operator), so no password is ever kept in a file.

INSERT INTO branch (branchname, BranchTel, BranchFax, funbr) VALUES
    ('Head Office', '011 555 0100', '011 555 0101', 'Y'),
    ('Korvash', '013 555 0200', '013 555 0201', 'Y'),
    ('Dravell', '015 555 0300', '015 555 0301', 'N');

-- The two authorisation codes are drawn at random for each new database, so
-- no database starts with a known (or an empty) code.
INSERT INTO install (Inst_Id, canrecauth, Km_Rate, LongName, inst_naam, inst_naam2, inst_tel, inst_fax) VALUES
    (UPPER(LEFT(SHA2(CONCAT(UUID(), RAND()), 256), 10)), UPPER(LEFT(SHA2(CONCAT(UUID(), RAND()), 256), 10)),
     8, 'Insurance Services', 'Brannock', '', '011 555 0100', '011 555 0101');

-- Code groups read at login, in GenericID order. GenericDescriptionAFR is
-- "0" where a group does not use it.
INSERT INTO generics (GenGroupID, GenericID, GenericDescriptionENG, GenericDescriptionAFR, BranchDesc) VALUES
    -- The member screen shows code c of groups 3, 10, 11, 12, 32 and 33 as
    -- item c - 1 of its list, so these groups run 1, 2, 3 ... without gaps.
    -- 3: payment methods
    (3, 1, 'Cash', '0', ''),
    (3, 2, 'Direct Deposit', '0', ''),
    (3, 3, 'Debit Order', '0', ''),
    (3, 4, 'Postal Payment', '0', ''),
    (3, 5, 'External Payments', '0', ''),
    (3, 6, 'Stop Order', '0', ''),
    (3, 7, 'Debit + Stop Order', '0', ''),
    (3, 8, 'Debit', '0', ''),
    (3, 9, 'Staff Payment', '0', ''),
    (3, 10, 'Pensioners', '0', ''),
    -- 10: member statuses; no policy is written with codes 1, 2 or 5, whose
    -- rows only keep the later codes in their places. The words are the
    -- ones the program compares, in capitals: the status report files a
    -- change by them exactly, and a dependant's status is stored as one.
    (10, 1, 'Code 1', '0', ''),
    (10, 2, 'Code 2', '0', ''),
    (10, 3, 'ACTIVE', '0', ''),
    (10, 4, 'FULLY PAID UP', '0', ''),
    (10, 5, 'Code 5', '0', ''),
    (10, 6, 'CANCELLED', '0', ''),
    (10, 7, 'DECEASED', '0', ''),
    (10, 8, 'RE-JOINED', '0', ''),
    (10, 9, 'SUSPENDED', '0', ''),
    -- 11: languages
    (11, 1, 'Afrikaans', '0', ''),
    (11, 2, 'English', '0', ''),
    -- 12: marital statuses
    (12, 1, 'Married', '0', ''),
    (12, 2, 'Single', '0', ''),
    (12, 3, 'Widowed', '0', ''),
    (12, 4, 'Divorced', '0', ''),
    -- 14: relationships; code 0 is the main member, the lists' first item
    (14, 0, 'MEMBER', '0', ''),
    (14, 1, 'SPOUSE', '0', ''),
    (14, 2, 'CHILD', '0', ''),
    (14, 3, 'WIFE', '0', ''),
    (14, 4, 'HUSBAND', '0', ''),
    (14, 5, 'PARENT', '0', ''),
    (14, 6, 'STUDENT', '0', ''),
    (14, 7, 'CHILD - EXTRA', '0', ''),
    (14, 8, 'CHILD - DISABLED', '0', ''),
    -- 32: companies, numbered 1, 2, 3 ... without gaps
    (32, 1, 'Individual', '0', ''),
    (32, 2, 'Group Scheme', '0', ''),
    -- the company the pensioner deduction files move their members to
    (32, 3, 'Code 3', '0', ''),
    -- 33: policy types, numbered without gaps; BranchDesc the plan name at
    -- branches, GenericDescriptionAFR its branch premium
    (33, 1, 'Basic Plan', '90', 'Basic'),
    (33, 2, 'Family Plan', '150', 'Family'),
    (33, 3, 'Extended Family Plan', '220', 'Extended'),
    -- 41: towns of postal addresses, in capitals as the town table of the
    -- edition settings names them
    (41, 1, 'BRIMHOLLOW', '0', ''),
    (41, 2, 'DRAVELL', '0', ''),
    (41, 3, 'FENROCK', '0', ''),
    (41, 4, 'KORVASH', '0', ''),
    (41, 5, 'SALTREY', '0', ''),
    -- 35: recruiters
    (35, 1, 'Office', '0', ''),
    (35, 2, 'Field Agent', '0', ''),
    -- 43: what a task can be assigned to besides an operator, in the order
    -- the pickers list them: the seven roles, then names that are not a role
    (43, 1, 'HOD', '0', ''),
    (43, 2, 'Cashier', '0', ''),
    (43, 3, 'Manager', '0', ''),
    (43, 4, 'Workshop_Admin', '0', ''),
    (43, 5, 'Workshop_Officials', '0', ''),
    (43, 6, 'Workshop_Official_on_call', '0', ''),
    (43, 7, 'Workshop_Official_not_on_call', '0', ''),
    (43, 8, 'Assistant_Vallo', '0', '');
