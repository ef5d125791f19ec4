// The editor's "Print" and "Logs": the open task printed on the "Report"
// printer, and who opened it and when.
#include "tasks/tasklogpanel.h"

#include "tasks/taskmanagerscreen.h"

#include "data/auditrow.h"
#include "data/query.h"
#include "platform/clock.h"
#include "print/printqueues.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "tasks/taskprint.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** Over the editor's text, below its title: the grid's two columns and a "Close" under them. */
constexpr int LogLeft = 200, LogTop = 60, LogGridWidth = 131 + 179 + 20, LogGridHeight = 290;

} // namespace

// The company label is kept by reference and read only when a task is printed, so it must outlive
// this panel and its caption may be set later.
TaskLogPanel::TaskLogPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman,
                           const ui::Label& companyLongName)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
    , m_companyLongName(companyLongName)
{
}

TaskLogPanel::~TaskLogPanel() = default;

// The grid is 131 + 179 + 20 = 330 wide and the panel 346, which leaves a margin of 8 on either
// side.
void TaskLogPanel::placeTaskLog()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    const int width = LogGridWidth + 16;
    Panel201.setBounds(LogLeft, LogTop, width, 36 + LogGridHeight + 8 + ButtonHeight + 8);
    ui::Label& heading = m_captions.add(Panel201, "Task Log", 8, 8, width - 16);
    heading.setFontName(QStringLiteral("Arial"));
    heading.setBold(true);
    StringGrid19.setColCount(2);
    StringGrid19.setRowCount(2);
    StringGrid19.setFixedRows(1);
    StringGrid19.setFixedCols(0);
    StringGrid19.setDefaultRowHeight(18);
    StringGrid19.setColWidth(0, 131);
    StringGrid19.setColWidth(1, 179);
    StringGrid19.setBounds(8, 36, LogGridWidth, LogGridHeight);
    Button684.setCaption(QStringLiteral("Close"));
    Button684.setBounds(width - 8 - 80, 36 + LogGridHeight + 8, 80, ButtonHeight);
    Button684.onClick = [this] { Button684Click(); };
    // "Logs" and "Print" stand on the editor, so the editor must have been made before this runs.
    m_screen.editor.Button683.onClick = [this] { Button683Click(); };
    m_screen.editor.Button618.onClick = [this] { Button618Click(); };
    Panel201.hide();
}

// The stored values are read first, then the printer is chosen, and only then are the texts taken
// from the controls, as they stand at the click.
void TaskLogPanel::Button618Click()
{
    shell::LoginState& login = m_form.login;
    const QString id = m_screen.editor.Label1524.caption();
    TaskPrintValues v;
    v.id = id;
    ReadTaskPrintRow(m_form.db(), id, v);
    // Dereferenced without a test: the main form must have its printers set before "Print" can be
    // used.
    print::Printers& printers = *m_form.printers;
    // A task is a page of text: never the slip printer, whatever printed last.
    if (!printers.SetPrinter2()) {
        m_form.desktop().warning(
            QStringLiteral("No printer named \"Report\" is installed: task %1 was not printed.").arg(id));
        return;
    }
    printers.PrinterSetTo = QString::fromLatin1(print::ReportPrinter);
    v.companyName = m_companyLongName.caption();
    v.printedAt = login.aformat.dateTimeText(m_form.desktop().clock().now());
    v.summary = m_screen.editor.Edit340.text();
    v.description = LinesAsShown(m_screen.editor.RichEdit18);
    v.notes = LinesAsShown(m_screen.notes.RichEdit19);
    const std::vector<TaskPrintPage> pages = TaskPrintPages(v);
    // Pages are counted from 0 but titled from 1, so a two-page task 57 gives "Task 57 page 1" and
    // "Task 57 page 2". Each job is finished and released before the next one starts.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::unique_ptr<print::PageJob> job = printers.startJob(
            QStringLiteral("Task %1 page %2").arg(id).arg(p + 1), print::PageFormat{});
        DrawTaskPrintPage(job->canvas(), pages[p], login.recSpacing());
        job->finish();
    }
    // Reached only after the last page is finished; the return for a missing printer leaves no
    // audit row.
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Task Printed : ") + id);
}

void TaskLogPanel::Button683Click()
{
    Panel201.show();
    Panel201.bringToFront();
    // Shrinking to two rows drops what an earlier task left below. Row 1 survives that, so it is
    // blanked by hand; a task without entries then shows the headings over one empty row.
    StringGrid19.setRowCount(2);
    StringGrid19.setCell(0, 0, QStringLiteral("Date"));
    StringGrid19.setCell(1, 0, QStringLiteral("User"));
    StringGrid19.setCell(0, 1, QString());
    StringGrid19.setCell(1, 1, QString());
    data::Query q(m_form.db(), TaskLogSql());
    // Entries are found by their description text, so TaskOpenedDescription has to give exactly
    // what was written when the task was opened.
    q.bind("description", TaskOpenedDescription(m_screen.editor.Label1524.caption()));
    q.open();
    const int date = q.fieldIndex("Date"), user = q.fieldIndex("User");
    // One row more than the records, for the headings: 5 records need 6 rows, while 0 or 1 fit the
    // two already there.
    if (q.recordCount() + 1 > StringGrid19.rowCount())
        StringGrid19.setRowCount(q.recordCount() + 1);
    int row = 1;
    for (; !q.eof(); q.next(), ++row) {
        const data::Field when = q.field(date);
        StringGrid19.setCell(0, row, m_form.login.aformat.dateTimeText(when));
        StringGrid19.setCell(1, row, q.field(user).asString());
    }
}

// The rows stay in the hidden grid; the next "Logs" resets and refills it.
void TaskLogPanel::Button684Click()
{
    Panel201.hide();
}

} // namespace tasks
