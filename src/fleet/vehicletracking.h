#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <QString>
#include <memory>
#include <vector>

namespace data {
class Connection;
}

namespace fleet {

/** The one-time stamps of a vehicle's papers and its tracking contract. */
enum class VehicleStamp
{
    DebitOrderChanged, ///< `netcontuser`, `netcontdate`; not done while the name has fewer than six characters
    LogbookScanned,    ///< `logscanwho`, `logscanwhen`; not done while the name has fewer than five characters
    ReRegistered,      ///< `reregwho`, `reregwhen`; as LogbookScanned
};

/**
 * One stamp on the vehicle row of the registration: the operator and the
 * server's time, by one update made only while the stored name still counts
 * as not done, so of two workstations ticking at once the first one's name
 * and time stand. False when nothing was written.
 */
bool StampVehicle(data::Connection& db, VehicleStamp stamp, const QString& registration, const QString& user);

/**
 * The first receipt of a new logbook: `newlogrec` the server's time, by one
 * update made only while the stored `lrec` is not "Y" yet. False when
 * nothing was written.
 */
bool StampNewLogbook(data::Connection& db, const QString& vehicleId);

/**
 * The vehicle record's Netstar tab `TabSheet14`: the tracking contract, the
 * one-time record of the debit order change, the unit replacements (code
 * "1") and the unit tests (code "111"), each new or edited from its list row.
 */
class VehicleTrackingTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The tab's controls on its sheet; the record's registration and `tranid` name the vehicle it writes. */
    VehicleTrackingTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                       const ui::Label& vehicleId, VehicleRecord& opened);

    /** "Date", "User", "Result", the key hidden in column 3. */
    ui::StringGrid sg40{m_sheet, "sg40"};
    ui::Edit NetSys{m_sheet, "Edit344"};               ///< "Netstar System :"
    ui::ComboBox ComboBox212{m_sheet, "ComboBox212"};  ///< "Contract Type"
    ui::DateTimePicker dt66{m_sheet, "dt66"};          ///< "Contract Start"
    ui::DateTimePicker NetExp{m_sheet, "dt61"};        ///< "Contract Expire"
    ui::CheckBox CheckBox503{m_sheet, "CheckBox503"};  ///< "Contract debit order changed on expire"
    ui::Label Label2367{m_sheet, "Label2367"};         ///< who and when it was recorded
    ui::Button Button505{m_sheet, "Button505"};        ///< "Test"
    ui::Button Button258{m_sheet, "Button258"};        ///< "Replace Unit"
    ui::Button Button70{m_sheet, "Button70"};          ///< "Update"
    /** "Netstar Unit Replacement". */
    ui::Panel Panel109{m_sheet, "Panel109"};
    ui::DateTimePicker dt120{Panel109, "dt120"};         ///< "Replace Unit"
    ui::Edit Edit476{Panel109, "Edit476"};               ///< "Order Nr"
    ui::Edit Edit664{Panel109, "Edit664"};               ///< "IR Nr"
    ui::CheckBox CheckBox397{Panel109, "CheckBox397"};   ///< "Unit has been replaced"
    ui::Memo Memo22{Panel109, "Memo22"};
    ui::Label Label2366{Panel109, "Label2366"};
    ui::Button Button260{Panel109, "Button260"};         ///< "Save"
    ui::Button Button259{Panel109, "Button259"};         ///< "Cancel"
    /** "Netstar Test". */
    ui::Panel Panel159{m_sheet, "Panel159"};
    ui::DateTimePicker dt67{Panel159, "dt67"};           ///< "Netstar Test :"
    ui::ComboBox ComboBox213{Panel159, "ComboBox213"};   ///< "Result"
    ui::Memo Memo24{Panel159, "Memo24"};
    ui::Label Label2398{Panel159, "Label2398"};
    ui::Button Button507{Panel159, "Button507"};         ///< "Save"
    ui::Button Button506{Panel159, "Button506"};         ///< "Cancel"

    /** The contract, the debit order record and the replacement's boxes; the test panel emptied for today. */
    void load(const VehicleRecord& opened) override;
    void store(VehicleRecord& edited) const override;
    void fillLists(const QString& registration) override;
    /** A new vehicle: the system emptied, the contract expiring today. */
    void clearForNew();

    /** "Update" of the Netstar tab: with right 95, the contract boxes the operator changed into the vehicle row. */
    void Button70Click();
    /** "Contract debit order changed on expire": a tick with an empty label records who and when, once. */
    void CheckBox503Click();
    /** "Replace Unit": with right 95, the replacement panel for a new replacement. */
    void Button258Click();
    /** "Save" of the replacement panel: with right 95, a new replacement, or the row in `Label2366` edited. */
    void Button260Click();
    /** "Cancel" of the replacement panel. */
    void Button259Click();
    /** "Test": the unit test panel emptied for a new test. */
    void Button505Click();
    /** "Save" of the test panel: a new test with its result, or the row in `Label2398` edited. */
    void Button507Click();
    /** "Cancel" of the test panel. */
    void Button506Click();
    /** A row of the list: a replacement or a test opened into its panel. */
    void sg40SelectCell(int col, int row);

private:
    void layOut();
    void bind();

    const ui::Edit& m_registration;
    const ui::Label& m_vehicleId;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
