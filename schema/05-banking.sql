-- Bankings of a branch's takings: one row per deposit. Every value is
-- written as text; the review columns (status, donewho, donedate, notes)
-- stay null until head office reviews the banking.

CREATE TABLE IF NOT EXISTS banki (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    firstrec VARCHAR(20) NOT NULL DEFAULT '',
    lastrec VARCHAR(20) NOT NULL DEFAULT '',
    -- Whole rands, except funtot and banktot: rands and cents ("1500.00").
    memtot VARCHAR(20) NOT NULL DEFAULT '',
    -- The lists: each number or name preceded by a blank.
    funrec TEXT NULL,
    funtot VARCHAR(20) NOT NULL DEFAULT '',
    newmem TEXT NULL,
    newmemtot VARCHAR(20) NOT NULL DEFAULT '',
    cards TEXT NULL,
    cardstot VARCHAR(20) NOT NULL DEFAULT '',
    amenddet TEXT NULL,
    amendam VARCHAR(20) NOT NULL DEFAULT '',
    banktot VARCHAR(20) NOT NULL DEFAULT '',
    bankleft VARCHAR(20) NOT NULL DEFAULT '',
    bankname VARCHAR(50) NOT NULL DEFAULT '',
    `status` VARCHAR(20) NULL DEFAULT NULL,
    donewho VARCHAR(100) NULL DEFAULT NULL,
    donedate DATETIME NULL DEFAULT NULL,
    notes TEXT NULL,
    -- The lists select by status and branch, newest first.
    KEY banki_status (`status`, branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The takings a banking gathers from other screens. Only the columns the
-- banking reads are here; the screens that write these rows add theirs.

-- Funeral, coffin, flower and tombstone receipts (`funrec`) are made with
-- the funeral side's tables.

-- Receipts for membership cards; amount in whole rands.
CREATE TABLE IF NOT EXISTS cardreceipt (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    branch VARCHAR(50) NOT NULL DEFAULT '',
    `date` DATETIME NULL DEFAULT NULL,
    receiptnr VARCHAR(30) NOT NULL DEFAULT '',
    amount VARCHAR(20) NOT NULL DEFAULT '0',
    KEY cardreceipt_branch (branch, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Proofs of deposit of a banking: PDF files stored whole, one row a file.
CREATE TABLE IF NOT EXISTS bankimag (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    datedone DATETIME NULL DEFAULT NULL,
    -- The banking (banki.tranid) the file belongs to.
    banktran INT NOT NULL DEFAULT 0,
    imag1 LONGBLOB NULL,
    KEY bankimag_banking (banktran, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The debit and stop-order cut-off calendar. A "Debit" row belongs to the
-- debit date in debitdate ("2018/3/15"); a "Stop" row has no debit date and
-- belongs to the month its own cut-off date lies in. `period` keys the row
-- a save made for its period (the debit date, or "2026/7" for a "Stop"
-- row, null again once that row is moved into another month), so that two
-- saves of one period at once make one row.
CREATE TABLE IF NOT EXISTS cutdate (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    whatcut VARCHAR(10) NOT NULL DEFAULT '',
    cutdate DATE NULL DEFAULT NULL,
    debitdate VARCHAR(12) NULL DEFAULT NULL,
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    datemod DATETIME NULL DEFAULT NULL,
    period VARCHAR(12) NULL DEFAULT NULL,
    UNIQUE KEY cutdate_period (whatcut, period),
    KEY cutdate_debit (whatcut, debitdate),
    KEY cutdate_stop (whatcut, cutdate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
