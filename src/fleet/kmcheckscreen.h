#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>

namespace shell {
class TForm1;
}
namespace data {
class Connection;
}
namespace platform {
class EditionSettings;
}

namespace fleet {

/**
 * The vehicles still to be read on this day: the `RegNr` of every unsold
 * vehicle (`vehsold` empty) without a `vehkm` reading after 00:01 of the
 * day, in registration order.
 */
QStringList VehiclesWithoutKmCheck(data::Connection& db, const QDate& day);

/** Whether the operator takes the daily km check: of "Workshop" or "Head Office", or named in `KmCheckOperators` (exact). */
bool TakesKmCheck(const platform::EditionSettings& settings, const QString& branch, const QString& userName);

/**
 * The daily km check `vehcheckkm` ("Update Vehicle Check Km"): a reading
 * per vehicle recorded in `vehkm`, never in the vehicle's `odometer`. The
 * menu's "Vehicle Km" opens it with the vehicles still to be read
 * (VehiclesWithoutKmCheck); each reading takes its vehicle out of the list.
 */
class KmCheckScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit KmCheckScreen(shell::TForm1& form);

    shell::ScreenPanel vehcheckkm;
    ui::Label Heading{vehcheckkm, QString()};         ///< "Update Vehicle Check Km"
    ui::Label Note{vehcheckkm, QString()};            ///< "This process does not update vehicle odo meters."
    ui::Label VehicleCaption{vehcheckkm, QString()};  ///< "Select Vehicle :"
    ui::ComboBox KmVehicle{vehcheckkm, "ComboBox205"};
    ui::Label KmCaption{vehcheckkm, QString()};       ///< "Enter Km :"
    ui::Edit KmRead{vehcheckkm, "Edit649"};
    ui::Button Button470{vehcheckkm, "Button470"};    ///< "Update"
    ui::Button Button483{vehcheckkm, "Button483"};    ///< "Close"

    /**
     * Funerals > "Vehicle Km": for the operators who take the check, the
     * check in front with both boxes empty and the vehicles still to be read
     * today; for any other operator nothing.
     */
    void VehicleKm1Click();
    /** "Update": a vehicle chosen from the list and a km of more than two characters; the reading stored, the vehicle out of the list, both boxes emptied. */
    void Button470Click();
    /** "Close". */
    void Button483Click();
};

} // namespace fleet
