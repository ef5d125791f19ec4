#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * The vehicle movement screen `tripauth` (Tasks > "Trip Auth"): the open
 * trips in `sg34` and the vehicles in service in `ComboBox204`, with the
 * boxes that its buttons open over the list. Its launcher `ripAuth1Click`
 * also rebuilds the list after a trip is authorised.
 */
class TripScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit TripScreen(shell::TForm1& form);

    ui::Panel tripauth;
    ui::Label Heading{tripauth, QString()};           ///< "Vehicle movement"
    ui::Button Button133{tripauth, "Button133"};      ///< "Show Passengers"
    ui::Button Button596{tripauth, "Button596"};      ///< "Driver Km"
    ui::Button Button182{tripauth, "Button182"};      ///< "Completed"
    ui::Button Button343{tripauth, "Button343"};      ///< "Vigil"
    ui::Button Button106{tripauth, "Button106"};      ///< "Reports"
    ui::Label VehicleCaption{tripauth, QString()};    ///< "Vehicle :"
    ui::ComboBox ComboBox204{tripauth, "ComboBox204"};
    ui::StringGrid sg34{tripauth, "sg34"};
    ui::StringGrid sg35{tripauth, "sg35"};
    ui::Button CloseTrips{tripauth, "CloseTrips"};    ///< "Close"
    ui::Panel Panel100{tripauth, "Panel100"};         ///< "Passengers"
    ui::Panel Panel175{tripauth, "Panel175"};         ///< "Driver Km Travelled"
    ui::Panel Panel60{tripauth, "Panel60"};           ///< "Trip Authorization"
    ui::Panel Panel61{tripauth, "Panel61"};           ///< "Trip Reports"

    /** The headings of the open trips' list. */
    static const QStringList Headings;

    /**
     * Tasks > "Trip Auth": the screen with its boxes closed, the buttons the
     * operator's branch and rights allow, the open trips of the branches the
     * operator sees and the vehicles in service.
     */
    void ripAuth1Click();

private:
    void fillOpenTrips();
    void fillVehicles();
};

} // namespace fleet
