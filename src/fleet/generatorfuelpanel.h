#pragma once

#include "fleet/generatorpart.h"
#include "fleet/generatorruns.h"
#include "ui/controls.h"

#include <functional>

namespace fleet {

/**
 * "Fuel Movement" `Panel119`, opened by the details' "Fuel": the three
 * movements "Fuel to generator", "Fuel to branch" and "Remove Fuel", and
 * "Fuel Planning": the fuel transport plan and the fuel exchange with its
 * decision.
 */
class GeneratorFuelPanel : private GeneratorPart
{
public:
    /** `detailsChanged` refreshes the details after a movement is booked. */
    GeneratorFuelPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey,
                       std::function<void()> detailsChanged);

    ui::Panel Panel119;                                ///< "Fuel Movement"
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
    /** The fuel transport plans and exchanges of the generator. */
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

    /** "Fuel": the panel in front, its boxes empty, its dates today and its times now, the planning loaded. */
    void Button287Click();
    /** "Update" of "Fuel to generator". */
    void Button288Click();
    /** "Update" of "Fuel to branch". */
    void Button289Click();
    /** "Update" of "Remove Fuel". */
    void Button527Click();
    /** "Close" of the fuel panel. */
    void Button290Click();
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

private:
    void layOut();
    void layOutPlanning();
    /** A fuel movement's Update: whole litres booked, the fuel panel hidden and the details refreshed. */
    void bookFuel(ui::Edit& litresBox, FuelMovement movement, const QDateTime& when);
    /** The "Fuel Planning" group's load when the fuel panel opens. */
    void loadFuelPlanning();
    /** A decision on the shown exchange: "Yes" or "No". */
    void decideExchange(ui::CheckBox& box, const QString& decision, const QString& caption);
    /** The operator and a date, as the planning group's values show who did what. */
    QString whoOn(const QString& name, const QDate& date) const;

    std::function<void()> m_detailsChanged;
};

} // namespace fleet
