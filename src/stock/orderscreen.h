#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace stock {

/**
 * The order-request screen `OrderPan`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class OrderScreen
{
public:
    explicit OrderScreen(ui::Form& form)
        : OrderPan(form, QStringLiteral("OrderPan"))
    {
        RadioButton6.setCaption(QStringLiteral("Assigned to me - Waiting"));
        RadioButton10.setCaption(QStringLiteral("Waiting Authority"));
    }

    ui::Panel OrderPan;
    ui::RadioButton RadioButton6{OrderPan, "RadioButton6"};
    ui::RadioButton RadioButton10{OrderPan, "RadioButton10"};
    ui::StringGrid SG5{OrderPan, "SG5"};
};

} // namespace stock
