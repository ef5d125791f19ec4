#pragma once

#include "shell/toplevelpanels.h"
#include "stock/orders.h"
#include "ui/controls.h"

#include <memory>
#include <optional>
#include <vector>

namespace shell {
class TForm1;
}

namespace memberdocs {
class OrderImageViewer;
}

namespace stock {

class OrderViews;

/**
 * The order-request screen `OrderPan` ("Order Request"): seven list choices
 * above the grid of requests `SG5`, "New" and "Close". Each choice fills
 * the grid with its list when it is chosen; the request views a selected
 * row opens and the new-request form come with them.
 */
class OrderScreen
{
public:
    /**
     * Its request views print `companyLongName`'s caption and show
     * attachments in `attachmentViewer` (orderviews.h).
     */
    OrderScreen(shell::TForm1& form, const ui::Label& companyLongName, memberdocs::OrderImageViewer& attachmentViewer);
    ~OrderScreen();

    shell::ScreenPanel OrderPan;
    ui::Label Heading{OrderPan, ""}; ///< "Order Request"
    ui::RadioButton RadioButton4{OrderPan, "RadioButton4"};
    ui::RadioButton RadioButton5{OrderPan, "RadioButton5"};
    ui::RadioButton RadioButton8{OrderPan, "RadioButton8"};
    ui::RadioButton RadioButton6{OrderPan, "RadioButton6"};
    ui::RadioButton RadioButton7{OrderPan, "RadioButton7"};
    ui::RadioButton RadioButton9{OrderPan, "RadioButton9"};
    ui::RadioButton RadioButton10{OrderPan, "RadioButton10"};
    /** The requests: From, To, Date, Status, Done, Rec, and the id in the last column, which the launcher hides. */
    ui::StringGrid SG5{OrderPan, "SG5"};
    ui::Button But76{OrderPan, "But76"}; ///< "New"
    ui::Button But72{OrderPan, "But72"}; ///< "Close"
    /** "New Order Request", over the list: the capture form. */
    ui::Panel Panel25{OrderPan, "Panel25"};
    ui::Label Panel25Title{Panel25, ""};
    ui::Label OrderToCaption{Panel25, ""};
    ui::ComboBox OrderTo{Panel25, "OrderTo"};               ///< "Order To :": branches, then order handlers
    ui::Label CategoryCaption{Panel25, ""};
    ui::ComboBox combobox41{Panel25, "combobox41"};         ///< "Category :"
    /** Beside the category: the chosen item's quantity on hand and stock code. */
    ui::Label OrderStockInfo{Panel25, "OrderStockInfo"};
    ui::Label ItemCaption{Panel25, ""};
    ui::ComboBox combobox37{Panel25, "combobox37"};         ///< "Select Item :"
    ui::Label Label1149{Panel25, "Label1149"};              ///< "Vehicle :"
    ui::ComboBox ComboBox42{Panel25, "ComboBox42"};
    ui::Label OrderKmCaption{Panel25, ""};
    ui::Edit OrderKm{Panel25, "OrderKm"};                   ///< "Vehicle Km :"
    ui::Label OtherDescCaption{Panel25, ""};
    ui::Edit OrderOtherDesc{Panel25, "OrderOtherDesc"};     ///< "Other Description :"
    ui::Label AmountCaption{Panel25, ""};
    ui::Edit OrderAmount{Panel25, "OrderAmount"};           ///< "Amount :"
    ui::Label PriceCaption{Panel25, ""};
    ui::Edit OrderPrice{Panel25, "OrderPrice"};             ///< "Price :"
    ui::Label CompanyCaption{Panel25, ""};
    ui::Edit OrderCompany{Panel25, "OrderCompany"};         ///< "Company :"
    ui::Button AddOrdItem{Panel25, "AddOrdItem"};           ///< "Add"
    ui::Label AssetCaption{Panel25, ""};
    ui::ComboBox ComboBox180{Panel25, "ComboBox180"};       ///< "Is this an asset ?"
    ui::Label ReplacementCaption{Panel25, ""};
    ui::ComboBox ComboBox181{Panel25, "ComboBox181"};       ///< "Is this a replacement ?"
    ui::Label IrCaption{Panel25, ""};
    ui::Edit OrderIrNr{Panel25, "OrderIrNr"};               ///< "IR Nr for replacement"
    ui::Label OldAssetCaption{Panel25, ""};
    ui::Edit OrderOldAsset{Panel25, "OrderOldAsset"};       ///< "Old asset nr"
    ui::Label NewAssetCaption{Panel25, ""};
    ui::Edit OrderNewAsset{Panel25, "OrderNewAsset"};       ///< "New asset nr"
    ui::Label StockAvailableCaption{Panel25, ""};
    ui::ComboBox ComboBox182{Panel25, "ComboBox182"};       ///< "Stock Available"
    ui::Label WaitCaption{Panel25, ""};
    ui::Edit OrderWaitPeriod{Panel25, "OrderWaitPeriod"};   ///< "Waiting period"
    ui::Label QuoteCaption{Panel25, ""};
    ui::DateTimePicker OrderQuoteValid{Panel25, "OrderQuoteValid"}; ///< "Quote valid until"
    /** Below the answers: the vehicle's last replacement of the item. */
    ui::Label OrderLastReplaced{Panel25, "OrderLastReplaced"};
    ui::Label CommentsCaption{Panel25, ""};
    ui::Memo OrderComments{Panel25, "OrderComments"};       ///< "Comments"
    /** The lines: "Category", "Amount", "Description", "Vehicle", "Km", "Price"; row N is line N. */
    ui::StringGrid OrdGrid{Panel25, "OrdGrid"};
    /** Never shown: the requester's branch stock, description, code and on hand, loaded once. */
    ui::StringGrid OrdStock{Panel25, "OrdStock"};
    ui::Button OkOrd{Panel25, "OkOrd"};                     ///< "&OK"
    ui::Button CanOrd{Panel25, "CanOrd"};                   ///< "&Cancel"

    /** The grid's column of the request id. */
    static constexpr int IdCol = 7;

    /** "Done by me - Waiting ". Run after a request changed too: it refills only while its list is on, else writes the headings alone. */
    void RadioButton4Click();
    /** "Done by me - Completed". */
    void RadioButton5Click();
    /** "Done by me - Received". */
    void RadioButton8Click();
    /** "Assigned to me - Waiting". */
    void RadioButton6Click();
    /** "Assigned to me - Completed". */
    void RadioButton7Click();
    /** "Assigned to me - Received". */
    void RadioButton9Click();
    /** "Waiting Authority". */
    void RadioButton10Click();
    /**
     * "Close": hides the screen; the grid and the chosen list stay for the
     * next opening. A capture a damage report opened ends with it.
     */
    void But72Click();

    // The capture form (ordercapturepanel.cpp).
    /**
     * "New": the form reset in front, its lists loaded on first need. The
     * damage report runs it after setting `fromveh`; the button itself first
     * ends any capture a damage report opened.
     */
    void But76Click();
    /** The category: the item list narrowed to its stock codes. */
    void combobox41Change();
    /** The item: the free description for "Other", the item's stock shown. */
    void combobox37Change();
    /** Leaving the vehicle: its last replacement of the item. */
    void ComboBox42Exit();
    /** "Is this an asset ?", "Is this a replacement ?", "Stock Available": their dependent fields. */
    void ComboBox180Change();
    void ComboBox181Change();
    void ComboBox182Change();
    /** "Add": the line into the grid, when an addressee, an item and an amount of digits are given. */
    void AddOrdItemClick();
    /** "&Cancel": the form hidden as it stands; a capture a damage report opened ends with it. */
    void CanOrdClick();
    /** "&OK": the request stored from lines 1 to 10, linked back to a damage report that opened it. */
    void OkOrdClick();

    /** The list whose button is on, if any. */
    std::optional<OrderList> chosenList() const;

    /** The views a selected request opens in, and its attachments (orderviews.h). */
    OrderViews& views() { return *m_views; }

private:
    void layOut();
    void layOutCapture();
    void bindCapture();
    /** The lines of the grid as the request stores them: rows 1 to 10, codes looked up. */
    std::vector<OrderLine> capturedLines();
    /** The order just stored written into the damage report that opened the capture. */
    void linkToDamageReport(qint64 orderId);
    /** Fills the grid with a list when its button is on; always writes the headings. */
    void fillList(OrderList list);
    ui::RadioButton& buttonOf(OrderList list);

    shell::TForm1& m_form;
    /** The rows of `OrdStock` loaded. */
    int m_stockRows = 0;
    std::unique_ptr<OrderViews> m_views;
};

} // namespace stock
