#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDateTime>

#include <array>

namespace data {
class Connection;
class Query;
}

namespace shell {
class TForm1;
}

namespace fleet {

/** The end time, the last-save time and the update time a trip carries until they are set: "2006/01/01 01:01". */
QDateTime TripNotYetSet();

/** A trip's "Start Km" shorter than this is refused by its save. */
inline constexpr int ShortestStartReading = 3;

/** The trips not yet ended and not cancelled: binds `:open` (TripNotYetSet), and `:branch` unless everyBranch. */
QString OpenTripsSql(bool everyBranch);

/**
 * "Authorize": `authby` the operator and `authdate` the server's time, on
 * the trip only while no one has authorised it, so of two authorisations at
 * once the first stays. False when the trip was already authorised (or is
 * not there).
 */
bool AuthoriseTrip(data::Connection& db, qint64 trip, const QString& who);

/**
 * The vigil confirmation of an ended trip: `vigil` ("Y" or "N") and the
 * note `violat`, only while no confirmation is stored, so that of two at
 * once the first stays. False when the trip was already confirmed (or is
 * not there).
 */
bool ConfirmVigil(data::Connection& db, qint64 trip, const QString& vigil, const QString& note);

/**
 * Cancels the trip for `who` at the server's time, only while its stored
 * canceller is shorter than 6 characters (which counts as none), so that
 * of two cancellations at once the first stays. False when the trip
 * already carries a canceller (or is not there).
 */
bool CancelTrip(data::Connection& db, qint64 trip, const QString& who);

/** Whether the vehicle has an unfinished trip: `endkm` "0" and not cancelled. */
bool HasUnfinishedTrip(data::Connection& db, const QString& registration);

/** The lists a trip is opened from: the trips not completed, the completed view, the vigil list. */
enum class TripList { NotCompleted, Completed, Vigil };

/** "Workshop" and "Head Office": the yard's operators, who see every branch's vehicles and correct whole trips. */
bool YardBranch(const QString& branch);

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
    const ui::Label& m_companyLongName;

public:
    /** `companyLongName`: the label whose caption is the company's long name, printed at the trip form's head. */
    TripScreen(shell::TForm1& form, const ui::Label& companyLongName);

    shell::ScreenPanel tripauth;
    ui::Label Heading{tripauth, QString()};           ///< "Vehicle movement"
    ui::Button Button133{tripauth, "Button133"};      ///< "Show Passengers"
    ui::Button Button596{tripauth, "Button596"};      ///< "Driver Km"
    ui::Button Button182{tripauth, "Button182"};      ///< "Completed"
    ui::Button Button343{tripauth, "Button343"};      ///< "Vigil"
    ui::Button Button106{tripauth, "Button106"};      ///< "Reports"
    ui::Label VehicleCaption{tripauth, QString()};    ///< "Vehicle :"
    ui::ComboBox ComboBox204{tripauth, "ComboBox204"};
    ui::Label OpenTripsCaption{tripauth, QString()}; ///< "Trips Not Completed ", shown with sg34
    ui::StringGrid sg34{tripauth, "sg34"};
    ui::StringGrid sg35{tripauth, "sg35"};
    ui::Button Button103{tripauth, "Button103"};      ///< "New Trip"
    ui::Button Button114{tripauth, "Button114"};      ///< "Refresh"
    ui::Button Button102{tripauth, "Button102"};      ///< "Close"
    ui::Panel Panel100{tripauth, "Panel100"};         ///< "Passengers"
    ui::Panel Panel175{tripauth, "Panel175"};         ///< "Driver Km Travelled"
    ui::Panel Panel60{tripauth, "Panel60"};           ///< "Trip Authorization"
    ui::Panel Panel61{tripauth, "Panel61"};           ///< "Trip Reports"
    ui::Panel Panel136{tripauth, "Panel136"};         ///< "Vigil confirm trip": the list
    ui::Panel Panel137{tripauth, "Panel137"};         ///< "Vigil confirm trip": the confirmation
    ui::Label Label1977{tripauth, "Label1977"};       ///< the vigil trip's `tranid`, hidden

    // The trip reports.
    ui::Label Panel61Title{Panel61, QString()};
    ui::Label ReportBranchCaption{Panel61, QString()};
    ui::ComboBox ComboBox55{Panel61, "ComboBox55"};   ///< "Branch :"
    ui::Label ReportFromCaption{Panel61, QString()};
    ui::DateTimePicker dt37{Panel61, "dt37"};         ///< "From :"
    ui::Label ReportToCaption{Panel61, QString()};
    ui::DateTimePicker dt38{Panel61, "dt38"};         ///< "To :"
    ui::Label ReportVehicleCaption{Panel61, QString()};
    ui::ComboBox ComboBox56{Panel61, "ComboBox56"};   ///< "Vehicle :"
    ui::Button Button107{Panel61, "Button107"};       ///< "Run"
    ui::Button Button108{Panel61, "Button108"};       ///< "Close"
    ui::Label Label1379{Panel61, "Label1379"};        ///< "Report running. Please Wait !"

    // The passengers to tick off.
    ui::Label Panel100Title{Panel100, QString()};
    ui::StringGrid sg110{Panel100, "sg110"};
    ui::Button Button136{Panel100, "Button136"};      ///< "Close"

    // The vigil list.
    ui::Label Panel136Title{Panel136, QString()};
    ui::StringGrid sg111{Panel136, "sg111"};
    ui::Button Button344{Panel136, "Button344"};      ///< "Close"

    // The vigil confirmation.
    ui::Label Panel137Title{Panel137, QString()};
    ui::CheckBox CheckBox460{Panel137, "CheckBox460"}; ///< "Trip ok"
    ui::CheckBox CheckBox461{Panel137, "CheckBox461"}; ///< "Trip not ok"
    ui::Label ViolationCaption{Panel137, QString()};
    ui::Memo Memo6{Panel137, "Memo6"};                 ///< the violations
    ui::Button Button346{Panel137, "Button346"};      ///< "Save"
    ui::Button Button347{Panel137, "Button347"};      ///< "Cancel"

    // The drivers' kilometres.
    ui::Label Panel175Title{Panel175, QString()};
    ui::StringGrid sg118{Panel175, "sg118"};
    ui::Button Button597{Panel175, "Button597"};      ///< "Close"

    // The trip form.
    ui::Label Panel60Title{Panel60, QString()};                 ///< "Trip Authorization"
    ui::Label Label1373{Panel60, "Label1373"};                  ///< the opened trip's `tranid`, hidden
    ui::CheckBox CheckBox595{Panel60, "CheckBox595"};            ///< "Show vehicles not in my branch"
    ui::Label VehicleRegCaption{Panel60, QString()};
    ui::ComboBox ComboBox52{Panel60, "ComboBox52"};              ///< "Vehicle Registration Nr :"
    ui::Label DriverCaption{Panel60, QString()};
    ui::ComboBox ComboBox53{Panel60, "ComboBox53"};              ///< "Driver :"
    ui::Label OtherPersonCaption{Panel60, QString()};
    ui::ComboBox ComboBox200{Panel60, "ComboBox200"};            ///< "Other Person"
    ui::Label StartKmCaption{Panel60, QString()};
    ui::Edit Edit293{Panel60, "Edit293"};                        ///< "Start Km :"
    ui::Label EndKmCaption{Panel60, QString()};
    ui::Edit Edit294{Panel60, "Edit294"};                        ///< "End Km :"
    ui::Label Label2880{Panel60, "Label2880"};                  ///< "End km to high !"
    ui::Label StartTimeCaption{Panel60, QString()};
    ui::DateTimePicker DT33{Panel60, "DT33"};                    ///< " Start Time :" date
    ui::DateTimePicker dt331{Panel60, "dt331"};                  ///< and time
    ui::Label Label2286{Panel60, "Label2286"};                  ///< capture time beside the start
    ui::Label EndTimeCaption{Panel60, QString()};
    ui::DateTimePicker dt34{Panel60, "dt34"};                    ///< " End Time :" date
    ui::DateTimePicker dt341{Panel60, "dt341"};                  ///< and time
    ui::Label Label2287{Panel60, "Label2287"};                  ///< last-save time beside the end
    ui::Label ReasonCaption{Panel60, QString()};
    ui::ComboBox ComboBox54{Panel60, "ComboBox54"};              ///< "Reason For Trip :"
    ui::Label RouteCaption{Panel60, QString()};
    ui::RichEdit RichEdit13{Panel60, "RichEdit13"};              ///< "Specify Route :"
    ui::CheckBox CheckBox78{Panel60, "CheckBox78"};              ///< "Out of municipal area"
    ui::CheckBox CheckBox505{Panel60, "CheckBox505"};            ///< "Cancel Trip"
    ui::Label Label2399{Panel60, "Label2399"};                  ///< the canceller and time

    ui::GroupBox DeceasedGroup{Panel60, "DeceasedGroup"};        ///< "Deceased"
    ui::Label DeceasedCaption{DeceasedGroup, QString()};
    ui::Edit Edit297{DeceasedGroup, "Edit297"};                  ///< "Deceased :"
    ui::Label MortuaryCaption{DeceasedGroup, QString()};
    ui::Edit Edit298{DeceasedGroup, "Edit298"};                  ///< "Mortuary Nr :"
    ui::Label MemberCaption{DeceasedGroup, QString()};
    ui::Edit Edit299{DeceasedGroup, "Edit299"};                  ///< "Member Nr :"
    ui::CheckBox CheckBox281{DeceasedGroup, "CheckBox281"};      ///< "Body Collection"
    ui::CheckBox CheckBox282{DeceasedGroup, "CheckBox282"};      ///< "Mortuary To Home"
    ui::CheckBox CheckBox283{DeceasedGroup, "CheckBox283"};      ///< "Home To Church"
    ui::CheckBox CheckBox284{DeceasedGroup, "CheckBox284"};      ///< "Church To Grave"
    ui::CheckBox CheckBox372{DeceasedGroup, "CheckBox372"};      ///< "Branch Transfer"
    ui::Label PlaceCaption{DeceasedGroup, QString()};
    ui::ComboBox ComboBox111{DeceasedGroup, "ComboBox111"};      ///< "Place :"

    ui::GroupBox PassengerGroup{Panel60, "PassengerGroup"};      ///< "Indemnity Passengers"
    ui::Edit Edit311{PassengerGroup, "Edit311"};
    ui::Edit Edit312{PassengerGroup, "Edit312"};
    ui::Edit Edit313{PassengerGroup, "Edit313"};
    ui::Edit Edit314{PassengerGroup, "Edit314"};
    ui::Edit Edit315{PassengerGroup, "Edit315"};
    ui::Edit Edit316{PassengerGroup, "Edit316"};
    ui::Edit Edit317{PassengerGroup, "Edit317"};
    ui::Edit Edit318{PassengerGroup, "Edit318"};
    ui::Edit Edit319{PassengerGroup, "Edit319"};

    ui::Label TrNumberCaption{Panel60, QString()};
    ui::Edit Edit503{Panel60, "Edit503"};                        ///< "Tr Number"
    ui::Label FuelAuthCaption{Panel60, QString()};
    ui::Edit Edit580{Panel60, "Edit580"};                        ///< "Re-Fuel Auth"
    ui::Label LitresCaption{Panel60, QString()};
    ui::Edit Edit536{Panel60, "Edit536"};                        ///< "Liters  00.00"
    ui::Label TcNrCaption{Panel60, QString()};
    ui::Edit Edit688{Panel60, "Edit688"};                        ///< "TC Nr"
    ui::Label FuelAuth2Caption{Panel60, QString()};
    ui::Edit Edit686{Panel60, "Edit686"};                        ///< "2nd Re-Fuel Auth"
    ui::Label Litres2Caption{Panel60, QString()};
    ui::Edit Edit687{Panel60, "Edit687"};                        ///< "2nd Liters 00.00"
    ui::Label NewDriverCaption{Panel60, QString()};
    ui::ComboBox ComboBox149{Panel60, "ComboBox149"};            ///< "New Driver"

    ui::Label Label2276{Panel60, "Label2276"};                  ///< "Trip Authorized by :"
    ui::Label Label2277{Panel60, "Label2277"};                  ///< the authoriser
    ui::Label Label2278{Panel60, "Label2278"};                  ///< the authorisation time
    ui::Label Label2219{Panel60, "Label2219"};                  ///< "Created : " and the capture time
    ui::Label Label2220{Panel60, "Label2220"};                  ///< "Updated : " and the last-save time
    ui::Label Label1777{Panel60, "Label1777"};                  ///< the save's refusals
    ui::Button Button104{Panel60, "Button104"};                  ///< "OK"
    ui::Button Button105{Panel60, "Button105"};                  ///< "Cancel"
    ui::Button Button113{Panel60, "Button113"};                  ///< "Authorize"
    ui::Button Button257{Panel60, "Button257"};                  ///< "Re-Print"
    ui::Button Button345{Panel60, "Button345"};                  ///< "Vigil"

    /** The trip form's mode: "100" a new trip, "010" an opened trip; OK acts only in these two. */
    QString trips;
    /**
     * The right "Authorize" asks for, recorded by the opening of the trip
     * (130 or 140, see TripOffer); 0 when no opening recorded one, and then
     * the right of the trip's kind is read when it is pressed.
     */
    int authoriseRight = 0;

    /** The fixed reasons of the reason box, in their order. */
    static const QStringList Reasons;
    /** The driver accounts a branch shares; such an operator drives under the account's own name. */
    static const QStringList SharedDriverAccounts;

    /** "New Trip": the form emptied and shown for a new trip. */
    void Button103Click();
    /** "OK": checks and saves the trip in the form's mode, then the closing check. */
    void Button104Click();
    /** "Cancel" on the form. */
    void Button105Click();
    /** "Authorize": the opened trip, for an operator holding the right its kind needs. */
    void Button113Click();
    /** "Close": the trip screen. */
    void Button102Click();
    /** "Refresh": the screen as the launcher opens it. */
    void Button114Click();
    /** Leaving the mortuary number: completed to a body tag and looked up. */
    void Edit298Exit();
    /** Leaving the litres: whole litres get ".00". */
    void Edit536Exit();
    /** The four leg ticks are exclusive. */
    void legTicked(ui::CheckBox& leg);
    /** Passenger box `index` (0 to 7) changed: the next one shows while it holds a name. */
    void passengerChanged(int index);

    /** "Re-Print": the trip authorisation and, with a first passenger, the indemnity agreement. */
    void Button257Click();
    /** "Vigil": the ended trips no one has confirmed yet, of every branch. */
    void Button343Click();
    /** "Close" on the vigil list. */
    void Button344Click();
    /** "Vigil" on the trip form: the confirmation of the vigil trip, empty. */
    void Button345Click();
    /** "Save" on the vigil confirmation. */
    void Button346Click();
    /** "Cancel" on the vigil confirmation. */
    void Button347Click();
    /** "Driver Km": every driver's kilometres over 30, 60 and 90 days and in all. */
    void Button596Click();
    /** "Close" on the drivers' kilometres. */
    void Button597Click();
    /** "Cancel Trip" ticked or unticked. */
    void CheckBox505Click();
    /** "Show vehicles not in my branch" ticked or unticked: the vehicle list again. */
    void CheckBox595Click();
    /** A vehicle chosen: its last ended reading proposed as the start. */
    void ComboBox52Change();
    /** A reason chosen: the boxes that belong to it. */
    void combobox54Change();

    /** The headings of the vigil list and of the drivers' kilometres. */
    static const QStringList VigilHeadings, DriverKmHeadings;

    /** The headings of the open trips' list. */
    static const QStringList Headings;
    /** The headings of the passenger list (two hidden columns follow). */
    static const QStringList PassengerHeadings;

    /**
     * "Completed" / "Waiting": between the trips not completed and the
     * trips of the last eighteen months; `fromFilter` when the vehicle
     * filter changed, which fills the completed view again.
     */
    void Button182Click(bool fromFilter = false);
    /** The trips not completed with their caption, shown (the completed view hidden) or hidden. */
    void showOpenTrips(bool open);
    /** A cell of the trips not completed: the row's trip in the form. */
    void sg34SelectCell(int col, int row);
    /** A cell of the completed view: the row's trip in the form. */
    void sg35SelectCell(int col, int row);
    /** A cell of the vigil list: the row's trip in the form, with "Vigil". */
    void sg111SelectCell(int col, int row);

    /** "Reports": the report panel with today's period and the lists. */
    void Button106Click();
    /** "Run": the branch and the vehicle report of the period. */
    void Button107Click();
    /** "Close" on the report panel. */
    void Button108Click();
    /** "Show Passengers": every passenger not ticked off, slot by slot. */
    void Button133Click();
    /** A passenger's row: ticked off, and the list built again. */
    void sg110SelectCell(int col, int row);
    /** "Close" on the passenger list. */
    void Button136Click();

    /**
     * Tasks > "Trip Auth": the screen with its boxes closed, the buttons the
     * operator's branch and rights allow, the open trips of the branches the
     * operator sees and the vehicles in service.
     */
    void ripAuth1Click();

private:
    void fillOpenTrips();
    void fillVehicles();
    void fillTripVehicles();
    void layOutTripForm();
    void layOutFollowUpBoxes();
    void layOutListsAndReports();
    QStringList tripListCells(data::Query& r) const;
    /** The trip of that key opened into the form as the list asks; false when there is no such trip. */
    bool openTrip(const QString& key, TripList list);
    void writeBranchReport(const QDateTime& from, const QDateTime& to);
    void writeVehicleReport(const QDateTime& from, const QDateTime& to);
    void emptyTripForm();
    void fillTripLists();
    /** End before the start on one day: the end time red; false then. */
    bool endTimeInOrder();
    bool saveNewTrip(qint64 start);
    /** The new trip's row from the form, and the odometer raised to its start. */
    void insertNewTrip(qint64 start);
    bool saveOpenedTrip(qint64 start, qint64 end);
    void endKmCheck();
    std::array<ui::Edit*, 9> passengers();
    std::array<ui::CheckBox*, 4> legs();
};

} // namespace fleet
