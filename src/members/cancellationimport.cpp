/*
 * Runs a cancellation file against the database, line by line, and writes what happened to each
 * line into a result file. CancelFile1Click opens the panel, Button688Click fills the file box,
 * and Button686Click checks the right and the file, then feeds each line to applyLine. applyLine
 * has the line parsed by ReadCancellationLine, changes dependants first and the policy after them,
 * and returns the text that goes into the result file. Events are handled between lines and once
 * inside a line, so the policy's status is read again before it is changed.
 */
#include "members/cancellationimport.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "members/cancellationlines.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "members/movements.h"
#include "platform/paths.h"
#include "data/importfiles.h"
#include "ui/importfile.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/shownwhilebusy.h"

#include <QFileInfo>

namespace members {

namespace {

/** Right 148 "Import cancel file". */
constexpr int CancelFileRight = 148;

} // namespace

// The controls are placed on Panel203, which belongs to the member screen, so that screen must
// exist first and the handlers set here need this object to stay alive.
CancellationImport::CancellationImport(shell::TForm1& form, MemberScreen& screen)
    : Heading(screen.Panel203, QString())
    , FileNameLabel(screen.Panel203, QString())
    , Edit824(screen.Panel203, QStringLiteral("Edit824"))
    , Button688(screen.Panel203, QStringLiteral("Button688"))
    , Hint(screen.Panel203, QString())
    , Button686(screen.Panel203, QStringLiteral("Button686"))
    , Label2980(screen.Panel203, QStringLiteral("Label2980"))
    , Button687(screen.Panel203, QStringLiteral("Button687"))
    , m_form(form)
    , m_screen(screen)
    , m_panel(screen.Panel203)
{
    Heading.setCaption(QStringLiteral("Import cancellation file"));
    Heading.setBold(true);
    FileNameLabel.setCaption(QStringLiteral("File name"));
    Button688.setCaption(QStringLiteral("?"));
    Hint.setCaption(QStringLiteral("ex : 00000001 , cancell code, CANCELLED , 2016/01/01"));
    Button686.setCaption(QStringLiteral("Start"));
    Button687.setCaption(QStringLiteral("Close"));

    // The 500 x 300 panel: the file on top, the hint under it, the state and
    // the buttons at the foot.
    using namespace ui::layout;
    Heading.setBounds(Margin + 4, 12, 300, RowHeight);
    FileNameLabel.setBounds(Margin + 4, 48, 70, RowHeight);
    Edit824.setBounds(86, 48, 360, RowHeight);
    Button688.setBounds(452, 48, 30, RowHeight);
    Hint.setBounds(86, 76, 396, RowHeight);
    Label2980.setBounds(86, 200, 396, RowHeight);
    Button686.setBounds(316, 258, 80, ButtonHeight);
    Button687.setBounds(402, 258, 80, ButtonHeight);

    Button688.onClick = [this] { Button688Click(); };
    Button686.onClick = [this] { Button686Click(); };
    Button687.onClick = [this] { Button687Click(); };
    // The menu item belongs to the main window and is found by its name, so it has to be there
    // before this line runs.
    form.get<ui::MenuItem>(QStringLiteral("CancelFile1")).onClick = [this] { CancelFile1Click(); };
}

CancellationImport::~CancellationImport() = default;

// A run started at 09:05:07 gives "can-imp-9_5_7.csv", since the numbers are not padded.
QString CancellationImport::ResultName(const QTime& start)
{
    return QStringLiteral("can-imp-%1_%2_%3.csv").arg(start.hour()).arg(start.minute()).arg(start.second());
}

bool CancellationImport::allowed()
{
    m_form.login.Nowlogged = 0;
    // Login shows the menu item only with the right; a handler reached otherwise does nothing without it.
    return shell::SecurePosition(m_form.login.SecureString, CancelFileRight);
}

void CancellationImport::CancelFile1Click()
{
    // Both the menu item and "Start" ask for the right, so a panel already open does not let a run
    // begin without it.
    if (!allowed())
        return;
    m_screen.Members.show();
    m_screen.Members.bringToFront();
    m_panel.show();
    m_panel.bringToFront();
    Edit824.setText(QString());
    Label2980.setCaption(QStringLiteral("Select file to start ..."));
}

void CancellationImport::Button688Click()
{
    m_form.login.Nowlogged = 0;
    ui::ChooseImportFile(m_form.desktop(), m_form.paths(), Edit824);
}

void CancellationImport::Button687Click()
{
    m_form.login.Nowlogged = 0;
    m_panel.hide();
}

void CancellationImport::Button686Click()
{
    if (!allowed())
        return;
    const platform::Paths& paths = m_form.paths();
    // The name as typed is kept beside its local form: the local one opens the file, and both are
    // handed to the reader.
    const QString windowsName = Edit824.text();
    const QString local = paths.toLocal(windowsName);
    // isFile is false for a folder as well as for a missing file, so neither creates a result file
    // or uses up the one run.
    if (windowsName.isEmpty() || !QFileInfo(local).isFile())
        return;
    ui::Desktop& desktop = m_form.desktop();

    // The name holds the time but no date, so runs on different days can meet on one name; the
    // file is therefore opened with Replace.
    data::ResultFile result(paths, QString::fromLatin1(data::ReportsFolder),
                                ResultName(desktop.clock().now().time()), data::ResultFile::Replace);
    const ui::ShownWhileBusy working(Label2980, QStringLiteral("Working. Please wait ..."), ui::colour::Red);
    // Disabled before the first processMessages, or a second click handled there would start a run
    // inside this one. Nothing here enables it again.
    Button686.setEnabled(false);
    desktop.processMessages();

    data::PaymentFile input(local, windowsName);
    QString line;
    while (input.next(line)) {
        result.writeLine(applyLine(line));
        // Keeps the window painted during a long file; it also lets other handlers run between two
        // lines.
        desktop.processMessages();
    }

    // One audit row stands for the whole run, under the member now on the screen and not under the
    // members of the file.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Member details updated."));
    result.close();
    Label2980.setCaption(QStringLiteral("Done ..."));
    Label2980.setFontColour(ui::colour::Green);
    if (auto* wait = m_form.find<ui::Panel>(QStringLiteral("PleaseWait")))
        wait->hide();
}

// Applies one line and builds its result text as it goes, so the text shows how far the line came.
// For example "123, A1, cancelled, 2016/01/01" on a policy of status 3 with two dependants in
// force gives "00000123, cancelled dependants : 2, Cancel code : A1, Pol Cancel : 6, Pol moved 3
// 6, Move log access ".
QString CancellationImport::applyLine(const QString& text)
{
    const CancellationLine line = ReadCancellationLine(text);
    QString out = line.member;
    // Every check comes before the first change: a line that fails changes nothing.
    if (line.use != CancellationUse::Read)
        return out + CancellationFailPiece(line.use);

    data::Connection& db = m_form.db();
    // Where a member number has several policy rows, the one with the lowest tranid is taken, and
    // the later policy updates go by that tranid so that no other row is touched.
    data::Query policy(db, QStringLiteral("SELECT tranid, status FROM lededata WHERE lidno = :lidno "
                                          "ORDER BY tranid LIMIT 1"));
    policy.bind("lidno", line.member);
    policy.open();
    if (policy.eof())
        return out + QStringLiteral(", Member not found ");
    const qint64 row = policy.field("tranid").asInt64();
    // A policy that already has the wanted status is refused with the same " Status fail " text as
    // an unknown status word, so running a file twice does not date or log it again.
    if (policy.field("status").asString() == line.newStatus)
        return out + CancellationFailPiece(CancellationUse::StatusWord);

    // Dependants still covered take the status word; the others are left alone.
    data::Query dependants(db, QStringLiteral("SELECT tranid, status FROM afhank WHERE lidno = :lidno ORDER BY tranid"));
    dependants.bind("lidno", line.member);
    dependants.open();
    data::Query mark(db, QStringLiteral("UPDATE afhank SET status = :status, statusdate = :date WHERE tranid = :id"));
    // Status and date are bound once for all dependants; the loop changes only the id.
    mark.bind("status", line.statusWord).bind("date", line.date);
    int changed = 0;
    for (data::Query& d : dependants.rows()) {
        if (!dependantInForce(d.field("status").asString()))
            continue;
        mark.bind("id", d.field("tranid").asInt64());
        mark.execSql();
        ++changed;
    }
    out += QStringLiteral(", cancelled dependants : %1").arg(changed);
    m_form.desktop().processMessages();

    data::Query code(db, QStringLiteral("UPDATE lededata SET Cancode = :code WHERE tranid = :id"));
    code.bind("code", line.code).bind("id", row);
    code.execSql();

    // Read afresh because processMessages above may have let another handler change the policy;
    // the old status logged below is the one found now.
    data::Query again(db, QStringLiteral("SELECT lidtipe, status, initialpayment FROM lededata WHERE tranid = :id"));
    again.bind("id", row);
    again.open();
    out += QStringLiteral(", Cancel code : ") + line.code;
    const QString old = again.field("status").asString();
    // If the row is gone or has the new status by now, the line ends here: no status update and no
    // movement, and the result text stops after the cancel code.
    if (again.eof() || old == line.newStatus)
        return out;

    data::Query status(db, QStringLiteral("UPDATE lededata SET datadr = :date, status = :status WHERE tranid = :id"));
    status.bind("date", line.date).bind("status", line.newStatus).bind("id", row);
    status.execSql();
    out += QStringLiteral(", Pol Cancel : ") + line.newStatus;
    // The movement needs the status from before the update, which is why it was copied into old
    // first; the count of changed dependants goes in as its last value.
    WriteMovement(db, {QString::fromLatin1(movement::StatusChanged), line.member, line.newStatus, old,
                       again.field("lidtipe").asString(), line.date.toString(QStringLiteral("yyyy/MM/dd")),
                       m_form.login.UserName, again.field("initialpayment").asString(), QString::number(changed)});
    out += QStringLiteral(", Pol moved %1 %2, Move log access ").arg(old, line.newStatus);
    return out;
}

} // namespace members
