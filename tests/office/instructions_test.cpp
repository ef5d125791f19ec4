// The instructions store against the real server: its four-character
// directives, the classes of users.insec, editing with the save that keeps a
// second edit and asks over another desk's, creating and deleting apart from
// the procedures screen, its register in insread, its "ins" log view into
// the grid only, and right 60 tested by the handlers.

#include "office/instructscreen.h"
#include "office/opscreen.h"
#include "office/procedurerules.h"
#include "print/rtf.h"
#include "support/mainwindowfixture.h"
#include "support/styledlineprint.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using ui::LineStyle;

// A directive is cut off as four characters, whatever the fourth one is. "/.b title" loses its
// space, "/.btitle" loses the t and gives "itle", and "/.b/.u title" loses "/.b/", so the rest,
// ".u title", is plain text in bold.
TEST(InstructionLines, each_directive_takes_four_characters)
{
    const struct
    {
        const char* stored;
        // No value means the line is left out of the view, unlike an empty line, which is shown.
        // "/./" is left out, but "/." is too short to be a directive and is shown as it stands.
        std::optional<ui::StyledLine> shown;
    } cases[] = {
        {"/.b title", ui::StyledLine{"title", LineStyle::Bold}},
        {"/.b /.u title", ui::StyledLine{"title", LineStyle::BoldUnderlined}},
        {"/.b /.x title", ui::StyledLine{"title", LineStyle::Bold}},
        {"/.btitle", ui::StyledLine{"itle", LineStyle::Bold}},
        {"/.b/.u title", ui::StyledLine{".u title", LineStyle::Bold}},
        {"/.b", ui::StyledLine{"", LineStyle::Bold}},
        {"/.b /.u", ui::StyledLine{"", LineStyle::BoldUnderlined}},
        {"/.u not shown", std::nullopt},
        {"/./", std::nullopt},
        {"/.", ui::StyledLine{"/.", LineStyle::Normal}},
        {"", ui::StyledLine{"", LineStyle::Normal}},
        {"Plain", ui::StyledLine{"Plain", LineStyle::Normal}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(office::ShownLine(QString::fromUtf8(c.stored), office::DirectiveWidth::Four), c.shown) << c.stored;
}

// Signs in Nomsa with a users row of her own, which the class test changes and the register lists.
// Both the instructions and the procedures screens are at hand, so a test can check that one
// leaves the other alone.
class Instructions : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        insert("users", {{"Name", "Nomsa"}, {"Code", "nomsa"}, {"Branch", "Korvash"}, {"LidNo", "1"}});
        form.get<ui::Panel>("Login").hide();
        // The edition whose opener writes the instructions' chapter titles.
        form.login.curdir = QStringLiteral("C:\\DORSQL6");
    }

    // Stores the lines as RTF, the form in which the screen reads them, and returns the key. The
    // default branch is "All".
    qint64 instruction(const char* name, const QStringList& lines = {}, const char* branch = "All")
    {
        return insert("instruct", {{"opname", name},
                                   {"opdesc", "About it"},
                                   {"branch", branch},
                                   {"optext", QString::fromLatin1(print::WriteRtf(lines))}});
    }
    // Reads the text from the table and not from the editor, and turns the RTF back into lines, so
    // a test compares words and not markup.
    QStringList storedLines(qint64 id)
    {
        data::Query q(db(), QStringLiteral("SELECT optext FROM instruct WHERE tranid = :id"));
        q.bind("id", id).open();
        return print::ReadRtfLines(q.field("optext").asString());
    }
    // Sorted by key, so back() is the audit row written last.
    QStringList audits()
    {
        data::Query q(db(), QStringLiteral("SELECT Description FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("Description").asString();
        return out;
    }
    void open() { form.get<ui::MenuItem>("ReadInstruction1").click(); }
    /** Lists chapter 6 ("6 Cooling Facilities (Dials)", row 1) and gives its names. */
    QStringList chapterSix()
    {
        ins.StringGrid8.selectCell(0, 1);
        QStringList names;
        // Row 0 is the header, and the first empty name ends the list, because the grid may have
        // spare rows below it.
        for (int r = 1; r < ins.StringGrid8.rowCount() && !ins.StringGrid8.cell(1, r).isEmpty(); ++r)
            names << ins.StringGrid8.cell(1, r);
        return names;
    }
    // Lists the chapter anew, then selects the name's cell. Index 0 is grid row 1, hence the added
    // one. The name must be in the list: indexOf gives -1 for any other, which would select the
    // header row.
    void view(const QString& name) { ins.StringGrid8.selectCell(1, int(chapterSix().indexOf(name)) + 1); }

    office::InstructScreen& ins = *form.Instructions;
    office::OpScreen& ops = *form.Ops;
};

TEST_F(Instructions, an_instruction_shows_its_headings_without_the_directives)
{
    // The third line has no space after its directive, so its T is cut off and "emperature" is
    // expected. The fourth begins with an unknown directive and is not shown at all.
    instruction("6.1 Dials", {"/.b Reading the dials", "/.b /.u Twice a day", "/.bTemperature", "/.x hidden", "Plain"});
    open();
    EXPECT_EQ(ins.StringGrid8.colCount(), 2) << "no forms column";
    EXPECT_EQ(chapterSix(), QStringList{"6.1 Dials"});
    view("6.1 Dials");
    EXPECT_EQ(ins.RichEdit20.styledLines(), (std::vector<ui::StyledLine>{{"Reading the dials", LineStyle::Bold},
                                                                         {"Twice a day", LineStyle::BoldUnderlined},
                                                                         {"emperature", LineStyle::Bold},
                                                                         {"Plain", LineStyle::Normal}}));
    EXPECT_EQ(ins.Label2099.caption(), "About it");
    EXPECT_FALSE(ins.Panel96.visible());
    EXPECT_TRUE(ins.Button412.visible());
    EXPECT_TRUE(audits().contains("instruct viewed : 6.1 Dials"));
    // The screen keeps the key of the open instruction here; the delete test shows that it goes
    // back to 0.
    EXPECT_NE(ins.thisinstruct, 0);

    ins.Button410.click();
    EXPECT_EQ(audits().back(), "Instruct Closed : 6.1 Dials");
}

TEST_F(Instructions, the_security_classes_are_those_of_insec)
{
    // Only the second position is set, so a user needs a 1 in the second place of insec to see
    // this instruction.
    insert("instruct", {{"opname", "6.1 Class two"}, {"secure", "010"}});
    // "01" has its second place set and is enough, though shorter than "010". The other two cases
    // set the place in opsec only, or only the first place of insec, and list nothing.
    const struct
    {
        const char* insec;
        const char* opsec;
        bool listed;
    } cases[] = {{"01", "000", true}, {"000", "010", false}, {"1", "111", false}};
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE users SET insec = '%1', opsec = '%2'").arg(c.insec, c.opsec));
        // The rights are set before each opening, without right 59, so from case to case only the
        // two class strings differ.
        form.login.SecureString = testsupport::rightsWithout({59});
        open();
        EXPECT_EQ(chapterSix().size(), c.listed ? 1 : 0) << "insec " << c.insec << ", opsec " << c.opsec;
    }
}

TEST_F(Instructions, a_second_edit_keeps_the_first_and_another_desks_save_is_asked_about)
{
    const qint64 id = instruction("6.1 Dials", {"/.b Reading", "Line A"});
    open();
    view("6.1 Dials");
    ins.Button412.click();
    ASSERT_TRUE(ins.Button411.visible());
    EXPECT_TRUE(ins.Label2100.visible());
    // Editing shows the stored lines with their directives, while viewing shows the headings made
    // from them.
    EXPECT_EQ(ins.RichEdit20.lines(), (QStringList{"/.b Reading", "Line A"}));
    ins.RichEdit20.type(QStringLiteral("/.b Reading\nLine A\nLine B"));
    ins.Button411.click();
    // The second edit starts without viewing the instruction again, so it has to begin from the
    // text just saved, with Line B, and not from the text first read.
    ins.Button412.click();
    EXPECT_EQ(ins.RichEdit20.lines(), (QStringList{"/.b Reading", "Line A", "Line B"}));
    ins.RichEdit20.type(QStringLiteral("/.b Reading\nLine A\nLine B\nLine C"));
    ins.Button411.click();
    EXPECT_EQ(storedLines(id), (QStringList{"/.b Reading", "Line A", "Line B", "Line C"}));
    EXPECT_EQ(rowCount("ops"), 0);

    // Changes the row directly in the table, as a save at another desk would, while this screen
    // still holds the older text.
    update("instruct", id, {{"optext", QString::fromLatin1(print::WriteRtf(QStringList{"Theirs"}))}});
    // The answer is set before the save that asks the question. No means the other desk's text
    // must stay.
    desktop.answerNo();
    ins.RichEdit20.type(QStringLiteral("Mine"));
    ins.Button411.click();
    // The messages were not cleared, so a count of one also shows that the two saves before asked
    // nothing.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Changed at another workstation since you opened it. Save over it ?");
    EXPECT_EQ(storedLines(id), QStringList{"Theirs"});
    const QStringList log = audits();
    EXPECT_EQ(log.count("instruct Edit Started : 6.1 Dials"), 2);
    // Two and not three: the save that was answered with No leaves no audit row.
    EXPECT_EQ(log.count("instruct Updates Saved : 6.1 Dials"), 2);
}

TEST_F(Instructions, create_and_delete_keep_to_the_instructions_and_leave_the_procedures_screen)
{
    // Gives the procedures screen a chapter to list, under which "2.1 Banking" is then opened.
    insertCodes(39, 1, {"2 Cash"});
    insert("ops", {{"opname", "2.1 Banking"}, {"branch", "All"}, {"optext", QString::fromLatin1(print::WriteRtf(QStringList{"Bank it"}))}});
    form.get<ui::MenuItem>("ReadOP1").click();
    ops.sg88.selectCell(0, 1);
    ops.sg88.selectCell(1, 1);
    ASSERT_EQ(ops.RichEdit9.lines(), QStringList{"Bank it"});
    // Remembered so that the end of the test can show that creating and deleting an instruction
    // did not move the procedures screen to another document.
    const qint64 procedure = ops.thisops;

    open();
    ins.Button413.click();
    ASSERT_TRUE(ins.Panel122.visible());
    ins.Edit601.setText(QStringLiteral("6.2 Water"));
    ins.Edit600.setText(QStringLiteral("Water log"));
    ins.ComboBox176.choose("All");
    ins.Button409.click();
    EXPECT_FALSE(ins.Panel122.visible());
    EXPECT_EQ(rowCount("instruct"), 1);
    EXPECT_EQ(rowCount("ops"), 1);
    QStringList log = audits();
    // Creating writes two rows, one with the description and one with the name, and between them
    // the screen's own opening is logged again.
    EXPECT_EQ(log.mid(log.size() - 3),
              (QStringList{"instruct created : Water log", "Instruct Opened", "instruct created : 6.2 Water"}));

    view("6.2 Water");
    // The first button only brings up the confirming panel; Button406 on it carries out the
    // deletion.
    ins.Button414.click();
    ASSERT_TRUE(ins.Panel114.visible());
    ins.Button406.click();
    EXPECT_FALSE(ins.Panel114.visible());
    EXPECT_EQ(rowCount("instruct"), 0);
    EXPECT_EQ(audits().back(), "instruct deleted : 6.2 Water");
    EXPECT_EQ(ins.thisinstruct, 0);
    // The procedures screen keeps its own document.
    EXPECT_EQ(rowCount("ops"), 1);
    EXPECT_EQ(ops.thisops, procedure);
    EXPECT_EQ(ops.currentName, "2.1 Banking");
    EXPECT_EQ(ops.RichEdit9.lines(), QStringList{"Bank it"});
    EXPECT_FALSE(ops.Panel46.visible());
    ins.Button410.click();
    // Nothing is open after the deletion, so the closing row ends with an empty name.
    EXPECT_EQ(audits().back(), "Instruct Closed : ");
}

TEST_F(Instructions, the_register_is_kept_in_insread)
{
    instruction("6.1 Dials");
    open();
    ins.Button415.click();
    ASSERT_TRUE(ins.Panel37.visible());
    ASSERT_EQ(ins.StringGrid6.cell(0, 1), "Nomsa");
    // The person is selected first; the panel opened next then offers the instructions to be added
    // to the register for that person.
    ins.StringGrid6.selectCell(0, 1);
    ins.Button399.click();
    ASSERT_TRUE(ins.Panel90.visible());
    EXPECT_EQ(ins.ComboBox175.items(), QStringList{"6.1 Dials"});
    ins.ComboBox175.choose("6.1 Dials");
    ins.Button402.click();
    EXPECT_EQ(rowCount("insread"), 1);
    EXPECT_EQ(rowCount("opsread"), 0);
    ins.StringGrid6.selectCell(1, 1);
    // Selecting the cell in column 3 signs the entry with the day's date. The grid shows
    // "15/03/2024", while the table keeps "2024/3/15" without leading zeros and sets hsign to "Y".
    ins.StringGrid7.selectCell(3, 1);
    EXPECT_EQ(ins.StringGrid7.cell(3, 1), "15/03/2024");
    data::Query q(db(), QStringLiteral("SELECT name, description, hsign, signdate FROM insread"));
    q.open();
    EXPECT_EQ(q.field("description").asString(), "6.1 Dials");
    EXPECT_EQ(q.field("hsign").asString(), "Y");
    EXPECT_EQ(q.field("signdate").asString(), "2024/3/15");
}

TEST_F(Instructions, the_log_view_lists_the_ins_rows_of_the_period_into_the_grid_only)
{
    // Clears what signing in may have logged, so the rows expected below are the first ones in the
    // period.
    exec(QStringLiteral("DELETE FROM accesslog"));
    const QDate day(2024, 3, 15);
    // The times reach from midnight to 23:59:30, so both ends of the day must be included.
    // "INSTRUCT closed" must match in spite of its capitals, while the OP and Training rows must
    // stay out.
    const std::pair<QTime, const char*> rows[] = {
        {QTime(0, 0), "Instruct Opened"},     {QTime(12, 0), "instruct viewed : 6.1 Dials"},
        {QTime(23, 59, 30), "INSTRUCT closed"}, {QTime(13, 0), "OP Opened"},
        {QTime(14, 0), "Training opened"},
    };
    for (const auto& [at, description] : rows)
        insert("accesslog", {{"User", "Nomsa"}, {"Date", QDateTime(day, at)}, {"Description", description}});
    // Midnight of the next day is the first moment outside the period, so this row must not be
    // listed.
    insert("accesslog", {{"User", "Nomsa"}, {"Date", QDateTime(day.addDays(1), QTime(0, 0))}, {"Description", "Instruct Opened"}});
    // The folder is made beforehand so that a file written by the log view would have a place to
    // land and be noticed.
    form.paths().makeFolder(QStringLiteral("c:\\reports"));

    open();
    ins.Button415.click();
    ins.Button401.click();
    ASSERT_TRUE(ins.Panel76.visible());
    EXPECT_EQ(ins.DateTimePicker26.date(), day);
    EXPECT_EQ(ins.DateTimePicker27.date(), day);
    EXPECT_EQ(ins.StringGrid2.rowCount(), 7);
    ins.Button397.click();
    std::vector<QStringList> shown;
    for (int r = 1; r < ins.StringGrid2.rowCount() && !ins.StringGrid2.cell(0, r).isEmpty(); ++r)
        shown.push_back(ins.StringGrid2.rowCells(r));
    // The opening above writes its "Instruct Opened" on the server's day, after these.
    const std::vector<QStringList> expected = {
        {"15/03/2024 00:00:00", "Nomsa", "Instruct Opened"},
        {"15/03/2024 12:00:00", "Nomsa", "instruct viewed : 6.1 Dials"},
        {"15/03/2024 23:59:30", "Nomsa", "INSTRUCT closed"},
    };
    // At most three rows are compared, and min keeps the range inside the vector. With fewer rows
    // shown the comparison fails instead of reading past the end.
    EXPECT_EQ(std::vector<QStringList>(shown.begin(), shown.begin() + std::min<size_t>(3, shown.size())), expected);
    EXPECT_TRUE(QDir(form.paths().toLocal(QStringLiteral("c:\\reports"))).isEmpty()) << "no file";

    // From is now 16 March and To 15 March. The grid must also be cleared of the rows it listed
    // before.
    ins.DateTimePicker26.choose(day.addDays(1));
    ins.DateTimePicker27.choose(day);
    ins.Button397.click();
    EXPECT_EQ(ins.StringGrid2.cell(0, 1), "") << "From after To lists nothing";
    ins.Button398.click();
    EXPECT_FALSE(ins.Panel76.visible());
    ins.Button400.click();
    EXPECT_FALSE(ins.Panel37.visible());
}

TEST_F(Instructions, right_60_is_tested_by_the_handlers_themselves)
{
    const qint64 id = instruction("6.1 Dials", {"Kept"});
    open();
    view("6.1 Dials");
    // Taken away after the instruction was opened, so the buttons are still there and the handlers
    // must look at the right again when pressed.
    form.login.SecureString = testsupport::rightsWithout({60});
    // The buttons shown to an editor, pressed after the right was taken away.
    ins.Button412.click();
    EXPECT_FALSE(ins.Button411.visible());
    // The refused edit left the save button hidden and the text locked. The test undoes both by
    // hand, so that the save handler itself is put to the test.
    ins.Button411.show();
    ins.RichEdit20.setReadOnly(false);
    ins.RichEdit20.type(QStringLiteral("Changed"));
    ins.Button411.click();
    ins.Button414.click();
    EXPECT_FALSE(ins.Panel114.visible());
    // The confirming panel is shown by hand for the same reason: the deleting button must refuse
    // without relying on the step before it.
    ins.Panel114.show();
    ins.Button406.click();
    ins.Button413.click();
    EXPECT_FALSE(ins.Panel122.visible());
    ins.Panel122.show();
    ins.Edit601.setText(QStringLiteral("6.2 Sneaked in"));
    ins.Edit600.setText(QStringLiteral("Not allowed"));
    // The creating panel was refused, so the test fills the branch list itself; otherwise a blank
    // branch could be what stops the creation.
    ins.ComboBox176.setItems({QStringLiteral("All")});
    ins.ComboBox176.choose("All");
    ins.Button409.click();
    ins.Button415.click();
    EXPECT_FALSE(ins.Panel37.visible());
    // The stored text and the single row together show that the save, the deletion and the
    // creation all did nothing.
    EXPECT_EQ(storedLines(id), QStringList{"Kept"});
    EXPECT_EQ(rowCount("instruct"), 1);
}

} // namespace
