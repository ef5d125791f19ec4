#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace fleet {

/**
 * The vehicle record `Vehicle`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class VehicleScreen
{
public:
    explicit VehicleScreen(ui::Form& form)
        : Vehicle(form, QStringLiteral("Vehicle"))
    {
        CheckBox392.setCaption(QStringLiteral("Logbook received by management"));
        Button252.setCaption(QStringLiteral("Test"));
        Button73.setCaption(QStringLiteral("Update"));
        Button246.setCaption(QStringLiteral("Replace"));
        Button74.setCaption(QStringLiteral("Update"));
        Button271.setCaption(QStringLiteral("Add"));
        Button122.setCaption(QStringLiteral("New Event"));
        Button245.setCaption(QStringLiteral("Service"));
        Button232.setCaption(QStringLiteral("Update"));
        Button233.setCaption(QStringLiteral("Update"));
        Button234.setCaption(QStringLiteral("Update"));
        Button254.setCaption(QStringLiteral("Logbook"));
        Button256.setCaption(QStringLiteral("Update"));
        Button235.setCaption(QStringLiteral("Update"));
        Button261.setCaption(QStringLiteral("Consumable"));
        Button266.setCaption(QStringLiteral("Order Part"));
        Button258.setCaption(QStringLiteral("Replace Unit"));
        Button260.setCaption(QStringLiteral("Save"));
        Button70.setCaption(QStringLiteral("Update"));
        Button237.setCaption(QStringLiteral("Fleet Test"));
        Button241.setCaption(QStringLiteral("Update"));
        Button75.setCaption(QStringLiteral("Update"));
        Button236.setCaption(QStringLiteral("Update"));
        // The transport panel of a repatriation trip, over the vehicle panel.
        NewRepatTrip.setBounds(2, 2, 783, 491);
        NewRepatTrip.hide();
        Button59.setCaption(QStringLiteral("Confirmation"));
        Button59.setBounds(680, 458, 95, 25);
    }

    ui::Panel Vehicle;
    ui::CheckBox CheckBox392{Vehicle, "CheckBox392"};
    ui::Button Button252{Vehicle, "Button252"};
    ui::Button Button73{Vehicle, "Button73"};
    ui::Button Button246{Vehicle, "Button246"};
    ui::Button Button74{Vehicle, "Button74"};
    ui::Button Button271{Vehicle, "Button271"};
    ui::Button Button122{Vehicle, "Button122"};
    ui::Button Button232{Vehicle, "Button232"};
    ui::Button Button245{Vehicle, "Button245"};
    ui::Button Button233{Vehicle, "Button233"};
    ui::Button Button256{Vehicle, "Button256"};
    ui::Button Button234{Vehicle, "Button234"};
    ui::Button Button254{Vehicle, "Button254"};
    ui::Button Button235{Vehicle, "Button235"};
    ui::Button Button261{Vehicle, "Button261"};
    ui::Button Button266{Vehicle, "Button266"};
    ui::Button Button260{Vehicle, "Button260"};
    ui::Button Button258{Vehicle, "Button258"};
    ui::Button Button70{Vehicle, "Button70"};
    ui::Button Button237{Vehicle, "Button237"};
    ui::Button Button241{Vehicle, "Button241"};
    ui::Button Button75{Vehicle, "Button75"};
    ui::Button Button236{Vehicle, "Button236"};
    /** The transport panel of a repatriation trip; its boxes come with the trips. */
    ui::Panel NewRepatTrip{Vehicle, "NewRepatTrip"};
    /** "Confirmation": shown for a claim that is accepted or completed. */
    ui::Button Button59{NewRepatTrip, "Button59"};
};

} // namespace fleet
