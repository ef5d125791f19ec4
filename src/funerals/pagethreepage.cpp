// The wizard's page 3: its boxes, made in the order the window shows them,
// the fields that act on the page alone (the tent and groceries boxes, the
// upgrade amounts, the coffin unit and its received date, the sleep-out
// amount, the notes), each re-totalling the page through the wizard, and
// its part of a stored arrangement's load.

#include "funerals/pagethreepage.h"

#include "data/data.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/invoicetotals.h"
#include "funerals/pagethree.h"
#include "funerals/pagethreefields.h"
#include "funerals/stockprices.h"
#include "funerals/wizardstate.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

namespace funerals {

PageThree::PageThree(shell::TForm1& form, ui::Control& parent, WizardState& wizard, PageThreeReach reach)
    : FunArrP3(parent, QStringLiteral("FunArrP3"))
    , m_form(form)
    , m_wizard(wizard)
    , m_reach(reach)
{
    CheckBox441.onClick = [this] { CheckBox441Click(); };
    CheckBox449.onClick = [this] { CheckBox449Click(); };
    Edit406.onExit = [this] { Edit406Exit(); };
    Edit407.onExit = [this] { Edit407Exit(); };
    Edit409.onExit = [this] { Edit409Exit(); };
    Edit410.onExit = [this] { Edit410Exit(); };
    ComboBox236.onEnter = [this] { ComboBox236Enter(); };
    ComboBox236.onChange = [this] { ComboBox236Change(); };
    Edit411.onExit = [this] { Edit411Exit(); };
    CheckBox61.onClick = [this] { CheckBox61Click(); };
    CheckBox541.onClick = [this] { CheckBox541Click(); };
    CheckBox542.onClick = [this] { CheckBox542Click(); };
    ComboBox105.onChange = [this] { combobox105Change(); };
    FunauthAft.onClick = [this] { FunauthAftClick(); };
    bindReceipts();
}

QString PageThree::arrangementCoffin() const
{
    if (ComboBox105.itemIndex() >= 0 && ComboBox105.visible() && !ComboBox105.text().isEmpty())
        return ComboBox105.text();
    return m_wizard.pageTwoCoffin();
}

QString PageThree::invoiceNumber()
{
    // A stored arrangement keeps the number it was saved with: the branch's
    // counter has moved on since, and its next save stores what is shown.
    if (!m_wizard.NewFun) {
        data::Query q(m_form.db(), QStringLiteral("SELECT Invoice FROM funeral WHERE tranid = :id"));
        q.bind("id", m_wizard.FunSel).open();
        return q.eof() ? InvNo.text() : q.field("Invoice").asString();
    }
    // The arranging branch's next number, not the operator's: head office
    // arranges for the branches. The first save takes it.
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT funinv FROM branch WHERE branchname = :branch ORDER BY tranid LIMIT 1"));
    q.bind("branch", m_wizard.arrangementBranch()).open();
    return q.eof() ? kNoInvoiceNumber : q.field("funinv").asString();
}

void PageThree::showCoffinUnitAndAuthorize(bool authoriser)
{
    if (!m_wizard.NewFun) {
        data::Query q(m_form.db(), QStringLiteral("SELECT authno, cofitem FROM funeral WHERE tranid = :id"));
        q.bind("id", m_wizard.FunSel).open();
        if (!q.eof()) {
            const QString unit = q.field("cofitem").asString();
            // An authorised arrangement's unit is booked, so no longer among the free ones; listed once.
            if (!q.field("authno").asString().isEmpty() && !unit.isEmpty() &&
                !ComboBox236.items().contains(unit))
                ComboBox236.addItem(unit);
            const qsizetype at = ComboBox236.items().indexOf(unit);
            if (at >= 0 && !unit.isEmpty())
                ComboBox236.setItemIndex(int(at));
        }
    }

    showUnitReceived();

    Button591.setEnabled(authoriser);
    AuthNo.setReadOnly(true);
    if (!AuthNo.text().isEmpty())
        Button591.setEnabled(false);
}

void PageThree::CheckBox441Click() { m_wizard.retotal(); }

void PageThree::CheckBox449Click() { m_wizard.retotal(); }

void PageThree::Edit406Exit()
{
    if (!Edit406.text().contains(QLatin1Char('.')))
        Edit406.setText(Edit406.text() + QStringLiteral(".00"));
    if (Edit406.text().size() > 3) {
        // Read as the page-2 coffin's bounds are: "2500.5" is R 2500.50, not R 250.05.
        const bool management = m_form.settings().listContains(platform::EditionKey::ManagementOperators,
                                                                m_form.login.UserName, Qt::CaseInsensitive);
        Edit406.setText(
            heldWithinBounds(Edit406.text(),
                             firstStockRow(m_form.db(), kDescriptionIs, ComboBox105.text()), management));
    }
    m_wizard.retotal();
}

void PageThree::Edit407Exit() { m_wizard.retotal(); }

void PageThree::Edit409Exit() { m_wizard.retotal(); }

void PageThree::Edit410Exit() { m_wizard.retotal(); }

void PageThree::ComboBox236Enter()
{
    // A stored arrangement keeps the list it was opened with: its own unit is no longer free.
    if (!m_wizard.NewFun)
        return;
    ComboBox236.setItems(freeCoffinUnits(arrangementCoffin()));
}

void PageThree::ComboBox236Change() { showUnitReceived(); }

void PageThree::showUnitReceived()
{
    QString received;
    if (!ComboBox236.text().isEmpty()) {
        data::Query q(m_form.db(),
                      QStringLiteral("SELECT daterec FROM stockitem WHERE itemnr = :unit ORDER BY tranid LIMIT 1"));
        q.bind("unit", ComboBox236.text()).open();
        if (!q.eof() && !q.field("daterec").isNull())
            received = q.field("daterec").asDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    Label2908.setCaption(received);
}

void PageThree::Edit411Exit()
{
    Edit411.setText(sleepOutAmount(Edit411.text()));
    m_wizard.retotal();
}

void PageThree::CheckBox61Click() { RichEdit5.setVisible(CheckBox61.checked()); }

QStringList PageThree::freeCoffinUnits(const QString& description)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT itemnr FROM stockitem WHERE description = :d AND "
                                              "branch = :branch AND used IS NULL ORDER BY tranid"));
    q.bind("d", description).bind("branch", m_wizard.arrangementBranch()).open();
    QStringList units;
    for (data::Query& r : q.rows())
        units << r.field("itemnr").asString();
    return units;
}

void PageThree::loadTotalBoxes(data::Query& row)
{
    // The tent and groceries boxes re-total page 3 when they change.
    LoadColumns(FunArrP3.form(), row, {"notent", "nogroc"});
}

void PageThree::load(data::Query& row)
{
    const auto text = [&](const char* column) { return row.field(QString::fromLatin1(column)).asString(); };
    AuthNo.setText(text("authno"));
    Label1650.setCaption(text("authno"));
    LoadColumns(FunArrP3.form(), row, {"finauth"});
    // The unit, the driver and the assistant; the drivers' lists start from their first entry.
    loadSelection(ComboBox236, text("cofitem"));
    for (auto [list, column] : {std::pair{&ComboBox151, "fundrv"}, {&ComboBox152, "funass"}}) {
        list->setItemIndex(list->count() > 0 ? 0 : -1);
        if (!text(column).isEmpty())
            loadSelection(*list, text(column));
    }
    LoadColumns(FunArrP3.form(), row, {"Remarks", "addcomm", "Invoice", "Arrange", "ArrangeRel", "sub", "vat"});
}

void PageThree::loadPackageOptions(data::Query& row) { LoadColumns(FunArrP3.form(), row, {"puplow", "pupex"}); }

void PageThree::loadUpgrades(data::Query& row)
{
    const auto text = [&](const char* column) { return row.field(QString::fromLatin1(column)).asString(); };
    loadSelection(ComboBox105, text("cofupname"));
    LoadColumns(FunArrP3.form(), row,
                {"cofupam", "floupname", "floupam", "famvehname", "famveham", "famvehkm", "shroup", "shroupam"});
    Label1927.setCaption(QString());
    Label1929.setCaption(QString());
    LoadColumns(FunArrP3.form(), row, {"upgradetot", "sleepam", "sleepo"});
    // The total line from the stored amount, which keeps a leading blank of its own.
    Total.setCaption(kTotalCaption + text("invamount").trimmed());
}

} // namespace funerals
