/*
 * Checks the rules and the screen behind a new claim, up to the point where it would be saved. The
 * plain tests call free functions of the claims namespace with a fixed date or operator, so they
 * need no member on screen. The fixture tests bring up a member with show, pick a candidate by its
 * place in the list with start, and then read the filled fields, the audit entries and the stored
 * rows. Their dates and durations rest on the fixture's fake clock.
 */
#include "claimfixture.h"

namespace {

using claimstest::ClaimFixture;

// An ID passes at 13 characters, or at 6 when its first two digits are the current year or the one
// before. On any day of 2024 that means 24 or 23, so 220101 fails. Seen from 2001 the year before
// is written 00, so 000101 passes.
TEST(ClaimRules, IdNumberOfTheDeceased)
{
    struct Case
    {
        const char* id;
        QDate today;
        bool accepted;
    };
    const Case cases[] = {
        {"7804125009087", QDate(2024, 3, 15), true},  // 13 characters
        {"780412500908", QDate(2024, 3, 15), false},  // 12
        {"240101", QDate(2024, 3, 15), true},         // this year's
        {"230101", QDate(2024, 3, 15), true},         // last year's
        {"220101", QDate(2024, 3, 15), false},        // the year before last
        {"230101", QDate(2024, 1, 1), true},          // on any day of the year
        {"240101", QDate(2024, 12, 31), true},
        {"230101", QDate(2024, 12, 31), true},
        {"000101", QDate(2001, 2, 1), true},          // last year's, "00"
        {"24010", QDate(2024, 3, 15), false},
        {"", QDate(2024, 3, 15), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(claims::ClaimIdAcceptable(QString::fromLatin1(c.id), c.today), c.accepted)
            << c.id << " on " << c.today.toString(Qt::ISODate).toStdString();
}

// The day of the month plays no part: 20 January 2020 to 15 March 2024 gives 2 months over 4
// years, although the 20th has not come round again. A later starting month borrows a year, so
// July 2020 to March 2024 is 4 years less 4 months, 3 Years 8 Months.
TEST(ClaimRules, PolicyDurationCountsWholeMonthsOnly)
{
    const QDate today(2024, 3, 15);
    EXPECT_EQ(claims::PolicyDuration(QDate(2020, 1, 20), today), "4 Years 2 Months"); // an earlier month
    EXPECT_EQ(claims::PolicyDuration(QDate(2020, 7, 1), today), "3 Years 8 Months");  // a later month
    EXPECT_EQ(claims::PolicyDuration(QDate(2021, 3, 31), today), "3 Years 0 Months"); // this month, a later day
    EXPECT_EQ(claims::PolicyDuration(QDate(2024, 3, 1), today), "0 Years 0 Months");
}

// Either the branch or a listed name is enough, and both are compared with their case, so FINANCE
// and ben smith are refused.
TEST(ClaimRules, FinanceForTheFinanceBranchAndTheNamedOperators)
{
    struct Case
    {
        const char* branch;
        const char* name;
        QStringList operators;
        bool allowed;
    };
    const Case cases[] = {
        {"Finance", "ann", {}, true},
        {"Korvash", "ann", {}, false},
        {"Korvash", "Ben Smith", {"Cara", "Ben Smith"}, true},
        {"Korvash", "ben smith", {"Ben Smith"}, false}, // names as written
        {"FINANCE", "ann", {"Ben Smith"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(claims::ClaimFinanceAllowed(QString::fromLatin1(c.branch), QString::fromLatin1(c.name), c.operators),
                  c.allowed)
            << c.branch << " / " << c.name;
}

// The policy has a third dependant, stored with empty initials, who must be left out of the list.
// Nothing is preselected, so the operator has to pick the deceased.
TEST_F(ClaimFixture, CandidatesAreTheMainMemberEachDependantWithInitialsAndOther)
{
    show(QStringLiteral("00002001"));
    screen().NewClaim.click();
    ASSERT_TRUE(claims().SelectClaim.visible());
    EXPECT_EQ(claims().DecChoice.items(),
              QStringList({"Main Member , Thabo Mokoena", "SPOUSE , Lerato Mokoena", "CHILD , Kagiso Mokoena", "Other"}));
    EXPECT_EQ(claims().DecChoice.itemIndex(), -1);
    EXPECT_EQ(claims().DecChoice.text(), "");

    // "Cancel" only hides the choice.
    claims().Button17.click();
    EXPECT_FALSE(claims().SelectClaim.visible());
    EXPECT_FALSE(screen().ClaimDet.visible());
}

// DecKind carries who died: "0" for the main member, the dependant's row key for a dependant, and
// "1" for Other. The loop reuses one panel, so each pass also proves that the fields of the
// candidate before were replaced.
TEST_F(ClaimFixture, StartingAClaimFillsTheDeceasedOfEachCandidate)
{
    show(QStringLiteral("00002001"));
    const QString age = screen().MemAge.text();
    ASSERT_FALSE(age.isEmpty());
    struct Case
    {
        int candidate;
        QString marker, ini, sur, id, relation, status;
    };
    const Case cases[] = {
        {0, "0", "Thabo", "Mokoena", "7804125009087", "Main Member", "Active"},
        {1, QString::number(wife), "Lerato", "Mokoena", "8006150123084", "Dependant", "Active , ACTIVE"},
        {2, QString::number(son), "Kagiso", "Mokoena", "0310025009082", "Dependant", "Active , RE-JOINED"},
        {3, "1", "", "", "", "Still Born", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidate);
        const qint64 audits = auditCount("New claim process started.");
        // Typed values of an earlier start do not stay.
        claims().ClaimAmount.setText(QStringLiteral("999"));
        claims().ClaimStatus.setItemIndex(1);
        start(c.candidate);
        claims::ClaimDetails& d = claims();
        EXPECT_EQ(d.DecKind.caption(), c.marker);
        EXPECT_EQ(d.DecIni.text(), c.ini);
        EXPECT_EQ(d.DecSur.text(), c.sur);
        EXPECT_EQ(d.DecID.text(), c.id);
        EXPECT_EQ(d.ClaimRelate.text(), c.relation);
        EXPECT_EQ(d.ClStatus.text(), c.status);
        EXPECT_EQ(d.ClaimNr.text(), "<Auto Allocate>");
        EXPECT_EQ(d.ClaimAmount.text(), "");
        EXPECT_EQ(d.ClaimStatus.itemIndex(), -1);
        EXPECT_FALSE(d.ClaimStat2.visible());
        EXPECT_FALSE(d.StoneIr.visible());
        EXPECT_EQ(d.ClStatusDate.text(), "01/07/2020");
        EXPECT_EQ(d.ClPolType.text(), "Plan 4");
        // Counted from the policy's datadr, 1 July 2020, to the fake clock's date.
        EXPECT_EQ(d.PolDur.text(), "3 Years 8 Months");
        for (ui::DateTimePicker* p : {&d.ClDeathDate, &d.ClaimDate, &d.ApprovalDate, &d.EffectiveDate})
            EXPECT_EQ(p->date(), QDate(2024, 3, 15)) << p->name().toStdString();
        EXPECT_TRUE(d.NewClaimed);
        EXPECT_FALSE(d.SelectClaim.visible());
        EXPECT_EQ(auditCount("New claim process started."), audits + 1);
    }
    // The main member's age is the member screen's; a dependant's the list's.
    start(0);
    EXPECT_EQ(claims().DecAge.text(), age);
    start(1);
    EXPECT_EQ(claims().DecAge.text(), screen().Depen.cell(5, 1));
}

TEST_F(ClaimFixture, FinanceAndTheGuardedFieldsFollowTheOperator)
{
    // The space after the comma must not become part of the name, since names are compared
    // exactly.
    settings = platform::EditionSettings::parse(QStringLiteral("ClaimFinanceOperators=Cara, ann\n"));
    show(QStringLiteral("00002001"));
    start(0);
    EXPECT_TRUE(claims().Button363.enabled());
    EXPECT_FALSE(claims().ClaimNotes.readOnly());
    EXPECT_FALSE(claims().BenefName.readOnly());

    // Settings and rights are looked up when a claim starts, so each change here is followed by a
    // new start.
    settings = platform::EditionSettings::parse(QStringLiteral("ClaimFinanceOperators=Cara\n"));
    withoutRights({34, 35});
    start(0);
    EXPECT_FALSE(claims().Button363.enabled());
    EXPECT_TRUE(claims().ClaimNotes.readOnly());
    EXPECT_TRUE(claims().BenefName.readOnly());
    EXPECT_FALSE(claims().BenefId.readOnly());

    form.login.UserBranch = QStringLiteral("Finance");
    start(0);
    EXPECT_TRUE(claims().Button363.enabled());
}

TEST_F(ClaimFixture, TheSecondStatusShowsOnlyWhileWaiting)
{
    show(QStringLiteral("00002001"));
    start(0);
    claims().ClaimStatus.choose(QStringLiteral("Waiting"));
    EXPECT_TRUE(claims().ClaimStat2.visible());
    claims().ClaimStatus.choose(QStringLiteral("Completed"));
    EXPECT_FALSE(claims().ClaimStat2.visible());
}

// The counter still reads 41 because a cancelled capture must not use up a claim number.
TEST_F(ClaimFixture, CancelHidesThePanelAndRecordsNothing)
{
    show(QStringLiteral("00002001"));
    start(1);
    choose();
    claims().ClaimCancel.click();
    EXPECT_FALSE(screen().ClaimDet.visible());
    EXPECT_EQ(auditCount("New claim process cancelled."), 1);
    EXPECT_EQ(rowCount("claims"), 0);
    EXPECT_EQ(counter("Korvash"), "41");
}

} // namespace
