#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace stock {

/**
 * The stock transfer screen `stocktrans` ("Management Stock Transfer"): the
 * transfers of the branch box `ComboBox248` in the status of `ComboBox249`,
 * listed in `sg60`. Town branches' operators are held to their own branch's
 * waiting transfers; "New" (`Button558`) needs right 123.
 */
class StockTransferScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit StockTransferScreen(shell::TForm1& form);

    ui::Panel stocktrans;
    ui::Label Heading{stocktrans, QString()};         ///< "Management Stock Transfer"
    ui::Label BranchCaption{stocktrans, QString()};   ///< "Branch"
    ui::ComboBox ComboBox248{stocktrans, "ComboBox248"};
    ui::Label StatusCaption{stocktrans, QString()};   ///< "Status"
    ui::ComboBox ComboBox249{stocktrans, "ComboBox249"};
    ui::Button Button558{stocktrans, "Button558"};    ///< "New"
    ui::StringGrid sg60{stocktrans, "sg60"};
    ui::Button CloseTransfers{stocktrans, "CloseTransfers"}; ///< "Close"
    ui::Panel Panel168{stocktrans, "Panel168"};       ///< "New Stock transfer"

    static const QStringList Headings;

    /** Tasks > "Stock Transfer": the waiting transfers of the branches the operator may see. */
    void StockTransfer1Click();
    /** A change of the branch or the status box: the transfers they name (the list comes with the transfers themselves). */
    void ComboBox248Change();
};

} // namespace stock
