#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace fleet {

/**
 * The vehicle inspection screen `vehinsp`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class VehicleInspectionScreen
{
public:
    explicit VehicleInspectionScreen(ui::Form& form)
        : vehinsp(form, QStringLiteral("vehinsp"))
    {
        Button125.setCaption(QStringLiteral("Reports"));
    }

    ui::Panel vehinsp;
    ui::Button Button125{vehinsp, "Button125"};
    ui::Panel Panel69{vehinsp, "Panel69"};
};

} // namespace fleet
