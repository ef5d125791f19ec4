#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <QString>

namespace stock {
class OrderScreen;
}

namespace fleet {

/**
 * The vehicle record's Damage tab `TabSheet13`: the vehicle's damage
 * reports (`vehhist`) and the list's filters. Its "New Event" and its list
 * open the damage detail panel (DamageReportPanel).
 */
class VehicleDamageTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The tab on its sheet; the record's registration names the vehicle whose reports are listed. */
    VehicleDamageTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration, VehicleRecord& opened);

    /** The key hidden in column 0, "Date", "Km Read", "Repaired", "Amount", "Detail". */
    ui::StringGrid sgd6{m_sheet, "sgd6"};
    ui::CheckBox CheckBox134{m_sheet, "CheckBox134"}; ///< "Show All"
    ui::CheckBox CheckBox200{m_sheet, "CheckBox200"}; ///< "Not Repaired"
    ui::CheckBox CheckBox201{m_sheet, "CheckBox201"}; ///< "Repaired"
    ui::Button Button122{m_sheet, "Button122"};       ///< "New Event"

    /** The filters unticked. */
    void load(const VehicleRecord& opened) override;
    void fillLists(const QString& registration) override;

    /** The visible rows of the filtered damage list under its heading; it grows past them. */
    static constexpr int DamageListRows = 8;
    /** "Show All", "Not Repaired", "Repaired": a ticked box lists the vehicle's reports it asks for and unticks the other two. */
    void CheckBox134Click();
    void CheckBox200Click();
    void CheckBox201Click();

private:
    /** One of the list's filters clicked: nothing when it is now unticked. */
    void filterDamage(ui::CheckBox& clicked, const char* fixed);

    const ui::Edit& m_registration;
};

/**
 * "Damage Detail" `Panel65` over the register: one damage report of
 * `vehhist`, its key in the hidden `Label1406` (empty while a new one is
 * captured), the salary deduction's stamp, the order request raised for a
 * repair, the decision line `Label1771` and the repair decision.
 */
class DamageReportPanel : public VehicleRecordTab
{
    ui::Panel& m_register;

public:
    /**
     * The panel on the register, for the Damage tab; the record's
     * registration names the vehicle; a repair's order request is raised on
     * `orders`.
     */
    DamageReportPanel(shell::TForm1& form, ui::Panel& register_, VehicleDamageTab& tab, const ui::Edit& registration,
                      stock::OrderScreen& orders, VehicleRecord& opened);

    ui::Panel Panel65{m_register, "Panel65"};
    ui::Label Panel65Title{Panel65, ""};
    ui::Label Label1406{Panel65, "Label1406"};
    ui::Label Label1771{Panel65, "Label1771"};
    ui::CheckBox CheckBox394{Panel65, "CheckBox394"};    ///< "Repair"
    ui::CheckBox CheckBox395{Panel65, "CheckBox395"};    ///< "Don't Repair"
    ui::Button Button121{Panel65, "Button121"};          ///< "Save"
    ui::Button Button120{Panel65, "Button120"};          ///< "Cancel"
    ui::Label RefNrCaption{Panel65, ""};
    ui::Edit Edit303{Panel65, "Edit303"};                ///< "Reference Nr :"
    ui::Label ReqNrCaption{Panel65, ""};
    ui::Edit Edit304{Panel65, "Edit304"};                ///< "Req Nr :"
    // The report's order: an order request raised from the report writes them.
    ui::Label OrderNrCaption{Panel65, ""};
    ui::Edit Edit306{Panel65, "Edit306"};                ///< "Order Nr :"
    /** The order number the report held when it was opened; never shown. */
    ui::Label Label1447{Panel65, "Label1447"};
    ui::Label AmountCaption{Panel65, ""};
    ui::Edit Edit305{Panel65, "Edit305"};                ///< "Amount :"
    ui::Label RepairedAtCaption{Panel65, ""};
    ui::Edit Edit307{Panel65, "Edit307"};                ///< "Repaired At :"
    ui::Label KmCaption{Panel65, ""};
    ui::Edit Edit308{Panel65, "Edit308"};                ///< "Km Reading :"
    ui::Label DetailCaption{Panel65, ""};
    ui::Edit Edit309{Panel65, "Edit309"};                ///< "Detail :"
    ui::Label ComplCaption{Panel65, ""};
    ui::Edit Edit310{Panel65, "Edit310"};                ///< "Compl"
    ui::Label ReqDateCaption{Panel65, ""};
    ui::DateTimePicker dt31{Panel65, "dt31"};            ///< "Date"
    ui::Label RepairDateCaption{Panel65, ""};
    ui::DateTimePicker dt35{Panel65, "dt35"};            ///< "Repair Date :"
    ui::Label IrNrCaption{Panel65, ""};
    ui::Edit Edit661{Panel65, "Edit661"};                ///< "Ir Nr"
    ui::Label RepRefCaption{Panel65, ""};
    ui::Edit Edit554{Panel65, "Edit554"};                ///< "Repair ref nr :"
    ui::Label ReporterCaption{Panel65, ""};
    ui::Edit Edit323{Panel65, "Edit323"};                ///< "Reported By :"
    ui::Label DriverCaption{Panel65, ""};
    ui::Edit Edit324{Panel65, "Edit324"};                ///< "Driver :"
    ui::Label SummaryCaption{Panel65, ""};
    ui::Edit Edit325{Panel65, "Edit325"};                ///< "Report Summary :"
    ui::Label BranchCommCaption{Panel65, ""};
    ui::RichEdit RichEdit16{Panel65, "RichEdit16"};      ///< "Description :"
    ui::CheckBox CheckBox109{Panel65, "CheckBox109"};    ///< "Already Fixed"
    ui::CheckBox CheckBox339{Panel65, "CheckBox339"};    ///< "Salary Deduction"
    ui::CheckBox CheckBox340{Panel65, "CheckBox340"};    ///< "Salary Deduction Done"
    /** Who marked the deduction done and when; shown only for a deduction done before the report was opened. */
    ui::Label Label1544{Panel65, "Label1544"};
    ui::CheckBox CheckBox456{Panel65, "CheckBox456"};    ///< "Netstar Checked"

    /** The panel emptied: no report of the vehicle shown before is saved onto the one opened. */
    void load(const VehicleRecord& opened) override;

    /** "New Event": with right 88, the damage detail panel emptied for a new report. */
    void Button122Click();
    /** A row of the damage list: the panel in front, with that report when the row holds one, else emptied as "New Event" empties it. */
    void sgd6SelectCell(int col, int row);
    /** Saving onto a report that is not the vehicle shown's: nothing is written. */
    static inline const QString NotThisVehiclesReport =
        QStringLiteral("This damage report is not one of the vehicle shown. Nothing was saved: open the report again.");
    /** "Save": the new report inserted or the opened one updated, and a salary deduction marked done; the panel hidden. */
    void Button121Click();
    /** "Cancel": the panel hidden, nothing written. */
    void Button120Click();
    /** A double click on "Order Nr :": an order request for the repair, while the report has no order. */
    void Edit306DblClick();
    /**
     * The order that request stored: its number and total on the report,
     * the report linked to it, the order screen hidden and the vehicle
     * record in front again.
     */
    void orderStored(qint64 orderId, const QString& amount, const QString& company);

    /** "Repair" and "Don't Repair": the decision on the report in `Label1406`, for the operators of `RepairDeciders`. */
    void CheckBox394Click();
    void CheckBox395Click();
    /**
     * The decision part of a damage report opened on `Panel65` (its key in
     * `Label1406`): the two boxes shown only to the operators of
     * `RepairDeciders`, their ticks left as they are, and the decision line
     * from the stored `mustrep`.
     */
    void showRepairDecision();

private:
    void layOut();
    /** A report opened into the panel; false when the key names no report. */
    bool loadDamageReport(const QString& key);
    /** The panel emptied for a new report: no key, empty boxes and memo, today's dates, the summary open. */
    void clearDamageReport();
    /** A decision box clicked: its mark when ticked, the blank one when unticked. */
    void recordRepairDecision(const ui::CheckBox& box, const QString& mark);

    VehicleDamageTab& m_tab;
    const ui::Edit& m_registration;
    stock::OrderScreen& m_orders;
};

} // namespace fleet
