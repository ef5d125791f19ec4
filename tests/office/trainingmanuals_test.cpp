// The training manuals store against the real server: which branches read
// which manuals, opening a manual's file through the working file, the
// upload read before anything is stored, creating with the fixed lists and
// no digit rule, the index entries of code group 38, the register shared
// with the instructions, the "Trai" log view and right 60 in the handlers.

#include "data/data.h"
#include "office/instructscreen.h"
#include "office/trainingmanuals.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test signs in a user on the simulated desktop, puts rows in trainme, opens the manuals
// screen from its menu and works it by buttons and grid cells, then reads the grids, the tables
// and the access log back. Rows must be inserted before open(), which fills the list that select()
// then picks from. The form, its login and the fixed clock are shared by the helpers, so a change
// of branch or rights made by a test counts from its next open().
class TrainingManuals : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // sign-in would go on with no database.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        // The reading register lists people from this table, and the log and register tests expect
        // Nomsa by name.
        insert("users", {{"Name", "Nomsa"}, {"Code", "nomsa"}, {"Branch", "Korvash"}, {"LidNo", "1"}});
        form.get<ui::Panel>("Login").hide();
        // The fixed time is seen in results: 14:05:07 gives the "1457" in the working file's name,
        // its parts written without leading zeros, and the date is the day the log view starts on.
        desktop.fakeClock().set(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
    }

    // Inserts one manual and returns its key. The description is the name with " notes" added, so
    // a test can tell which of the two a grid cell or log entry shows. Left out, the file is
    // empty, which stands for a manual with nothing uploaded.
    qint64 manual(const char* name, const char* branch, const char* branch1 = "", const QByteArray& file = {})
    {
        return insert("trainme", {{"opname", name}, {"opdesc", QString::fromLatin1(name) + " notes"}, {"branch", branch},
                                  {"branch1", branch1}, {"imag1", file}});
    }
    // Changes the branch of the signed-in user without signing in again; the list follows at the
    // next open().
    void as(const char* branch) { form.login.UserBranch = QString::fromLatin1(branch); }
    void open() { form.get<ui::MenuItem>("raningManual1").click(); }
    // Chooses a cell as operator input. Row 0 holds the headings, so the first manual is row 1;
    // the handler wants a variable for its answer in can, which is not looked at here.
    void select(int col, int row)
    {
        bool can = true;
        desktop.dispatcher().operatorInput([&] { screen.StringGrid10.onSelectCell(col, row, can); });
    }
    // The names in the first column, without the heading.
    QStringList listed() const { return testsupport::GridColumn(screen.StringGrid10, 0); }
    // The log texts in the order they were written, which the tests rely on when they take the
    // last entries.
    QStringList audits()
    {
        data::Query q(db(), QStringLiteral("SELECT Description FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("Description").asString();
        return out;
    }
    // Reads the file from the table each time, so a test sees what was stored and not what the
    // screen holds.
    QByteArray storedFile(qint64 id)
    {
        data::Query q(db(), QStringLiteral("SELECT imag1 FROM trainme WHERE tranid = :id"));
        q.bind("id", id).open();
        return q.field("imag1").asBytes();
    }

    // The form belongs to a base class and so is built before this reference is bound to its
    // screen.
    office::TrainingManualScreen& screen = *form.TrainingManuals;
};

TEST_F(TrainingManuals, each_branch_reads_its_own_all_and_admin_or_funeral)
{
    manual("Admin guide", "Admin");
    manual("Funeral guide", "", "Funeral");
    manual("Everyone guide", "All");
    manual("Ostwyn guide", "Ostwyn");
    manual("Finance guide", "Finance");
    manual("Nobody guide", "");
    // Ostwyn reads its own manual, the one for "All" and the one with "Funeral" in branch1, while
    // Finance gets "Admin" in place of "Funeral". Head Office and Saltrey own no manual and show
    // the shared ones alone. The names are expected in alphabetical order, not as inserted, and
    // "Nobody guide", with both branches empty, is in none of the lists.
    const struct
    {
        const char* branch;
        QStringList expected;
    } cases[] = {
        {"Ostwyn", {"Everyone guide", "Funeral guide", "Ostwyn guide"}},
        {"Finance", {"Admin guide", "Everyone guide", "Finance guide"}},
        {"Head Office", {"Admin guide", "Everyone guide"}},
        {"Saltrey", {"Everyone guide", "Funeral guide"}},
    };
    for (const auto& c : cases) {
        as(c.branch);
        open();
        EXPECT_EQ(form.topPanel(), &screen.traman);
        EXPECT_TRUE(screen.Panel143.visible());
        EXPECT_EQ(listed(), c.expected) << c.branch;
        // The second column holds the description of the same row.
        EXPECT_EQ(screen.StringGrid10.cell(1, 1), c.expected.first() + " notes");
    }

    // With nothing to read, one empty row: nothing listed before stays to be chosen.
    exec("UPDATE trainme SET branch = 'Fenrock', branch1 = ''");
    // Every manual now belongs to Fenrock, so none matches Ostwyn or a shared group.
    as("Ostwyn");
    open();
    // The heading and one blank row.
    EXPECT_EQ(screen.StringGrid10.rowCount(), 2);
    EXPECT_EQ(listed(), QStringList{""});
    EXPECT_EQ(screen.StringGrid10.cell(1, 1), "");
}

TEST_F(TrainingManuals, a_manual_opens_its_file_and_one_without_a_file_opens_nothing)
{
    const QByteArray pdf("%PDF-1.4 training manual");
    manual("Cash handling", "All", "", pdf);
    manual("Empty manual", "All");
    open();
    // The list is sorted by name, so "Cash handling" is row 1 and "Empty manual" row 2. A click on
    // the description column opens the file as one on the name does.
    select(1, 1); // "Cash handling", by its description
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QString working = desktop.openedFiles().first();
    EXPECT_TRUE(working.endsWith("tempFile93_1457.pdf")) << working.toStdString();
    QFile f(working);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pdf);
    EXPECT_GT(screen.thistrain, 0);
    EXPECT_TRUE(screen.Button446.visible());
    EXPECT_TRUE(screen.Panel143.visible());

    select(0, 2);
    // Still the one file of the first manual.
    EXPECT_EQ(desktop.openedFiles().size(), 1) << "a manual without a file is not handed to the viewer";
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, "No file uploaded.");
    // The first entry comes from opening the screen and is skipped. A view is logged by
    // description, also when there was no file to show.
    EXPECT_EQ(audits().mid(1), (QStringList{"Training viewed : Cash handling notes",
                                            "Training viewed : Empty manual notes"}));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(TrainingManuals, a_manual_deleted_meanwhile_leaves_no_current_manual_to_delete)
{
    const qint64 gone = manual("Gone manual", "All");
    manual("Kept manual", "All");
    open();
    // Sorted by name, "Gone manual" is row 1 and "Kept manual" row 2. The second is made current
    // first, so that a leftover key would be noticed below.
    select(0, 2);
    const qint64 kept = screen.thistrain;
    ASSERT_GT(kept, 0);
    // Deleted behind the screen's back: the grid still shows the row.
    exec(QStringLiteral("DELETE FROM trainme WHERE tranid = %1").arg(gone));
    select(0, 1);
    // If the key of "Kept manual" stayed here, the two clicks that follow would delete a manual
    // the operator had not chosen.
    EXPECT_EQ(screen.thistrain, 0);
    screen.Button446.click();
    screen.Button440.click();
    EXPECT_EQ(rowCount("trainme"), 1);
    EXPECT_TRUE(audits().filter("Training deleted").isEmpty());

    // The current manual is deleted by its key; its register rows stay.
    insert("insread", {{"name", "Nomsa"}, {"description", "Kept manual"}});
    // Opened again so that the list is read afresh and "Kept manual" moves up to row 1.
    open();
    select(0, 1);
    screen.Button446.click();
    screen.Button440.click();
    EXPECT_EQ(rowCount("trainme"), 0);
    // The register row names the manual by text, and deleting the manual leaves it as a record of
    // what was read.
    EXPECT_EQ(rowCount("insread"), 1);
    EXPECT_EQ(audits().last(), "Training deleted : Kept manual");
    screen.Button442.click();
    EXPECT_EQ(audits().last(), "Training Closed : ");
}

TEST_F(TrainingManuals, create_offers_the_twelve_entries_and_takes_a_name_with_a_leading_letter)
{
    open();
    screen.Button445.click();
    EXPECT_EQ(form.topPanel(), &screen.traman);
    EXPECT_TRUE(screen.Panel141.visible());
    EXPECT_EQ(screen.ComboBox194.items(), office::TrainingAudiences());
    EXPECT_EQ(screen.ComboBox194.items().size(), 12);
    // The first two cases fail on a five-letter name or description, the third on no branch
    // chosen. The last is complete: index 1 is "Funeral", as the stored row shows below.
    const struct
    {
        const char *name, *desc;
        int branch;
        bool stored;
    } cases[] = {
        {"Short", "Long enough", 0, false},
        {"Long enough", "Short", 0, false},
        {"Long enough", "Long enough", -1, false},
        {"Embalming basics", "Embalming for new staff", 1, true},
    };
    for (const auto& c : cases) {
        // Clicked anew each round, so every case starts from the create panel.
        screen.Button445.click();
        screen.Edit641.setText(c.name);
        screen.Edit640.setText(c.desc);
        screen.ComboBox194.setItemIndex(c.branch);
        // The same in every case, so the outcome depends on the three values that vary.
        screen.ComboBox196.setItemIndex(7);
        screen.Button439.click();
        EXPECT_EQ(rowCount("trainme"), c.stored ? 1 : 0) << c.name << "/" << c.desc;
    }
    data::Query q(db(), QStringLiteral("SELECT opname, branch, branch1, branch2 FROM trainme"));
    q.open();
    EXPECT_EQ(q.field("branch").asString(), "Funeral");
    EXPECT_EQ(q.field("branch1").asString(), "");
    // The branch of the user who created the manual, not one chosen in the lists.
    EXPECT_EQ(q.field("branch2").asString(), "Korvash");
    // The order shows that the screen is opened again between two entries for the same manual, the
    // first with its description, the second with its name.
    EXPECT_EQ(audits().mid(audits().size() - 3), (QStringList{"Training created : Embalming for new staff",
                                                              "Training Opened",
                                                              "Training created : Embalming basics"}));
    // The user's own branch, Korvash, reads the "Funeral" manual, so it is listed right after it
    // is created.
    EXPECT_EQ(listed(), QStringList{"Embalming basics"});
}

TEST_F(TrainingManuals, upload_reads_the_file_first_and_replaces_the_manuals_file)
{
    const qint64 id = manual("Driving manual", "All", "", "old");
    open();
    screen.Button444.click();
    EXPECT_TRUE(screen.Panel148.visible());
    EXPECT_EQ(screen.ComboBox199.items(), QStringList{"Driving manual"});
    EXPECT_EQ(audits().last(), "Training Edit Started : ");

    // A folder with a file's name: the path exists, yet reading it fails, which tells this case
    // from the missing file.
    QDir().mkpath(local("c/manuals/folder.pdf"));
    writeFile("c/manuals/driving.pdf", {"%PDF-1.4 new"});
    // The cases that must store nothing come first, so "old" is still there to compare with; the
    // last one replaces it. The line end in its expected bytes is the one writeFile adds.
    const struct
    {
        const char* file;
        int chosen;
        QByteArray stored;
        int errors;
        bool panelStays;
    } cases[] = {
        {"c:\\manuals\\driving.pdf", -1, "old", 0, true}, // no manual chosen
        {"c:\\manuals\\missing.pdf", 0, "old", 0, true},  // no such file
        {"c:\\manuals\\folder.pdf", 0, "old", 1, true},   // cannot be read
        {"c:\\manuals\\driving.pdf", 0, "%PDF-1.4 new\r\n", 0, false},
    };
    for (const auto& c : cases) {
        // Cleared each round, so the errors counted belong to that case alone.
        desktop.clearMessages();
        screen.Button444.click();
        screen.Edit644.setText(c.file);
        screen.ComboBox199.setItemIndex(c.chosen);
        screen.Button464.click();
        EXPECT_EQ(storedFile(id), c.stored) << c.file;
        EXPECT_EQ(desktop.errors().size(), c.errors) << c.file;
        // The panel closes only after a stored upload; otherwise the operator can correct the
        // entry.
        EXPECT_EQ(screen.Panel148.visible(), c.panelStays) << c.file;
    }
}

TEST_F(TrainingManuals, index_entries_go_to_group_38_and_are_never_listed)
{
    manual("Listed manual", "All");
    open();
    // The first text is too short and is refused, the second is stored.
    for (const char* text : {"abc", "Grief counselling"}) {
        screen.Button461.click();
        EXPECT_TRUE(screen.Panel138.visible());
        screen.Edit643.setText(text);
        screen.Button460.click();
    }
    data::Query q(db(), QStringLiteral("SELECT GenGroupID, GenericID, GenericDescriptionENG FROM generics "
                                       "WHERE GenGroupID = 38"));
    q.open();
    ASSERT_FALSE(q.eof());
    // The refused text used up no number, so the first stored entry gets 1.
    EXPECT_EQ(q.field("GenericID").asInt(), 1);
    EXPECT_EQ(q.field("GenericDescriptionENG").asString(), "Grief counselling");
    q.next();
    EXPECT_TRUE(q.eof()) << "three characters store nothing";
    EXPECT_FALSE(screen.Panel138.visible());
    EXPECT_EQ(listed(), QStringList{"Listed manual"});
}

TEST_F(TrainingManuals, a_training_read_row_is_listed_in_both_registers)
{
    manual("Safety manual", "All");
    // Gives the instructions screen an entry of its own beside the training row.
    insert("instruct", {{"opname", "1.1 Opening the branch"}, {"opdesc", "Opening"}, {"branch", "All"}});
    open();
    screen.Button447.click();
    ASSERT_TRUE(screen.Panel144.visible());
    ASSERT_EQ(screen.StringGrid12.cell(0, 1), "Nomsa");
    bool can = true;
    // A person must be chosen first: the reading recorded below is for the row selected here.
    screen.StringGrid12.onSelectCell(0, 1, can);
    screen.Button450.click();
    EXPECT_EQ(screen.ComboBox198.items(), QStringList{"Safety manual"});
    screen.ComboBox198.setItemIndex(0);
    screen.Button455.click();

    office::InstructScreen& instructions = *form.Instructions;
    instructions.ReadInstruction1Click();
    instructions.Button415.click();
    // The row added on the training screen is read back here through the other screen's register.
    instructions.StringGrid6.onSelectCell(0, 1, can);
    EXPECT_EQ(instructions.StringGrid7.cell(2, 1), "Safety manual");
    // Selecting the person again reads the register anew, so the new row shows up.
    screen.StringGrid12.onSelectCell(0, 1, can);
    EXPECT_EQ(screen.StringGrid11.cell(2, 1), "Safety manual");
    EXPECT_EQ(screen.StringGrid11.rowCells(0).mid(1), (QStringList{"Date", "OP Name", "Signed"}));
}

TEST_F(TrainingManuals, the_log_view_lists_the_training_rows_of_the_period)
{
    open();
    // One row for each reason to be listed or not: the first is later than the clock's 14:05 but
    // still on the day, the second is on the day but no training entry, the third is a training
    // entry of the day before.
    exec("INSERT INTO accesslog (`User`, `Date`, Description) VALUES "
         "('Nomsa', '2026-03-09 23:59:30', 'Training viewed : late'), "
         "('Nomsa', '2026-03-09 10:00:00', 'instruct viewed : other'), "
         "('Nomsa', '2026-03-08 10:00:00', 'TRAINING Closed : before')");
    screen.Button447.click();
    screen.Button452.click();
    EXPECT_EQ(screen.DateTimePicker31.date(), QDate(2026, 3, 9));
    screen.Button453.click();
    QStringList shown;
    // Skips the heading and any blank row; column 2 holds the log text.
    for (int r = 1; r < screen.StringGrid13.rowCount(); ++r)
        if (!screen.StringGrid13.cell(2, r).isEmpty())
            shown << screen.StringGrid13.cell(2, r);
    EXPECT_TRUE(shown.contains("Training viewed : late")) << shown.join("; ").toStdString();
    EXPECT_FALSE(shown.contains("instruct viewed : other"));
    EXPECT_FALSE(shown.contains("TRAINING Closed : before"));
}

TEST_F(TrainingManuals, without_right_60_the_handlers_change_nothing)
{
    const qint64 id = manual("Right manual", "All", "", "old");
    // Set before open(), which decides from the rights which buttons are shown.
    form.login.SecureString = testsupport::rightsWithout({60});
    writeFile("c/manuals/new.pdf", {"new"});
    open();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&screen.Button444, &screen.Button445, &screen.Button447,
                                                               &screen.Button461})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();

    // Driven straight, as a stale screen or a script would.
    screen.editClick();
    EXPECT_FALSE(screen.Panel148.visible());
    // The fields are filled with values that would be accepted, so a refusal can only come from
    // the missing right.
    screen.Edit644.setText("c:\\manuals\\new.pdf");
    screen.ComboBox199.setItems({"Right manual"});
    screen.ComboBox199.setItemIndex(0);
    screen.Button464Click();
    screen.Edit641.setText("Another manual");
    screen.Edit640.setText("Another description");
    // The create panel was never opened, so its list is filled by hand; otherwise the index below
    // would choose nothing.
    screen.ComboBox194.setItems(office::TrainingAudiences());
    screen.ComboBox194.setItemIndex(0);
    screen.createClick();
    screen.Edit643.setText("An index entry");
    screen.Button460Click();
    // Reading a manual needs no right 60, and choosing one first gives yesClick something it could
    // delete.
    select(0, 1);
    screen.yesClick();
    EXPECT_EQ(storedFile(id), "old");
    EXPECT_EQ(rowCount("trainme"), 1);
    data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n FROM generics WHERE GenGroupID = 38"));
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 0);
}

} // namespace
