// Page 3's fields that reach the earlier pages through the few boxes page 3
// is given of them: the package options, which read page 1's package and
// write the transport amount, and the upgrade coffin, which gives page 2's
// coffin its base; each re-totals the page. The fields that act on page 3
// alone are in pagethreepage.cpp.

#include "data/data.h"
#include "funerals/amounts.h"
#include "funerals/pagethreepage.h"
#include "funerals/packagedeals.h"
#include "funerals/pagethreefields.h"
#include "funerals/stockprices.h"
#include "funerals/wizardstate.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

namespace funerals {

QString sleepOutAmount(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("000.00");
    return showAmount(requiredAmount(typed));
}

void PageThree::showPackageTotal()
{
    const PackageTotal total = packageTotal(m_reach.package.text(), m_reach.transportAmount.text(),
                                            CheckBox541.checked(), CheckBox542.checked());
    if (total.transport != m_reach.transportAmount.text())
        m_reach.transportAmount.setText(total.transport);
    if (total.total)
        Total.setCaption(*total.total);
}

void PageThree::CheckBox541Click() { showPackageTotal(); }

void PageThree::CheckBox542Click() { showPackageTotal(); }

void PageThree::combobox105Change()
{
    if (ComboBox105.itemIndex() >= 0) {
        if (const std::optional<StockPrices> stock = firstStockRow(m_form.db(), kDescriptionIs, ComboBox105.text())) {
            Edit406.setText(stock->sellPrice);
            m_reach.coffinBase.setText(stock->sellPrice);
        }
    }
    Edit406.setFocus();
    m_wizard.retotal();
}

} // namespace funerals
