/*
 * Lays out the stock screen and runs its list, its journal view and its movement counts. The
 * constructor places the controls, then ties their events to this object's methods.
 * combobox23Change fills StockGrid from the stock table; selecting a row reads its code and branch
 * back from the grid and shows the matching journal in StockGridAll, which lies over the list
 * until it is clicked. Button569Click walks the same rows and adds unit numbers and counts further
 * right, so these methods depend on one column order. Two separate rights decide which movement
 * and maintenance buttons are enabled.
 */
#include "stock/stockscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "shell/tform1.h"
#include "stock/stocklist.h"
#include "ui/desktop.h"
#include "ui/shownwhilebusy.h"

#include <algorithm>
#include <utility>

namespace stock {

namespace {

// The month must be 1 to 12, as nothing is carried into another year here; both callers see to
// that. A day the month lacks becomes its last day: 31 in February 2023 gives the 28th.
QDate sameDayOrMonthEnd(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

/** "Edit Stock Items": receives, issues, adds, deletes, reprices, builds and imports stock. */
constexpr int EditStockItems = 17;
/** "Tranfer Stock": the direct transfer between branches. */
constexpr int TranferStock = 18;

// Columns 0 to 6 hold the stock row, 7 the unit numbers, 10 and 11 the two movement counts.
constexpr int ListCols = 12;
constexpr int ListDataRows = 10;
/** Wide enough for every heading, together within the grid at the design size. */
constexpr int ListWidths[ListCols] = {78, 106, 56, 40, 72, 72, 72, 42, 42, 56, 62, 66};
constexpr int DescriptionCol = 1;
/** The grid's frame and its vertical scroll bar, once the list runs past its rows. */
constexpr int ListFrameAndScrollBar = 22;

} // namespace

// January to June go back into the year before: 15 March 2024 gives 15 September 2023, while 31
// August 2024 gives 29 February 2024. Splitting at July keeps the month within 1 to 12 on both
// sides.
QDate SixMonthStatsDate(const QDate& today)
{
    if (today.month() < 7)
        return sameDayOrMonthEnd(today.year() - 1, today.month() + 6, today.day());
    return sameDayOrMonthEnd(today.year(), today.month() - 6, today.day());
}

// The month-end rule matters here for one day only: 29 February 2024 gives 28 February 2023.
QDate TwelveMonthStatsDate(const QDate& today)
{
    return sameDayOrMonthEnd(today.year() - 1, today.month(), today.day());
}

StockScreen::StockScreen(shell::TForm1& form)
    : StockMain(form, QStringLiteral("StockMain"))
    , m_form(form)
{
    // Laying out comes before the handlers below are set, so giving ComboBox23 its "All" cannot
    // start the list query. The handlers capture this, so the screen must stay at its address
    // while they can fire.
    layOut();
    ComboBox23.onChange = [this] { combobox23Change(); };
    StockGrid.onSelectCell = [this](int col, int row, bool&) { StockGridSelectCell(col, row); };
    StockGridAll.onSelectCell = [this](int, int, bool&) { StockGridAllSelectCell(); };
    Button569.onClick = [this] { Button569Click(); };
    Button7.onClick = [this] { Button7Click(); };

    Button2.onClick = [this] { Button2Click(); };
    InCode.onExit = [this] { InCodeExit(); };
    AmIn.onExit = [this] { AmInExit(); };
    NewSave.onClick = [this] { NewSaveClick(); };
    NewCan.onClick = [this] { NewCanClick(); };
    OutStock.onClick = [this] { OutStockClick(); };
    OutCode.onChange = [this] { OutCodeChange(); };
    OutCode.onExit = [this] { OutCodeExit(); };
    StockOutBr.onExit = [this] { StockOutBrExit(); };
    OutSave.onClick = [this] { OutSaveClick(); };
    OutCan.onClick = [this] { OutCanClick(); };

    AddItem.onClick = [this] { AddItemClick(); };
    AddOk.onClick = [this] { AddOkClick(); };
    AddCancel.onClick = [this] { AddCancelClick(); };
    DelItem.onClick = [this] { DelItemClick(); };
    DelSt.onClick = [this] { DelStClick(); };
    DelCan.onClick = [this] { DelCanClick(); };
    StockAdjust.onClick = [this] { StockAdjustClick(); };
    ComboBox16.onChange = [this] { combobox16Change(); };
    OkStockAdj.onClick = [this] { OkStockAdjClick(); };
    CanStockAdj.onClick = [this] { CanStockAdjClick(); };

    BuilIt.onClick = [this] { BuilItClick(); };
    BuiltBranch.onChange = [this] { BuiltBranchChange(); };
    BuiltItem.onChange = [this] { BuiltItemChange(); };
    AddNow.onClick = [this] { AddNowClick(); };
    RemNow.onClick = [this] { RemNowClick(); };
    BuiltSave.onClick = [this] { BuiltSaveClick(); };
    BuiltExit.onClick = [this] { BuiltExitClick(); };

    TranStock.onClick = [this] { TranStockClick(); };
    ComboBox25.onChange = [this] { ComboBox25Change(); };
    // Both boxes share one exit handler, which must therefore cope with either being left first.
    ComboBox25.onExit = [this] { ComboBox26Exit(); };
    ComboBox26.onExit = [this] { ComboBox26Exit(); };
    TranNow.onClick = [this] { TranNowClick(); };
    Button79.onClick = [this] { Button79Click(); };
    ImpStock.onClick = [this] { ImpStockClick(); };
    StartImp.onClick = [this] { StartImpClick(); };
    CanStockImp.onClick = [this] { CanStockImpClick(); };
}

// Gives Description what the other columns, the frame and the scroll bar leave, but never less
// than its entry in ListWidths. At the default widths the others take 658: a grid 900 wide gives
// it 220, while one of 764 would leave 84, so it keeps 106.
void StockScreen::fitListColumns()
{
    int others = 0;
    for (int col = 0; col < StockGrid.colCount(); ++col)
        if (col != DescriptionCol)
            others += std::max(0, StockGrid.colWidth(col));
    StockGrid.setColWidth(DescriptionCol, std::max(ListWidths[DescriptionCol],
                                                   StockGrid.width() - others - ListFrameAndScrollBar));
}

void StockScreen::layOut()
{
    StockMain.setBounds(4, 8, 787, 495);
    Label324.setCaption(QStringLiteral("Stock"));
    Label324.setBold(true);
    Label324.setFontSize(12);
    Label324.setBounds(8, 4, 300, 22);
    // The branch boxes in a band above the list, the groups of working
    // panels and the progress line below it.
    Label873.setCaption(QStringLiteral("Branch :"));
    Label873.setBounds(8, 44, 54, 16);
    ComboBox23.setBounds(66, 42, 140, 21);
    ComboBox23.setText(QStringLiteral("All"));
    Button569.setCaption(QStringLiteral("Load Stats"));
    Button569.setBounds(672, 40, 100, 25);

    StockGrid.setBounds(8, 90, 764, 296);
    StockGrid.setColCount(ListCols);
    StockGrid.setRowCount(ListDataRows + 1);
    for (int col = 0; col < ListCols; ++col)
        StockGrid.setColWidth(col, ListWidths[col]);
    // Same bounds as StockGrid: the journal covers the list and stays hidden until a row is
    // selected.
    StockGridAll.setBounds(8, 90, 764, 296);
    StockGridAll.setColCount(4);
    StockGridAll.setRowCount(ListDataRows + 1);
    const int journalWidths[] = {140, 90, 80, 430};
    for (int col = 0; col < 4; ++col)
        StockGridAll.setColWidth(col, journalWidths[col]);
    StockGridAll.hide();

    Movement.setCaption(QStringLiteral("Movement"));
    Movement.setBounds(8, 392, 340, 54);
    int left = 8;
    // Each pair holds its caption as const char*, so captions of different lengths still make one
    // list type. Steps of 82 leave 4 between buttons, and the fourth ends at 332 in a box of 340.
    for (auto [button, caption] : {std::pair{&Button2, "Incoming"}, std::pair{&OutStock, "Outgoing"},
                                   std::pair{&TranStock, "Transfer"}, std::pair{&Button556, "Management"}}) {
        button->setCaption(QString::fromLatin1(caption));
        button->setBounds(left, 20, 78, 25);
        left += 82;
    }
    Maintenance.setCaption(QStringLiteral("Maintenance"));
    Maintenance.setBounds(352, 392, 420, 54);
    // The fifth button ends at 8 + 4 * 82 + 80 = 416, so the box's width of 420 has no room for a
    // sixth.
    left = 8;
    for (auto [button, caption] :
         {std::pair{&AddItem, "Add Item"}, std::pair{&DelItem, "Delete Item"}, std::pair{&StockAdjust, "Adjust Amount"},
          std::pair{&BuilIt, "Built Item"}, std::pair{&ImpStock, "Import"}}) {
        button->setCaption(QString::fromLatin1(caption));
        button->setBounds(left, 20, 80, 25);
        left += 82;
    }

    Label2610.setBounds(8, 456, 500, 16);
    Label2610.setFontColour(ui::colour::Red);
    Label2610.setBold(true);
    Button7.setCaption(QStringLiteral("Close"));
    Button7.setBounds(672, 454, 100, 25);
    layOutMovePanels();
    layOutItemPanels();
    layOutBuiltPanel();
    layOutTransferPanels();
}

void StockScreen::combobox23Change()
{
    m_form.login.Nowlogged = 0;
    ui::StringGrid& g = StockGrid;
    g.setColCount(ListCols);
    // Cuts a longer former list back to ten rows, then blanks all twelve columns, so that unit
    // numbers and counts from Button569Click do not stay beside other stock.
    g.setRowCount(ListDataRows + 1);
    for (int row = 1; row <= ListDataRows; ++row)
        for (int col = 0; col < ListCols; ++col)
            g.setCell(col, row, QString());
    const QStringList headings = {QStringLiteral("Stock Code"), QStringLiteral("Description"),
                                  QStringLiteral("On Hand"),    QStringLiteral("Min"),
                                  QStringLiteral("Branch"),     QStringLiteral("Stock Price"),
                                  QStringLiteral("Sales Price")};
    for (int col = 0; col < headings.size(); ++col)
        g.setCell(col, 0, headings[col]);
    StockMain.show();
    StockMain.bringToFront();
    m_transfers->hide();

    const QString chosen = ComboBox23.text();
    // When no entry of the box is picked, its text is not used as a branch and every branch is
    // listed.
    const bool every = ComboBox23.itemIndex() < 0 || chosen == QLatin1String("All");
    data::Query q(m_form.db(), QStringLiteral("SELECT StockCode, Description, OnHand, minstock, Branch, BuyPrice, "
                                              "SellPrice FROM stock%1 ORDER BY Description")
                                   .arg(every ? QString() : QStringLiteral(" WHERE Branch = :branch")));
    if (!every)
        q.bind("branch", chosen);
    q.open();
    // The size passed is the heading plus the records, with ten data rows at the least: 3 records
    // give 11, 250 give 251. Records skipped in the loop make it an upper bound.
    const ui::StringGrid::Filling filling(g, 1 + std::max(q.recordCount(), ListDataRows));
    int row = 0;
    // The select's columns in its order.
    enum { Code, Description, OnHand, Min, Branch, BuyPrice, SellPrice };
    for (; !q.eof(); q.next()) {
        // A record without a code is passed over before row is counted, so it leaves no gap. The
        // journal and the counts look stock up by this cell.
        QString code = q.field(Code).asString();
        if (code.isEmpty() || code == QLatin1String(" "))
            continue;
        ++row;
        if (row > ListDataRows)
            g.setRowCount(row + 1);
        // Worked out before the call below, because code is moved from there and the order in
        // which arguments are evaluated is not fixed.
        QString sell = SellPriceText(code, q.field(SellPrice).asString());
        // The cells follow the order of the headings. OnHandText throws on a figure that is no
        // whole number, which ends the filling at that row.
        g.setRowCells(row, ui::gridRow(std::move(code), q.field(Description).asString(),
                                       OnHandText(q.field(OnHand).asString()), q.field(Min).asString(),
                                       q.field(Branch).asString(), StockPriceText(q.field(BuyPrice).asString()),
                                       std::move(sell)));
    }
}

void StockScreen::StockGridSelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1)
        return;
    Label324.setCaption(QStringLiteral("Stock Movement"));
    ui::StringGrid& g = StockGridAll;
    g.setColCount(4);
    g.setRowCount(ListDataRows + 1);
    g.clearCells();
    g.setRowCells(0, {QStringLiteral("Operator"), QStringLiteral("Date"), QStringLiteral("Amount"),
                      QStringLiteral("Description")});
    g.show();
    g.bringToFront();

    data::Query q(m_form.db(), QStringLiteral("SELECT `user`, movedate, moveamount, description FROM stockmove "
                                              "WHERE stockcode = :code AND branch = :branch ORDER BY movedate DESC"));
    // Columns 0 and 4 hold the code and branch as combobox23Change wrote them; moving either
    // column means changing this line and Button569Click too.
    q.bind("code", StockGrid.cell(0, row)).bind("branch", StockGrid.cell(4, row)).open();
    int line = 0;
    for (; !q.eof(); q.next()) {
        ++line;
        if (line > ListDataRows)
            g.setRowCount(line + 1);
        const bool dated = !q.field("movedate").isNull();
        g.setRowCells(line, {q.field("user").asString(),
                             dated ? q.field("movedate").asDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                             q.field("moveamount").asString(), q.field("description").asString()});
    }
}

// Any cell closes the journal. StockGrid was not hidden beneath it, so the list reappears with its
// rows as they stood.
void StockScreen::StockGridAllSelectCell()
{
    m_form.login.Nowlogged = 0;
    StockGridAll.hide();
    Label324.setCaption(QStringLiteral("Stock"));
}

void StockScreen::Button569Click()
{
    ui::Desktop& desktop = m_form.desktop();
    ui::StringGrid& g = StockGrid;
    const QDate today = desktop.clock().now().date();
    // "After" a day: later than its midnight, as the journal's days are stored.
    const QDateTime six(SixMonthStatsDate(today), QTime(0, 0));
    // With this limit a move stored at midnight of the day itself is not counted, while one
    // stamped 10:00 that day is.
    const QDateTime twelve(TwelveMonthStatsDate(today), QTime(0, 0));
    data::Query units(m_form.db(), QStringLiteral("SELECT itemnr FROM stockitem WHERE stockcode = :code AND "
                                                  "branch = :branch AND (used IS NULL OR used = '') ORDER BY tranid"));
    data::Query moves(m_form.db(), QStringLiteral("SELECT COUNT(*) AS n FROM stockmove WHERE stockcode = :code "
                                                  "AND branch = :branch AND movedate > :after"));
    const int rows = g.rowCount() - 1;
    // Of the list's rows, so that the figure ends at 100 however many there are.
    const int total = std::max(rows, 1);
    const ui::ShownWhileBusy loading(Label2610, QStringLiteral("Please wait ! Loading : "), ui::colour::Red);
    for (int row = 1; row <= rows; ++row) {
        // Multiplied before dividing, since row / total in whole numbers would be 0 until the last
        // row: row 3 of 10 shows 30. The qint64 keeps the product from overflowing.
        Label2610.setCaption(QStringLiteral("Please wait ! Loading : %1 %").arg(qint64(row) * 100 / total));
        // Rows 35, 70 and so on let waiting events through, as the loop otherwise holds the window
        // until it ends.
        if (row % 35 == 0)
            desktop.processMessages();
        if (row % 11 == 0)
            desktop.pause(150); // spares the server on a long list
        const QString code = g.cell(0, row);
        const QString branch = g.cell(4, row);
        if (code.isEmpty() || branch.isEmpty())
            continue;
        units.bind("code", code).bind("branch", branch).open();
        QString items;
        // Each number gets a blank in front, so units 101 and 102 show as " 101 102". With no
        // units the cell is set empty, which also clears an earlier run.
        for (; !units.eof(); units.next())
            items += QLatin1Char(' ') + units.field("itemnr").asString();
        g.setCell(7, row, items);
        // The later date fills column 10 and the earlier one column 11, so the second count
        // includes the first. COUNT(*) gives a row even without moves, hence no eof test; a count
        // of 0 shows as blank.
        for (const auto& [col, after] : {std::pair{10, &six}, std::pair{11, &twelve}}) {
            moves.bind("code", code).bind("branch", branch).bind("after", *after).open();
            const qint64 n = moves.field("n").asInt64();
            g.setCell(col, row, n > 0 ? QString::number(n) : QString());
        }
    }
    Label2610.setCaption(QString());
}

void StockScreen::Button7Click()
{
    m_form.login.Nowlogged = 0;
    StockMain.hide();
}

bool StockScreen::mayEditStock() const
{
    return shell::SecurePosition(m_form.login.SecureString, EditStockItems);
}

// Held apart from mayEditStock: with this right alone, enableByRights enables TranStock and none
// of the seven editing buttons.
bool StockScreen::mayTransferStock() const
{
    return shell::SecurePosition(m_form.login.SecureString, TranferStock);
}

// Sets the buttons both on and off from the login's present rights, so it must run again whenever
// those change. Button556 is not touched here.
void StockScreen::enableByRights()
{
    const bool edit = mayEditStock();
    for (ui::Button* b : {&Button2, &OutStock, &AddItem, &DelItem, &StockAdjust, &BuilIt, &ImpStock})
        b->setEnabled(edit);
    TranStock.setEnabled(mayTransferStock());
}

// The text is set before the line is shown, so that an earlier message does not appear first.
void StockScreen::refuse(ui::Label& line, const QString& message)
{
    line.setCaption(message);
    line.show();
}

} // namespace stock
