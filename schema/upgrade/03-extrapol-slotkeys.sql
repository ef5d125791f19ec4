-- For an additional-policy table (`extrapol`) with a key on slot 1 only;
-- running it again changes nothing. The premium increase runs look a policy
-- up in each of slots 1 to 6, which without these keys reads the whole
-- table once per slot and member.
ALTER TABLE extrapol
    ADD KEY IF NOT EXISTS extrapol_secpol2 (secpol2),
    ADD KEY IF NOT EXISTS extrapol_secpol3 (secpol3),
    ADD KEY IF NOT EXISTS extrapol_secpol4 (secpol4),
    ADD KEY IF NOT EXISTS extrapol_secpol5 (secpol5),
    ADD KEY IF NOT EXISTS extrapol_secpol6 (secpol6);
