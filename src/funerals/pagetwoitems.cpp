// Page 2's items priced from the stock register: the coffin within its
// lowest and highest selling price, the flowers and the shroud raised to
// their lowest, the Tarvik edition's fixed coffin prices, the mortuary
// amount's form, and the lowering devices free at the lowering moment.
// None of it writes the database or shows a message: a price outside its
// bounds is replaced by the bound.

#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/pagetwopricing.h"
#include "funerals/stockprices.h"
#include "platform/editionsettings.h"
#include "shell/busynotice.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/wholenumber.h"

#include <algorithm>

namespace funerals {

namespace {

/** The list holds the text as an item (letter case aside, as the list finds its items). */
bool isItem(const ui::ComboBox& list, const QString& text)
{
    return std::ranges::any_of(list.items(),
                               [&](const QString& item) { return item.compare(text, Qt::CaseInsensitive) == 0; });
}

} // namespace

void ArrangementsScreen::bindPageTwoPricing()
{
    pageTwo.Coffin.onChange = [this] { CoffinChange(); };
    pageTwo.CoffinAm.onExit = [this] { CoffinamExit(); };
    pageTwo.FlowerAm.onExit = [this] { FloweramExit(); };
    pageTwo.FlowerAm.onChange = [this] { FlowerAmChange(); };
    pageTwo.Shroud.onExit = [this] { ShroudExit(); };
    pageTwo.ShroudAm.onExit = [this] { ShroudAmExit(); };
    pageTwo.MortAm.onExit = [this] { MortAmExit(); };
    pageTwo.LowerDev.onEnter = [this] { LowerDevEnter(); };
    pageTwo.LowerDev.onExit = [this] { LowerDevExit(); };
    pageTwo.LowerAm.onExit = [this] { LowerAmExit(); };
}

void ArrangementsScreen::CoffinChange()
{
    if (m_form.edition != shell::Edition::Dorsql6)
        return;
    const QString coffin = pageTwo.Coffin.text();
    const bool listed = isItem(pageTwo.Coffin, coffin);
    if (const std::optional<QString> price = fixedCoffinPrice(pageOne.PolTipe.text(), coffin)) {
        pageTwo.CoffinAm.setText(*price);
    } else if (listed) {
        if (const std::optional<StockPrices> stock = firstStockRow(m_form.db(), kDescriptionIs, coffin)) {
            pageTwo.CoffinAm.setText(stock->sellPrice);
            pageTwo.OldCoffinam.setText(stock->sellPrice);
        }
    }
    // Only the firm's own policy funeral takes a coffin that the stock lists do not hold.
    const QString policyFuneral = m_form.Welcome->Label2693.caption() + QStringLiteral(" Policy");
    if (coffin.size() > 2 && !listed && pageOne.FunTipe.text() != policyFuneral)
        pageTwo.Coffin.setText(QString());
    MortAmExit();
}

void ArrangementsScreen::CoffinamExit()
{
    pageTwo.CoffinAm.setText(withCents(pageTwo.CoffinAm.text()));
    if (pageTwo.Coffin.text().size() > 3) {
        const bool exempt = m_form.settings().listContains(platform::EditionKey::CoffinPriceExemptOperators,
                                                           m_form.login.UserName, Qt::CaseInsensitive);
        pageTwo.CoffinAm.setText(
            heldWithinBounds(pageTwo.CoffinAm.text(),
                             firstStockRow(m_form.db(), kDescriptionLike, likeItself(pageTwo.Coffin.text())), exempt));
    }
    // The base that commission is added to.
    pageTwo.OldCoffinam.setText(pageTwo.CoffinAm.text());
}

void ArrangementsScreen::FloweramExit()
{
    if (pageTwo.Flower.text().size() <= 3)
        return;
    const std::optional<StockPrices> stock =
        firstStockRow(m_form.db(), kDescriptionLike, likeItself(pageTwo.Flower.text()));
    if (stock && requiredAmount(pageTwo.FlowerAm.text()) < requiredAmount(stock->minSell))
        pageTwo.FlowerAm.setText(stock->minSell);
}

void ArrangementsScreen::FlowerAmChange()
{
    if (pageTwo.Flower.text().size() <= 2)
        return;
    // Only a stock code typed into the flowers box finds a row: the amount then follows its price.
    if (const std::optional<StockPrices> stock = firstStockRow(m_form.db(), kCodeIs, pageTwo.Flower.text()))
        pageTwo.FlowerAm.setText(stock->sellPrice);
}

void ArrangementsScreen::ShroudExit()
{
    if (pageTwo.Shroud.text().size() <= 2)
        return;
    if (const std::optional<StockPrices> stock = firstStockRow(m_form.db(), kDescriptionIs, pageTwo.Shroud.text()))
        pageTwo.ShroudAm.setText(stock->sellPrice);
}

void ArrangementsScreen::ShroudAmExit()
{
    if (pageTwo.ShroudAm.text().isEmpty())
        return;
    const std::optional<StockPrices> stock =
        firstStockRow(m_form.db(), kDescriptionLike, likeItself(pageTwo.Shroud.text()));
    if (!stock)
        return;
    const qint64 minimum = ui::wholeNumber(stock->minSell);
    if (ui::wholeNumber(pageTwo.ShroudAm.text()) < minimum)
        pageTwo.ShroudAm.setText(stock->minSell);
}

void ArrangementsScreen::MortAmExit() { pageTwo.MortAm.setText(mortuaryAmount(pageTwo.MortAm.text())); }

QDateTime pickedMoment(const ui::DateTimePicker& date, const ui::DateTimePicker& time)
{
    const QTime t = time.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()));
}

QStringList ArrangementsScreen::freeLoweringDevices(const QDateTime& at, const std::optional<QString>& branch)
{
    // A device is in use from its arrangement's lowering until it is free
    // again; `lowerfin` holds that moment as the statements write it. A
    // lowering that starts at the very moment holds the device too.
    QString sql = QStringLiteral(
        "SELECT d.devid FROM lowerdev d WHERE NOT EXISTS (SELECT 1 FROM funeral f WHERE f.LowerPlace = d.devid "
        "AND (f.LowerDate = :t OR (f.LowerDate < :t AND CAST(f.lowerfin AS DATETIME) > :t)))");
    if (branch)
        sql += QStringLiteral(" AND d.branch = :branch");
    sql += QStringLiteral(" ORDER BY d.tranid");
    data::Query q(m_form.db(), sql);
    q.bind("t", at);
    if (branch)
        q.bind("branch", *branch);
    q.open();
    QStringList devices;
    for (data::Query& r : q.rows())
        devices << r.field("devid").asString();
    return devices;
}

void ArrangementsScreen::LowerDevEnter()
{
    if (!NewFun)
        return;
    shell::BusyNotice busy(m_form);
    pageTwo.LowerDev.clearItems();
    pageTwo.LowerDev.setItems(freeLoweringDevices(pickedMoment(pageTwo.LowerDate, pageTwo.T4),
                                          seesEveryBranch() ? std::nullopt : std::optional(pageOne.FunBranch.text())));
}

void ArrangementsScreen::LowerDevExit()
{
    const QString& branch = m_form.login.UserBranch;
    if (branch == QLatin1String("Head Office") || branch == QLatin1String("Workshop"))
        return;
    if (!pageTwo.LowerDev.text().isEmpty() &&
        (pageTwo.LowerAm.text().isEmpty() || pageTwo.LowerAm.text() == QLatin1String("0")))
        pageTwo.LowerAm.setText(QStringLiteral("600"));
}

void ArrangementsScreen::LowerAmExit()
{
    if (noLoweringCharge(pageTwo.LowerAm.text()))
        pageTwo.LowerDev.setText(QString());
}

} // namespace funerals
