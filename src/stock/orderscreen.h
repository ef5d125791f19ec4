#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace stock {

/**
 * The order-request screen `OrderPan`: seven list choices above the grid of
 * requests `SG5`. It holds the controls that login and the main window
 * reach and the "Assigned to me - Waiting" choice; the lists' reading of
 * `orders` and the request views come with the order requests.
 */
class OrderScreen
{
public:
    explicit OrderScreen(ui::Form& form);

    ui::Panel OrderPan;
    ui::RadioButton RadioButton4{OrderPan, "RadioButton4"};
    ui::RadioButton RadioButton5{OrderPan, "RadioButton5"};
    ui::RadioButton RadioButton8{OrderPan, "RadioButton8"};
    ui::RadioButton RadioButton6{OrderPan, "RadioButton6"};
    ui::RadioButton RadioButton7{OrderPan, "RadioButton7"};
    ui::RadioButton RadioButton9{OrderPan, "RadioButton9"};
    ui::RadioButton RadioButton10{OrderPan, "RadioButton10"};
    ui::StringGrid SG5{OrderPan, "SG5"};
    // The new-request panel.
    ui::Panel Panel25{OrderPan, "Panel25"};

    /** "Assigned to me - Waiting": clears the other choices and resets the grid under its headings. */
    void RadioButton6Click();
};

} // namespace stock
