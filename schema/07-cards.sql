-- Membership cards: the requests that wait for the card printer, the
-- printed card fronts, and the receipts for paid replacement cards. Every
-- column has a default, so a writer that names only its own columns
-- succeeds under strict mode.

-- One row per card request; the card printer works the waiting ones in key order.
CREATE TABLE IF NOT EXISTS cardrequest (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    -- Server time of the request.
    Reqdate DATETIME NULL DEFAULT NULL,
    `operator` VARCHAR(100) NOT NULL DEFAULT '',
    -- "Waiting" until a card front is printed for the member, then "Done".
    `status` VARCHAR(20) NOT NULL DEFAULT 'Waiting',
    -- The card receipt of a paid request; empty for a free one.
    receiptNr VARCHAR(30) NOT NULL DEFAULT '',
    KEY cardrequest_member (lidno, `status`),
    KEY cardrequest_status (`status`, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per printed card front.
CREATE TABLE IF NOT EXISTS cards (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    lidno VARCHAR(15) NOT NULL DEFAULT '',
    Printdate DATETIME NULL DEFAULT NULL,
    `operator` VARCHAR(100) NOT NULL DEFAULT '',
    -- The member's count of printed cards, this one included.
    cardNr VARCHAR(10) NOT NULL DEFAULT '',
    -- Who requested the card, "Unknown" when no request waited.
    requester VARCHAR(100) NOT NULL DEFAULT '',
    KEY cards_member (lidno, tranid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The banking reads the branch, number and amount of a card receipt; the
-- counter that takes the payment also records who paid, who took it and where.
ALTER TABLE cardreceipt
    ADD COLUMN IF NOT EXISTS Lidno VARCHAR(15) NOT NULL DEFAULT '' AFTER tranid,
    ADD COLUMN IF NOT EXISTS `operator` VARCHAR(100) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS Mac VARCHAR(100) NOT NULL DEFAULT '';
