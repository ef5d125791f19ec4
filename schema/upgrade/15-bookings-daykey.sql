-- Once, on a database whose bookings table has no key by start: the
-- bookings screen lists a day's vehicle bookings by it.
ALTER TABLE bookings ADD KEY IF NOT EXISTS bookings_day (bookwhat, starttime);
