#pragma once

#include "fleet/inspectionchecklist.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <array>
#include <memory>
#include <vector>

namespace data {
class Connection;
}
namespace shell {
class TForm1;
}

namespace fleet {

/** A fault an inspection files as a damage report (`vehhist`): the columns it fills. */
struct InspectionFault
{
    QString vehreg, kmread, detail, reporter, whatwrong, daterep, driver;
};

/**
 * Files the fault as an open damage report (`fixed` "N") unless the vehicle
 * has an open report of the same fault, the two decided under the
 * vehicle's lock (DecideUnderVehicleLock), so two presses or two
 * workstations filing one fault at once file it once. False when nothing
 * was filed.
 */
bool FileInspectionFault(data::Connection& db, const InspectionFault& fault);

/**
 * The driver vehicle inspection screen `vehinsp` (Tasks > Inspections >
 * "Vehicle"): the inspection `Panel68` with its 109 checklist items on
 * three tabs and the registration, driver and report on the fourth, the
 * defect report `Panel70` a fault answer opens, and the inspection report
 * `Panel69` ("Reports", right 67).
 *
 * Each item is a "Y" box carrying the item's caption, named "VehInspY" and
 * its position ("VehInspY1" is "Engine : Oil"), and an "N" box beside it
 * named "VehInspN" and the position; the boxes are made from the checklist
 * table (inspectionchecklist.h).
 */
class VehicleInspectionScreen
{
public:
    explicit VehicleInspectionScreen(shell::TForm1& form);

    shell::ScreenPanel vehinsp;
    ui::Label VehInspTitle{vehinsp, ""};
    ui::Button Button124{vehinsp, "Button124"}; ///< "New"
    ui::Button Button125{vehinsp, "Button125"}; ///< "Reports"
    ui::Button Button123{vehinsp, "Button123"}; ///< "Close"

    ui::Panel Panel68{vehinsp, "Panel68"}; ///< "New Vehicle Inspection"
    ui::Label Panel68Title{Panel68, ""};
    ui::DateTimePicker dt28{Panel68, "dt28"}; ///< hidden: the vehicle's `RegDate` as loaded
    ui::Label Label1434{Panel68, "Label1434"}; ///< hidden: the current fault text
    ui::PageControl PageControl3{Panel68, "PageControl3"};
    ui::TabSheet InspTab1{PageControl3, "InspTab1"}; ///< "Engine, Lighs, Bonnet, Windscreen, Bumpers"
    ui::TabSheet InspTab2{PageControl3, "InspTab2"}; ///< "Panels. Front Doors"
    ui::TabSheet InspTab3{PageControl3, "InspTab3"}; ///< "Back Doors, Back Hatch, Windscreen, Exterior, Tyres"
    ui::TabSheet InspTab4{PageControl3, "InspTab4"}; ///< "Reports"
    /** The checklist of tabs 1 to 3, each in an area that scrolls where the items need more room than the tab. */
    ui::ScrollBox InspItems1{InspTab1, "InspItems1"};
    ui::ScrollBox InspItems2{InspTab2, "InspItems2"};
    ui::ScrollBox InspItems3{InspTab3, "InspItems3"};
    ui::GroupBox InspEngine{InspItems1, "InspEngine"}; ///< "Engine"
    ui::Label ResultCaption{InspEngine, ""};
    ui::Edit Edit320{InspEngine, "Edit320"}; ///< "Result :"
    ui::Label RemarksCaption{InspEngine, ""};
    ui::Edit Edit321{InspEngine, "Edit321"}; ///< "Remarks :"
    ui::GroupBox InspWindScreen{InspItems1, "InspWindScreen"}; ///< "WindScreen"
    ui::Label LicenceCaption{InspWindScreen, ""};
    ui::DateTimePicker dt27{InspWindScreen, "dt27"}; ///< "License Expire Date"
    ui::Button Button130{InspTab1, "Button130"}; ///< "Cancel" (tab 1)
    ui::Button Button131{InspTab2, "Button131"}; ///< "Cancel" (tab 2)
    ui::Button Button126{InspTab3, "Button126"}; ///< "Cancel" (tab 3)

    ui::Label RegCaption{InspTab4, ""};
    ui::ComboBox ComboBox60{InspTab4, "ComboBox60"}; ///< "Vehicle registration :"
    ui::Label DriverCaption{InspTab4, ""};
    ui::ComboBox ComboBox61{InspTab4, "ComboBox61"}; ///< "Driver :"
    ui::Label IrCaption{InspTab4, ""};
    ui::Edit Edit689{InspTab4, "Edit689"}; ///< "Ir Nr"
    ui::Label Label1430{InspTab4, "Label1430"}; ///< the guidance line
    ui::Label Label1439{InspTab4, "Label1439"}; ///< "Some items have not been completed."
    ui::Label Label1440{InspTab4, "Label1440"}; ///< "Please check again !"
    ui::Label NotCompulsory{InspTab4, ""};
    ui::Label NotToComplete{InspTab4, ""};
    ui::RichEdit RichEdit14{InspTab4, "RichEdit14"}; ///< the report text
    ui::Button Button127{InspTab4, "Button127"}; ///< "Save"
    ui::Button Button132{InspTab4, "Button132"}; ///< "Cancel" (tab 4)

    ui::Panel Panel69{vehinsp, "Panel69"}; ///< "Vehicle Reports"
    ui::Label Panel69Title{Panel69, ""};
    ui::Label VehicleCaption{Panel69, ""};
    ui::ComboBox ComboBox59{Panel69, "ComboBox59"}; ///< "Vehicle :"
    ui::Label FromCaption{Panel69, ""};
    ui::DateTimePicker DT92{Panel69, "DT92"}; ///< "From"
    ui::Label ToCaption{Panel69, ""};
    ui::DateTimePicker dt93{Panel69, "dt93"}; ///< "To"
    ui::Button Button129{Panel69, "Button129"}; ///< "Run"
    ui::Button Button128{Panel69, "Button128"}; ///< "Close"

    ui::Panel Panel70{vehinsp, "Panel70"}; ///< "Vehicle Report"
    ui::Label Panel70Title{Panel70, ""};
    ui::Label MustComplete{Panel70, ""};
    ui::Label SupplyDetails{Panel70, ""};
    ui::RichEdit RichEdit15{Panel70, "RichEdit15"}; ///< the defect's details
    ui::Label KmCaption{Panel70, ""};
    ui::Edit Edit322{Panel70, "Edit322"}; ///< "Km Reading :"
    ui::Button Button135{Panel70, "Button135"}; ///< "Save"
    ui::Button Button134{Panel70, "Button134"}; ///< "Cancel"

    /** The "Y" and "N" boxes of the item at this position (1 to 109). */
    ui::CheckBox& yesBox(int position) const { return *m_yes.at(position - 1); }
    ui::CheckBox& noBox(int position) const { return *m_no.at(position - 1); }

    /** The screen in front with its three boxes closed; the operator then chooses "New" or "Reports". */
    void InspectVehicle1Click();
    /** "New": the inspection in front on tab 4, every item not answered, the lists filled when nearly empty. */
    void Button124Click();
    /** "Close": the screen hidden. */
    void Button123Click();
    /** "Cancel" of tabs 3, 1, 2 and 4: the inspection closed, nothing stored. */
    void Button126Click();
    void Button130Click();
    void Button131Click();
    void Button132Click();
    /** A "Y" box changed: once ticked, its "N" box is unticked. */
    void CheckBox85Click(int position);
    /**
     * An "N" box changed: once ticked (with a registration and a driver
     * chosen), the item is a fault, and the defect report opens unless that
     * fault is open for the vehicle.
     */
    void CheckBox110Click(int position);
    /** A list changed: the guidance line says what is still to choose. */
    void combobox60Change();
    void combobox61Change();
    /** Leaving the registration list: the vehicle's licence date into the date and its hidden copy. */
    void combobox60Exit();
    /** Another tab: the two warning lines hidden. */
    void PageControl3Change();
    /**
     * "Save": a complete inspection stored as one `vehinsp` row, then a
     * "Registration" damage report when the licence date was changed and no
     * such fault is open; an incomplete one shows the two warning lines.
     */
    void Button127Click();
    /** The defect report's "Save": with enough details and km reading, the damage report stored. */
    void Button135Click();
    /** The defect report's "Cancel": the fault's "N" box unticked, nothing stored. */
    void Button134Click();
    /** "Reports": the report panel in front, both dates today. */
    void Button125Click();
    /** "Run": the inspections of the chosen vehicle, or of all, written to the report file. */
    void Button129Click();
    /** "Close" of the report panel. */
    void Button128Click();

private:
    void layOut();
    void layOutChecklist();
    void layOutReportsTab();
    void layOutPanels();
    /** Every item's caption red while it is not answered, green once it is. */
    void markAnswers();
    void enableNoBoxes(bool enabled);
    bool openFault(const QString& faultText);
    void storeDamageReport(const QString& km, const QString& detail, const QString& faultText);
    void closeInspection();

    shell::TForm1& m_form;
    /** The checklist's boxes and captions, groups and frames, made from the table. */
    std::vector<std::unique_ptr<ui::Control>> m_owned;
    std::array<ui::CheckBox*, InspectionItemCount> m_yes{}, m_no{};
};

} // namespace fleet
