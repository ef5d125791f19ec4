// What changes a body in the register: admission, correction, a policy,
// a change of branch, the transfer to a new tag, taking out and putting
// back; and the register report file.

#include "data/auditrow.h"
#include "members/memberfixture.h"
#include "shell/navigation.h"
#include "support/atonce.h"
#include "tombstones/bodyregisterscreen.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace tombstones::bodycol;

/**
 * The register opened by an operator "ann" of Korvash on 15 March 2024 at
 * 09:05:07; Korvash, Dravell, Brimhollow, Saltrey and Fenrock keep
 * mortuaries, "Dravell House" is a branch without one.
 */
class BodyMoves : public memberstest::MemberFixture
{
protected:
    // Runs before each test body: the base fixture first, then the branch rows, then the clock.
    // Label texts such as "15/03/2024  09:05:07" and the report's file name are compared literally
    // further down, so a change to the time here changes those expectations too.
    void SetUp() override
    {
        MemberFixture::SetUp();
        // A fatal assertion in the base SetUp ends that function alone, not this one. Without this
        // check the inserts would run against a fixture that is half built.
        if (HasFatalFailure())
            return;
        // The report tests expect their counts and sections in this same order of towns, and
        // head() repeats it.
        for (const char* b : {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"})
            insert("branch", {{"branchname", b}, {"funbr", "Y"}});
        // A branch with funbr "N": the report leaves out a body stored under it, as DH0000001
        // shows, though its name begins like that of a listed town.
        insert("branch", {{"branchname", "Dravell House"}, {"funbr", "N"}});
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
    }

    /** A body admitted at Korvash on 1 March 2024; more: other columns. */
    qint64 body(const QString& tag, std::initializer_list<testsupport::Cell> more = {})
    {
        // The receipt and member columns are not set here. Tests that leave them alone expect the
        // stored defaults, "None" for receiptnr and "N" for ismember.
        const qint64 id = insert("body", {{"bodytag", tag}, {"name", "Body " + tag}, {"idno", "ID" + tag},
                                          {"branch", "Korvash"}, {"inmort", "Y"},
                                          {"scan1", QDateTime(QDate(2024, 3, 1), QTime(8, 30))}});
        // Written as a second step so that a cell in more replaces the value inserted above:
        // {"inmort", "N"} turns the "Y" into "N". Many callers pass nothing, so the list may be
        // empty.
        update("body", id, more);
        return id;
    }
    // Reads one column of one body straight from the table, past the screen, so a test can tell
    // what was stored from what the grid shows. The name is pasted into the SQL text and must be a
    // plain column name. A slot never stamped reads as an empty string.
    QString column(qint64 id, const char* name)
    {
        return value(QStringLiteral("SELECT %1 AS v FROM body WHERE tranid = %2").arg(QLatin1String(name)).arg(id));
    }

    /** The register as "Bodies" opens it, every branch listed. */
    void open()
    {
        // The login's branch is changed just for the call that opens the register and set back to
        // Korvash afterwards, so the steps of the test itself run as the Korvash operator.
        form.login.UserBranch = QStringLiteral("Head Office");
        form.navigation->openBodyRegister();
        form.login.UserBranch = QStringLiteral("Korvash");
    }
    // Searches from row 1, as row 0 holds no body, and returns the first match. With two bodies
    // under one tag that is the upper one, so a test that cares which body it got must read the Id
    // cell. A tag not listed gives -1.
    int rowOf(const QString& tag) const
    {
        for (int r = 1; r < s.BG1.rowCount(); ++r)
            if (s.BG1.cell(Tag, r) == tag)
                return r;
        return -1;
    }
    // The column decides what opens: Name and Task the correction panel, MemberState the policy
    // panel, Branch the change of branch, Tag the details with ChBod. The tag must be in the list,
    // because a -1 from rowOf is passed on unchecked.
    void choose(int col, const QString& tag) { s.BG1.selectCell(col, rowOf(tag)); }

    // Bound while the fixture object is constructed, before SetUp runs. The form belongs to the
    // base class, which is constructed first, and it must keep the same screen for the whole test.
    tombstones::BodyRegisterScreen& s = *form.Bodies;
};

// The cases fix the order of the checks as well as their messages. "1ABCDE" without a name
// complains of the name, so the name comes before the tag's format; a missing ID number gives the
// same message and comes before the missing branch. The tags refused have a digit in the first or
// second place, or fewer than six characters.
TEST_F(BodyMoves, admission_checks_in_order_and_refuses_a_tag_already_held)
{
    // The one holder of a tag, needed by the last case; the row count must stay at 1 through all
    // the refusals.
    body("KO0000001");
    open();
    const struct
    {
        const char *tag, *name, *idno, *branch, *message;
    } cases[] = {
        {"1ABCDE", "Thabo", "7804125009087", "Korvash", "Tag format wrong !"},
        {"A1BCDE", "Thabo", "7804125009087", "Korvash", "Tag format wrong !"},
        {"ABCDE", "Thabo", "7804125009087", "Korvash", "Tag format wrong !"},
        {"", "Thabo", "7804125009087", "Korvash", "Tag format wrong !"},
        {"1ABCDE", "", "7804125009087", "Korvash", "You must enter a name !"},
        {"ABCDEF", "Thabo", "", "", "You must enter a name !"},
        {"ABCDEF", "Thabo", "7804125009087", "", "You must select a branch !"},
        {"KO0000001", "Thabo", "7804125009087", "Korvash", "Tag already in use !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag + std::string(" ") + c.name + " " + c.idno);
        // Pressed anew for each case, so a branch chosen in the case before does not carry over
        // into one that leaves the branch empty.
        s.newBod.click();
        s.Edit177.setText(QString::fromLatin1(c.tag));
        s.Edit175.setText(QString::fromLatin1(c.name));
        s.Edit176.setText(QString::fromLatin1(c.idno));
        // An empty branch in the table means that nothing is chosen, leaving the box at index -1
        // as newBod set it.
        if (*c.branch)
            s.ComboBox31.choose(QString::fromLatin1(c.branch));
        s.OKNewBod.click();
        EXPECT_TRUE(s.Label947.visible());
        EXPECT_EQ(s.Label947.caption(), c.message);
        EXPECT_TRUE(s.Panel16.visible());
        EXPECT_EQ(rowCount("body"), 1);
    }
    // Opening again empties the panel.
    s.newBod.click();
    EXPECT_FALSE(s.Label947.visible());
    EXPECT_EQ(s.Edit177.text(), "");
    EXPECT_EQ(s.ComboBox31.itemIndex(), -1);
    // The proposed time of admission is the current clock, seconds included.
    EXPECT_EQ(s.BD1.dateTime(), QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
}

// Two workers, each on a connection of its own, call AdmitBody with the same tag. Exactly one may
// report success, which a check followed by a separate insert could not promise.
TEST_F(BodyMoves, two_workstations_admitting_one_tag_at_once_give_it_one_holder)
{
    // Ten rounds, because a race may pass unnoticed in a single one. Each round needs a fresh tag:
    // 7000 + 0 padded to seven digits gives "KO0007000", the next "KO0007001".
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const QString tag = QStringLiteral("KO%1").arg(7000 + round, 7, 10, QLatin1Char('0'));
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int w) {
                      return tombstones::AdmitBody(own, {tag, QStringLiteral("Body %1").arg(w), "ID", "Korvash",
                                                         QDateTime(QDate(2024, 3, 15), QTime(9, 5))});
                  }),
                  1);
        // Counted in the table as well, since one reported success does not prove that a single
        // row was written.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) AS v FROM body WHERE bodytag = '%1'").arg(tag)), "1");
    }
}

// Follows one admission into the table and into the grid, first with a free row at the top and
// then with none left.
TEST_F(BodyMoves, an_admitted_body_takes_the_topmost_empty_row)
{
    body("KO0000001");
    body("KO0000002");
    open();
    // Empties the grid's row alone; both bodies stay in the table.
    s.BG1.setRowCells(1, QStringList(Count, QString())); // a row emptied above the others

    s.newBod.click();
    s.Edit177.setText(QStringLiteral("ABCDEF"));
    s.Edit175.setText(QStringLiteral("Thabo Mokoena"));
    s.Edit176.setText(QStringLiteral("7804125009087"));
    s.ComboBox31.choose(QStringLiteral("Dravell"));
    // The odd 59 seconds are there for the check on scan1 below: 07:04:59 chosen must be stored as
    // 07:04:00, cut to the minute and not rounded up to 07:05.
    s.BD1.choose(QDateTime(QDate(2024, 3, 14), QTime(7, 4, 59)));
    s.OKNewBod.click();

    EXPECT_FALSE(s.Panel16.visible());
    EXPECT_FALSE(s.Label947.visible());
    data::Query q(db(), QStringLiteral("SELECT * FROM body WHERE bodytag = 'ABCDEF'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("name").asString(), "Thabo Mokoena");
    EXPECT_EQ(q.field("idno").asString(), "7804125009087");
    EXPECT_EQ(q.field("branch").asString(), "Dravell");
    EXPECT_EQ(q.field("inmort").asString(), "Y");
    EXPECT_EQ(q.field("scan1").asDateTime(), QDateTime(QDate(2024, 3, 14), QTime(7, 4)));
    EXPECT_EQ(q.field("receiptnr").asString(), "None");
    // An admission writes no audit row, unlike taking a body out.
    EXPECT_EQ(rowCount("accesslog"), 0);

    const QStringList row = s.BG1.rowCells(1);
    // Two bodies listed, one row emptied, one admitted: two rows are filled. Adding one to the two
    // bodies first listed would read 3.
    EXPECT_EQ(s.Label1078.caption(), "2") << "the count follows the admission: one emptied row, one admitted";
    EXPECT_EQ(row.mid(0, 2), (QStringList{"ABCDEF", "Thabo Mokoena"}));
    EXPECT_EQ(row.mid(4, 5), (QStringList{"7804125009087", "Dravell", "Y", "N", "N"}));
    // The table holds "None" as the receipt, while the cell for it stays empty.
    EXPECT_EQ(row.at(Rec), "");

    // Every row full: one more row.
    for (int r = 1; r < s.BG1.rowCount(); ++r)
        s.BG1.setCell(Tag, r, QStringLiteral("X%1").arg(r));
    // Row 0 is counted in rowCount, so the old count is also the index of the row that gets
    // appended.
    const int rows = s.BG1.rowCount();
    s.newBod.click();
    s.Edit177.setText(QStringLiteral("ABCDEG"));
    s.Edit175.setText(QStringLiteral("Lerato"));
    s.Edit176.setText(QStringLiteral("8006150123084"));
    s.ComboBox31.choose(QStringLiteral("Korvash"));
    s.OKNewBod.click();
    ASSERT_EQ(s.BG1.rowCount(), rows + 1);
    EXPECT_EQ(s.BG1.cell(Tag, rows), "ABCDEG");
}

// The grid shows "T" in place of the receipt number 99999, and the correction panel takes its text
// from the grid. Saving that text as it stands would replace the transfer's number by a letter, so
// the test compares the stored column after each save.
TEST_F(BodyMoves, a_correction_keeps_the_stored_number_behind_a_list_mark)
{
    const qint64 transferred = body("KO0000001", {{"receiptnr", "99999"}, {"taskid", "4"}});
    const qint64 plain = body("KO0000002", {{"receiptnr", "A-17"}});
    open();
    s.RadioButton2.click(); // the opening list gives no "T": the button's own does
    s.RadioButton1.click();

    // The Rec cell reads "T": a name corrected keeps the transfer's "99999".
    choose(Name, "KO0000001");
    // Stops here if the mark is not in the box, since the checks below would then prove nothing
    // about it.
    ASSERT_EQ(s.Edit815.text(), "T");
    s.Edit173.setText(QStringLiteral("Thabo Mokoena"));
    s.Edit142.setText(QStringLiteral("12"));
    s.OkName.click();
    EXPECT_FALSE(s.Panel15.visible());
    EXPECT_EQ(column(transferred, "name"), "Thabo Mokoena");
    EXPECT_EQ(column(transferred, "receiptnr"), "99999");
    EXPECT_EQ(column(transferred, "taskid"), "12");
    // The list keeps its old values until the next fill.
    EXPECT_EQ(s.BG1.cell(Name, rowOf("KO0000001")), "Body KO0000001");

    // An empty Rec cell keeps what was typed before; a number typed is written.
    choose(Task, "KO0000002");
    // Saved without touching the receipt box; "A-17" has to survive.
    s.OkName.click();
    EXPECT_EQ(column(plain, "receiptnr"), "A-17");
    choose(Task, "KO0000002");
    s.Edit815.setText(QStringLiteral("A-18"));
    s.Edit174.setText(QStringLiteral("8006150123084"));
    s.OkName.click();
    EXPECT_EQ(column(plain, "receiptnr"), "A-18");
    EXPECT_EQ(column(plain, "idno"), "8006150123084");

    // Without a name or an ID number nothing is saved.
    for (ui::Edit* box : {&s.Edit173, &s.Edit174}) {
        // Chosen again on each pass to refill the panel from the list. Otherwise the name emptied
        // in the first pass would still be missing in the second, and the ID number would not be
        // tested by itself.
        choose(Name, "KO0000002");
        box->setText(QString());
        // A probe: had the refused save gone through after all, the stored receipt would read
        // "A-19".
        s.Edit815.setText(QStringLiteral("A-19"));
        s.OkName.click();
        EXPECT_TRUE(s.Panel15.visible());
        EXPECT_EQ(column(plain, "receiptnr"), "A-18");
    }
    s.CloseName.click();
    EXPECT_FALSE(s.Panel15.visible());
}

// Two bodies share one tag here, so an update that selects by tag would link both. The test tells
// them apart by tranid throughout.
TEST_F(BodyMoves, a_policy_of_eight_characters_that_exists_links_the_body_of_its_row_alone)
{
    policy("00001001");
    // Two old bodies under one tag, from before admission refused a tag held.
    body("KO0000001");
    body("KO0000001", {{"name", "Other"}});
    open();
    choose(MemberState, "KO0000001");
    ASSERT_TRUE(s.Panel17.visible());
    // Which of the two stands higher in the list is not assumed: the Id cell of the upper row
    // gives the first, and the query gives the other.
    const qint64 first = s.BG1.cell(Id, rowOf("KO0000001")).toLongLong();
    const qint64 second = value(QStringLiteral("SELECT tranid AS v FROM body WHERE bodytag = 'KO0000001' AND tranid <> %1")
                                    .arg(first))
                              .toLongLong();

    // Seven and nine characters. Neither closes the panel nor brings up the message.
    for (const char* number : {"0000100", "000010011"}) {
        s.Edit178.setText(QString::fromLatin1(number));
        s.OkBodpol.click();
        EXPECT_TRUE(s.Panel17.visible()) << number;
        EXPECT_FALSE(s.Label952.visible()) << number;
    }
    // The right length but no such policy: now the message appears, and the body stays unlinked.
    s.Edit178.setText(QStringLiteral("00009999"));
    s.OkBodpol.click();
    EXPECT_TRUE(s.Label952.visible());
    EXPECT_TRUE(s.Panel17.visible());
    EXPECT_EQ(column(first, "ismember"), "N");

    s.Edit178.setText(QStringLiteral("00001001"));
    s.OkBodpol.click();
    EXPECT_FALSE(s.Label952.visible());
    EXPECT_FALSE(s.Panel17.visible());
    EXPECT_EQ(column(first, "ismember"), "00001001");
    EXPECT_EQ(column(second, "ismember"), "N") << "the other body under the tag keeps its own";
    // One stored column feeds two cells: ismember "N" shows as "N" with an empty Member cell, a
    // policy number as "Y" with the number beside it. The count at the end proves that both rows
    // were really met.
    int rows = 0;
    for (int r = 1; r < s.BG1.rowCount(); ++r) {
        if (s.BG1.cell(Tag, r) != "KO0000001")
            continue;
        ++rows;
        const bool linked = s.BG1.cell(Id, r).toLongLong() == first;
        EXPECT_EQ(s.BG1.cell(MemberState, r), linked ? "Y" : "N");
        EXPECT_EQ(s.BG1.cell(Member, r), linked ? "00001001" : "");
    }
    EXPECT_EQ(rows, 2);
}

// The panel staying open is the sign that nothing was done, both with no branch chosen and with
// the body's own. A real change closes it, leaves inmort alone and updates the grid's cell at
// once.
TEST_F(BodyMoves, a_change_of_branch_to_the_bodys_own_does_nothing)
{
    const qint64 id = body("KO0000001");
    open();
    choose(Branch, "KO0000001");
    ASSERT_TRUE(s.Panel18.visible());

    s.OkTranBod.click(); // no branch chosen
    EXPECT_TRUE(s.Panel18.visible());
    s.ComboBox32.choose(QStringLiteral("Korvash"));
    s.OkTranBod.click();
    EXPECT_TRUE(s.Panel18.visible());

    s.ComboBox32.choose(QStringLiteral("Dravell"));
    s.OkTranBod.click();
    EXPECT_FALSE(s.Panel18.visible());
    EXPECT_EQ(column(id, "branch"), "Dravell");
    EXPECT_EQ(column(id, "inmort"), "Y");
    EXPECT_EQ(s.BG1.cell(Branch, rowOf("KO0000001")), "Dravell");
}

TEST_F(BodyMoves, a_transfer_closes_a_recent_body_without_receipt_under_its_new_tag)
{
    // The two dates lie on either side of the limit. 15 January is 60 days before the clock's 15
    // March (16 + 29 + 15). At 08:00 it is already an hour more than 60 full days before 09:05:07,
    // yet still offered, so the day counts and not the hour.
    const QDateTime recent(QDate(2024, 1, 15), QTime(8, 0)), old(QDate(2024, 1, 14), QTime(23, 0));
    const qint64 leaving = body("KO0000001", {{"scan1", recent}});
    // Each of the next bodies differs from the first in the one thing that decides: a receipt, an
    // old admission, a name or an ID number of "None" all keep it off the list of bodies to close.
    // KO0000006 is out of the mortuary and is still offered.
    body("KO0000002", {{"receiptnr", "1234"}});
    body("KO0000003", {{"scan1", old}});
    body("KO0000004", {{"name", "None"}});
    body("KO0000005", {{"idno", "None"}});
    body("KO0000006", {{"inmort", "N"}});
    // For the new tag the rules differ: a receipt does no harm, but the body must be present with
    // inmort "Y" and recently admitted. "N", "O" and the old date are each left out.
    body("DR0000001", {{"branch", "Dravell"}, {"receiptnr", "55"}});
    body("DR0000002", {{"branch", "Dravell"}, {"inmort", "N"}});
    body("DR0000003", {{"branch", "Dravell"}, {"scan1", old}});
    body("DR0000004", {{"branch", "Dravell"}, {"inmort", "O"}});
    open();

    s.Button379.click();
    ASSERT_TRUE(s.Panel52.visible());
    s.ComboBox159.choose(QStringLiteral("Korvash"));
    EXPECT_EQ(s.ComboBox160.items(), (QStringList{"KO0000001", "KO0000006"}));
    s.ComboBox161.choose(QStringLiteral("Dravell"));
    EXPECT_EQ(s.ComboBox162.items(), QStringList{"DR0000001"});

    // Each list needs its entry.
    s.ComboBox160.choose(QStringLiteral("KO0000001"));
    // Pressed while the new tag is still missing; the panel stays and the body keeps its receipt.
    s.Button381.click();
    EXPECT_TRUE(s.Panel52.visible());
    EXPECT_EQ(column(leaving, "receiptnr"), "None");

    s.ComboBox162.choose(QStringLiteral("DR0000001"));
    s.Button381.click();
    EXPECT_FALSE(s.Panel52.visible());
    // A transfer leaves three marks on the old body: the receipt 99999, inmort "N" and the new tag
    // in transto. The first is what the list turns into "T".
    EXPECT_EQ(column(leaving, "receiptnr"), "99999");
    EXPECT_EQ(column(leaving, "inmort"), "N");
    EXPECT_EQ(column(leaving, "transto"), "DR0000001");

    s.RadioButton2.click();
    EXPECT_EQ(s.BG1.cell(Rec, rowOf("KO0000001")), "T");

    // Another branch chosen empties the list of the one before.
    s.Button379.click();
    EXPECT_EQ(s.ComboBox159.text(), "");
    s.ComboBox159.choose(QStringLiteral("Korvash"));
    // KO0000001 now has a receipt, so it can't be transferred a second time.
    EXPECT_EQ(s.ComboBox160.items(), QStringList{"KO0000006"});
    s.ComboBox160.choose(QStringLiteral("KO0000006"));
    s.ComboBox159.choose(QStringLiteral("Fenrock"));
    EXPECT_EQ(s.ComboBox160.items(), QStringList{});
    EXPECT_EQ(s.ComboBox160.text(), "");
    s.Button380.click();
    EXPECT_FALSE(s.Panel52.visible());
}

// Drives every panel in turn against a tag held by two bodies and then compares both rows whole. A
// single step that wrote by tag instead of by tranid would show in the older one.
TEST_F(BodyMoves, each_panel_changes_the_body_of_its_row_not_an_older_one_that_carried_the_tag)
{
    policy("00001001");
    // Admitted in 2023, taken out, its tag since given to a body admitted this month.
    const qint64 older = body("KO0000001", {{"name", "Mosa O'Reilly"}, {"idno", "5501015009081"}, {"inmort", "N"},
                                            {"receiptnr", "R-1001, paid"}, {"scan1", QDateTime(QDate(2023, 6, 2), QTime(10, 0))},
                                            {"ismember", "N"}, {"taskid", "3"}});
    const qint64 current = body("KO0000001", {{"name", "Thabo Mokoena"}, {"ismember", "N"}});
    body("DR0000001", {{"branch", "Dravell"}});
    // CONCAT_WS leaves out NULL columns, so a column filled by mistake adds a part and changes the
    // text. The same expression must be used again at the end for the two to be comparable.
    const QString olderBefore = value(QStringLiteral("SELECT CONCAT_WS('|', `name`, idno, receiptnr, taskid, ismember, "
                                                     "branch, inmort, transto, scan2) AS v FROM body WHERE tranid = %1")
                                          .arg(older));
    open();
    ASSERT_GT(rowOf("KO0000001"), 0);

    choose(Name, "KO0000001");
    s.Edit173.setText(QStringLiteral("Thabo Mokoena-Ndlovu"));
    s.Edit815.setText(QStringLiteral("A-17"));
    s.OkName.click();
    choose(MemberState, "KO0000001");
    s.Edit178.setText(QStringLiteral("00001001"));
    s.OkBodpol.click();
    choose(Branch, "KO0000001");
    s.ComboBox32.choose(QStringLiteral("Saltrey"));
    s.OkTranBod.click();
    choose(Tag, "KO0000001");
    s.ChBod.click();
    // The correction above gave the body a receipt, and the transfer offers just bodies without
    // one, so it is taken back directly in the table.
    exec(QStringLiteral("UPDATE body SET receiptnr = 'None' WHERE tranid = %1").arg(current));
    s.Button379.click();
    // Saltrey, not Korvash: the body was moved there two steps before.
    s.ComboBox159.choose(QStringLiteral("Saltrey"));
    s.ComboBox160.choose(QStringLiteral("KO0000001"));
    s.ComboBox161.choose(QStringLiteral("Dravell"));
    s.ComboBox162.choose(QStringLiteral("DR0000001"));
    s.Button381.click();

    // One part for each step: the corrected name, the transfer's receipt, the policy, the new
    // branch, out of the mortuary, the new tag. The "A-17" was taken back before the transfer.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', `name`, receiptnr, ismember, branch, inmort, transto) AS v "
                                   "FROM body WHERE tranid = %1").arg(current)),
              "Thabo Mokoena-Ndlovu|99999|00001001|Saltrey|N|DR0000001");
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', `name`, idno, receiptnr, taskid, ismember, branch, inmort, "
                                   "transto, scan2) AS v FROM body WHERE tranid = %1").arg(older)),
              olderBefore)
        << "the older body is left as it was";
}

// scan1 is the admission; the presses then fill scan2 to scan6, going out, in, out, in, out. The
// 2005 date already in scan2 counts as a free slot and is written over.
TEST_F(BodyMoves, taking_out_and_putting_back_stamp_the_slots_in_turn)
{
    const qint64 id = body("KO0000001", {{"scan2", QDateTime(QDate(2005, 6, 1), QTime(8, 0))}});
    form.member.CurrentMem = QStringLiteral("00001001");
    open();
    choose(Tag, "KO0000001");
    ASSERT_EQ(s.Label920.caption(), "This body is in the mortuary.");

    s.ChBod.click();
    EXPECT_EQ(column(id, "inmort"), "N");
    // The year is enough to show that the old 2005 stamp was replaced.
    EXPECT_GT(value(QStringLiteral("SELECT YEAR(scan2) AS v FROM body WHERE tranid = %1").arg(id)).toInt(), 2006);
    EXPECT_EQ(s.Label920.caption(), "This body is not in the mortuary.");
    EXPECT_EQ(s.ChBod.caption(), "Take Out"); // the message decides, not the caption
    EXPECT_TRUE(s.Label915.visible());
    EXPECT_EQ(s.Label925.caption(), "15/03/2024  09:05:07");
    EXPECT_EQ(s.BG1.cell(Mortuary, rowOf("KO0000001")), "N");
    EXPECT_EQ(auditCount(QStringLiteral("Body removed : KO0000001")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Member AS v FROM accesslog")), "00001001");
    EXPECT_EQ(value(QStringLiteral("SELECT `User` AS v FROM accesslog")), "ann");

    // A minute apart, so that the label for putting back can't be mistaken for the one for taking
    // out.
    desktop.fakeClock().advanceSeconds(60);
    s.ChBod.click();
    EXPECT_EQ(column(id, "inmort"), "Y");
    EXPECT_FALSE(column(id, "scan3").isEmpty());
    EXPECT_EQ(s.Label920.caption(), "This body is in the mortuary.");
    EXPECT_TRUE(s.Label916.visible());
    EXPECT_EQ(s.Label926.caption(), "15/03/2024  09:06:07");
    EXPECT_EQ(s.BG1.cell(Mortuary, rowOf("KO0000001")), "Y");
    EXPECT_EQ(rowCount("accesslog"), 1); // putting back writes none

    // Slots 4 to 6, then nothing.
    for (int press = 0; press < 3; ++press)
        s.ChBod.click();
    // Slot 4 out, slot 5 in, slot 6 out: the body ends up outside.
    EXPECT_EQ(column(id, "inmort"), "N");
    const QString full = column(id, "scan6");
    ASSERT_FALSE(full.isEmpty());
    // With all six slots used a press changes nothing, neither the state nor the audit. The three
    // audit rows are those of slots 2, 4 and 6.
    s.ChBod.click();
    EXPECT_EQ(column(id, "inmort"), "N");
    EXPECT_EQ(s.BG1.cell(Mortuary, rowOf("KO0000001")), "N");
    EXPECT_EQ(rowCount("accesslog"), 3);
    s.ClBodDet.click();
    EXPECT_FALSE(s.Panel14.visible());
}

// With inmort "O" the message names the place from locat and matches neither of the two that ChBod
// acts on, so no slot is stamped and no audit row is written.
TEST_F(BodyMoves, a_body_at_another_place_is_not_moved)
{
    const qint64 id = body("KO0000001", {{"inmort", "O"}, {"locat", "Dravell House"}});
    open();
    choose(Tag, "KO0000001");
    ASSERT_EQ(s.Label920.caption(), "This body is at : Dravell House");
    s.ChBod.click();
    EXPECT_EQ(column(id, "inmort"), "O");
    EXPECT_EQ(column(id, "scan2"), "");
    EXPECT_EQ(s.BG1.cell(Mortuary, rowOf("KO0000001")), "O");
    EXPECT_EQ(rowCount("accesslog"), 0);
}

/** The report's file of 15 March 2024, 09:05:07. */
class BodyReport : public BodyMoves
{
protected:
    void SetUp() override
    {
        BodyMoves::SetUp();
        if (HasFatalFailure())
            return;
        // The folder has to be there first: without it printing ends in an error, as the last
        // report test shows.
        paths.makeFolder(QStringLiteral("c:\\reports"));
    }
    QStringList reportFiles() const
    {
        return QDir(paths.toLocal(QStringLiteral("c:\\reports"))).entryList(QDir::Files);
    }
    // The parts of the date and time in the name carry no leading zeros: 09:05:07 gives 9_5_7. A
    // file that can't be opened returns "missing", so it can't pass for an empty file. It is
    // opened without text mode, so line ends are compared byte for byte.
    QByteArray report() const
    {
        QFile f(paths.toLocal(QStringLiteral("c:\\reports\\body_2024_3_15_9_5_7.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    // A character outside Latin-1 comes out as "?" here, which the test with the euro sign has to
    // correct afterwards.
    static QByteArray crlf(const QStringList& lines)
    {
        QByteArray out;
        for (const QString& l : lines)
            out += l.toLatin1() + "\r\n";
        return out;
    }
    // The part of the report up to the details. The five counts must come in the order of the
    // towns; the total is handed in separately and not added up, so a wrong sum in the report
    // can't be hidden.
    static QStringList head(const QStringList& counts, int total)
    {
        QStringList out{"Body Report", "", "Bodies In Mortuary", "Report done by : ann   On : 15/03/2024  09:05:07",
                        "", "Summary :", ""};
        const char* branches[] = {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"};
        for (int i = 0; i < 5; ++i)
            out << QString::fromLatin1(branches[i]) + " : " + counts[i];
        out << "Total : " + QString::number(total) << " " << "Details : " << " ";
        return out;
    }
};

// The one body is out, so all counts are 0. A town without bodies still gets its heading, followed
// by a line holding one blank.
TEST_F(BodyReport, with_nobody_present_every_branch_reads_0)
{
    body("KO0000001", {{"inmort", "N"}});
    open();
    s.BodPrint.click();
    QStringList lines = head({"0", "0", "0", "0", "0"}, 0);
    for (const char* b : {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"})
        lines << QString::fromLatin1(b) + " : " << " ";
    lines << "       End Report ! ";
    EXPECT_EQ(report(), crlf(lines));
    EXPECT_EQ(reportFiles(), QStringList{"body_2024_3_15_9_5_7.txt"});
}

TEST_F(BodyReport, lists_the_bodies_present_of_the_five_towns_by_tag)
{
    const QDateTime in(QDate(2024, 3, 1), QTime(8, 30)), out(QDate(2024, 3, 2), QTime(14, 5, 9)),
        back(QDate(2024, 3, 3), QTime(7, 0));
    // Inserted before KO0000001, so the expected order shows sorting by tag and not by admission.
    body("KO0000002", {{"name", "Jos\u00e9 Nkosi"}, {"receiptnr", "3107"}, {"ismember", "00001001"},
                       {"scan2", out}, {"scan3", back}});
    // scan3 without scan2: the report skips the empty slot but keeps the number, "Scan 1" followed
    // by "Scan 3".
    body("KO0000001", {{"scan3", back}});
    body("KO0000003", {{"inmort", "N"}});
    // A body at another place, inmort "O", still counts as present; with the two of Korvash and
    // the one of Fenrock it makes the total of 4.
    body("DR0000001", {{"branch", "Dravell"}, {"inmort", "O"}, {"locat", "Dravell House"}});
    body("DH0000001", {{"branch", "Dravell House"}});
    body("FE0000001", {{"branch", "Fenrock"}, {"name", "Zo\u00eb \u0141ukasz \u20ac"}});
    open();
    s.ComboBox40.choose(QStringLiteral("Saltrey")); // the filter has no say
    s.BodPrint.click();

    QStringList lines = head({"2", "1", "0", "0", "1"}, 4);
    lines << "Korvash : "
          << ""
          << "Tag : KO0000001   Name : Body KO0000001   ID Nr : IDKO0000001"
          << "Receipt : None   Member : N"
          << "Scan 1 : 01/03/2024 08:30:00    Scan 3 : 03/03/2024 07:00:00"
          << ""
          << "Tag : KO0000002   Name : Jos\u00e9 Nkosi   ID Nr : IDKO0000002"
          << "Receipt : 3107   Member : 00001001"
          << "Scan 1 : 01/03/2024 08:30:00    Scan 2 : 02/03/2024 14:05:09    Scan 3 : 03/03/2024 07:00:00"
          << " "
          << "Dravell : "
          << ""
          << "Tag : DR0000001   Name : Body DR0000001   ID Nr : IDDR0000001"
          << "Receipt : None   Member : N"
          << "Scan 1 : 01/03/2024 08:30:00"
          << " "
          << "Brimhollow : " << " " << "Saltrey : " << " "
          << "Fenrock : "
          << ""
          << "Tag : FE0000001   Name : Zo\u00eb ?ukasz \u20ac   ID Nr : IDFE0000001"
          << "Receipt : None   Member : N"
          << "Scan 1 : 01/03/2024 08:30:00"
          << " "
          << "       End Report ! ";
    QByteArray expected = crlf(lines);
    // The euro sign is byte 0x80 in Windows-1252; a character it lacks is "?".
    expected.replace("?ukasz ?", "?ukasz \x80");
    const QByteArray written = report();
    EXPECT_EQ(written, expected);
    // One byte for the accented letter, where UTF-8 would have two. The blank after \xe9 also ends
    // the escape, which would otherwise take in any hex digits that followed.
    EXPECT_TRUE(written.contains("Jos\xe9 Nkosi"));
}

TEST_F(BodyReport, a_stored_line_break_keeps_each_body_on_its_own_three_lines)
{
    // Three kinds of line break, CR LF, LF and CR. Each becomes a single blank, the pair included,
    // so "31" CR "07" reads "31 07".
    body("KO0000001", {{"name", "Nomvula\r\nDlamini"}, {"idno", "8001\n015009087"}, {"receiptnr", "31\r07"},
                       {"ismember", "\"TJ\", 0001"}});
    open();
    s.BodPrint.click();
    QStringList lines = head({"1", "0", "0", "0", "0"}, 1);
    lines << "Korvash : "
          << ""
          << "Tag : KO0000001   Name : Nomvula Dlamini   ID Nr : 8001 015009087"
          << "Receipt : 31 07   Member : \"TJ\", 0001"
          << "Scan 1 : 01/03/2024 08:30:00"
          << " ";
    for (const char* b : {"Dravell", "Brimhollow", "Saltrey", "Fenrock"})
        lines << QString::fromLatin1(b) + " : " << " ";
    lines << "       End Report ! ";
    EXPECT_EQ(report(), crlf(lines)) << "a line break a blank, the quotes and comma as stored";
}

// The clock stands still between the presses, so both write to the same name. The second leaves a
// file of no bytes and not the old contents, and shows no error.
TEST_F(BodyReport, not_in_mortuary_leaves_an_empty_file_and_a_second_press_overwrites)
{
    body("KO0000001");
    open();
    s.BodPrint.click();
    ASSERT_TRUE(report().startsWith("Body Report\r\n"));
    s.RadioButton2.click();
    s.BodPrint.click();
    EXPECT_EQ(report(), QByteArray());
    EXPECT_EQ(reportFiles(), QStringList{"body_2024_3_15_9_5_7.txt"});
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(BodyReport, a_missing_reports_folder_ends_with_the_standard_error)
{
    QDir(paths.toLocal(QStringLiteral("c:\\reports"))).removeRecursively();
    open();
    s.BodPrint.click();
    // Exactly one error, which must name the file that could not be written.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("body_2024_3_15_9_5_7.txt"));
}

} // namespace

namespace {

// The details panel left open at one desk while another desk takes the
// same body out, on a connection of its own.
TEST_F(BodyMoves, a_body_taken_out_at_another_desk_meanwhile_is_not_taken_out_again)
{
    const qint64 id = body("KO0000001", {{"name", "Mosa O'Reilly, \"Oupa\""}});
    form.member.CurrentMem = QStringLiteral("00001001");
    open();
    choose(Tag, "KO0000001");
    ASSERT_EQ(s.Label920.caption(), "This body is in the mortuary.");
    {
        // A connection of its own, closed again before this screen acts. The panel still shows the
        // body as present.
        data::Connection otherDesk(params());
        // The other desk stamps scan1 and leaves scan2 empty, so a stamp in scan2 after the press
        // could come from this screen alone.
        data::Query out(otherDesk, "UPDATE body SET inmort = 'N', scan1 = CURRENT_TIMESTAMP WHERE tranid = :id");
        out.bind("id", id).execSql();
        // The same text as this screen would write, so a second removal would raise the count to
        // 2.
        data::WriteAuditRow(otherDesk, {"Pieter de Villiers-Ngcobo", "00-1A-2B-3C-4D-5F", ""},
                            "Body removed : KO0000001");
    }
    s.ChBod.click();
    EXPECT_EQ(column(id, "inmort"), "N");
    EXPECT_TRUE(column(id, "scan2").isEmpty()) << "a second slot stamped";
    EXPECT_EQ(auditCount(QStringLiteral("Body removed : KO0000001")), 1) << "taken out twice";
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, tombstones::BodyRegisterScreen::MovedMeanwhile);
    EXPECT_EQ(s.Label920.caption(), "This body is not in the mortuary.");
    EXPECT_EQ(s.BG1.cell(Mortuary, rowOf("KO0000001")), "N");

    // Put back from what it now shows, it is.
    s.ChBod.click();
    // The refused press refreshed the message, so this one puts the body back. It takes the next
    // free slot, scan2, although that slot held a removal in the test of the turns.
    EXPECT_EQ(column(id, "inmort"), "Y");
    EXPECT_FALSE(column(id, "scan2").isEmpty());
    EXPECT_EQ(s.Label920.caption(), "This body is in the mortuary.");
}

} // namespace
