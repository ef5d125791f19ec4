#pragma once

#include "shell/toplevelpanels.h"
#include "stock/transferrequests.h"
#include "ui/controls.h"

#include <array>
#include <memory>

namespace shell {
class TForm1;
}

namespace stock {

/**
 * The stock transfer screen `stocktrans` ("Management Stock Transfer"): the
 * transfer requests of the branch box `ComboBox248` in the status of
 * `ComboBox249`, listed in `sg60`; the editor `Panel168` that raises a
 * request and saves its unit and its driver and vehicle, and the coffin
 * inspection `Panel167` that signs the dispatch and the receipt. Town
 * branches' operators are held to their own branch's waiting requests;
 * "New" (`Button558`) needs right 123, "Cancel Transfer" right 124, saving a
 * unit 121 and a driver 122.
 */
class StockTransferScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit StockTransferScreen(shell::TForm1& form);

    shell::ScreenPanel stocktrans;
    ui::Label Heading{stocktrans, QString()};         ///< "Management Stock Transfer"
    ui::Label BranchCaption{stocktrans, QString()};   ///< "Branch"
    ui::ComboBox ComboBox248{stocktrans, "ComboBox248"};
    ui::Label StatusCaption{stocktrans, QString()};   ///< "Status"
    ui::ComboBox ComboBox249{stocktrans, "ComboBox249"};
    ui::Button Button558{stocktrans, "Button558"};    ///< "New"
    ui::StringGrid sg60{stocktrans, "sg60"};
    ui::Button Button557{stocktrans, "Button557"};    ///< "Close"

    // The editor.
    ui::Panel Panel168{stocktrans, "Panel168"};       ///< "New Stock transfer"
    ui::Label Panel168Heading{Panel168, QString()};
    ui::Label TransferNr{Panel168, "TransferNr"};       ///< the opened request's number; empty: a new one
    ui::Label ComboBox250Label{Panel168, QString()};
    ui::ComboBox ComboBox250{Panel168, "ComboBox250"}; ///< "What to transfer"
    ui::Label ComboBox251Label{Panel168, QString()};
    ui::ComboBox ComboBox251{Panel168, "ComboBox251"}; ///< "From where"
    ui::Label TransferFromOnHand{Panel168, "TransferFromOnHand"};     ///< "<on hand> at branch"
    ui::Label ComboBox252Label{Panel168, QString()};
    ui::ComboBox ComboBox252{Panel168, "ComboBox252"}; ///< "To where"
    ui::Label TransferToOnHand{Panel168, "TransferToOnHand"};
    ui::Label Edit751Label{Panel168, QString()};
    ui::Edit Edit751{Panel168, "Edit751"};            ///< "Quantity"
    ui::Label dt160Label{Panel168, QString()};
    ui::DateTimePicker dt160{Panel168, "dt160"};      ///< "Transfer before" date
    ui::DateTimePicker dt161{Panel168, "dt161"};      ///< and time
    ui::Label ComboBox256Label{Panel168, QString()};
    ui::ComboBox ComboBox256{Panel168, "ComboBox256"}; ///< "Transfer Type"
    ui::Label ComboBox253Label{Panel168, QString()};
    ui::ComboBox ComboBox253{Panel168, "ComboBox253"}; ///< "Stock Item"
    ui::Label TransferUnitStamp{Panel168, "TransferUnitStamp"};       ///< who chose the unit, and when
    ui::Label ComboBox254Label{Panel168, QString()};
    ui::ComboBox ComboBox254{Panel168, "ComboBox254"}; ///< "Driver"
    ui::Label ComboBox255Label{Panel168, QString()};
    ui::ComboBox ComboBox255{Panel168, "ComboBox255"}; ///< "Vehicle"
    ui::Label dt162Label{Panel168, QString()};
    ui::DateTimePicker dt162{Panel168, "dt162"};      ///< "Planned departure" date
    ui::DateTimePicker dt163{Panel168, "dt163"};      ///< and time
    ui::Label TransferWorkStamp{Panel168, "TransferWorkStamp"};       ///< who assigned driver and vehicle, and when
    ui::Label Memo30Label{Panel168, QString()};
    ui::Memo Memo30{Panel168, "Memo30"};              ///< "Previous Comments"
    ui::Memo Memo31{Panel168, "Memo31"};              ///< the comment being added
    ui::Button Button561{Panel168, "Button561"};      ///< "Update Comments"
    ui::Button Button562{Panel168, "Button562"};      ///< "<sending branch> coffin inspection"
    ui::Button Button563{Panel168, "Button563"};      ///< "<receiving branch> coffin inspection"
    ui::Button Button566{Panel168, "Button566"};      ///< "Cancel Transfer"
    ui::Label TransferDoneBy{Panel168, "TransferDoneBy"};             ///< "Transfer done by : "
    ui::Button Button560{Panel168, "Button560"};      ///< "Save"
    ui::Button Button559{Panel168, "Button559"};      ///< "Cancel"

    // The coffin inspection.
    ui::Panel Panel167{stocktrans, "Panel167"};       ///< "Coffin Inspection"
    ui::Label Panel167Heading{Panel167, QString()};
    ui::Label DispatchedLine{Panel167, QString()};    ///< "I confirm that i dispatched the following stock"
    ui::Label TransferItemLine{Panel167, "TransferItemLine"};         ///< the item and the unit
    ui::Label ChecksLine{Panel167, QString()};        ///< "I confirm that the following quality control checks were done :"
    std::array<std::unique_ptr<ui::CheckBox>, 7> InspectionItems;
    ui::Edit Edit752{Panel167, "Edit752"};            ///< the IR number
    ui::Button Button565{Panel167, "Button565"};      ///< "Save"
    ui::Button Button564{Panel167, "Button564"};      ///< "Close"
    ui::Label TransferSignOff{Panel167, "TransferSignOff"};   ///< "Completed by : ..."

    static const QStringList Headings;
    /** The five branches a request is raised between. */
    static const QStringList Branches;
    /** The inspection's items in their order. */
    static const QStringList InspectionTexts;

    /** Tasks > "Stock Transfer": the waiting requests of the branches the operator may see. */
    void StockTransfer1Click();
    /** A change of the branch or the status box: the requests they name. */
    void ComboBox248Change();
    /** A request clicked: opened in the editor. */
    void sg60SelectCell(int row);
    /** "New": an empty editor (right 123). */
    void Button558Click();
    /** Leaving "From where": the sending branch's coffins. */
    void ComboBox251Exit();
    /** "What to transfer" changed: the on-hand lines. */
    void ComboBox250Change();
    /** "Save": a new request, or the unit and the driver of an opened one. */
    void Button560Click();
    /** "Cancel": the editor hidden. */
    void Button559Click();
    /** "Update Comments", then "Save": a comment added to the log. */
    void Button561Click();
    /** "Cancel Transfer" (right 124): a waiting request cancelled. */
    void Button566Click();
    /** The dispatch and the receipt inspection opened. */
    void Button562Click();
    void Button563Click();
    /** "Save" of the inspection: the sign-off and what follows from it. */
    void Button565Click();
    /** "Close" of the inspection. */
    void Button564Click();
    /** "Close": the screen hidden. */
    void Button557Click();

private:
    void layOutEditor();
    void layOutInspection();
    void openInspection(bool receipt);
    void showOnHand(const QString& what, const QString& from, const QString& to);
    QString stampLine() const;
    QString dayAndTime(const QDateTime& moment) const;
    InspectionTicks ticks() const;

    bool m_receipt = false;
    QString m_loadedUnit, m_loadedDriver, m_loadedVehicle;
    /** The opened request's `status1` as last read: a receipt refuses a cancel or damage since. */
    QString m_statusSeen;
};

} // namespace stock
