#pragma once

#include "fleet/generatorruns.h"
#include "fleet/generatorsafety.h"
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
    ui::Label Label1834{Panel117, "Label1834"};       ///< "Minutes / Litre : "
    ui::Label Label1835{Panel117, "Label1835"};       ///< "Litre / Hour : "
    ui::Label Label1940{Panel117, "Label1940"};       ///< "Last Inspection : "
    ui::Label NextServiceCaption{Panel117, QString()}; ///< "Next Service"
    ui::Edit Edit329{Panel117, "Edit329"};
    ui::DateTimePicker dt220{Panel117, "dt220"};
    ui::Button Button112{Panel117, "Button112"};      ///< "Update"
    /** "Time 1", "Time 2", "User", "What", "M/L", the event's `tranid` hidden in column 5. */
    ui::StringGrid sg44{Panel117, "sg44"};
    ui::Button Button285{Panel117, "Button285"};      ///< "Run"
    ui::Button Button287{Panel117, "Button287"};      ///< "Fuel"
    ui::Button Button489{Panel117, "Button489"};      ///< "Service"
    ui::Button RepairButton{Panel117, "RepairButton"}; ///< "Repair", Button489Click too
    ui::Button Button320{Panel117, "Button320"};      ///< "Inspect"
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
    ui::Button Button487{Panel118, "Button487"};      ///< "Safety First"
    ui::CheckBox CheckBox496{Panel118, "CheckBox496"}; ///< "Safety procedures explained"
    ui::Label Label2298{Panel118, "Label2298"};
    ui::CheckBox CheckBox497{Panel118, "CheckBox497"}; ///< "Closed by sm / pa"
    ui::Label Label2299{Panel118, "Label2299"};
    ui::Label Label2300{Panel118, "Label2300"};       ///< the reviewed event's `tranid`, hidden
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
    ui::Label PlanLitresCaption{PlanningGroup, QString()};       ///< "Fuel To branch"
    ui::Edit Edit529{PlanningGroup, "Edit529"};
    ui::Label TransportCaption{PlanningGroup, QString()};        ///< "Transport Date"
    ui::DateTimePicker dt73{PlanningGroup, "dt73"};
    ui::Button Button323{PlanningGroup, "Button323"};            ///< "Save"
    ui::Button Button324{PlanningGroup, "Button324"};            ///< "Deliver"
    ui::Label WaitingCaption{PlanningGroup, QString()};          ///< "Waiting Delivery"
    ui::Label Label1946{PlanningGroup, "Label1946"};
    ui::Label LastDeliveryCaption{PlanningGroup, QString()};     ///< "Last Delivery"
    ui::Label Label1944{PlanningGroup, "Label1944"};
    ui::Label ExchangeCaption{PlanningGroup, QString()};         ///< "Exchange fuel  : Litre"
    ui::Edit Edit530{PlanningGroup, "Edit530"};
    ui::Label WhereCaption{PlanningGroup, QString()};            ///< "To where ?"
    ui::Edit Edit651{PlanningGroup, "Edit651"};
    ui::Label RequestedCaption{PlanningGroup, QString()};        ///< "Requested"
    ui::Label Label2303{PlanningGroup, "Label2303"};
    ui::CheckBox CheckBox498{PlanningGroup, "CheckBox498"};      ///< "Not Approved"
    ui::CheckBox CheckBox499{PlanningGroup, "CheckBox499"};      ///< "Approved"
    ui::Button Button485{PlanningGroup, "Button485"};            ///< "Exch"
    ui::Button Button325{PlanningGroup, "Button325"};            ///< "Done"
    ui::Label Label2305{PlanningGroup, "Label2305"};             ///< the shown exchange's `tranid`, hidden
    ui::Button Button290{Panel119, "Button290"};                 ///< "Close"

    ui::Panel Panel154{Generate, "Panel154"};         ///< "Generator Safety Checks "
    ui::Label Panel154Title{Panel154, QString()};
    ui::Memo SafetyText{Panel154, "SafetyText"};      ///< the procedure, SafetyLines
    ui::CheckBox CheckBox500{Panel154, "CheckBox500"}; ///< the operator's confirmation
    ui::Label Label2307{Panel154, "Label2307"};
    ui::CheckBox CheckBox502{Panel154, "CheckBox502"}; ///< "Explained By Workshop Official"
    ui::Label Label2359{Panel154, "Label2359"};
    ui::Button Button488{Panel154, "Button488"};      ///< "Close"

    ui::Panel Panel130{Generate, "Panel130"};         ///< "Generator Inspection"
    ui::Label Panel130Title{Panel130, QString()};
    ui::Label ProblemsCaption{Panel130, QString()};   ///< "Indicate generator problems :"
    ui::Memo Memo3{Panel130, "Memo3"};
    ui::Label FuelFoundCaption{Panel130, QString()};  ///< "Fuel at branch"
    ui::Edit Edit655{Panel130, "Edit655"};
    ui::Button Button322{Panel130, "Button322"};      ///< "OK"
    ui::Button Button321{Panel130, "Button321"};      ///< "Close"
    ui::Panel Panel156{Generate, "Panel156"};         ///< "Services and Repairs"
    ui::Label Panel156Title{Panel156, QString()};
    /** The hidden "id", then "Date", "Who", "Return", "What". */
    ui::StringGrid sg51{Panel156, "sg51"};
    ui::Button Button495{Panel156, "Button495"};      ///< "Service"
    ui::Button Button496{Panel156, "Button496"};      ///< "Repair"
    ui::Button Button494{Panel156, "Button494"};      ///< "Close"

    ui::Panel Panel155{Generate, "Panel155"};         ///< the service or repair entry
    ui::Label Label2337{Panel155, "Label2337"};       ///< "Generator Service" or "Generator Repair"
    ui::Label Label2343{Panel155, "Label2343"};       ///< the edited record's `tranid`, hidden; empty for a new one
    ui::Label ServiceDateCaption{Panel155, QString()}; ///< "Service Date"
    ui::DateTimePicker dt221{Panel155, "dt221"};
    ui::Label ServicedByCaption{Panel155, QString()}; ///< "Serviced By"
    ui::Edit Edit656{Panel155, "Edit656"};
    ui::Label LoanCaption{Panel155, QString()};       ///< "Loan Generator"
    ui::ComboBox ComboBox207{Panel155, "ComboBox207"};
    ui::Label ReturnCaption{Panel155, QString()};     ///< "Return Date"
    ui::DateTimePicker dt222{Panel155, "dt222"};
    ui::Label PartCaption{Panel155, QString()};       ///< "Parts Used"
    ui::ComboBox ComboBox208{Panel155, "ComboBox208"};
    ui::Label AmountCaption{Panel155, QString()};     ///< "Amount"
    ui::Edit Edit657{Panel155, "Edit657"};
    ui::Button Button492{Panel155, "Button492"};      ///< "Add"
    ui::StringGrid sg48{Panel155, "sg48"};            ///< "Part", "Amount"
    ui::Button Button493{Panel155, "Button493"};      ///< "Save"
    ui::Button Button491{Panel155, "Button491"};      ///< "Cancel"

    static const QStringList Headings;
    static const QStringList ServiceHeadings;
    static const QStringList PartHeadings;
    /** The parts a service or repair holds. */
    static constexpr int MaxParts = 10;
    /** The safety procedure of the safety checks panel, line by line. */
    static const QStringList SafetyLines;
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
     * A generator chosen in the list (a row with a key): its details in
     * front, the other boxes hidden, its totals, consumption, inspection and
     * next service, the run panel and the safety boxes for its open run or
     * for none, and its events.
     */
    void sg27SelectCell(int col, int row);
    /** A past event chosen in the event list: the run panel showing it, Update disabled, the review boxes set. */
    void sg44SelectCell(int col, int row);
    /** Leaving the start date: the end takes the start's date and time. */
    void dt112Exit();
    /** Leaving the start time: the end takes the start's time. */
    void dt113Exit();
    /** "Update" of the next service: `nextserv` and `servdate` written, the details hidden. */
    void Button112Click();
    /** "Service" or "Repair" on the details: the generator's services and repairs listed. */
    void Button489Click();
    /** "Service" on the list: an empty service entry. */
    void Button495Click();
    /** "Repair" on the list: an empty repair entry. */
    void Button496Click();
    /** "Add": the part and its amount into the parts grid; an eleventh part is refused, the boxes keeping it. */
    void Button492Click();
    /** "Save": the record shown updated (its kind, creation time and run minutes kept), or a new one. */
    void Button493Click();
    /** "Cancel" of the entry. */
    void Button491Click();
    /** "Close" of the list. */
    void Button494Click();
    /** A service or repair chosen in the list: the entry showing it. */
    void sg51SelectCell(int col, int row);
    /** A part line chosen in the parts grid: removed, the lines below moving up. */
    void sg48SelectCell(int col, int row);
    /** "Save" of the plan: a fuel transport planned while none is open. */
    void Button323Click();
    /** "Deliver": the open plan marked delivered. */
    void Button324Click();
    /** "Exch": the shown undecided exchange changed, or a new one requested. */
    void Button485Click();
    /** The rejection box ticked, with right 108. */
    void CheckBox498Click();
    /** The approval box ticked, with right 108. */
    void CheckBox499Click();
    /** "Done": the shown open exchange done, with its "FUEL EXCH" and "FUEL BRA" events. */
    void Button325Click();
    /** "Inspect": the inspection panel empty in front. */
    void Button320Click();
    /** "OK" of the inspection: more than five characters of problems stored with the time as `lastinsp`. */
    void Button322Click();
    /** "Close" of the inspection. */
    void Button321Click();
    /** "Safety First": the safety checks panel in front. */
    void Button487Click();
    /** "Close" of the safety checks. */
    void Button488Click();
    /** The operator's safety confirmation ticked. */
    void CheckBox500Click();
    /** The workshop official's confirmation ticked. */
    void CheckBox502Click();
    /** "Safety procedures explained" ticked on a past run. */
    void CheckBox496Click();
    /** "Closed by sm / pa" ticked on a past run. */
    void CheckBox497Click();

    /**
     * The details refresh: the totals, the run's status and times, and the
     * event list of the selected generator, newest start first.
     */
    void refreshDetails();

private:
    /** A sign-off of the generator as the screen read it, to be given anew only while it stays so. */
    struct SeenSignOff
    {
        QString name;
        QDateTime when; ///< invalid: none stored
    };
    SeenSignOff m_seen[2];
    /** The selected generator's `laststart` as last read or written here: the run an Update ends. */
    QDateTime m_runShown = NoRunStart;

    void layOutDetails();
    void layOutSafetyPanels();
    void layOutServicePanels();
    void layOutPlanning();
    /** A decision on the shown exchange: "Yes" or "No". */
    void decideExchange(ui::CheckBox& box, const QString& decision, const QString& caption);
    /** The operator and a date, as the planning group's values show who did what. */
    QString whoOn(const QString& name, const QDate& date) const;
    /** An empty entry for a new record with this title. */
    void openServiceEntry(const QString& title);
    /** The loan generator and part lists, loaded while they hold fewer than three items. */
    void loadServiceLists();
    void fillServiceList();
    /** A box set from a stored sign-off (ticked, disabled, its line) or as not given (enabled by the rule). */
    void showSignOff(ui::CheckBox& box, ui::Label& line, const QString& name, const QDateTime& when, bool mayTick);
    /** A tick of a generator's box: recorded when this operator may and nobody else did first, else the stored one shown. */
    void signGenerator(SafetyBox box, ui::CheckBox& check, ui::Label& line);
    /** A tick of a reviewed event's box. */
    void signEvent(SafetyBox box, ui::CheckBox& check, ui::Label& line);
    SafetySigner signer() const;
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
