// "Add Stock Item", "Delete Stock Item" and "Edit Stock Amounts" of the
// stock screen: the stock rows themselves, made, removed and repriced.

#include "data/data.h"
#include "shell/tform1.h"
#include "stock/stockbooking.h"
#include "stock/stocklist.h"
#include "stock/stockscreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace stock {

namespace {

/** A stored price as the price boxes show it: price text for 1 to 7 characters, else as stored. */
QString priceBoxText(const QString& stored, const QString& shown)
{
    // The caller passes both forms because the shown one depends on the kind of price: a coffin's
    // sale price is held in whole rands, the others in cents.
    return stored.size() >= 1 && stored.size() <= 7 ? shown : stored;
}

/** The digits of the text in their order, "0" when there are none. */
QString digitsOf(const QString& text)
{
    // Serves the masked on-hand box, whose text may hold blanks between or around the digits: " 1
    // 2" gives "12". Leading noughts stay, so "0012" is returned unchanged.
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// Counted without the heading row. DelStClick does not shrink the list below this many rows.
constexpr int ItemListDataRows = 10;

} // namespace

// The message texts are set once here, so the handlers only show or hide the labels. The delete
// panel is 360 wide and is laid out by hand, because the message and buttons helpers reckon with
// the 400 of the other two.
void StockScreen::layOutItemPanels()
{
    namespace layout = ui::layout;
    constexpr int Width = 400, Left = 16, CaptionW = 120, BoxW = 200;
    constexpr int BoxLeft = Left + CaptionW + 4, Inner = Width - 2 * Left;
    const auto message = [](ui::Label& line, const char* text, int top) {
        line.setCaption(QString::fromLatin1(text));
        line.setBounds(Left, top, Inner, layout::RowHeight);
        line.setFontColour(ui::colour::Red);
        line.hide();
    };
    // Cancel is placed first, as the left edge of the OK button is worked out from it.
    const auto buttons = [](ui::Button& ok, const char* okCaption, ui::Button& cancel, int top) {
        ok.setCaption(QString::fromLatin1(okCaption));
        cancel.setCaption(QStringLiteral("Cancel"));
        cancel.setBounds(Width - Left - 80, top, 80, layout::ButtonHeight);
        ok.setBounds(cancel.left() - layout::Gap - 80, top, 80, layout::ButtonHeight);
    };
    const auto captions = [](std::initializer_list<std::pair<ui::Label*, const char*>> pairs) {
        for (const auto& [label, text] : pairs)
            label->setCaption(QString::fromLatin1(text));
    };

    StockAdd.setCaptionApart(QStringLiteral("Add Stock Item"));
    StockAdd.setBounds(194, 50, Width, 310);
    layout::heading(StockAddHeading, QStringLiteral("Add Stock Item"), Width);
    captions({{&NewSCodeLabel, "Item Code"},
              {&NewSOHLabel, "On Hand"},
              {&NewSDesLabel, "Description"},
              {&ComboBox6Label, "Branch"},
              {&Edit61Label, "Stock Price"},
              {&Edit62Label, "Sale Price "}});
    int top = layout::fields({{&NewSCodeLabel, &NewSCode},
                              {&NewSOHLabel, &NewSOH},
                              {&NewSDesLabel, &NewSDes},
                              {&ComboBox6Label, &ComboBox6},
                              {&Edit61Label, &Edit61},
                              {&Edit62Label, &Edit62}},
                             Left, 44, CaptionW, BoxW);
    // Four digits at most. The width is cut after layout::fields, which has just given the box the
    // common width.
    NewSOH.setMask(QStringLiteral("9999"));
    NewSOH.setWidth(60);
    message(Label257, "Stock Code Allreay Exists", top);
    message(Label270, "You may not add stock for this branch.", top + 24);
    buttons(AddOk, "OK", AddCancel, top + 56);
    StockAdd.hide();

    DelSItem.setCaptionApart(QStringLiteral("Delete Stock Item"));
    DelSItem.setBounds(214, 100, 360, 204);
    layout::heading(DelSItemHeading, QStringLiteral("Delete Stock Item"), 360);
    captions({{&SelectdelLabel, "Delete Item "}, {&DelBranchLabel, "Branch"}});
    top = layout::fields({{&SelectdelLabel, &Selectdel}, {&DelBranchLabel, &DelBranch}}, Left, 44, CaptionW, 160);
    CheckBox6.setCaption(QStringLiteral("I Am Sure"));
    CheckBox6.setBounds(BoxLeft, top, 160, layout::RowHeight);
    Label256.setCaption(QStringLiteral("Stock On Hand must be 0 to erase"));
    Label256.setBounds(Left, top + 28, 360 - 2 * Left, layout::RowHeight);
    Label256.setFontColour(ui::colour::Red);
    Label256.hide();
    DelCan.setCaption(QStringLiteral("Cancel"));
    DelCan.setBounds(360 - Left - 80, top + 60, 80, layout::ButtonHeight);
    DelSt.setCaption(QStringLiteral("Delete"));
    DelSt.setBounds(DelCan.left() - layout::Gap - 80, top + 60, 80, layout::ButtonHeight);
    DelSItem.hide();

    EditStockAmount.setCaptionApart(QStringLiteral("Edit Stock Amounts"));
    EditStockAmount.setBounds(194, 70, Width, 256);
    layout::heading(EditStockAmountHeading, QStringLiteral("Edit Stock Amounts"), Width);
    captions({{&ComboBox16Label, "Select Stock Item"}, {&Edit63Label, "Stock Price"}, {&Edit64Label, "Sales Price"}});
    top = layout::fields({{&ComboBox16Label, &ComboBox16},
                          {nullptr, &Label684},
                          {&Edit63Label, &Edit63},
                          {&Edit64Label, &Edit64}},
                         Left, 44, CaptionW, BoxW);
    // Keeps the top that layout::fields gave the row and widens the description to the right
    // margin, 400 - 16 - 140 = 244.
    Label684.setBounds(BoxLeft, Label684.top(), Width - Left - BoxLeft, layout::RowHeight);
    message(Label685, "You must select an item first !", top);
    message(Label686, "You must enter the stock and sales price !", top + 24);
    buttons(OkStockAdj, "OK", CanStockAdj, top + 56);
    EditStockAmount.hide();
}

void StockScreen::AddItemClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    StockAdd.show();
    StockAdd.bringToFront();
    Label257.hide();
    Label270.hide();
    // The casts bring the boxes to one pointer type, which a braced list in a range-for needs, so
    // that a box of a derived class can stand beside a plain one.
    for (ui::Edit* box : {static_cast<ui::Edit*>(&NewSCode), static_cast<ui::Edit*>(&NewSOH),
                          static_cast<ui::Edit*>(&NewSDes), static_cast<ui::Edit*>(&Edit61),
                          static_cast<ui::Edit*>(&Edit62)})
        box->setText(QString());
    ComboBox6.setText(QString());
}

// Checks the entries, then the branch, the code and the prices, and only then stores the row and
// shows it in the list. Each failure returns with the panel open and the typed text in place.
void StockScreen::AddOkClick()
{
    const shell::LoginState& login = m_form.login;
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    const QString code = NewSCode.text();
    // These minimum lengths are checked without a message: OK simply does nothing while the code
    // has under 3 characters, the description under 6, or the quantity is empty.
    if (code.size() < 3 || NewSOH.text().isEmpty() || NewSDes.text().size() < 6)
        return;
    // The add panel's own branch box is what an operator outside the
    // head-office branches must set to the own branch.
    if (!MayBookForBranch(login.UserBranch, ComboBox6.text())) {
        Label257.hide();
        Label270.show();
        return;
    }
    Label270.hide();
    // Catches the usual duplicate before the prices are looked at. It cannot replace the check on
    // the insert below, since the code may be added elsewhere between the two.
    if (StockCodeExists(m_form.db(), code)) {
        Label257.show();
        return;
    }
    const QString onhand = digitsOf(NewSOH.text());
    // Prices become whole cents: "12,5" gives "1250", "125" gives "12500", and an empty box counts
    // as nought, "00". A coffin's sale price must be in full rands and is kept in rands, so "4500"
    // stays "4500" and "4500.50" is refused.
    const std::optional<QString> buy = NormalisePrice(Edit61.text());
    const std::optional<QString> sell = NormaliseSellPrice(code, Edit62.text());
    if (!buy || !sell) {
        // The message is chosen from the typed texts, not the results, and a refused stock price
        // is named before the sale price.
        m_form.desktop().warning(QLatin1String(PriceRefusal(code, Edit61.text(), Edit62.text())));
        return;
    }
    // The boxes keep what was typed until the row is stored: a refused or
    // failed insert leaves them as typed, and OK again stores the same prices.
    if (!AddStockItem(m_form.db(), {code, NewSDes.text(), onhand, login.UserName, login.UserBranch, *buy, *sell})) {
        Label257.show(); // another workstation has just added the code
        return;
    }
    Edit61.setText(*buy);
    Edit62.setText(*sell);

    // Looks for the first row without a code, starting below the heading. If all are taken, row
    // equals rowCount() and the grid must grow by one before the cells can be written.
    int row = 1;
    while (row < StockGrid.rowCount() && !StockGrid.cell(0, row).isEmpty())
        ++row;
    if (row == StockGrid.rowCount())
        StockGrid.setRowCount(row + 1);
    // The cell order is shared with the other handlers: code in 0, on hand in 2, branch in 4,
    // stock price in 5 and sale price in 6. Moving a column means changing them too.
    StockGrid.setRowCells(row, {code, NewSDes.text(), onhand, QString(), login.UserBranch, StockPriceText(*buy),
                                SellPriceText(code, *sell), QString(), QString(), QString(), QString(), QString()});
    StockAdd.hide();
}

void StockScreen::AddCancelClick()
{
    m_form.login.Nowlogged = 0;
    StockAdd.hide();
    // The price and branch boxes are left to AddItemClick, which empties every box on opening.
    NewSCode.setText(QString());
    NewSOH.setText(QString());
    NewSDes.setText(QString());
}

void StockScreen::DelItemClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    DelSItem.show();
    DelSItem.bringToFront();
    Label256.hide();
    // Once the list holds two or more names it is kept, so opening the panel again does not append
    // them a second time.
    if (DelBranch.count() < 2) {
        data::Query q(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
        q.open();
        for (data::Query& r : q.rows())
            DelBranch.addItem(r.field("branchname").asString());
    }
}

void StockScreen::DelStClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    const QString code = Selectdel.text();
    const QString branch = DelBranch.text();
    // DeleteEmptyStock makes the decision, and the list is touched only after Deleted. NoRow
    // leaves the panel open without a message; NotEmpty shows why nothing was removed.
    switch (DeleteEmptyStock(m_form.db(), code, branch)) {
    case StockDeletion::NoRow:
        return;
    case StockDeletion::NotEmpty:
        Label256.show();
        return;
    case StockDeletion::Deleted:
        break;
    }
    DelSItem.hide();

    // The list loses the deleted row (its code at that branch), the rows
    // below moving up; ten data rows stay.
    int gone = -1;
    // Code and branch must both match, because the same code can stand in the list for several
    // branches. With no match gone stays -1 and the list is left alone, as it may not be showing
    // that row.
    for (int row = 1; row < StockGrid.rowCount(); ++row)
        if (StockGrid.cell(0, row) == code && StockGrid.cell(4, row) == branch)
            gone = row;
    if (gone < 0)
        return;
    const int last = StockGrid.rowCount() - 1;
    // Stops before the last row because it reads row + 1. With 12 data rows and gone = 5, rows 6
    // to 12 move to 5 to 11, and row 12 is left as a duplicate for the step below to remove.
    for (int row = gone; row < last; ++row)
        for (int col = 0; col < StockGrid.colCount(); ++col)
            StockGrid.setCell(col, row, StockGrid.cell(col, row + 1));
    // last is also the number of data rows, as row 0 is the heading. At 12 the grid shrinks to 11
    // data rows; at 10 the final row is blanked instead.
    if (last > ItemListDataRows)
        StockGrid.setRowCount(last);
    else
        StockGrid.setRowCells(last, QStringList(StockGrid.colCount(), QString()));
}

void StockScreen::DelCanClick()
{
    m_form.login.Nowlogged = 0;
    DelSItem.hide();
}

void StockScreen::StockAdjustClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    Label684.setCaption(QString());
    Label685.hide();
    Label686.hide();
    EditStockAmount.show();
    EditStockAmount.bringToFront();
    Edit63.setText(QString());
    Edit64.setText(QString());
    ComboBox16.setText(QString());
    // Reads one entry for each stock row, so a code held at several branches appears several
    // times. Which entry is picked makes no difference, since combobox16Change and RepriceStock go
    // by the code alone.
    data::Query q(m_form.db(), QStringLiteral("SELECT stockcode FROM stock ORDER BY tranid"));
    q.open();
    QStringList codes;
    for (data::Query& r : q.rows())
        codes << r.field("stockcode").asString();
    ComboBox16.setItems(codes);
}

// Shows the description and prices of the code's row with the lowest tranid, standing for all its
// rows.
void StockScreen::combobox16Change()
{
    m_form.login.Nowlogged = 0;
    const QString code = ComboBox16.text();
    data::Query q(m_form.db(), QStringLiteral("SELECT description, BuyPrice, SellPrice FROM stock "
                                              "WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    q.bind("code", code).open();
    // A text that matches no code empties the panel, so the prices of the item chosen before
    // cannot be stored under another one.
    if (q.eof()) {
        Label684.setCaption(QString());
        Edit63.setText(QString());
        Edit64.setText(QString());
        return;
    }
    const QString buy = q.field("BuyPrice").asString();
    const QString sell = q.field("SellPrice").asString();
    Label684.setCaption(q.field("description").asString());
    // The boxes hold a form that OkStockAdjClick reads back to the same value: a stored "12500"
    // shows as "125.00", and a coffin's sale price "4500" as "4500.00".
    Edit63.setText(priceBoxText(buy, StockPriceText(buy)));
    Edit64.setText(priceBoxText(sell, SellPriceText(code, sell)));
}

void StockScreen::OkStockAdjClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    // A code must be chosen from the list; typed text without a selected entry does not count.
    // Each of the two messages hides the other, so only the current one is visible.
    if (ComboBox16.itemIndex() < 0) {
        Label685.show();
        Label686.hide();
        return;
    }
    // Two characters are the least accepted, so empty boxes stop here and are not taken as a price
    // of nought, as they are for a new item.
    if (Edit63.text().size() < 2 || Edit64.text().size() < 2) {
        Label686.show();
        Label685.hide();
        return;
    }
    const QString code = ComboBox16.text();
    const std::optional<QString> buy = NormalisePrice(Edit63.text());
    const std::optional<QString> sell = NormaliseSellPrice(code, Edit64.text());
    if (!buy || !sell) {
        m_form.desktop().warning(QLatin1String(PriceRefusal(code, Edit63.text(), Edit64.text())));
        return;
    }
    // No branch is passed, which is why the loop below updates every listed row of the code,
    // whatever its branch.
    RepriceStock(m_form.db(), code, *buy, *sell);
    Edit63.setText(*buy); // once stored, as for a new item
    Edit64.setText(*sell);
    EditStockAmount.hide();
    for (int row = 1; row < StockGrid.rowCount(); ++row)
        if (StockGrid.cell(0, row) == code) {
            StockGrid.setCell(5, row, StockPriceText(*buy));
            StockGrid.setCell(6, row, SellPriceText(code, *sell));
        }
}

void StockScreen::CanStockAdjClick()
{
    m_form.login.Nowlogged = 0;
    // Nothing is reset here; StockAdjustClick clears the boxes and messages on the next opening.
    EditStockAmount.hide();
}

} // namespace stock
