-- Policy document requests and the receipts for payments that are not
-- premiums. Every column has a default, so a writer that names only its own
-- columns succeeds under strict mode.

-- One row per request for a copy of a policy's documents; it waits until
-- the documents were sent.
CREATE TABLE IF NOT EXISTS docrequest (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- Server time of the request.
    reqdate DATETIME NULL DEFAULT NULL,
    requser VARCHAR(100) NOT NULL DEFAULT '',
    -- "Waiting" when recorded, "Done" once the documents were sent.
    `status` VARCHAR(20) NOT NULL DEFAULT 'Waiting',
    -- Who confirmed the sending, and when; empty while waiting.
    statususer VARCHAR(100) NOT NULL DEFAULT '',
    statusdate DATETIME NULL DEFAULT NULL,
    -- The list shows the requests of one status in stored order.
    KEY docrequest_status (`status`, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per receipt for a payment that is not a premium (document
-- requests, cash sales of stock), numbered from the branch's `otherrec`.
CREATE TABLE IF NOT EXISTS otherkwit (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    RecNr VARCHAR(20) NOT NULL DEFAULT '',
    RecDate DATETIME NULL DEFAULT NULL,
    -- Rand, as text.
    RecAmount VARCHAR(20) NOT NULL DEFAULT '',
    PaidFor VARCHAR(100) NOT NULL DEFAULT '',
    Comments VARCHAR(255) NOT NULL DEFAULT '',
    `User` VARCHAR(100) NOT NULL DEFAULT '',
    DateMod DATETIME NULL DEFAULT NULL,
    Branch VARCHAR(50) NOT NULL DEFAULT '',
    -- The report screen selects by a window of DateMod.
    KEY otherkwit_datemod (DateMod),
    KEY otherkwit_number (Branch, RecNr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
