// The small handlers that keep an order's fields consistent while the
// operator edits the two detail pages: the stone code and its price, the
// wording's length and charge, the part prices and the total, the
// destination, the graveyard, the layby and the lead times, the pages.
// Nothing here writes the order but "Clear Amounts" (orderrecord.cpp).

#include "shell/tform1.h"
#include "tombstones/orderfields.h"
#include "tombstones/tombstonescreen.h"

namespace tombstones {

namespace {

// A snapshot of the three text boxes. Handlers take it once and pass it to the length, limit and
// charge functions, so that these judge the same text.
StoneWording wordingOf(const TombstoneScreen& s)
{
    return {s.pageTwo.StoneName.text(), s.pageTwo.StoneMess.text(), s.pageTwo.Edit535.text()};
}

} // namespace

void TombstoneScreen::bindFieldHandlers()
{
    // The pages bind their own controls first, so an event set in both places keeps the handler
    // given below.
    pageOne.bindHandlers();
    pageTwo.bindHandlers();
    pageTwo.StoneMess.onChange = [this] { StoneMessChange(); };
    pageTwo.Edit535.onChange = [this] { StoneMessChange(); };
    pageTwo.StoneMess.onExit = [this] { StoneMessExit(); };
    pageOne.Edit494.onExit = [this] { Edit494Exit(); };
    pageTwo.Edit491.onExit = [this] { Edit491Exit(); };
    pageTwo.Edit492.onExit = [this] { Edit492Exit(); };
    pageTwo.Edit493.onExit = [this] { Edit493Exit(); };
    pageTwo.Edit495.onExit = [this] { Edit495Exit(); };
    pageTwo.Edit497.onExit = [this] { Edit497Exit(); };
    pageTwo.Edit498.onExit = [this] { Edit498Exit(); };
    pageTwo.Edit499.onExit = [this] { Edit499Exit(); };
    pageOne.Edit501.onExit = [this] { Edit501Exit(); };
    pageTwo.Edit330.onExit = [this] { Edit330Exit(); };
    pageTwo.Edit525.onExit = [this] { Edit525Exit(); };
    pageTwo.Edit526.onExit = [this] { Edit526Exit(); };
    pageTwo.Edit524.onEnter = [this] { Edit524Enter(); };
    pageOne.StoneDest.onChange = [this] { StoneDestChange(); };
    pageTwo.CheckBox402.onClick = [this] { CheckBox402Click(); };
    pageOne.Button214.onClick = [this] { Button214Click(); };
    pageTwo.Button273.onClick = [this] { Button273Click(); };
    pageTwo.Button357.onClick = [this] { Button357Click(); };
}

void TombstoneScreen::StoneMessChange()
{
    // Three characters are taken as a code without its prefix: "012" becomes "ST012". This must
    // come before the charge, which looks for "ST003"; a bare "003" would be charged from 80
    // letters instead of 60.
    if (pageOne.StoneNr.text().size() == 3)
        pageOne.StoneNr.setText(QStringLiteral("ST") + pageOne.StoneNr.text());
    const StoneWording w = wordingOf(*this);
    pageTwo.MessLen.setCaption(MessageLengthCaption(w));
    pageTwo.MessLen.setFontColour(MessageTooLong(w, pageOne.StoneNr.text(), Measured::Typing) ? ui::colour::Red
                                                                                              : ui::colour::Default);
    if (const std::optional<qint64> charge = ExtraLetterCharge(w, pageOne.StoneNr.text()))
        pageTwo.Edit495.setText(QString::number(*charge));
}

void TombstoneScreen::StoneMessExit()
{
    // Leaving is judged more loosely than typing for the short message codes. With code "03" a
    // measure of 65 is red while typing (over 60) but lets the operator go on (not over 70).
    if (!MessageTooLong(wordingOf(*this), pageOne.StoneNr.text(), Measured::Leaving))
        return;
    pageTwo.MessLen.setCaption(QStringLiteral("Message too long !"));
    pageTwo.MessLen.setFontColour(ui::colour::Red);
    pageTwo.StoneMess.setFocus();
}

// Refreshes the caption and its colour without side effects: unlike `StoneMessChange` it touches
// neither the stone code nor the charge, and it applies the leaving limit.
void TombstoneScreen::showMessageLength()
{
    const StoneWording w = wordingOf(*this);
    pageTwo.MessLen.setCaption(MessageLengthCaption(w));
    pageTwo.MessLen.setFontColour(MessageTooLong(w, pageOne.StoneNr.text(), Measured::Leaving) ? ui::colour::Red
                                                                                               : ui::colour::Default);
}

void TombstoneScreen::Edit494Exit()
{
    // The total is rebuilt from all the listed boxes on both pages, not adjusted by a difference,
    // so calling this twice counts nothing twice. A new price box has to join this list to be
    // counted.
    QStringList boxes;
    for (const ui::Edit* e : {&pageOne.Edit494, &pageTwo.Edit491, &pageTwo.Edit492, &pageTwo.Edit493, &pageTwo.Edit495,
                              &pageTwo.Edit497, &pageTwo.Edit498, &pageTwo.Edit499, &pageOne.Edit501, &pageTwo.Edit330,
                              &pageTwo.Edit524, &pageTwo.Edit525, &pageTwo.Edit526, &pageTwo.Edit623})
        boxes << e->text();
    pageOne.InvAmount.setText(OrderTotal(boxes));
}

void TombstoneScreen::StoneDestChange()
{
    const QString destination = pageOne.StoneDest.text().toUpper();
    // The comparison ignores case. Each change of destination overwrites `Edit501`: 700 for an
    // erection, 0 for any other text, the empty one included.
    pageOne.Edit501.setText(destination == QLatin1String("ERECTION") ? QStringLiteral("700") : QStringLiteral("0"));
    pageOne.Label1706.hide();
    pageTwo.Button8.setEnabled(true);
    const bool erection = destination == QLatin1String("ERECTION");
    const bool collection = destination == QLatin1String("BRANCH");
    // "ERECTION" shows the erection date, "BRANCH" the `dt74` pair, and any other destination
    // hides both.
    pageOne.Label312.setVisible(erection);
    pageOne.ErectDate.setVisible(erection);
    pageOne.Label1856.setVisible(collection);
    pageOne.dt74.setVisible(collection);
    // Called directly, as changing the destination does not move the focus out of the date box. It
    // comes last, so whatever it sets is not overwritten here.
    pageOne.ErectDateExit();
}

void TombstoneScreen::CheckBox402Click()
{
    const bool layby = pageTwo.CheckBox402.checked();
    if (layby) {
        pageOne.Button214.setEnabled(true);
        const LaybyDates d = LaybyDatesFrom(pageTwo.dt131.date());
        pageOne.dt74.setDate(d.collection);
        pageOne.ErectDate.setDate(d.erection);
        pageOne.Unveil.setDate(d.unveiling);
    }
    // The derived dates are locked while the layby is ticked. Unticking unlocks them but keeps the
    // dates already set.
    for (ui::DateTimePicker* p : {&pageOne.dt74, &pageOne.ErectDate, &pageOne.Unveil})
        p->setEnabled(!layby);
}

void TombstoneScreen::Button214Click()
{
    pageTwo.Panel127.show();
    pageTwo.Panel127.bringToFront();
    // With `StoneRow` at 0 these labels and buttons keep their state. Otherwise an empty
    // `StoneAuth` shows both labels and disables `Button8`, and `Button275` is then enabled for a
    // Head Office login only.
    if (StoneRow != 0) {
        const bool noTrNumber = pageOne.StoneAuth.text().isEmpty();
        pageOne.Label2881.setVisible(noTrNumber);
        pageTwo.Label2882.setVisible(noTrNumber);
        pageTwo.Button8.setEnabled(!noTrNumber);
        pageOne.Button275.setEnabled(!noTrNumber || m_form.login.UserBranch == QLatin1String("Head Office"));
    }
    // Outside the block above, so it holds for `StoneRow` 0 too. Without right 129 the box is
    // disabled, but its amount still counts in the total.
    pageTwo.Edit623.setEnabled(hasRight(129));
    auditStone(QStringLiteral("Tombstone next page : "));
}

void TombstoneScreen::Button273Click()
{
    // `Panel127` is not hidden; the first page is only brought in front of it.
    pageOne.StoneDet.show();
    pageOne.StoneDet.bringToFront();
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
