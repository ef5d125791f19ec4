// The arrangements list: opening it, its date windows and the planner's
// window boxes.

#include "funerals/arrangementslist.h"

#include "app/rights.h"
#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/branchplanner.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace funerals {

namespace {

// The least the grid holds below its heading row, not a limit: `ShowGrid` adds rows for longer
// selections.
constexpr int DataRows = 8;

// The ten headings stand in the order in which `ShowGrid` fills the cells. A column added or moved
// has to change in both places.
const QStringList& listHeadings()
{
    static const QStringList h = {"Deceased", "Branch", "Body Nr", "Date Done", "Received",
                                  "Death Date", "Lowering", "ID", "Auth No", "User"};
    return h;
}

/** A date as the list shows it; an empty date (NULL or the zero date) shows empty. */
QString listDate(const data::Field& f)
{
    const QDate d = f.asDate();
    return d == data::Field::zeroDate() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

/** A moment as the list shows it: the date, a blank and the time (hours, minutes and seconds); empty when unset. */
QString listMoment(const data::Field& f)
{
    const QDateTime t = f.asDateTime();
    return t == data::Field::zeroDateTime() ? QString() : t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Replaces the contents of each list with the same entries, those of `first` on top.
void refill(std::initializer_list<ui::ItemList*> lists, const QStringList& first, const QStringList& items)
{
    for (ui::ItemList* l : lists)
        l->setItems(first + items);
}

} // namespace

// The `funerals::` is needed: inside the class the plain name finds this member, which takes no
// branch, and not the free function.
bool ArrangementsScreen::seesEveryBranch() const { return funerals::seesEveryBranch(m_form.login.UserBranch); }

// The statement must hold the placeholder `:branch` and select a column `description`. No matching
// stock gives an empty list.
QStringList stockDescriptions(data::Connection& db, const QString& sql, const QString& branch)
{
    data::Query q(db, sql);
    q.bind("branch", branch).open();
    QStringList out;
    for (data::Query& r : q.rows())
        out << r.field("description").asString();
    return out;
}

ArrangementsList::ArrangementsList(ui::Control& parent, shell::TForm1& form)
    : m_parent(parent)
    , m_form(form)
{
}

// Only the six window buttons are wired here. The other buttons act on the whole screen, as
// `CloseArrClick` does, and are not this class's to bind.
void ArrangementsList::bind()
{
    Pastweek.onClick = [this] { PastweekClick(); };
    PastMonth.onClick = [this] { PastMonthClick(); };
    AllPast.onClick = [this] { AllPastClick(); };
    NextWeek.onClick = [this] { NextWeekClick(); };
    NextMonth.onClick = [this] { NextMonthClick(); };
    NextAll.onClick = [this] { NextAllClick(); };
}

// Opens the list at the coming week. The rights are tested part-way: the steps before the test and
// the driver lists at the end run for an operator without them too, but the screen and its
// arrangements do not appear.
void ArrangementsScreen::ViewArrangements1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    const bool finance = login.UserBranch == QLatin1String("Finance");
    const bool headOffice = login.UserBranch == QLatin1String("Head Office");
    specialCoffin.Panel34.hide();
    list.FunGrid.setEnabled(true);
    list.Button389.setVisible(finance || headOffice);

    // Any one of the five positions is enough to open the list.
    const bool granted = std::ranges::any_of(std::initializer_list<int>{23, 24, 25, 26, 27},
                                             [&](int p) { return shell::SecurePosition(login.SecureString, p); });
    if (granted) {
        list.FunGrid.setRowCells(0, listHeadings());
        ViewArrange.show();
        specialCoffin.Panel34.hide();
        list.Button389.setVisible(finance || headOffice);
        for (ui::Panel* p : {&authCancel.Panel20, &workshop.Panel140, &transfers.Panel72})
            p->hide();
        list.Button330.setVisible(seesEveryBranch());
        ViewArrange.bringToFront();
        m_form.desktop().processMessages();

        // The buttons are set directly and `showWindow` is called once at the end, after the pick
        // lists are filled and the pages hidden, so opening runs a single selection.
        for (ui::RadioButton* r : {&list.PastMonth, &list.AllPast, &list.Pastweek, &list.NextMonth, &list.NextAll})
            r->setChecked(false);
        list.NextWeek.setChecked(true);
        fillPickLists();
        for (ui::Panel* p :
             {&transportPage.Panel19, &pageOne.FunArr, &pageTwo.FunArrP2, &pageThree.FunArrP3, &cremationPage.Panel23})
            p->hide();
        list.showWindow(ListWindow::NextWeek);
    }
    m_form.desktop().processMessages();
    fillDrivers();
}

// A list is queried only while it is nearly empty, so later openings reuse what is there. With a
// limit of 3, a branch that stocks two shrouds is queried at each opening, one that stocks three
// only the first time.
void ArrangementsScreen::fillPickLists()
{
    data::Connection& db = m_form.db();
    const QString& branch = m_form.login.UserBranch;
    if (pageTwo.Shroud.count() < 3) {
        // Both lists are refilled on the count of the first alone, so they have to be filled
        // together wherever this is done.
        refill({&pageTwo.Shroud, &pageThree.ComboBox112}, {},
               stockDescriptions(db, QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE 'SH%' AND branch = :branch"),
                            branch));
    }
    if (pageTwo.ProgTipe.count() < 2) {
        refill({&pageTwo.ProgTipe}, {},
               stockDescriptions(db, QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE 'PR%' AND branch = :branch"),
                            branch));
    }
    // Kept apart from the others because the coffins go by the branch on page 1, not by the
    // operator's. "Special Order" counts as an entry, so two coffins in stock already reach the
    // limit.
    if (pageTwo.Coffin.count() < 3)
        fillCoffinLists();
    if (pageTwo.Flower.count() < 3) {
        // The brackets matter: AND binds tighter than OR, so without them the `WR` items of every
        // branch would be listed.
        refill({&pageTwo.Flower, &pageThree.ComboBox106}, {},
               stockDescriptions(db,
                            QStringLiteral("SELECT description FROM stock WHERE (stockcode LIKE 'WR%' OR stockcode LIKE 'FR%') "
                                           "AND branch = :branch"),
                            branch));
    }
    if (transportPage.ComboBox108.count() < 2) {
        data::Query q(db, QStringLiteral("SELECT GenericDescriptionENG AS place FROM generics WHERE GenGroupID = 37 "
                                         "ORDER BY GenericDescriptionENG"));
        q.open();
        QStringList places;
        for (data::Query& r : q.rows())
            places << r.field("place").asString();
        refill({&transportPage.ComboBox108, &transportPage.ComboBox109, &transportPage.ComboBox110}, {}, places);
    }
}

void ArrangementsScreen::fillCoffinLists()
{
    const QStringList coffins = QStringList{QStringLiteral("Special Order")}
                                + stockDescriptions(m_form.db(),
                                               QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE 'CF%' "
                                                              "AND branch = :branch AND canuse IS NULL"),
                                               pageOne.FunBranch.text());
    // Page 3's list has a blank entry on top and page 2's has not, so positions differ by one:
    // "Special Order" is at 1 here and at 0 there. Match the two by text, not by index.
    pageThree.ComboBox105.setItems(QStringList{QString()} + coffins);
    pageTwo.Coffin.setItems(coffins);
}

// The blank entry counts, so one driver makes two entries and ends the querying, while with no
// driver found the query runs again at each opening.
void ArrangementsScreen::fillDrivers()
{
    if (pageThree.ComboBox151.count() >= 2)
        return;
    // Operators allowed to log in whose training string marks them as drivers.
    data::Query q(m_form.db(), QStringLiteral("SELECT Name FROM users WHERE LidNo LIKE '1%' "
                                              "AND (traini LIKE '01%' OR traini LIKE '1%')"));
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field("Name").asString();
    refill({&pageThree.ComboBox151, &pageThree.ComboBox152}, {QString()}, names);
}

// Setting the row count also drops the rows a longer list had added: after 20 arrangements the
// grid goes from 21 rows back to 9. Row 0 is left alone, so the headings stay.
void ArrangementsList::resetGrid()
{
    FunGrid.setRowCount(DataRows + 1);
    for (int row = 1; row <= DataRows; ++row)
        FunGrid.setRowCells(row, QStringList(FunGrid.colCount(), QString()));
}

// The window is measured on `churchtograve`, with both bounds exclusive. Either bound may be
// absent, and a row without that date fails any bound that is set. No order is asked for, so the
// rows come as the database gives them.
void ArrangementsList::showWindow(ListWindow window)
{
    resetGrid();
    const WindowBounds bounds = windowBounds(window, m_form.desktop().clock().now().date());
    // `WHERE 1 = 1` lets each condition below be added with AND, whichever of them comes first.
    QString sql = QStringLiteral("SELECT DecName, Branch, bodytag, Datedone, DateRec, DeathDate, LowerDate, TranId, "
                                 "AuthNo, `user` FROM funeral WHERE 1 = 1");
    if (bounds.after)
        sql += QStringLiteral(" AND churchtograve > :after");
    if (bounds.before)
        sql += QStringLiteral(" AND churchtograve < :before");
    if (!seesEveryBranch(m_form.login.UserBranch))
        sql += QStringLiteral(" AND branch = :branch");
    // The binds repeat the same three tests that built the text. They must stay in step, or a
    // placeholder would be left without a value or a value without a placeholder.
    data::Query q(m_form.db(), sql);
    if (bounds.after)
        q.bind("after", *bounds.after);
    if (bounds.before)
        q.bind("before", *bounds.before);
    if (!seesEveryBranch(m_form.login.UserBranch))
        q.bind("branch", m_form.login.UserBranch);
    q.open();
    ShowGrid(q);
}

void ArrangementsList::ShowGrid(data::Query& arrangements)
{
    m_form.login.Nowlogged = 0;
    // The first eight arrangements go into the rows already there. The ninth raises the count to
    // 10, heading included, and each later one adds a row. An empty selection leaves the blank
    // rows as they are.
    for (int row = 1; !arrangements.eof(); arrangements.next(), ++row) {
        if (row > DataRows)
            FunGrid.setRowCount(row + 1);
        data::Query& a = arrangements;
        FunGrid.setRowCells(row, {a.field("DecName").asString(), a.field("Branch").asString(),
                                  a.field("bodytag").asString(), listMoment(a.field("Datedone")),
                                  listDate(a.field("DateRec")), listDate(a.field("DeathDate")),
                                  listDate(a.field("LowerDate")), a.field("TranId").asString(),
                                  a.field("AuthNo").asString(), a.field("user").asString()});
    }
    m_form.desktop().processMessages();
}

// `AllFuture` leaves the switch and takes the return at the end, so the function returns a button
// on every path.
ui::RadioButton& ArrangementsList::windowButton(ListWindow window)
{
    switch (window) {
    case ListWindow::LastWeek: return Pastweek;
    case ListWindow::LastMonth: return PastMonth;
    case ListWindow::AllPast: return AllPast;
    case ListWindow::NextWeek: return NextWeek;
    case ListWindow::NextMonth: return NextMonth;
    case ListWindow::AllFuture: break;
    }
    return NextAll;
}

// The common path of the six window clicks: the buttons are put right first, then the grid is
// filled for the window.
void ArrangementsList::chooseWindow(ListWindow window)
{
    m_form.login.Nowlogged = 0;
    ui::RadioButton& chosen = windowButton(window);
    for (ui::RadioButton* r : {&Pastweek, &PastMonth, &AllPast, &NextWeek, &NextMonth, &NextAll}) {
        if (r != &chosen)
            r->setChecked(false);
    }
    if (window == ListWindow::NextWeek || window == ListWindow::NextMonth || window == ListWindow::AllFuture)
        chosen.setChecked(true);
    showWindow(window);
}

void ArrangementsList::PastweekClick() { chooseWindow(ListWindow::LastWeek); }
void ArrangementsList::PastMonthClick() { chooseWindow(ListWindow::LastMonth); }
void ArrangementsList::AllPastClick() { chooseWindow(ListWindow::AllPast); }
void ArrangementsList::NextWeekClick() { chooseWindow(ListWindow::NextWeek); }
void ArrangementsList::NextMonthClick() { chooseWindow(ListWindow::NextMonth); }
void ArrangementsList::NextAllClick() { chooseWindow(ListWindow::AllFuture); }

// Only hides the screen; the grid and pick lists keep their contents. The next opening through
// `ViewArrangements1Click` goes back to the coming week, whatever window was chosen before.
void ArrangementsScreen::CloseArrClick()
{
    m_form.login.Nowlogged = 0;
    ViewArrange.hide();
}

} // namespace funerals
