-- The document store's unnumbered table. It holds the rows of the pseudo
-- member "00getnew": the program's update files ("System File" rows, named
-- by their file name, and the "System Update" row, named "Ver" and the
-- version). The member document tables imagelibrary00 to imagelibrary99
-- have the same columns.
--
-- `Signature` is the publisher's signature of an update row (base64 text,
-- empty on every other row): the client writes or starts no update file
-- whose signature does not verify.

CREATE TABLE IF NOT EXISTS imagelibrary (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    LidNo VARCHAR(20) NOT NULL DEFAULT '',
    `Description` VARCHAR(255) NOT NULL DEFAULT '',
    -- The stored file's extension without its point, in the file name's case.
    ImageType VARCHAR(20) NOT NULL DEFAULT '',
    `user` VARCHAR(100) NOT NULL DEFAULT '',
    Datemod DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    -- A row is inserted first and its bytes loaded after; null once the
    -- file lives only on the scans share.
    ImageBlob LONGBLOB NULL DEFAULT NULL,
    Signature VARCHAR(128) NOT NULL DEFAULT '',
    KEY imagelibrary_member (LidNo, `user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
