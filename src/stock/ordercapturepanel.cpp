// The capture form "New Order Request" (`Panel25`) of the order screen: the
// addressee, the category that narrows the items, the lines, the asset and
// supplier answers, and the save, which links an order raised from a damage
// report back to that report.

#include "data/data.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/ordercapture.h"
#include "stock/orderscreen.h"
#include "stock/stocklist.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <functional>

namespace stock {

namespace {

// The columns of the line grid and of the hidden stock list.
enum OrdGridCol { OrdLineItem, OrdLineAmount, OrdLineDescription, OrdLineVehicle, OrdLineKm, OrdLinePrice, OrdLineCols };
// The order is that of the cells But76Click writes from its stock query; the last name is the
// number of columns.
enum OrdStockCol { OrdStockDescription, OrdStockCode, OrdStockOnHand, OrdStockCols };

// The rows a capture starts with, not a limit: AddOrdItemClick appends a row when these are full.
constexpr int CaptureLineRows = 5;
constexpr char OrderSelectCategory[] = "Select Category";
// Shown in the vehicle box until one is chosen; AddOrdItemClick compares with this text so that it
// never lands in a line as a vehicle.
constexpr char OrderSelectVehicle[] = "Select Vehicle";

// Any other text, an unanswered box included, counts as no.
bool orderAnsweredYes(const ui::ComboBox& box)
{
    return box.text().toUpper() == QLatin1String("YES");
}

// Hiding a field leaves its text in place, and the save and "Add" read fields whether shown or
// not; a handler that wants the text gone has to empty it itself.
void showOrderField(ui::Control& caption, ui::Control& field, bool shown)
{
    caption.setVisible(shown);
    field.setVisible(shown);
}

} // namespace

void OrderScreen::layOutCapture()
{
    namespace L = ui::layout;
    Panel25.setCaptionApart(QStringLiteral("New Order Request"));
    Panel25.setBounds(8, 30, 771, 426);
    Panel25.hide();
    Panel25Title.setCaption(QStringLiteral("New Order Request"));
    Panel25Title.setBold(true);
    Panel25Title.setFontSize(10);
    Panel25Title.setBounds(12, 8, 300, L::RowHeight);

    const std::pair<ui::Label*, const char*> captions[] = {
        {&OrderToCaption, "Order To :"},
        {&CategoryCaption, "Category :"},
        {&ItemCaption, "Select Item :"},
        {&Label1149, "Vehicle :"},
        {&OrderKmCaption, "Vehicle Km :"},
        {&OtherDescCaption, "Other Description :"},
        {&AmountCaption, "Amount :"},
        {&PriceCaption, "Price :"},
        {&CompanyCaption, "Company :"},
        {&AssetCaption, "Is this an asset ?"},
        {&ReplacementCaption, "Is this a replacement ?"},
        {&IrCaption, "IR Nr for replacement"},
        {&OldAssetCaption, "Old asset nr"},
        {&NewAssetCaption, "New asset nr"},
        {&StockAvailableCaption, "Stock Available"},
        {&WaitCaption, "Waiting period"},
        {&QuoteCaption, "Quote valid until"},
        {&CommentsCaption, "Comments"},
    };
    for (const auto& [label, text] : captions)
        label->setCaption(QString::fromLatin1(text));

    constexpr int Top = 36, LeftCol = 12, RightCol = 460;
    // The rows are 28 apart, which the controls placed beside this column rely on: the stock
    // caption sits at the second row (Top + 28) and "Add" at the eighth, the price (Top + 7 * 28).
    // A field put in or taken out above the price moves that row, and the factor must follow.
    const int below = L::fields({{&OrderToCaption, &OrderTo},
                                 {&CategoryCaption, &combobox41},
                                 {&ItemCaption, &combobox37},
                                 {&Label1149, &ComboBox42},
                                 {&OrderKmCaption, &OrderKm},
                                 {&OtherDescCaption, &OrderOtherDesc},
                                 {&AmountCaption, &OrderAmount},
                                 {&PriceCaption, &OrderPrice},
                                 {&CompanyCaption, &OrderCompany}},
                                LeftCol, Top, 130, 190);
    OrderStockInfo.setBounds(LeftCol + 134 + 196, Top + 28, 110, L::RowHeight);
    // Beside the price, the last box a line takes.
    L::buttonRow({&AddOrdItem}, LeftCol + 134 + 196, Top + 7 * 28 - 2);
    const int answersEnd = L::fields({{&AssetCaption, &ComboBox180},
                                      {&ReplacementCaption, &ComboBox181},
                                      {&IrCaption, &OrderIrNr},
                                      {&OldAssetCaption, &OrderOldAsset},
                                      {&NewAssetCaption, &OrderNewAsset},
                                      {&StockAvailableCaption, &ComboBox182},
                                      {&WaitCaption, &OrderWaitPeriod},
                                      {&QuoteCaption, &OrderQuoteValid}},
                                     RightCol, Top, 165, 130);
    OrderLastReplaced.setBounds(RightCol - 40, answersEnd, 339, L::RowHeight);
    CommentsCaption.setBounds(RightCol, answersEnd + 28, 120, L::RowHeight);
    OrderComments.setBounds(RightCol, answersEnd + 50, 299, 62);

    const int gridTop = below + 4;
    // Fills what is left of the panel down to 6 above its lower edge; 426 is the panel height set
    // at the top of this method and must change with it.
    OrdGrid.setBounds(LeftCol, gridTop, 440, 426 - gridTop - 6);
    OrdGrid.setColCount(OrdLineCols);
    OrdGrid.setRowCount(CaptureLineRows + 1);
    OrdGrid.setFixedCols(0);
    OrdGrid.setDefaultRowHeight(16);
    // Together 428 of the grid's 440, in the order of OrdGridCol.
    const int widths[OrdLineCols] = {122, 48, 100, 64, 44, 50};
    for (int col = 0; col < OrdLineCols; ++col)
        OrdGrid.setColWidth(col, widths[col]);
    // Where the line grid is: it is never shown.
    OrdStock.setBounds(LeftCol, gridTop, 440, 60);
    // Serves as the in-memory copy of the branch's stock: But76Click fills it, and the category
    // and item handlers read it instead of asking the database again. No row is fixed, so stock
    // starts in row 0.
    OrdStock.setColCount(OrdStockCols);
    OrdStock.setRowCount(1);
    OrdStock.setFixedRows(0);
    OrdStock.setFixedCols(0);
    OrdStock.hide();

    L::buttonRow({&OkOrd, &CanOrd}, RightCol + 137, 426 - L::ButtonHeight - 12, 78);
    OkOrd.setCaption(QStringLiteral("&OK"));
    CanOrd.setCaption(QStringLiteral("&Cancel"));
    AddOrdItem.setCaption(QStringLiteral("Add"));

    combobox41.setItems(OrderCategories());
    // orderAnsweredYes compares the text of these boxes, so the word "Yes" must stay as it is,
    // apart from its case.
    for (ui::ComboBox* answer : {&ComboBox180, &ComboBox181, &ComboBox182})
        answer->setItems({QStringLiteral("No"), QStringLiteral("Yes")});
}

void OrderScreen::bindCapture()
{
    // The button, unlike the damage report's run of New, starts a capture of the order screen's own.
    But76.onClick = [this] {
        m_form.login.fromveh = false;
        But76Click();
    };
    combobox41.onChange = [this] { combobox41Change(); };
    combobox37.onChange = [this] { combobox37Change(); };
    // Acts on leaving the box, not on each change, so the database is not asked about a half-typed
    // registration.
    ComboBox42.onExit = [this] { ComboBox42Exit(); };
    ComboBox180.onChange = [this] { ComboBox180Change(); };
    ComboBox181.onChange = [this] { ComboBox181Change(); };
    ComboBox182.onChange = [this] { ComboBox182Change(); };
    AddOrdItem.onClick = [this] { AddOrdItemClick(); };
    OkOrd.onClick = [this] { OkOrdClick(); };
    CanOrd.onClick = [this] { CanOrdClick(); };
}

// Opens the form empty for a new order and loads its lists if they are not there yet. It leaves
// `fromveh` alone, because a capture started from a damage report has it set and OkOrdClick needs
// it to link the order back.
void OrderScreen::But76Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    Panel25.show();
    Panel25.bringToFront();

    for (ui::ComboBox* answer : {&ComboBox180, &ComboBox181, &ComboBox182})
        answer->setText(QString());
    for (ui::Edit* box : {&OrderPrice, &OrderCompany, &OrderIrNr, &OrderOldAsset, &OrderNewAsset, &OrderWaitPeriod})
        box->setText(QString());
    // The follow-up questions start hidden to match the blank answers; the handlers of the three
    // answer boxes bring them up.
    showOrderField(ReplacementCaption, ComboBox181, false);
    showOrderField(IrCaption, OrderIrNr, false);
    showOrderField(OldAssetCaption, OrderOldAsset, false);
    showOrderField(NewAssetCaption, OrderNewAsset, false);
    showOrderField(WaitCaption, OrderWaitPeriod, false);
    OrderQuoteValid.setDate(m_form.desktop().clock().now().date().addDays(30));

    // Also drops the rows that AddOrdItemClick appended during the capture before.
    OrdGrid.setRowCount(CaptureLineRows + 1);
    OrdGrid.setRowCells(0, {QStringLiteral("Category"), QStringLiteral("Amount"), QStringLiteral("Description"),
                            QStringLiteral("Vehicle"), QStringLiteral("Km"), QStringLiteral("Price")});
    for (int row = 1; row <= CaptureLineRows; ++row)
        OrdGrid.setRowCells(row, QStringList(OrdLineCols, QString()));
    OrderComments.clear();

    OrderTo.setText(QString());
    combobox37.setText(QString());
    for (ui::Edit* box : {&OrderAmount, &OrderOtherDesc, &OrderKm})
        box->setText(QString());
    combobox41.setText(QString::fromLatin1(OrderSelectCategory));
    ComboBox42.setText(QString::fromLatin1(OrderSelectVehicle));
    OrderStockInfo.setCaption(QString());
    showOrderField(Label1149, ComboBox42, false);
    showOrderField(OrderKmCaption, OrderKm, false);
    showOrderField(OtherDescCaption, OrderOtherDesc, false);

    // The category list outlives a single capture, so the test keeps "Vehicles" from being added a
    // second time.
    if ((login.UserBranch == QLatin1String("Workshop") || login.UserBranch == QLatin1String("Head Office"))
        && !combobox41.items().contains(QLatin1String(OrderVehiclesCategory)))
        combobox41.addItem(QString::fromLatin1(OrderVehiclesCategory));

    // Read when the list holds fewer than three names and otherwise kept for later captures.
    // Branches come first and the people who handle orders after them, in one list, so the
    // addressee may be either.
    if (OrderTo.count() < 3) {
        QStringList to;
        data::Query branches(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
        for (branches.open(); !branches.eof(); branches.next())
            to << branches.field("branchname").asString();
        // Right 1 is the rights string's first character: an operator who may log in.
        data::Query handlers(m_form.db(), QStringLiteral("SELECT `Name` FROM users WHERE orders = 'Y' "
                                                         "AND LEFT(LidNo, 1) = '1' ORDER BY tranid"));
        for (handlers.open(); !handlers.eof(); handlers.next())
            to << handlers.field("Name").asString();
        OrderTo.setItems(to);
    }

    // A list of nothing or of "Other" alone is loaded from the branch's stock; a longer one is
    // left as it stands. The item list and the hidden stock grid are filled in the same pass.
    if (combobox37.count() < 2) {
        QStringList items = {QString::fromLatin1(OrderOtherItem)};
        data::Query own(m_form.db(), QStringLiteral("SELECT description, stockcode, onhand FROM stock "
                                                    "WHERE branch = :branch ORDER BY tranid"));
        own.bind("branch", login.UserBranch);
        // The grid is cut back to one blank row and `m_stockRows` to 0. That count, not the grid's
        // own row count, says how many rows are real, so a branch without stock is not taken to
        // have one nameless item.
        OrdStock.setRowCount(1);
        OrdStock.setRowCells(0, QStringList(OrdStockCols, QString()));
        m_stockRows = 0;
        for (own.open(); !own.eof(); own.next()) {
            // The first item uses the blank row already there; from the second on a row is added
            // for each.
            if (m_stockRows >= OrdStock.rowCount())
                OrdStock.setRowCount(m_stockRows + 1);
            OrdStock.setRowCells(m_stockRows, {own.field("description").asString(), own.field("stockcode").asString(),
                                               own.field("onhand").asString()});
            items << own.field("description").asString();
            ++m_stockRows;
        }
        combobox37.setItems(items);
    }
    m_form.desktop().processMessages();
}

// Rebuilds the item list for the chosen category from the hidden stock grid. The vehicle,
// kilometre and description fields are hidden first, and only the "Vehicle" category brings the
// first two back.
void OrderScreen::combobox41Change()
{
    m_form.login.Nowlogged = 0;
    showOrderField(Label1149, ComboBox42, false);
    showOrderField(OrderKmCaption, OrderKm, false);
    showOrderField(OtherDescCaption, OrderOtherDesc, false);
    // The item picked before may not belong to the new category.
    combobox37.setText(QString());

    const QString category = combobox41.text();
    // Gives the descriptions of the stock rows whose code passes the test, in the order they were
    // loaded.
    const auto stockRows = [this](const std::function<bool(const QString& code)>& offered) {
        QStringList items;
        for (int row = 0; row < m_stockRows; ++row)
            if (offered(OrdStock.cell(OrdStockCode, row)))
                items << OrdStock.cell(OrdStockDescription, row);
        return items;
    };
    if (combobox41.itemIndex() < 0) {
        // A typed category narrows nothing: every item of the branch, without "Other".
        combobox37.setItems(stockRows([](const QString&) { return true; }));
        return;
    }
    // Leaves the item list as it was; only the chosen item has been emptied.
    if (category == QLatin1String(OrderVehiclesCategory))
        return;
    QStringList items = {QString::fromLatin1(OrderOtherItem)};
    items << stockRows([&category](const QString& code) { return OrderCategoryOffers(category, code); });
    combobox37.setItems(items);
    if (category == QLatin1String("Vehicle")) {
        showOrderField(Label1149, ComboBox42, true);
        showOrderField(OrderKmCaption, OrderKm, true);
        // The registrations are read the first time they are needed and kept from then on.
        if (ComboBox42.count() == 0) {
            QStringList vehicles;
            data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle ORDER BY tranid"));
            for (q.open(); !q.eof(); q.next())
                vehicles << q.field("RegNr").asString();
            // The text is put back after the list is set, so the prompt or a registration already
            // typed stays in the box.
            const QString shown = ComboBox42.text();
            ComboBox42.setItems(vehicles);
            ComboBox42.setText(shown);
        }
    }
}

void OrderScreen::combobox37Change()
{
    m_form.login.Nowlogged = 0;
    // Choosing a category hides this box and may hide the kilometre box. Since "Add" copies both
    // even when hidden, what an earlier category left in them is emptied here, when the next item
    // is chosen.
    if (!OrderOtherDesc.visible())
        OrderOtherDesc.setText(QString());
    if (!OrderKm.visible())
        OrderKm.setText(QString());
    const QString item = combobox37.text();
    const bool other = item == QLatin1String(OrderOtherItem);
    showOrderField(OtherDescCaption, OrderOtherDesc, other);
    // An item of no stock row shows nothing rather than the item before it.
    OrderStockInfo.setCaption(QString());
    // A typed item and "Other" have no stock row to show.
    if (combobox37.itemIndex() < 0 || other)
        return;
    // Shows on hand and code, such as "12 CLE01". The loop does not stop at a match, so of several
    // rows with the same description the last one is shown.
    for (int row = 0; row < m_stockRows; ++row)
        if (OrdStock.cell(OrdStockDescription, row) == item)
            OrderStockInfo.setCaption(OrdStock.cell(OrdStockOnHand, row) + u' ' + OrdStock.cell(OrdStockCode, row));
}

// Shows when the chosen item was last fitted to the chosen vehicle, with its kilometres and price,
// taken from the newest `vehpart` row of the pair. It needs both a vehicle and a stocked item;
// "Other" names no particular part.
void OrderScreen::ComboBox42Exit()
{
    m_form.login.Nowlogged = 0;
    const QString vehicle = ComboBox42.text(), item = combobox37.text();
    if (vehicle.isEmpty() || item.isEmpty() || item == QLatin1String(OrderOtherItem))
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT partrecwhen, partkm, price FROM vehpart "
                                              "WHERE vehreg = :vehicle AND part = :item ORDER BY tranid DESC LIMIT 1"));
    q.bind("vehicle", vehicle).bind("item", item);
    q.open();
    if (q.eof()) {
        // Clears the caption, or it would go on showing another vehicle's or part's replacement.
        OrderLastReplaced.setCaption(QString());
        return;
    }
    // A part without a date still shows its kilometres and price, with the date left blank.
    const QString when = q.field("partrecwhen").isNull()
                             ? QString()
                             : q.field("partrecwhen").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    OrderLastReplaced.setCaption(QStringLiteral("Last Replaced ") + when + QStringLiteral(" Km ")
                                 + q.field("partkm").asString() + QStringLiteral(" Price ")
                                 + q.field("price").asString());
}

void OrderScreen::ComboBox180Change()
{
    m_form.login.Nowlogged = 0;
    const bool asset = orderAnsweredYes(ComboBox180);
    showOrderField(ReplacementCaption, ComboBox181, asset);
    showOrderField(NewAssetCaption, OrderNewAsset, asset);
    // These two hang on the replacement answer, not on this one, so they stay hidden until
    // ComboBox181Change shows them.
    showOrderField(IrCaption, OrderIrNr, false);
    showOrderField(OldAssetCaption, OrderOldAsset, false);
}

void OrderScreen::ComboBox181Change()
{
    m_form.login.Nowlogged = 0;
    const bool replacement = orderAnsweredYes(ComboBox181);
    showOrderField(IrCaption, OrderIrNr, replacement);
    showOrderField(OldAssetCaption, OrderOldAsset, replacement);
}

// A waiting period is asked for unless the answer is "Yes". It is emptied at every change, so a
// period typed under "No" is not stored once the answer turns to "Yes".
void OrderScreen::ComboBox182Change()
{
    m_form.login.Nowlogged = 0;
    showOrderField(WaitCaption, OrderWaitPeriod, !orderAnsweredYes(ComboBox182));
    OrderWaitPeriod.setText(QString());
}

// Checks the boxes one after another and puts them into the grid as one line. Each refusal returns
// before the grid is touched and leaves the entries in place to be corrected.
void OrderScreen::AddOrdItemClick()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox42.text() == QLatin1String(OrderSelectVehicle))
        ComboBox42.setText(QString());
    // An empty price is completed to "0.00", so a line may be added without one; only a text that
    // is no amount is refused.
    const std::optional<QString> price = CompleteOrderPrice(OrderPrice.text());
    if (!price)
        return m_form.desktop().information(QString::fromLatin1(PriceRefused));
    // Written back before the other checks, because the grid takes the price from the box.
    // OrderPricesTotal later depends on its two decimals.
    OrderPrice.setText(*price);
    if (OrderTo.itemIndex() < 0)
        return m_form.desktop().information(QStringLiteral("Please choose who the order is to before adding a line."));
    // The item must come from the list. An empty item cell is also what marks a grid row as free,
    // so a line without an item could be overwritten by the next.
    if (combobox37.itemIndex() < 0)
        return m_form.desktop().information(QStringLiteral("Please choose an item before adding a line."));
    if (!OrderAmountAccepted(OrderAmount.text()))
        return m_form.desktop().information(QStringLiteral("Please enter the amount as a whole number of items."));
    // Looks below the headings for the first free row. With the five starting rows filled it stops
    // at 6, equal to the row count, and the grid grows to seven rows.
    int row = 1;
    while (row < OrdGrid.rowCount() && !OrdGrid.cell(OrdLineItem, row).isEmpty())
        ++row;
    if (row >= OrdGrid.rowCount())
        OrdGrid.setRowCount(row + 1);
    OrdGrid.setRowCells(row, {combobox37.text(), OrderAmount.text(), OrderOtherDesc.text(), ComboBox42.text(),
                              OrderKm.text(), OrderPrice.text()});
    // Only the item, amount and price are emptied; vehicle, kilometres and description stay in
    // their boxes for the next line.
    combobox37.setText(QString());
    OrderAmount.setText(QString());
    OrderPrice.setText(QString());
}

void OrderScreen::CanOrdClick()
{
    m_form.login.Nowlogged = 0;
    // Otherwise the mark of a dropped damage report capture would remain set.
    m_form.login.fromveh = false;
    Panel25.hide();
}

// Turns the grid into the order's lines, reading no more than OrderLines rows. A free row between
// filled ones is kept as an OrderUnfilled line so that later lines hold their position, and free
// rows at the end are cut off. With rows 1 and 3 filled the result has three lines, the second
// unfilled.
std::vector<OrderLine> OrderScreen::capturedLines()
{
    std::vector<OrderLine> lines;
    std::size_t filled = 0;
    for (int row = 1; row <= OrderLines && row < OrdGrid.rowCount(); ++row) {
        const QString item = OrdGrid.cell(OrdLineItem, row);
        if (item.isEmpty()) {
            lines.push_back({QString::fromLatin1(OrderUnfilled), QString::fromLatin1(OrderUnfilled), {}, {}, {}, {}, {}});
            continue;
        }
        lines.push_back({item, OrdGrid.cell(OrdLineAmount, row), OrderItemStockCode(m_form.db(), item),
                         OrdGrid.cell(OrdLineDescription, row), OrdGrid.cell(OrdLineVehicle, row),
                         OrdGrid.cell(OrdLineKm, row), OrdGrid.cell(OrdLinePrice, row)});
        // Remembers the length up to the last filled row, which the resize below cuts back to.
        filled = lines.size();
    }
    lines.resize(filled);
    return lines;
}

// Stores the captured order, hides the form, links the order to its damage report if it came from
// one, and goes on to the order requests.
void OrderScreen::OkOrdClick()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // Returns without a message when there is nothing to store. Looking at row 1 is enough,
    // because "Add" fills the grid from the top.
    if (OrdGrid.rowCount() < 2 || OrdGrid.cell(OrdLineItem, 1).isEmpty() || OrderTo.itemIndex() < 0)
        return;
    NewOrder order;
    order.from = login.UserName;
    order.to = OrderTo.text();
    order.date = m_form.desktop().clock().now().date();
    order.lines = capturedLines();
    order.comment = OrderComments.text();
    order.company = OrderCompany.text();
    // The vehicle record lists a vehicle's part orders by this mark.
    const QString category = combobox41.text();
    if (login.fromveh || category == QLatin1String("Vehicle") || category == QLatin1String(OrderVehiclesCategory))
        order.category = QString::fromLatin1(OrderPartsCategory);
    order.isAsset = ComboBox180.text();
    order.replacement = ComboBox181.text();
    order.replacementIr = OrderIrNr.text();
    order.oldAssetNr = OrderOldAsset.text();
    order.newAssetNr = OrderNewAsset.text();
    order.haveStock = ComboBox182.text();
    order.stockWait = OrderWaitPeriod.text();
    order.quoteValid = OrderQuoteValid.date();
    // If storing throws, nothing after this runs: the form stays open with its entries and no
    // report is linked. The link needs the key returned here, so it has to come later.
    const qint64 id = CreateOrder(m_form.db(), order);
    Panel25.hide();
    m_form.desktop().processMessages();
    if (login.fromveh)
        linkToDamageReport(id);
    m_form.navigation->openOrderRequests();
}

// Reads the grid and the company box after the form is hidden; they still hold this order, since
// only the next But76Click empties them.
void OrderScreen::linkToDamageReport(qint64 orderId)
{
    // The order just stored, by its own key: the newest order of the vehicle may be another workstation's.
    QStringList prices;
    // Free rows give empty prices, which count as 0. The prices are added as they stand, not
    // multiplied by the amounts.
    for (int row = 1; row < OrdGrid.rowCount(); ++row)
        prices << OrdGrid.cell(OrdLinePrice, row);
    m_form.navigation->orderForDamageReport(orderId, OrderPricesTotal(prices), OrderCompany.text());
}

} // namespace stock
