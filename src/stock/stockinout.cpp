// "Incoming Stock" and "Outgoing Stock" of the stock screen: stock booked
// into and out of a branch by hand, each through the one on-hand move with
// its journal row; coffins as numbered units.

#include "data/data.h"
#include "shell/tform1.h"
#include "stock/stockbooking.h"
#include "stock/stocklist.h"
#include "stock/stockscreen.h"
#include "stock/unitnumbers.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/wholenumber.h"

#include <algorithm>
#include <stdexcept>

namespace stock {

namespace {

// Also shown by OutSaveClick when a coffin has no unit picked, or when its unit is no longer free.
constexpr char RefusedBranch[] = "Can not accept stock for this branch !";
constexpr char NoAmount[] = "You must enter an amount !";
constexpr char NoDescription[] = "You must enter a description !";
constexpr char WrongCode[] = "Stock number wrong !";
constexpr char NotAboveNought[] = "The quantity must be a whole number above 0 !";

/**
 * A whole number of nought or less: it would turn the move round (stock going
 * out raised, journalled "--3"). A text that is no whole number is left to the
 * move, which ends with the standard conversion message.
 */
bool notAboveNought(const QString& quantity)
{
    try {
        // "-3" and "0" give true and are refused on the panel. "2" gives false and goes on to the
        // booking.
        return WholeQuantity(quantity) <= 0;
    } catch (const ui::NotWholeNumber&) {
        return false;
    }
}

} // namespace

// Inside each panel the field rows come first. The y that layout::fields returns is where the unit
// boxes, message line and buttons begin, so an added field moves them down. The panel heights are
// fixed numbers and have to be raised by hand.
void StockScreen::layOutMovePanels()
{
    namespace layout = ui::layout;
    // From these the boxes begin at x = 16 + 90 + 4 = 110, and a full-width line is 400 - 32 = 368
    // wide.
    constexpr int Width = 400, Left = 16, CaptionW = 90, BoxW = 200;
    constexpr int BoxLeft = Left + CaptionW + 4, Inner = Width - 2 * Left;
    const auto message = [](ui::Label& line, int top) {
        line.setBounds(Left, top, Inner, layout::RowHeight);
        line.setFontColour(ui::colour::Red);
        line.hide();
    };
    // Cancel has to be placed before Save, because the left edge of Save is worked out from
    // cancel.left().
    const auto buttons = [](ui::Button& save, ui::Button& cancel, int top) {
        save.setCaption(QStringLiteral("Save"));
        cancel.setCaption(QStringLiteral("Cancel"));
        cancel.setBounds(Width - Left - 80, top, 80, layout::ButtonHeight);
        save.setBounds(cancel.left() - layout::Gap - 80, top, 80, layout::ButtonHeight);
    };

    StockIn.setCaptionApart(QStringLiteral("Incoming Stock"));
    StockIn.setBounds(194, 50, Width, 360);
    layout::heading(StockInHeading, QStringLiteral("Incoming Stock"), Width);
    for (auto [label, caption] : {std::pair{&InCodeLabel, "Stock Nr :"}, std::pair{&AmInLabel, "Quantity"},
                                  std::pair{&InDateLabel, "Date"}, std::pair{&DescrLabel, "Description"},
                                  std::pair{&StockInBrLabel, "Branch"}})
        label->setCaption(QString::fromLatin1(caption));
    // The null label makes a row without a caption. Label2879 in it carries the description that
    // InCodeExit finds.
    int top = layout::fields({{&InCodeLabel, &InCode},
                              {nullptr, &Label2879},
                              {&AmInLabel, &AmIn},
                              {&InDateLabel, &InDate},
                              {&DescrLabel, &Descr},
                              {&StockInBrLabel, &StockInBr}},
                             Left, 44, CaptionW, BoxW);
    // Runs after layout::fields because it keeps the top given there. It only widens the line to
    // the right margin, 400 - 16 - 110 = 274 instead of the 200 of a box.
    Label2879.setBounds(BoxLeft, Label2879.top(), Width - Left - BoxLeft, layout::RowHeight);
    UnitsLabel.setCaption(QStringLiteral("Enter Stock Numbers Below"));
    UnitsLabel.setBounds(Left, top, Inner, layout::RowHeight);
    top += layout::RowHeight + 5;
    // Two rows of three: box 4 (i = 4) stands at x = 16 + 122 and one row of 28 down.
    // MostUnitsAtOnce bounds this array and the one in AmInExit, so raising it needs more boxes in
    // both, and in the lists of filledUnitBoxes and Button2Click.
    ui::Edit* units[] = {&Edit702, &Edit703, &Edit704, &Edit705, &Edit706, &Edit707};
    for (int i = 0; i < MostUnitsAtOnce; ++i)
        units[i]->setBounds(Left + (i % 3) * 122, top + (i / 3) * 28, 116, layout::RowHeight);
    top += 2 * 28 + 2;
    message(Label273, top);
    buttons(NewSave, NewCan, top + 28);
    StockIn.hide();

    StockOut.setCaptionApart(QStringLiteral("Outgoing Stock"));
    StockOut.setBounds(194, 70, Width, 284);
    layout::heading(StockOutHeading, QStringLiteral("Outgoing Stock"), Width);
    for (auto [label, caption] : {std::pair{&OutCodeLabel, "Stock Nr :"}, std::pair{&AmOutLabel, "Quantity"},
                                  std::pair{&OutDateLabel, "Date"}, std::pair{&DescrOutLabel, "Description"},
                                  std::pair{&StockOutBrLabel, "Branch"}, std::pair{&ComboBox270Label, "Item Nr"}})
        label->setCaption(QString::fromLatin1(caption));
    top = layout::fields({{&OutCodeLabel, &OutCode},
                          {&AmOutLabel, &AmOut},
                          {&OutDateLabel, &OutDate},
                          {&DescrOutLabel, &DescrOut},
                          {&StockOutBrLabel, &StockOutBr},
                          {&ComboBox270Label, &ComboBox270}},
                         Left, 44, CaptionW, BoxW);
    // A unit is picked from the free ones listed, never typed.
    ComboBox270.setStyle(ui::ComboBox::Style::DropDownList);
    message(Label275, top);
    buttons(OutSave, OutCan, top + 30);
    StockOut.hide();
}

// Gives the numbers trimmed and in box order, leaving out blank boxes. "A1", "", " B2 " gives
// "A1", "B2", so a gap between boxes puts no empty number into the booking.
QStringList StockScreen::filledUnitBoxes() const
{
    QStringList filled;
    for (const ui::Edit* box : {&Edit702, &Edit703, &Edit704, &Edit705, &Edit706, &Edit707})
        if (!box->text().trimmed().isEmpty())
            filled << box->text().trimmed();
    return filled;
}

void StockScreen::Button2Click()
{
    // Reset ahead of the permission check, so a click that is turned away resets it too. The other
    // button handlers of both panels keep the same order.
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    Label273.hide();
    Label2879.setCaption(QString());
    for (ui::Edit* box : {&InCode, &AmIn, &Descr, &Edit702, &Edit703, &Edit704, &Edit705, &Edit706, &Edit707})
        box->setText(QString());
    StockInBr.setText(QString());
    StockIn.show();
    StockIn.bringToFront();
}

// Only informs the operator. An unknown code does not block the panel here; NewSaveClick refuses
// it when BookIntake reports NoStockRow. The query names no branch, so the description comes from
// the code's row with the lowest tranid anywhere.
void StockScreen::InCodeExit()
{
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT description FROM stock WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    q.bind("code", InCode.text()).open();
    Label2879.setCaption(q.eof() ? QStringLiteral("No such stock code") : q.field("description").asString());
}

// Fills the unit boxes with proposed numbers once the quantity of a coffin code is left. Leaving
// the box again with a whole number above 0 replaces whatever was typed into the unit boxes, so
// numbers are best changed after the quantity is settled.
void StockScreen::AmInExit()
{
    if (AmIn.text().isEmpty() || !IsCoffinCode(InCode.text()))
        return;
    qint64 quantity = 0;
    try {
        quantity = WholeQuantity(AmIn.text());
    } catch (const std::runtime_error&) {
        return; // the save says so
    }
    // There is one box for each unit, so 9 is cut to 6 when MostUnitsAtOnce is 6. The amount box
    // is rewritten as well, because the save books the text that stands in it.
    if (quantity > MostUnitsAtOnce) {
        quantity = MostUnitsAtOnce;
        AmIn.setText(QString::number(quantity));
    }
    // A negative quantity asks for 0 numbers rather than a negative count. The day comes from the
    // desktop's clock, the same source as the date of outgoing stock.
    const QStringList proposed =
        ProposeUnitNumbers(m_form.db(), int(std::max<qint64>(quantity, 0)), m_form.desktop().clock().now().date());
    if (quantity > 0)
        Edit702.setText(proposed.value(0));
    ui::Edit* later[] = {&Edit703, &Edit704, &Edit705, &Edit706, &Edit707};
    // k counts units from 1, so unit k has box later[k - 2] and number proposed[k - 1]. With
    // quantity 3, units 2 and 3 are filled and 4 to 6 emptied. value() gives an empty text if
    // fewer numbers were proposed than asked for.
    for (int k = 2; k <= MostUnitsAtOnce; ++k)
        later[k - 2]->setText(quantity < k ? QString() : proposed.value(k - 1));
}

// The checks run in order and the first that fails ends the save with its message, before anything
// is booked. Only the Booked outcome reaches the grid update and the closing of the panel.
void StockScreen::NewSaveClick()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    const QString branch = StockInBr.text();
    if (!MayBookForBranch(login.UserBranch, branch))
        return refuse(Label273, QLatin1String(RefusedBranch));
    // Asked before the check for nought, so that a blank box is told an amount is missing whatever
    // WholeQuantity makes of blank text.
    if (BlankBox(AmIn.text()))
        return refuse(Label273, QLatin1String(NoAmount));
    if (notAboveNought(AmIn.text()))
        return refuse(Label273, QLatin1String(NotAboveNought));
    if (BlankBox(Descr.text()))
        return refuse(Label273, QLatin1String(NoDescription));

    const QString code = InCode.text();
    // The quantity is handed over as typed, not as a number. The unit numbers go along for every
    // code, coffin or not.
    const IntakeOutcome outcome = BookIntake(
        m_form.db(), {{code, branch, AmIn.text(), StockDirection::In, Descr.text(), InDate.date(), login.UserName},
                      filledUnitBoxes()});
    switch (outcome.kind) {
    case IntakeOutcome::Kind::NoStockRow:
        return refuse(Label273, QLatin1String(WrongCode));
    case IntakeOutcome::Kind::UnitInUse:
        return refuse(Label273, QStringLiteral("Stock number %1 is already in use !").arg(outcome.unit));
    case IntakeOutcome::Kind::Booked:
        break;
    }
    // The rows of the code at the receiving branch show its new figure;
    // another branch's row of the code keeps its own.
    for (int row = 1; row < StockGrid.rowCount(); ++row)
        if (StockGrid.cell(0, row) == code && StockGrid.cell(4, row) == branch)
            StockGrid.setCell(2, row, QString::number(outcome.figures.after));
    StockIn.hide();
}

void StockScreen::NewCanClick()
{
    m_form.login.Nowlogged = 0;
    // The boxes keep their text here; Button2Click empties them when the panel is next opened.
    StockIn.hide();
}

void StockScreen::OutStockClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    Label275.hide();
    StockOut.show();
    StockOut.bringToFront();
    OutCode.setText(QString());
    AmOut.setText(QStringLiteral("1"));
    // Set after OutCode is emptied: OutCodeChange takes an empty code for a non-coffin, so if it
    // runs on that change it would lift the lock again.
    AmOut.setReadOnly(true);
    OutDate.setDate(m_form.desktop().clock().now().date());
    DescrOut.setText(QString());
    StockOutBr.setText(QString());
    ComboBox270.setText(QString());
}

// A coffin leaves one numbered unit at a time, so its quantity is held at 1. Typing "C" leaves the
// quantity open, "CF" sets it to 1 and locks it, and changing that to "CH" opens it again.
void StockScreen::OutCodeChange()
{
    const bool coffin = OutCode.text().size() >= 2 && IsCoffinCode(OutCode.text());
    if (coffin)
        AmOut.setText(QStringLiteral("1"));
    AmOut.setReadOnly(coffin);
}

void StockScreen::OutCodeExit()
{
    // Emptied before the early return, so units of an earlier code or branch cannot remain on
    // offer when the new pair is incomplete.
    ComboBox270.clearItems();
    if (StockOutBr.itemIndex() < 0 || OutCode.text().size() <= 2)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT itemnr FROM stockitem WHERE stockcode = :code AND "
                                              "branch = :branch AND (used IS NULL OR used = '') ORDER BY tranid"));
    q.bind("code", OutCode.text()).bind("branch", StockOutBr.text()).open();
    QStringList units;
    for (data::Query& r : q.rows())
        units << r.field("itemnr").asString();
    ComboBox270.setItems(units);
}

// The unit list depends on both code and branch, so leaving either box rebuilds it and they can be
// filled in any order.
void StockScreen::StockOutBrExit()
{
    OutCodeExit();
}

void StockScreen::OutSaveClick()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    const QString code = OutCode.text();
    const QString branch = StockOutBr.text();
    // A coffin needs a unit chosen from the list. This comes before the branch check, but both
    // show the same message.
    if (IsCoffinCode(code) && ComboBox270.itemIndex() < 0)
        return refuse(Label275, QLatin1String(RefusedBranch));
    if (!MayBookForBranch(login.UserBranch, branch))
        return refuse(Label275, QLatin1String(RefusedBranch));
    if (BlankBox(AmOut.text()))
        return refuse(Label275, QLatin1String(NoAmount));
    if (notAboveNought(AmOut.text()))
        return refuse(Label275, QLatin1String(NotAboveNought));
    if (BlankBox(DescrOut.text()))
        return refuse(Label275, QLatin1String(NoDescription));

    // The unit list may be out of date by now, since it was read when a box was left. BookIssue
    // therefore has the last word on whether the unit is still free.
    const IssueOutcome outcome = BookIssue(
        m_form.db(),
        {{code, branch, AmOut.text(), StockDirection::Out, DescrOut.text(), OutDate.date(), login.UserName},
         ComboBox270.text()});
    switch (outcome.kind) {
    case IssueOutcome::Kind::NoStockRow:
        return refuse(Label275, QLatin1String(WrongCode));
    case IssueOutcome::Kind::UnitNotFree:
        // Another workstation has just taken the unit.
        return refuse(Label275, QLatin1String(RefusedBranch));
    case IssueOutcome::Kind::Booked:
        break;
    }
    StockOut.hide();
}

void StockScreen::OutCanClick()
{
    m_form.login.Nowlogged = 0;
    StockOut.hide();
}

} // namespace stock
