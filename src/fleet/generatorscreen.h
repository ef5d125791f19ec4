#pragma once

#include "fleet/generatorruns.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * The generators screen `Generate` (Tasks > "Generators"): every generator
 * in `sg27`, its asset numbers in the generator box `ComboBox206`, and for
 * the operators who authorise generator work "Next Auth" with its
 * authorisation number `Edit654`. Over the list lie the generator's details
 * `Panel117` (totals and events), the run panel `Panel118` and the fuel
 * panel `Panel119`; they act on the generator whose key `Label1825` holds.
 */
class GeneratorScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit GeneratorScreen(shell::TForm1& form);

    ui::Panel Generate;
    ui::Label Heading{Generate, QString()};           ///< "Generators"
    ui::Button Button486{Generate, "Button486"};      ///< "Next Auth"
    ui::ComboBox ComboBox206{Generate, "ComboBox206"};
    ui::Edit Edit654{Generate, "Edit654"};
    ui::StringGrid sg27{Generate, "sg27"};
    ui::Button Button272{Generate, "Button272"};      ///< "Close"

    ui::Panel Panel117{Generate, "Panel117"};         ///< "Generator Details"
    ui::Label Panel117Title{Panel117, QString()};
    ui::Label Label1825{Panel117, "Label1825"};       ///< the selected generator's `tranid`, hidden
    ui::Label FuelAtBranchCaption{Panel117, QString()}; ///< "Fuel At Branch : "
    ui::Label Label1830{Panel117, "Label1830"};
    ui::Label Label1831{Panel117, "Label1831"};       ///< litres put into the generator, hidden
    ui::Label RunTimeCaption{Panel117, QString()};    ///< "Total Run Time :"
    ui::Label Label1833{Panel117, "Label1833"};
    /** "Time 1", "Time 2", "User", "What", "M/L", the event's `tranid` hidden in column 5. */
    ui::StringGrid sg44{Panel117, "sg44"};
    ui::Button Button285{Panel117, "Button285"};      ///< "Run"
    ui::Button Button287{Panel117, "Button287"};      ///< "Fuel"
    ui::Button Button319{Panel117, "Button319"};      ///< "I confirm this generator is running"
    ui::Button Button283{Panel117, "Button283"};      ///< "Close"

    ui::Panel Panel118{Generate, "Panel118"};         ///< "Run Generator"
    ui::Label Panel118Title{Panel118, QString()};
    ui::GroupBox RunGroup{Panel118, "RunGroup"};      ///< "Generator run time"
    ui::Label StartCaption{RunGroup, QString()};      ///< "Start time"
    ui::DateTimePicker dt112{RunGroup, "dt112"};
    ui::DateTimePicker dt113{RunGroup, "dt113"};
    ui::Label EndCaption{RunGroup, QString()};        ///< "End time"
    ui::DateTimePicker dt114{RunGroup, "dt114"};
    ui::DateTimePicker dt116{RunGroup, "dt116"};
    ui::Label NotesCaption{RunGroup, QString()};      ///< "Notes"
    ui::Edit Edit507{RunGroup, "Edit507"};
    ui::Label Label2297{RunGroup, "Label2297"};       ///< "Start Auth", red while missing
    ui::Edit Edit650{RunGroup, "Edit650"};
    ui::Label EndAuthCaption{RunGroup, QString()};    ///< "End Auth"
    ui::Edit Edit652{RunGroup, "Edit652"};
    ui::Label Label1824{RunGroup, "Label1824"};       ///< the run's status, red
    ui::Button Button284{RunGroup, "Button284"};      ///< "Update"
    ui::Label IrCaption{Panel118, QString()};         ///< "Ir Nr"
    ui::Edit Edit653{Panel118, "Edit653"};
    ui::Button Button286{Panel118, "Button286"};      ///< "Close"

    ui::Panel Panel119{Generate, "Panel119"};         ///< "Fuel Movement"
    ui::Label Panel119Title{Panel119, QString()};
    ui::GroupBox ToGeneratorGroup{Panel119, "ToGeneratorGroup"}; ///< "Fuel to generator"
    ui::Label ToGeneratorCaption{ToGeneratorGroup, QString()};   ///< "Liters into generator"
    ui::Edit Edit508{ToGeneratorGroup, "Edit508"};
    ui::Label ToGeneratorWhen{ToGeneratorGroup, QString()};      ///< "Date"
    ui::DateTimePicker dt121{ToGeneratorGroup, "dt121"};
    ui::DateTimePicker dt122{ToGeneratorGroup, "dt122"};
    ui::Button Button288{ToGeneratorGroup, "Button288"};         ///< "Update"
    ui::GroupBox ToBranchGroup{Panel119, "ToBranchGroup"};       ///< "Fuel to branch"
    ui::Label ToBranchCaption{ToBranchGroup, QString()};         ///< "Liters to branch"
    ui::Edit Edit509{ToBranchGroup, "Edit509"};
    ui::Label ToBranchWhen{ToBranchGroup, QString()};            ///< "Date"
    ui::DateTimePicker dt123{ToBranchGroup, "dt123"};
    ui::DateTimePicker dt124{ToBranchGroup, "dt124"};
    ui::Button Button289{ToBranchGroup, "Button289"};            ///< "Update"
    ui::GroupBox RemoveGroup{Panel119, "RemoveGroup"};           ///< "Remove Fuel"
    ui::Label RemoveCaption{RemoveGroup, QString()};             ///< "Liters to remove"
    ui::Edit Edit696{RemoveGroup, "Edit696"};
    ui::Label RemoveWhen{RemoveGroup, QString()};                ///< "Date"
    ui::DateTimePicker dt136{RemoveGroup, "dt136"};
    ui::Button Button527{RemoveGroup, "Button527"};              ///< "Update"
    /** The fuel transport plans and exchanges of the generator (filled by their own handlers). */
    ui::GroupBox PlanningGroup{Panel119, "PlanningGroup"};       ///< "Fuel Planning"
    ui::Button Button290{Panel119, "Button290"};                 ///< "Close"

    ui::Panel Panel154{Generate, "Panel154"};         ///< "Generator Safety Checks "
    ui::Panel Panel156{Generate, "Panel156"};         ///< the service box

    static const QStringList Headings;
    /** The event list's headings; column 5, the key, is hidden. */
    static const QStringList EventHeadings;
    /** Right 108 "Confirm gen run". */
    static constexpr int ConfirmRunRight = 108;

    /**
     * Tasks > "Generators", with right 101 "Generator" (without it nothing
     * opens): the list and the generator box refilled, the authorisation
     * controls for "Workshop" and "Head Office" and the operators of the
     * edition setting GeneratorAuthOperators.
     */
    void Messages2Click();

    /** "Run": the run panel in front for a run; an open run keeps its start, the end is now. */
    void Button285Click();
    /**
     * "Update" of the run: without "Start Auth" its caption turns red and
     * nothing is written; an end equal to the start (to the minute) starts
     * the run; a later end ends it (EndGeneratorRun) and refreshes the
     * details; an end before the start writes nothing and says so.
     */
    void Button284Click();
    /** "Fuel": the fuel panel in front, its boxes empty, its dates today and its times now. */
    void Button287Click();
    /** "Update" of "Fuel to generator". */
    void Button288Click();
    /** "Update" of "Fuel to branch". */
    void Button289Click();
    /** "Update" of "Remove Fuel". */
    void Button527Click();
    /** "I confirm this generator is running", with right 108: the confirmation recorded and the button hidden. */
    void Button319Click();
    /** "Next Auth": the next authorisation number of the chosen asset number into `Edit654`. */
    void Button486Click();
    /** "Close" of the screen. */
    void Button272Click();
    /** "Close" of the details. */
    void Button283Click();
    /** "Close" of the run panel. */
    void Button286Click();
    /** "Close" of the fuel panel. */
    void Button290Click();

    /**
     * The details refresh: the totals, the run's status and times, and the
     * event list of the selected generator, newest start first.
     */
    void refreshDetails();

private:
    void layOutDetails();
    void layOutRunPanel();
    void layOutFuelPanel();
    /** A fuel movement's Update: whole litres booked, the fuel panel hidden and the details refreshed. */
    void bookFuel(ui::Edit& litresBox, FuelMovement movement, const QDateTime& when);
    /** The "Fuel Planning" group's load when the fuel panel opens. */
    void loadFuelPlanning();
    QString generator() const { return Label1825.caption(); }
    QDateTime now() const;
};

} // namespace fleet
