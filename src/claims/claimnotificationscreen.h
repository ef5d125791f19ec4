#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace claims {

/**
 * The claim-notification form `ClaimNot`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class ClaimNotificationScreen
{
public:
    explicit ClaimNotificationScreen(ui::Form& form)
        : ClaimNot(form, QStringLiteral("ClaimNot"))
    {
        SaveNot.setCaption(QStringLiteral("Save"));
        Button574.setCaption(QStringLiteral("New"));
        CloseNot.setCaption(QStringLiteral("Close"));
    }

    ui::Panel ClaimNot;
    ui::ComboBox DecName{ClaimNot, "DecName"};
    ui::ComboBox Cause{ClaimNot, "Cause"};
    ui::ComboBox ClaimType{ClaimNot, "ClaimType"};
    ui::ComboBox ComboBox260{ClaimNot, "ComboBox260"};
    ui::ComboBox ComboBox430{ClaimNot, "ComboBox430"};
    ui::ComboBox ComboBox431{ClaimNot, "ComboBox431"};
    ui::Edit Edit638{ClaimNot, "Edit638"};
    ui::Button SaveNot{ClaimNot, "SaveNot"};
    ui::Button Button574{ClaimNot, "Button574"};
    ui::Button CloseNot{ClaimNot, "CloseNot"};
};

} // namespace claims
