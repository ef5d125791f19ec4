#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace fleet {

/**
 * The vehicle booking screen `vehbook`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class VehicleBookingScreen
{
public:
    explicit VehicleBookingScreen(ui::Form& form)
        : vehbook(form, QStringLiteral("vehbook"))
    {
        Button173.setCaption(QStringLiteral("New"));
    }

    ui::Panel vehbook;
    ui::Button Button173{vehbook, "Button173"};
};

} // namespace fleet
