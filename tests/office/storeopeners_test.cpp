// Tasks > "Read OP" and "Read Instruction" against the real server, run from
// their menu items: each store in front in its starting state, the documents
// the operator's branch may read listed, the index filled, the editing
// buttons by right and one audit row per opening.

#include "office/instructscreen.h"
#include "office/opscreen.h"
#include "office/storeopener.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

// Tests set the operator, the database name or the folder on form.login, fill the tables and then
// click a menu item. The opening reads these values afresh, so a test may change them and open
// again without a new sign-in. ops and ins are the two screens under test, and top() tells which
// panel lies in front.
class StoreOpeners : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        // A neutral starting point: neither the "KDV" database nor the DORSQL6 folder, both of
        // which change what an opening does. Tests that need those set them afterwards.
        form.login.databasename = QStringLiteral("qdm");
        form.login.curdir = QStringLiteral("c:\\brannock");
        form.get<ui::Panel>("Login").hide();
    }

    // A document has three columns for its audience, and a match in one of them is enough. Those
    // left out are stored as empty text, not as NULL.
    void document(const char* table, const char* name, const char* branch, const char* branch1 = "",
                  const char* branch2 = "")
    {
        insert(QString::fromLatin1(table),
               {{"opname", name}, {"opdesc", "About it"}, {"branch", branch}, {"branch1", branch1}, {"branch2", branch2}});
    }
    /** One document for each audience, in the table's order. */
    void everyAudience(const char* table)
    {
        // The audiences are spread over the columns on purpose: Korvash stands in branch, Funeral
        // in branch1 and All in branch2. A listing that looked at one column only would lose some
        // of them.
        document(table, "1.1 Korvash own", "Korvash");
        document(table, "1.2 For funerals", "", "Funeral");
        document(table, "1.3 For everyone", "", "", "All");
        document(table, "1.4 Head office", "Admin");
        document(table, "1.5 Finance own", "Finance");
        document(table, "1.6 Saltrey own", "Saltrey", "", "");
    }
    void menu(const char* item) { form.get<ui::MenuItem>(QString::fromLatin1(item)).click(); }
    QString top() const
    {
        ui::Panel* p = form.topPanel();
        // With no panel in front this gives a readable name for the failure message instead of
        // following a null pointer.
        return p ? p->name() : QStringLiteral("(none)");
    }
    // Blank cells are kept, so an expected list has to be as long as the grid has rows below its
    // heading.
    QStringList column0(const ui::StringGrid& grid) const
    {
        QStringList cells;
        for (int r = 1; r < grid.rowCount(); ++r)
            cells << grid.cell(0, r);
        return cells;
    }

    office::OpScreen& ops = *form.Ops;
    office::InstructScreen& ins = *form.Instructions;
};

// A branch reads its own documents, those for "All", and one group more: Funeral for Korvash,
// Admin for Finance. In "KDV" the procedures take Admin in place of Funeral even for Korvash, so
// "1.2 For funerals" gives way to "1.4 Head office". The document of Saltrey must appear in none
// of the lists.
TEST_F(StoreOpeners, each_branch_reads_its_own_the_funeral_or_admin_documents_and_all)
{
    everyAudience("instruct");
    everyAudience("ops");
    const struct
    {
        const char* branch;
        const char* database;
        QStringList instructions;
        QStringList procedures;
    } cases[] = {
        {"Korvash", "qdm",
         {"1.1 Korvash own", "1.2 For funerals", "1.3 For everyone"},
         {"1.1 Korvash own", "1.2 For funerals", "1.3 For everyone"}},
        {"Finance", "qdm",
         {"1.3 For everyone", "1.4 Head office", "1.5 Finance own"},
         {"1.3 For everyone", "1.4 Head office", "1.5 Finance own"}},
        // Every operator of "KDV" reads the head-office procedures; the instructions stay the branch's.
        {"Korvash", "KDV",
         {"1.1 Korvash own", "1.2 For funerals", "1.3 For everyone"},
         {"1.1 Korvash own", "1.3 For everyone", "1.4 Head office"}},
    };
    // The same two screens are opened three times over, so this also shows that a list is replaced
    // and not added to.
    for (const auto& c : cases) {
        form.login.UserBranch = QString::fromUtf8(c.branch);
        form.login.databasename = QString::fromUtf8(c.database);
        menu("ReadInstruction1");
        EXPECT_EQ(ins.ComboBox179.items(), c.instructions) << c.branch << " in " << c.database;
        menu("ReadOP1");
        EXPECT_EQ(ops.ComboBox48.items(), c.procedures) << c.branch << " in " << c.database;
    }
}

// The branch name holds a quote and a condition that is true for every row. Put into the text of
// the statement, it would bring back "1.1 Korvash own" as well; bound as a value, it matches only
// the document stored under exactly that name.
TEST_F(StoreOpeners, a_value_that_would_steer_the_statement_is_only_compared)
{
    document("instruct", "1.1 Korvash own", "Korvash");
    document("instruct", "1.2 Quoted", "x' OR '1'='1");
    form.login.UserBranch = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(office::ReadableDocuments(db(), "instruct", {form.login.UserBranch, "All", "Funeral"}),
              QStringList{"1.2 Quoted"});
}

TEST_F(StoreOpeners, read_op_resets_the_screen_and_puts_the_index_of_chapters_in_front)
{
    document("ops", "1.1 Korvash own", "Korvash");
    // Stored out of order, so that the sorting of the index can be seen.
    insertCodes(39, 1, {"2 Vehicles", "1 Branch opening", "10 Stock"});
    // What an earlier visit left: a procedure open for editing, boxes open, a long index.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ops.Panel131, &ops.Panel149, &ops.Panel151, &ops.Panel46,
                                                              &ops.Panel45, &ops.Panel49, &ops.Panel50, &ops.Panel51,
                                                              &ops.Editop, &ops.delops, &ops.Label1262})
        c->show();
    ops.RichEdit9.setText("Old text");
    ops.RichEdit9.setEnabled(false);
    ops.RichEdit10.setText("Old copy");
    ops.Label1260.setCaption("Old description");
    ops.ComboBox48.setItems({"stale"});
    ops.ComboBox48.setText("stale");
    // Longer than the index will need: the opening must bring it down to 21 rows and clear what is
    // left in column 0.
    ops.sg88.setRowCount(30);
    for (int r = 1; r < 30; ++r) {
        ops.sg88.setCell(0, r, QStringLiteral("old %1").arg(r));
        ops.sg88.setCell(1, r, QStringLiteral("listed %1").arg(r));
    }
    // Any value but 0 would do; it only has to differ from what the opening sets.
    form.login.Nowlogged = 9;

    menu("ReadOP1");
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(top(), "opPanel");
    EXPECT_EQ(form.topPanel()->children().back(), &ops.Panel75) << "the index lies in front of the screen";
    EXPECT_TRUE(ops.Panel75.visible());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ops.Panel131, &ops.Panel149, &ops.Panel151, &ops.Panel46,
                                                              &ops.Panel45, &ops.Panel49, &ops.Panel50, &ops.Panel51,
                                                              &ops.Editop, &ops.delops, &ops.Label1262})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(ops.RichEdit9.text(), "");
    // The box was disabled above, so the opening has to enable it and not merely empty it.
    EXPECT_TRUE(ops.RichEdit9.enabled());
    EXPECT_EQ(ops.RichEdit10.text(), "");
    EXPECT_EQ(ops.Label1260.caption(), "");
    EXPECT_EQ(ops.ComboBox48.text(), "");
    EXPECT_EQ(ops.ComboBox48.items(), QStringList{"1.1 Korvash own"});

    // The chapters by title as text; rows 4 to 20 emptied, the other columns as they were.
    EXPECT_EQ(ops.sg88.rowCount(), 21);
    // Sorted as text, "10 Stock" comes before "2 Vehicles" because the character 1 sorts before 2.
    QStringList expected{"1 Branch opening", "10 Stock", "2 Vehicles"};
    // Filled up with blanks to the 20 rows that lie below the heading, as column0() returns those
    // too.
    while (expected.size() < 20)
        expected << QString();
    EXPECT_EQ(column0(ops.sg88), expected);
    // Row 5 has lost its title in column 0, yet column 1 still holds the old text: only the first
    // column is cleared.
    EXPECT_EQ(ops.sg88.cell(1, 5), "listed 5");
}

// The 21 rows are a minimum, not a limit: 25 chapters make 26 rows with the heading.
TEST_F(StoreOpeners, more_chapters_than_twenty_rows_add_rows)
{
    QStringList titles;
    for (int i = 1; i <= 25; ++i)
        titles << QStringLiteral("%1 Chapter").arg(i, 2, 10, QLatin1Char('0'));
    insertCodes(39, 1, titles);
    menu("ReadOP1");
    EXPECT_EQ(ops.sg88.rowCount(), 26);
    EXPECT_EQ(column0(ops.sg88), titles);
}

// The index of this screen is treated differently from the procedures' one: its row count is set
// back to 21, but its cells are only written when the program folder is C:\DORSQL6. The test opens
// the screen with another folder, then with that folder in mixed case, then with a folder below
// it.
TEST_F(StoreOpeners, read_instruction_resets_its_screen_and_writes_the_fixed_titles_only_in_dorsql6)
{
    document("instruct", "1.1 Korvash own", "Korvash");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ins.Panel113, &ins.Panel114, &ins.Panel122, &ins.Panel37,
                                                              &ins.Panel76, &ins.Panel90, &ins.Button412, &ins.Button414,
                                                              &ins.Label2101})
        c->show();
    ins.RichEdit20.setText("Old text");
    ins.RichEdit20.setEnabled(false);
    ins.RichEdit21.setText("Old copy");
    ins.Label2099.setCaption("Old description");
    // More rows than the 21 expected afterwards, with one cell filled to show whether the opening
    // touches it.
    ins.StringGrid8.setRowCount(25);
    ins.StringGrid8.setCell(0, 3, "Left by a listing");

    menu("ReadInstruction1");
    EXPECT_EQ(top(), "Instruct");
    EXPECT_EQ(form.topPanel()->children().back(), &ins.Panel96);
    EXPECT_TRUE(ins.Panel96.visible());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ins.Panel113, &ins.Panel114, &ins.Panel122, &ins.Panel37,
                                                              &ins.Panel76, &ins.Panel90, &ins.Button412, &ins.Button414,
                                                              &ins.Label2101})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(ins.RichEdit20.text(), "");
    EXPECT_TRUE(ins.RichEdit20.enabled());
    EXPECT_EQ(ins.RichEdit21.text(), "");
    EXPECT_EQ(ins.Label2099.caption(), "");
    EXPECT_EQ(ins.StringGrid8.rowCount(), 21);
    EXPECT_EQ(ins.StringGrid8.cell(0, 1), "") << "no titles outside the edition of C:\\DORSQL6";
    EXPECT_EQ(ins.StringGrid8.cell(0, 3), "Left by a listing") << "other editions leave the cells as they are";

    // Start-up keeps the folder as found; the comparison is upper-cased.
    form.login.curdir = QStringLiteral("c:\\DorSql6");
    menu("ReadInstruction1");
    const QStringList& titles = office::DorsqlInstructionTitles();
    // Fatal on purpose, since the lines below take elements by position and must not run on a
    // shorter list.
    ASSERT_EQ(titles.size(), 15);
    EXPECT_EQ(titles.front(), "6 Cooling Facilities (Dials)");
    EXPECT_EQ(titles[1], "7 Completion of Documents for Submission:  Corrections");
    EXPECT_EQ(titles.back(), "20 Vehicle Inspections (Push Dents)");
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(ins.StringGrid8.cell(0, i + 1), titles[i]) << i;
    // The 15 titles fill rows 1 to 15, so row 16 is the first that must stay blank.
    EXPECT_EQ(ins.StringGrid8.cell(0, 16), "");

    // A folder that only begins like it is another edition.
    ins.StringGrid8.clearCells();
    // The grid had to be emptied before this, because an opening in another edition leaves the
    // cells alone and the titles of the last one would still stand there.
    form.login.curdir = QStringLiteral("C:\\DORSQL6\\old");
    menu("ReadInstruction1");
    EXPECT_EQ(ins.StringGrid8.cell(0, 1), "");
}

// The right is held, taken away and given back. The third round matters: it shows that buttons
// hidden by one opening are shown again by a later one.
TEST_F(StoreOpeners, editing_buttons_follow_right_60_and_each_opening_writes_its_audit_row_once)
{
    const struct
    {
        bool editor;
    } cases[] = {{true}, {false}, {true}};
    int openings = 0;
    for (const auto& c : cases) {
        form.login.SecureString = c.editor ? testsupport::rightsWith({1, 60}) : testsupport::rightsWithout({60});
        menu("ReadOP1");
        menu("ReadInstruction1");
        ++openings;
        for (ui::Control* b : std::initializer_list<ui::Control*>{&ops.OpLogs, &ops.Newop, &ops.Button476,
                                                                  &ops.Button465, &ins.Button415, &ins.Button413})
            EXPECT_EQ(b->visible(), c.editor) << b->name().toStdString() << (c.editor ? " with" : " without") << " 60";
        // The count grows by one in each round whether or not the right is held, so reading alone
        // is recorded too.
        EXPECT_EQ(auditCount("OP Opened"), openings);
        EXPECT_EQ(auditCount("Instruct Opened"), openings);
    }
    // Reads the whole log without a filter, so whatever else was written must carry the same
    // operator and workstation.
    data::Query q(db(), QStringLiteral("SELECT `User`, Member, mac FROM accesslog"));
    q.open();
    for (data::Query& r : q.rows()) {
        EXPECT_EQ(r.field("User").asString(), "Nomsa");
        EXPECT_EQ(r.field("Member").asString(), "");
        EXPECT_EQ(r.field("mac").asString(), kWorkstationId);
    }
}

TEST_F(StoreOpeners, a_document_added_at_another_desk_is_listed_at_the_next_opening)
{
    document("ops", "1.1 Korvash own", "Korvash");
    menu("ReadOP1");
    ASSERT_EQ(ops.ComboBox48.items(), QStringList{"1.1 Korvash own"});

    // A second connection plays the other desk, so the row does not pass through the form's own
    // connection.
    data::Connection otherDesk(params());
    data::Query add(otherDesk, QStringLiteral("INSERT INTO ops (opname, opdesc, branch) VALUES (:n, 'd', 'All')"));
    add.bind("n", QStringLiteral("1.2 Written elsewhere"));
    add.execSql();
    EXPECT_EQ(ops.ComboBox48.items(), QStringList{"1.1 Korvash own"}) << "the list is read at the opening";
    menu("ReadOP1");
    EXPECT_EQ(ops.ComboBox48.items(), (QStringList{"1.1 Korvash own", "1.2 Written elsewhere"}));
}

TEST_F(StoreOpeners, a_failing_statement_ends_the_opening_with_the_standard_error_and_no_audit_row)
{
    // Renaming the table makes the listing fail on the server while the rest of the database keeps
    // working.
    exec(QStringLiteral("RENAME TABLE instruct TO instruct_away"));
    menu("ReadInstruction1");
    // Put back before the checks: ASSERT_EQ leaves the test at once when it fails, and the table
    // would then stay renamed.
    exec(QStringLiteral("RENAME TABLE instruct_away TO instruct"));
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(ins.Instruct.visible()) << "what is shown stays";
    // The audit row must not be written ahead of the listing, or a failed opening would be
    // recorded as a successful one.
    EXPECT_EQ(auditCount("Instruct Opened"), 0);
}

TEST_F(StoreOpeners, close_hides_the_store_and_records_it)
{
    menu("ReadOP1");
    ops.CloseOP.click();
    EXPECT_FALSE(ops.opPanel.visible());
    EXPECT_EQ(auditCount("OP Closed : "), 1);
    menu("ReadInstruction1");
    ins.Button410.click();
    EXPECT_FALSE(ins.Instruct.visible());
    // The index panel is a child of the screen, so hiding the screen takes it along and it needs
    // no hiding of its own.
    EXPECT_EQ(ins.Panel96.parent(), &ins.Instruct) << "the index goes with its screen";
    EXPECT_EQ(auditCount("Instruct Closed : "), 1);
}

} // namespace
