// The small handlers that keep an order's fields consistent while the
// operator edits the two detail pages: the stone code and its price, the
// wording's length and charge, the part prices and the total, the
// destination, the graveyard, the layby and the lead times, the pages.
// Nothing here writes the order but "Clear Amounts" (orderrecord.cpp).

#include "shell/tform1.h"
#include "tombstones/orderfields.h"
#include "tombstones/tombstonescreen.h"
#include "ui/wholenumber.h"

namespace tombstones {

namespace {

StoneWording wordingOf(const TombstoneScreen& s)
{
    return {s.StoneName.text(), s.StoneMess.text(), s.Edit535.text()};
}

} // namespace

void TombstoneScreen::bindFieldHandlers()
{
    StoneNr.onExit = [this] { StoneNrExit(); };
    StoneMess.onChange = [this] { StoneMessChange(); };
    Edit535.onChange = [this] { StoneMessChange(); };
    StoneMess.onExit = [this] { StoneMessExit(); };
    ComboBox115.onExit = [this] { combobox115Exit(); };
    ComboBox116.onExit = [this] { combobox116Exit(); };
    ComboBox117.onExit = [this] { combobox117Exit(); };
    ComboBox132.onExit = [this] { combobox132Exit(); };
    ComboBox133.onExit = [this] { combobox133Exit(); };
    ComboBox134.onExit = [this] { combobox134Exit(); };
    Edit494.onExit = [this] { Edit494Exit(); };
    Edit491.onExit = [this] { Edit491Exit(); };
    Edit492.onExit = [this] { Edit492Exit(); };
    Edit493.onExit = [this] { Edit493Exit(); };
    Edit495.onExit = [this] { Edit495Exit(); };
    Edit497.onExit = [this] { Edit497Exit(); };
    Edit498.onExit = [this] { Edit498Exit(); };
    Edit499.onExit = [this] { Edit499Exit(); };
    Edit501.onExit = [this] { Edit501Exit(); };
    Edit330.onExit = [this] { Edit330Exit(); };
    Edit525.onExit = [this] { Edit525Exit(); };
    Edit526.onExit = [this] { Edit526Exit(); };
    Edit524.onEnter = [this] { Edit524Enter(); };
    StoneDest.onChange = [this] { StoneDestChange(); };
    ComboBox114.onChange = [this] { combobox114Change(); };
    CheckBox402.onClick = [this] { CheckBox402Click(); };
    ErectDate.onExit = [this] { ErectDateExit(); };
    Unveil.onExit = [this] { UnveilExit(); };
    dt74.onExit = [this] { dt74Exit(); };
    Button214.onClick = [this] { Button214Click(); };
    Button273.onClick = [this] { Button273Click(); };
    Button357.onClick = [this] { Button357Click(); };
}

bool TombstoneScreen::heldToLeadTimes() const { return m_form.login.UserBranch != QLatin1String("Head Office"); }

void TombstoneScreen::StoneNrExit()
{
    if (StoneNr.text().isEmpty())
        return;
    data::Connection& db = m_form.db();
    if (StoneNew) {
        const QString code = NewOrderStoneCode(StoneNr.text());
        StoneNr.setText(code);
        const std::optional<StoneStock> stock = StockOfCode(db, code);
        if (!stock) {
            StoneNr.setText(QString());
            return;
        }
        const qint64 available = StonesAvailable(db, code, *stock);
        Edit494.setText(stock->sellPrice);
        if (available <= 0)
            for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1921, &Label1922, &Edit438})
                c->show();
        return;
    }

    const QString code = OpenOrderStoneCode(StoneNr.text());
    StoneNr.setText(code);
    const std::optional<StoneStock> stock = StockOfCode(db, code);
    if (!stock)
        return;
    if (Label1707.caption() != QLatin1String("Y")) {
        InvAmount.setText(stock->sellPrice);
        return;
    }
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
    Edit494.setText(QString::number(MemberStoneCost(price, policyPrice)));
}

void TombstoneScreen::StoneMessChange()
{
    if (StoneNr.text().size() == 3)
        StoneNr.setText(QStringLiteral("ST") + StoneNr.text());
    const StoneWording w = wordingOf(*this);
    MessLen.setCaption(MessageLengthCaption(w));
    MessLen.setFontColour(MessageTooLong(w, StoneNr.text(), Measured::Typing) ? ui::colour::Red
                                                                              : ui::colour::Default);
    if (const std::optional<qint64> charge = ExtraLetterCharge(w, StoneNr.text()))
        Edit495.setText(QString::number(*charge));
}

void TombstoneScreen::StoneMessExit()
{
    if (!MessageTooLong(wordingOf(*this), StoneNr.text(), Measured::Leaving))
        return;
    MessLen.setCaption(QStringLiteral("Message too long !"));
    MessLen.setFontColour(ui::colour::Red);
    StoneMess.setFocus();
}

void TombstoneScreen::showMessageLength()
{
    const StoneWording w = wordingOf(*this);
    MessLen.setCaption(MessageLengthCaption(w));
    MessLen.setFontColour(MessageTooLong(w, StoneNr.text(), Measured::Leaving) ? ui::colour::Red
                                                                               : ui::colour::Default);
}

void TombstoneScreen::partPrice(const ui::ComboBox& list, ui::Edit& box)
{
    box.setText(PartPrice(m_form.db(), list.text()));
}

void TombstoneScreen::combobox115Exit() { partPrice(ComboBox115, Edit491); }
void TombstoneScreen::combobox132Exit() { partPrice(ComboBox132, Edit330); }
void TombstoneScreen::combobox133Exit() { partPrice(ComboBox133, Edit524); }
void TombstoneScreen::combobox116Exit() { partPrice(ComboBox116, Edit492); }
void TombstoneScreen::combobox117Exit() { partPrice(ComboBox117, Edit493); }
void TombstoneScreen::combobox134Exit() { partPrice(ComboBox134, Edit525); }

void TombstoneScreen::Edit494Exit()
{
    QStringList boxes;
    for (const ui::Edit* e : {&Edit494, &Edit491, &Edit492, &Edit493, &Edit495, &Edit497, &Edit498, &Edit499,
                              &Edit501, &Edit330, &Edit524, &Edit525, &Edit526, &Edit623})
        boxes << e->text();
    InvAmount.setText(OrderTotal(boxes));
}

void TombstoneScreen::StoneDestChange()
{
    const QString destination = StoneDest.text().toUpper();
    Edit501.setText(destination == QLatin1String("ERECTION") ? QStringLiteral("700") : QStringLiteral("0"));
    Label1706.hide();
    Button8.setEnabled(true);
    const bool erection = destination == QLatin1String("ERECTION");
    const bool collection = destination == QLatin1String("BRANCH");
    Label312.setVisible(erection);
    ErectDate.setVisible(erection);
    Label1856.setVisible(collection);
    dt74.setVisible(collection);
    ErectDateExit();
}

void TombstoneScreen::combobox114Change()
{
    // Hiding keeps the ticks: they are still saved.
    const bool municipal = ComboBox114.text() == QLatin1String("Municipal");
    CheckBox377.setVisible(municipal);
    CheckBox378.setVisible(municipal);
}

void TombstoneScreen::CheckBox402Click()
{
    const bool layby = CheckBox402.checked();
    if (layby) {
        Button214.setEnabled(true);
        const LaybyDates d = LaybyDatesFrom(dt131.date());
        dt74.setDate(d.collection);
        ErectDate.setDate(d.erection);
        Unveil.setDate(d.unveiling);
    }
    for (ui::DateTimePicker* p : {&dt74, &ErectDate, &Unveil})
        p->setEnabled(!layby);
}

void TombstoneScreen::ErectDateExit()
{
    if (!heldToLeadTimes() || StoneDest.text() != QLatin1String("Erection"))
        return;
    const QDate now = today();
    if (DaysApart(ErectDate.date(), now) >= ErectionLeadDays)
        return;
    ErectDate.setDate(SameDayNextMonth(now));
    ErectDate.setColour(ui::colour::Red);
}

void TombstoneScreen::UnveilExit()
{
    if (!heldToLeadTimes())
        return;
    const QDate now = today();
    if (DaysApart(Unveil.date(), now) >= UnveilingLeadDays)
        return;
    Unveil.setDate(now.addDays(UnveilingLeadDays));
    dt74.setDate(now.addDays(CollectionLeadDays));
    ErectDate.setDate(now.addDays(ErectionLeadDays));
}

void TombstoneScreen::dt74Exit()
{
    if (!heldToLeadTimes())
        return;
    const QDate now = today();
    if (DaysApart(dt74.date(), now) < CollectionLeadDays) {
        dt74.setDate(SameDayNextMonth(now));
        dt74.setColour(ui::colour::Red);
    }
    ErectDate.setDate(dt74.date());
    Unveil.setDate(dt74.date().addDays(UnveilAfterCollection));
}

void TombstoneScreen::Button214Click()
{
    Panel127.show();
    Panel127.bringToFront();
    if (StoneRow != 0) {
        const bool noTrNumber = StoneAuth.text().isEmpty();
        Label2881.setVisible(noTrNumber);
        Label2882.setVisible(noTrNumber);
        Button8.setEnabled(!noTrNumber);
        Button275.setEnabled(!noTrNumber || m_form.login.UserBranch == QLatin1String("Head Office"));
    }
    Edit623.setEnabled(hasRight(129));
    auditStone(QStringLiteral("Tombstone next page : "));
}

void TombstoneScreen::Button273Click()
{
    StoneDet.show();
    StoneDet.bringToFront();
    SidePanels.Panel44.hide();
    auditStone(QStringLiteral("Tombstone prev page : "));
}

void TombstoneScreen::Button357Click()
{
    Panel1.show();
    Panel1.bringToFront();
    auditStone(QStringLiteral("Tombstone more words : "));
}

} // namespace tombstones
