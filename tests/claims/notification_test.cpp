// Tasks > "Claim Notification": the opening by rights, the member's recent
// notification loaded, the deceased list, "Save" by the member box, a
// stored notification loaded into the form, and the list of notifications.
#include "claimfixture.h"

#include "claims/claimnotificationlist.h"
#include "claims/claimnotifications.h"
#include "claims/claimnotificationscreen.h"
#include "claims/claimscreens.h"
#include "shell/tform1.h"

namespace {

using claimstest::ClaimFixture;
using claims::DeceasedKind;

// A morning inside the two-day window the form loads from. The seven seconds matter too, since the
// list is expected to print the time in full as "14/03/2024 10:05:07".
const QDateTime Yesterday(QDate(2024, 3, 14), QTime(10, 5, 7));

// Rows are put into claimnotify with notification(), then reach the form in one of two ways.
// open() goes through the member screen and the menu, so the rights, the member and the date
// window decide what is loaded, while load() reads one row by its key and passes all of that by.
class NotificationTest : public ClaimFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up returns only from that function, so its failure has
        // to be asked for here. Otherwise the inserts below would run on a half-built fixture.
        ClaimFixture::SetUp();
        if (HasFatalFailure())
            return;
        // This is the paid-until date that a new notification shows in DPaidTo. It differs from
        // the date of the other member's policy, so a test can tell whose date is on the form.
        update("lededata", member, {{"bettot", QDate(2024, 2, 29)}});
        // The branches go in against the alphabet, so the expected order Dravell, Fenrock shows
        // that the box is sorted and not filled in the order of the rows.
        insert("branch", {{"branchname", "Fenrock"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Dravell"}, {"funbr", "Y"}});
    }

    claims::ClaimNotificationScreen& note() { return form.claimScreens->ClaimNot; }
    claims::ClaimNotificationList& list() { return form.claimScreens->claimnotif; }

    /** A notification of the member recorded at this time; more: other columns. */
    qint64 notification(const char* lidno, const char* deceased, const QDateTime& done,
                        std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("claimnotify", {{"LidNo", lidno}, {"Deceased", deceased}, {"datedone", done},
                                                 {"BranchClaim", "BC 7"}, {"User", "ben"}});
        // The extra columns are written after the insert, so a test may replace a default, such as
        // "BC 7" by "BC 11", as well as fill a column the insert leaves out.
        update("claimnotify", id, more);
        return id;
    }
    /** The member 00002001 on screen, then Tasks > "Claim Notification". */
    void open()
    {
        lookUp(QStringLiteral("00002001"));
        form.get<ui::MenuItem>(QStringLiteral("ClaimNotification1")).click();
    }
    // The assertion stops only this function, and the calling test goes on after a failure. It
    // also needs the void return type, so the helper cannot hand the row back.
    void load(qint64 tranid)
    {
        const std::optional<claims::NotificationRow> row = claims::ReadNotification(db(), tranid);
        ASSERT_TRUE(row);
        note().ShowNotification(*row);
    }
    /** The names of the ticked document boxes, in checklist order. */
    QStringList ticked()
    {
        QStringList names;
        for (ui::CheckBox* box : note().documentBoxes())
            if (box->checked())
                names << box->name();
        return names;
    }
    // Row 0 is the heading, so the first notification is in row 1. Single cells are addressed the
    // other way round from what one may expect: column first, then row.
    QStringList row(int r) { return list().St6.rowCells(r); }
    /** Every right but these positions. */
    static QString rightsLacking(const QList<int>& positions)
    {
        // Positions count from 1 as the rights do, while the string counts from 0: right 14 is the
        // character at index 13. A position below 1 or beyond the string's length must not be
        // passed.
        QString rights = testsupport::rightsWithout({});
        for (int p : positions)
            rights[p - 1] = QLatin1Char('0');
        return rights;
    }
};

// Two rights go in and two panels come out: submit stands for right 14 and accept for right 15.
// The expected values are written out for each case and not worked out from the rights.
struct OpeningCase
{
    // It becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    bool submit, accept;
    bool formShown, listShown;
};

class OpeningTest : public NotificationTest, public testing::WithParamInterface<OpeningCase>
{
};

// Each right opens its own panel, and the two do not depend on each other. With both, the list
// must end up in front, so the order in which the panels are raised counts and not just their
// visibility.
TEST_P(OpeningTest, RightsFourteenAndFifteenChooseThePanels)
{
    const OpeningCase& c = GetParam();
    // The row belongs to another member, so it gives the list something to show without being
    // loaded into the form of the member on screen.
    notification("00009999", "Someone Else MainMember", Yesterday);
    // The case is turned into the rights that are missing. "SubmitOnly" gives {15}, so only the
    // character at index 14 becomes '0' and every other right stays.
    QList<int> without;
    if (!c.submit)
        without << 14;
    if (!c.accept)
        without << 15;
    form.login.SecureString = rightsLacking(without);
    // Any value but 0 would do: the check for 0 further down then proves that the opening itself
    // reset it.
    form.login.Nowlogged = 7;
    open();

    EXPECT_EQ(note().ClaimNot.visible(), c.formShown);
    EXPECT_EQ(list().claimnotif.visible(), c.listShown);
    if (c.listShown) {
        EXPECT_EQ(form.topPanel(), &list().claimnotif) << "the list over the form";
    } else if (c.formShown) {
        EXPECT_EQ(form.topPanel(), &note().ClaimNot);
    }
    // Column 1 of the first data row is the member number. Without right 15 the cell must be
    // empty, which shows that the list is not even filled behind the scenes.
    EXPECT_EQ(list().St6.cell(1, 1), c.listShown ? "00009999" : "");
    // The four entries are the main member, the wife, the son and the stillborn entry. Without
    // right 14 the box stays empty and not merely hidden.
    EXPECT_EQ(note().DecName.count(), c.formShown ? 4 : 0) << "the deceased list only with right 14";
    // What runs whatever the rights: the account tab, the Save rule and the branch list.
    EXPECT_TRUE(form.member.accountloaded);
    EXPECT_TRUE(note().SaveNot.enabled());
    EXPECT_EQ(note().Branch.items(), (QStringList{"Dravell", "Fenrock"}));
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

// The four cases are all the combinations of the two rights. The function at the end takes the
// name from the case, so a failure reads "AcceptOnly" and not a bare index.
INSTANTIATE_TEST_SUITE_P(Rights, OpeningTest,
                         testing::Values(OpeningCase{"Neither", false, false, false, false},
                                         OpeningCase{"AcceptOnly", false, true, false, true},
                                         OpeningCase{"SubmitOnly", true, false, true, false},
                                         OpeningCase{"Both", true, true, true, true}),
                         [](const testing::TestParamInfo<OpeningCase>& i) { return std::string(i.param.name); });

// The form takes the lowest key among the member's recent rows, and the choice box lists them in
// key order. The first row is recorded at 11:05:07 and the second at 10:05:07, so sorting by time
// would load the wrong one. The row of 00009999 must not turn up in the box.
TEST_F(NotificationTest, TwoNotificationsOfYesterdayLoadTheFirstAndOfferBoth)
{
    // The first by key, though the second was recorded earlier in the day.
    const qint64 first = notification("00002001", "Lerato Mokoena SPOUSE", Yesterday.addSecs(3600),
                                      {{"BranchClaim", "BC 11"}});
    notification("00002001", "Kagiso Mokoena CHILD", Yesterday, {{"BranchClaim", "BC 12"}});
    notification("00009999", "Someone Else MainMember", Yesterday);
    open();

    EXPECT_EQ(note().currnoti, QString::number(first));
    EXPECT_EQ(note().BClaimNr.text(), "BC 11");
    EXPECT_EQ(note().DecName.text(), "Lerato Mokoena SPOUSE");
    EXPECT_EQ(note().ComboBox260.items(), (QStringList{"Lerato Mokoena SPOUSE", "Kagiso Mokoena CHILD"}));
    EXPECT_EQ(note().ComboBox260.text(), "Lerato Mokoena SPOUSE");
    EXPECT_TRUE(note().ComboBox260.enabled());
    EXPECT_TRUE(note().Edit636.visible());
    EXPECT_TRUE(note().Label2218.visible());
    EXPECT_TRUE(note().Accepted.enabled());
}

// A single recent row is loaded in the same way as the first of several, but there is nothing to
// choose between, so the box shows it and stays disabled.
TEST_F(NotificationTest, OneNotificationIsListedWithTheChoiceDisabled)
{
    const qint64 only = notification("00002001", "Thabo Mokoena MainMember", Yesterday);
    open();

    EXPECT_EQ(note().currnoti, QString::number(only));
    EXPECT_EQ(note().ComboBox260.items(), QStringList{"Thabo Mokoena MainMember"});
    EXPECT_FALSE(note().ComboBox260.enabled());
}

// The bound itself is excluded. A row of the 13th at 00:00:00 is not loaded and one at 00:00:01
// is, so the comparison has to be "later than" and not "from".
TEST_F(NotificationTest, OnlyNotificationsSinceMidnightTwoDaysAgoAreLoaded)
{
    // Today is 15 March: the bound is the start of the 13th.
    notification("00002001", "Thabo Mokoena MainMember", QDateTime(QDate(2024, 3, 12), QTime(15, 0)));
    notification("00002001", "Thabo Mokoena MainMember", QDateTime(QDate(2024, 3, 13), QTime(0, 0)));
    open();

    // The key is held as text, and "0" stands for a notification that has no row yet.
    EXPECT_EQ(note().currnoti, "0") << "a new notification";
    EXPECT_EQ(note().BClaimNr.text(), "");
    EXPECT_EQ(note().DecName.text(), "");
    EXPECT_EQ(note().ComboBox260.count(), 0);
    EXPECT_FALSE(note().Label2218.visible());
    EXPECT_EQ(note().DateDeath.date(), QDate(2024, 3, 15));
    EXPECT_EQ(note().DPaidTo.date(), QDate(2024, 2, 29)) << "the member screen's paid-until date";
    EXPECT_EQ(note().Branch.text(), "Korvash");
    // A new notification starts with these four documents ticked, and their boxes are disabled so
    // that the operator cannot untick them. The names come in checklist order, which is not the
    // order of the loop below.
    EXPECT_EQ(ticked(), (QStringList{"OrderReq", "MedRep", "ApplicForm", "FunCheck"}));
    for (ui::CheckBox* box : {&note().OrderReq, &note().MedRep, &note().FunCheck, &note().ApplicForm})
        EXPECT_FALSE(box->enabled()) << box->name().toStdString();

    notification("00002001", "Thabo Mokoena MainMember", QDateTime(QDate(2024, 3, 13), QTime(0, 0, 1)));
    form.get<ui::MenuItem>(QStringLiteral("ClaimNotification1")).click();
    EXPECT_NE(note().currnoti, "0") << "a second past the bound";
}

// The list leaves out dependants who are suspended, cancelled or deceased, and also the one whose
// name starts with a blank. The main member comes first and the stillborn entry last, with the
// dependants between them.
TEST_F(NotificationTest, TheDeceasedListOffersTheDependantsInForceWithTheirKeys)
{
    dependant("00002001", "Sipho", {{"status", "SUSPENDED"}});
    dependant("00002001", "Naledi", {{"status", "CANCELLED"}});
    dependant("00002001", "Bongani", {{"status", "DECEASED"}});
    dependant("00002001", " Jabu");
    open();

    EXPECT_TRUE(form.member.CDepen) << "the dependants loaded though their tab was not visited";
    EXPECT_EQ(note().DecName.items(), (QStringList{"Thabo Mokoena MainMember", "Lerato Mokoena SPOUSE",
                                                   "Kagiso Mokoena CHILD", "Stillborn Stillborn"}));
    // The candidates run parallel to the entries of the box: the entry at index 2 belongs to
    // candidate 2. If one were sorted or filtered without the other, a notification would be tied
    // to the wrong person.
    const std::vector<claims::DeceasedCandidate>& c = note().candidates;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, DeceasedKind::MainMember);
    EXPECT_EQ(c[1].kind, DeceasedKind::Dependant);
    EXPECT_EQ(c[1].dependant, wife);
    EXPECT_EQ(c[2].dependant, son) << "RE-JOINED is offered";
    EXPECT_EQ(c[3].kind, DeceasedKind::StillBorn);

    note().DecName.choose(2);
    ASSERT_TRUE(note().chosenDeceased());
    EXPECT_EQ(note().chosenDeceased()->dependant, son);
    // Typed text matches no entry, so there is no candidate. Callers have to test the result
    // before they use the key.
    note().DecName.type(QStringLiteral("Someone typed"));
    EXPECT_FALSE(note().chosenDeceased());
}

// The cases pair the text of the member box with the user's branch. Eight or twelve digits enable
// Save, while ten digits or an empty box do not, unless the branch is "Head Office", which enables
// it with ten digits as well.
TEST_F(NotificationTest, SaveFollowsTheMemberBoxOrHeadOffice)
{
    struct Case
    {
        const char* box;
        const char* branch;
        bool enabled;
    };
    const Case cases[] = {{"00002001", "Korvash", true},     {"0000200100", "Korvash", false},
                          {"000020010000", "Korvash", true}, {"0000200100", "Head Office", true},
                          {"", "Korvash", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        form.login.UserBranch = QString::fromLatin1(c.branch);
        screen().EditFind.setText(QString::fromLatin1(c.box));
        // The handler is called directly because open() would look the member up first and put its
        // own number in the box.
        note().ClaimNotification1Click();
        EXPECT_EQ(note().SaveNot.enabled(), c.enabled) << c.branch;
    }
}

// Opening the screen again must not add the branches a second time. The list is filled only when
// it needs to be, so its entries have to survive a second opening unchanged.
TEST_F(NotificationTest, TheBranchListIsFilledOnce)
{
    open();
    open();
    EXPECT_EQ(note().Branch.items(), (QStringList{"Dravell", "Fenrock"}));

    // A single funeral branch stays below two entries: it is not added again.
    data::Query q(db(), QStringLiteral("UPDATE branch SET funbr = 'N' WHERE branchname = 'Fenrock'"));
    q.execSql();
    // Without this the box would still hold both branches from before and would not be read again.
    // The second opening that follows is the real check: one entry must not become "Dravell"
    // twice.
    note().Branch.clearItems();
    open();
    open();
    EXPECT_EQ(note().Branch.items(), QStringList{"Dravell"});
}

struct CheckListCase
{
    const char* stored;
    QStringList ticked;
};

// Character n of the stored text belongs to the box at index n - 2. Position 1 is ignored, and so
// is everything after 18: in the last case the four ones at 19 to 22 tick nothing. A text that
// ends early leaves the remaining boxes unticked.
TEST_F(NotificationTest, TheChecklistTicksTheBoxesOfPositionsTwoToEighteen)
{
    QStringList every;
    for (ui::CheckBox* box : note().documentBoxes())
        every << box->name();
    // The order has a purpose: the first case ticks every box, so the second, which expects none,
    // also proves that a load clears the ticks of the notification before it.
    const CheckListCase cases[] = {
        {"011111111111111111", every},
        {"1", {}},
        {"", {}},
        {"00000000000000001", {"BI"}},
        {"000000000000000001", {"FunCheck"}},
        {"0100000000000000001111", {"ClaimNoti"}},
    };
    for (const CheckListCase& c : cases) {
        SCOPED_TRACE(c.stored);
        load(notification("00002001", "Thabo Mokoena MainMember", Yesterday, {{"CheckList", c.stored}}));
        EXPECT_EQ(ticked(), c.ticked);
    }
}

// A load sets the boxes from code, and none of that may count as a change by the operator. A
// handler that ran halfway through the load could overwrite fields already filled from the row.
TEST_F(NotificationTest, ALoadFillsEveryFieldAndRunsNoChangeHandler)
{
    int handlers = 0;
    // Assigning onChange replaces whatever handler the form had put there, so the counter stands
    // alone and the form's own reactions do not run in this test.
    for (ui::ComboBox* c : {&note().DecName, &note().Cause, &note().ClaimType, &note().ComboBox430, &note().ComboBox431,
                            &note().ComboBox260, &note().ComboBox429, &note().Branch})
        c->onChange = [&handlers] { ++handlers; };
    note().DateDeath.onChange = [&handlers] { ++handlers; };
    const qint64 id = notification(
        "00002001", "Lerato Mokoena SPOUSE", Yesterday,
        {{"BranchClaim", "BC 21"}, {"DateDeath", QDate(2024, 3, 10)}, {"CauseDeath", "UnNatural Causes"},
         {"PersonReport", "Sipho Dube"}, {"telrep", "0821110000"}, {"id1", "7001015009081"},
         {"Claimant", "Kagiso Mokoena"}, {"telclaim", "0832220000"}, {"id2", "0310025009082"}, {"rel1", "Child"},
         {"Notes", "Line one\r\nLine two"}, {"claimtype", "Cash"}, {"branch", "Fenrock"}, {"Accepted", "1"},
         {"authnr", "A-77"}, {"authby", "Ann"}, {"namecorr", "No"}, {"corrname", "Lerato N Mokoena"},
         {"idcorr", "No"}, {"corrid", "8006150123085"}});
    open();

    EXPECT_EQ(note().currnoti, QString::number(id));
    EXPECT_EQ(note().BClaimNr.text(), "BC 21");
    EXPECT_EQ(note().DateDeath.date(), QDate(2024, 3, 10));
    EXPECT_EQ(note().Cause.text(), "UnNatural Causes");
    EXPECT_EQ(note().Reporting.text(), "Sipho Dube");
    EXPECT_EQ(note().Edit233.text(), "0821110000");
    EXPECT_EQ(note().Edit826.text(), "7001015009081");
    EXPECT_EQ(note().Claimant.text(), "Kagiso Mokoena");
    EXPECT_EQ(note().Edit234.text(), "0832220000");
    EXPECT_EQ(note().Edit827.text(), "0310025009082");
    EXPECT_EQ(note().ComboBox429.text(), "Child");
    EXPECT_EQ(note().DeathNote.lines(), (QStringList{"Line one", "Line two"}));
    EXPECT_EQ(note().ClaimType.text(), "Cash");
    EXPECT_EQ(note().Branch.text(), "Fenrock");
    EXPECT_TRUE(note().Accepted.checked());
    // The authorisation number goes to two boxes, and the second of them is filled while it stays
    // hidden.
    EXPECT_EQ(note().Edit636.text(), "A-77");
    EXPECT_EQ(note().Edit638.text(), "A-77");
    EXPECT_FALSE(note().Edit638.visible());
    EXPECT_EQ(note().Label2218.caption(), "Auth : Ann");
    EXPECT_EQ(handlers, 0);

    // Both corrections answered "No": each pair shown with its stored value.
    EXPECT_EQ(note().ComboBox430.text(), "No");
    EXPECT_TRUE(note().Label3039.visible());
    EXPECT_EQ(note().Edit843.text(), "Lerato N Mokoena");
    EXPECT_EQ(note().ComboBox431.text(), "No");
    EXPECT_TRUE(note().Label3041.visible());
    EXPECT_TRUE(note().Edit844.visible());
    EXPECT_EQ(note().Edit844.text(), "8006150123085");

    // Empty answers read "Yes" and hide the corrections.
    load(notification("00002001", "Thabo Mokoena MainMember", Yesterday, {{"Accepted", "0"}}));
    EXPECT_EQ(note().ComboBox430.text(), "Yes");
    EXPECT_EQ(note().ComboBox431.text(), "Yes");
    // The list type is spelled out because labels and edits are mixed, and the compiler could not
    // deduce a common type from their addresses.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&note().Label3039, &note().Edit843, &note().Label3041,
                                                               &note().Edit844})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_FALSE(note().Accepted.checked());
    EXPECT_EQ(handlers, 0);
}

// Without right 14 only the list opens. It starts with the heading and one empty row, and filling
// it again through the box raises it to the heading and eleven empty rows, twelve in all.
TEST_F(NotificationTest, WithoutNotificationsTheListShowsElevenEmptyRows)
{
    form.login.SecureString = testsupport::rightsWithout({14});
    open();
    EXPECT_EQ(list().St6.rowCount(), 2) << "the opening leaves one data row";
    EXPECT_EQ(row(0), (QStringList{"Ref", "Member", "Branch Claim", "Date Death", "Cause Death", "Deceased", "Operator",
                                   "Date Done"}));

    list().CheckBox521.click();
    EXPECT_EQ(list().St6.rowCount(), 12);
    EXPECT_EQ(row(11), QStringList(8, QString()));

    // An empty row shows the form as it was.
    const QString before = note().currnoti;
    // Choosing an empty row brings the form to the front even though right 14 is missing and the
    // form was not opened. No row is loaded, so the current key and the fields stay as they were.
    list().St6.selectCell(0, 3);
    EXPECT_TRUE(note().ClaimNot.visible());
    EXPECT_EQ(form.topPanel(), &note().ClaimNot);
    EXPECT_EQ(note().currnoti, before);
    EXPECT_EQ(note().BClaimNr.text(), "");
}

// Fourteen open notifications and the heading make fifteen rows, so the eleven of an empty list
// are a minimum and not a limit. Accepted ones are added only while the box is ticked, which gives
// sixteen.
TEST_F(NotificationTest, TheListGrowsAndLeavesAcceptedOutUnlessShowAll)
{
    std::vector<qint64> ids;
    for (int n = 0; n < 14; ++n)
        ids.push_back(notification("00002001", "Thabo Mokoena MainMember", Yesterday.addSecs(n),
                                   {{"DateDeath", QDate(2024, 3, 2)}, {"CauseDeath", "Natural Causes"}}));
    // It has the same time as the first row but the highest key. Being listed last, in row 15,
    // shows that the order follows the key and not the time.
    const qint64 accepted = notification("00002001", "Lerato Mokoena SPOUSE", Yesterday, {{"Accepted", "1"}});
    open();
    EXPECT_EQ(list().St6.rowCount(), 15);
    EXPECT_EQ(row(1), (QStringList{QString::number(ids[0]), "00002001", "BC 7", "02/03/2024", "Natural Causes",
                                   "Thabo Mokoena MainMember", "ben", "14/03/2024 10:05:07"}));
    EXPECT_EQ(list().St6.cell(0, 14), QString::number(ids[13]));

    list().CheckBox521.click();
    ASSERT_TRUE(list().CheckBox521.checked());
    EXPECT_EQ(list().St6.rowCount(), 16);
    EXPECT_EQ(list().St6.cell(0, 15), QString::number(accepted));

    list().CheckBox521.click();
    EXPECT_EQ(list().St6.rowCount(), 15);

    list().CloseClNote.click();
    EXPECT_FALSE(list().claimnotif.visible());
}

// The paid-until date has to come from the policy of the chosen row. The member on screen is paid
// until 29 February 2024, so a date taken from there would show at once.
TEST_F(NotificationTest, ARowOfAnotherMemberShowsItsOwnPaidUntilDate)
{
    policy("00003001", {{"bettot", QDate(2023, 12, 31)}});
    // Twenty days before, 23 February, is far outside the form's two-day window, yet the list
    // still offers the row.
    const qint64 other = notification("00003001", "Zanele Khumalo MainMember", Yesterday.addDays(-20),
                                      {{"BranchClaim", "BC 99"}});
    struct Case
    {
        const char* name;
        QList<int> without;
        bool auth, accepts;
    };
    const Case cases[] = {{"every right", {}, true, true}, {"no 137", {137}, false, true}, {"no 15", {15}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list opens only with right 15, so every right is given first and the case's own
        // rights are set just before the row is chosen. The test therefore relies on the rights
        // being read again at that moment. Right 137 governs Edit636, while right 15 governs
        // Accepted and Save.
        form.login.SecureString = rightsLacking({});
        open();
        list().CheckBox521.click();
        form.login.SecureString = rightsLacking(c.without);
        list().St6.selectCell(2, 1);

        EXPECT_EQ(form.topPanel(), &note().ClaimNot) << "the form in front of the list";
        EXPECT_TRUE(list().claimnotif.visible());
        EXPECT_EQ(note().currnoti, QString::number(other));
        EXPECT_EQ(note().BClaimNr.text(), "BC 99");
        EXPECT_EQ(note().DPaidTo.date(), QDate(2023, 12, 31));
        EXPECT_EQ(note().Edit636.enabled(), c.auth);
        EXPECT_EQ(note().Accepted.enabled(), c.accepts);
        EXPECT_EQ(note().SaveNot.enabled(), c.accepts);
    }
}

} // namespace
