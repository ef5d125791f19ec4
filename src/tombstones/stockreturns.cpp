/*
 * Lets an operator decide whether a stone brought back from an order returns to stock or is
 * dumped. Opening the panel lists the orders with a return but no decision; selecting one copies
 * its key and stone number into two labels, and the decision is later made from those labels. The
 * write succeeds once per order, and a stone is put back in stock after a successful write alone.
 * Each decision ends by loading the list again, so decided orders drop out of it.
 */
#include "tombstones/stockreturns.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "shell/tform1.h"
#include "stock/stockmoves.h"
#include "tombstones/tombstonescreen.h"
#include "ui/layout.h"

namespace tombstones {

bool DecideReturnedStone(data::Connection& db, int tranid, ReturnDecision decision, const QString& who,
                         const QString& stoneNr)
{
    // The test for an open decision is in the update itself, so that the row lock decides between two workstations.
    data::Query q(db, QStringLiteral("UPDATE tombstone SET wherestto = :where, wheresttouser = :who, "
                                     "wheresttodate = CURRENT_TIMESTAMP WHERE tranid = :id AND wherestto IS NULL"));
    q.bind("where", decision == ReturnDecision::Stock ? QStringLiteral("Stock") : QStringLiteral("Dump"))
        .bind("who", who)
        .bind("id", tranid);
    // One changed row means this call made the decision. Zero means the order was decided before
    // or does not exist, and returning here keeps the stone from being put back in stock a second
    // time.
    if (q.execSql() != 1)
        return false;
    if (decision == ReturnDecision::Stock)
        stock::PutOneBack(db, stoneNr);
    return true;
}

// Panel129 is handed to the labels, boxes and buttons on it as their parent. Members are built in
// the order the class declares them, so its declaration must stay ahead of theirs.
StockReturnsPanel::StockReturnsPanel(shell::TForm1& form, TombstoneScreen& screen)
    : sg45(screen.Panel128, QStringLiteral("sg45"))
    , Button316(screen.Panel128, QStringLiteral("Button316"))
    , Panel129(screen.Panel128, QStringLiteral("Panel129"))
    , Label1933(Panel129, QStringLiteral("Label1933"))
    , Label1934(Panel129, QStringLiteral("Label1934"))
    , CheckBox442(Panel129, QStringLiteral("CheckBox442"))
    , CheckBox443(Panel129, QStringLiteral("CheckBox443"))
    , Button318(Panel129, QStringLiteral("Button318"))
    , Button317(Panel129, QStringLiteral("Button317"))
    , m_form(form)
    , m_screen(screen)
{
    namespace layout = ui::layout;
    // The list above the panel's caption, which stands in its middle; the
    // decision opens below the caption, "Close" at the bottom right.
    constexpr int Width = 460, Height = 320, Margin = 12, Inner = Width - 2 * Margin;
    ui::Panel& panel = screen.Panel128;
    panel.setCaption(QStringLiteral("Select stone to continue"));
    // Centred from the size TombPan has now, so that panel needs its bounds before this object is
    // constructed.
    panel.setBounds((screen.TombPan.width() - Width) / 2, (screen.TombPan.height() - Height) / 2, Width, Height);
    panel.hide();

    sg45.setBounds(Margin, Margin, Inner, 128);
    sg45.setColCount(4);
    sg45.setFixedCols(0);
    sg45.setRowCount(2);
    // Column 0 carries the order's key, which sg45SelectCell reads back; it has to stay in the
    // grid although the user is not meant to work with it.
    sg45.setColWidth(0, -1);
    sg45.setColWidth(1, 200);
    sg45.setColWidth(2, 80);
    sg45.setColWidth(3, 120);

    // The list ends at 12 + 128 = 140 and the decision begins at 176, which keeps the panel's
    // middle at 160 free for the caption. The decision ends at 272, above "Close".
    constexpr int DecisionTop = 176, DecisionHeight = 96;
    Panel129.setBounds(Margin, DecisionTop, Inner, DecisionHeight);
    Label1933.setBounds(Margin, 8, 60, layout::RowHeight - 3);
    Label1934.setBounds(Margin + 68, 8, 120, layout::RowHeight - 3);
    CheckBox442.setCaption(QStringLiteral("This stone can be returned to stock"));
    CheckBox442.setBounds(Margin, 32, 300, layout::RowHeight);
    CheckBox443.setCaption(QStringLiteral("This stone can not be returned to stock"));
    CheckBox443.setBounds(Margin, 60, 300, layout::RowHeight);
    Button318.setCaption(QStringLiteral("Update"));
    Button318.setBounds(Inner - Margin - 90, 30, 90, layout::ButtonHeight);
    Button317.setCaption(QStringLiteral("Cancel"));
    Button317.setBounds(Inner - Margin - 90, 60, 90, layout::ButtonHeight);
    Panel129.hide();

    Button316.setCaption(QStringLiteral("Close"));
    Button316.setBounds(Width - Margin - 90, Height - layout::ButtonHeight - Margin, 90, layout::ButtonHeight);

    screen.Button315.onClick = [this] { Button315Click(); };
    sg45.onSelectCell = [this](int col, int row, bool&) { sg45SelectCell(col, row); };
    CheckBox442.onClick = [this] { CheckBox442Click(); };
    CheckBox443.onClick = [this] { CheckBox443Click(); };
    Button318.onClick = [this] { Button318Click(); };
    Button317.onClick = [this] { Button317Click(); };
    Button316.onClick = [this] { Button316Click(); };
}

// Serves as the button's handler and as the reload after a decision, so each decision also writes
// this audit row again.
void StockReturnsPanel::Button315Click()
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                        QStringLiteral("Tombstone stock return open."));
    m_screen.Panel128.show();
    m_screen.Panel128.bringToFront();
    // A decision left open would still refer to a row of the previous list, so it is closed before
    // the list is rebuilt.
    Panel129.hide();

    // Shrinking to two rows drops the old entries from row 2 on; the loop then blanks row 1, which
    // would otherwise keep its old order when the query finds nothing.
    sg45.setRowCount(2);
    for (int row = 1; row < sg45.rowCount(); ++row)
        sg45.setRowCells(row, QStringList(sg45.colCount(), QString()));
    sg45.setColWidth(0, -1);
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, deceased, stonenr, branch FROM tombstone "
                                              "WHERE retname <> 'None' AND wherestto IS NULL ORDER BY tranid"));
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        // Entries start at row 1. The first fits the two rows there are; the second finds row 2
        // equal to the count and raises it to 3, and so on.
        if (row >= sg45.rowCount())
            sg45.setRowCount(row + 1);
        // The order of the cells is relied on elsewhere: sg45SelectCell takes the key from cell 0
        // and the stone number from cell 2.
        sg45.setRowCells(row++, {r.field("tranid").asString(), r.field("deceased").asString(),
                                 r.field("stonenr").asString(), r.field("branch").asString()});
    }
}

void StockReturnsPanel::sg45SelectCell(int /*col*/, int row)
{
    // An empty key marks a row without an order, such as row 1 of an empty list, and must not open
    // the decision.
    if (row < 0 || row >= sg45.rowCount() || sg45.cell(0, row).isEmpty())
        return;
    // These captions are the selection itself: decide reads the key and the stone number back from
    // them, so they must hold the bare values without added text.
    Label1933.setCaption(sg45.cell(0, row));
    Label1934.setCaption(sg45.cell(2, row));
    Panel129.show();
    Panel129.bringToFront();
}

void StockReturnsPanel::CheckBox442Click()
{
    // Ticking one box clears the other, while unticking leaves both clear. Should clearing fire
    // the other box's handler, it finds its own box unticked and changes nothing, so the two
    // cannot call each other endlessly.
    if (CheckBox442.checked())
        CheckBox443.setChecked(false);
}

void StockReturnsPanel::CheckBox443Click()
{
    if (CheckBox443.checked())
        CheckBox442.setChecked(false);
}

void StockReturnsPanel::decide(ReturnDecision decision)
{
    bool isNumber = false;
    const int tranid = Label1933.caption().trimmed().toInt(&isNumber);
    // If another workstation decided first, nothing is written here, and the reload below takes
    // the order off the list. A caption that is no number skips the write but still reloads.
    if (isNumber)
        DecideReturnedStone(m_form.db(), tranid, decision, m_form.login.UserName, Label1934.caption());
    Panel129.hide();
    Button315Click();
}

void StockReturnsPanel::Button318Click()
{
    if (CheckBox442.checked()) {
        decide(ReturnDecision::Stock);
        m_screen.auditStone(QStringLiteral("Tombstone back to stock update : "));
    }
    if (CheckBox443.checked())
        decide(ReturnDecision::Dump);
    m_screen.auditStone(QStringLiteral("Tombstone back to stock cancel : "));
}

// Writes nothing, so the order stays in the list and can be selected again.
void StockReturnsPanel::Button317Click() { Panel129.hide(); }

void StockReturnsPanel::Button316Click()
{
    m_screen.Panel128.hide();
    m_screen.auditStone(QStringLiteral("Tombstone back to stock closed : "));
}

} // namespace tombstones
