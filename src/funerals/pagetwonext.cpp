// Page 2's Next, which builds page 3 and is also page 3's re-total: the
// itemised invoice or the package deal, the page-3 buttons the operator may
// use, the invoice number, the coffin units that can be booked and, in the
// Tarvik edition, the audit row. It writes nothing else, so that page 3's
// handlers can run it after every change. Page 2's Previous and Cancel.

#include "app/rights.h"
#include "data/data.h"
#include "funerals/amounts.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/invoicetotals.h"
#include "funerals/packagedeals.h"
#include "funerals/pagethree.h"
#include "funerals/savearrangement.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <stdexcept>

namespace funerals {

namespace {

constexpr int kAuthorizeFunerals = 25, kEditAfterAuthorize = 26, kFuneralReceipt = 27;

} // namespace

void selectExactly(ui::ComboBox& list)
{
    const qsizetype at = list.items().indexOf(list.text());
    if (at >= 0)
        list.setItemIndex(int(at));
}

bool afterHoursAuthorisation(const QDateTime& now)
{
    return now.date().dayOfWeek() > 5 || now.time().hour() > 17;
}

bool ArrangementsScreen::hasRight(int p) const { return shell::SecurePosition(m_form.login.SecureString, p); }

void ArrangementsScreen::NextP2Click()
{
    m_form.login.Nowlogged = 0;
    // A programme type of more than one character picks its list entry, letter case and all.
    if (pageTwo.ProgTipe.text().size() > 1)
        selectExactly(pageTwo.ProgTipe);
    if (m_form.edition == shell::Edition::Rnl)
        harwickPageThree();
    else if (m_form.edition == shell::Edition::Dorsql6)
        tarvikPageThree();
    pageThree.showCoffinUnitAndAuthorize(hasRight(kAuthorizeFunerals));
}

void ArrangementsScreen::harwickPageThree()
{
    showInFront(pageThree.FunArrP3);
    pageThree.Label2493.setFontColour(ui::colour::Black);
    pageThree.Label883.setCaption(QString());
    pageThree.Label886.setCaption(QString());
    pageThree.CheckBox541.hide();
    pageThree.CheckBox542.hide();
    pageThree.InvNo.setText(pageThree.invoiceNumber());
    showInvoiceTotals(InvoiceEdition::Harwick);
}

void ArrangementsScreen::tarvikPageThree()
{
    const shell::LoginState& login = m_form.login;
    // A programme type must be empty, one character, or an entry of its list; no message.
    if (pageTwo.ProgTipe.text().size() > 1)
        selectExactly(pageTwo.ProgTipe);
    if (pageTwo.ProgTipe.itemIndex() < 0 && pageTwo.ProgTipe.text().size() > 1)
        return;

    // The authorisation as stored now: another workstation may have given or cancelled it.
    if (!m_wizard.NewFun && !pageThree.AuthNo.text().isEmpty()) {
        data::Query q(m_form.db(), QStringLiteral("SELECT authno FROM funeral WHERE tranid = :id"));
        q.bind("id", m_wizard.FunSel).open();
        const QString stored = q.eof() ? QString() : q.field("authno").asString();
        if (stored != pageThree.AuthNo.text())
            pageThree.AuthNo.setText(stored);
    }

    // A package deal has an invoice of its own.
    const bool packageDeal = pageOne.packageDeal();
    if (!packageDeal) {
        // The page's states, in this order.
        if (pageThree.Edit406.text() == QLatin1String("0.00"))
            pageThree.Edit406.setText(QString());
        const QString auth = pageThree.AuthNo.text();
        if (savedOnlyAfterAuthoriseRight(auth, workshop.Edit549.text()))
            pageThree.SaveFunArr.setVisible(hasRight(kEditAfterAuthorize));
        pageOne.Edit169.setText(QString());
        m_wizard.page2done = true;
        if (pageOne.FunTipe.text().toUpper() == QLatin1String("CASH FUNERAL") &&
            pageOne.ComboBox35.text().toUpper() == QLatin1String("CREDIT"))
            pageThree.Edit206.show();
        pageThree.Quote.hide();
        pageThree.FunauthAft.setVisible(afterHoursAuthorisation(m_form.desktop().clock().now()));
        pageThree.Button62.setVisible(auth.size() >= 3);
        pageTwo.FunArrP2.hide();
        showInFront(pageThree.FunArrP3);
        pageThree.Label2493.setFontColour(ui::colour::Black);
        pageThree.Button384.setVisible(!auth.isEmpty() && login.UserBranch == QLatin1String("Head Office"));
        if (auth.isEmpty()) {
            pageThree.SaveFunArr.show();
            pageThree.SaveFunArr.setEnabled(true);
        }
        showInvoiceTotals(InvoiceEdition::Tarvik);
        pageThree.InvNo.setText(pageThree.invoiceNumber());
        pageThree.AuthNo.setEnabled(hasRight(kAuthorizeFunerals));
        // The free units of the coffin.
        pageThree.ComboBox236.setItems(pageThree.freeCoffinUnits(pageThree.arrangementCoffin()));
    } else {
        // The package invoice: no upgrade, no VAT, no balance.
        for (ui::Control* c : m_upgradeBlock)
            c->hide();
        pageThree.CheckBox541.show();
        pageThree.CheckBox542.show();
        if (m_wizard.NewFun) {
            pageThree.CheckBox541.setChecked(false);
            pageThree.CheckBox542.setChecked(false);
        }
        showInFront(pageThree.FunArrP3);
        pageThree.Label2493.setFontColour(ui::colour::Black);
        pageThree.Label883.setCaption(QString());
        pageThree.Label886.setCaption(QString());
        pageThree.showPackageTotal();
        pageThree.ComboBox236.setItems(pageThree.freeCoffinUnits(pageTwo.ComboBox189.text()));
        pageThree.InvNo.setText(pageThree.invoiceNumber());
    }

    // "Finance" saves its own authorisation.
    if (login.UserBranch == QLatin1String("Finance")) {
        pageThree.SaveFunArr.show();
        pageThree.Edit206.setEnabled(true);
    }
    auditWizard("Funeral p2 next ");
}

void ArrangementsScreen::showInvoiceTotals(InvoiceEdition edition)
{
    InvoiceInput in;
    for (const char* name : invoiceFieldNames())
        in.fields.insert(QString::fromLatin1(name), m_form.get<ui::Edit>(QString::fromLatin1(name)).text());
    in.plan = pageOne.PolTipe.text();
    in.policyValue = pageOne.FunValue.text();
    in.upgradeShown = pageThree.Edit406.visible();
    in.noTent = pageThree.CheckBox441.checked();
    in.noGroceries = pageThree.CheckBox449.checked();
    in.edition = edition;
    in.trace = tracesCalculation(m_form.settings(), m_form.login.UserName);

    const InvoiceTotals t = invoiceTotals(in);
    for (auto it = t.changed.cbegin(); it != t.changed.cend(); ++it)
        m_form.get<ui::Edit>(it.key()).setText(it.value());
    for (auto [label, text] : {std::pair{&pageThree.Label883, &t.sub},
                               {&pageThree.Label886, &t.vat},
                               {&pageThree.Total, &t.total},
                               {&pageThree.Label1927, &t.upgradeTotal},
                               {&pageThree.Label1929, &t.upgradeVat}})
        if (*text)
            label->setCaption(**text);
    if (t.balance)
        pageThree.FunBal.setText(*t.balance);
    if (t.tombstoneToCoffin) {
        pageThree.CheckBox625.setChecked(true);
        pageThree.CheckBox625.setEnabled(false);
    }
    for (const QString& line : t.trace)
        pageThree.FunCom.addLine(line);
    if (t.error)
        throw std::runtime_error(t.error->toStdString());
    pageThree.IssueFunRec.setEnabled(hasRight(kFuneralReceipt) && !pageThree.AuthNo.text().isEmpty());
}

void ArrangementsScreen::PrevP2Click()
{
    m_form.login.Nowlogged = 0;
    showTransportPage();
    pageTwo.FunArrP2.hide();
    m_wizard.page2done = true;
    auditWizard("Funeral p2 prev ");
}

void ArrangementsScreen::hideWizardPages()
{
    for (ui::Panel* p :
         {&cremationPage.Panel23, &transportPage.Panel19, &pageOne.FunArr, &pageTwo.FunArrP2, &pageThree.FunArrP3})
        p->hide();
    pageThree.ViewRec.setEnabled(false);
}

void ArrangementsScreen::CancelP2Click()
{
    m_form.login.Nowlogged = 0;
    hideWizardPages();
    list.NewFunButton.setFocus();
}

} // namespace funerals
