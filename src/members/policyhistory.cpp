/*
 * Shows the movements of the member on screen in a grid, prints that grid, and removes one
 * movement after a question. Opening the panel fills the grid from MovementHistory for CurrentMem,
 * and printing draws what the grid then holds without reading the database again. The key in the
 * last column ties a row to its movement: choosing a cell copies it to RemHist, and confirming the
 * question deletes by RemHist and CurrentMem together. Each click or selection handler sets
 * Nowlogged to 0 before anything else.
 */
#include "members/policyhistory.h"

#include "app/rights.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "members/movements.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "shell/tform1.h"

namespace members {

namespace {

/** Right 139 "Del Pol Hist". */
constexpr int DeletePolicyHistory = 139;

/** The hidden column of `HistGrid` that holds each row's `tranid`. */
constexpr int KeyColumn = 5;

} // namespace

// OKRemHist and CanRemHist are built on Panel8, so Panel8 must stay declared before them in the
// class: members are constructed in order of declaration, not in the order of this list.
PolicyHistory::PolicyHistory(shell::TForm1& form, MemberScreen& screen)
    : m_form(form)
    , m_screen(screen)
    , Button20(screen.HomeTab, QStringLiteral("Button20"))
    , HistGrid(screen.ClientHist, QStringLiteral("HistGrid"))
    , CloseHist(screen.ClientHist, QStringLiteral("CloseHist"))
    , PrintHist(screen.ClientHist, QStringLiteral("PrintHist"))
    , Panel8(screen.ClientHist, QStringLiteral("Panel8"))
    , OKRemHist(Panel8, QStringLiteral("OKRemHist"))
    , CanRemHist(Panel8, QStringLiteral("CanRemHist"))
{
    Button20.setCaption(QStringLiteral("View History"));
    screen.ClientHist.setCaption(QStringLiteral("Policy History"));
    CloseHist.setCaption(QStringLiteral("Close"));
    PrintHist.setCaption(QStringLiteral("Print"));
    Panel8.setCaption(QStringLiteral("Remove this entry ?"));
    OKRemHist.setCaption(QStringLiteral("OK"));
    CanRemHist.setCaption(QStringLiteral("Cancel"));

    HistGrid.setColCount(6);
    HistGrid.setRowCount(5);
    HistGrid.setFixedCols(0);
    HistGrid.setDefaultRowHeight(20);
    // The five shown columns add up to 522, which fits the grid's width of 544 set in place(); the
    // -1 belongs to KeyColumn.
    const int widths[] = {126, 126, 80, 90, 100, -1};
    for (int c = 0; c < 6; ++c)
        HistGrid.setColWidth(c, widths[c]);
    Panel8.hide();
    place();

    // The handlers capture this object, so it has to stay at its address for as long as the
    // controls can call them.
    Button20.onClick = [this] { Button20Click(); };
    CloseHist.onClick = [this] { CloseHistClick(); };
    PrintHist.onClick = [this] { PrintHistClick(); };
    HistGrid.onSelectCell = [this](int col, int row, bool& canSelect) { HistGridSelectCell(col, row, canSelect); };
    CanRemHist.onClick = [this] { CanRemHistClick(); };
    OKRemHist.onClick = [this] { OKRemHistClick(); };
}

void PolicyHistory::place()
{
    // Beside the extra-policy total on the Home tab.
    Button20.setBounds(254, 150, 100, 21);
    // Over the member screen: the grid above the panel's caption, which is
    // drawn in its middle, the question and the buttons below it.
    m_screen.ClientHist.setBounds(113, 117, 560, 260);
    HistGrid.setBounds(8, 8, 544, 110);
    // Panel8 fits between the grid, which ends at 118, and the buttons at 228: it runs from 144 to
    // 224. Its own two buttons are placed relative to it.
    Panel8.setBounds(120, 144, 320, 80);
    OKRemHist.setBounds(80, 52, 75, 23);
    CanRemHist.setBounds(165, 52, 75, 23);
    PrintHist.setBounds(384, 228, 80, 25);
    CloseHist.setBounds(472, 228, 80, 25);
}

void PolicyHistory::Button20Click()
{
    m_form.login.Nowlogged = 0;
    m_screen.ClientHist.show();
    m_screen.ClientHist.bringToFront();
    Panel8.hide();
    fillGrid();
    // Hidden once more after the fill, so the history opens without a question whatever the
    // filling of the grid set off.
    Panel8.hide();
}

void PolicyHistory::fillGrid()
{
    HistGrid.setRowCells(0, {QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Date"),
                             QStringLiteral("Operator"), QStringLiteral("Change Date"), QString()});
    HistGrid.setRowCount(5);
    const QStringList empty(6, QString());
    // Only the four rows that are always there need clearing; a row beyond them is written in full
    // when the loop reaches it.
    for (int r = 1; r < 5; ++r)
        HistGrid.setRowCells(r, empty);

    int r = 0;
    for (const HistoryRow& m : MovementHistory(m_form.db(), m_form.member.CurrentMem)) {
        // Row 0 holds the headings, so the first movement goes to row 1. Four movements fit the
        // five rows; a fifth makes r 5 and the count 6.
        if (++r >= HistGrid.rowCount())
            HistGrid.setRowCount(r + 1);
        QString from, to;
        if (m.code == QLatin1String(movement::StatusChanged)) {
            from = m.prevStatus;
            to = m.nowStatus;
        } else if (m.code == QLatin1String(movement::PlanChanged)) {
            from = m.prevPlan;
            to = m.nowPlan;
        } else if (m.code == QLatin1String(movement::GroceryChanged)) {
            // A grocery change shows its values as recorded, where status and plan changes use
            // their own pairs of fields.
            from = m.prev;
            to = m.now;
        } else {
            // A code the history does not know: its row stays empty (also of
            // what an earlier, longer list left in it).
            HistGrid.setRowCells(r, empty);
            continue;
        }
        // The first five cells follow the headings; the sixth is the key that HistGridSelectCell
        // reads back.
        HistGrid.setRowCells(r, {from, to, dateText(m.beweegDatum), m.user, dateText(m.datestamp.date()),
                                 QString::number(m.tranid)});
    }
}

void PolicyHistory::CloseHistClick()
{
    m_form.login.Nowlogged = 0;
    m_screen.ClientHist.hide();
}

void DrawPolicyHistory(print::Canvas& canvas, const QString& member, const ui::StringGrid& grid, int spacing)
{
    canvas.setFont(print::Font{});
    canvas.textOut(10, spacing, QStringLiteral("Member policy history : ") + member);
    canvas.textOut(10, 3 * spacing,
                   QStringLiteral("From           To           Date           Operator        Change Date"));
    // With a spacing of 20 the headings stand at 60 and row 1 at 100. Only cells 0 to 4 are
    // joined, which keeps the key off the paper.
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString line = grid.cell(0, r) + QStringLiteral("    ") + grid.cell(1, r) + QStringLiteral("    ")
                             + grid.cell(2, r) + QStringLiteral("     ") + grid.cell(3, r) + QStringLiteral("     ")
                             + grid.cell(4, r);
        canvas.textOut(10, (r + 4) * spacing, line);
    }
}

void PolicyHistory::PrintHistClick()
{
    m_form.login.Nowlogged = 0;
    print::Printers& printers = *m_form.printers;
    // The printer is switched only when another one was set last, and the new setting is recorded
    // so that the next print skips the switch.
    if (printers.PrinterSetTo != QLatin1String(print::ReportPrinter)) {
        printers.SetPrinter2();
        printers.PrinterSetTo = QString::fromLatin1(print::ReportPrinter);
    }
    const QString& member = m_form.member.CurrentMem;
    auto job = printers.startJob(QStringLiteral("Policy History ") + member, print::PageFormat{});
    // One page: a long history runs off its foot, as the printed form has no second page.
    DrawPolicyHistory(job->canvas(), member, HistGrid, m_form.login.recSpacing());
    job->finish();
}

void PolicyHistory::HistGridSelectCell(int, int row, bool&)
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, DeletePolicyHistory))
        return;
    const QString key = HistGrid.cell(KeyColumn, row);
    // The heading row, blank rows and rows of an unknown code have no key, so choosing them asks
    // nothing.
    if (key.isEmpty())
        return;
    Panel8.show();
    Panel8.bringToFront();
    m_form.member.RemHist = key;
}

// RemHist keeps its key here; the next row chosen for removal overwrites it.
void PolicyHistory::CanRemHistClick()
{
    m_form.login.Nowlogged = 0;
    Panel8.hide();
}

void PolicyHistory::OKRemHistClick()
{
    m_form.login.Nowlogged = 0;
    // The right is tested again at the moment of removal, not only when the question was raised;
    // without it nothing is deleted and the question stays open.
    if (!shell::SecurePosition(m_form.login.SecureString, DeletePolicyHistory))
        return;
    // By the member shown, not by the text of the member box, which need not
    // name it: the copy and the delete then always concern the same row.
    RemoveMovement(m_form.db(), m_form.member.RemHist.toLongLong(), m_form.member.CurrentMem, m_form.login.UserName);
    Panel8.hide();
    // The grid still holds the removed row, but the panel closes and Button20Click reads the
    // movements afresh at the next opening.
    m_screen.ClientHist.hide();
}

} // namespace members
