// The notes panel of the task editor: the open task's note log, a new note
// with its location, signature and rule, a click on a map line, and the
// urgent alert.
#include "tasks/tasknotepanel.h"

#include "tasks/taskmanagerscreen.h"

#include "data/data.h"
#include "platform/clock.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "tasks/tasknotes.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** "Update" stands right of the alert box; "Cancel" moves left, under the new note. */
constexpr int UpdateLeft = 245, CancelLeft = 150;
/** Save and Close under the log, where the standard layout puts them: two narrow buttons side by side. */
constexpr int SaveLeft = 250, CloseLeft = 305, NoteButtonWidth = 50;
const QString NoteUpdate = QStringLiteral("Update");

} // namespace

TaskNotesPanel::TaskNotesPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

TaskNotesPanel::~TaskNotesPanel() = default;

void TaskNotesPanel::placeNotes()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    // The notes over the editor's right half: the log, the alert box and "Update".
    CheckBox612.setCaption(AlertCaption(false));
    tasknote.setBounds(386, 40, 385, 400);
    RichEdit19.setBounds(12, 34, 360, 290);
    RichEdit19.setReadOnly(true);
    // The new note lies over the log, a little narrower, as the enlarged layouts make it.
    RichEdit24.setBounds(RichEdit19.left(), RichEdit19.top(), 340, RichEdit19.height());
    CheckBox612.setBounds(12, 334, 130, RowHeight);
    Button585.setCaption(QStringLiteral("Update"));
    Button585.setBounds(245, 332, 80, ButtonHeight);
    Label1523.setCaption(QStringLiteral("Notes"));
    Label1523.setBold(true);
    Label1523.setBounds(12, 8, 360, RowHeight);
    RichEdit24.hide();
    Button171.setCaption(QStringLiteral("Save"));
    Button171.setBounds(SaveLeft, 364, NoteButtonWidth, ButtonHeight);
    Button170.setCaption(QStringLiteral("Close"));
    Button170.setBounds(CloseLeft, 364, NoteButtonWidth, ButtonHeight);
    m_screen.editor.Button169.onClick = [this] { Button169Click(); };
    Button585.onClick = [this] { Button585Click(); };
    Button171.onClick = [this] { Button171Click(); };
    Button170.onClick = [this] { Button170Click(); };
    RichEdit19.onClick = [this] { RichEdit19Click(); };
    CheckBox612.onClick = [this] { CheckBox612Click(); };
}

void TaskNotesPanel::Button169Click()
{
    m_screen.touch();
    tasknote.show();
    RichEdit24.hide();
    RichEdit24.clear();
    tasknote.bringToFront();
    Button585.setCaption(NoteUpdate);
    Button585.setLeft(UpdateLeft);
    Button585.setEnabled(!m_screen.editor.CheckBox596.checked());
}

void TaskNotesPanel::Button585Click()
{
    m_screen.touch();
    if (Button585.caption() == NoteUpdate) {
        RichEdit24.show();
        RichEdit24.bringToFront();
        RichEdit24.clear();
        Button585.setCaption(QStringLiteral("Cancel"));
        Button585.setLeft(CancelLeft);
        RichEdit24.setFocus();
    } else {
        RichEdit24.hide();
        Button585.setCaption(NoteUpdate);
        Button585.setLeft(UpdateLeft);
    }
}

void TaskNotesPanel::Button171Click()
{
    m_screen.touch();
    // Line breaks count: a note of blank lines is saved; the box is used shown or hidden.
    if (!RichEdit24.text().isEmpty()) {
        shell::LoginState& login = m_form.login;
        data::Connection& db = m_form.db();
        const QString id = m_screen.editor.Label1524.caption();
        // Who takes part, read before the log changes.
        const NoteParticipants who = ReadNoteParticipants(db, id);
        // One statement on the server, so an entry another workstation appends meanwhile stays.
        const QString prefix = m_form.settings().value(platform::EditionKey::TaskMapLinkPrefix);
        const QStringList lines = RichEdit24.lines();
        // The System Admin panel's location box.
        const QString location = m_form.get<ui::Edit>(QStringLiteral("Edit852")).text();
        const QString entry = NoteEntry(lines, LocationLine(location, prefix),
                                               SignatureLine(login.UserName, m_form.desktop().clock().now()));
        AppendToNoteLog(db, id, entry, true);
        MarkNoteWritten(db, id, who, login.UserName);
        // The location and the rule show once the task is opened again.
        for (const QString& line : lines)
            RichEdit19.addLine(line);
        RichEdit19.addLine(SignatureLine(login.UserName, m_form.desktop().clock().now()));
        RichEdit24.clear();
    }
    tasknote.hide();
}

void TaskNotesPanel::Button170Click()
{
    m_screen.touch();
    tasknote.hide();
}

void TaskNotesPanel::RichEdit19Click()
{
    m_screen.touch();
    const int line = RichEdit19.caretLine();
    Label1523.setCaption(QString::number(line));
    const QStringList& lines = RichEdit19.lines();
    if (line < 0 || line >= lines.size())
        return;
    // An empty address would make every line a link.
    const QString prefix = m_form.settings().value(platform::EditionKey::TaskMapLinkPrefix);
    if (prefix.isEmpty() || !lines[line].startsWith(prefix))
        return;
    Label1523.setCaption(lines[line]);
    m_form.desktop().openUrl(lines[line]);
}

void TaskNotesPanel::CheckBox612Click()
{
    m_screen.touch();
    bool on;
    if (CheckBox612.checked() && CheckBox612.caption() == AlertCaption(false))
        on = true;
    else if (!CheckBox612.checked() && CheckBox612.caption() == AlertCaption(true))
        on = false;
    else
        return; // the tick agrees with what is stored: the opener's own setting
    data::Connection& db = m_form.db();
    const QString id = m_screen.editor.Label1524.caption();
    data::Query q(db, "UPDATE tasks SET urgentn = :urgent WHERE tranid = :id");
    q.bind("urgent", on ? QStringLiteral("Y") : QStringLiteral("N"));
    q.bind("id", id);
    q.execSql();
    CheckBox612.setCaption(AlertCaption(on));
    AppendToNoteLog(
        db, id, AlertEntry(on, SignatureLine(m_form.login.UserName, m_form.desktop().clock().now())),
        false);
}

} // namespace tasks
