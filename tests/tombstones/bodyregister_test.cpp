// The body register: the list's fill and its marks, the opening list of the
// "Bodies" button, what a cell opens, "Check Data" and the search.

#include "funerals/arrangementsscreen.h"
#include "members/memberfixture.h"
#include "shell/navigation.h"
#include "tombstones/bodyregisterscreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace tombstones::bodycol;

TEST(BodyRules, the_receipt_window_starts_on_the_first_of_the_month_six_months_back)
{
    // Up to June the count crosses into the year before: March is month 3, and 3 - 6 + 12 gives
    // September 2023. July is the first month that stays in its year, 7 - 6 = 1. 31 August has no
    // like day in February, so the day has to drop to the first.
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2024, 3, 15), QDate(2023, 9, 1)},
        {QDate(2024, 8, 31), QDate(2024, 2, 1)},
        {QDate(2024, 1, 1), QDate(2023, 7, 1)},
        {QDate(2024, 7, 1), QDate(2024, 1, 1)},
    };
    for (const auto& [today, start] : cases)
        EXPECT_EQ(tombstones::BodyReceiptWindowStart(today), start) << today.toString(Qt::ISODate).toStdString();
}

TEST(BodyRules, the_member_state_names_the_policy_status)
{
    // The status is compared whole: "33" begins with a known status and still gives the bare "Y",
    // as do the empty status and "4".
    const std::pair<const char*, const char*> cases[] = {{"3", "YA"}, {"6", "YC"}, {"7", "YD"}, {"8", "YR"},
                                                         {"9", "YS"}, {"4", "Y"},  {"", "Y"},   {"33", "Y"}};
    for (auto [status, state] : cases)
        EXPECT_EQ(tombstones::BodyMemberState(QString::fromLatin1(status)), QString::fromLatin1(state)) << status;
}

/**
 * The register on a main window whose operator, of the branch Korvash,
 * works on 15 March 2024; Korvash, Dravell and Fenrock keep mortuaries.
 */
class BodyRegister : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone; without this test
        // the inserts below would run on a fixture that was not set up.
        if (HasFatalFailure())
            return;
        for (const char* b : {"Korvash", "Dravell", "Fenrock"})
            insert("branch", {{"branchname", b}, {"funbr", "Y"}});
        // Head Office keeps no mortuary, so it must stay out of the branch lists, yet an operator
        // can belong to it; the test of the "Bodies" button relies on both.
        insert("branch", {{"branchname", "Head Office"}, {"funbr", "N"}});
        // The receipt window follows from this clock: 15 March 2024 makes it start on 1 September
        // 2023, and the receipts of 1 and 2 September in the first list test are set against that
        // limit.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    }

    /** A body admitted at Korvash on 1 March 2024; more: other columns. */
    qint64 body(const QString& tag, std::initializer_list<testsupport::Cell> more = {})
    {
        // The ID number is built from the tag, so two bodies share one just when a test gives them
        // the same.
        const qint64 id = insert("body", {{"bodytag", tag}, {"name", "Body " + tag}, {"idno", "ID" + tag},
                                          {"branch", "Korvash"}, {"inmort", "Y"},
                                          {"scan1", QDateTime(QDate(2024, 3, 1), QTime(8, 30))}});
        // The other columns go in by a second statement because they may name one already filled
        // above, such as branch or inmort; the later value wins.
        update("body", id, more);
        return id;
    }

    /** The list's row holding the tag, or -1. */
    int rowOf(const QString& tag) const
    {
        // Row 0 holds the headings, so the search starts at 1. cellOf() and choose() hand the
        // result on as it is, so the tag must be in the list when they are called.
        for (int r = 1; r < s.BG1.rowCount(); ++r)
            if (s.BG1.cell(Tag, r) == tag)
                return r;
        return -1;
    }
    QString cellOf(const QString& tag, int col) const { return s.BG1.cell(col, rowOf(tag)); }

    /** The tags of the list, top down. */
    QStringList listed() const
    {
        QStringList out;
        for (int r = 1; r < s.BG1.rowCount(); ++r)
            if (!s.BG1.cell(Tag, r).isEmpty())
                out << s.BG1.cell(Tag, r);
        return out;
    }

    // Checks the other button first, so that the click changes the choice and fills the list anew.
    // A body inserted later is absent until the list is filled again.
    void inMortuary()
    {
        s.bodyman.show();
        s.RadioButton2.setChecked(true);
        s.RadioButton1.click();
    }
    void notInMortuary()
    {
        s.bodyman.show();
        s.RadioButton1.setChecked(true);
        s.RadioButton2.click();
    }
    void choose(int col, const QString& tag) { s.BG1.selectCell(col, rowOf(tag)); }

    // Bound while the fixture is constructed, after the base class that holds form and before
    // SetUp(); form.Bodies must stay the same object for the whole test.
    tombstones::BodyRegisterScreen& s = *form.Bodies;
};

// Rec takes the first that applies of a receipt number in the window, "T" for a transferred body
// and "M" for a link to a member or an arrangement. The member state is "N" without a policy
// number, else "Y", then the status letter of the policy and, where the body's ID number is that
// of a dependant, "A" or "D".
TEST_F(BodyRegister, the_in_mortuary_list_marks_each_body_by_receipt_arrangement_and_policy)
{
    // This ID number is the member's of 00001001, while KO0000009, which carries it, is linked to
    // 00001002. Its state must come from the linked policy, status "7" and so "YD".
    policy("00001001", {{"idno", "7001015000081"}});
    dependant("00001001", "Lerato", {{"idno", "ID-DEP-A"}});
    dependant("00001001", "Sipho", {{"idno", "ID-DEP-D"}, {"status", "DECEASED"}});
    policy("00001002", {{"status", "7"}});

    body("KO0000001", {{"receiptnr", "99999"}, {"ismember", "00001001"}});
    body("KO0000002", {{"receiptnr", "99999"}, {"ismember", "00001001"}});
    // RecDate decides whether the receipt counts: 2 September is after the window's first day, 1
    // September for KO0000003 is not, so the comparison is strict. The date shown in the list
    // comes from DateMod, which has the time as well.
    insert("funrec", {{"RecNr", 1234}, {"MortNo", "KO0000002"}, {"Amount", "1500"}, {"RecDate", QDate(2023, 9, 2)},
                      {"DateMod", QDateTime(QDate(2023, 9, 2), QTime(10, 11, 12))}});
    body("KO0000003", {{"ismember", "00001001"}});
    insert("funrec", {{"RecNr", 999}, {"MortNo", "KO0000003"}, {"Amount", "800"}, {"RecDate", QDate(2023, 9, 1)}});
    body("KO0000004", {{"havefun", "77"}});
    body("KO0000005", {{"inmort", "O"}, {"branch", "Dravell"}, {"locat", "Dravell House"}});
    body("KO0000006", {{"idno", "ID-DEP-A"}, {"ismember", "00001001"}});
    body("KO0000007", {{"idno", "ID-DEP-D"}, {"ismember", "00001001"}});
    body("KO0000008", {{"ismember", "00009999"}});
    body("KO0000009", {{"ismember", "00001002"}, {"idno", "7001015000081"}});
    body("KO0000010", {{"inmort", "N"}});
    insert("funeral", {{"DecId", "IDKO0000004"}, {"authno", "A-4"}});
    // A name in authcanwho marks the arrangement as cancelled; as the sole one for IDKO0000005 it
    // leaves the Funeral cell at "N".
    insert("funeral", {{"DecId", "IDKO0000005"}, {"authno", "A-5"}, {"authcanwho", "Ann"}});

    inMortuary();

    EXPECT_EQ(listed(), (QStringList{"KO0000009", "KO0000008", "KO0000007", "KO0000006", "KO0000005", "KO0000004",
                                     "KO0000003", "KO0000002", "KO0000001"}));
    EXPECT_EQ(s.Label1078.caption(), "9");
    const struct
    {
        const char* tag;
        const char* rec;
        const char* state;
        const char* member;
        const char* funeral;
    } cases[] = {
        {"KO0000001", "T", "YA", "00001001", "N"},    // transferred and linked: "T" before "M"
        {"KO0000002", "1234", "YA", "00001001", "N"}, // a receipt in the window before both
        {"KO0000003", "M", "YA", "00001001", "N"},    // its receipt is of the window's first day
        {"KO0000004", "M", "N", "", "Y"},             // linked to an arrangement only
        {"KO0000005", "", "N", "", "N"},              // its only arrangement is cancelled
        {"KO0000006", "M", "YAA", "00001001", "N"},   // an active dependant
        {"KO0000007", "M", "YAD", "00001001", "N"},   // a deceased dependant
        {"KO0000008", "", "Y", "00009999", "N"},      // no such member: "Y", no "M"
        {"KO0000009", "M", "YD", "00001002", "N"},    // not the member's own ID number, no dependant letter
    };
    for (const auto& c : cases) {
        const QString tag = QString::fromLatin1(c.tag);
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(cellOf(tag, Rec), c.rec);
        EXPECT_EQ(cellOf(tag, MemberState), c.state);
        EXPECT_EQ(cellOf(tag, Member), c.member);
        EXPECT_EQ(cellOf(tag, Funeral), c.funeral);
        EXPECT_EQ(cellOf(tag, LastScan), "01/03/2024 08:30:00");
    }
    EXPECT_EQ(cellOf("KO0000002", Amount), "1500");
    EXPECT_EQ(cellOf("KO0000002", ReceiptDate), "02/09/2023 10:11:12");
    EXPECT_EQ(cellOf("KO0000004", AuthNo), "A-4");
    EXPECT_EQ(cellOf("KO0000004", FuneralLink), "77");
    EXPECT_EQ(cellOf("KO0000005", Mortuary), "O");
    EXPECT_EQ(cellOf("KO0000005", Branch), "Dravell");
}

TEST_F(BodyRegister, the_not_in_mortuary_list_keeps_to_bodies_admitted_after_2015)
{
    const auto out = [&](const char* tag, const QDateTime& scan1, const char* branch) {
        body(QString::fromLatin1(tag), {{"inmort", "N"}, {"scan1", scan1}, {"branch", branch}});
    };
    // The limit lies between these two: 1 January 2015 23:59 is left out and 2 January 00:00 is
    // in. Despite the test's name, admissions during 2015 count from that day on.
    out("DR0000003", QDateTime(QDate(2015, 1, 2), QTime(0, 0)), "Dravell");
    out("DR0000001", QDateTime(QDate(2015, 1, 1), QTime(23, 59)), "Dravell");
    out("DR0000004", QDateTime(QDate(2014, 6, 1), QTime(10, 0)), "Dravell");
    out("DR0000002", QDateTime(QDate(2020, 5, 5), QTime(10, 0)), "Dravell");
    out("KO0000001", QDateTime(QDate(2021, 5, 5), QTime(10, 0)), "Korvash");
    body("DR0000009", {{"branch", "Dravell"}});

    notInMortuary();
    // Tags run downwards, not newest first: DR0000003 of 2015 stands before DR0000002 of 2020. The
    // branch chosen below turns the two round.
    EXPECT_EQ(listed(), (QStringList{"KO0000001", "DR0000003", "DR0000002"}));

    // With a branch chosen the newest admission comes first.
    s.ComboBox40.setItems({"Dravell", "Fenrock", "Korvash"});
    // The branches are put in by hand because openBodyRegister(), which fills this box, is not
    // called here. Choosing one refills the list without a click on a button.
    s.ComboBox40.choose(QStringLiteral("Dravell"));
    EXPECT_EQ(listed(), (QStringList{"DR0000002", "DR0000003"}));

    // The branch filter holds for "In Mortuary" too.
    s.RadioButton1.click();
    EXPECT_EQ(listed(), (QStringList{"DR0000009"}));
}

TEST_F(BodyRegister, the_list_keeps_fifteen_rows_until_a_fifteenth_body_needs_another)
{
    // The heading takes one of the fifteen rows, so 14 bodies fill the grid exactly and the
    // fifteenth makes it 16: the row count is the larger of 15 and bodies + 1.
    for (int n = 1; n <= 14; ++n)
        body(QStringLiteral("KO%1").arg(n, 7, 10, QLatin1Char('0')));
    inMortuary();
    EXPECT_EQ(s.BG1.rowCount(), 15);
    EXPECT_EQ(listed().size(), 14);

    body(QStringLiteral("KO0000015"));
    s.RadioButton2.click();
    s.RadioButton1.click();
    EXPECT_EQ(s.BG1.rowCount(), 16);
    EXPECT_EQ(listed().size(), 15);
    EXPECT_EQ(s.Label1078.caption(), "15");

    // A shorter list empties the rows the longer one left.
    exec("UPDATE body SET inmort = 'N' WHERE bodytag <> 'KO0000001'");
    s.RadioButton2.click();
    s.RadioButton1.click();
    EXPECT_EQ(s.BG1.rowCount(), 15);
    EXPECT_EQ(listed(), QStringList{"KO0000001"});
}

TEST_F(BodyRegister, the_bodies_button_opens_the_operators_branch_or_every_branch)
{
    policy("00001001");
    dependant("00001001", "Lerato", {{"idno", "ID-DEP-A"}});
    body("KO0000001", {{"receiptnr", "99999"}, {"ismember", "00001001"}, {"havefun", "5"}});
    body("KO0000002", {{"idno", "ID-DEP-A"}, {"ismember", "00001001"}});
    body("DR0000001", {{"branch", "Dravell"}, {"inmort", "O"}});
    body("DR0000002", {{"branch", "Dravell"}, {"inmort", "N"}});

    struct Case
    {
        const char* branch;
        QStringList tags;
    };
    // Korvash keeps a mortuary, so its operator gets that branch alone. Finance is no row of the
    // branch table and Head Office has funbr "N"; for both the list holds every branch. DR0000002,
    // with inmort "N", appears in no case.
    for (const Case& c : {Case{"Korvash", {"KO0000002", "KO0000001"}},
                          Case{"Finance", {"KO0000002", "KO0000001", "DR0000001"}},
                          Case{"Head Office", {"KO0000002", "KO0000001", "DR0000001"}}}) {
        SCOPED_TRACE(c.branch);
        form.login.UserBranch = QString::fromLatin1(c.branch);
        // The screen is first brought into the opposite state: register hidden, other button
        // checked, details open. Otherwise the checks below could pass on what the previous round
        // left.
        s.bodyman.hide();
        s.RadioButton2.setChecked(true);
        s.Panel14.show();
        form.navigation->openBodyRegister();
        EXPECT_TRUE(s.bodyman.visible());
        EXPECT_TRUE(s.RadioButton1.checked());
        EXPECT_FALSE(s.RadioButton2.checked());
        EXPECT_FALSE(s.Panel14.visible());
        EXPECT_EQ(listed(), c.tags);
        EXPECT_EQ(s.Label1078.caption(), QString::number(c.tags.size()));
        // The opening list gives neither "T" nor "M", nor the dependant's letter.
        EXPECT_EQ(cellOf("KO0000001", Rec), "");
        EXPECT_EQ(cellOf("KO0000001", FuneralLink), "5");
        EXPECT_EQ(cellOf("KO0000002", MemberState), "YA");
        EXPECT_EQ(s.BG1.colWidth(MemberState), -1);
        EXPECT_EQ(s.BG1.colWidth(FuneralLink), -1);
        EXPECT_EQ(s.BG1.cell(Rec, 0), "Rec");
    }
    EXPECT_EQ(s.ComboBox40.items(), (QStringList{"Dravell", "Fenrock", "Korvash"}));
}

TEST_F(BodyRegister, without_the_bodies_right_only_the_branch_lists_are_filled)
{
    body("KO0000001");
    // openBodyRegister() has to fill the branch boxes whether or not right 54 lets it show the
    // register.
    withoutRights({54});
    form.navigation->openBodyRegister();
    EXPECT_FALSE(s.bodyman.visible());
    EXPECT_EQ(listed(), QStringList{});
    for (ui::ComboBox* list : {&s.ComboBox40, &s.ComboBox159, &s.ComboBox161, &s.ComboBox32, &s.ComboBox31})
        EXPECT_EQ(list->items(), (QStringList{"Dravell", "Fenrock", "Korvash"})) << list->name().toStdString();

    // Filled once: a second opening adds nothing.
    form.navigation->openBodyRegister();
    EXPECT_EQ(s.ComboBox31.count(), 3);
}

TEST_F(BodyRegister, a_cell_opens_the_action_of_its_column)
{
    policy("00001001");
    body("KO0000001", {{"ismember", "00001001"}, {"taskid", "42"}, {"receiptnr", "99999"}});
    // Two of the three scan slots count as used: the 2006 date in scan3 is treated as an empty
    // slot, so Label916 and Label926 stay hidden below.
    body("KO0000002", {{"branch", "Dravell"}, {"inmort", "O"}, {"locat", "Dravell House"},
                       {"scan2", QDateTime(QDate(2024, 3, 2), QTime(9, 5, 6))},
                       {"scan3", QDateTime(QDate(2006, 1, 1), QTime(1, 1))}});
    body("KO0000003");
    // The cancelled arrangement comes first, the uncancelled one second. The second makes the
    // Funeral cell "Y", yet the click opens the first.
    const qint64 first = insert("funeral", {{"DecId", "IDKO0000001"}, {"DecName", "First"}, {"authcanwho", "Ann"}});
    insert("funeral", {{"DecId", "IDKO0000001"}, {"DecName", "Second"}});
    inMortuary();

    // Branch: the change of branch.
    choose(Branch, "KO0000001");
    EXPECT_TRUE(s.Panel18.visible());
    EXPECT_EQ(s.Label954.caption(), "KO0000001");

    // Name: the correction, from the row's cells.
    choose(Name, "KO0000001");
    EXPECT_TRUE(s.Panel15.visible());
    EXPECT_EQ(s.Edit173.text(), "Body KO0000001");
    EXPECT_EQ(s.Edit174.text(), "IDKO0000001");
    EXPECT_EQ(s.Edit815.text(), "T");
    EXPECT_EQ(s.Edit142.text(), "42");
    EXPECT_FALSE(s.Label938.visible());

    // The tag of a body elsewhere: the details with its place and its used slots.
    choose(Tag, "KO0000002");
    EXPECT_TRUE(s.Panel14.visible());
    EXPECT_FALSE(s.Panel15.visible());
    EXPECT_EQ(s.Label920.caption(), "This body is at : Dravell House");
    EXPECT_EQ(s.ChBod.caption(), "Take Out");
    EXPECT_TRUE(s.ChBod.enabled());
    EXPECT_TRUE(s.Label930.visible());
    EXPECT_EQ(s.Label923.caption(), "Dravell");
    EXPECT_TRUE(s.Label914.visible());
    EXPECT_EQ(s.Label924.caption(), "01/03/2024  08:30:00");
    EXPECT_TRUE(s.Label915.visible());
    EXPECT_EQ(s.Label925.caption(), "02/03/2024  09:05:06");
    EXPECT_FALSE(s.Label916.visible());
    EXPECT_FALSE(s.Label926.visible());

    // A body taken out since the list was filled, by its ID number: the row's cell decides.
    s.BG1.setCell(Mortuary, rowOf("KO0000003"), QStringLiteral("N"));
    choose(IdNo, "KO0000003");
    EXPECT_EQ(s.Label920.caption(), "This body is not in the mortuary.");
    EXPECT_EQ(s.ChBod.caption(), "Put Back");
    EXPECT_FALSE(s.Label930.visible());

    // Member state "N": the membership panel.
    choose(MemberState, "KO0000003");
    EXPECT_TRUE(s.Panel17.visible());
    EXPECT_EQ(s.Label951.caption(), "KO0000003");
    EXPECT_FALSE(s.Label952.visible());

    // Funeral "Y": the first arrangement of the ID number, cancelled or not.
    funerals::ArrangementsScreen& arrange = *form.Arrange;
    choose(Funeral, "KO0000001");
    EXPECT_TRUE(arrange.ViewArrange.visible());
    EXPECT_EQ(arrange.list.FunGrid.cell(7, 1), QString::number(first));
    EXPECT_EQ(arrange.openArrangement(), first);
    EXPECT_FALSE(arrange.newArrangement());
    EXPECT_EQ(arrange.pageOne.FunName.text(), "First");
    EXPECT_TRUE(arrange.pageOne.FunArr.visible());

    // Funeral "N": a new arrangement.
    arrange.ViewArrange.hide();
    choose(Funeral, "KO0000003");
    EXPECT_TRUE(arrange.ViewArrange.visible());
    EXPECT_TRUE(arrange.newArrangement());
    EXPECT_TRUE(arrange.pageOne.FunArr.visible());
    EXPECT_FALSE(arrange.pageOne.Label2003.visible());
}

TEST_F(BodyRegister, the_member_cell_loads_the_member_with_amend_by_right_120)
{
    policy("00001001");
    body("KO0000001", {{"ismember", "00001001"}});
    body("KO0000002");
    inMortuary();
    for (bool amend : {true, false}) {
        SCOPED_TRACE(amend);
        // Right 54 is kept in both passes and 120 alone changes, so a difference in Button529
        // comes from that right; the member is loaded either way.
        form.login.SecureString = amend ? testsupport::rightsWith({54, 120}) : testsupport::rightsWith({54});
        screen().Members.hide();
        screen().EditFind.setText(QString());
        choose(Member, "KO0000001");
        EXPECT_TRUE(screen().Members.visible());
        EXPECT_EQ(screen().EditFind.text(), "00001001");
        EXPECT_EQ(form.member.CurrentMem, "00001001");
        EXPECT_EQ(screen().Button529.visible(), amend);
    }
    // No policy: the member screen is not opened.
    screen().Members.hide();
    choose(Member, "KO0000002");
    EXPECT_FALSE(screen().Members.visible());
}

TEST_F(BodyRegister, an_empty_row_opens_nothing)
{
    body("KO0000001");
    inMortuary();
    for (int col : {Tag, Name, Branch, MemberState, Funeral, Member}) {
        // One body fills row 1; row 5 exists among the fifteen but is blank. Its Funeral cell must
        // not be taken for "N", which would start a new arrangement.
        s.BG1.selectCell(col, 5);
        for (ui::Panel* p : {&s.Panel14, &s.Panel15, &s.Panel17, &s.Panel18})
            EXPECT_FALSE(p->visible()) << col << " " << p->name().toStdString();
        EXPECT_FALSE(form.Arrange->ViewArrange.visible());
    }
}

TEST_F(BodyRegister, check_data_links_bodies_by_id_number)
{
    // SHARED belongs both to the member of 00001001 and to a dependant of 00001002, and the
    // member's policy must win. DEPONLY is found among the dependants alone and so leads to
    // 00001002.
    policy("00001001", {{"idno", "SHARED"}});
    policy("00001002");
    dependant("00001002", "Lerato", {{"idno", "SHARED"}});
    dependant("00001002", "Sipho", {{"idno", "DEPONLY"}});
    // A dependant, a policy and an arrangement without ID number are set up because KO0000003 has
    // none either: it would be linked if two empty numbers counted as equal.
    dependant("00001002", "Nameless", {{"idno", ""}});
    policy("00001003", {{"idno", ""}});
    const qint64 shared = body("KO0000001", {{"idno", "SHARED"}});
    const qint64 dep = body("KO0000002", {{"idno", "DEPONLY"}});
    const qint64 none = body("KO0000003", {{"idno", ""}});
    const qint64 linked = body("KO0000004", {{"idno", "DEPONLY"}, {"ismember", "00001003"}});
    // Even a cancelled arrangement is taken when it is the first of the ID number: its number, not
    // the second's, must arrive in havefun.
    const qint64 firstArrangement = insert("funeral", {{"DecId", "SHARED"}, {"authcanwho", "Ann"}});
    insert("funeral", {{"DecId", "SHARED"}});
    insert("funeral", {{"DecId", ""}});
    inMortuary();

    s.Something.click();

    // Reads the table itself, apart from the grid's cells, since the button has to change both.
    // The name goes into the SQL as text, so it must be a column of body.
    const auto column = [&](qint64 id, const char* name) {
        return value(QStringLiteral("SELECT %1 AS v FROM body WHERE tranid = %2").arg(QLatin1String(name)).arg(id));
    };
    EXPECT_EQ(column(shared, "ismember"), "00001001");
    EXPECT_EQ(column(shared, "havefun"), QString::number(firstArrangement));
    // "Check Data" writes a bare "Y"; the status letter comes when the list is filled, which gives
    // "YA" for such a policy.
    EXPECT_EQ(cellOf("KO0000001", MemberState), "Y");
    EXPECT_EQ(cellOf("KO0000001", Member), "00001001");
    EXPECT_EQ(cellOf("KO0000001", FuneralLink), QString::number(firstArrangement));
    EXPECT_EQ(column(dep, "ismember"), "00001002");
    EXPECT_EQ(cellOf("KO0000002", Member), "00001002");
    EXPECT_EQ(column(dep, "havefun"), "N");
    // A body without ID number is linked to nothing that has none.
    EXPECT_EQ(column(none, "ismember"), "N");
    EXPECT_EQ(column(none, "havefun"), "N");
    EXPECT_EQ(cellOf("KO0000003", MemberState), "N");
    // A linked body keeps its policy.
    EXPECT_EQ(column(linked, "ismember"), "00001003");
}

TEST_F(BodyRegister, the_search_takes_the_first_box_and_matches_text_as_typed)
{
    body("KO0000001", {{"name", "Smith"}, {"receiptnr", "55"}, {"scan2", QDateTime(QDate(2024, 3, 4), QTime(7, 0))}});
    body("KO0000002", {{"name", "Jones"}});
    body("KO0000003", {{"name", "Smyth"}});
    body("KO0000004", {{"name", "S_x"}});
    inMortuary();
    s.Button157.click();
    EXPECT_TRUE(s.Panel74.visible());

    // The name is matched from its beginning: Smith and Smyth fit, Jones and S_x do not. The first
    // is shown in full, further ones by tag, one label each, and a label without a match is
    // hidden.
    s.Edit332.setText(QStringLiteral("Sm"));
    s.Button158.click();
    EXPECT_FALSE(s.Label1492.visible());
    EXPECT_EQ(s.Label1481.caption(), "Smith");
    EXPECT_EQ(s.Label1483.caption(), "KO0000001");
    EXPECT_EQ(s.Label1485.caption(), "55");
    EXPECT_EQ(s.Label1487.caption(), "01/03/2024  08:30:00");
    EXPECT_EQ(s.Label1488.caption(), "04/03/2024  07:00:00");
    EXPECT_EQ(s.Label1489.caption(), "");
    EXPECT_TRUE(s.Label1665.visible());
    EXPECT_EQ(s.Label1665.caption(), "KO0000003");
    EXPECT_FALSE(s.Label1666.visible());

    // The tag box comes first; the tag is matched whole.
    s.Edit331.setText(QStringLiteral("KO0000002"));
    s.Button158.click();
    EXPECT_EQ(s.Label1481.caption(), "Jones");
    EXPECT_FALSE(s.Label1665.visible());

    // "%" and "_" match themselves.
    s.Button157.click();
    for (const char* typed : {"S%", "S_t"}) {
        s.Edit332.setText(QString::fromLatin1(typed));
        s.Button158.click();
        EXPECT_TRUE(s.Label1492.visible()) << typed;
        EXPECT_EQ(s.Label1481.caption(), "") << typed;
    }
    // Taken as a wildcard, "_" would fit Smith first; what must be found is the name with an
    // underscore in second place.
    s.Edit332.setText(QStringLiteral("S_"));
    s.Button158.click();
    EXPECT_EQ(s.Label1481.caption(), "S_x");

    // The ID number by its beginning.
    s.Edit332.setText(QString());
    // Four ID numbers begin like this, IDKO0000001 to IDKO0000004: the first fills the details and
    // the next two the labels for further tags.
    s.Edit333.setText(QStringLiteral("IDKO00000"));
    s.Button158.click();
    EXPECT_EQ(s.Label1483.caption(), "KO0000001");
    EXPECT_EQ(s.Label1665.caption(), "KO0000002");
    EXPECT_EQ(s.Label1666.caption(), "KO0000003");

    s.Button159.click();
    EXPECT_FALSE(s.Panel74.visible());
    s.Button90.click();
    EXPECT_FALSE(s.bodyman.visible());
}

} // namespace
