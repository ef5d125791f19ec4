/*
 * Drives the member screen's notes through its controls and compares captions, grids, audit
 * entries and stored rows. Test data goes straight into the tables, a lookup by member number then
 * makes one policy current, and clicks or cell selections run the screen's handlers. Alert notes
 * live in table alert, found by member and by the alert text in what; the notes of the Notes tab
 * live in tblcomments, and their Tranid travels in the fourth column of the list. Rows are
 * inserted before the lookup or tab change that reads them, because the insert helpers do not
 * refresh the screen. Tests about rights replace login.SecureString after the sign-in.
 */
#include "members/memberscreen.h"

#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

namespace {

// The notes of the member screen: those on the Home tab's alerts and those
// of the Notes tab.
class NotesTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        insertCodes(14, 0, {"MEMBER", "SPOUSE", "CHILD"});
        signIn(params(), "ann", "Korvash");
        s().loadCodeLists(form.db());
        s().Members.show();
    }

    members::MemberScreen& s() { return *form.Members; }

    void policy(const QString& lidno, const QString& flags = {})
    {
        // The flags are read by position: "YNY" raises the first alert (postal address) and the
        // third (cell phone) but not the second (ID number).
        insert("lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"status", "3"},
                            {"branch", "Korvash"}, {"newprelidno", flags}});
    }
    void lookUp(const QString& lidno)
    {
        // ASSERT_EQ leaves this helper alone, not the calling test: after a failed lookup the test
        // goes on with whichever member was current before.
        s().EditFind.type(lidno);
        ASSERT_EQ(form.member.CurrentMem, lidno);
    }
    void alertNote(const QString& lidno, const QString& what, const QString& comments, const QDateTime& when,
                   const QString& user = "ben")
    {
        // Notes are written as "ben" by default while "ann" is signed in, which tells fixture
        // notes from those the screen stores.
        insert("alert", {{"lidno", lidno}, {"user", user}, {"what", what}, {"comments", comments}, {"whena", when}});
    }
    qint64 note(const QString& lidno, const QDate& day, const QString& descr, const QString& text = "New")
    {
        // The returned key is the Tranid that comment() looks up, so a test can follow a note
        // after its row in the list has moved.
        return insert("tblcomments", {{"LidNo", lidno}, {"TranDate", day}, {"TranDescr", descr},
                                      {"TranComment", text}, {"TranUserID", "ben"}});
    }
    /** Column col of the note list's data rows. */
    QStringList listed(int col) { return testsupport::GridColumn(s().NoteList, col); }
    QString comment(qint64 id)
    {
        // Reads the table and not NotesDet, so an edit that was typed but not saved does not show
        // up here.
        data::Query q(db(), "SELECT TranComment FROM tblcomments WHERE Tranid = :id");
        q.bind("id", id).open();
        return q.field("TranComment").asString();
    }
    // Taken from the fake clock, so expected dates and ages agree with the screen's own on
    // whichever day the test runs.
    QDate today() { return desktop.fakeClock().now().date(); }
};

TEST_F(NotesTest, AlertNoteNeedsFourCharactersAndAnOpenPanelKeepsItsAlert)
{
    policy("00003001", "YY");
    lookUp("00003001");
    members::MemberScreen& m = s();
    m.Label165.click();
    ASSERT_TRUE(m.Panel43.visible());
    EXPECT_EQ(m.Label1256.caption(), "Postal Address Incorrect");
    EXPECT_TRUE(m.Edit260.focused());

    m.Label166.click(); // the panel is open: nothing changes
    EXPECT_EQ(m.Label1256.caption(), "Postal Address Incorrect");

    // Three characters are one too few: the panel stays open and no row is stored. type() replaces
    // the field's text, so the next attempt holds "abcd" and not "abcabcd".
    m.Edit260.type("abc");
    m.AddCommAler.click();
    EXPECT_TRUE(m.Panel43.visible());
    EXPECT_EQ(rowCount("alert"), 0);
    m.Edit260.type("abcd");
    m.AddCommAler.click();
    EXPECT_FALSE(m.Panel43.visible());
    data::Query q(db(), "SELECT lidno, `user`, what, comments, whena FROM alert");
    q.open();
    EXPECT_EQ(q.field("lidno").asString(), "00003001");
    EXPECT_EQ(q.field("user").asString(), "ann");
    EXPECT_EQ(q.field("what").asString(), "Postal Address Incorrect");
    EXPECT_EQ(q.field("comments").asString(), "abcd");
    EXPECT_FALSE(q.field("whena").isNull()); // the server's time of the insert

    // The second label now opens on its own key, which is not its caption.
    m.Label166.click();
    EXPECT_EQ(m.Label1256.caption(), "ID Number Incorrect");
    // The comment stored under the first alert must not be offered again under the second.
    EXPECT_EQ(m.Edit260.text(), "");
    m.CanCommAler.click();
    EXPECT_FALSE(m.Panel43.visible());
}

TEST_F(NotesTest, AlertPanelShowsTheLastThreeNotesRead)
{
    policy("00003001", "YNY");
    // Note k is dated k days after 5 March, so "postal 5" belongs to 10/03/2017.
    const QDate d(2017, 3, 5);
    // Stored out of time order: the postal alert reads its notes by time,
    // the cell-phone alert in the server's order.
    for (int k : {3, 1, 5, 2, 4})
        alertNote("00003001", "Postal Address Incorrect", QString("postal %1").arg(k), QDateTime(d.addDays(k), QTime(9, 5)));
    for (int k : {2, 1})
        alertNote("00003001", "Cell Phone Nr Incorrect", QString("cell %1").arg(k), QDateTime(d.addDays(k), QTime(9, 5)));
    // Dated 14 March, later than all the others: it would take the first line if the panel did not
    // filter by member.
    alertNote("00003002", "Postal Address Incorrect", "another member", QDateTime(d.addDays(9), QTime(9, 5)));
    lookUp("00003001");
    members::MemberScreen& m = s();
    m.Label165.click();
    // The last note read comes first. By time the postal notes are read 1 to 5, which leaves 5, 4,
    // 3 on the three labels.
    EXPECT_EQ(m.Label1613.caption(), "10/03/2017 - ben - postal 5");
    EXPECT_EQ(m.Label1614.caption(), "09/03/2017 - ben - postal 4");
    EXPECT_EQ(m.Label1615.caption(), "08/03/2017 - ben - postal 3");
    m.CanCommAler.click();
    m.Label167.click();
    EXPECT_EQ(m.Label1256.caption(), "Cell Phone Nr Incorrect");
    // These were stored as 2, 1 and are read in that order, so the older "cell 1" is the last one
    // read and stands on top.
    EXPECT_EQ(m.Label1613.caption(), "06/03/2017 - ben - cell 1");
    EXPECT_EQ(m.Label1614.caption(), "07/03/2017 - ben - cell 2");
    // Two notes fill two labels; the third must be emptied, or "postal 3" would still stand there
    // from the previous alert.
    EXPECT_EQ(m.Label1615.caption(), "");
}

TEST_F(NotesTest, ListOfAlertNotesGrowsFromSixRows)
{
    policy("00003001", "Y");
    policy("00003002");
    for (int k = 1; k <= 8; ++k)
        alertNote("00003001", "Check Premiums", QString("note %1").arg(k), QDateTime(QDate(2017, 3, k), QTime(9, 5)));
    members::MemberScreen& m = s();
    lookUp("00003001");
    m.CheckAlerts.click();
    ASSERT_TRUE(m.Panel42.visible());
    // Eight notes and the heading make nine rows, beyond the six the grid has at least.
    EXPECT_EQ(m.SG11.rowCount(), 9);
    EXPECT_EQ(m.SG11.rowCells(0), (QStringList{"User", "Date", "What", "Comments"}));
    // Day, month, hour and minute carry no leading zeros, and two spaces part date and time: 09:05
    // reads "9:5".
    EXPECT_EQ(m.SG11.rowCells(5), (QStringList{"ben", "2017/3/5  9:5", "Check Premiums", "note 5"}));
    EXPECT_EQ(m.SG11.rowCells(8), (QStringList{"ben", "2017/3/8  9:5", "Check Premiums", "note 8"}));
    m.CloseAlerts.click();
    EXPECT_FALSE(m.Panel42.visible());

    lookUp("00003002");
    m.CheckAlerts.click();
    // After the longer list the grid shrinks back to six rows, and the five below the heading must
    // be blank, with nothing left of the first member's notes.
    EXPECT_EQ(m.SG11.rowCount(), 6);
    EXPECT_EQ(m.SG11.rowCells(0), (QStringList{"User", "Date", "What", "Comments"}));
    for (int r = 1; r < 6; ++r)
        EXPECT_EQ(m.SG11.rowCells(r), QStringList(4, QString())) << r;
}

TEST_F(NotesTest, OverTwentyOneAlertStoresItsCrossedKey)
{
    policy("00003001");
    // The birth date is counted back from the fake clock, so the dependent is 22 and past the
    // limit whatever day the clock holds.
    insert("afhank", {{"lidno", "00003001"}, {"ini", "Kagiso"}, {"sur", "Mokoena"}, {"verwskap", "2"},
                      {"status", "ACTIVE"}, {"idno", "0310025009082"}, {"gebdat", today().addYears(-22)}});
    lookUp("00003001");
    members::MemberScreen& m = s();
    ASSERT_TRUE(m.Label2607.visible());
    m.Label2607.click();
    EXPECT_EQ(m.Label1256.caption(), "Dependent allmost 21");
    m.Edit260.type("Proof of studies asked for");
    m.AddCommAler.click();
    m.CheckAlerts.click();
    // Cells are addressed column first, then row: column 2 is "What", row 1 the first note below
    // the heading.
    EXPECT_EQ(m.SG11.cell(2, 1), "Dependent allmost 21");
    EXPECT_EQ(m.SG11.cell(3, 1), "Proof of studies asked for");
}

TEST_F(NotesTest, PolicyWithoutNotesListsAnEmptyRowThatDoesNothing)
{
    policy("00003001");
    policy("00003002");
    note("00003002", QDate(2020, 1, 1), "Other member");
    lookUp("00003001");
    members::MemberScreen& m = s();
    // A marker text: if selecting the blank row loaded or cleared anything, it would be gone.
    m.NotesDet.setText("left from before");
    m.Pages.choose(m.NotesTab);
    // The heading plus one blank row; the other member's note must not fill it.
    EXPECT_EQ(m.NoteList.rowCount(), 2);
    EXPECT_EQ(m.NoteList.rowCells(0).mid(0, 3), (QStringList{"Date", "Operator", "Description"}));
    EXPECT_EQ(listed(0), QStringList{""});
    m.NoteList.selectCell(0, 1);
    m.NoteList.selectCell(2, 1);
    EXPECT_EQ(m.NotesDet.text(), "left from before");
    EXPECT_FALSE(m.SaveNote.visible());
    EXPECT_FALSE(m.Panel22.visible());
    EXPECT_EQ(auditCount("Notes Viewed."), 1);

    // The next member loads although the list is now shorter than the lookup empties.
    lookUp("00003002");
    EXPECT_TRUE(desktop.errors().isEmpty());
    m.Pages.choose(m.NotesTab);
    EXPECT_EQ(listed(2), QStringList{"Other member"});
}

TEST_F(NotesTest, NewNoteReadsNewUntilItsTextIsSaved)
{
    policy("00003001");
    lookUp("00003001");
    members::MemberScreen& m = s();
    m.Pages.choose(m.NotesTab);
    m.NewNote.click();
    ASSERT_TRUE(m.NewNoteDes.visible());
    EXPECT_TRUE(m.NewDes.focused());
    // The entry is written when the panel opens, before any note exists; the row count below is
    // still 0 after the blank descriptions.
    EXPECT_EQ(auditCount("New note created."), 1);

    // A lone space counts as blank just like an empty text: the panel stays open and nothing is
    // stored.
    for (const char* blank : {" ", ""}) {
        m.NewDes.type(blank);
        m.BitBtn3.click();
        EXPECT_TRUE(m.NewNoteDes.visible()) << "'" << blank << "'";
    }
    EXPECT_EQ(rowCount("tblcomments"), 0);

    m.NewDes.type("Asked about cover");
    m.BitBtn3.click();
    EXPECT_FALSE(m.NewNoteDes.visible());
    EXPECT_EQ(m.NewDes.text(), "Asked about cover");
    EXPECT_EQ(m.NoteList.rowCells(1).mid(0, 3),
              (QStringList{today().toString("dd/MM/yyyy"), "ann", "Asked about cover"}));
    m.NoteList.selectCell(0, 1);
    // The text starts as the word "New", which is what the table holds until "Save" writes over
    // it.
    EXPECT_EQ(m.NotesDet.text(), "New");
    EXPECT_TRUE(m.SaveNote.visible());

    m.NotesDet.type("Called back on Monday.\r\nWill come in.");
    m.SaveNote.click();
    // Column 3 of the list carries the Tranid, which leads back to the stored row.
    EXPECT_EQ(comment(m.NoteList.cell(3, 1).toLongLong()), "Called back on Monday.\r\nWill come in.");
    EXPECT_EQ(auditCount("Note updated."), 1);

    // Leaving the tab hides "Save"; coming back reads the list again.
    m.Pages.choose(m.HomeTab);
    EXPECT_FALSE(m.SaveNote.visible());
    m.Pages.choose(m.NotesTab);
    // One entry for each of the two visits to the tab; adding and saving the note in between
    // logged none.
    EXPECT_EQ(auditCount("Notes Viewed."), 2);
    m.NewNote.click();
    m.BitBtn6.click();
    EXPECT_FALSE(m.NewNoteDes.visible());
    // Cancelling clears the description, whereas storing a note left it in the field.
    EXPECT_EQ(m.NewDes.text(), "");
}

TEST_F(NotesTest, DescriptionColumnOffersTheEraseOnlyWithItsRight)
{
    policy("00003001");
    note("00003001", QDate(2020, 5, 1), "First", "first text");
    lookUp("00003001");
    members::MemberScreen& m = s();
    m.Pages.choose(m.NotesTab);
    // Swapped while the tab is open: the right is looked up at the click, not when the list is
    // loaded.
    form.login.SecureString = testsupport::rightsWithout({136});
    m.NoteList.selectCell(2, 1);
    EXPECT_FALSE(m.Panel22.visible());
    EXPECT_EQ(m.NoteList.col(), 2); // only selected
    // The description column does not fall back to showing the text when the erase is refused;
    // another column, as selected next, does.
    EXPECT_EQ(m.NotesDet.text(), "");
    EXPECT_FALSE(m.SaveNote.visible());
    m.NoteList.selectCell(1, 1);
    EXPECT_EQ(m.NotesDet.text(), "first text");
    EXPECT_EQ(m.NoteRow, 1);

    form.login.SecureString = testsupport::rightsWithout({});
    m.NoteList.selectCell(2, 1);
    EXPECT_TRUE(m.Panel22.visible());
    m.NoErNo.click();
    EXPECT_FALSE(m.Panel22.visible());
    EXPECT_EQ(rowCount("tblcomments"), 1);
}

TEST_F(NotesTest, EraseReloadsInDateOrderAndSaveKeepsToTheNoteShown)
{
    policy("00003001");
    // Stored as B, A, C, so that the order A, B, C in the list can come from the dates alone.
    const qint64 b = note("00003001", QDate(2020, 5, 1), "B", "text of B");
    note("00003001", QDate(2019, 1, 1), "A", "text of A");
    const qint64 c = note("00003001", QDate(2021, 1, 1), "C", "text of C");
    lookUp("00003001");
    members::MemberScreen& m = s();
    m.Pages.choose(m.NotesTab);
    EXPECT_EQ(listed(2), (QStringList{"A", "B", "C"}));

    m.NoteList.selectCell(0, 2); // B's text
    // Left unsaved on purpose: the edit has to survive the reload that erasing A causes.
    m.NotesDet.type("B changed");
    m.NoteList.selectCell(2, 1); // erase A
    m.YesErNo.click();
    EXPECT_FALSE(m.Panel22.visible());
    EXPECT_EQ(listed(2), (QStringList{"B", "C"}));
    EXPECT_EQ(auditCount("Notes Viewed."), 2);

    // B has moved up a row: its text is still saved into B, never into C.
    m.SaveNote.click();
    // B was picked in row 2, where C stands now. A save that went by the row number would have
    // overwritten C.
    EXPECT_EQ(comment(b), "B changed");
    EXPECT_EQ(comment(c), "text of C");
}

TEST_F(NotesTest, NotesRightsAreTestedInsideTheHandlers)
{
    policy("00003001");
    const qint64 a = note("00003001", QDate(2019, 1, 1), "A", "text of A");
    lookUp("00003001");
    members::MemberScreen& m = s();
    m.Pages.choose(m.NotesTab);
    // With the rights still in place this loads note A and then opens the erase question for it,
    // so saving and erasing have a target when the rights go.
    m.NoteList.selectCell(0, 1);
    m.NoteList.selectCell(2, 1);
    form.login.SecureString = testsupport::rightsWithout({10, 136});
    m.NotesDet.setText("changed");
    m.NewDes.setText("Another");
    // Called directly, so a hidden or disabled button cannot be what stops the action. "Another"
    // is a valid description, which leaves the missing right as the reason nothing is stored.
    m.NewNoteClick();
    m.BitBtn3Click();
    m.SaveNoteClick();
    m.YesErNoClick();
    EXPECT_FALSE(m.NewNoteDes.visible());
    EXPECT_EQ(rowCount("tblcomments"), 1);
    EXPECT_EQ(comment(a), "text of A");
    EXPECT_EQ(auditCount("New note created."), 0);
    EXPECT_EQ(auditCount("Note updated."), 0);
}

} // namespace
