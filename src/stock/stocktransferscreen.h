#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace stock {

/**
 * The stock transfer screen `stocktrans`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class StockTransferScreen
{
public:
    explicit StockTransferScreen(ui::Form& form)
        : stocktrans(form, QStringLiteral("stocktrans"))
    {
    }

    ui::Panel stocktrans;
    ui::ComboBox ComboBox248{stocktrans, "ComboBox248"};
    ui::StringGrid sg60{stocktrans, "sg60"};
};

} // namespace stock
