// Page 3's own fields: the package options, the member's upgrade amounts
// (the coffin priced and held within its stock bounds), the coffin unit and
// its received date, the sleep-out amount, the notes, and the
// lowering-device warning's answer. They change only the page, and re-total
// it through page 2's Next; the warning's "OK" runs the save again.

#include "data/data.h"
#include "funerals/amounts.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/packagedeals.h"
#include "funerals/pagethreefields.h"
#include "funerals/stockprices.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

namespace funerals {

QString sleepOutAmount(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("000.00");
    return showAmount(requiredAmount(typed));
}

void ArrangementsScreen::bindPageThreeFields()
{
    pageThree.CheckBox541.onClick = [this] { CheckBox541Click(); };
    pageThree.CheckBox542.onClick = [this] { CheckBox542Click(); };
    pageThree.ComboBox105.onChange = [this] { combobox105Change(); };
    pageThree.Edit406.onExit = [this] { Edit406Exit(); };
    pageThree.Edit407.onExit = [this] { Edit407Exit(); };
    pageThree.Edit409.onExit = [this] { Edit409Exit(); };
    pageThree.Edit410.onExit = [this] { Edit410Exit(); };
    pageThree.ComboBox236.onEnter = [this] { ComboBox236Enter(); };
    pageThree.ComboBox236.onChange = [this] { ComboBox236Change(); };
    pageThree.Edit411.onExit = [this] { Edit411Exit(); };
    pageThree.CheckBox61.onClick = [this] { CheckBox61Click(); };
    deviceWarning.bind([this] { pageThree.SaveFunArr.click(); });
}

void ArrangementsScreen::showPackageTotal()
{
    const PackageTotal total = packageTotal(pageOne.ComboBox259.text(), transportPage.Edit194.text(),
                                            pageThree.CheckBox541.checked(), pageThree.CheckBox542.checked());
    if (total.transport != transportPage.Edit194.text())
        transportPage.Edit194.setText(total.transport);
    if (total.total)
        pageThree.Total.setCaption(*total.total);
}

void ArrangementsScreen::CheckBox541Click() { showPackageTotal(); }

void ArrangementsScreen::CheckBox542Click() { showPackageTotal(); }

void ArrangementsScreen::combobox105Change()
{
    if (pageThree.ComboBox105.itemIndex() >= 0) {
        if (const std::optional<StockPrices> stock =
                firstStockRow(m_form.db(), kDescriptionIs, pageThree.ComboBox105.text())) {
            pageThree.Edit406.setText(stock->sellPrice);
            pageTwo.OldCoffinam.setText(stock->sellPrice);
        }
    }
    pageThree.Edit406.setFocus();
    NextP2Click();
}

void ArrangementsScreen::Edit406Exit()
{
    if (!pageThree.Edit406.text().contains(QLatin1Char('.')))
        pageThree.Edit406.setText(pageThree.Edit406.text() + QStringLiteral(".00"));
    if (pageThree.Edit406.text().size() > 3) {
        // Read as the page-2 coffin's bounds are: "2500.5" is R 2500.50, not R 250.05.
        const bool management = m_form.settings().listContains(platform::EditionKey::ManagementOperators,
                                                                m_form.login.UserName, Qt::CaseInsensitive);
        pageThree.Edit406.setText(
            heldWithinBounds(pageThree.Edit406.text(),
                             firstStockRow(m_form.db(), kDescriptionIs, pageThree.ComboBox105.text()), management));
    }
    NextP2Click();
}

void ArrangementsScreen::Edit407Exit() { NextP2Click(); }

void ArrangementsScreen::Edit409Exit() { NextP2Click(); }

void ArrangementsScreen::Edit410Exit() { NextP2Click(); }

void ArrangementsScreen::ComboBox236Enter()
{
    // A stored arrangement keeps the list it was opened with: its own unit is no longer free.
    if (!m_wizard.NewFun)
        return;
    pageThree.ComboBox236.setItems(freeCoffinUnits(arrangementCoffin()));
}

void ArrangementsScreen::ComboBox236Change() { showUnitReceived(); }

void ArrangementsScreen::showUnitReceived()
{
    QString received;
    if (!pageThree.ComboBox236.text().isEmpty()) {
        data::Query q(m_form.db(),
                      QStringLiteral("SELECT daterec FROM stockitem WHERE itemnr = :unit ORDER BY tranid LIMIT 1"));
        q.bind("unit", pageThree.ComboBox236.text()).open();
        if (!q.eof() && !q.field("daterec").isNull())
            received = q.field("daterec").asDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    pageThree.Label2908.setCaption(received);
}

void ArrangementsScreen::Edit411Exit()
{
    pageThree.Edit411.setText(sleepOutAmount(pageThree.Edit411.text()));
    NextP2Click();
}

void ArrangementsScreen::CheckBox61Click() { pageThree.RichEdit5.setVisible(pageThree.CheckBox61.checked()); }

} // namespace funerals
