/*
 * Builds the order-request screen and fills its grid with the list whose radio button is on. One
 * table ties each OrderList value to its button, caption and place, and the layout, the search for
 * the chosen list and the switching off of the other buttons all go through it. A button's click
 * passes its list to fillList, which writes the requests from ListOrders into SG5 one by one, with
 * the id in the last cell, where OrderViews picks it up when a row is selected. The constructor
 * lays the controls out before it binds their handlers.
 */
#include "stock/orderscreen.h"

#include "data/daytext.h"

#include "shell/tform1.h"
#include "stock/orderviews.h"
#include "ui/desktop.h"

#include <QScopeGuard>

namespace stock {

namespace {

// The seven list buttons, in the order they stand on the screen.
struct OrderChoice
{
    OrderList list;
    // A pointer to member, not to a button, so the table can be constexpr and be applied to a
    // screen with this->*button.
    ui::RadioButton OrderScreen::* button;
    const char* caption;
    int left, top;
};

constexpr OrderChoice kOrderChoices[] = {
    {OrderList::DoneWaiting, &OrderScreen::RadioButton4, "Done by me - Waiting ", 24, 40},
    {OrderList::DoneCompleted, &OrderScreen::RadioButton5, "Done by me - Completed", 24, 56},
    {OrderList::DoneReceived, &OrderScreen::RadioButton8, "Done by me - Received", 24, 72},
    {OrderList::AssignedWaiting, &OrderScreen::RadioButton6, "Assigned to me - Waiting", 224, 40},
    {OrderList::AssignedCompleted, &OrderScreen::RadioButton7, "Assigned to me - Completed", 224, 56},
    {OrderList::AssignedReceived, &OrderScreen::RadioButton9, "Assigned to me - Received", 224, 72},
    {OrderList::WaitingAuthority, &OrderScreen::RadioButton10, "Waiting Authority", 480, 64},
};

constexpr int OrderGridCols = 8;
// The rows the grid starts with below its headings; fillList adds more when a list is longer.
constexpr int OrderGridDataRows = 10;

} // namespace

OrderScreen::OrderScreen(shell::TForm1& form, const ui::Label& companyLongName,
                         memberdocs::OrderImageViewer& attachmentViewer)
    : OrderPan(form, QStringLiteral("OrderPan"))
    , m_form(form)
{
    layOut();
    layOutCapture();
    bindCapture();
    RadioButton4.onClick = [this] { RadioButton4Click(); };
    RadioButton5.onClick = [this] { RadioButton5Click(); };
    RadioButton8.onClick = [this] { RadioButton8Click(); };
    RadioButton6.onClick = [this] { RadioButton6Click(); };
    RadioButton7.onClick = [this] { RadioButton7Click(); };
    RadioButton9.onClick = [this] { RadioButton9Click(); };
    RadioButton10.onClick = [this] { RadioButton10Click(); };
    But72.onClick = [this] { But72Click(); };
    // Made last: the views put their panels on OrderPan and set the select handler of SG5, so both
    // have to be ready.
    m_views = std::make_unique<OrderViews>(*this, form, companyLongName, attachmentViewer);
}

// Defined here because the header only declares OrderViews, and the unique_ptr needs the whole
// type to delete it.
OrderScreen::~OrderScreen() = default;

void OrderScreen::layOut()
{
    OrderPan.setBounds(4, 8, 787, 495);
    Heading.setCaption(QStringLiteral("Order Request"));
    Heading.setBold(true);
    Heading.setFontSize(12);
    Heading.setBounds(24, 8, 300, 22);
    for (const OrderChoice& c : kOrderChoices) {
        ui::RadioButton& b = this->*c.button;
        b.setCaption(QString::fromLatin1(c.caption));
        b.setBounds(c.left, c.top, 190, 16);
    }
    SG5.setBounds(24, 104, 513, 209);
    SG5.setColCount(OrderGridCols);
    SG5.setRowCount(OrderGridDataRows + 1);
    SG5.setFixedCols(0);
    SG5.setDefaultRowHeight(16);
    // Six widths for eight columns: the blank column and the id column after them are not sized
    // here.
    const int widths[] = {87, 92, 64, 64, 32, 31};
    for (int col = 0; col < int(std::size(widths)); ++col)
        SG5.setColWidth(col, widths[col]);
    But76.setCaption(QStringLiteral("New"));
    But76.setBounds(611, 462, 80, 25);
    But72.setCaption(QStringLiteral("Close"));
    But72.setBounds(699, 462, 80, 25);
}

ui::RadioButton& OrderScreen::buttonOf(OrderList list)
{
    for (const OrderChoice& c : kOrderChoices)
        if (c.list == list)
            return this->*c.button;
    // Reached only when a value of OrderList has no row in kOrderChoices, so a new list needs its
    // row there too.
    throw std::logic_error("order list without its button");
}

std::optional<OrderList> OrderScreen::chosenList() const
{
    for (const OrderChoice& c : kOrderChoices)
        if ((this->*c.button).checked())
            return c.list;
    // With no button on, OrderViews::SG5SelectCell opens no view.
    return std::nullopt;
}

void OrderScreen::fillList(OrderList list)
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    SG5.setRowCells(0, {QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Date"), QStringLiteral("Status"),
                        QStringLiteral("Done"), QStringLiteral("Rec")});
    ui::RadioButton& own = buttonOf(list);
    if (!own.checked())
        return;
    // The buttons are switched off by hand, so that chosenList, which returns the first one on,
    // finds this list.
    for (const OrderChoice& c : kOrderChoices)
        if (&(this->*c.button) != &own)
            (this->*c.button).setChecked(false);
    {
        const ui::StringGrid::Filling filling(SG5);
        // The grid grows a row at a time and never shrinks: a shorter list leaves the rows below it empty.
        int row = 0;
        // The rows below the list are emptied even when its reading fails part way.
        const auto emptyBelow = qScopeGuard([&] { SG5.clearRowsFrom(row + 1); });
        ListOrders(m_form.db(), list, login.UserName, login.UserBranch, [&](OrderListRow&& r) {
            ++row;
            // The headings take row 0, so 11 rows hold ten requests; the eleventh request has row
            // 11 and raises the count to 12.
            if (row >= SG5.rowCount())
                SG5.setRowCount(row + 1);
            static_assert(IdCol == 7, "the request's number is the row's eighth cell");
            // The empty text fills column 6 and keeps the id in column 7, where the selection
            // reads it.
            SG5.setRowCells(row, ui::gridRow(std::move(r.from), std::move(r.to), data::DayText(r.date),
                                             std::move(r.status), std::move(r.completed), std::move(r.received),
                                             QString(), QString::number(r.tranid)));
        });
    }
    m_form.desktop().processMessages();
}

void OrderScreen::RadioButton4Click() { fillList(OrderList::DoneWaiting); }
void OrderScreen::RadioButton5Click() { fillList(OrderList::DoneCompleted); }
void OrderScreen::RadioButton8Click() { fillList(OrderList::DoneReceived); }
void OrderScreen::RadioButton6Click() { fillList(OrderList::AssignedWaiting); }
void OrderScreen::RadioButton7Click() { fillList(OrderList::AssignedCompleted); }
void OrderScreen::RadioButton9Click() { fillList(OrderList::AssignedReceived); }
void OrderScreen::RadioButton10Click() { fillList(OrderList::WaitingAuthority); }

void OrderScreen::But72Click()
{
    m_form.login.Nowlogged = 0;
    m_form.login.fromveh = false;
    OrderPan.hide();
    m_form.desktop().processMessages();
}

} // namespace stock
