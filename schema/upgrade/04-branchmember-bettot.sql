-- Once, on a database whose branchmember table has no bettot; running it
-- again changes nothing. The applications made before keep it empty.
ALTER TABLE branchmember ADD COLUMN IF NOT EXISTS bettot DATE NULL DEFAULT NULL AFTER insurercontr;
