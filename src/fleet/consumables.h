#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QString>

namespace shell {
class TForm1;
}
namespace data {
class Connection;
}
namespace platform {
class Clock;
class Paths;
} // namespace platform

namespace fleet {

class VehicleScreen;

/** The right that enables the register's "Consumable" (93 "Consumables"). */
inline constexpr int ConsumablesRight = 93;

/** The heading of the vehicle and the movement reports. */
inline constexpr char ConsumablesMovesHeading[] = "Vehicle , Stock Description , Amount , Date , User , Stock After";
/** The heading of the on-hand report, its trailing blank included. */
inline constexpr char ConsumablesOnHandHeading[] = "Stock Description , Amount ";

/**
 * "c:\reports\veh_cons_H-M-S.csv" (the workstation's time now, numbers
 * without leading zeros; a name taken in that second gets "-2", ...): every
 * journal row booked to the vehicle, in table order, as vehicle,
 * description, amount, day ("dd/mm/yyyy"), operator and on hand after,
 * joined by "," unquoted. Returns the file's Windows name.
 */
QString WriteVehicleConsumablesReport(data::Connection& db, const platform::Paths& paths, const platform::Clock& clock,
                                      const QString& registration);

/**
 * "c:\reports\veh_cons_move_H-M-S.csv": the journal rows of the codes
 * beginning "ve" moved after 00:00 of `from` and before 23:59 of `to`, in
 * table order, as the vehicle report gives them. Returns the Windows name.
 */
QString WriteConsumablesMovementReport(data::Connection& db, const platform::Paths& paths,
                                       const platform::Clock& clock, const QDate& from, const QDate& to);

/**
 * "c:\reports\veh_cons_onhand_H-M-S.csv": the description and on hand of
 * every vehicle stock item (code beginning "ve") of the branch, in code
 * order, without the branch. Returns the Windows name.
 */
QString WriteConsumablesOnHandReport(data::Connection& db, const platform::Paths& paths,
                                     const platform::Clock& clock, const QString& branch);

/**
 * The vehicle register's "Consumables" `Panel110`: the vehicle stock items
 * ("ve" codes) of every branch with their on hand, stock booked out to a
 * vehicle with its km (journalled) and booked in (not journalled), both at
 * the operator's branch, and the three reports. The lists are filled on the
 * first opening and then kept by this workstation's bookings.
 */
class ConsumablesPanel
{
private:
    shell::TForm1& m_form;

public:
    ConsumablesPanel(shell::TForm1& form, VehicleScreen& vehicles);

    ui::Panel Panel110;
    ui::Label Title{Panel110, QString()};                  ///< "Consumables"
    /** "Description", "On Hand", "Measure", "Branch". */
    ui::StringGrid sg30{Panel110, "sg30"};
    ui::GroupBox OutgoingGroup{Panel110, "OutgoingGroup"}; ///< "Outgoing Stock"
    ui::Label OutVehicleCaption{OutgoingGroup, QString()};
    ui::ComboBox ComboBox126{OutgoingGroup, "ComboBox126"}; ///< "Vehicle"
    ui::Label OutStockCaption{OutgoingGroup, QString()};
    ui::ComboBox ComboBox127{OutgoingGroup, "ComboBox127"}; ///< "Stock"
    ui::Label OutAmountCaption{OutgoingGroup, QString()};
    ui::Edit Edit477{OutgoingGroup, "Edit477"};             ///< "Amount"
    ui::Label OutKmCaption{OutgoingGroup, QString()};
    ui::Edit Edit479{OutgoingGroup, "Edit479"};             ///< "Vehicle Km"
    ui::Button Button263{OutgoingGroup, "Button263"};       ///< "Update"
    ui::GroupBox IncomingGroup{Panel110, "IncomingGroup"};  ///< "Incoming Stock"
    ui::Label InStockCaption{IncomingGroup, QString()};
    ui::ComboBox ComboBox128{IncomingGroup, "ComboBox128"}; ///< "Stock"
    ui::Label InAmountCaption{IncomingGroup, QString()};
    ui::Edit Edit478{IncomingGroup, "Edit478"};             ///< "Amount Receiced"
    ui::Button Button264{IncomingGroup, "Button264"};       ///< "Update"
    ui::GroupBox ReportsGroup{Panel110, "ReportsGroup"};    ///< "Reports"
    ui::CheckBox CheckBox398{ReportsGroup, "CheckBox398"};  ///< "Vehicle"
    ui::ComboBox ComboBox129{ReportsGroup, "ComboBox129"};
    ui::CheckBox CheckBox399{ReportsGroup, "CheckBox399"};  ///< "Stock Movement"
    ui::Label FromCaption{ReportsGroup, QString()};
    ui::DateTimePicker dt40{ReportsGroup, "dt40"};          ///< "From"
    ui::Label ToCaption{ReportsGroup, QString()};
    ui::DateTimePicker dt39{ReportsGroup, "dt39"};          ///< "To"
    ui::CheckBox CheckBox400{ReportsGroup, "CheckBox400"};  ///< "Stock On Hand"
    ui::Button Button265{ReportsGroup, "Button265"};        ///< "Run"
    ui::Button Button262{Panel110, "Button262"};            ///< "Close"

    static const QStringList Headings;

    /** "Consumable": with right 93, the panel in front, its lists filled once, the boxes emptied. */
    void Button261Click();
    /** "Close". */
    void Button262Click();
    /** "Update" of "Outgoing Stock": the consumable booked out to the vehicle. */
    void Button263Click();
    /** "Update" of "Incoming Stock": the consumable booked in. */
    void Button264Click();
    /** "Run": the ticked reports, in their order. */
    void Button265Click();

private:
    void layOut();
    /** The list row of the description at the branch shows the figure. */
    void showOnHand(const QString& description, const QString& branch, qint64 figure);
    void audit(const QString& description, const QString& member = {});
};

} // namespace fleet
