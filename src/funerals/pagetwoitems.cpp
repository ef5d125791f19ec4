// Page 2's items priced from the stock register: the coffin within its
// lowest and highest selling price, the flowers and the shroud raised to
// their lowest, the Tarvik edition's fixed coffin prices, the mortuary
// amount's form, and the lowering devices free at the lowering moment.
// None of it writes the database or shows a message: a price outside its
// bounds is replaced by the bound.

#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/branchplanner.h"
#include "funerals/pagetwopage.h"
#include "funerals/wizardstate.h"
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

void PageTwo::CoffinChange()
{
    if (m_form.edition != shell::Edition::Dorsql6)
        return;
    const QString coffin = Coffin.text();
    const bool listed = isItem(Coffin, coffin);
    if (const std::optional<QString> price = fixedCoffinPrice(m_wizard.plan(), coffin)) {
        CoffinAm.setText(*price);
    } else if (listed) {
        if (const std::optional<StockPrices> stock = firstStockRow(m_form.db(), kDescriptionIs, coffin)) {
            CoffinAm.setText(stock->sellPrice);
            OldCoffinam.setText(stock->sellPrice);
        }
    }
    // Only the firm's own policy funeral takes a coffin that the stock lists do not hold.
    const QString policyFuneral = m_form.Welcome->Label2693.caption() + QStringLiteral(" Policy");
    if (coffin.size() > 2 && !listed && m_wizard.funeralType() != policyFuneral)
        Coffin.setText(QString());
    MortAmExit();
}

void PageTwo::CoffinamExit()
{
    CoffinAm.setText(withCents(CoffinAm.text()));
    if (Coffin.text().size() > 3) {
        const bool exempt = m_form.settings().listContains(platform::EditionKey::CoffinPriceExemptOperators,
                                                           m_form.login.UserName, Qt::CaseInsensitive);
        CoffinAm.setText(
            heldWithinBounds(CoffinAm.text(),
                             firstStockRow(m_form.db(), kDescriptionLike, likeItself(Coffin.text())), exempt));
    }
    // The base that commission is added to.
    OldCoffinam.setText(CoffinAm.text());
}

void PageTwo::FloweramExit()
{
    if (Flower.text().size() <= 3)
        return;
    const std::optional<StockPrices> stock =
        firstStockRow(m_form.db(), kDescriptionLike, likeItself(Flower.text()));
    if (stock && requiredAmount(FlowerAm.text()) < requiredAmount(stock->minSell))
        FlowerAm.setText(stock->minSell);
}

void PageTwo::FlowerAmChange()
{
    if (Flower.text().size() <= 2)
        return;
    // Only a stock code typed into the flowers box finds a row: the amount then follows its price.
    if (const std::optional<StockPrices> stock = firstStockRow(m_form.db(), kCodeIs, Flower.text()))
        FlowerAm.setText(stock->sellPrice);
}

void PageTwo::ShroudExit()
{
    if (Shroud.text().size() <= 2)
        return;
    if (const std::optional<StockPrices> stock = firstStockRow(m_form.db(), kDescriptionIs, Shroud.text()))
        ShroudAm.setText(stock->sellPrice);
}

void PageTwo::ShroudAmExit()
{
    if (ShroudAm.text().isEmpty())
        return;
    const std::optional<StockPrices> stock =
        firstStockRow(m_form.db(), kDescriptionLike, likeItself(Shroud.text()));
    if (!stock)
        return;
    const qint64 minimum = ui::wholeNumber(stock->minSell);
    if (ui::wholeNumber(ShroudAm.text()) < minimum)
        ShroudAm.setText(stock->minSell);
}

void PageTwo::MortAmExit() { MortAm.setText(mortuaryAmount(MortAm.text())); }

QDateTime pickedMoment(const ui::DateTimePicker& date, const ui::DateTimePicker& time)
{
    const QTime t = time.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()));
}

QStringList freeLoweringDevices(data::Connection& db, const QDateTime& at, const std::optional<QString>& branch)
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
    data::Query q(db, sql);
    q.bind("t", at);
    if (branch)
        q.bind("branch", *branch);
    q.open();
    QStringList devices;
    for (data::Query& r : q.rows())
        devices << r.field("devid").asString();
    return devices;
}

void PageTwo::LowerDevEnter()
{
    if (!m_wizard.NewFun)
        return;
    shell::BusyNotice busy(m_form);
    LowerDev.clearItems();
    LowerDev.setItems(freeLoweringDevices(m_form.db(), pickedMoment(LowerDate, T4),
                                          seesEveryBranch(m_form.login.UserBranch)
                                              ? std::nullopt
                                              : std::optional(m_wizard.arrangementBranch())));
}

void PageTwo::listDevicesFreeInOperatorScope()
{
    LowerDev.clearItems();
    // The operator's branch, not the arrangement's as on entering the list.
    const QString& branch = m_form.login.UserBranch;
    LowerDev.setItems(freeLoweringDevices(m_form.db(), pickedMoment(LowerDate, T4),
                                          seesEveryBranch(branch) ? std::nullopt : std::optional(branch)));
}

void PageTwo::LowerDevExit()
{
    const QString& branch = m_form.login.UserBranch;
    if (branch == QLatin1String("Head Office") || branch == QLatin1String("Workshop"))
        return;
    if (!LowerDev.text().isEmpty() &&
        (LowerAm.text().isEmpty() || LowerAm.text() == QLatin1String("0")))
        LowerAm.setText(QStringLiteral("600"));
}

void PageTwo::LowerAmExit()
{
    if (noLoweringCharge(LowerAm.text()))
        LowerDev.setText(QString());
}

} // namespace funerals
