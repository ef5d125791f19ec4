#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace shell {
class TForm1;
}
namespace data {
class Connection;
}

namespace fleet {

/** One row of the bookings day list. */
struct DayBooking
{
    QString id, vehicle, branch, bookedBy;
    QDateTime booked; ///< `bookdate` as stored (in UTC's terms: no local time made of it)
};

/**
 * The vehicle bookings that start on the day: `bookwhat` "1" and `starttime`
 * after 0:00 and before 23:59 of the day, both bounds exclusive, in order of
 * their start and then as they were made.
 */
std::vector<DayBooking> BookingsOfDay(data::Connection& db, const QDate& day);

/**
 * A booking of the vehicle made on the bookings screen: for the branch, by
 * the person, from 08:00 to 09:00 of the day, made at the server's time. No
 * other booking is looked at.
 */
void BookVehicle(data::Connection& db, const QString& vehicle, const QString& branch, const QString& bookedBy,
                 const QDate& day);

/**
 * The vehicle bookings `vehbook` (Funerals > "Vehicle Bookings"): the
 * bookings that start on the chosen day, a new booking of a funeral vehicle
 * for a branch and a person, and a booking deleted by the holders of right
 * 75 "Manual trips". The screen checks no overlap; the funeral wizard reads
 * the same rows when it offers vehicles.
 */
class VehicleBookingScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit VehicleBookingScreen(shell::TForm1& form);

    /** The grid's rows at rest, the heading included; it grows one row for each further booking. */
    static constexpr int ListRows = 10;
    /** The hidden column holding a booking's `tranid`. */
    static constexpr int IdColumn = 0;

    shell::ScreenPanel vehbook;
    ui::Label Heading{vehbook, QString()};            ///< "Vehicle Bookings"
    ui::Label DateCaption{vehbook, QString()};        ///< "Select Date :"
    ui::DateTimePicker dt29{vehbook, "dt29"};
    /** The `tranid` hidden in column 0, "Veh Reg", "Branch", "User", "Date Booked". */
    ui::StringGrid sg14{vehbook, "sg14"};
    ui::Button Button173{vehbook, "Button173"};       ///< "New"
    ui::Button Button172{vehbook, "Button172"};       ///< "Close"

    /** "New Vehicle Booking". */
    ui::Panel Panel82{vehbook, "Panel82"};
    ui::Label Panel82Title{Panel82, QString()};
    ui::Label VehicleCaption{Panel82, QString()};     ///< "Vehicle :"
    ui::ComboBox ComboBox73{Panel82, "ComboBox73"};
    ui::Label BranchCaption{Panel82, QString()};      ///< "Branch :"
    ui::ComboBox ComboBox74{Panel82, "ComboBox74"};
    ui::Label BookedByCaption{Panel82, QString()};    ///< "Booked By :"
    ui::ComboBox ComboBox75{Panel82, "ComboBox75"};
    ui::Label BookDateCaption{Panel82, QString()};    ///< "Date :"
    ui::DateTimePicker dt26{Panel82, "dt26"};
    ui::Button Button174{Panel82, "Button174"};       ///< "Save"
    ui::Button Button175{Panel82, "Button175"};       ///< "Cancel"

    /** "Delete Booking". */
    ui::Panel Panel83{vehbook, "Panel83"};
    ui::Label Panel83Title{Panel83, QString()};
    ui::Label DeleteQuestion{Panel83, QString()};     ///< "Do you want to delete this booking ?"
    /** The `tranid` of the booking to delete; empty for an empty row. Never shown. */
    ui::Label BookingId{Panel83, "BookingId"};
    ui::Button Button176{Panel83, "Button176"};       ///< "Yes"
    ui::Button Button177{Panel83, "Button177"};       ///< "No"

    static const QStringList Headings;

    /** Funerals > "Vehicle Bookings": the screen in front, both panels hidden, the day today and its bookings listed. */
    void VehicleBooking1Click();
    /** "Close". */
    void Button172Click();
    /** The day changed: its bookings listed. */
    void dt29Change();
    /** "New": with right 75, the new-booking panel with its lists. */
    void Button173Click();
    /** "Save": a booking of the vehicle, branch and person, 08:00 to 09:00 of the date; the panel hidden. */
    void Button174Click();
    /** "Cancel". */
    void Button175Click();
    /** A cell of the list: with right 75, the question to delete that row's booking. */
    void sg14SelectCell(int col, int row);
    /** "Yes": with right 75, the booking deleted and the day listed again. */
    void Button176Click();
    /** "No". */
    void Button177Click();

private:
    void layOut();
    bool mayBook() const;
};

} // namespace fleet
