#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <QString>
#include <memory>
#include <vector>

namespace fleet {

class VehicleTyresTab;

/**
 * The vehicle record's Service tab `TabSheet17`: the next service, its
 * interval, type and brake pads of the vehicle row, the tab's Update, and
 * the services done (code "6"). Its "Service" and its list open the
 * service panel (VehicleServicePanel).
 */
class VehicleServiceTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The tab on its sheet; the record's `tranid` names the vehicle row its Update writes. */
    VehicleServiceTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Label& vehicleId, VehicleRecord& opened);

    /** "Date", "User", "Km", "Type", the key hidden in column 4. */
    ui::StringGrid sg42{m_sheet, "sg42"};
    ui::Edit NextServ{m_sheet, "Edit445"};            ///< "Next Service :"
    ui::Edit Edit453{m_sheet, "Edit453"};             ///< "Vehicle Km"
    ui::Label Label1724{m_sheet, "Label1724"};        ///< "Type"
    ui::ComboBox ComboBox120{m_sheet, "ComboBox120"};
    ui::Edit Edit467{m_sheet, "Edit467"};             ///< "Service Interval"
    ui::Edit Edit532{m_sheet, "Edit532"};             ///< months
    ui::Edit Edit709{m_sheet, "Edit709"};             ///< "Brake Pad Replace"
    ui::Button Button245{m_sheet, "Button245"};       ///< "Service"
    ui::Button Button232{m_sheet, "Button232"};       ///< "Update"

    /** The service columns from the row; the km box emptied. */
    void load(const VehicleRecord& opened) override;
    /** "Next Service :", which the record's Save writes. */
    void store(VehicleRecord& edited) const override;
    void fillLists(const QString& registration) override;

    /** "Update": with right 89, the tab's values into the vehicle row. */
    void Button232Click();
    /** "Type" changed: its caption black unless it reads "Warrantee". */
    void combobox120Change();

private:
    void layOut();

    const ui::Label& m_vehicleId;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

/**
 * "Service Vehicle" `Panel5` over the record: a service planned, completed
 * or edited. It opens from the Service tab's "Service" and from a row of
 * its list, and writes the tab's boxes with the service.
 */
class VehicleServicePanel : public VehicleRecordTab
{
    ui::Panel& m_record;

public:
    /**
     * The panel over the record, for its Service tab; a service reads the
     * tread boxes of the Tyres tab, the record's "Odometer" and the Finance
     * tab's "Warrantee KM"; the record's registration and `tranid` name the
     * vehicle.
     */
    VehicleServicePanel(shell::TForm1& form, ui::Panel& record, VehicleServiceTab& tab, VehicleTyresTab& tyres,
                        const ui::Edit& registration, const ui::Label& vehicleId, ui::Edit& odometer,
                        ui::Edit& warrantyKm, VehicleRecord& opened);

    ui::Panel Panel5{m_record, "Panel5"};
    ui::DateTimePicker dt55{Panel5, "dt55"};             ///< "Planned Date"
    ui::Edit Edit466{Panel5, "Edit466"};                 ///< "Order Nr"
    ui::CheckBox CheckBox389{Panel5, "CheckBox389"};     ///< "I have read previous mechanical reports."
    ui::CheckBox CheckBox388{Panel5, "CheckBox388"};     ///< "Service Done"
    ui::Label MechReportCaption{Panel5, "MechReportCaption"}; ///< "Mechanical Report"
    ui::Memo Memo1{Panel5, "Memo1"};
    ui::Memo Memo21{Panel5, "Memo21"};                   ///< "Notes"
    ui::ComboBox ComboBox211{Panel5, "ComboBox211"};     ///< "Type of service"
    ui::Label Panel5Title{Panel5, ""};                   ///< "Service Vehicle"
    ui::Edit Edit672{Panel5, "Edit672"};                 ///< "OdoMeter"
    ui::Edit Edit670{Panel5, "Edit670"};                 ///< "Serviced By"
    ui::DateTimePicker DateTimePicker28{Panel5, "DateTimePicker28"}; ///< "Date Completed"
    ui::Edit Edit543{Panel5, "Edit543"};                 ///< "Estimate brake lining mm :"
    ui::Edit Edit544{Panel5, "Edit544"};                 ///< "Estimate brake pads km :"
    ui::CheckBox CheckBox504{Panel5, "CheckBox504"};     ///< "Replaced"
    ui::Label BrandCaption{Panel5, "BrandCaption"};      ///< "Brand"
    ui::Edit Edit671{Panel5, "Edit671"};
    ui::Label NotesCaption{Panel5, ""};                  ///< "Notes"
    /** The `tranid` of the service row being edited; empty for a new service. Never shown. */
    ui::Label Label2362{Panel5, "Label2362"};
    ui::Button Button244{Panel5, "Button244"};           ///< "Save"
    ui::Button Button243{Panel5, "Button243"};           ///< "Close"

    /** The planned service from the row, or the panel emptied for one planned today. */
    void load(const VehicleRecord& opened) override;

    /** "Service": with right 89, the panel for a new service, unless a warranty service is past its km. */
    void Button245Click();
    /** "Save": plans, completes or edits a service. */
    void Button244Click();
    /** "Close". */
    void Button243Click();
    /** "Replaced": the brand shown while ticked. */
    void CheckBox504Click();
    /** A service row: the service opened into the panel. */
    void sg42SelectCell(int col, int row);

private:
    void layOut();

    VehicleServiceTab& m_tab;
    VehicleTyresTab& m_tyres;
    const ui::Edit& m_registration;
    const ui::Label& m_vehicleId;
    ui::Edit& m_odometer;
    ui::Edit& m_warrantyKm;
    /** The vehicle's planned order number as the panel found it on opening: what a completion claims. */
    QString m_serviceOrderSeen;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
