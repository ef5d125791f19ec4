-- Once, on a database whose trip table holds only the columns of the trip
-- lists: every column of a captured trip (NULL in the trips already there:
-- no route, passengers or re-fuel details, not authorised), the readings as
-- whole kilometres, and the key by which a deceased's trips are found. A
-- reading stored with blanks around it keeps its number; an empty reading
-- becomes 0, as a reading not yet taken reads. Any other reading that is no whole number stops the step
-- with the server's message until it is mended.
UPDATE trip SET startkm = TRIM(startkm) WHERE startkm <> TRIM(startkm);
UPDATE trip SET endkm = TRIM(endkm) WHERE endkm <> TRIM(endkm);
UPDATE trip SET startkm = '0' WHERE startkm = '';
UPDATE trip SET endkm = '0' WHERE endkm = '';
ALTER TABLE trip
    MODIFY startkm INT NOT NULL DEFAULT 0,
    MODIFY endkm INT NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS (
        route TEXT NULL DEFAULT NULL,
        deceased TEXT NULL DEFAULT NULL,
        mortno VARCHAR(30) NULL DEFAULT NULL,
        `member` TEXT NULL DEFAULT NULL,
        tup DATETIME NULL DEFAULT NULL,
        canauth TEXT NULL DEFAULT NULL,
        pass1 TEXT NULL DEFAULT NULL,
        pass2 TEXT NULL DEFAULT NULL,
        pass3 TEXT NULL DEFAULT NULL,
        pass4 TEXT NULL DEFAULT NULL,
        pass5 TEXT NULL DEFAULT NULL,
        pass6 TEXT NULL DEFAULT NULL,
        pass7 TEXT NULL DEFAULT NULL,
        pass8 TEXT NULL DEFAULT NULL,
        pass9 TEXT NULL DEFAULT NULL,
        pass1ch TEXT NULL DEFAULT NULL,
        pass2ch TEXT NULL DEFAULT NULL,
        pass3ch TEXT NULL DEFAULT NULL,
        pass4ch TEXT NULL DEFAULT NULL,
        pass5ch TEXT NULL DEFAULT NULL,
        pass6ch TEXT NULL DEFAULT NULL,
        pass7ch TEXT NULL DEFAULT NULL,
        pass8ch TEXT NULL DEFAULT NULL,
        pass9ch TEXT NULL DEFAULT NULL,
        htom TEXT NULL DEFAULT NULL,
        mtoh TEXT NULL DEFAULT NULL,
        htoc TEXT NULL DEFAULT NULL,
        ctog TEXT NULL DEFAULT NULL,
        trnr TEXT NULL DEFAULT NULL,
        fueldriver TEXT NULL DEFAULT NULL,
        fuell TEXT NULL DEFAULT NULL,
        otherp TEXT NULL DEFAULT NULL,
        nowtime1 DATETIME NULL DEFAULT NULL,
        nowtime2 DATETIME NULL DEFAULT NULL,
        fuelauth TEXT NULL DEFAULT NULL,
        tcnr TEXT NULL DEFAULT NULL,
        `2fuel` TEXT NULL DEFAULT NULL,
        `2lit` TEXT NULL DEFAULT NULL,
        authdate DATETIME NULL DEFAULT NULL,
        tripcan TEXT NULL DEFAULT NULL,
        tripcanwhen DATETIME NULL DEFAULT NULL,
        vigil TEXT NULL DEFAULT NULL,
        violat TEXT NULL DEFAULT NULL
    ),
    ADD KEY IF NOT EXISTS trip_mortno (mortno);
