#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace fleet {

/**
 * The trip authorisation screen `tripauth`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class TripScreen
{
public:
    explicit TripScreen(ui::Form& form)
        : tripauth(form, QStringLiteral("tripauth"))
    {
        Button133.setCaption(QStringLiteral("Show Passengers"));
    }

    ui::Panel tripauth;
    ui::Button Button133{tripauth, "Button133"};
};

} // namespace fleet
