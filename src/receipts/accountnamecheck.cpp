/*
 * Compares payer names in a debit-order or stop-order file with the names stored on the orders,
 * and lets the operator settle the differences from the top of a grid. check reads the file and
 * fills the grid, keeping the order's row id in the last column; Update and Discard then work on
 * row 1 and move the rest up. The caption of `Label499` carries the kind from check to Update,
 * where it decides which column is written, so it must not be changed in between.
 */
#include "receipts/accountnamecheck.h"

#include "data/query.h"
#include "platform/paths.h"
#include "members/memberscreen.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QFileInfo>

namespace receipts {

namespace {

// These two texts are both what the caller passes as the kind and what the panel shows and reads
// back; they are compared exactly.
const QString DebitOrdersKind = QStringLiteral("Debit Orders");
const QString StopOrdersKind = QStringLiteral("Stop Orders");
/** The grid's rows with its heading row: five data rows at least. */
constexpr int LeastGridRows = 6;
// Member number, name in the file, stored name, member's name, and the id of the order row.
constexpr int GridColumns = 5;
/** `tbldebitorder`.`Rek_Naam` and `PayerName` hold at most this many characters. */
constexpr qsizetype LongestStoredName = 100;

} // namespace

// `UpdatePan` and `Label499` belong to the member screen and are only placed here; the other
// controls are this object's own children of that panel.
AccountNameCheck::AccountNameCheck(shell::TForm1& form, members::MemberScreen& members)
    : m_form(form)
    , m_members(members)
    , Label497(members.UpdatePan, QStringLiteral("Label497"))
    , Label498(members.UpdatePan, QStringLiteral("Label498"))
    , UpGrid(members.UpdatePan, QStringLiteral("UpGrid"))
    , Button22(members.UpdatePan, QStringLiteral("Button22"))
    , Button23(members.UpdatePan, QStringLiteral("Button23"))
    , CloseUpdate(members.UpdatePan, QStringLiteral("CloseUpdate"))
{
    // Over the member screen (787 x 495): the heading, the grid, the buttons.
    constexpr int Row = 21;
    members::MemberScreen& m = members;
    m.UpdatePan.setBounds(93, 90, 600, 310);
    Label497.setBounds(8, 8, 180, Row);
    Label498.setBounds(192, 8, 30, Row);
    m.Label499.setBounds(226, 8, 200, Row);
    UpGrid.setBounds(8, 36, 584, 226);
    Button22.setBounds(344, 274, 80, 25);
    Button23.setBounds(428, 274, 80, 25);
    CloseUpdate.setBounds(512, 274, 80, 25);
    Label497.setCaption(QStringLiteral("Update Member Details"));
    Label497.setBold(true);
    Label498.setCaption(QStringLiteral(">>>"));
    Button22.setCaption(QStringLiteral("Update"));
    Button23.setCaption(QStringLiteral("Discard"));
    CloseUpdate.setCaption(QStringLiteral("Close"));
    UpGrid.setColCount(GridColumns);
    UpGrid.setRowCount(LeastGridRows);
    UpGrid.setFixedCols(0);
    const int widths[GridColumns] = {90, 150, 150, 150, 40};
    for (int c = 0; c < GridColumns; ++c)
        UpGrid.setColWidth(c, widths[c]);

    Button22.onClick = [this] { Button22Click(); };
    Button23.onClick = [this] { Button23Click(); };
    CloseUpdate.onClick = [this] { CloseUpdateClick(); };
}

// The panel opens in every case, with an empty grid when the file is missing or the kind is
// neither of the two.
void AccountNameCheck::check(const QString& windowsName, const QString& kind, ui::Label& pleaseWait,
                             ui::Label& finished)
{
    const QString localFile = windowsName.isEmpty() ? QString() : m_form.paths().toLocal(windowsName);
    members::MemberScreen& m = m_members;
    ui::Desktop& desktop = m_form.desktop();
    m.Label499.setCaption(DebitOrdersKind);
    pleaseWait.show();
    finished.hide();
    UpGrid.clearCells();
    UpGrid.setRowCount(LeastGridRows);
    // Must go back to 0 together with the cleared grid, as it decides where the next difference is
    // written.
    m_listed = 0;
    if (!localFile.isEmpty() && QFileInfo(localFile).isFile()) {
        data::PaymentFile input(localFile, windowsName);
        const bool stop = kind == StopOrdersKind;
        if (stop)
            m.Label499.setCaption(StopOrdersKind);
        if (stop || kind == DebitOrdersKind) {
            // One query serves the whole file and is bound and opened again for each line. Both
            // forms name their column `name`, so the code below need not know the kind. Of several
            // orders the one with the lowest `tranid` counts.
            data::Query order(m_form.db(), stop ? QStringLiteral("SELECT tranid, PayerName AS name FROM tbldebitorder "
                                                                 "WHERE LidNo = :lidno ORDER BY tranid LIMIT 1")
                                                : QStringLiteral("SELECT tranid, Rek_Naam AS name FROM tbldebitorder "
                                                                 "WHERE LidNo = :lidno ORDER BY tranid LIMIT 1"));
            QString line;
            while (input.next(line)) {
                // A long file would otherwise let the idle count run up and the operator be logged
                // off while it is read.
                m_form.login.Nowlogged = 0;
                desktop.processMessages();
                const LineReading<NameCheckFields> r = stop ? ReadNameCheckStopLine(line) : ReadNameCheckDebitLine(line);
                if (r.use != LineUse::Read)
                    continue;
                order.bind("lidno", r.fields.member);
                order.open();
                // The comparison is exact, so a difference in case or spacing is listed too. A
                // member without an order is passed over.
                if (!order.eof() && order.field("name").asString() != r.fields.name)
                    listDifference(r.fields.member, r.fields.name, order.field("name").asString(),
                                   order.field("tranid").asInt64());
            }
        }
    }
    pleaseWait.hide();
    finished.show();
    m.UpdatePan.show();
    m.UpdatePan.bringToFront();
    UpGrid.setRowCells(0, {QStringLiteral("Member Nr"), QStringLiteral("Name In File"),
                           QStringLiteral("Name In DataBase"), QStringLiteral("Member Name"), QString()});
}

void AccountNameCheck::listDifference(const QString& member, const QString& nameInFile, const QString& stored,
                                      qint64 orderRow)
{
    // Rows count from 1 below the heading. Five differences fit the least size; the sixth gets row
    // 6 and makes the grid 7 rows high.
    const int row = ++m_listed;
    if (row >= UpGrid.rowCount())
        UpGrid.setRowCount(row + 1);
    UpGrid.setRowCells(row, {member, nameInFile, stored, QString(), QString::number(orderRow)});
    data::Query holder(m_form.db(), QStringLiteral("SELECT sur, ini FROM lededata WHERE lidno = :lidno "
                                                   "ORDER BY tranid LIMIT 1"));
    holder.bind("lidno", member);
    holder.open();
    // The member's name is there to help the operator judge; without a `lededata` row the cell
    // stays blank.
    if (!holder.eof())
        UpGrid.setCell(3, row, holder.field("sur").asString() + QLatin1Char(' ') + holder.field("ini").asString());
}

// With 8 rows, rows 2 to 7 move to 1 to 6, row 7 is blanked and the grid shrinks to 7. At six rows
// it keeps its size and just gains a blank last row. The heading in row 0 is not touched.
void AccountNameCheck::dropFirstRow()
{
    const int rows = UpGrid.rowCount();
    for (int r = 1; r + 1 < rows; ++r)
        UpGrid.setRowCells(r, UpGrid.rowCells(r + 1));
    UpGrid.setRowCells(rows - 1, QStringList(GridColumns, QString()));
    if (rows > LeastGridRows)
        UpGrid.setRowCount(rows - 1);
    // Discard can be pressed on an empty list, so the count is held at 0; below that the next
    // difference would land on the heading row.
    m_listed = std::max(0, m_listed - 1);
}

void AccountNameCheck::Button22Click()
{
    m_form.login.Nowlogged = 0;
    // An empty member number in row 1 means the list is used up.
    if (UpGrid.cell(0, 1).isEmpty())
        return;
    const QString kind = m_members.Label499.caption();
    bool ok = false;
    // The update goes by the order's row id, not the member number, so it changes the very order
    // that was compared.
    const qint64 orderRow = UpGrid.cell(4, 1).toLongLong(&ok);
    if (ok && (kind == DebitOrdersKind || kind == StopOrdersKind)) {
        data::Query store(m_form.db(), kind == DebitOrdersKind
                                           ? QStringLiteral("UPDATE tbldebitorder SET rek_naam = :name WHERE tranid = :id")
                                           : QStringLiteral("UPDATE tbldebitorder SET PayerName = :name WHERE tranid = :id"));
        // Cut to the column's length before storing.
        store.bind("name", UpGrid.cell(1, 1).left(LongestStoredName)).bind("id", orderRow);
        store.execSql();
    }
    // Reached only when the update did not throw, so a row whose name could not be stored stays
    // first in the list.
    dropFirstRow();
}

void AccountNameCheck::Button23Click()
{
    m_form.login.Nowlogged = 0;
    dropFirstRow();
}

// The rows stay in the grid; the next check clears them.
void AccountNameCheck::CloseUpdateClick()
{
    m_form.login.Nowlogged = 0;
    m_members.UpdatePan.hide();
}

} // namespace receipts
