-- The fleet registers the funeral wizard reads and writes: vehicles, their
-- bookings, the vehicle movement register and the lowering devices. The
-- fleet screens add their own columns.

CREATE TABLE IF NOT EXISTS vehicle (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    RegNr VARCHAR(20) NOT NULL DEFAULT '',
    -- "2 X 4", "4 X 4" or "Executive".
    `type` VARCHAR(30) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    Available VARCHAR(1) NOT NULL DEFAULT 'Y',
    funeral VARCHAR(1) NOT NULL DEFAULT 'N',
    KEY vehicle_regnr (RegNr),
    KEY vehicle_branch (branch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS bookings (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- "1": a vehicle booking.
    bookwhat VARCHAR(5) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    bookwho VARCHAR(60) NOT NULL DEFAULT '',
    bookwhere VARCHAR(60) NOT NULL DEFAULT '',
    starttime DATETIME NULL DEFAULT NULL,
    endtime DATETIME NULL DEFAULT NULL,
    bookdate DATETIME NULL DEFAULT NULL,
    -- The registration of a booked vehicle.
    whatnr VARCHAR(30) NOT NULL DEFAULT '',
    decname VARCHAR(120) NOT NULL DEFAULT '',
    decid VARCHAR(30) NOT NULL DEFAULT '',
    bookref VARCHAR(30) NOT NULL DEFAULT '',
    KEY bookings_what (bookwhat, whatnr, starttime)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The vehicle movement register; `endkm` is 0 while a trip is open.
CREATE TABLE IF NOT EXISTS trip (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    tplace VARCHAR(120) NOT NULL DEFAULT '',
    startkm VARCHAR(20) NOT NULL DEFAULT '0',
    endkm VARCHAR(20) NOT NULL DEFAULT '0'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Lowering devices; LastServ counts the uses since the last service.
CREATE TABLE IF NOT EXISTS lowerdev (
    tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    devid VARCHAR(60) NOT NULL DEFAULT '',
    branch VARCHAR(50) NOT NULL DEFAULT '',
    LastServ INT NOT NULL DEFAULT 0,
    KEY lowerdev_devid (devid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
