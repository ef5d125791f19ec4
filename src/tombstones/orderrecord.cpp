// An order on the two detail pages: opened from the register, started as
// a cash sale, saved and cancelled.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/changedcolumns.h"
#include "data/data.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "tombstones/nostockauth.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"

namespace tombstones {

namespace {

// Stands in the name columns for a step not yet taken: the insert writes the same word as a
// literal, so the two spellings have to stay equal. An empty name is a different value and does
// not match it.
const QString None = QStringLiteral("None");

/** The boxes of the additional wording `Panel1`, which only the screen opens. */
PageBoxes wordingBoxes(TombstoneScreen& s)
{
    using O = TombstoneOrder;
    // Load, new-order insert and update all go through this one pairing, so a wording box added
    // here is read and stored alike.
    return {{{&s.Edit555, &O::wordbase}, {&s.Edit556, &O::wordpill}, {&s.Edit557, &O::wordledg}}, {}, {}};
}

/** The column's value in the order, to bind. */
data::Value valueOf(const TombstoneOrder& o, const TombstoneOrderColumn& c)
{
    // A column points at either a text or a date member. When `text` is null, `date` is followed
    // unchecked, so an entry of the table must set one of the two.
    return c.text ? data::Value(o.*c.text) : data::Value(o.*c.date);
}

/** The columns a save writes: the insert's of a new order, else the update's. */
std::vector<const TombstoneOrderColumn*> savedColumns(bool insert)
{
    std::vector<const TombstoneOrderColumn*> columns;
    // The order of the table is kept. The result holds pointers into that table, which therefore
    // has to outlive the returned list.
    for (const TombstoneOrderColumn& c : TombstoneOrderColumns())
        if (c.written == Written::Always || c.written == (insert ? Written::OnInsert : Written::OnUpdate))
            columns.push_back(&c);
    return columns;
}

} // namespace

QDate TombstoneScreen::today() const { return m_form.desktop().clock().now().date(); }

bool TombstoneScreen::hasRight(int p) const { return shell::SecurePosition(m_form.login.SecureString, p); }

bool TombstoneScreen::managementOperator() const
{
    // Compared without regard to case, so a login typed as "ANNE" matches a listed "Anne".
    return m_form.settings().listContains(platform::EditionKey::ManagementOperators, m_form.login.UserName,
                                          Qt::CaseInsensitive);
}

// The name of the deceased comes from the box on page one at the moment of the call, so call this
// after the page is loaded and before it is filled with another order.
void TombstoneScreen::auditStone(const QString& description)
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        description + pageOne.StoneDec.text());
}

void TombstoneScreen::bindOrderHandlers()
{
    StoneGrid.onSelectCell = [this](int col, int row, bool&) { StoneGridSelectCell(col, row); };
    NewStone.onClick = [this] { NewStoneClick(); };
    pageTwo.Button8.onClick = [this] { Button8Click(); };
    pageOne.Button6.onClick = [this] { Button6Click(); };
    pageOne.Button580.onClick = [this] { Button580Click(); };
    pageOne.Button617.onClick = [this] { Button617Click(); };
}

// This sets `Button8` too, so whatever a caller did to that button earlier is overridden here.
void TombstoneScreen::setOrderLocked(bool locked)
{
    pageOne.boxes().lock(locked);
    pageTwo.boxes().lock(locked);
    pageTwo.Button8.setEnabled(!locked);
}

void TombstoneScreen::StoneGridSelectCell(int /*col*/, int row)
{
    // Clears what the previously opened order left behind, before the row is checked; a click that
    // opens nothing still resets these.
    pageTwo.Edit623.setText(QString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &pageOne.Label1690, &pageOne.Label1706, &pageOne.CheckBox377, &pageOne.CheckBox378, &SidePanels.Panel125})
        c->hide();
    Actions.PrintTomb.setEnabled(true);

    // Row 0 and below hold no order. With a row count of 5, rows 1 to 4 go on.
    if (row <= 0 || row >= StoneGrid.rowCount())
        return;
    bool isNumber = false;
    // Column 0 carries the `tranid`. An empty cell, other text or a number too large for an int
    // leaves `isNumber` false and nothing is opened.
    const int tranid = StoneGrid.cell(0, row).trimmed().toInt(&isNumber);
    if (!isNumber)
        return;

    pageTwo.fillPartLists();
    // `StoneRow` is the key that the later updates use, here and in the order request panel;
    // `StoneNew` decides between update and insert. `openOrder` sets neither, so its caller must.
    StoneRow = tranid;
    StoneNew = false;
    pageOne.RecAmount.setEnabled(false);
    openOrder(tranid, Opening::Register);
}

// Fills the pages, side panels and step buttons from one row, then narrows what may be edited.
// Returns false for an unknown `tranid` before any control is touched.
bool TombstoneScreen::openOrder(int tranid, Opening how)
{
    const shell::LoginState& login = m_form.login;
    data::Query o(m_form.db(), QStringLiteral("SELECT * FROM tombstone WHERE tranid = :id"));
    o.bind("id", tranid).open();
    if (o.eof())
        return false;

    showOrderPages();
    const TombstoneOrder order = ReadTombstoneOrder(o);
    // Kept as the order stood in the table, for the save to compare the pages against.
    openedOrder = order;
    // Page 1 before page 2: a message line's change reads the stone number.
    pageOne.load(order, hasRight(30));
    pageTwo.load(order);
    wordingBoxes(*this).load(order);
    SidePanels.load(o);
    OrderRequest.load(o);
    // Must come before the block below, which overrides some of the same buttons for an order
    // without authorisation.
    const ActionPanelState steps = Actions.set(o, how == Opening::Search);

    const QString authName = o.field("AuthName").asString();
    if (authName == None) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &Actions.PrintTomb, &Actions.BlastStone, &pageOne.StoneJob, &pageOne.InvAmount, &pageOne.StoneInv})
            c->setEnabled(false);
        // `StoneJob` was disabled just above and is opened again here, so the two blocks cannot
        // change places.
        if (steps.authorise.offered) {
            Actions.AuthNow.setEnabled(true);
            pageOne.StoneAuth.setReadOnly(false);
            pageOne.StoneJob.setEnabled(true);
            pageOne.StoneOrder.setEnabled(true);
        }
    }

    showMessageLength();

    pageTwo.Button8.setEnabled(true);
    // Locked when the order is authorised and the user sits in a branch town. While `AuthName` is
    // "None" the same user may still edit; a user outside the branch towns may edit either way.
    setOrderLocked(authName != None && isBranchTown(login.UserBranch));

    // The search counts the stock its own way.
    if (how == Opening::Register && worksForEveryBranch(login.UserBranch))
        stoneStockCheck(Opening::Register);

    // An order collected at the branch shows `dt74`, any other destination shows `ErectDate`; the
    // two sets are never visible together.
    const bool collected = pageOne.StoneDest.text().toUpper() == QLatin1String("BRANCH");
    pageOne.Label312.setVisible(!collected);
    pageOne.ErectDate.setVisible(!collected);
    pageOne.Label1856.setVisible(collected);
    pageOne.dt74.setVisible(collected);

    // Comes after the load because the audit text takes the name from page one.
    if (how == Opening::Register)
        auditStone(QStringLiteral("Tombstone opened : "));

    // Compared as text: an empty box and exactly "0" hide both buttons.
    const bool owing = !pageOne.RecAmount.text().isEmpty() && pageOne.RecAmount.text() != QLatin1String("0");
    pageOne.Button616.setVisible(owing);
    // The limit itself is excluded: on 1 March it is 31 March, so a date up to 30 March passes,
    // and past dates pass as well.
    pageOne.Button617.setVisible(owing && pageOne.dt74.date() < today().addDays(30) && managementOperator()
                                 && authName == None);
    return true;
}

// Restores the visibility and enabled states that `NewStoneClick` changed, so that an order opened
// after a cash sale does not inherit them.
void TombstoneScreen::showOrderPages()
{
    const shell::LoginState& login = m_form.login;
    pageTwo.Panel127.show();
    pageOne.StoneDet.show();
    pageOne.StoneDet.bringToFront();
    for (ui::Panel* p : {&SidePanels.Panel44, &SidePanels.Panel125, &SidePanels.Panel133, &Panel103})
        p->hide();
    // A cash sale disabled these; a stored order has its images and receipts to view.
    pageOne.Button275.setEnabled(true);
    pageOne.Button225.setEnabled(true);
    pageOne.Button10.setEnabled(true);
    pageOne.Button580.setVisible(managementOperator());
    pageTwo.Edit623.setEnabled(hasRight(129));
    pageOne.Button365.setVisible(hasRight(111));
    const bool headOfficeOrWorkshop =
        login.UserBranch == QLatin1String("Head Office") || login.UserBranch == QLatin1String("Workshop");
    pageOne.Button356.setVisible(headOfficeOrWorkshop);
    // Shown here but not hidden for other users; `NewStoneClick` is what hides it.
    if (worksForEveryBranch(login.UserBranch))
        pageOne.Button332.show();
}

// Starts from an empty order, so a field that no box stores keeps its default. A column written on
// update therefore needs a box, or the save would take the default for a change.
TombstoneOrder TombstoneScreen::orderOnPages()
{
    TombstoneOrder o;
    pageOne.store(o);
    pageTwo.store(o);
    wordingBoxes(*this).store(o);
    return o;
}

// Takes the stone number from page one, so the page must be loaded first. It compares stock on
// hand with the orders waiting for the same stone and warns without blocking anything.
void TombstoneScreen::stoneStockCheck(Opening how)
{
    data::Connection& db = m_form.db();
    // When several stock rows share a code, the one with the lowest `tranid` counts.
    data::Query stock(db, QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    stock.bind("code", pageOne.StoneNr.text()).open();
    const qint64 onhand = stock.eof() ? 0 : stock.field("onhand").asInt64();
    QString warning;
    // A code without a stock row counts as zero. A negative figure goes to the other branch and
    // ends in the second warning, since it is below one.
    if (onhand == 0) {
        warning = QStringLiteral("This stone is not in stock !");
    } else {
        // An opening counts the authorised orders not yet cut; the search every other uncut order of
        // the stone, authorised or not. Either way this one besides.
        data::Query waiting(db, how == Opening::Register
                                    ? QStringLiteral("SELECT COUNT(*) AS n FROM tombstone WHERE StoneNr = :code "
                                                     "AND StoneCut = 'None' AND AuthName <> 'None'")
                                    : QStringLiteral("SELECT COUNT(*) AS n FROM tombstone WHERE StoneNr = :code "
                                                     "AND StoneCut = 'None' AND tranid <> :self"));
        waiting.bind("code", pageOne.StoneNr.text());
        // The register's statement has no `:self`, so the key is bound for the search alone.
        if (how == Opening::Search)
            waiting.bind("self", StoneRow);
        waiting.open();
        // The one added is the order on the pages. With 3 on hand and 2 waiting, 3 is not below 3
        // and nothing shows; with 3 waiting, 3 is below 4 and the warning appears.
        if (onhand < waiting.field("n").asInt64() + 1)
            warning = QStringLiteral("Not enough stock for this stone !");
    }
    // An earlier warning is not hidden here; `StoneGridSelectCell` does that before it opens an
    // order.
    if (warning.isEmpty())
        return;
    pageOne.Label1690.setCaption(warning);
    pageOne.Label1690.setFontColour(ui::colour::Red);
    pageOne.Label1690.show();
}

// Empties both pages and switches off what needs a stored order. Nothing is written to the table
// until `Button8Click` saves.
void TombstoneScreen::NewStoneClick()
{
    const shell::LoginState& login = m_form.login;
    StoneRow = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&pageOne.Button617, &Panel1, &SidePanels.Panel44,
                                                              &SidePanels.Panel125, &SidePanels.Panel133, &Panel103,
                                                              &pageOne.Button332, &pageOne.Button616})
        c->hide();

    pageTwo.fillPartLists();

    pageTwo.Edit623.setEnabled(hasRight(129));
    pageOne.StoneAuth.setReadOnly(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &pageOne.Button275, &pageOne.Button225, &pageOne.Button10, &Actions.PrintTomb, &Actions.Button279,
             &Actions.Button280, &Actions.BlastStone, &Actions.ClaimNow, &Actions.AuthNow, &Actions.CutNow,
             &Actions.ErectNow, &pageOne.StoneOrder, &pageOne.StoneJob})
        c->setEnabled(false);

    // The first three are wording boxes that `orderOnPages` stores, so text left from the last
    // order would be saved into the new one.
    for (ui::Edit* e : {&Edit555, &Edit556, &Edit557, &Actions.Edit496, &Actions.Edit500, &Actions.Edit502,
                        &Actions.ClaimUser, &Actions.AuthName, &Actions.CutName, &Actions.ErectName})
        e->setText(QString());
    SidePanels.Memo4.setText(QString());
    // Page 1 before page 2: a message line's change reads the stone number.
    const QDate now = today();
    pageOne.startNew(now);
    pageTwo.startNew(now);
    for (ui::CheckBox* c : {&Actions.StoneClaimed, &Actions.SelAuth, &Actions.SelStoneCut, &Actions.SelErect})
        c->setChecked(false);

    pageOne.Edit813.setReadOnly(!hasRight(30));
    pageOne.Button580.setVisible(managementOperator());
    pageOne.Button365.setVisible(hasRight(111));
    pageOne.Button356.setVisible(login.UserBranch == QLatin1String("Head Office")
                                 || login.UserBranch == QLatin1String("Workshop"));

    // Makes the next save insert a row instead of updating one.
    StoneNew = true;
    // The order opened before may have left the pages locked.
    setOrderLocked(false);
    pageTwo.Button8.setEnabled(true);
    pageOne.ErectDate.setColour(ui::colour::White);
    pageTwo.Panel127.show();
    pageOne.StoneDet.show();
    pageOne.StoneDet.bringToFront();
    // No destination yet: neither date box until one is chosen.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&pageOne.Label312, &pageOne.ErectDate, &pageOne.Label1856, &pageOne.dt74})
        c->hide();
}

// Writes the TR number, checks the required boxes, then inserts a new order or updates the opened
// one. A check that fails returns with the pages still open.
void TombstoneScreen::Button8Click()
{
    const shell::LoginState& login = m_form.login;
    data::Connection& db = m_form.db();

    // The TR number is written first and stays written whatever follows.
    if (hasRight(30) && !pageOne.StoneAuth.text().isEmpty()) {
        data::Query q(db, QStringLiteral("UPDATE tombstone SET AuthNo = :auth, hotnr = :hot WHERE tranid = :id"));
        q.bind("auth", pageOne.StoneAuth.text()).bind("hot", pageOne.Edit813.text()).bind("id", StoneRow).execSql();
    }

    const bool roadAccess = pageOne.Edit505.text().size() >= 2;
    pageOne.Label1815.setFontColour(roadAccess ? ui::colour::Black : ui::colour::Red);
    const bool erection = pageOne.StoneDest.text().toUpper() == QLatin1String("ERECTION");
    // The obstruction answer is asked for an erection alone. With "Erection", a single letter in
    // `Edit498` turns the label red and stops the save; with "Branch" an empty box passes.
    const bool obstruction = !erection || pageTwo.Edit498.text().size() >= 2;
    pageTwo.Label1810.setFontColour(obstruction ? ui::colour::Black : ui::colour::Red);
    // Held back rather than returned on at once, so both labels are coloured and the checks below
    // still run.
    const bool required = roadAccess && obstruction;

    Label1694.hide();

    // The least that passes is 6 characters of name, 10 of cell number and 6 in `ComboBox114`.
    if (pageOne.PurName.text().size() <= 5 || pageOne.PurCell.text().size() <= 9
        || pageOne.ComboBox114.text().size() <= 5)
        return;
    // "Municipal" needs both boxes ticked; any other choice skips this test.
    if (pageOne.ComboBox114.text() == QLatin1String("Municipal")
        && !(pageOne.CheckBox377.checked() && pageOne.CheckBox378.checked()))
        return;

    // The number is spent only by a save that writes the order, so that a
    // missing road access does not use it up.
    if (StoneNew && pageOne.Edit438.visible() && required && !SpendNoStockNumber(db, pageOne.Edit438.text())) {
        pageOne.Label1922.setCaption(QStringLiteral("Auth nr not valid or already used !"));
        pageOne.Label1922.setFontColour(ui::colour::Red);
        return;
    }

    pageOne.Label1706.hide();
    if (!required)
        return;

    TombstoneOrder order = orderOnPages();
    if (StoneNew) {
        // A new order owes its whole total.
        order.balance = order.InvAmount;
        const std::vector<const TombstoneOrderColumn*> columns = savedColumns(true);
        QStringList names, params;
        for (const TombstoneOrderColumn* c : columns) {
            // Names and placeholders grow in the same loop, so the nth name meets the nth value: a
            // column `StoneNr` adds its quoted name to one list and `:StoneNr` to the other.
            names << QLatin1Char('`') + QString::fromLatin1(c->name) + QLatin1Char('`');
            params << QLatin1Char(':') + QString::fromLatin1(c->name);
        }
        // Every other column is null, the steps not taken excepted.
        data::Query q(db, QStringLiteral("INSERT INTO tombstone (%1, AuthName, StoneCut, StoneErect, stonedone, "
                                         "transname, Claimed, `user`, compdate, funname, docrecwho, retname, reusewho) "
                                         "VALUES (%2, 'None', 'None', 'None', 'None', 'None', :operator, :operator, "
                                         "CURRENT_TIMESTAMP, NULL, NULL, NULL, NULL)")
                              .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (const TombstoneOrderColumn* c : columns)
            q.bind(c->name, valueOf(order, *c));
        // One name fills two places: the user who saves a new order becomes both its `user` and
        // its `Claimed`.
        q.bind("operator", login.UserName).execSql();
        pageOne.StoneDet.hide();
        pageTwo.Panel127.hide();
        auditStone(QStringLiteral("Tombstone new : "));
        return;
    }

    std::vector<data::ColumnEdit> columns;
    // Each edit pairs the value read at opening with the value now on the pages, which is what
    // tells a changed column from an untouched one.
    for (const TombstoneOrderColumn* c : savedColumns(false))
        columns.push_back({QString::fromLatin1(c->name), valueOf(openedOrder, *c), valueOf(order, *c)});
    data::UpdateChangedColumns(db, QStringLiteral("tombstone"), QString::number(StoneRow), columns);
    // The next save must compare with what was just stored, not with the first opening.
    openedOrder = order;
    auditStone(QStringLiteral("Tombstone updated : "));

    // An invoice number is given at the first update after authorisation, when the order has none
    // yet. Both an empty name and "None" mean not authorised.
    if (pageOne.StoneInv.text().isEmpty() && !Actions.AuthName.text().isEmpty() && Actions.AuthName.text() != None) {
        try {
            // The counter is taken from the head office row whatever the user's branch, so all
            // branches share one number series.
            const qint64 invoice = data::TakeBranchCounter(db, data::BranchCounter::tombinv, QStringLiteral("Head Office"));
            data::Query inv(db, QStringLiteral("UPDATE tombstone SET InvNr = :inv WHERE tranid = :id"));
            inv.bind("inv", QString::number(invoice)).bind("id", StoneRow).execSql();
            // Filling the box also keeps a further save from taking a second number.
            pageOne.StoneInv.setText(QString::number(invoice));
        } catch (const data::MissingBranchRow&) {
            // Without the head office row there is no counter: the order keeps no invoice number.
        }
    }
    pageOne.StoneDet.hide();
    pageTwo.Panel127.hide();
    // An empty name and the four letters of "None" both fall under 5 and count as unclaimed, so
    // the saving user takes the claim. An existing claim is left alone.
    if (Actions.ClaimUser.text().size() < 5) {
        data::Query claim(db, QStringLiteral("UPDATE tombstone SET Claimed = :operator, ClaimDate = CURRENT_TIMESTAMP "
                                             "WHERE tranid = :id"));
        claim.bind("operator", login.UserName).bind("id", StoneRow).execSql();
    }
}

void TombstoneScreen::Button580Click()
{
    // Shown only to the management operators; the handler holds to the list as well.
    if (!managementOperator())
        return;
    pageOne.Edit494.setText(QString());
    pageOne.InvAmount.setText(QString());
    pageOne.RecAmount.setText(QString());
    // Written at once, without waiting for a save. The boxes are emptied while the row gets '0' in
    // both columns.
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET InvAmount = '0', balance = '0' WHERE tranid = :id"));
    q.bind("id", StoneRow).execSql();
}

void TombstoneScreen::Button617Click()
{
    // Repeats the condition under which `openOrder` shows the button, so the claim is released for
    // management operators alone.
    if (!managementOperator())
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET Claimed = NULL, ClaimDate = NULL WHERE tranid = :id"));
    q.bind("id", StoneRow).execSql();
    pageOne.Button617.hide();
}

// Closes the pages without writing to the order. What `Button580Click` or `Button617Click` already
// stored is not undone.
void TombstoneScreen::Button6Click()
{
    SidePanels.Panel44.hide();
    pageOne.StoneDet.hide();
    pageTwo.Panel127.hide();
    auditStone(QStringLiteral("Tombstone cancelled new / edit : "));
}

} // namespace tombstones
