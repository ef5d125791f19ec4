// Page 3's authorisation numbers: the regular "hof" number from the head
// office's counter and the after-hours "AH" number of the workstation's
// clock. Either is only shown; the save records it and takes the stock.

#include "data/branchcounter.h"
#include "data/data.h"
#include "funerals/arrangementauth.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/pagethree.h"
#include "funerals/pagethreepage.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace funerals {

namespace {

constexpr int kAuthNumberRight = 25; // Authorize Funerals

/** The first days of January, when a high number is last year's run. */
bool yearRunStarts(const QDate& today) { return today.month() == 1 && today.day() <= 9; }

} // namespace

QString regularAuthorisationNumber(qint64 sequence, const QDate& today)
{
    return QStringLiteral("hof%1/%2").arg(sequence).arg(today.year() - 2000);
}

QString TakeFuneralAuthorisationNumber(data::Connection& db, const QDate& today)
{
    const QString suffix = QStringLiteral("/%1").arg(today.year() - 2000);
    data::CounterProbe probe = data::funeralAuthProbe([&db, &suffix](qint64 candidate) {
        const QString number = QString::number(candidate) + suffix;
        data::Query q(db, QStringLiteral("SELECT tranid FROM funeral WHERE authno = :lower OR authno = :upper LIMIT 1"));
        q.bind("lower", QStringLiteral("hof") + number).bind("upper", QStringLiteral("HOF") + number).open();
        return !q.eof();
    });
    // After the new year's reset the search runs again from 1: a number
    // saved since the turn of the year is never issued twice.
    const auto search = probe.choose;
    const bool restart = yearRunStarts(today);
    probe.choose = [search, restart](qint64 candidate) {
        const qint64 number = search(candidate);
        return restart && number > 50 ? search(1) : number;
    };
    return regularAuthorisationNumber(
        data::TakeBranchCounter(db, data::BranchCounter::nextfunauth, QString::fromLatin1(data::HeadOffice), probe),
        today);
}

QString afterHoursAuthorisationNumber(const QDateTime& now)
{
    if (!afterHoursAuthorisation(now))
        return {};
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("AH%1%2%3%4%5").arg(d.day()).arg(d.month()).arg(d.year()).arg(t.hour()).arg(t.minute());
}

void ArrangementsScreen::Button591Click()
{
    m_form.login.Nowlogged = 0;
    // "Authorize" is enabled with right 25 while no number is shown.
    if (!hasRight(kAuthNumberRight) || !pageThree.AuthNo.text().isEmpty())
        return;

    // A programme quantity needs a programme type of the list.
    if (pageTwo.ProgTipe.text().size() > 1)
        selectExactly(pageTwo.ProgTipe);
    const QString programmes = pageTwo.ProgQuan.text();
    if (!programmes.isEmpty() && programmes != QLatin1String("0") && pageTwo.ProgTipe.itemIndex() < 0) {
        showInFront(pageTwo.FunArrP2);
        pageTwo.ProgTipe.setFocus();
        return;
    }

    // A chosen coffin needs its numbered unit; entering the box offers the free ones.
    if (pageThree.ComboBox236.text().isEmpty()) {
        pageThree.ComboBox236.setFocus();
        if (!pageTwo.Coffin.text().isEmpty() || !pageThree.ComboBox105.text().isEmpty() ||
            !pageTwo.ComboBox189.text().isEmpty())
            return m_form.desktop().information(
                QStringLiteral("Please choose the coffin's number under \"Coffin Stock Nr\" before authorising."));
    }

    // The day's next number, taken once.
    pageThree.AuthNo.setText(TakeFuneralAuthorisationNumber(m_form.db(), m_form.desktop().clock().now().date()));
}

void PageThree::FunauthAftClick()
{
    m_form.login.Nowlogged = 0;
    const QString number = afterHoursAuthorisationNumber(m_form.desktop().clock().now());
    if (!number.isEmpty())
        AuthNo.setText(number);
}

} // namespace funerals
