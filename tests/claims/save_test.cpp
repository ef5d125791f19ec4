/*
 * These tests save claims through the claim panel and then read back the rows, the branch's claim
 * counter and the member screen. A new claim passes the panel's checks, takes the branch's next
 * number, is stored, and then applies the death to the policy. A failure in the checks or the
 * numbering must leave all of that undone. Saving a stored claim applies the death again if its
 * effective date has changed. The fixture's start, choose and save stand for the operator's steps
 * and are called in that order.
 */
#include "claimfixture.h"

namespace {

using claimstest::ClaimFixture;

class ClaimSave : public ClaimFixture
{
protected:
    QString memberColumn(qint64 row, const char* name) { return policyColumn(row, name); }
    qint64 movements() { return rowCount(QStringLiteral("lidbeweeg")); }
    /** A stored claim, as another screen or a signing left it; more: other columns. */
    qint64 storedClaim(const char* lidno, const char* claimNr, std::initializer_list<testsupport::Cell> more = {})
    {
        // The row is written straight to the table, past the panel's checks and the branch
        // counter. Two claims can therefore carry the same number, and a claim can exist without
        // its death having been applied.
        const qint64 id = insert("claims", {{"LidNo", lidno}, {"ClaimNr", claimNr}, {"ClaimStatus", "Waiting"},
                                            {"ClaimRelate", "Dependant"}, {"DeceasedIni", "Lerato"},
                                            {"DeceasedSur", "Mokoena"}, {"DeceasedId", "8006150123084"},
                                            {"EffectiveDate", QDate(2024, 3, 1)}, {"claimuser", "System Claim"}});
        update("claims", id, more);
        return id;
    }
};

TEST_F(ClaimSave, NewClaimsTakeTheBranchsNextNumbersAndStoreThePanel)
{
    show(QStringLiteral("00002001"));
    // The count is taken after the member is shown and compared as a difference at the end, so one
    // save must add exactly one audit row.
    const qint64 audits = auditCount("Claim add / update complete.");

    start(1);
    choose();
    claims().ClaimName.type(QStringLiteral("Thabo Mokoena"));
    claims().ClaimRel.type(QStringLiteral("Husband"));
    claims().CauseDeath2.choose(QStringLiteral("Natural"));
    claims().CauseDeath.type(QStringLiteral("Illness"));
    claims().ClaimNotes.type(QStringLiteral("Line one\r\nLine two"));
    claims().ClaimDate.choose(QDate(2024, 3, 14));
    claims().ClDeathDate.choose(QDate(2024, 3, 12));
    save();

    ASSERT_EQ(rowCount("claims"), 1);
    const qint64 first = lastClaim();
    // Several values were not entered by the test: the amounts left alone become "0", the
    // effective date is 15 March, and number 41 comes from the branch counter. The deceased's
    // details belong to the dependant the claim was started for.
    const std::pair<const char*, QString> stored[] = {
        {"LidNo", "00002001"}, {"ClaimNr", "41"}, {"ClaimAmount", "0"}, {"FuneralAmount", "0"}, {"Grocery", "0"},
        {"tombnr", ""}, {"cashfuneral", "1"}, {"ClaimRelate", "Dependant"}, {"DeceasedIni", "Lerato"},
        {"DeceasedId", "8006150123084"}, {"ClaimSur", "Thabo Mokoena"}, {"ClaimRel", "Husband"},
        {"CauseDeath", "Illness"}, {"CauseDeath2", "Natural"}, {"ClaimDate", "14/03/2024"},
        {"DateOfDeath", "12/03/2024"}, {"EffectiveDate", "15/03/2024"}, {"ClaimStatus", "Accepted"},
        {"ClaimApp", "N"}, {"ClaimSettled", "0"}, {"paid", "N"}, {"polduration", "3 Years 8 Months"},
        {"Comments", "Line one\r\nLine two"}, {"claimuser", "ann"}, {"memage", ""}, {"paidwho", ""}};
    for (const auto& [column, expected] : stored)
        EXPECT_EQ(claimColumn(first, column), expected) << column;
    EXPECT_FALSE(claimColumn(first, "claimdone").isEmpty());
    // The database itself tests for null, so the check does not depend on how a null column reads
    // as text.
    EXPECT_EQ(value(QStringLiteral("SELECT summid IS NULL AS v FROM claims")), "1");
    // The empty amounts show "0" as stored; the panel closed with the claim recorded.
    EXPECT_EQ(claims().ClaimAmount.text(), "0");
    EXPECT_EQ(claims().ClaimNr.text(), "41");
    EXPECT_FALSE(screen().ClaimDet.visible());
    EXPECT_FALSE(claims().NewClaimed);
    EXPECT_EQ(auditCount("Claim add / update complete."), audits + 1);

    // A second claim at the branch: the next number, its row below the first.
    start(2);
    choose();
    claims().PayTipe.choose(QStringLiteral("Cash"));
    claims().ComboBox193.choose(QStringLiteral("ST003"));
    claims().ClaimAmount.type(QStringLiteral("5000.50"));
    save();
    const qint64 second = lastClaim();
    EXPECT_EQ(claimColumn(second, "ClaimNr"), "42");
    EXPECT_EQ(claimColumn(second, "tombnr"), "ST003");
    EXPECT_EQ(claimColumn(second, "cashfuneral"), "0");
    EXPECT_EQ(claimColumn(second, "ClaimAmount"), "5000.50");
    // Two claims took 41 and 42, so the counter now holds 43. It stores the next number to give
    // out, not the last one used.
    EXPECT_EQ(counter("Korvash"), "43");

    const ui::StringGrid& grid = screen().ClaimGrid;
    EXPECT_EQ(grid.rowCells(1), QStringList({"41", "14/03/2024", "Lerato", "Mokoena", "12/03/2024", "Accepted",
                                             QString::number(first)}));
    EXPECT_EQ(grid.cell(0, 2), "42");
    EXPECT_EQ(grid.cell(2, 2), "Kagiso");
    EXPECT_EQ(grid.cell(6, 2), QString::number(second));
}

// The checks run before a number is taken. Otherwise each refused save would leave a gap in the
// branch's claim numbers.
TEST_F(ClaimSave, ANewClaimFailingACheckRecordsNothingAndTakesNoNumber)
{
    show(QStringLiteral("00002001"));
    claims::ClaimDetails& d = claims();
    struct Case
    {
        const char* what;
        std::function<void()> spoil;
        // Null stands for a check that is not expected to move the focus, and the loop then skips
        // the focus test.
        ui::Control* focused;
    };
    // Each case spoils one thing in a claim that is otherwise complete, so the refusal can have no
    // other cause. The full ID number has 13 characters. The shorter "220101" begins with the year
    // 22, two years before the 2024 of these tests. The tombstone case comes last, so the box it
    // shows cannot disturb another case.
    const Case cases[] = {
        {"an ID number of 12 characters", [&] { d.DecID.type(QStringLiteral("780412500908")); }, &d.DecID},
        {"six characters of the year before last", [&] { d.DecID.type(QStringLiteral("220101")); }, &d.DecID},
        {"no claim type", [&] { d.PayTipe.setItemIndex(-1); }, nullptr},
        {"no tombstone choice", [&] { d.ComboBox193.setItemIndex(-1); }, nullptr},
        {"no claim status", [&] { d.ClaimStatus.setItemIndex(-1); }, nullptr},
        {"initials of one blank", [&] { d.DecIni.type(QStringLiteral(" ")); }, nullptr},
        {"no surname", [&] { d.DecSur.type(QString()); }, nullptr},
        {"an empty tombstone reference shown", [&] { d.StoneIr.show(); }, &d.StoneIr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting afresh fills the panel again, so what the previous case spoiled does not carry
        // over.
        start(0);
        choose();
        c.spoil();
        save();
        EXPECT_EQ(rowCount("claims"), 0);
        EXPECT_EQ(counter("Korvash"), "41");
        EXPECT_TRUE(screen().ClaimDet.visible());
        // The claim still counts as new, so the operator can correct the entry and save again from
        // the open panel.
        EXPECT_TRUE(d.NewClaimed);
        EXPECT_EQ(memberColumn(member, "status"), "3");
        if (c.focused) {
            EXPECT_TRUE(c.focused->focused());
        }
        EXPECT_EQ(auditCount("Claim add / update complete."), 0);
        EXPECT_TRUE(desktop.messages().empty());
    }
}

// Without a usable number the save has to stop before the death is applied, or the member would be
// marked deceased with no claim to show for it.
TEST_F(ClaimSave, NoCounterOfTheBranchEndsTheSaveBeforeAnythingIsWritten)
{
    struct Case
    {
        const char* what;
        const char* branch;
        const char* counter;
    };
    const Case cases[] = {
        {"a branch without a row", "Dravell", "41"},
        {"a counter that is not a number", "Korvash", "4x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case keeps a good counter but moves the user to a branch without a row. The
        // second has the right branch but a counter that cannot be read as a number.
        exec(QStringLiteral("UPDATE branch SET nextclaim = '%1'").arg(QLatin1String(c.counter)));
        form.login.UserBranch = QString::fromLatin1(c.branch);
        show(QStringLiteral("00002001"));
        // Messages pile up over both cases, so each one compares with the count before its own
        // save.
        const qsizetype errors = desktop.errors().size();
        recordMainMemberClaim(QDate(2024, 3, 10));
        EXPECT_EQ(desktop.errors().size(), errors + 1);
        EXPECT_EQ(rowCount("claims"), 0);
        EXPECT_EQ(counter("Korvash"), c.counter);
        EXPECT_EQ(memberColumn(member, "status"), "3");
        EXPECT_EQ(dependantColumn(wife, "status"), "ACTIVE");
        EXPECT_EQ(movements(), 0);
        EXPECT_EQ(auditCount("Claim add / update complete."), 0);
    }
}

// Without the right the save does nothing at all, and the panel stays open with the entry in it.
TEST_F(ClaimSave, WithoutRightSevenSaveWritesNothing)
{
    withoutRights({7});
    show(QStringLiteral("00002001"));
    recordMainMemberClaim(QDate(2024, 3, 10));
    EXPECT_EQ(rowCount("claims"), 0);
    EXPECT_EQ(counter("Korvash"), "41");
    EXPECT_EQ(memberColumn(member, "status"), "3");
    EXPECT_TRUE(screen().ClaimDet.visible());
    EXPECT_EQ(auditCount("Claim add / update complete."), 0);
}

// A dependant's claim touches that dependant's row alone. The policy stays in force, so no
// movement is recorded for the member.
TEST_F(ClaimSave, ADependantsDeathLeavesTheMemberAndTheOthersAlone)
{
    show(QStringLiteral("00002001"));
    start(1);
    choose();
    claims().EffectiveDate.choose(QDate(2024, 3, 10));
    save();
    EXPECT_EQ(dependantColumn(wife, "status"), "DECEASED");
    // The status date is the claim's effective date, chosen as 10 March, and not the 15 March that
    // a new claim starts with.
    EXPECT_EQ(dependantColumn(wife, "StatusDate"), "10/03/2024");
    EXPECT_EQ(dependantColumn(son, "status"), "RE-JOINED");
    EXPECT_EQ(dependantColumn(nameless, "status"), "ACTIVE");
    EXPECT_EQ(memberColumn(member, "status"), "3");
    EXPECT_EQ(movements(), 0);
    // The member was reloaded: the dependants list shows the death.
    EXPECT_EQ(screen().Depen.cell(7, 1), "DECEASED");
    EXPECT_EQ(screen().Status.text(), "Active");
}

TEST_F(ClaimSave, AMainMembersDeathCancelsTheDependantsInForceAndRecordsTheMovement)
{
    // These two are not in force, so the main member's death must pass them by. Their old dates
    // would reveal a write even where the status ended up the same, as it would for the cancelled
    // one.
    const qint64 suspended = dependant("00002001", "Mpho", {{"status", "SUSPENDED"}, {"StatusDate", QDate(2023, 1, 1)}});
    const qint64 cancelled = dependant("00002001", "Sello", {{"status", "CANCELLED"}, {"StatusDate", QDate(2022, 1, 1)}});
    show(QStringLiteral("00002001"));
    recordMainMemberClaim(QDate(2024, 3, 10));

    EXPECT_EQ(memberColumn(member, "status"), "7");
    EXPECT_EQ(memberColumn(member, "datadr"), "10/03/2024");
    // The son was "RE-JOINED" and the others "ACTIVE". Both count as in force and end as
    // "CANCELLED", not as "DECEASED".
    for (qint64 d : {wife, son, nameless}) {
        EXPECT_EQ(dependantColumn(d, "status"), "CANCELLED") << d;
        EXPECT_EQ(dependantColumn(d, "StatusDate"), "10/03/2024") << d;
    }
    EXPECT_EQ(dependantColumn(suspended, "status"), "SUSPENDED");
    EXPECT_EQ(dependantColumn(suspended, "StatusDate"), "01/01/2023");
    EXPECT_EQ(dependantColumn(cancelled, "StatusDate"), "01/01/2022");

    // One movement is asserted first, because the query below has no condition and expects a
    // single row.
    ASSERT_EQ(movements(), 1);
    // The movement keeps the status before and after: the member went from 3 to 7, on the
    // effective date and not on the day of saving.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', LidBeweegKode, LidNo, `now`, prev, `blank`, BeweegDatum, `user`, currprem) "
                    "AS v FROM lidbeweeg"),
              "3|00002001|7|3|4|2024-03-10|ann|150");
    EXPECT_EQ(screen().Status.text(), "Deceased");
    EXPECT_EQ(screen().StatusDay.date(), QDate(2024, 3, 10));
}

TEST_F(ClaimSave, AStoredClaimAppliesTheDeathAgainOnlyWhenItsEffectiveDateChanges)
{
    show(QStringLiteral("00002001"));
    recordMainMemberClaim(QDate(2024, 3, 10));
    const qint64 claim = lastClaim();
    // Dependants added after the death: one under the deceased's ID number,
    // one without an ID number, one with another.
    const qint64 twin = dependant("00002001", "Twin", {{"idno", "7804125009087"}});
    const qint64 noId = dependant("00002001", "Nomsa", {{"idno", ""}});
    const qint64 other = dependant("00002001", "Other", {{"idno", "9001015009086"}});

    // Unchanged effective date: the claim is updated, the policy left alone.
    ASSERT_TRUE(claims().openStored(claim, QStringLiteral("M"), 1));
    EXPECT_EQ(claims().ComboBox193.text(), "None");
    EXPECT_EQ(claims().PolDur.text(), "3 Years 8 Months");
    claims().ClaimName.type(QStringLiteral("Lerato Mokoena"));
    save();
    EXPECT_EQ(claimColumn(claim, "ClaimSur"), "Lerato Mokoena");
    EXPECT_EQ(claimColumn(claim, "claimuser"), "ann");
    EXPECT_EQ(claimColumn(claim, "ClaimNr"), "41");
    // There is still the one movement from the first save, so updating the claim did not apply the
    // death a second time.
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(dependantColumn(twin, "status"), "ACTIVE");
    EXPECT_EQ(auditCount("Claim add / update complete."), 2);

    // A changed date on a member already Deceased marks only the dependant
    // with the deceased's ID number.
    ASSERT_TRUE(claims().openStored(claim, QStringLiteral("M"), 1));
    claims().EffectiveDate.choose(QDate(2024, 3, 12));
    save();
    EXPECT_EQ(dependantColumn(twin, "status"), "DECEASED");
    EXPECT_EQ(dependantColumn(twin, "StatusDate"), "12/03/2024");
    EXPECT_EQ(dependantColumn(noId, "status"), "ACTIVE");
    EXPECT_EQ(dependantColumn(other, "status"), "ACTIVE");
    // The member keeps the date of the first death entry, although the claim itself now says 12
    // March. For a member already deceased, the changed date does not reach the policy.
    EXPECT_EQ(memberColumn(member, "datadr"), "10/03/2024");
    EXPECT_EQ(claimColumn(claim, "EffectiveDate"), "12/03/2024");
    EXPECT_EQ(movements(), 1);

    // An emptied or blank ID number marks nobody, not every dependant without one.
    for (const QString& id : {QString(), QStringLiteral(" ")}) {
        ASSERT_TRUE(claims().openStored(claim, QStringLiteral("M"), 1));
        claims().DecID.type(id);
        // The date moves on a day in each round, because an unchanged one would skip the step
        // under test. The rounds save 13 and then 14 March.
        claims().EffectiveDate.choose(claims().EffectiveDate.date().addDays(1));
        save();
        EXPECT_EQ(dependantColumn(noId, "status"), "ACTIVE");
        EXPECT_EQ(dependantColumn(other, "status"), "ACTIVE");
    }
}

// A new claim applies the death in full even to a member who is already deceased. That differs
// from saving a stored claim again, which leaves policy and movements alone.
TEST_F(ClaimSave, ASecondMainMemberClaimWritesTheDeathAgain)
{
    show(QStringLiteral("00002001"));
    recordMainMemberClaim(QDate(2024, 3, 10));
    // Added between the two claims, this dependant is in force at the second one and shows that
    // the cancelling runs again.
    const qint64 late = dependant("00002001", "Late", {});
    recordMainMemberClaim(QDate(2024, 3, 14));

    EXPECT_EQ(rowCount("claims"), 2);
    EXPECT_EQ(memberColumn(member, "status"), "7");
    EXPECT_EQ(memberColumn(member, "datadr"), "14/03/2024");
    EXPECT_EQ(dependantColumn(late, "status"), "CANCELLED");
    // Before and after are both 7, since the member was already deceased. The newest row is picked
    // by its descending key.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', `now`, prev, BeweegDatum) AS v FROM lidbeweeg ORDER BY tranid DESC LIMIT 1"),
              "7|7|2024-03-14");
    EXPECT_EQ(movements(), 2);
}

// Claim numbers are not unique across members, so the save must find its row by ID. Using the
// number would overwrite the other member's claim as well.
TEST_F(ClaimSave, SavingOneOfTwoClaimsWithOneNumberLeavesTheOtherAlone)
{
    policy("00002002");
    const qint64 mine = storedClaim("00002001", "41");
    const qint64 theirs = storedClaim("00002002", "41", {{"ClaimSur", "Someone"}});
    show(QStringLiteral("00002001"));
    ASSERT_TRUE(claims().openStored(mine, QStringLiteral("M"), 1));
    EXPECT_EQ(claims().DecIni.text(), "Lerato");
    EXPECT_EQ(claims().ClaimStatus.text(), "Waiting");
    EXPECT_TRUE(claims().ClaimStat2.visible());
    claims().ClaimName.type(QStringLiteral("Thabo Mokoena"));
    claims().ClaimStatus.choose(QStringLiteral("Completed"));
    save();
    EXPECT_EQ(claimColumn(mine, "ClaimSur"), "Thabo Mokoena");
    EXPECT_EQ(claimColumn(mine, "ClaimStatus"), "Completed");
    EXPECT_EQ(claimColumn(theirs, "ClaimSur"), "Someone");
    EXPECT_EQ(claimColumn(theirs, "ClaimStatus"), "Waiting");
    EXPECT_EQ(claimColumn(theirs, "claimuser"), "System Claim");
    // The row it was opened from shows the saved claim.
    EXPECT_EQ(screen().ClaimGrid.cell(5, 1), "Completed");
    EXPECT_EQ(screen().ClaimGrid.cell(6, 1), QString::number(mine));
}

// The death belongs to the member named in the claim, who need not be the one on screen. Taking
// the member from the screen would cancel the wrong policy.
TEST_F(ClaimSave, AnotherMembersClaimAppliesTheDeathToItsOwnMember)
{
    // Type, premium and status all differ from those of the member on screen, so the movement
    // below shows whose values were used.
    const qint64 theirPolicy = policy("00002002", {{"lidtipe", "2"}, {"initialpayment", "90"}, {"status", "8"}});
    const qint64 theirChild = dependant("00002002", "Zola", {{"idno", "1501015009088"}});
    const qint64 claim = storedClaim("00002002", "77", {{"ClaimRelate", "Main Member"}, {"DeceasedIni", "Thabo"},
                                                        {"DeceasedId", "7804125009087"}});
    show(QStringLiteral("00002001"));
    // The claim is opened as from row 3 of the grid, a row that the member on screen does not
    // fill.
    ASSERT_TRUE(claims().openStored(claim, QStringLiteral("S"), 3));
    claims().EffectiveDate.choose(QDate(2024, 3, 5));
    save();

    EXPECT_EQ(memberColumn(theirPolicy, "status"), "7");
    EXPECT_EQ(memberColumn(theirPolicy, "datadr"), "05/03/2024");
    EXPECT_EQ(dependantColumn(theirChild, "status"), "CANCELLED");
    // Status 8, type 2 and premium 90 are those given to policy 00002002 above. The member on
    // screen would have given 3, 4 and 150.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', LidNo, `now`, prev, `blank`, currprem) AS v FROM lidbeweeg"),
              "00002002|7|8|2|90");
    // The member on screen: untouched, reloaded, still shown as it is.
    EXPECT_EQ(memberColumn(member, "status"), "3");
    EXPECT_EQ(dependantColumn(wife, "status"), "ACTIVE");
    EXPECT_EQ(dependantColumn(nameless, "status"), "ACTIVE");
    EXPECT_EQ(form.member.CurrentMem, "00002001");
    EXPECT_EQ(screen().Status.text(), "Active");
    // The saved claim must not be written into row 3, because the grid lists the claims of the
    // member on screen and this one is another's.
    EXPECT_EQ(screen().ClaimGrid.cell(0, 3), "");
}

} // namespace
