// Each order page's boxes against the order's columns (the one table an
// opening fills them from and Save reads them into), and the handlers that
// act on one page only: the stone code and its price, the graveyard's
// confirmations and the lead times of page 1, the part lists and their prices
// of page 2.

#include "data/data.h"
#include "shell/tform1.h"
#include "tombstones/orderfields.h"
#include "tombstones/orderpages.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace tombstones {

// Which column a box shows comes from the member pointer in its table row, so a new field needs a
// row in boxes() and no change here. A box's change handler may write another box, so where two
// rows affect each other the later row wins.
void PageBoxes::load(const TombstoneOrder& o) const
{
    for (const auto& e : edits)
        e.box->setText(o.*e.column);
    for (const auto& l : lists)
        l.box->setText(o.*l.column);
    for (const auto& d : dates)
        d.box->setDate(o.*d.column);
}

// Each listed box is read, disabled and hidden ones included. Columns without a row keep what `o`
// already holds, so the caller passes the order being edited rather than a blank one.
void PageBoxes::store(TombstoneOrder& o) const
{
    for (const auto& e : edits)
        o.*e.column = e.box->text();
    for (const auto& l : lists)
        o.*l.column = l.box->text();
    for (const auto& d : dates)
        o.*d.column = d.box->date();
}

// Contents alone are reset; whether a box is enabled, visible or coloured stays as it was.
void PageBoxes::clear(const QDate& day) const
{
    for (const auto& e : edits)
        e.box->setText(QString());
    for (const auto& l : lists)
        l.box->setText(QString());
    for (const auto& d : dates)
        d.box->setDate(day);
}

void PageBoxes::lock(bool locked) const
{
    // A generic lambda, because the three lists hold rows of different types. A row marked Never
    // is skipped in both directions, so unlocking does not enable a box that was disabled for
    // another reason.
    const auto apply = [locked](const auto& boxes) {
        for (const auto& b : boxes)
            if (b.lock == Lock::OnceAuthorised)
                b.box->setEnabled(!locked);
    };
    apply(edits);
    apply(lists);
    apply(dates);
}

// Built afresh on each call and holding pointers to this page's own controls, so the result must
// not outlive the page.
PageBoxes OrderDetailsPage::boxes()
{
    using O = TombstoneOrder;
    // A row that leaves out its third value gets Lock::Never from PageBox's default.
    constexpr Lock Locks = Lock::OnceAuthorised;
    return {
        {{&Edit442, &O::decid},
         {&StoneDec, &O::Deceased, Locks},
         {&StoneClaim, &O::BranchClaim, Locks},
         {&StoneAuth, &O::AuthNo},
         {&Edit813, &O::hotnr},
         {&StoneNr, &O::StoneNr, Locks},
         {&StoneOrder, &O::TombStoneOrder},
         {&StoneJob, &O::JobNo},
         {&StoneInv, &O::InvNr},
         {&BranchRef, &O::BranchRef, Locks},
         {&PurName, &O::Purchaser, Locks},
         {&PurTelW, &O::PurTelW, Locks},
         {&PurTelH, &O::PurTelH, Locks},
         {&PurCell, &O::PurTelC, Locks},
         {&ArrangeName, &O::ArrangeName},
         {&ArrangeTel, &O::ArrangeContact},
         {&ErectAdd, &O::ErectionAddress, Locks},
         {&Edit488, &O::gpse},
         {&Edit489, &O::gpss},
         {&Edit504, &O::odoest},
         {&Edit505, &O::roadacc},
         {&Edit494, &O::stoneam},
         {&Edit501, &O::baseam},
         {&InvAmount, &O::InvAmount},
         {&RecAmount, &O::balance}},
        {{&StoneBr, &O::Branch, Locks},
         {&StoneDest, &O::Destination, Locks},
         {&ComboBox114, &O::yard},
         {&GraveClean, &O::GraveCleaned, Locks},
         {&GraveCover, &O::GraveCover, Locks}},
        {{&StoneDeath, &O::DateDeath, Locks},
         {&StoneFun, &O::DateFun, Locks},
         {&StoneRec, &O::DateRec, Locks},
         {&ErectDate, &O::ErectDate, Locks},
         {&Unveil, &O::UnVeilDate, Locks},
         {&dt74, &O::coldate}},
    };
}

void OrderDetailsPage::load(const TombstoneOrder& o, bool mayChangeNumbers)
{
    boxes().load(o);
    // An invalid date gives an empty caption, since QDate turns it into empty text.
    Label1688.setCaption(o.DateRec.toString(QStringLiteral("dd/MM/yyyy")));
    // These two captions are working state: StoneNrExit reads Label1707 for "Y" and Label1708 for
    // the policy's stone code when it prices an open order.
    Label1707.setCaption(o.ismemb);
    Label1708.setCaption(o.membstone);
    Label1812.setCaption(o.funname);

    Edit813.setReadOnly(!mayChangeNumbers);
    StoneAuth.setReadOnly(!mayChangeNumbers);
    Label2881.setVisible(o.AuthNo.isEmpty());
    // Unveil is one of the boxes that lock, so this line undoes a lock applied earlier. A lock
    // meant for this order has to be applied after load().
    dt74.setEnabled(true);
    Unveil.setEnabled(true);
    // A number shown for an earlier order must not stay on the page of this one.
    const bool noStockShown = o.stnostauth.size() > 5;
    // The number counts as given from six characters on: "123456" shows all three controls,
    // "12345" hides them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1921, &Label1922, &Edit438})
        c->setVisible(noStockShown);
    Label1922.setCaption(QStringLiteral("Enter your auth nr here"));
    Label1922.setFontColour(ui::colour::Default);
    Edit438.setText(noStockShown ? o.stnostauth : QString());
    // `osize` holds one character for each tick, and any character but '0' means ticked. "10"
    // ticks the first alone, "1" does the same as the second character is missing, and empty text
    // ticks neither.
    CheckBox377.setChecked(o.osize.size() >= 1 && o.osize.at(0) != QLatin1Char('0'));
    CheckBox378.setChecked(o.osize.size() >= 2 && o.osize.at(1) != QLatin1Char('0'));
}

void OrderDetailsPage::store(TombstoneOrder& o)
{
    boxes().store(o);
    o.stnostauth = Edit438.text();
    // Two characters are written whatever the graveyard is, from "00" to "11", in the positions
    // load() reads. The first is made a QString so that the + joins text.
    o.osize = QString(CheckBox377.checked() ? '1' : '0') + QChar(CheckBox378.checked() ? '1' : '0');
}

// Resets by hand what boxes() does not list: the notices, the no-stock number, the state captions
// and the ticks.
void OrderDetailsPage::startNew(const QDate& today)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2881, &Label1921, &Label1922, &Edit438,
                                                              &Label1690, &Label1706})
        c->hide();
    Edit438.setText(QString());
    Label1922.setCaption(QStringLiteral("Enter your auth nr here"));
    Label1922.setFontColour(ui::colour::Default);
    boxes().clear(today);
    Label1688.setCaption(QString());
    Label1812.setCaption(QString());
    // Unticked as well as hidden, because store() saves a tick whether or not it shows. Hidden
    // agrees with the graveyard list, which clear() has just emptied.
    for (ui::CheckBox* c : {&CheckBox377, &CheckBox378}) {
        c->setChecked(false);
        c->hide();
    }
    // With "N" StoneNrExit does not reach the policy-stone comparison, so the text left in
    // Label1708 plays no part.
    Label1707.setCaption(QStringLiteral("N"));
    Label1815.setFontColour(ui::colour::Black);
}

// The handlers capture `this`, so the page has to stay at the same address for as long as its
// controls can call them.
void OrderDetailsPage::bindHandlers()
{
    StoneNr.onExit = [this] { StoneNrExit(); };
    ComboBox114.onChange = [this] { combobox114Change(); };
    ErectDate.onExit = [this] { ErectDateExit(); };
    Unveil.onExit = [this] { UnveilExit(); };
    dt74.onExit = [this] { dt74Exit(); };
}

// The two kinds of order are priced into different boxes. A new order puts the stock price in
// Edit494 and leaves InvAmount alone; an open order fills InvAmount, and Edit494 too when a member
// chose a stone other than the policy's.
void OrderDetailsPage::StoneNrExit()
{
    if (StoneNr.text().isEmpty())
        return;
    data::Connection& db = m_form.db();
    if (m_newOrder) {
        const QString code = NewOrderStoneCode(StoneNr.text());
        // The completed code goes back into the box, so it is also what store() saves.
        StoneNr.setText(code);
        const std::optional<StoneStock> stock = StockOfCode(db, code);
        // A new order may not keep an unknown code: the box is emptied and no price changes. On an
        // open order, further down, an unknown code stays and just the pricing is skipped.
        if (!stock) {
            StoneNr.setText(QString());
            return;
        }
        const qint64 available = StonesAvailable(db, code, *stock);
        Edit494.setText(stock->sellPrice);
        // With 2 on hand and 2 orders counted against them, 0 are left and the warning shows with
        // the box for an authorisation number. The code and price stay in place.
        if (available <= 0)
            for (ui::Control* c :
                 std::initializer_list<ui::Control*>{&Label1921, &Label1922, &Edit438})
                c->show();
        return;
    }

    const QString code = OpenOrderStoneCode(StoneNr.text());
    StoneNr.setText(code);
    const std::optional<StoneStock> stock = StockOfCode(db, code);
    if (!stock)
        return;
    // For anyone but a member the price is copied as stored text, without conversion, so a price
    // that is no whole number does not fail here.
    if (Label1707.caption() != QLatin1String("Y")) {
        InvAmount.setText(stock->sellPrice);
        return;
    }
    // A member who takes the policy's own stone owes nothing for it; Edit494 keeps its value.
    if (Label1708.caption() == code) {
        InvAmount.setText(QStringLiteral("0"));
        return;
    }
    // Every figure is read before a box changes, so that a price that is no
    // whole number, or a policy stone without a stock row, leaves them all.
    const qint64 price = ui::wholeNumber(stock->sellPrice);
    // A policy stone without a stock row has no price: the conversion of nothing fails.
    const std::optional<StoneStock> policyStone = StockOfCode(db, Label1708.caption());
    const qint64 policyPrice = ui::wholeNumber(policyStone ? policyStone->sellPrice : QString());
    InvAmount.setText(stock->sellPrice);
    // A stone of 5000 against a policy stone of 3000 gives 5000 - 2400 = 2600 here, while
    // InvAmount shows the full 5000.
    Edit494.setText(QString::number(MemberStoneCost(price, policyPrice)));
}

// The lead-time handlers take the day from the desktop's clock, each reading it once so that its
// checks and new dates agree.
QDate OrderDetailsPage::today() const { return m_form.desktop().clock().now().date(); }

// The comparison is exact and case-sensitive, so an empty or differently written branch name is
// held to the lead times.
bool OrderDetailsPage::heldToLeadTimes() const { return m_form.login.UserBranch != QLatin1String("Head Office"); }

void OrderDetailsPage::combobox114Change()
{
    // Hiding keeps the ticks: they are still saved.
    const bool municipal = ComboBox114.text() == QLatin1String("Municipal");
    CheckBox377.setVisible(municipal);
    CheckBox378.setVisible(municipal);
}

void OrderDetailsPage::ErectDateExit()
{
    // With any destination but "Erection" the date is left as typed.
    if (!heldToLeadTimes() || StoneDest.text() != QLatin1String("Erection"))
        return;
    const QDate now = today();
    if (DaysApart(ErectDate.date(), now) >= ErectionLeadDays)
        return;
    // On 15 March a date of 10 April is 26 days off and becomes 15 April; one exactly 30 days off
    // is kept. On 31 March the conversion fails before the box or its colour changes.
    ErectDate.setDate(SameDayNextMonth(now));
    ErectDate.setColour(ui::colour::Red);
}

void OrderDetailsPage::UnveilExit()
{
    if (!heldToLeadTimes())
        return;
    const QDate now = today();
    // 37 is the 30 days to the collection plus the 7 from there to the unveiling. At 36 days or
    // fewer all three dates are set again, otherwise none is touched.
    if (DaysApart(Unveil.date(), now) >= UnveilingLeadDays)
        return;
    // On 1 March this gives an unveiling on 7 April, with collection and erection on 31 March.
    // Counting days, unlike SameDayNextMonth, yields a valid date on any day of the month.
    Unveil.setDate(now.addDays(UnveilingLeadDays));
    dt74.setDate(now.addDays(CollectionLeadDays));
    ErectDate.setDate(now.addDays(ErectionLeadDays));
}

void OrderDetailsPage::dt74Exit()
{
    if (!heldToLeadTimes())
        return;
    const QDate now = today();
    if (DaysApart(dt74.date(), now) < CollectionLeadDays) {
        dt74.setDate(SameDayNextMonth(now));
        dt74.setColour(ui::colour::Red);
    }
    // Runs even when the collection date was far enough ahead, replacing dates typed in the other
    // two boxes. It must follow the correction above, since it reads the box: a collection on 10
    // May gives an erection on 10 May and an unveiling on 17 May.
    ErectDate.setDate(dt74.date());
    Unveil.setDate(dt74.date().addDays(UnveilAfterCollection));
}

// The comments memo and the layby tick are of kinds the three lists cannot hold, so load() and
// store() handle them beside the table. Just the wording and its two dates lock; parts and charges
// stay open.
PageBoxes OrderPartsPage::boxes()
{
    using O = TombstoneOrder;
    constexpr Lock Locks = Lock::OnceAuthorised;
    // The charges after the message lines: a line's change may write the
    // extra-letter charge, which the opening and the emptying then set.
    return {
        {{&StoneName, &O::StoneName, Locks},
         {&StoneMess, &O::StoneMess, Locks},
         {&Edit535, &O::stonemess2, Locks},
         {&Edit491, &O::curbam},
         {&Edit330, &O::ledgeam2},
         {&Edit524, &O::ledgeam3},
         {&Edit492, &O::ledgeam},
         {&Edit493, &O::erecam},
         {&Edit525, &O::baseam2},
         {&Edit495, &O::wordam},
         {&Edit497, &O::transam},
         {&Edit498, &O::obsam},
         {&Edit499, &O::angam},
         {&Edit527, &O::addwork},
         {&Edit526, &O::addworkam},
         {&Edit623, &O::latefee}},
        {{&ComboBox115, &O::curb},
         {&ComboBox132, &O::ledger2},
         {&ComboBox133, &O::ledger3},
         {&ComboBox116, &O::ledger},
         {&ComboBox117, &O::bass},
         {&ComboBox134, &O::bass2}},
        {{&StoneDat1, &O::StoneDate1, Locks},
         {&StoneDat2, &O::StoneDate2, Locks},
         {&dt130, &O::laybdate1},
         {&dt131, &O::laybdate2}},
    };
}

void OrderPartsPage::load(const TombstoneOrder& o)
{
    boxes().load(o);
    TombCom.setText(o.Comment);

    // The layby box last: ticking it fixes the dates from the last payment date.
    const bool noTrNumber = o.AuthNo.isEmpty();
    Label2882.setVisible(noTrNumber);
    // Set on each opening, so an order with a number gets Save back after one without.
    Button8.setEnabled(!noTrNumber);
    CheckBox402.setChecked(o.layb == QLatin1String("Y"));
}

void OrderPartsPage::store(TombstoneOrder& o)
{
    boxes().store(o);
    o.Comment = TombCom.text();
    // load() ticks the box for exactly "Y", so a stored value of any other kind, empty included,
    // is written back as "N".
    o.layb = CheckBox402.checked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void OrderPartsPage::startNew(const QDate& today)
{
    boxes().clear(today);
    // The layby's last payment date starts six months on.
    dt131.setDate(today.addMonths(6));
    CheckBox402.setChecked(false);
    Label1810.setFontColour(ui::colour::Black);
}

// Prices are looked up on leaving a list, not on each change within it.
void OrderPartsPage::bindHandlers()
{
    ComboBox115.onExit = [this] { combobox115Exit(); };
    ComboBox116.onExit = [this] { combobox116Exit(); };
    ComboBox117.onExit = [this] { combobox117Exit(); };
    ComboBox132.onExit = [this] { combobox132Exit(); };
    ComboBox133.onExit = [this] { combobox133Exit(); };
    ComboBox134.onExit = [this] { combobox134Exit(); };
}

void OrderPartsPage::fillPartLists()
{
    // One query serves all the lists passed in, which therefore show the same items. The statement
    // has no ORDER BY, so the order is whatever the database returns.
    const auto fill = [this](const char* prefix, std::initializer_list<ui::ComboBox*> lists) {
        data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE :prefix"));
        // "BA0" becomes the pattern "BA0%", which matches any stock code beginning with those
        // three characters.
        q.bind("prefix", QString::fromLatin1(prefix) + QLatin1Char('%')).open();
        QStringList items;
        for (data::Query& r : q.rows())
            items << r.field("description").asString();
        for (ui::ComboBox* list : lists)
            list->setItems(items);
    };
    // The first list's count decides for the whole group, so lists that share items must be filled
    // together. A prefix with fewer than two matches is queried again on the next call.
    if (ComboBox117.count() < 2)
        fill("BA0", {&ComboBox117, &ComboBox134});
    if (ComboBox116.count() < 2)
        fill("LE0", {&ComboBox116});
    if (ComboBox115.count() < 2)
        fill("CU0", {&ComboBox115, &ComboBox132, &ComboBox133});
}

void OrderPartsPage::partPrice(const ui::ComboBox& list, ui::Edit& box)
{
    // Replaces whatever stands in the box, a price typed by hand included.
    box.setText(PartPrice(m_form.db(), list.text()));
}

// Each pairing here has to match the row order in which place() sets the price boxes beside the
// lists.
void OrderPartsPage::combobox115Exit() { partPrice(ComboBox115, Edit491); }
void OrderPartsPage::combobox132Exit() { partPrice(ComboBox132, Edit330); }
void OrderPartsPage::combobox133Exit() { partPrice(ComboBox133, Edit524); }
void OrderPartsPage::combobox116Exit() { partPrice(ComboBox116, Edit492); }
// Edit493 is stored in `erecam`, although it stands beside the first base size; `baseam` belongs
// to Edit501 on page 1.
void OrderPartsPage::combobox117Exit() { partPrice(ComboBox117, Edit493); }
void OrderPartsPage::combobox134Exit() { partPrice(ComboBox134, Edit525); }

} // namespace tombstones
