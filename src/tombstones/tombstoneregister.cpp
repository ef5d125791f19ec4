// The tombstone register: the launcher, the ten lists and the branch box,
// the grid they fill, the stone stock warning and the stone stock grid.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "shell/tform1.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"

#include <algorithm>
#include <map>

namespace tombstones {

namespace {

// Serves as the first entry of the branch box and as the text narrowed() compares with, so the two
// cannot drift apart.
const QString All = QStringLiteral("All");

/** A date as the register shows it; an empty date (NULL or the zero date) shows empty. */
QString gridDate(const data::Field& f)
{
    // An invalid date needs no test of its own, as QDate writes it as an empty text.
    const QDate d = f.asDate();
    return d == data::Field::zeroDate() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool holdsTombstoneRight(const QString& rights)
{
    // Any one of the rights 28 to 33, both ends included, opens the register.
    for (int p = 28; p <= 33; ++p)
        if (shell::SecurePosition(rights, p))
            return true;
    return false;
}

/** Empties row 1 and puts the grid back to its heading and that one row. */
void resetGrid(ui::StringGrid& grid)
{
    // Row 1 is blanked because it survives the shrinking and would otherwise keep an old order
    // when the new list is empty. The heading row is not touched.
    grid.setRowCells(1, QStringList(grid.colCount(), QString()));
    grid.setRowCount(2);
}

} // namespace

// Opens the register on the list of orders awaiting authorisation. An operator without a tombstone
// right gets none of this; only the branch lists at the end are filled.
void TombstoneScreen::TombStClick()
{
    shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    login.Nowlogged = 0;
    if (holdsTombstoneRight(login.SecureString)) {
        // Once the stock check has run, its warning is left standing, because the check is not
        // repeated at later openings.
        if (!login.tombchst)
            Label1689.setCaption(QString());
        TombPan.show();
        for (ui::Panel* p : {&Actions.Panel115, &Panel102, &OrderRequest.Panel24, &SidePanels.Panel44,
                             &SidePanels.Panel125, &SidePanels.Panel133, &Panel1, &Panel128})
            p->hide();
        Button315.setVisible(shell::SecurePosition(login.SecureString, 107));
        // Other operators get their own branch in a disabled box, which makes narrowed() true.
        // This must be set before the first list is drawn below.
        const bool everyBranch = worksForEveryBranch(login.UserBranch);
        ComboBox147.setEnabled(everyBranch);
        ComboBox147.setText(everyBranch ? All : login.UserBranch);

        pageTwo.Panel127.hide();
        pageOne.StoneDet.hide();
        TombPan.bringToFront();
        for (ui::Panel* p : {&Panel120, &SidePanels.Panel44, &OrderRequest.Panel24})
            p->hide();
        Edit441.setText(QString());
        Label1694.hide();
        // The "Not yet claimed" list ignores the branch box, so operators of the branch towns are
        // not given its button.
        WaitClaim.setVisible(!isBranchTown(login.UserBranch));
        desktop.processMessages();
        StoneNew = false;
        pageOne.NewTombRec.setEnabled(false);

        resetGrid(StoneGrid);
        StoneGrid.setRowCells(0, {QStringLiteral("ID"), QStringLiteral("Deceased"), QStringLiteral("Death Date"),
                                  QStringLiteral("Stone Nr."), QStringLiteral("Erection Date"),
                                  QStringLiteral("Branch"), QStringLiteral("Auth Nr.")});
        for (ui::RadioButton* r : {&WaitAuth, &WaitCut, &StDone, &WaitErect, &WaitClaim, &WaitCollect})
            r->setChecked(false);
        // The opening list: the claimed orders that wait for their authorisation.
        const bool narrow = narrowed();
        // Drawn without going through showList, so WaitAuth stays unchecked and a click on it
        // still counts as a change.
        showRows(stoneListSelect(StoneList::WaitingAuth, narrow), narrow);

        if (everyBranch && !login.tombchst)
            checkStoneStock();
        fillStoneBalance();
    }
    fillBranchLists();
    desktop.processMessages();
}

// Compares the number of uncut orders per stone with the stock on hand and puts the shortages into
// one caption.
void TombstoneScreen::checkStoneStock()
{
    data::Connection& db = m_form.db();
    // Uncut orders by the stone number in characters 3 to 5 of the stone code.
    data::Query uncut(db, QStringLiteral("SELECT SUBSTRING(StoneNr, 3, 3) AS nn, COUNT(*) AS n FROM tombstone "
                                         "WHERE StoneCut = 'None' GROUP BY nn"));
    uncut.open();
    std::map<int, qint64> needed;
    for (data::Query& r : uncut.rows()) {
        const QString nn = r.field("nn").asString();
        // toInt alone would also take a text such as "+12". Anything but three digits becomes 0
        // and is dropped by the range test below, which keeps stones 1 to 50.
        const bool digits = nn.size() == 3 && std::all_of(nn.cbegin(), nn.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        const int stone = digits ? nn.toInt() : 0;
        if (stone >= 1 && stone <= 50)
            needed[stone] += r.field("n").asInt64();
    }
    QString warning;
    data::Query onhand(db, QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    // The map is sorted by stone number, so the shortages are named in rising order. The stock
    // query is made once and bound anew for each stone.
    for (const auto& [stone, count] : needed) {
        // Padded to three digits: 3 gives "ST003" and 46 gives "ST046".
        const QString code = QStringLiteral("ST%1").arg(stone, 3, 10, QLatin1Char('0'));
        onhand.bind("code", code).open();
        // No stock row: nothing on hand, named with an empty figure.
        const qint64 have = onhand.eof() ? 0 : onhand.field("onhand").asInt64();
        // Stock equal to the need gives no warning. With 4 needed and 3 on hand the text gains "
        // ST003 : Needed 4 , On Hand 3". Each count here is at least 1, so a stone without a stock
        // row is named as well.
        if (have < count)
            warning += QStringLiteral(" %1 : Needed %2 , On Hand %3")
                           .arg(code)
                           .arg(count)
                           .arg(onhand.eof() ? QString() : onhand.field("onhand").asString());
    }
    if (warning.size() > 2) {
        Label1689.setCaption(QStringLiteral("Stock Warning : ") + warning);
        m_form.desktop().processMessages();
    }
    // Set even when nothing is short, so that TombStClick does not run the check again.
    m_form.login.tombchst = true;
}

// Lists the stock beside the authorised orders whose stone is not yet done. This is a different
// count from checkStoneStock, which goes by `StoneCut`.
void TombstoneScreen::fillStoneBalance()
{
    const QString& branch = m_form.login.UserBranch;
    // Narrower than worksForEveryBranch: "Finance" sees every branch's orders but not this grid.
    const bool shown = branch == QLatin1String("Head Office") || branch == QLatin1String("Workshop");
    sg36.setVisible(shown);
    if (!shown)
        return;
    sg36.setRowCells(0, {QStringLiteral("Stone"), QStringLiteral("In Stock"), QStringLiteral("To be done"),
                         QStringLiteral("Balance"), QStringLiteral("Description")});
    resetGrid(sg36);
    // The inner count matches the whole stock code. An order whose `AuthName` or `stonedone` is
    // NULL is not counted, since NULL meets neither comparison.
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT s.stockcode, s.onhand, s.description, "
                                 "(SELECT COUNT(*) FROM tombstone t WHERE t.AuthName <> 'None' "
                                 "AND t.stonedone = 'None' AND t.StoneNr = s.stockcode) AS todo "
                                 "FROM stock s WHERE s.stockcode LIKE 'ST0%' OR s.stockcode LIKE 'BA0%' "
                                 "OR s.stockcode LIKE 'CU0%' OR s.stockcode LIKE 'LE0%' "
                                 "ORDER BY s.stockcode, s.tranid"));
    q.open();
    int row = 0;
    for (data::Query& r : q.rows()) {
        const qint64 onhand = r.field("onhand").asInt64();
        const qint64 todo = r.field("todo").asInt64();
        // The grid starts with its heading and one row, so the first stone fits and the second,
        // row 2, makes it grow to three rows.
        if (++row >= sg36.rowCount())
            sg36.setRowCount(row + 1);
        // The balance may go below zero: 5 in stock with 7 to be done shows -2.
        sg36.setRowCells(row, {r.field("stockcode").asString(), QString::number(onhand), QString::number(todo),
                               QString::number(onhand - todo), r.field("description").asString()});
    }
}

void TombstoneScreen::fillBranchLists()
{
    // Two or more names mean the list was loaded at an earlier opening, and the query is spared.
    if (pageOne.StoneBr.count() >= 2)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field("branchname").asString();
    // Replaced, not added to: with one branch the page's list stays short and would gain a copy at every opening.
    // Setting the items keeps the box's text, as choosing nothing does.
    const QString shown = ComboBox147.text();
    pageOne.StoneBr.setItems(names);
    ComboBox147.setItems(QStringList{All} + names);
    ComboBox147.setText(shown);
}

// Any other text narrows, the operator's own branch in the disabled box included.
bool TombstoneScreen::narrowed() const { return ComboBox147.text() != All; }

// `narrowed` must be the value the select was built with, because `:branch` stands in the text
// only then. In the same way `cutoff` belongs only to the "Return to workshop." list.
void TombstoneScreen::showRows(const QString& select, bool narrowed, const std::optional<QDate>& cutoff)
{
    data::Query q(m_form.db(), select);
    if (narrowed)
        q.bind("branch", ComboBox147.text());
    if (cutoff)
        q.bind("cutoff", *cutoff);
    q.open();
    ShowStoneGrid(q);
}

// Expects a query that is already open. The cells must keep the order of the headings set in
// TombStClick.
void TombstoneScreen::ShowStoneGrid(data::Query& orders)
{
    resetGrid(StoneGrid);
    data::Connection& db = m_form.db();
    if (!db.isOpen())
        db.open();
    int row = 0;
    for (data::Query& o : orders.rows()) {
        if (++row >= StoneGrid.rowCount())
            StoneGrid.setRowCount(row + 1);
        StoneGrid.setRowCells(row, {o.field("tranid").asString(), o.field("Deceased").asString(),
                                    gridDate(o.field("DateDeath")), o.field("StoneNr").asString(),
                                    gridDate(o.field("ErectDate")), o.field("Branch").asString(),
                                    o.field("AuthNo").asString()});
    }
    m_form.desktop().processMessages();
}

ui::RadioButton& TombstoneScreen::listButton(StoneList list)
{
    // Indexed by the value of the StoneList, so the buttons must stand in the order of the enum:
    // ToCut is 2 and finds WaitCut. The assertion checks the number of buttons, not their order.
    ui::RadioButton* const buttons[] = {&WaitClaim, &WaitAuth,    &WaitCut, &RadioButton3,  &RadioButton15,
                                        &WaitErect, &WaitCollect, &StDone,  &RadioButton16, &RadioButton17};
    static_assert(std::size(buttons) == kStoneLists.size());
    return *buttons[static_cast<std::size_t>(list)];
}

std::optional<StoneList> TombstoneScreen::checkedList()
{
    for (StoneList list : kStoneLists)
        if (listButton(list).checked())
            return list;
    return std::nullopt;
}

// Reached by a click, by the branch box, or with a button not yet checked. In the last case the
// method only checks the button and returns; the click this sets off calls it again, and that
// second call draws the list, so the rows are read once.
void TombstoneScreen::showList(StoneList list)
{
    ui::RadioButton& own = listButton(list);
    for (StoneList other : kStoneLists)
        if (other != list)
            listButton(other).setChecked(false);
    // Checking an unchecked button runs its click, which shows the list.
    if (!own.checked()) {
        own.setChecked(true);
        return;
    }
    // One value decides both the select's text and the binding, which keeps the two in step. It is
    // false for "Not yet claimed" whatever the box says.
    const bool narrow = branchApplies(list) && narrowed();
    showRows(stoneListSelect(list, narrow), narrow,
             list == StoneList::ReturnToWorkshop
                 ? std::optional<QDate>(returnCutoff(m_form.desktop().clock().now().date()))
                 : std::nullopt);
}

// These handlers run for a click and also when showList checks a button, so each must name the
// list that listButton gives for that button.
void TombstoneScreen::WaitClaimClick() { showList(StoneList::NotClaimed); }
void TombstoneScreen::WaitAuthClick() { showList(StoneList::WaitingAuth); }
void TombstoneScreen::WaitCutClick() { showList(StoneList::ToCut); }
void TombstoneScreen::RadioButton3Click() { showList(StoneList::ToFinish); }
void TombstoneScreen::RadioButton15Click() { showList(StoneList::ToTransport); }
void TombstoneScreen::WaitErectClick() { showList(StoneList::ToErect); }
void TombstoneScreen::WaitCollectClick() { showList(StoneList::ToCollect); }
void TombstoneScreen::StDoneClick() { showList(StoneList::Erected); }
void TombstoneScreen::RadioButton16Click() { showList(StoneList::ReturnToWorkshop); }
void TombstoneScreen::RadioButton17Click() { showList(StoneList::BackAtWorkshop); }

void TombstoneScreen::ComboBox147Change()
{
    // Every list follows the branch box, the two return lists included.
    for (StoneList list : {StoneList::ToFinish, StoneList::ToCut, StoneList::WaitingAuth, StoneList::NotClaimed,
                           StoneList::Erected, StoneList::ToTransport, StoneList::ToErect, StoneList::ToCollect,
                           StoneList::ReturnToWorkshop, StoneList::BackAtWorkshop})
        if (listButton(list).checked()) {
            // The button is already checked, so showList goes straight to the rows with the new
            // branch. With no button checked the grid keeps what it shows.
            showList(list);
            return;
        }
}

void TombstoneScreen::CloseStoneClick()
{
    TombPan.hide();
    data::Connection& db = m_form.db();
    // Made sure of first, so that the exit is recorded.
    if (!db.isOpen())
        db.open();
    // The member is left empty here, while the search's audit rows carry the current one.
    data::WriteAuditRow(db, {m_form.login.UserName, m_form.login.mymac, QString()}, QStringLiteral("Tombstone exit."));
}

} // namespace tombstones
