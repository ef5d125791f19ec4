/*
 * Runs a counter cash sale on one panel, from picking an item to printing the receipt. An item
 * code or scanned barcode is looked up for its description and price, a quantity gives the line
 * total, and Add moves the entry into the grid; selecting a grid row takes it out again. Ok
 * gathers the grid's lines and the shown total into one sale and stores it through the doubt
 * watch, which handles a press that lost its answer. Only then is the screen cleared and the
 * receipt printed. The running total is held both in cents and as the caption, and the two must
 * move together.
 */
#include "stock/salesscreen.h"

#include "data/data.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "receipts/counterreceipt.h"
#include "receipts/doubtslips.h"
#include "receipts/doubtwatch.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "stock/cashsale.h"
#include "stock/stockmoves.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace stock {

namespace {

/** A scanned barcode is this long; a shorter or longer text is a code being typed. */
constexpr int BarcodeLength = 13;

// The order is also the order of the cell lists given to setRowCells. SaleColumns comes last and
// so equals the number of columns, which sizes the grid and its blank rows.
enum SaleColumn { SaleCodeCol, SaleDescriptionCol, SalePriceCol, SaleAmountCol, SaleTotalCol, SaleColumns };

} // namespace

SalesScreen::SalesScreen(shell::TForm1& form, receipts::DoubtWatch& doubts)
    : m_form(form)
    , m_doubts(doubts)
    , SalesPan(form, QStringLiteral("SalesPan"))
{
    namespace layout = ui::layout;
    using shell::toplevel::ScreenWidth;
    SalesPan.setBounds(shell::toplevel::ScreenLeft, shell::toplevel::ScreenTop, ScreenWidth,
                       shell::toplevel::ScreenHeight);
    SalesPan.setCaptionApart(QStringLiteral("Sales"));
    layout::heading(Heading, SalesPan.caption(), ScreenWidth);
    ItemCaption.setCaption(QStringLiteral("Select Stock Item :"));
    AmountCaption.setCaption(QStringLiteral("Select Amount :"));
    PriceCaption.setCaption(QStringLiteral("Sales Price :"));
    LineCaption.setCaption(QStringLiteral("Total Price :"));
    TotalCaption.setCaption(QStringLiteral("Sales Total :"));
    ReceivedCaption.setCaption(QStringLiteral("Amount Received :"));
    AddSalesItem.setCaption(QStringLiteral("Add"));
    OkSale.setCaption(QStringLiteral("Ok"));
    CancelSale.setCaption(QStringLiteral("Cancel"));

    constexpr int Left = 16, CaptionW = 130, BoxW = 180;
    const int below = layout::fields({{&ItemCaption, &ComboBox15},
                                      {&AmountCaption, &MaskEdit2},
                                      {&PriceCaption, &Label689},
                                      {&LineCaption, &Label690}},
                                     Left, 44, CaptionW, BoxW);
    // The description takes the width left beside the item box: 28 is the gap of 12 before it plus
    // a right margin of 16.
    Label677.setBounds(ComboBox15.left() + BoxW + 12, ComboBox15.top(), ScreenWidth - ComboBox15.left() - BoxW - 28,
                       layout::RowHeight);
    MaskEdit2.setNumbersOnly(true);
    layout::buttonRow({&AddSalesItem}, ComboBox15.left(), below + 4);

    const int gridTop = below + 4 + layout::ButtonHeight + 12;
    SalesGrid.setBounds(Left, gridTop, ScreenWidth - 2 * Left, 170);
    SalesGrid.setColCount(SaleColumns);
    // One row more than LineRows because row 0 holds no sale line; every loop over lines starts at
    // row 1.
    SalesGrid.setRowCount(LineRows + 1);
    SalesGrid.setFixedCols(0);
    for (auto [col, width] : {std::pair{SaleCodeCol, 120}, std::pair{SaleDescriptionCol, 300}, std::pair{SalePriceCol, 100},
                              std::pair{SaleAmountCol, 80}, std::pair{SaleTotalCol, 110}})
        SalesGrid.setColWidth(col, width);

    const int footTop = gridTop + SalesGrid.height() + 12;
    layout::fields({{&TotalCaption, &Label693}, {&ReceivedCaption, &Edit60}}, Left, footTop, CaptionW, BoxW);
    layout::buttonRow({&OkSale, &CancelSale}, Edit60.left() + BoxW + 24, Edit60.top() - 2);

    ComboBox15.onChange = [this] { combobox15Change(); };
    MaskEdit2.onChange = [this] { MaskEdit2Change(); };
    AddSalesItem.onClick = [this] { AddSalesItemClick(); };
    SalesGrid.onSelectCell = [this](int, int row, bool&) { SalesGridSelectCell(row); };
    OkSale.onClick = [this] { OkSaleClick(); };
    CancelSale.onClick = [this] { CancelSaleClick(); };
}

// Fills in the description and price for a code and returns false when the stock table has no such
// code. The price caption is emptied first and set last, so an empty caption means that no usable
// price is loaded; MaskEdit2Change and AddSalesItemClick both rely on that.
bool SalesScreen::lookUpItem(const QString& code)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT description, sellprice FROM stock WHERE stockcode = :code "
                                              "ORDER BY tranid LIMIT 1"));
    q.bind("code", code).open();
    Label689.setCaption(QString());
    if (q.eof()) {
        Label677.setCaption(QString());
        return false;
    }
    Label677.setCaption(q.field("description").asString());
    // A stored price that is no whole number stops here with the standard
    // message, the price left empty so that "Add" refuses the item.
    m_price = WholeQuantity(q.field("sellprice").asString());
    Label689.setCaption(SalePriceText(code, m_price));
    // An amount typed before the item was chosen gets its line total now, at the new price.
    if (!MaskEdit2.text().isEmpty())
        MaskEdit2Change();
    return true;
}

// Handles both typing and scanning. The list is checked first, so a listed code that happens to
// have 13 characters is taken as a code and not as a barcode. Any other text of that length is
// searched as a barcode of the user's branch, and an unknown one ends here without a lookup.
void SalesScreen::combobox15Change()
{
    m_form.login.Nowlogged = 0;
    // A change to the text withdraws an earlier scan; otherwise Add would accept an unlisted text
    // on the strength of the previous item.
    m_scanned = false;
    const QString text = ComboBox15.text();
    const bool listed = ComboBox15.items().contains(text);
    if (!listed && text.size() == BarcodeLength) {
        data::Query q(m_form.db(), QStringLiteral("SELECT stockcode FROM stock WHERE branch = :branch AND "
                                                  "barcode = :barcode ORDER BY tranid LIMIT 1"));
        q.bind("branch", m_form.login.UserBranch).bind("barcode", text).open();
        if (q.eof())
            return;
        const QString code = q.field("stockcode").asString();
        ComboBox15.setText(code);
        // Assigned after the box's text is replaced, so the lookup's result stands whatever a
        // change handler did meanwhile. It lets Add accept a scanned code that is not in the list.
        m_scanned = lookUpItem(code);
        MaskEdit2.setFocus();
        return;
    }
    if (listed)
        lookUpItem(text);
}

void SalesScreen::MaskEdit2Change()
{
    m_form.login.Nowlogged = 0;
    if (MaskEdit2.text().isEmpty() || Label689.caption().isEmpty())
        return;
    const qint64 quantity = MoveQuantity(MaskEdit2.text());
    Label690.setCaption(SaleMoneyText(SaleLineCents(ComboBox15.text(), m_price, quantity)));
}

// Leaves m_price and m_scanned alone; the emptied price caption is enough to make Add refuse until
// another item is looked up.
void SalesScreen::clearEntry()
{
    ComboBox15.setText(QString());
    MaskEdit2.setText(QString());
    Label689.setCaption(QString());
    Label690.setCaption(QString());
    Label677.setCaption(QString());
}

// Adds the entry as a line only if the code is listed or scanned, a price is shown, and the amount
// is neither empty nor "0"; otherwise the focus goes back to the item box and nothing changes.
void SalesScreen::AddSalesItemClick()
{
    m_form.login.Nowlogged = 0;
    const QString code = ComboBox15.text();
    const bool chosen = (!code.isEmpty() && ComboBox15.items().contains(code)) || m_scanned;
    const QString amount = MaskEdit2.text();
    if (!chosen || amount.isEmpty() || Label689.caption().isEmpty() || amount == QLatin1String("0")) {
        ComboBox15.setFocus();
        return;
    }
    // Another sale now: Ok is no longer the press again of one that lost its answer.
    m_doubts.changed(this);
    const qint64 quantity = MoveQuantity(amount);
    // Finds the first empty row. With all LineRows rows filled, the search stops at LineRows + 1,
    // which equals the row count, and the grid grows by one row.
    int row = 1;
    while (row < SalesGrid.rowCount() && !SalesGrid.cell(SaleCodeCol, row).isEmpty())
        ++row;
    if (row == SalesGrid.rowCount())
        SalesGrid.setRowCount(row + 1);
    const qint64 line = SaleLineCents(code, m_price, quantity);
    m_totalSale += line;
    Label693.setCaption(SaleMoneyText(m_totalSale));
    SalesGrid.setRowCells(row, {code, Label677.caption(), Label689.caption(), amount, SaleMoneyText(line)});
    clearEntry();
    ComboBox15.setFocus();
}

// Selecting a filled row removes that line from the sale; row 0 and empty rows are ignored.
void SalesScreen::SalesGridSelectCell(int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1 || row >= SalesGrid.rowCount() || SalesGrid.cell(SaleCodeCol, row).isEmpty())
        return;
    m_doubts.changed(this);
    const qint64 line = ShownCents(SalesGrid.cell(SaleTotalCol, row)).value_or(0);
    m_totalSale -= line;
    // The new total is worked out from the caption, with the cents total as fallback. With 5000
    // shown and a line of 1200, m_totalSale is already 3800 and the caption gives 5000 - 1200 =
    // 3800; an unreadable caption gives 3800 + 1200 - 1200, the same.
    Label693.setCaption(SaleMoneyText(ShownCents(Label693.caption()).value_or(m_totalSale + line) - line));
    const int last = SalesGrid.rowCount() - 1;
    // The rows below move up by one, so filled rows stay together from row 1. OkSaleClick depends
    // on this when it tests only row 1 for an empty sale.
    for (int r = row; r < last; ++r)
        SalesGrid.setRowCells(r, SalesGrid.rowCells(r + 1));
    SalesGrid.setRowCells(last, QStringList(SaleColumns));
    // Gives back a row that Add had appended, but never goes below the starting size.
    if (SalesGrid.rowCount() > LineRows + 1)
        SalesGrid.setRowCount(SalesGrid.rowCount() - 1);
}

// Returns the lines in grid order with their texts exactly as shown, so the stored sale and the
// receipt carry what the cashier saw.
std::vector<CashSaleLine> SalesScreen::filledLines() const
{
    std::vector<CashSaleLine> lines;
    for (int row = 1; row < SalesGrid.rowCount(); ++row) {
        if (SalesGrid.cell(SaleCodeCol, row).isEmpty())
            continue;
        lines.push_back({SalesGrid.cell(SaleCodeCol, row), SalesGrid.cell(SaleDescriptionCol, row),
                         SalesGrid.cell(SalePriceCol, row), SalesGrid.cell(SaleAmountCol, row), SalesGrid.cell(SaleTotalCol, row)});
    }
    return lines;
}

void SalesScreen::OkSaleClick()
{
    m_form.login.Nowlogged = 0;
    if (SalesGrid.cell(SaleCodeCol, 1).isEmpty() || !AmountMatchesTotal(Edit60.text(), Label693.caption()))
        return;
    const shell::LoginState& login = m_form.login;
    // Read from the screen here because startNextSale wipes the grid and total before the receipt
    // is printed.
    const CashSale sale{login.UserBranch, login.UserName, filledLines(), Label693.caption()};
    // The desk's doubts on the branch's counter are looked up first. A lost
    // press leaves the sale on the screen: Ok again on it is this very sale,
    // taken only when it was not stored; any other Ok is a sale of its own.
    receipts::DoubtsOfSave done;
    StoredSale stored;
    // The watch knows this screen by the same pointer that Add, line removal and Cancel pass to
    // changed. If it reports the sale as stored meanwhile, the callback clears the screen.
    receipts::DoubtWatch::Press press{this, CashSaleCounterRow(sale.branch), true, [this](bool storedMeanwhile) {
                                          if (storedMeanwhile)
                                              startNextSale();
                                      }};
    if (!m_doubts.take(
            press, done, [&](receipts::DoubtsOfSave& d) { stored = StoreCashSale(m_form.db(), sale, &d); }, [] {},
            SaleLost, SaleUnknown))
        return;
    // The earlier press had stored this sale after all: the screen moves on, and the cashier is
    // told its receipt number and amount instead of getting a new receipt.
    if (done.retry && done.retry->stored) {
        startNextSale();
        m_form.desktop().information(TakenBeforeTheLoss.arg(done.retry->doubt.receiptNo(), done.retry->doubt.amount)
                                     + QLatin1Char(' ') + receipts::DoubtSlipText(done.retry->doubt));
        return;
    }

    CashSaleReceiptValues v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = stored.branchTel;
    v.cashier = login.UserName;
    v.lines = sale.lines;
    v.total = sale.total;
    v.receiptNr = QString::number(stored.receiptNr);
    v.today = m_form.desktop().clock().now().date();
    const QStringList receipt = ComposeCashSaleReceipt(v);

    // The screen starts the next sale before the receipt prints: a printer
    // that fails leaves no stored sale on the screen to be stored again.
    startNextSale();

    if (login.PrinterOn == QLatin1String("Y"))
        printReceipt(receipt, v.receiptNr, sale.total);
    // Told once the slip is out (or its note kept): a program ended while
    // this stands open must still leave the stored sale named somewhere.
    if (done.retry)
        m_form.desktop().information(NotStoredBeforeTheLoss.arg(stored.receiptNr));
}

// Brings the grid back to its starting size before blanking, so rows appended by a long sale go
// too.
void SalesScreen::startNextSale()
{
    clearEntry();
    Label693.setCaption(QString());
    Edit60.setText(QString());
    SalesGrid.setRowCount(LineRows + 1);
    for (int row = 1; row <= LineRows; ++row)
        SalesGrid.setRowCells(row, QStringList(SaleColumns));
    resetSale();
}

// The printing runs inside the callback given to PrintStoredSlip, along with the details that
// identify the sale. Printed is returned only once printSlip has come back without throwing.
void SalesScreen::printReceipt(const QStringList& lines, const QString& receiptNr, const QString& total)
{
    const int spacing = m_form.login.recSpacing();
    print::Printers& printers = *m_form.printers;
    const receipts::StoredSlip slip{QString::fromLatin1(receipts::DoubtCashSale), receiptNr, QString(), QString(),
                                    total, receipts::NoReprint};
    print::AnswerTime time;
    receipts::PrintStoredSlip(m_form, slip, QString(), [&](print::Printers::SlipProgress& progress) {
        const QImage logo = receipts::ReadSlipLogo(m_form.paths());
        // On the program's current printer, whichever that is; the drawer hangs on the slip printer.
        printers.printSlip({.title = QStringLiteral("Cash Sale ") + receiptNr,
                            .draw = [&](print::Canvas& canvas) {
                                receipts::DrawPlainSlip(canvas, lines, spacing, logo, QString());
                            },
                            .openDrawer = true,
                            .onCurrentPrinter = true},
                           time, &progress);
        return receipts::SlipOutcome::Printed;
    });
}

// Hides the panel but does not clear the lines or the total here.
void SalesScreen::CancelSaleClick()
{
    m_form.login.Nowlogged = 0;
    m_doubts.changed(this);
    SalesPan.hide();
}

} // namespace stock
