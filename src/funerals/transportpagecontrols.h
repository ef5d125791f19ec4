#pragma once

#include "ui/controls.h"

namespace data {
class Query;
}
namespace shell {
class TForm1;
}

namespace funerals {

struct WizardState;

/** A date picker's date joined with a time picker's time, to the second. */
QDateTime pickedMoment(const ui::DateTimePicker& date, const ui::DateTimePicker& time);

/**
 * The wizard's transport page `Panel19`: the funeral vehicle, the travel in
 * and out, the legs with their dates, times, estimates and odometers, and
 * the buttons to the transfers and tracker-km panels that lie over it. The
 * boxes that act on this page alone (the funeral vehicles free for the
 * church-to-grave leg, the booked-vehicle flag, the home vehicle, the
 * transport amount, the kilometres, the distance warning, the leg dates and
 * times) have their handlers here, with the load of its columns; page 1's
 * funeral type and package come from the wizard's shared state. The wizard
 * binds the buttons, which reach across the pages.
 */
class TransportPage
{
public:
    TransportPage(shell::TForm1& form, ui::Control& parent, WizardState& wizard);

    ui::Panel Panel19;
    ui::GroupBox GroupBox3{Panel19, "GroupBox3"};
    ui::ComboBox VehTipe{GroupBox3, "VehTipe"};
    ui::ComboBox VehReg{GroupBox3, "VehReg"};
    ui::Edit VehCost{GroupBox3, "VehCost"};
    // "This vehicle has allready been booked !"
    ui::Label Label1500{GroupBox3, "Label1500"};
    ui::GroupBox GroupBox2{Panel19, "GroupBox2"};
    ui::Edit KmIn1{GroupBox2, "KmIn1"};
    ui::Edit KmIn2{GroupBox2, "KmIn2"};
    ui::Label Label207{GroupBox2, "Label207"};
    ui::Edit KmInTot{GroupBox2, "KmInTot"};
    ui::ComboBox TravelInVeh{GroupBox2, "TravelInVeh"};
    ui::Edit KmOut1{GroupBox2, "KmOut1"};
    ui::Edit KmOut2{GroupBox2, "KmOut2"};
    ui::Label Label210{GroupBox2, "Label210"};
    ui::Edit KmOutTot{GroupBox2, "KmOutTot"};
    ui::ComboBox TravelOutVeh{GroupBox2, "TravelOutVeh"};
    // the legs: date, start, end, estimate, odometers
    ui::DateTimePicker MortOut{Panel19, "MortOut"};
    ui::DateTimePicker T1{Panel19, "T1"};
    ui::Edit Edit191{Panel19, "Edit191"};
    ui::Edit Edit182{Panel19, "Edit182"};
    ui::Edit Edit183{Panel19, "Edit183"};
    ui::DateTimePicker MortToHome{Panel19, "MortToHome"};
    ui::DateTimePicker T2{Panel19, "T2"};
    ui::DateTimePicker t8{Panel19, "t8"};
    ui::Edit Edit190{Panel19, "Edit190"};
    ui::Edit Edit181{Panel19, "Edit181"};
    ui::Edit Edit184{Panel19, "Edit184"};
    ui::DateTimePicker HomeToChurch{Panel19, "HomeToChurch"};
    ui::DateTimePicker T3{Panel19, "T3"};
    ui::DateTimePicker DateTimePicker2{Panel19, "DateTimePicker2"};
    ui::Edit Edit189{Panel19, "Edit189"};
    ui::Edit Edit179{Panel19, "Edit179"};
    ui::Edit Edit185{Panel19, "Edit185"};
    ui::DateTimePicker ChurchToGrave{Panel19, "ChurchToGrave"};
    ui::DateTimePicker T5{Panel19, "T5"};
    ui::DateTimePicker DateTimePicker3{Panel19, "DateTimePicker3"};
    ui::Edit Edit188{Panel19, "Edit188"};
    ui::Edit Edit180{Panel19, "Edit180"};
    ui::Edit Edit186{Panel19, "Edit186"};
    ui::DateTimePicker dt51{Panel19, "dt51"};
    ui::DateTimePicker dt52{Panel19, "dt52"};
    ui::DateTimePicker dt54{Panel19, "dt54"};
    ui::Edit Edit415{Panel19, "Edit415"};
    ui::Edit Edit413{Panel19, "Edit413"};
    ui::Edit Edit414{Panel19, "Edit414"};
    // "Home To Church": its caption sets the leg's end time
    ui::Label Label224{Panel19, "Label224"};
    // the Mortuary To Home vehicle's type and registration, and the places of the last three legs
    ui::ComboBox ComboBox44{Panel19, "ComboBox44"};
    ui::ComboBox ComboBox45{Panel19, "ComboBox45"};
    ui::ComboBox ComboBox108{Panel19, "ComboBox108"};
    ui::ComboBox ComboBox109{Panel19, "ComboBox109"};
    ui::ComboBox ComboBox110{Panel19, "ComboBox110"};
    ui::Edit Edit194{Panel19, "Edit194"};
    ui::CheckBox CheckBox280{Panel19, "CheckBox280"};
    // the home South coordinate's warning, and the distance warning
    ui::Label Label1531{Panel19, "Label1531"};
    ui::Label Label1664{Panel19, "Label1664"};
    ui::Button nextpag2{Panel19, "nextpag2"};
    ui::Button PrevPag{Panel19, "PrevPag"};
    // "Transfers"
    ui::Button Button382{Panel19, "Button382"};
    // "Netstar Km"
    ui::Button Button217{Panel19, "Button217"};
    // "Cancel"
    ui::Button Button81{Panel19, "Button81"};

    /** Incoming kilometres left: the distance, and its charge at the installation's kilometre rate. */
    void KmIn1Exit();
    /** Outgoing kilometres left: as the incoming ones. */
    void KmOut1Exit();
    /** The mortuary-to-home place chosen: the estimate against the trips recorded to that place. */
    void combobox108Change();
    /** The later leg dates are not left before the leg date just set. */
    void MortOutExit();
    void MortToHomeExit();
    /** The church-to-grave date left: only lets the window repaint. */
    void ChurchToGraveExit();
    /** The mortuary-to-home start proposed for the three later legs. */
    void T2Exit();
    /** "Home To Church" clicked: the leg ends at 23:15. */
    void Label224Click();
    /**
     * The funeral vehicle type changed: its cost default, the branch's
     * funeral vehicles of that type that no booking holds during the
     * church-to-grave leg (all of them for a sub-trip), the transport amount.
     */
    void VehTipeChange();
    /** "This is a SubTrip" clicked: the vehicle list again. */
    void CheckBox280Click();
    /** A registration chosen: flagged when another arrangement's funeral leaves for the grave in the same leg. */
    void VehRegChange();
    /** The home vehicle's type changed: the branch's funeral vehicles of that type. */
    void combobox44Change();
    /** An estimate left: the transport amount of the Harwick and Tarvik editions. */
    void Edit191Exit();

    /**
     * A stored arrangement's funeral vehicle, travel, legs and their
     * figures; as the claims overview opens it when not from the list.
     */
    void load(data::Query& row, bool fromList);

private:
    /**
     * The registrations of the funeral vehicles in service of that type in
     * the operator's scope; when free, only those no vehicle booking holds
     * during the church-to-grave leg.
     */
    QStringList funeralVehicles(const QString& type, bool free);
    /** The travel vehicles: those available in the operator's branch scope. */
    void fillTravelVehicles();
    /** One direction of the travel kilometres: the distance into its label, the charge into its box. */
    void kilometresExit(ui::Edit& from, ui::Edit& to, ui::Label& distance, ui::Edit& cost);

    shell::TForm1& m_form;
    WizardState& m_wizard;
};

} // namespace funerals
