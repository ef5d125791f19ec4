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

void ArrangementsScreen::bindPageTwoNext()
{
    NextP2.onClick = [this] { NextP2Click(); };
    PrevP2.onClick = [this] { PrevP2Click(); };
    CancelP2.onClick = [this] { CancelP2Click(); };
}

bool ArrangementsScreen::hasRight(int p) const { return app::SecurePosition(m_form.login.SecureString, p); }

void ArrangementsScreen::NextP2Click()
{
    m_form.login.Nowlogged = 0;
    // A programme type of more than one character picks its list entry, letter case and all.
    if (ProgTipe.text().size() > 1)
        selectExactly(ProgTipe);
    if (m_form.edition == app::Edition::Rnl)
        harwickPageThree();
    else if (m_form.edition == app::Edition::Dorsql6)
        tarvikPageThree();
    showCoffinUnitAndAuthorize();
}

void ArrangementsScreen::harwickPageThree()
{
    showInFront(FunArrP3);
    Label2493.setFontColour(ui::colour::Black);
    Label883.setCaption(QString());
    Label886.setCaption(QString());
    CheckBox541.hide();
    CheckBox542.hide();
    InvNo.setText(invoiceNumber());
    showInvoiceTotals(InvoiceEdition::Harwick);
}

void ArrangementsScreen::tarvikPageThree()
{
    const app::LoginState& login = m_form.login;
    // A programme type must be empty, one character, or an entry of its list; no message.
    if (ProgTipe.text().size() > 1)
        selectExactly(ProgTipe);
    if (ProgTipe.itemIndex() < 0 && ProgTipe.text().size() > 1)
        return;

    // The authorisation as stored now: another workstation may have given or cancelled it.
    if (!NewFun && !AuthNo.text().isEmpty()) {
        data::Query q(m_form.db(), QStringLiteral("SELECT authno FROM funeral WHERE tranid = :id"));
        q.bind("id", FunSel).open();
        const QString stored = q.eof() ? QString() : q.field("authno").asString();
        if (stored != AuthNo.text())
            AuthNo.setText(stored);
    }

    // A package deal has an invoice of its own.
    const QString package = pageOne.ComboBox259.text();
    const bool packageDeal = pageOne.ComboBox259.visible() &&
                             (packageChosen() || (!NewFun && package.size() > 5 && package != kNoPackage));
    if (!packageDeal) {
        // The page's states, in this order.
        if (Edit406.text() == QLatin1String("0.00"))
            Edit406.setText(QString());
        const QString auth = AuthNo.text();
        if (savedOnlyAfterAuthoriseRight(auth, workshop.Edit549.text()))
            SaveFunArr.setVisible(hasRight(kEditAfterAuthorize));
        pageOne.Edit169.setText(QString());
        page2done = true;
        if (pageOne.FunTipe.text().toUpper() == QLatin1String("CASH FUNERAL") &&
            pageOne.ComboBox35.text().toUpper() == QLatin1String("CREDIT"))
            Edit206.show();
        Quote.hide();
        FunauthAft.setVisible(afterHoursAuthorisation(m_form.desktop().clock().now()));
        Button62.setVisible(auth.size() >= 3);
        FunArrP2.hide();
        showInFront(FunArrP3);
        Label2493.setFontColour(ui::colour::Black);
        Button384.setVisible(!auth.isEmpty() && login.UserBranch == QLatin1String("Head Office"));
        if (auth.isEmpty()) {
            SaveFunArr.show();
            SaveFunArr.setEnabled(true);
        }
        showInvoiceTotals(InvoiceEdition::Tarvik);
        InvNo.setText(invoiceNumber());
        AuthNo.setEnabled(hasRight(kAuthorizeFunerals));
        // The free units of the coffin.
        ComboBox236.setItems(freeCoffinUnits(arrangementCoffin()));
    } else {
        // The package invoice: no upgrade, no VAT, no balance.
        for (ui::Control* c : m_upgradeBlock)
            c->hide();
        CheckBox541.show();
        CheckBox542.show();
        if (NewFun) {
            CheckBox541.setChecked(false);
            CheckBox542.setChecked(false);
        }
        showInFront(FunArrP3);
        Label2493.setFontColour(ui::colour::Black);
        Label883.setCaption(QString());
        Label886.setCaption(QString());
        showPackageTotal();
        ComboBox236.setItems(freeCoffinUnits(ComboBox189.text()));
        InvNo.setText(invoiceNumber());
    }

    // "Finance" saves its own authorisation.
    if (login.UserBranch == QLatin1String("Finance")) {
        SaveFunArr.show();
        Edit206.setEnabled(true);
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
    in.upgradeShown = Edit406.visible();
    in.noTent = CheckBox441.checked();
    in.noGroceries = CheckBox449.checked();
    in.edition = edition;
    in.trace = tracesCalculation(m_form.settings(), m_form.login.UserName);

    const InvoiceTotals t = invoiceTotals(in);
    for (auto it = t.changed.cbegin(); it != t.changed.cend(); ++it)
        m_form.get<ui::Edit>(it.key()).setText(it.value());
    for (auto [label, text] : {std::pair{&Label883, &t.sub}, {&Label886, &t.vat}, {&Total, &t.total},
                               {&Label1927, &t.upgradeTotal}, {&Label1929, &t.upgradeVat}})
        if (*text)
            label->setCaption(**text);
    if (t.balance)
        FunBal.setText(*t.balance);
    if (t.tombstoneToCoffin) {
        CheckBox625.setChecked(true);
        CheckBox625.setEnabled(false);
    }
    for (const QString& line : t.trace)
        FunCom.addLine(line);
    if (t.error)
        throw std::runtime_error(t.error->toStdString());
    IssueFunRec.setEnabled(hasRight(kFuneralReceipt) && !AuthNo.text().isEmpty());
}

QString ArrangementsScreen::invoiceNumber()
{
    // A stored arrangement keeps the number it was saved with: the branch's
    // counter has moved on since, and its next save stores what is shown.
    if (!NewFun) {
        data::Query q(m_form.db(), QStringLiteral("SELECT Invoice FROM funeral WHERE tranid = :id"));
        q.bind("id", FunSel).open();
        return q.eof() ? InvNo.text() : q.field("Invoice").asString();
    }
    // The arranging branch's next number, not the operator's: head office
    // arranges for the branches. The first save takes it.
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT funinv FROM branch WHERE branchname = :branch ORDER BY tranid LIMIT 1"));
    q.bind("branch", pageOne.FunBranch.text()).open();
    return q.eof() ? kNoInvoiceNumber : q.field("funinv").asString();
}

QString ArrangementsScreen::arrangementCoffin() const
{
    if (ComboBox105.itemIndex() >= 0 && ComboBox105.visible() && !ComboBox105.text().isEmpty())
        return ComboBox105.text();
    return ComboBox189.itemIndex() < 0 ? Coffin.text() : ComboBox189.text();
}

QStringList ArrangementsScreen::freeCoffinUnits(const QString& description)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT itemnr FROM stockitem WHERE description = :d AND "
                                              "branch = :branch AND used IS NULL ORDER BY tranid"));
    q.bind("d", description).bind("branch", pageOne.FunBranch.text()).open();
    QStringList units;
    for (data::Query& r : q.rows())
        units << r.field("itemnr").asString();
    return units;
}

void ArrangementsScreen::showCoffinUnitAndAuthorize()
{
    if (!NewFun) {
        data::Query q(m_form.db(), QStringLiteral("SELECT authno, cofitem FROM funeral WHERE tranid = :id"));
        q.bind("id", FunSel).open();
        if (!q.eof()) {
            const QString unit = q.field("cofitem").asString();
            // An authorised arrangement's unit is booked, so no longer among the free ones; listed once.
            if (!q.field("authno").asString().isEmpty() && !unit.isEmpty() && !ComboBox236.items().contains(unit))
                ComboBox236.addItem(unit);
            const qsizetype at = ComboBox236.items().indexOf(unit);
            if (at >= 0 && !unit.isEmpty())
                ComboBox236.setItemIndex(int(at));
        }
    }

    showUnitReceived();

    Button591.setEnabled(hasRight(kAuthorizeFunerals));
    AuthNo.setReadOnly(true);
    if (!AuthNo.text().isEmpty())
        Button591.setEnabled(false);
}

void ArrangementsScreen::PrevP2Click()
{
    m_form.login.Nowlogged = 0;
    showTransportPage();
    FunArrP2.hide();
    page2done = true;
    auditWizard("Funeral p2 prev ");
}

void ArrangementsScreen::hideWizardPages()
{
    for (ui::Panel* p : {&cremationPage.Panel23, &transportPage.Panel19, &pageOne.FunArr, &FunArrP2, &FunArrP3})
        p->hide();
    ViewRec.setEnabled(false);
}

void ArrangementsScreen::CancelP2Click()
{
    m_form.login.Nowlogged = 0;
    hideWizardPages();
    list.NewFunButton.setFocus();
}

} // namespace funerals
