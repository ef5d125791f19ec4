-- For a stockitem table without `stocktake2`, after its unit key; running it
-- again changes nothing. Every unit reads as never counted.
ALTER TABLE stockitem
    ADD COLUMN IF NOT EXISTS stocktake2 DATETIME NULL DEFAULT NULL AFTER unitkey,
    ADD KEY IF NOT EXISTS stockitem_branch (branch, stockcode);
