// Leaving the transport page: "<< Previous" back to the cremation page or
// page 1, and "Next >>" on to page 2, prepared from what the earlier pages
// hold. The Tarvik edition keeps a new arrangement whose funeral vehicle is
// booked, offers the coffin options of the chosen coffin or package, locks
// a policy funeral's coffin and flowers, prices the mortuary days by the
// deceased's age, charges a body brought in after hours and warns of coffins
// and programmes out of stock. Nothing here writes the database.

#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/packagedeals.h"
#include "funerals/pagetwoentry.h"
#include "funerals/pagetwopricing.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace funerals {

void ArrangementsScreen::PrevPagClick()
{
    m_form.login.Nowlogged = 0;
    if (pageOne.ComboBox34.text() == QLatin1String("Cremation")) {
        showInFront(cremationPage.Panel23);
        return;
    }
    transportPage.Panel19.hide();
    showInFront(pageOne.FunArr);
    pageOne.Label2003.hide();
}

void ArrangementsScreen::nextpag2Click()
{
    m_form.login.Nowlogged = 0;
    if (m_form.edition == shell::Edition::Rnl)
        harwickNextPage();
    else if (m_form.edition == shell::Edition::Dorsql6)
        tarvikNextPage();
}

void ArrangementsScreen::harwickNextPage()
{
    pageTwo.Coffin.setEnabled(true);
    pageTwo.ComboBox189.hide();
    if (pageTwo.Coffin.count() < 3) {
        pageTwo.Coffin.addItem(QStringLiteral("Special Order"));
        for (const QString& c : stockDescriptions(m_form.db(),
                                                  QStringLiteral("SELECT description FROM stock WHERE branch = :branch "
                                                                 "AND stockcode LIKE 'CF%' ORDER BY stockcode"),
                                                  pageOne.FunBranch.text()))
            pageTwo.Coffin.addItem(c);
    }
    showInFront(pageTwo.FunArrP2);
    pageOne.FunArr.hide();
    pageTwo.Label2612.hide();
}

void ArrangementsScreen::tarvikNextPage()
{
    data::Connection& db = m_form.db();
    const QString firm = m_form.Welcome->Label2693.caption();
    const QString package = pageOne.ComboBox259.text();

    // The stock notices start hidden.
    pageTwo.Label2067.hide();
    pageTwo.Label2612.hide();
    // A new arrangement's funeral vehicle booked by another arrangement keeps the transport page.
    if (!(transportPage.Label1500.visible() && m_wizard.NewFun)) {
        if (m_wizard.NewFun && pageOne.packageChosen()) {
            // The package's coffin chooses among its options.
            pageTwo.ComboBox189.show();
            pageTwo.emptyCoffinOptions();
            pageTwo.Coffin.setEnabled(false);
            pageTwo.addCoffinOptions(pageTwo.coffinOptions(11));
            showInFront(pageTwo.FunArrP2);
        } else {
            // The firm's policy funeral comes with its coffin and flowers.
            const bool policy = pageOne.FunTipe.text().toUpper() == firm + QStringLiteral(" POLICY");
            for (ui::Control* c : std::initializer_list<ui::Control*>{&pageTwo.Coffin, &pageTwo.CoffinAm,
                                                                      &pageTwo.Flower, &pageTwo.FlowerAm})
                c->setEnabled(!policy);
            showInFront(pageTwo.FunArrP2);
            pageOne.FunArr.hide();
            // Both flower lists filled afresh, so that a branch with fewer
            // flowers than that is not offered each of them twice.
            if (pageTwo.Flower.count() < 3) {
                const QStringList flowers = stockDescriptions(
                    db,
                    QStringLiteral("SELECT description FROM stock WHERE branch = :branch AND "
                                   "(stockcode LIKE 'WR%' OR stockcode LIKE 'FR%') ORDER BY tranid"),
                    pageOne.FunBranch.text());
                pageTwo.Flower.setItems(flowers);
                pageThree.ComboBox106.setItems(flowers);
            }
            // The days in the mortuary.
            const int days = mortuaryDays(transportPage.MortOut.date(), transportPage.MortToHome.date());
            pageTwo.MortDesc.setText(QString::number(days));
            // A cash funeral pays the mortuary by the deceased's age; without an
            // identity number there is no age, and the amount is left to the operator.
            const QDate today = m_form.desktop().clock().now().date();
            if (m_wizard.NewFun && pageOne.FunTipe.text() != firm + QStringLiteral(" Policy")) {
                if (pageOne.FunId.text().size() > 5) {
                    const QDate birth = birthDateFromId(pageOne.FunId.text(), today);
                    pageOne.rrdt.setDate(birth);
                    pageTwo.MortAm.setText(mortuaryCost(days, ageInYears(birth, today)));
                    pageTwo.oldmortcost.setText(pageTwo.MortAm.text());
                }
            } else if (m_wizard.NewFun) {
                pageTwo.oldmortcost.setText(QString());
            }
            // A body the mortuary took in after hours.
            if (m_wizard.NewFun && pageOne.PolTipe.text() != QLatin1String("Express Plan")) {
                data::Query q(db, QStringLiteral("SELECT scan1 FROM body WHERE idno = :id ORDER BY tranid LIMIT 1"));
                q.bind("id", pageOne.FunId.text()).open();
                if (!q.eof() && !q.field("scan1").isNull() && afterHoursIntake(q.field("scan1").asDateTime()))
                    pageTwo.AhInAm.setText(kAfterHoursIntakeFee);
            }
        }
        // The lowering devices free at the lowering.
        pageTwo.listDevicesFreeInOperatorScope();
        // "Coffin not in stock !" for the option already chosen.
        pageTwo.coffinOptionStockCheck();
        // A new arrangement's options by the coffin's first 18 characters.
        if (m_wizard.NewFun) {
            pageTwo.emptyCoffinOptions();
            pageTwo.addCoffinOptions(pageTwo.coffinOptions(18));
        }
        // The options stand in for a coffin that cannot be chosen.
        pageTwo.ComboBox189.setVisible(!pageTwo.Coffin.enabled());
        pageTwo.programmeStockCheck();
    }

    // A package that includes one option selects it and keeps it.
    pageTwo.ComboBox189.setEnabled(true);
    if (pageOne.ComboBox259.visible() && pageOne.packageChosen()) {
        if (const std::optional<QString> option = packageCoffinOption(package)) {
            const qsizetype at = pageTwo.ComboBox189.items().indexOf(*option);
            if (at >= 0) {
                pageTwo.ComboBox189.setItemIndex(int(at));
                pageTwo.ComboBox189.setEnabled(false);
            }
        }
        if (childPaintedPackage(package)) {
            pageTwo.emptyCoffinOptions();
            pageTwo.addCoffinOptions(pageTwo.coffinOptions(20));
        }
    }
    // A stored package deal keeps its coffin.
    if (!m_wizard.NewFun && package.size() > 5 && package != kNoPackage) {
        pageTwo.ComboBox189.show();
        pageTwo.Coffin.setEnabled(false);
    }
    // The coffin's fixed options.
    const QStringList fixed = fixedCoffinOptions(pageTwo.Coffin.text());
    pageTwo.addCoffinOptions(fixed);
    if (!fixed.isEmpty())
        pageTwo.ComboBox189.setEnabled(true);
    // The programmes the operator's own branch stocks.
    pageTwo.ProgTipe.setItems(stockDescriptions(
        db, QStringLiteral("SELECT description FROM stock WHERE branch = :branch AND stockcode LIKE 'PR%' ORDER BY tranid"),
        m_form.login.UserBranch));
    pageTwo.programmeStockCheck();
}

} // namespace funerals
