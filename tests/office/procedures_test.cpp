// The operating procedures store against the real server: the chapters'
// listings by prefix and by who may see what, a procedure shown with its
// headings, editing and saving its text (also with another desk saving in
// between), creating and deleting, the search, the chapters and the forms,
// and right 60 tested by every handler that changes the store.

#include "office/opscreen.h"
#include "office/procedurerules.h"
#include "office/proceduretext.h"
#include "print/rtf.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/styledlineprint.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using office::ProcedureAudience;
using office::ProcedureReader;
using ui::LineStyle;

constexpr int ViewAll = 59, EditOp = 60;

// The rules without the database -------------------------------------------------

TEST(ProcedureLines, directives_become_headings_or_are_left_out)
{
    // A line opens as a directive only when "/." is followed by a third character, so "/." and "/"
    // stay plain text. A leading "/.b" makes the line bold and a directive straight after it is
    // taken out too: "/.b/.u Keys" adds underlining, "/.b/.x Keys" adds nothing. The space after a
    // directive is kept, and none is needed: "/.bold" shows "old". A line that opens with another
    // directive is left out whole.
    const struct
    {
        const char* stored;
        std::optional<ui::StyledLine> shown;
    } cases[] = {
        {"/.b Opening the branch", ui::StyledLine{" Opening the branch", LineStyle::Bold}},
        {"/.b/.u Keys", ui::StyledLine{" Keys", LineStyle::BoldUnderlined}},
        {"/.b/.x Keys", ui::StyledLine{" Keys", LineStyle::Bold}},
        {"/.b/.", ui::StyledLine{"", LineStyle::Bold}},
        {"/.b", ui::StyledLine{"", LineStyle::Bold}},
        {"/.bold", ui::StyledLine{"old", LineStyle::Bold}},
        {"/.u Underlined alone is a directive", std::nullopt},
        {"/.x", std::nullopt},
        {"/.B upper case is a directive", std::nullopt},
        {"/.", ui::StyledLine{"/.", LineStyle::Normal}},
        {"/", ui::StyledLine{"/", LineStyle::Normal}},
        {"", ui::StyledLine{"", LineStyle::Normal}},
        {" /.b indented", ui::StyledLine{" /.b indented", LineStyle::Normal}},
        {"Plain text", ui::StyledLine{"Plain text", LineStyle::Normal}},
    };
    // A left-out line is an empty optional, which never equals a shown line with empty text. So
    // the cases tell "/.x", which takes up no line on screen, from "", which takes up one.
    for (const auto& c : cases)
        EXPECT_EQ(office::ShownLine(QString::fromUtf8(c.stored)), c.shown) << c.stored;
}

TEST(ProcedureChapters, the_prefix_is_the_chapter_number)
{
    // The number ends at a space or a point, and a title without either is its own prefix. "7
    // Vehicles" and "71 Fleet" must give different prefixes, or the two chapters would share their
    // listings. Letters are taken as they stand, as "AB" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"7 Vehicles", "7"}, {"7.Vehicles", "7"}, {"12 Stock", "12"}, {"12.Stock", "12"},
        {"71 Fleet", "71"},  {"7", "7"},         {"AB Other", "AB"},
    };
    for (const auto& [title, prefix] : cases)
        EXPECT_EQ(office::ChapterPrefix(QString::fromUtf8(title)), QString::fromUtf8(prefix)) << title;
}

// Four independent ways to see a procedure: a branch field that fits the reader's branch, a group
// word such as "All", "Funeral" or "Admin" that covers it, a class flag set on both sides, or
// right 59. One is enough, and with none the procedure stays hidden.
TEST(ProcedureVisibility, branch_fields_classes_and_right_59)
{
    // The audience holds three branch fields and then the class flags; the reader holds a branch,
    // class flags and whether right 59 is held. Flags are compared by position: "010" and "01"
    // both have a 1 in second place and match, while "1" has nothing there. Either string may be
    // short, a missing place counting as not set, and places after the third are ignored.
    const struct
    {
        const char* what;
        ProcedureAudience procedure;
        ProcedureReader reader;
        bool visible;
    } cases[] = {
        {"nothing set: only right 59", {"", "", "", ""}, {"Korvash", "111", false}, false},
        {"nothing set, right 59", {"", "", "", ""}, {"Korvash", "", true}, true},
        {"All", {"", "", "All", ""}, {"Saltrey", "", false}, true},
        {"Funeral for Brimhollow", {"Funeral", "", "", ""}, {"Brimhollow", "", false}, true},
        {"Funeral not for Head Office", {"Funeral", "", "", ""}, {"Head Office", "", false}, false},
        {"Admin for Head Office", {"", "Admin", "", ""}, {"Head Office", "", false}, true},
        {"Admin for Ostwyn", {"", "Admin", "", ""}, {"Ostwyn", "", false}, true},
        {"Admin not for Brimhollow", {"", "Admin", "", ""}, {"Brimhollow", "", false}, false},
        {"the own branch", {"", "", "Dravell", ""}, {"Dravell", "", false}, true},
        {"another branch", {"Dravell", "", "", ""}, {"Fenrock", "", false}, false},
        {"a branch compared exactly", {"dravell", "", "", ""}, {"Dravell", "", false}, false},
        {"no branch names nobody", {"", "", "", ""}, {"", "", false}, false},
        {"class 2 in a short opsec and a full secure", {"", "", "", "010"}, {"Fenrock", "01", false}, true},
        {"class 1 against class 2", {"", "", "", "010"}, {"Fenrock", "1", false}, false},
        {"class 3", {"", "", "", "001"}, {"Fenrock", "111", false}, true},
        {"a secure too short to hold class 3", {"", "", "", "00"}, {"Fenrock", "001", false}, false},
        {"flags beyond the third count for nothing", {"", "", "", "0001"}, {"Fenrock", "0001", false}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(office::ProcedureVisible(c.procedure, c.reader), c.visible) << c.what;
}

// The screen against the server ------------------------------------------------

class Procedures : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The sign-in name and the users row must agree on "Nomsa", since the listing tests change
    // that row's opsec to change what the signed-in operator may see.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the connection parameters and tables are used.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        insert("users", {{"Name", "Nomsa"}, {"Code", "nomsa"}, {"Branch", "Korvash"}});
        form.login.databasename = QStringLiteral("qdm");
        form.get<ui::Panel>("Login").hide();
    }

    /** A procedure with its text stored as the editing area streams it. */
    qint64 procedure(const char* name, const QStringList& lines = {}, const char* branch = "All",
                     const char* description = "About it")
    {
        // The RTF bytes are widened one to one into a string, as Latin-1 maps each byte to one
        // character. The branch defaults to "All" so that a test not about visibility finds its
        // procedure whatever branch is signed in. The returned id is the row's tranid, which
        // storedLines() takes.
        return insert("ops", {{"opname", name},
                              {"opdesc", description},
                              {"branch", branch},
                              {"optext", QString::fromLatin1(print::WriteRtf(lines))}});
    }
    QStringList storedLines(qint64 id)
    {
        // Read from the server and not from the screen, so a test sees what was really saved. The
        // RTF is parsed back to lines, which keeps the tests apart from how the markup is laid
        // out.
        data::Query q(db(), QStringLiteral("SELECT optext FROM ops WHERE tranid = :id"));
        q.bind("id", id).open();
        return print::ReadRtfLines(q.field("optext").asString());
    }
    QStringList audits()
    {
        // Ordering by tranid gives the rows as they were written, oldest first; tests rely on it
        // when they look at the last entry or the last three.
        data::Query q(db(), QStringLiteral("SELECT Description FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("Description").asString();
        return out;
    }
    void rights(std::initializer_list<int> granted)
    {
        // The whole string is replaced, so a right missing from the list is taken away, not left
        // as it was.
        form.login.SecureString = testsupport::rightsWith(granted);
    }
    void open() { form.get<ui::MenuItem>("ReadOP1").click(); }
    /** The row of a chapter title in the index. */
    int chapterRow(const QString& title) const
    {
        // Row 0 holds the headings, so chapters start at row 1. A missing title is reported with
        // ADD_FAILURE because the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        for (int r = 1; r < ops.sg88.rowCount(); ++r)
            if (ops.sg88.cell(0, r) == title)
                return r;
        ADD_FAILURE() << "no chapter " << title.toStdString();
        return 0;
    }
    QStringList listing(const QString& title)
    {
        // Selecting the chapter's cell runs the screen's own handler, which fills column 1 beside
        // the chapters.
        ops.sg88.selectCell(0, chapterRow(title));
        QStringList names;
        // The names stop at the first empty cell. The grid also has a row for each chapter, so a
        // short listing is followed by empty cells that are not part of it.
        for (int r = 1; r < ops.sg88.rowCount() && !ops.sg88.cell(1, r).isEmpty(); ++r)
            names << ops.sg88.cell(1, r);
        return names;
    }
    /** Lists the chapter and opens the procedure from it. */
    void view(const QString& chapter, const QString& name)
    {
        // The list counts from 0 and the grid's names from row 1, hence the added 1: the first
        // name listed is opened from row 1.
        const QStringList names = listing(chapter);
        ops.sg88.selectCell(1, int(names.indexOf(name)) + 1);
    }
    QStringList column(const ui::StringGrid& g, int col)
    {
        // Unlike listing(), this keeps the empty cells, so a test can also check how many rows are
        // left and that they were cleared.
        QStringList out;
        for (int r = 1; r < g.rowCount(); ++r)
            out << g.cell(col, r);
        return out;
    }

    // Bound when the fixture is constructed, which works because the base class holding the form
    // is built before this member.
    office::OpScreen& ops = *form.Ops;
};

TEST_F(Procedures, a_chapter_lists_the_names_of_its_number_and_a_point)
{
    insertCodes(39, 1, {"7 Vehicles", "12 Stock", "71 Fleet"});
    // Stored out of order to show that the listing is sorted. "71.1 Hearses" and "712 Nothing"
    // begin with 7 as well, so only a match on the number together with its point, "7.", keeps
    // them out of chapter 7.
    for (const char* name : {"7.2 Tyres", "7.1 Fuel", "71.1 Hearses", "12.1 Counting", "1.2 Other", "712 Nothing"})
        procedure(name);
    open();
    EXPECT_EQ(listing("7 Vehicles"), (QStringList{"7.1 Fuel", "7.2 Tyres"}));
    EXPECT_EQ(ops.sg88.cell(2, 1), "View Forms");
    EXPECT_EQ(listing("12 Stock"), QStringList{"12.1 Counting"});
    // The earlier, longer listing is emptied and the grid cut to the chapters.
    EXPECT_EQ(ops.sg88.cell(1, 2), "");
    // One heading row and three chapters make four rows, more than the single name listed needs.
    EXPECT_EQ(ops.sg88.rowCount(), 4);
    EXPECT_EQ(listing("71 Fleet"), QStringList{"71.1 Hearses"});

    // An empty chapter cell only empties the listing.
    ops.sg88.selectCell(0, 3);
    // Six rows give a row 5 without a chapter. Selecting it must clear the names left by row 3 and
    // cut the grid back to four rows, so column 1 reads as three empty cells.
    ops.sg88.setRowCount(6);
    ops.sg88.selectCell(0, 5);
    EXPECT_EQ(column(ops.sg88, 1), (QStringList{"", "", ""}));
}

TEST_F(Procedures, who_sees_what_in_a_listing)
{
    insertCodes(39, 1, {"3 Operations"});
    // No branch field is set and the class flags are empty, so this row turns up only in the case
    // with right 59.
    insert("ops", {{"opname", "3.1 Nobody's"}, {"secure", ""}});
    insert("ops", {{"opname", "3.2 Funeral"}, {"branch1", "Funeral"}});
    insert("ops", {{"opname", "3.3 Admin"}, {"branch2", "Admin"}});
    insert("ops", {{"opname", "3.4 Class two"}, {"secure", "010"}});
    insert("ops", {{"opname", "3.5 Saltrey"}, {"branch", "Saltrey"}});
    // Each reader meets the same five procedures. "Head Office" with opsec "01" gains "3.4 Class
    // two" because the second flag meets its secure "010"; with "1" only the first flag is set and
    // that procedure drops out again.
    const struct
    {
        const char* branch;
        const char* opsec;
        bool viewAll;
        QStringList seen;
    } cases[] = {
        {"Brimhollow", "0", false, {"3.2 Funeral"}},
        {"Head Office", "0", false, {"3.3 Admin"}},
        {"Head Office", "01", false, {"3.3 Admin", "3.4 Class two"}},
        {"Head Office", "1", false, {"3.3 Admin"}},
        {"Saltrey", "0", false, {"3.2 Funeral", "3.5 Saltrey"}},
        {"Fenrock", "0", true, {"3.1 Nobody's", "3.2 Funeral", "3.3 Admin", "3.4 Class two", "3.5 Saltrey"}},
    };
    for (const auto& c : cases) {
        form.login.UserBranch = QString::fromUtf8(c.branch);
        // The classes come from the users row on the server while the branch is held by the login,
        // so both are set before the screen is opened and the chapter listed.
        exec(QStringLiteral("UPDATE users SET opsec = '%1' WHERE Name = 'Nomsa'").arg(QLatin1String(c.opsec)));
        // Right 1 is in both lists, so the cases differ in nothing but right 59.
        rights(c.viewAll ? std::initializer_list<int>{1, ViewAll} : std::initializer_list<int>{1});
        open();
        EXPECT_EQ(listing("3 Operations"), c.seen) << c.branch << " " << c.opsec;
    }
}

TEST_F(Procedures, opening_shows_the_headings_and_leaves_the_directives_out)
{
    insertCodes(39, 1, {"2 Cash"});
    // Seven stored lines become six shown ones: "/.x hidden" disappears, while the empty line and
    // the bare "/.b" each keep a line of their own.
    const QStringList stored = {"/.b Banking", "Count the cash.", "/.x hidden", "/.b/.u Deposits", "", "ab", "/.b"};
    procedure("2.1 Banking", stored, "All", "How the takings are banked");
    open();
    view("2 Cash", "2.1 Banking");
    EXPECT_FALSE(ops.Panel75.visible());
    EXPECT_EQ(ops.Label1260.caption(), "How the takings are banked");
    const std::vector<ui::StyledLine> shown = {{" Banking", LineStyle::Bold},
                                               {"Count the cash.", LineStyle::Normal},
                                               {" Deposits", LineStyle::BoldUnderlined},
                                               {"", LineStyle::Normal},
                                               {"ab", LineStyle::Normal},
                                               {"", LineStyle::Bold}};
    EXPECT_EQ(ops.RichEdit9.styledLines(), shown);
    // The second area keeps the stored lines with their directives. The shown text has lost them,
    // so it could not serve as the start of an edit without dropping headings and hidden lines
    // from the store.
    EXPECT_EQ(ops.RichEdit10.lines(), stored);
    EXPECT_TRUE(ops.RichEdit9.readOnly());
    EXPECT_TRUE(ops.Editop.visible());
    EXPECT_TRUE(ops.delops.visible());
    EXPECT_FALSE(ops.SaveOps.visible());
    EXPECT_EQ(audits().back(), "OP viewed : 2.1 Banking");

    // Without right 60 the procedure reads the same, without Edit and Delete.
    rights({1});
    open();
    view("2 Cash", "2.1 Banking");
    EXPECT_EQ(ops.RichEdit9.styledLines(), shown);
    EXPECT_FALSE(ops.Editop.visible());
    EXPECT_FALSE(ops.delops.visible());
}

TEST_F(Procedures, edit_and_update_store_the_lines_and_a_second_edit_keeps_the_first)
{
    insertCodes(39, 1, {"2 Cash"});
    // Braces and the backslash are RTF syntax and the euro sign lies outside Latin-1, so the last
    // line survives saving and reading back only if the writer escapes them and the reader undoes
    // it.
    const QStringList stored = {"/.b Banking", "Count the cash.", "/.x hidden", "Caf\u00e9 \u20ac {braces} \\"};
    const qint64 id = procedure("2.1 Banking", stored);
    open();
    view("2 Cash", "2.1 Banking");
    ops.Editop.click();
    EXPECT_TRUE(ops.SaveOps.visible());
    EXPECT_TRUE(ops.EditingNote.visible());
    EXPECT_FALSE(ops.RichEdit9.readOnly());
    EXPECT_EQ(ops.RichEdit9.lines(), stored) << "the directives are there to edit";
    // The four lines have 11, 15, 10 and 17 characters, 53 together; counting the three breaks
    // between them would give 56.
    EXPECT_EQ(ops.Label1262.caption(), QStringLiteral("Char : %1").arg(11 + 15 + 10 + 17)) << "line breaks not counted";

    // Saving unchanged text must be neutral. A break added after the last line would grow the text
    // by an empty line at every Update.
    ops.SaveOps.click();
    EXPECT_EQ(storedLines(id), stored) << "no line added";

    // Change A, Update, Edit again, change B, Update: both stay.
    QStringList a = stored;
    a << "Line A";
    // Update leaves the editing on, so the text is typed and saved here without clicking Edit
    // again. That is why the log ends with two edits started but three saves.
    ops.RichEdit9.type(a.join('\n'));
    ops.SaveOps.click();
    // Edit fills the area anew, so what it starts from must already include the last save. Were it
    // still the text first opened, "Line A" would vanish here and the next Update would remove it
    // from the store.
    ops.Editop.click();
    EXPECT_EQ(ops.RichEdit9.lines(), a);
    QStringList b = a;
    b << "Line B";
    ops.RichEdit9.type(b.join('\n'));
    ops.SaveOps.click();
    EXPECT_EQ(storedLines(id), b);
    EXPECT_TRUE(desktop.messages().empty());
    const QStringList log = audits();
    EXPECT_EQ(log.count("OP Edit Started : 2.1 Banking"), 2);
    EXPECT_EQ(log.count("OP Updates Saved : 2.1 Banking"), 3);
}

TEST_F(Procedures, an_update_over_another_desks_save_asks_first)
{
    insertCodes(39, 1, {"2 Cash"});
    const qint64 id = procedure("2.1 Banking", {"Original"});
    open();
    view("2 Cash", "2.1 Banking");
    ops.Editop.click();
    // This desk's edit began from "Original" alone. The save compares the stored text with that
    // starting point, which is how the other desk's row change below is noticed.
    ops.RichEdit9.type(QStringLiteral("Original\nMine"));
    // Another desk saves meanwhile.
    update("ops", id, {{"optext", QString::fromLatin1(print::WriteRtf(QStringList{"Original", "Theirs"}))}});

    // The answer is set before the click, because the question comes up while Update is still
    // running.
    desktop.answerNo();
    ops.SaveOps.click();
    // Fatal, since the next line reads the first message and would index an empty list if none had
    // come.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Changed at another workstation since you opened it. Save over it ?");
    EXPECT_EQ(storedLines(id), (QStringList{"Original", "Theirs"}));
    EXPECT_TRUE(ops.SaveOps.visible()) << "still editing, the text kept";
    EXPECT_EQ(ops.RichEdit9.lines(), (QStringList{"Original", "Mine"}));

    // The refusal above kept both the typed text and the editing, so the same Update can simply be
    // tried again with the other answer.
    desktop.answerYes();
    ops.SaveOps.click();
    EXPECT_EQ(storedLines(id), (QStringList{"Original", "Mine"}));
    // Saved over it: the next Update is this desk's own and asks nothing.
    desktop.clearMessages();
    // After the overwrite the starting point must move on to this desk's own text; otherwise the
    // next Update would take that text for a foreign change and ask again.
    ops.RichEdit9.type(QStringLiteral("Original\nMine\nMore"));
    ops.SaveOps.click();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(storedLines(id), (QStringList{"Original", "Mine", "More"}));

    // Deleted at another desk: a clear message, nothing written.
    exec(QStringLiteral("DELETE FROM ops WHERE tranid = %1").arg(id));
    // An Update of a row that is gone has to end in an error. The count of 0 below shows that it
    // neither reports success nor brings the procedure back as a new row.
    ops.SaveOps.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("ops"), 0);
}

TEST_F(Procedures, of_two_desks_saving_over_one_text_at_once_one_writes)
{
    // Both desks pass this same text as the one they opened, so each would be entitled to save if
    // it were alone.
    const QString original = QString::fromLatin1(print::WriteRtf(QStringList{"Original"}));
    const qint64 id = insert("ops", {{"opname", "2.1 Banking"}, {"optext", original}});
    std::array<office::TextSave::Outcome, 2> outcomes{};
    // The comparison with the opened text and the write must be one step on the server. If they
    // were separate, both desks could find "Original" and both write, and the first text would be
    // lost without a word. Each call fills only its own element of the array, and the results are
    // checked after both are done.
    const int saved = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
        const QString mine = QString::fromLatin1(print::WriteRtf(QStringList{"Original", QStringLiteral("Desk %1").arg(i)}));
        outcomes[size_t(i)] = office::SaveProcedureText(c, id, original, mine).outcome;
        return outcomes[size_t(i)] == office::TextSave::Outcome::Saved;
    });
    EXPECT_EQ(saved, 1);
    // Either desk may come first, so the expected text is worked out from the outcome and not
    // fixed in advance.
    const int winner = outcomes[0] == office::TextSave::Outcome::Saved ? 0 : 1;
    EXPECT_EQ(outcomes[size_t(1 - winner)], office::TextSave::Outcome::Changed);
    EXPECT_EQ(storedLines(id), (QStringList{"Original", QStringLiteral("Desk %1").arg(winner)}));
}

TEST_F(Procedures, create_and_delete_write_their_audit_rows_around_the_reopening)
{
    // Inserted out of order: the boxes must offer "All" first and then the branches by name.
    insert("branch", {{"branchname", "Saltrey"}});
    insert("branch", {{"branchname", "Dravell"}});
    open();
    ops.Newop.click();
    EXPECT_TRUE(ops.Panel45.visible());
    EXPECT_EQ(ops.NewOpBranch.items(), (QStringList{"All", "Dravell", "Saltrey"}));
    EXPECT_EQ(ops.NewOpBranch2.items(), (QStringList{"All", "Dravell", "Saltrey"}));

    // Each check failing in turn: nothing stored, and a word on what is missing.
    const struct
    {
        const char* name;
        const char* description;
        int branch;
        const char* message;
    } refused[] = {{"4.1 Keys", "Keys!", 0, "Please enter a description of more than 5 characters."},
                   {"4.1 Keys", "About keys", -1, "Please choose who may read it under \"Security :\"."},
                   {"4.1 K", "About keys", 0, "Please enter a name of more than 5 characters."},
                   {"A.1 Keys", "About keys", 0, "The name must begin with its number, as in \"12 Cash handling\"."}};
    // Each row breaks one rule and meets the others, so its message can come from that check
    // alone. "Keys!" and "4.1 K" have exactly five characters, one short of what is accepted, and
    // "A.1 Keys" is long enough but does not begin with a digit.
    for (const auto& r : refused) {
        desktop.clearMessages();
        ops.NewOpName.type(QString::fromUtf8(r.name));
        ops.NewOpDesc.type(QString::fromUtf8(r.description));
        // The box keeps its choice from the round before, so the case without a branch has to
        // clear it explicitly.
        if (r.branch >= 0)
            ops.NewOpBranch.choose(r.branch);
        else
            ops.NewOpBranch.setItemIndex(-1);
        ops.CreateOp.click();
        EXPECT_EQ(rowCount("ops"), 0) << r.name << " " << r.description;
        ASSERT_EQ(desktop.messages().size(), 1u) << r.name;
        EXPECT_EQ(desktop.messages().front().text, QString::fromUtf8(r.message));
        EXPECT_TRUE(ops.Panel45.visible());
    }
    desktop.clearMessages();

    // A name or description longer than the database keeps cannot be typed or pasted.
    EXPECT_EQ(ops.NewOpName.maxLength(), 255);
    EXPECT_EQ(ops.NewOpDesc.maxLength(), 255);
    // 5004 characters are typed and 255 stay, so the limit works in the field itself, before
    // anything reaches the database.
    ops.NewOpName.type(QStringLiteral("4.2 ") + QString(5000, u'n'));
    EXPECT_EQ(ops.NewOpName.text().size(), 255);

    // The apostrophe would end a quoted string in SQL; the name has to come through creating,
    // listing, auditing and deleting unharmed.
    ops.NewOpName.type(QStringLiteral("4.1 Keys' safe"));
    ops.NewOpDesc.type(QStringLiteral("Who holds the keys"));
    ops.NewOpBranch.choose(QStringLiteral("Saltrey"));
    ops.NewOpBranch1.type(QStringLiteral("Funeral"));
    ops.CreateOp.click();
    data::Query q(db(), QStringLiteral("SELECT opname, opdesc, branch, branch1, branch2, secure, optext FROM ops"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("opname").asString(), "4.1 Keys' safe");
    EXPECT_EQ(q.field("branch").asString(), "Saltrey");
    EXPECT_EQ(q.field("branch1").asString(), "Funeral");
    EXPECT_EQ(q.field("branch2").asString(), "");
    EXPECT_EQ(q.field("secure").asString(), "000");
    // A new procedure has no text at all until its first Update, so whatever reads optext must
    // cope with null.
    EXPECT_TRUE(q.field("optext").isNull());
    EXPECT_FALSE(ops.Panel45.visible());
    QStringList log = audits();
    // Creating writes two rows under the same wording, first with the description and then with
    // the name, and the reopening of the screen falls between them.
    EXPECT_EQ(log.mid(log.size() - 3),
              (QStringList{"OP created : Who holds the keys", "OP Opened", "OP created : 4.1 Keys' safe"}));

    // Delete, then Close: the deleted name, then nothing after the text.
    insertCodes(39, 1, {"4 Keys"});
    // The chapter was added after the screen had last loaded, so it has to be opened again before
    // "4 Keys" can be found in the index.
    open();
    view("4 Keys", "4.1 Keys' safe");
    ops.delops.click();
    EXPECT_TRUE(ops.Panel46.visible());
    ops.nodelop.click();
    EXPECT_EQ(rowCount("ops"), 1);
    ops.delops.click();
    ops.yesdelop.click();
    EXPECT_EQ(rowCount("ops"), 0);
    // Zero means that no procedure is open. The Close that follows therefore has no name to write,
    // and its audit row ends after the colon.
    EXPECT_EQ(ops.thisops, 0);
    ops.CloseOP.click();
    log = audits();
    EXPECT_EQ(log.mid(log.size() - 3), (QStringList{"OP Opened", "OP deleted : 4.1 Keys' safe", "OP Closed : "}));
}

TEST_F(Procedures, the_search_is_case_sensitive_and_needs_four_characters)
{
    // A procedure is reported once, at the first place that matches in the order name,
    // description, text: "5.2 Banking" has "Cash" in both description and text and shows "In
    // Desc". Part of a word is enough, as "Cashless" shows, and "cash" in 5.3 is passed over until
    // it is searched for in lower case.
    procedure("5.1 Cash limits", {"Nothing here"}, "All", "Counting");
    procedure("5.2 Banking", {"/.b Heading", "Take the Cash to the bank"}, "All", "Cash deposits");
    procedure("5.3 Vehicles", {"Keep the cash box locked"}, "All", "Fuel");
    procedure("5.4 Stock", {"Cashless"}, "All", "Stock");
    open();
    ops.Button326.click();
    EXPECT_TRUE(ops.Panel131.visible());
    EXPECT_EQ(ops.sg70.colWidth(0), -1);
    ops.SearchText.type(QStringLiteral("Cash"));
    ops.Button327.click();
    EXPECT_EQ(column(ops.sg70, 1), (QStringList{"5.1 Cash limits", "5.2 Banking", "5.4 Stock"}));
    EXPECT_EQ(column(ops.sg70, 2), (QStringList{"In Name", "In Desc", "In Text"}));
    ops.SearchText.type(QStringLiteral("cash"));
    ops.Button327.click();
    EXPECT_EQ(column(ops.sg70, 1), QStringList{"5.3 Vehicles"});
    EXPECT_EQ(column(ops.sg70, 2), QStringList{"In Text"});
    // Three characters do nothing: the last result stays.
    ops.SearchText.type(QStringLiteral("Cas"));
    ops.Button327.click();
    EXPECT_EQ(column(ops.sg70, 1), QStringList{"5.3 Vehicles"});
    // Nothing found: the header and one empty row.
    ops.SearchText.type(QStringLiteral("Nowhere"));
    ops.Button327.click();
    EXPECT_EQ(ops.sg70.rowCount(), 2);
    EXPECT_EQ(column(ops.sg70, 1), QStringList{""});
}

TEST_F(Procedures, a_search_leaves_the_copy_edit_starts_from)
{
    insertCodes(39, 1, {"5 Cash"});
    procedure("5.1 Cash limits", {"Own text"});
    procedure("5.2 Other", {"Cash elsewhere"});
    open();
    // The search has to read the text of 5.2 while 5.1 is open. If it left that text in the copy
    // Edit starts from, the area would show "Cash elsewhere" and an Update would store it under
    // 5.1.
    view("5 Cash", "5.1 Cash limits");
    ops.Button326.click();
    ops.SearchText.type(QStringLiteral("Cash"));
    ops.Button327.click();
    ops.Button328.click();
    ops.Editop.click();
    EXPECT_EQ(ops.RichEdit9.lines(), QStringList{"Own text"});
}

TEST_F(Procedures, chapters_are_added_retitled_and_deleted_by_their_exact_title)
{
    // Two titles that differ only in letter case. A comparison that ignored case would retitle
    // both when just one is chosen.
    insertCodes(39, 1, {"1 Opening", "1 opening", "2 Cash"});
    procedure("1.1 Doors");
    open();
    ops.Button465.click();
    EXPECT_TRUE(ops.Panel149.visible());
    // Titles equal but for their letter case sort in either order.
    const auto sortedFirst = [](QStringList l, int n) {
        // Cut before sorting: the empty cells after the chapters would otherwise sort to the front
        // and push titles out of the part compared.
        l = l.mid(0, n);
        l.sort();
        return l;
    };
    EXPECT_EQ(sortedFirst(ops.ComboBox201.items(), 3), (QStringList{"1 Opening", "1 opening", "2 Cash"}));

    ops.Edit646.type(QStringLiteral("3 Fl"));
    ops.Button469.click();
    EXPECT_TRUE(ops.Panel149.visible()) << "four characters are not a title";
    ops.Edit646.type(QStringLiteral("3 Fleet"));
    ops.Button469.click();
    EXPECT_FALSE(ops.Panel149.visible());
    EXPECT_EQ(sortedFirst(column(ops.sg88, 0), 4), (QStringList{"1 Opening", "1 opening", "2 Cash", "3 Fleet"}));

    ops.Button465.click();
    // Only the lower-case title is chosen, so "1 Opening" must still be there once this one has
    // become "1 Closing".
    ops.ComboBox201.choose(QStringLiteral("1 opening"));
    ops.Edit645.type(QStringLiteral("1 Closing"));
    ops.Button468.click();
    ops.Button465.click();
    ops.ComboBox201.choose(QStringLiteral("2 Cash"));
    ops.Button467.click();
    EXPECT_EQ(column(ops.sg88, 0).mid(0, 4), (QStringList{"1 Closing", "1 Opening", "3 Fleet", ""}));
    EXPECT_EQ(rowCount("ops"), 1) << "no procedure changes with its chapter";
    // One opening by the test and one after each of the three chapter changes; the title refused
    // as too short does not reopen the screen.
    EXPECT_EQ(auditCount("OP Opened"), 4);
}

TEST_F(Procedures, a_form_is_one_row_per_name_read_before_anything_is_stored)
{
    insertCodes(39, 1, {"6 Forms"});
    procedure("6.1 Claim form");
    procedure("6.2 Other");
    writeFile("c/forms/first.pdf", {"%PDF-1.4 first"});
    writeFile("c/forms/second.pdf", {"%PDF-1.4 second"});
    open();
    ops.Button476.click();
    EXPECT_TRUE(ops.Panel151.visible());
    EXPECT_EQ(ops.ComboBox203.items(), (QStringList{"6.1 Claim form", "6.2 Other"}));

    // A file that cannot be read: the standard error, nothing stored.
    ops.ComboBox203.choose(QStringLiteral("6.1 Claim form"));
    // The path names a file that was not written above. Since the file is read before the row is
    // stored, the failure leaves no row without contents behind.
    ops.Edit647.type(QStringLiteral("c:\\forms\\missing.pdf"));
    ops.Button478.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("opimage"), 0);

    // The dialog returns a path on the test machine, and the field shows it in its drive-letter
    // form.
    desktop.chooseFile(local("c/forms/first.pdf"));
    ops.Button479.click();
    EXPECT_EQ(ops.Edit647.text(), "c:\\forms\\first.pdf");
    ops.Button478.click();
    // A successful upload clears both fields but leaves the panel open for the next form, which is
    // why name and file are entered again below.
    EXPECT_EQ(ops.ComboBox203.itemIndex(), -1);
    EXPECT_EQ(ops.Edit647.text(), "");
    EXPECT_TRUE(ops.Panel151.visible());
    ops.ComboBox203.choose(QStringLiteral("6.1 Claim form"));
    ops.Edit647.type(QStringLiteral("c:\\forms\\second.pdf"));
    ops.Button478.click();
    data::Query q(db(), QStringLiteral("SELECT opname, user, imagedate, image1 FROM opimage"));
    q.open();
    // The second upload for the same name replaces the first, so one row is left and it holds the
    // second file.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("user").asString(), "Nomsa");
    EXPECT_FALSE(q.field("imagedate").isNull());
    EXPECT_EQ(q.field("image1").asBytes(), QByteArray("%PDF-1.4 second\r\n"));

    // "View Forms": the working file opened; a procedure without a form opens nothing.
    ops.Button477.click();
    // The working file is named after the clock, without leading zeros: day 5 and month 3 give
    // "53", and 9:07:04 gives "974". With the time fixed the name can be checked.
    desktop.fakeClock().set(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 4)));
    listing("6 Forms");
    // Row 2 is "6.2 Other", which has no form. It is tried first, while the list of opened files
    // is still empty.
    ops.sg88.selectCell(2, 2);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    ops.sg88.selectCell(2, 1);
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    EXPECT_TRUE(desktop.openedFiles()[0].endsWith(QLatin1String("tempFile53_974.pdf")))
        << desktop.openedFiles()[0].toStdString();
    QFile opened(desktop.openedFiles()[0]);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), QByteArray("%PDF-1.4 second\r\n"));
}

TEST_F(Procedures, every_maintenance_handler_tests_right_60_itself)
{
    insertCodes(39, 1, {"2 Cash"});
    const qint64 id = procedure("2.1 Banking", {"Original"});
    writeFile("c/forms/first.pdf", {"%PDF-1.4"});
    open();
    view("2 Cash", "2.1 Banking");
    // Edit is clicked while the right is still held, so that Update is on screen when the right is
    // taken away.
    ops.Editop.click();
    // Another operator at this desk without the right, the buttons reached anyway.
    rights({1});
    // Run after each attempt so that a failure names the handler that let the change through. It
    // covers the text, the number of procedures, the forms and the first chapter in the index.
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(storedLines(id), QStringList{"Original"}) << what;
        EXPECT_EQ(rowCount("ops"), 1) << what;
        EXPECT_EQ(rowCount("opimage"), 0) << what;
        EXPECT_EQ(column(ops.sg88, 0).first(), "2 Cash") << what;
    };
    // The panels are shown directly, because without the right their own buttons should not open
    // them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ops.Panel46, &ops.Panel45, &ops.Panel149, &ops.Panel151})
        c->show();
    ops.RichEdit9.type(QStringLiteral("Changed"));
    ops.SaveOps.click();
    unchanged("Update");
    ops.Editop.click();
    // The single row dates from the Edit made with the right; the refused one must leave no trace
    // in the log.
    EXPECT_EQ(auditCount("OP Edit Started : 2.1 Banking"), 1) << "Edit";
    // Name, description and branch would all pass the checks, so nothing but the missing right can
    // stop Create.
    ops.NewOpName.type(QStringLiteral("2.2 Created"));
    ops.NewOpDesc.type(QStringLiteral("Made without the right"));
    ops.NewOpBranch.setItems({"All"});
    ops.NewOpBranch.choose(0);
    ops.CreateOp.click();
    unchanged("Create");
    ops.yesdelop.click();
    unchanged("Delete");
    ops.ComboBox201.setItems({"2 Cash"});
    ops.ComboBox201.choose(0);
    ops.Edit645.type(QStringLiteral("2 Renamed"));
    ops.Edit646.type(QStringLiteral("3 Added"));
    for (ui::Button* b : {&ops.Button467, &ops.Button468, &ops.Button469})
        b->click();
    unchanged("chapters");
    // The index on screen shows only what was last loaded, so the stored chapters are counted as
    // well; an added "3 Added" would make two.
    EXPECT_EQ(rowCount("generics"), 1);
    ops.ComboBox203.setItems({"2.1 Banking"});
    ops.ComboBox203.choose(0);
    // This file exists and can be read, so Upload cannot fail for a reason other than the right.
    ops.Edit647.type(QStringLiteral("c:\\forms\\first.pdf"));
    ops.Button478.click();
    unchanged("Upload");
    // Hidden first, so that a panel visible at the end can only have been opened by the handler of
    // its button.
    for (ui::Panel* p : {&ops.Panel45, &ops.Panel46, &ops.Panel149, &ops.Panel151})
        p->hide();
    for (ui::Button* b : {&ops.Newop, &ops.delops, &ops.Button465, &ops.Button476}) {
        b->show();
        b->click();
    }
    for (ui::Panel* p : {&ops.Panel45, &ops.Panel46, &ops.Panel149, &ops.Panel151})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
}

TEST_F(Procedures, reopening_while_editing_ends_the_editing)
{
    insertCodes(39, 1, {"2 Cash"});
    const qint64 id = procedure("2.1 Banking", {"Original"});
    open();
    view("2 Cash", "2.1 Banking");
    ops.Editop.click();
    // The procedure is not chosen again after this, so the Update below is clicked with no
    // procedure open.
    open();
    // The area is empty now; an Update still on screen must not store that.
    ops.SaveOps.click();
    EXPECT_EQ(storedLines(id), QStringList{"Original"});
}

TEST_F(Procedures, the_document_area_resets_the_idle_count_on_the_mouse_and_holds_100000_characters)
{
    open();
    // Any count other than 0 would do; it is set again before each event so that every reset is
    // seen on its own.
    form.login.Nowlogged = 7;
    ops.RichEdit9.pressMouse();
    EXPECT_EQ(form.login.Nowlogged, 0);
    form.login.Nowlogged = 7;
    ops.RichEdit9.releaseMouse();
    EXPECT_EQ(form.login.Nowlogged, 0);
    form.login.Nowlogged = 7;
    // The area's own key handler does nothing; the key counts as activity all the same.
    ops.RichEdit9.pressKey(Qt::Key_A, Qt::NoModifier, QLatin1Char('a'));
    EXPECT_EQ(form.login.Nowlogged, 0);

    // No procedure is opened in this test, so the area is uncovered and made writable by hand.
    ops.Panel75.hide();
    ops.RichEdit9.setReadOnly(false);
    // The limit leaves line breaks out of the count: 99999 characters and the "y" make 100000, and
    // the "z" is cut off.
    ops.RichEdit9.type(QString(99999, QLatin1Char('x')) + QStringLiteral("\nyz"));
    EXPECT_EQ(ops.RichEdit9.characterCount(), 100000);
    EXPECT_EQ(ops.RichEdit9.lines().last(), "y");
}

} // namespace
