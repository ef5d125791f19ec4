// The Notes tab of the member screen: free-text notes on the policy.

#include "app/rights.h"
#include "data/query.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"

namespace members {

namespace {

constexpr int UpdateNotesRight = 10;
constexpr int DeleteNotesRight = 136;
// A click in this column asks to erase the note; a click in another column opens it.
constexpr int DescriptionColumn = 2;

} // namespace

void MemberScreen::setUpNotes()
{
    NoteList.setColCount(4);
    NoteList.setRowCells(0, {QStringLiteral("Date"), QStringLiteral("Operator"), QStringLiteral("Description"),
                             QString()});
    const int widths[] = {80, 110, 220, -1}; // the last holds the note's key
    for (int c = 0; c < 4; ++c)
        NoteList.setColWidth(c, widths[c]);
    BitBtn3.setCaption(QStringLiteral("OK"));
    BitBtn6.setCaption(QStringLiteral("Cancel"));
    Panel22.setCaption(QStringLiteral("Erase Note"));
    eraseQuestion.setCaption(QStringLiteral("Erase this note ?"));
    YesErNo.setCaption(QStringLiteral("Yes"));
    NoErNo.setCaption(QStringLiteral("No"));

    // Both open over the list; their captions are drawn in their middle.
    constexpr int Row = 21;
    NewDes.setBounds(8, 8, 364, Row);
    BitBtn3.setBounds(204, 88, 80, 24);
    BitBtn6.setBounds(292, 88, 80, 24);
    Panel22.setBounds(240, 70, 300, 120);
    eraseQuestion.setBounds(8, 8, 284, Row);
    YesErNo.setBounds(124, 88, 80, 24);
    NoErNo.setBounds(212, 88, 80, 24);
    SaveNote.hide();
    Panel22.hide();

    NewNote.onClick = [this] { NewNoteClick(); };
    BitBtn3.onClick = [this] { BitBtn3Click(); };
    BitBtn6.onClick = [this] { BitBtn6Click(); };
    NoteList.onSelectCell = [this](int col, int row, bool&) { NoteListSelectCell(col, row); };
    SaveNote.onClick = [this] { SaveNoteClick(); };
    YesErNo.onClick = [this] { YesErNoClick(); };
    NoErNo.onClick = [this] { NoErNoClick(); };
}

// Fills the list from row 1 and adds rows as needed, but never removes or blanks one. A caller
// whose list may have become shorter must cut it down first, as NotesEnter does.
void MemberScreen::listNotes(bool byDate)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT Tranid, TranDate, TranUserID, TranDescr FROM tblcomments "
                                              "WHERE LidNo = :lidno")
                                   + (byDate ? QStringLiteral(" ORDER BY TranDate") : QString()));
    q.bind("lidno", m_form.member.CurrentMem).open();
    for (int r = 1; !q.eof(); q.next(), ++r) {
        if (r >= NoteList.rowCount())
            NoteList.setRowCount(r + 1);
        NoteList.setRowCells(r, {dateText(q.field("TranDate").asDate()), q.field("TranUserID").asString(),
                                 q.field("TranDescr").asString(), q.field("Tranid").asString()});
    }
}

void MemberScreen::NotesEnter()
{
    touch();
    // Row 1 is blanked and the rows below it are dropped, so a member without notes shows one
    // empty row, which NoteListSelectCell ignores.
    NoteList.setRowCells(1, QStringList(4, QString()));
    NoteList.setRowCount(2);
    listNotes(true);
    audit(QStringLiteral("Notes Viewed."));
}

void MemberScreen::NewNoteClick()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, UpdateNotesRight))
        return;
    NewNoteDes.show();
    NewNoteDes.bringToFront();
    NewDes.setFocus();
    audit(QStringLiteral("New note created."));
}

void MemberScreen::BitBtn3Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, UpdateNotesRight))
        return;
    const QString description = NewDes.text();
    // An empty description or a single space stores nothing and leaves the entry panel open.
    if (!description.isEmpty() && description != QLatin1String(" ")) {
        NewNoteDes.hide();
        // Only the description is entered here; the note's text starts as 'New' and is replaced
        // later through SaveNoteClick.
        data::Query q(m_form.db(),
                      QStringLiteral("INSERT INTO tblcomments (LidNo, TranDate, TranDescr, TranComment, TranUserID) "
                                     "VALUES (:lidno, :day, :descr, 'New', :user)"));
        q.bind("lidno", m_form.member.CurrentMem)
            .bind("day", today())
            .bind("descr", description)
            .bind("user", m_form.login.UserName);
        q.execSql();
    }
    // Blanking row 1 is enough here, because adding a note does not shorten the list and the older
    // rows are written over.
    NoteList.setRowCells(1, QStringList(4, QString()));
    listNotes(false);
}

void MemberScreen::BitBtn6Click()
{
    touch();
    NewNoteDes.hide();
    NewDes.setText(QString());
}

void MemberScreen::NoteListSelectCell(int col, int row)
{
    touch();
    if (NoteList.cell(0, row).isEmpty())
        return;
    if (col != DescriptionColumn) {
        NoteRow = row;
        // Text that is not a number converts to 0, which is taken as no note.
        const qint64 id = NoteList.cell(3, row).toLongLong();
        if (id == 0)
            return;
        data::Query q(m_form.db(), QStringLiteral("SELECT TranComment FROM tblcomments WHERE Tranid = :id"));
        q.bind("id", id).open();
        NotesDet.setText(q.field("TranComment").asString());
        // The key is kept, not the row, so SaveNoteClick still reaches this note when the list has
        // been filled again in another order.
        m_noteShown = id;
        SaveNote.show();
    } else if (shell::SecurePosition(m_form.login.SecureString, DeleteNotesRight)) {
        // Only the row is remembered; YesErNoClick takes the key from it later, so the list must
        // not change while the question is open.
        erasenote = row;
        Panel22.show();
        Panel22.bringToFront();
    }
}

void MemberScreen::SaveNoteClick()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, UpdateNotesRight))
        return;
    // Writes to the note last opened; the button that leads here is shown only once
    // NoteListSelectCell has set that key.
    data::Query q(m_form.db(), QStringLiteral("UPDATE tblcomments SET TranComment = :text WHERE Tranid = :id"));
    q.bind("text", NotesDet.text()).bind("id", m_noteShown);
    q.execSql();
    audit(QStringLiteral("Note updated."));
}

void MemberScreen::NotesExit()
{
    touch();
    // The button stays away until a note is opened again, so coming back to the tab does not offer
    // to save at once.
    SaveNote.hide();
}

void MemberScreen::YesErNoClick()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, DeleteNotesRight))
        return;
    // The member's number is part of the condition, so a key that belongs to another member's note
    // deletes nothing.
    data::Query q(m_form.db(), QStringLiteral("DELETE FROM tblcomments WHERE LidNo = :lidno AND Tranid = :id"));
    q.bind("lidno", m_form.member.CurrentMem).bind("id", NoteList.cell(3, erasenote).toLongLong());
    q.execSql();
    Panel22.hide();
    // Filling the list anew through NotesEnter drops the erased row, and it also writes another
    // "Notes Viewed." audit entry.
    NotesEnter();
}

void MemberScreen::NoErNoClick()
{
    touch();
    Panel22.hide();
}

} // namespace members
