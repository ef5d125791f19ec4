-- The document store's unnumbered table. It holds the rows of the pseudo
-- member "00getnew": the program's update files ("System File" rows, named
-- by their file name, and the "System Update" row, named "Ver" and the
-- version). The member document tables imagelibrary00 to imagelibrary99
-- have the same columns.
--
-- `Signature` is the publisher's signature of an update row (base64 text,
-- empty on every other row): the client writes or starts no update file
-- whose signature does not verify. `UpdateVersion` is the program release
-- the row was published for, signed with it.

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
    -- The program version an update row was published for (signed with it).
    UpdateVersion VARCHAR(40) NOT NULL DEFAULT '',
    KEY imagelibrary_member (LidNo, `user`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The member document tables: one per table number, chosen by the member
-- number's digits (memberdocs::ImageTableSuffix), each of the same shape.
-- `Signature` stays empty on their rows.
CREATE TABLE IF NOT EXISTS imagelibrary00 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary01 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary02 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary03 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary04 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary05 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary06 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary07 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary08 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary09 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary10 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary11 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary12 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary13 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary14 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary15 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary16 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary17 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary18 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary19 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary20 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary21 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary22 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary23 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary24 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary25 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary26 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary27 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary28 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary29 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary30 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary31 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary32 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary33 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary34 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary35 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary36 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary37 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary38 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary39 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary40 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary41 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary42 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary43 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary44 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary45 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary46 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary47 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary48 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary49 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary50 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary51 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary52 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary53 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary54 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary55 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary56 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary57 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary58 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary59 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary60 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary61 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary62 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary63 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary64 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary65 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary66 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary67 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary68 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary69 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary70 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary71 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary72 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary73 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary74 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary75 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary76 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary77 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary78 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary79 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary80 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary81 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary82 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary83 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary84 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary85 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary86 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary87 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary88 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary89 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary90 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary91 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary92 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary93 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary94 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary95 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary96 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary97 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary98 LIKE imagelibrary;
CREATE TABLE IF NOT EXISTS imagelibrary99 LIKE imagelibrary;
