// Page 3's fields that reach across the pages: the package options, which
// write the transport amount, the upgrade coffin, which gives page 2's
// coffin its base, and the lowering-device warning's answer, which runs the
// save again. The fields that act on page 3 alone are in pagethreepage.cpp.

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

} // namespace funerals
