#pragma once

#include "ui/controls.h"
#include "ui/form.h"

#include <utility>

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
        placeRepatriation();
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

    /** The vehicle list; the trip list `ScGrid` lies over it. */
    ui::StringGrid VehGrid{Vehicle, "VehGrid"};
    /** The vehicle's sub-panels, hidden while a repatriation trip is shown. */
    ui::Panel Panel3{Vehicle, "Panel3"};
    ui::Panel Panel112{Vehicle, "Panel112"};
    ui::Panel Panel161{Vehicle, "Panel161"};
    ui::Panel Panel176{Vehicle, "Panel176"};
    /** The group "Repatriation": the trips by status. */
    ui::GroupBox RepatGroup{Vehicle, "RepatGroup"};
    ui::RadioButton Rad1{RepatGroup, "Rad1"}; ///< "Waiting"
    ui::RadioButton Rad2{RepatGroup, "Rad2"}; ///< "Busy"
    ui::RadioButton Rad3{RepatGroup, "Rad3"}; ///< "Completed"
    ui::Button Button54{RepatGroup, "Button54"}; ///< "Run"
    /** The trip list: "Vehicle", "Date", "Place", "Deceased", "ID". */
    ui::StringGrid ScGrid{Vehicle, "ScGrid"};
    ui::Button Button53{Vehicle, "Button53"}; ///< "New Trip"
    /** The transport panel of a repatriation trip; its boxes come with the trips. */
    ui::Panel NewRepatTrip{Vehicle, "NewRepatTrip"};
    /** "Confirmation": shown for a claim that is accepted or completed. */
    ui::Button Button59{NewRepatTrip, "Button59"};

private:
    void placeRepatriation()
    {
        // The vehicle list on the left, with the trip list over it; the
        // group "Repatriation" and "New Trip" beside them.
        VehGrid.setBounds(8, 8, 636, 300);
        ScGrid.setBounds(8, 8, 636, 300);
        ScGrid.setColCount(5);
        ScGrid.setRowCount(2);
        ScGrid.setFixedCols(0);
        constexpr int ScWidths[] = {80, 78, 189, 202, 64};
        for (int c = 0; c < 5; ++c)
            ScGrid.setColWidth(c, ScWidths[c]);
        ScGrid.hide();
        RepatGroup.setCaption(QStringLiteral("Repatriation"));
        RepatGroup.setBounds(652, 8, 127, 136);
        int top = 22;
        for (auto [radio, caption] : {std::pair{&Rad1, "Waiting"}, std::pair{&Rad2, "Busy"}, std::pair{&Rad3, "Completed"}}) {
            radio->setCaption(QString::fromLatin1(caption));
            radio->setBounds(10, top, 107, 21);
            top += 23;
        }
        Button54.setCaption(QStringLiteral("Run"));
        Button54.setBounds(10, top + 4, 107, 25);
        Button53.setCaption(QStringLiteral("New Trip"));
        Button53.setBounds(652, 152, 127, 25);
        // The vehicle's own panels, which the fleet screens fill, below the lists.
        for (ui::Panel* p : {&Panel3, &Panel112, &Panel161, &Panel176}) {
            p->setBounds(8, 316, 771, 171);
            p->hide();
        }
        // The transport panel of a repatriation trip, over the whole vehicle panel.
        NewRepatTrip.setBounds(2, 2, 783, 491);
        NewRepatTrip.hide();
        Button59.setCaption(QStringLiteral("Confirmation"));
        Button59.setBounds(680, 458, 95, 25);
    }
};

} // namespace fleet
