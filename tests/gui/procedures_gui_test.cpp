// The operating procedures store as the Qt renderer shows it: the index of
// chapters with a chapter listed, a procedure with a bold and a bold
// underlined heading drawn so, and the editing state; the read-and-sign
// register, its add box and its log view; the instructions store with an
// instruction shown. Every control whole and apart, a screenshot of each
// beside the test program.

#include "layoutfaults.h"
#include "office/instructscreen.h"
#include "office/opscreen.h"
#include "print/rtf.h"
#include "support/mainwindowfixture.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The base SetUp gives an empty start for the stores: each test inserts its own rows first, then
// builds the window and opens the store from the menu. The screens are checked in the order an
// operator reaches them, so a later step relies on the selections made before it.
class ProceduresGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        // The login panel is put away by hand, so that it does not stand in the screenshots.
        form.get<ui::Panel>("Login").hide();
    }
};

/** The weight and underline of each line of the area as drawn. */
QStringList drawnStyles(const QPlainTextEdit& area)
{
    QStringList out;
    for (QTextBlock b = area.document()->begin(); b.isValid(); b = b.next()) {
        // An empty line has no fragment to ask, so the format of the block itself is taken.
        // Otherwise the first fragment speaks for the whole line; a change of style further along
        // it is not noticed.
        const QTextCharFormat f = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
        // A bold underlined line gives "BU", a bold one "B-" and a plain one "--".
        out << QStringLiteral("%1%2").arg(f.fontWeight() >= QFont::Bold ? "B" : "-", f.fontUnderline() ? "U" : "-");
    }
    return out;
}

TEST_F(ProceduresGui, the_index_a_procedure_with_its_headings_and_the_editing_state_show_whole)
{
    insertCodes(39, 1, {"1 Branch opening", "2 Cash and banking", "3 Vehicles", "12 Stock"});
    // The marks at the start of a line set its style: /.b bold, /.u underlined. The /.x line is
    // there to be left out when the procedure is read, so these six lines are drawn as five.
    const QStringList text = {"/.b/.u Opening the branch in the morning",
                              "The first person to arrive opens the front door and switches off the alarm.",
                              "/.b Keys",
                              "The keys are kept by the branch manager and one deputy.",
                              "/.x review yearly",
                              "Sign the key register when the keys change hands."};
    // The names begin with the number of the first chapter, "1 Branch opening", which is how they
    // come to be listed under it.
    for (const char* name : {"1.1 Opening the branch", "1.2 Closing the branch", "1.3 Alarm codes"})
        insert("ops", {{"opname", name},
                       {"opdesc", "How a branch opens and closes each day"},
                       {"branch", "All"},
                       {"optext", QString::fromLatin1(print::WriteRtf(text))}});
    gui::MainWindowHost host(form);
    host.show();
    office::OpScreen& ops = *form.Ops;

    form.get<ui::MenuItem>("ReadOP1").click();
    // Cells are given as column, then row. Column 0 holds the chapters, and selecting one lists
    // its procedures in column 1; the third procedure stands in row 3, as row 0 is not used for
    // them.
    ops.sg88.selectCell(0, 1);
    ASSERT_EQ(ops.sg88.cell(1, 3), "1.3 Alarm codes");
    grabTo(host, QStringLiteral("procedures-index"));
    EXPECT_EQ(lines(layoutFaults(host, ops.Panel75)), "");

    // A cell of column 1 opens the procedure itself, and the index panel has to give way to it.
    ops.sg88.selectCell(1, 1);
    ASSERT_FALSE(ops.Panel75.visible());
    grabTo(host, QStringLiteral("procedures-procedure"));
    EXPECT_EQ(lines(layoutFaults(host, ops.opPanel)), "");
    // The cast gives null if the renderer drew the text with another kind of widget, and the test
    // stops there instead of reading through it.
    const auto* area = qobject_cast<QPlainTextEdit*>(host.renderer().widget(ops.RichEdit9));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(drawnStyles(*area), (QStringList{"BU", "--", "B-", "--", "--"}));

    // The area found above is read again after this click, so the renderer has to keep the same
    // widget when editing starts. All six lines are then expected, the /.x one among them, each
    // without a style.
    ops.Editop.click();
    ASSERT_TRUE(ops.SaveOps.visible());
    grabTo(host, QStringLiteral("procedures-editing"));
    EXPECT_EQ(lines(layoutFaults(host, ops.opPanel)), "");
    EXPECT_EQ(drawnStyles(*area), QStringList(6, QStringLiteral("--"))) << "the text to edit is plain";
}

TEST_F(ProceduresGui, the_register_its_add_box_and_its_log_view_show_whole)
{
    insert("users", {{"Name", "Ayanda Mokoena"}, {"Code", "ayanda"}, {"Branch", "Korvash"}, {"LidNo", "1"}});
    insert("users", {{"Name", "Thandi Dlamini"}, {"Code", "thandi"}, {"Branch", "Head Office"}, {"LidNo", "1"}});
    insert("ops", {{"opname", "1.1 Opening the branch"}, {"branch", "All"}});
    insert("ops", {{"opname", "1.2 Closing the branch"}, {"branch", "All"}});
    gui::MainWindowHost host(form);
    host.show();
    office::OpScreen& ops = *form.Ops;
    form.get<ui::MenuItem>("ReadOP1").click();
    ops.OpLogs.click();
    // The person in row 1 is selected before the add box opens and again after the entry is added,
    // and only then is sg50 expected to show the procedure.
    ops.sg18.selectCell(0, 1);
    ops.AddOppread.click();
    ops.ReadOpList.choose("1.1 Opening the branch");
    ops.AddReadOp.click();
    ops.sg18.selectCell(0, 1);
    ops.sg50.selectCell(3, 1);
    ASSERT_EQ(ops.sg50.cell(2, 1), "1.1 Opening the branch");
    grabTo(host, QStringLiteral("procedures-register"));
    EXPECT_EQ(lines(layoutFaults(host, ops.Panel49)), "");

    // Opened a second time just to be checked and grabbed; it is cancelled afterwards, so no
    // second entry is added and the box does not cover the log view.
    ops.AddOppread.click();
    ASSERT_TRUE(ops.Panel51.visible());
    grabTo(host, QStringLiteral("procedures-register-add"));
    EXPECT_EQ(lines(layoutFaults(host, ops.Panel51)), "");
    ops.CancelReadOp.click();

    ops.VieOpLogs.click();
    ops.Button72.click();
    ASSERT_TRUE(ops.Panel50.visible());
    grabTo(host, QStringLiteral("procedures-log"));
    EXPECT_EQ(lines(layoutFaults(host, ops.Panel50)), "");
}

TEST_F(ProceduresGui, the_instructions_store_shows_whole)
{
    form.login.curdir = QStringLiteral("C:\\DORSQL6");
    // Here a space stands between /.b and /.u, and the heading still has to come out as "BU". With
    // no /.x line, all four lines are drawn.
    insert("instruct", {{"opname", "6.1 Reading the dials"},
                        {"opdesc", "The cooling room's dials"},
                        {"branch", "All"},
                        {"optext", QString::fromLatin1(print::WriteRtf(QStringList{
                                       "/.b /.u Cooling facilities", "Read both dials at eight and at four.",
                                       "/.b Writing it down", "Write the readings in the log."}))}});
    gui::MainWindowHost host(form);
    host.show();
    office::InstructScreen& ins = *form.Instructions;
    form.get<ui::MenuItem>("ReadInstruction1").click();
    ins.StringGrid8.selectCell(0, 1);
    ASSERT_EQ(ins.StringGrid8.cell(1, 1), "6.1 Reading the dials");
    grabTo(host, QStringLiteral("instructions-index"));
    EXPECT_EQ(lines(layoutFaults(host, ins.Panel96)), "");

    // As in the procedures store, column 0 lists and column 1 opens. The instruction has to be
    // open before its text area is read.
    ins.StringGrid8.selectCell(1, 1);
    grabTo(host, QStringLiteral("instructions-instruction"));
    EXPECT_EQ(lines(layoutFaults(host, ins.Instruct)), "");
    const auto* area = qobject_cast<QPlainTextEdit*>(host.renderer().widget(ins.RichEdit20));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(drawnStyles(*area), (QStringList{"BU", "--", "B-", "--"}));

    ins.Button415.click();
    ins.Button401.click();
    grabTo(host, QStringLiteral("instructions-log"));
    EXPECT_EQ(lines(layoutFaults(host, ins.Panel76)), "");
}

} // namespace
