#pragma once

#include "tombstones/actionpanel.h"
#include "tombstones/deliveryslips.h"
#include "tombstones/orderrequest.h"
#include "tombstones/sidepanels.h"
#include "tombstones/steprules.h"
#include "tombstones/stonelists.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <optional>

namespace shell {
class TForm1;
}

namespace data {
class Query;
}

namespace tombstones {

class MarketingPanel;
class NoStockAuthPanel;
class StockReturnsPanel;
class StoneImagesPanel;

/**
 * The tombstone screen `TombPan`: the register of tombstone orders
 * (`StoneGrid`) with its ten lists (one radio button each) and the branch
 * box `ComboBox147`, the search box, the stone stock warning `Label1689`
 * and the stone stock grid `sg36`, the screen's buttons, and the panels
 * laid over it that open closed: the order's two pages `StoneDet` and
 * `Panel127`, the action panel `Panel115`, the no-stock authorisation
 * `Panel102`, the order request `Panel24`, the side panels `Panel44`,
 * `Panel125`, `Panel133`, the additional wording `Panel1`, the returned
 * stones `Panel128` and the marketing list `Panel120`.
 *
 * Every list runs one select and refills the grid through ShowStoneGrid;
 * the checked radio button is the screen's only memory of the list shown.
 */
class TombstoneScreen
{
public:
    /** Opens the funeral arrangement of a deceased in the arrangement wizard, when there is one. */
    using OpenArrangementOfDeceased = std::function<void(const QString& deceasedId)>;

    TombstoneScreen(shell::TForm1& form, OpenArrangementOfDeceased openArrangementOfDeceased);
    ~TombstoneScreen();

    ui::Panel TombPan;

    // The register and its lists.
    ui::StringGrid StoneGrid{TombPan, "StoneGrid"};
    ui::GroupBox Lists{TombPan, ""};
    ui::RadioButton WaitClaim{Lists, "WaitClaim"};
    ui::RadioButton WaitAuth{Lists, "WaitAuth"};
    ui::RadioButton WaitCut{Lists, "WaitCut"};
    ui::RadioButton RadioButton3{Lists, "RadioButton3"};
    ui::RadioButton RadioButton15{Lists, "RadioButton15"};
    ui::RadioButton WaitErect{Lists, "WaitErect"};
    ui::RadioButton WaitCollect{Lists, "WaitCollect"};
    ui::RadioButton StDone{Lists, "StDone"};
    ui::RadioButton RadioButton16{Lists, "RadioButton16"};
    ui::RadioButton RadioButton17{Lists, "RadioButton17"};
    ui::Label BranchCaption{TombPan, ""};
    ui::ComboBox ComboBox147{TombPan, "ComboBox147"};

    // "Search for stones not yet claimed"
    ui::GroupBox Search{TombPan, ""};
    ui::Label IdCaption{Search, ""};
    ui::Edit Edit441{Search, "Edit441"};
    ui::Button Button224{Search, "Button224"};
    // "ID Not Found !"
    ui::Label Label1694{Search, "Label1694"};

    // The stone stock warning, and the stock of stones and parts against the orders waiting for them.
    ui::Label Label1689{TombPan, "Label1689"};
    ui::StringGrid sg36{TombPan, "sg36"};

    // "Cash Sales", "Auth Stock", "Marketing", "Return Stock", "Close".
    ui::Button NewStone{TombPan, "NewStone"};
    ui::Button Button221{TombPan, "Button221"};
    ui::Button Button291{TombPan, "Button291"};
    ui::Button Button315{TombPan, "Button315"};
    ui::Button CloseStone{TombPan, "CloseStone"};

    // Page 1 of an order, "TombStone Details".
    ui::Panel StoneDet{TombPan, "StoneDet"};
    // Deceased, numbers and branch.
    ui::Label StoneDecCaption{StoneDet, ""};
    // The deceased's name; the screen's audit rows end with it.
    ui::Edit StoneDec{StoneDet, "StoneDec"};
    ui::Label Edit442Caption{StoneDet, ""};
    ui::Edit Edit442{StoneDet, "Edit442"};
    ui::Label StoneClaimCaption{StoneDet, ""};
    ui::Edit StoneClaim{StoneDet, "StoneClaim"};
    ui::Label StoneAuthCaption{StoneDet, ""};
    ui::Edit StoneAuth{StoneDet, "StoneAuth"};
    ui::Label Edit813Caption{StoneDet, ""};
    ui::Edit Edit813{StoneDet, "Edit813"};
    ui::Label StoneNrCaption{StoneDet, ""};
    ui::Edit StoneNr{StoneDet, "StoneNr"};
    ui::Label StoneOrderCaption{StoneDet, ""};
    ui::Edit StoneOrder{StoneDet, "StoneOrder"};
    ui::Label StoneJobCaption{StoneDet, ""};
    ui::Edit StoneJob{StoneDet, "StoneJob"};
    ui::Label StoneInvCaption{StoneDet, ""};
    ui::Edit StoneInv{StoneDet, "StoneInv"};
    ui::Label StoneDeathCaption{StoneDet, ""};
    ui::DateTimePicker StoneDeath{StoneDet, "StoneDeath"};
    ui::Label StoneFunCaption{StoneDet, ""};
    ui::DateTimePicker StoneFun{StoneDet, "StoneFun"};
    ui::Label StoneRecCaption{StoneDet, ""};
    ui::DateTimePicker StoneRec{StoneDet, "StoneRec"};
    ui::Label StoneBrCaption{StoneDet, ""};
    ui::ComboBox StoneBr{StoneDet, "StoneBr"};
    ui::Edit BranchRef{StoneDet, "BranchRef"};
    // Hidden state: the policy's member number and stone, the date received as text.
    ui::Label Label1707{StoneDet, "Label1707"};
    ui::Label Label1708{StoneDet, "Label1708"};
    ui::Label Label1688{StoneDet, "Label1688"};
    // Purchaser and arrangements.
    ui::GroupBox Purchaser{StoneDet, ""};
    ui::Label PurNameCaption{Purchaser, ""};
    ui::Edit PurName{Purchaser, "PurName"};
    ui::Label PurTelWCaption{Purchaser, ""};
    ui::Edit PurTelW{Purchaser, "PurTelW"};
    ui::Label PurTelHCaption{Purchaser, ""};
    ui::Edit PurTelH{Purchaser, "PurTelH"};
    ui::Label PurCellCaption{Purchaser, ""};
    ui::Edit PurCell{Purchaser, "PurCell"};
    ui::Label ArrangeNameCaption{StoneDet, ""};
    ui::Edit ArrangeName{StoneDet, "ArrangeName"};
    // `funname`, shown only.
    ui::Label Label1812{StoneDet, "Label1812"};
    ui::Label ArrangeTelCaption{StoneDet, ""};
    ui::Edit ArrangeTel{StoneDet, "ArrangeTel"};
    ui::Label Edit494Caption{StoneDet, ""};
    ui::Edit Edit494{StoneDet, "Edit494"};
    ui::Label InvAmountCaption{StoneDet, ""};
    ui::Edit InvAmount{StoneDet, "InvAmount"};
    ui::Label RecAmountCaption{StoneDet, ""};
    ui::Edit RecAmount{StoneDet, "RecAmount"};
    ui::CheckBox CheckBox377{StoneDet, "CheckBox377"};
    ui::CheckBox CheckBox378{StoneDet, "CheckBox378"};
    // Place and dates.
    ui::Label StoneDestCaption{StoneDet, ""};
    ui::ComboBox StoneDest{StoneDet, "StoneDest"};
    ui::Edit Edit501{StoneDet, "Edit501"};
    ui::Label ErectAddCaption{StoneDet, ""};
    ui::Edit ErectAdd{StoneDet, "ErectAdd"};
    ui::Label Label312{StoneDet, "Label312"};
    ui::DateTimePicker ErectDate{StoneDet, "ErectDate"};
    ui::Label Label1856{StoneDet, "Label1856"};
    ui::DateTimePicker dt74{StoneDet, "dt74"};
    ui::Label UnveilCaption{StoneDet, ""};
    ui::DateTimePicker Unveil{StoneDet, "Unveil"};
    ui::Label ComboBox114Caption{StoneDet, ""};
    ui::ComboBox ComboBox114{StoneDet, "ComboBox114"};
    ui::Label GraveCleanCaption{StoneDet, ""};
    ui::ComboBox GraveClean{StoneDet, "GraveClean"};
    ui::Label GraveCoverCaption{StoneDet, ""};
    ui::ComboBox GraveCover{StoneDet, "GraveCover"};
    ui::Label Edit488Caption{StoneDet, ""};
    ui::Edit Edit488{StoneDet, "Edit488"};
    ui::Label Edit489Caption{StoneDet, ""};
    ui::Edit Edit489{StoneDet, "Edit489"};
    ui::Label Edit504Caption{StoneDet, ""};
    ui::Edit Edit504{StoneDet, "Edit504"};
    ui::Label Label1815{StoneDet, "Label1815"};
    ui::Edit Edit505{StoneDet, "Edit505"};
    // Notices: no TR number, the stock warning, the oversize base, the no-stock number.
    ui::Label Label2881{StoneDet, "Label2881"};
    ui::Label Label1690{StoneDet, "Label1690"};
    ui::Label Label1706{StoneDet, "Label1706"};
    ui::Label Label1921{StoneDet, "Label1921"};
    ui::Label Label1922{StoneDet, "Label1922"};
    ui::Edit Edit438{StoneDet, "Edit438"};
    // The page's buttons.
    ui::Button Button275{StoneDet, "Button275"}; ///< "Action"
    ui::Button Button225{StoneDet, "Button225"}; ///< "Images"
    ui::Button Button365{StoneDet, "Button365"}; ///< "Order Req"
    ui::Button Button356{StoneDet, "Button356"}; ///< "Funeral"
    ui::Button Button332{StoneDet, "Button332"}; ///< "Planning"
    ui::Button Button10{StoneDet, "Button10"};   ///< "View Receipts"
    ui::Button NewTombRec{StoneDet, "NewTombRec"};
    ui::Button Button214{StoneDet, "Button214"}; ///< "Next Page"
    ui::Button Button6{StoneDet, "Button6"};     ///< "Cancel"
    ui::Button Button580{StoneDet, "Button580"}; ///< "Clear Amounts"
    ui::Button Button616{StoneDet, "Button616"}; ///< "Print Acknowledgement"
    ui::Button Button617{StoneDet, "Button617"}; ///< "Reset Not Paid"
    ui::Button Button377{StoneDet, "Button377"}; ///< "More Info"
    ui::Button Button428{StoneDet, "Button428"}; ///< "Management"
    // The receipts of the order, laid over the page by "View Receipts": receipt number, amount, date.
    ui::StringGrid StoneRecGrid{StoneDet, "StoneRecGrid"};

    // Page 2: parts, costing, wording, layby and comments.
    ui::Panel Panel127{TombPan, "Panel127"};
    ui::GroupBox Wording{Panel127, ""};
    ui::Label StoneNameCaption{Wording, ""};
    ui::Edit StoneName{Wording, "StoneName"};
    ui::Label StoneDat1Caption{Wording, ""};
    ui::DateTimePicker StoneDat1{Wording, "StoneDat1"};
    ui::Label StoneDat2Caption{Wording, ""};
    ui::DateTimePicker StoneDat2{Wording, "StoneDat2"};
    ui::Label StoneMessCaption{Wording, ""};
    ui::Edit StoneMess{Wording, "StoneMess"};
    ui::Edit Edit535{Wording, "Edit535"};
    ui::Label MessLen{Wording, "MessLen"};
    ui::Button Button357{Wording, "Button357"}; ///< "More Words"
    ui::GroupBox Parts{Panel127, ""};
    ui::Label ComboBox115Caption{Parts, ""};
    ui::ComboBox ComboBox115{Parts, "ComboBox115"};
    ui::Edit Edit491{Parts, "Edit491"};
    ui::Label ComboBox132Caption{Parts, ""};
    ui::ComboBox ComboBox132{Parts, "ComboBox132"};
    ui::Edit Edit330{Parts, "Edit330"};
    ui::Label ComboBox133Caption{Parts, ""};
    ui::ComboBox ComboBox133{Parts, "ComboBox133"};
    ui::Edit Edit524{Parts, "Edit524"};
    ui::Label ComboBox116Caption{Parts, ""};
    ui::ComboBox ComboBox116{Parts, "ComboBox116"};
    ui::Edit Edit492{Parts, "Edit492"};
    ui::Label ComboBox117Caption{Parts, ""};
    ui::ComboBox ComboBox117{Parts, "ComboBox117"};
    ui::Edit Edit493{Parts, "Edit493"};
    ui::Label ComboBox134Caption{Parts, ""};
    ui::ComboBox ComboBox134{Parts, "ComboBox134"};
    ui::Edit Edit525{Parts, "Edit525"};
    ui::CheckBox CheckBox402{Panel127, "CheckBox402"};
    ui::Label dt130Caption{Panel127, ""};
    ui::DateTimePicker dt130{Panel127, "dt130"};
    ui::Label dt131Caption{Panel127, ""};
    ui::DateTimePicker dt131{Panel127, "dt131"};
    ui::Label Edit495Caption{Panel127, ""};
    ui::Edit Edit495{Panel127, "Edit495"};
    ui::Label Edit497Caption{Panel127, ""};
    ui::Edit Edit497{Panel127, "Edit497"};
    ui::Label Label1810{Panel127, "Label1810"};
    ui::Edit Edit498{Panel127, "Edit498"};
    ui::Label Edit499Caption{Panel127, ""};
    ui::Edit Edit499{Panel127, "Edit499"};
    ui::Label Edit526Caption{Panel127, ""};
    ui::Edit Edit526{Panel127, "Edit526"};
    ui::Edit Edit527{Panel127, "Edit527"};
    ui::Label Edit623Caption{Panel127, ""};
    ui::Edit Edit623{Panel127, "Edit623"};
    ui::Label Label2882{Panel127, "Label2882"};
    ui::Label TombComCaption{Panel127, ""};
    ui::Memo TombCom{Panel127, "TombCom"};
    ui::Button Button273{Panel127, "Button273"}; ///< "Prev Page"
    ui::Button Button8{Panel127, "Button8"};     ///< "Save"

    // The action panel of the workflow steps and the question a step button puts.
    OrderActionPanel Actions;

    // No-stock authorisation numbers; its controls and "Auth Stock" are NoStock's.
    ui::Panel Panel102{TombPan, "Panel102"};
    // Order request and purchase order.
    OrderRequestPanel OrderRequest;
    // The detail side panels: policy information, management comments, workshop plan.
    OrderSidePanels SidePanels;
    // "Additional Wording"
    ui::Panel Panel1{TombPan, "Panel1"};
    ui::Label Edit555Caption{Panel1, ""};
    ui::Edit Edit555{Panel1, "Edit555"};
    ui::Label Edit556Caption{Panel1, ""};
    ui::Edit Edit556{Panel1, "Edit556"};
    ui::Label Edit557Caption{Panel1, ""};
    ui::Edit Edit557{Panel1, "Edit557"};
    ui::Button Button358{Panel1, "Button358"}; ///< "Close"
    // "TombStone Images"
    ui::Panel Panel103{TombPan, "Panel103"};
    // "Returned Stones"
    ui::Panel Panel128{TombPan, "Panel128"};
    // "Tombstone Marketing"
    ui::Panel Panel120{TombPan, "Panel120"};

    /** `tranid` of the order on the pages; 0 while a new order is entered. */
    int StoneRow = 0;
    /** A new order is being entered ("Cash Sales" until an order is opened): Save inserts. */
    bool StoneNew = false;

    /** "Auth Stock" and the no-stock authorisation panel `Panel102`. */
    std::unique_ptr<NoStockAuthPanel> NoStock;
    /** "Return Stock" and the returned stones `Panel128`. */
    std::unique_ptr<StockReturnsPanel> Returns;
    /** "Marketing" and the tombstone marketing list `Panel120`. */
    std::unique_ptr<MarketingPanel> Marketing;
    /** "Images" on page 1 and the order's files `Panel103`. */
    std::unique_ptr<StoneImagesPanel> Images;

    /** The launcher (Welcome "Tombstones", Funerals > "TombStones"); opens only with one of rights 28 to 33. */
    void TombStClick();

    /**
     * Fills the grid from the rows of a list select just opened (the
     * columns of stoneListSelect): the grid back to its heading and one
     * empty row, then one row per order, growing as it needs.
     */
    void ShowStoneGrid(data::Query& orders);

    // The lists, one per radio button: each checks its button, runs its select and fills the grid.
    void WaitClaimClick();
    void WaitAuthClick();
    void WaitCutClick();
    void RadioButton3Click();
    void RadioButton15Click();
    void WaitErectClick();
    void WaitCollectClick();
    void StDoneClick();
    void RadioButton16Click();
    void RadioButton17Click();

    /** A change of the branch box: the checked list again, for the new branch. */
    void ComboBox147Change();
    /** "Close": hides the screen and records the exit ("Tombstone exit.", no member). */
    void CloseStoneClick();

    /** Opens the order of a register row on the pages (the grid's select-cell event; the cell is always allowed). */
    void StoneGridSelectCell(int col, int row);
    /** "Cash Sales": the pages emptied for a new order. */
    void NewStoneClick();
    /** "Save" on page 2: inserts the new order or updates the open one. */
    void Button8Click();
    /** "Cancel" on page 1: closes the pages; nothing of the order is written. */
    void Button6Click();
    /**
     * "Search": the order of the deceased whose 13-character identity
     * number is typed in `Edit441`, made from an accepted cash-funeral claim
     * when there is none yet, opened on the pages with its late fee, a
     * member's balance and, for head office, workshop and finance, the stock
     * check; "ID Not Found !" otherwise.
     */
    void Button224Click();
    /** "Clear Amounts": the order's total and balance to "0"; only for the management operators. */
    void Button580Click();
    /** "Reset Not Paid": the order's claim cleared; only for the management operators. */
    void Button617Click();

    // The wording, costing and date fields while the operator edits the pages; nothing here writes the order.
    /** Leaving "Stone Nr": completes the code, prices the stone and, on a new order, checks its stock. */
    void StoneNrExit();
    /** Typing in either message line: the length indicator and the extra-letter charge. */
    void StoneMessChange();
    /** Leaving message line 1: "Message too long !" and the cursor back on the line. */
    void StoneMessExit();
    // Leaving a part list: its price from stock into the box beside it.
    void combobox115Exit();
    void combobox116Exit();
    void combobox117Exit();
    void combobox132Exit();
    void combobox133Exit();
    void combobox134Exit();
    /** The order total into `InvAmount`: the amount boxes summed as whole rands. */
    void Edit494Exit();
    // The twins of Edit494Exit, and entering the top curbing's box, only run the order total.
    void Edit491Exit() { Edit494Exit(); }
    void Edit492Exit() { Edit494Exit(); }
    void Edit493Exit() { Edit494Exit(); }
    void Edit495Exit() { Edit494Exit(); }
    void Edit497Exit() { Edit494Exit(); }
    void Edit498Exit() { Edit494Exit(); }
    void Edit499Exit() { Edit494Exit(); }
    void Edit501Exit() { Edit494Exit(); }
    void Edit330Exit() { Edit494Exit(); }
    void Edit525Exit() { Edit494Exit(); }
    void Edit526Exit() { Edit494Exit(); }
    void Edit524Enter() { Edit494Exit(); }
    /** The destination: the erection charge, the date boxes it needs and the erection lead time. */
    void StoneDestChange();
    /** The graveyard: the two confirmations shown for "Municipal" only. */
    void combobox114Change();
    /** "This is  a Layby": the collection, erection and unveiling dates from the last payment, fixed while ticked. */
    void CheckBox402Click();
    /** Leaving the requested erection date: a branch operator's erection at least a month ahead. */
    void ErectDateExit();
    /** Leaving the unveiling date: a branch operator's unveiling, collection and erection at their lead times. */
    void UnveilExit();
    /** Leaving the collection date: a branch operator's collection a month ahead; erection and unveiling follow it. */
    void dt74Exit();
    /** "Next Page": page 2 in front; Save and Action held back while the order has no TR number. */
    void Button214Click();
    /** "Prev Page": page 1 in front. */
    void Button273Click();
    /** "More Words": the additional wording panel in front. */
    void Button357Click();

    // The detail side panels.
    /** "More Info": the policy information of the order's policy, for head office and workshop operators. */
    void Button377Click();
    /** "Management": the management comments; "Save" only for the management operators. */
    void Button428Click();
    /** "Planning": the workshop plan. */
    void Button332Click();
    /** "Close" of the additional wording. */
    void Button358Click();

    // The receipts of the order on the pages.
    /**
     * "View Receipts": hides the receipt list when it shows; else shows it,
     * emptied, with the order's stored receipt slots each in its own row,
     * then from row 1 the order's tombstone receipts by deceased id, or,
     * when there are none, the receipts of its job number of any kind. The
     * grid gains a row for each receipt beyond its last row and keeps it.
     */
    void Button10Click();
    /** A cell of the receipt list selected: the list hidden. */
    void StoneRecGridSelectCell(int col, int row);

    /**
     * "Funeral": the funeral arrangement of the order's deceased (`Edit442`)
     * opened in the arrangement wizard as the open arrangement, the screen
     * left behind it; nothing opens without one. The audit row is written
     * either way.
     */
    void Button356Click();

    // The workflow steps of the open order (`StoneRow`) on the action panel.
    /** "Action": the action panel in front; "Erect / Collect" withheld while the HOT number is shorter than five characters. */
    void Button275Click();
    /** The base, ledger and curbing lists from stock, each only while its first list holds fewer than two items. */
    void fillPartLists();
    /** An audit row of the screen: the current member, the description followed by the deceased's name on the page. */
    void auditStone(const QString& description);
    /** Whether the operator is one of the configured management operators. */
    bool managementOperator() const;
    /** Whether the operator holds right p. */
    bool hasRight(int p) const;
    QDate today() const;

    // The printed documents of the open order and its order request.
    /** "Print" on the action panel: the order form in two copies, each its own job; then the audit row. */
    void PrintTombClick();
    /** "Print Acknowledgement": the audit row, then one page of the balance still owed. */
    void Button616Click();
    /** "Order Req": the order request in front with its amount emptied, for right 111 only; audit row. */
    void Button365Click();

    /** The radio button of a list. */
    ui::RadioButton& listButton(StoneList list);
    /** The list whose radio button is checked, when one is. */
    std::optional<StoneList> checkedList();
    /** Shows a list: checks its button, runs its select for the branch box and fills the grid. */
    void showList(StoneList list);

private:
    void placeControls();
    void bindHandlers();
    /** Whether a list that takes the branch is narrowed: the branch box does not read exactly "All". */
    bool narrowed() const;
    /** Opens a select of the register (`:branch` the branch box's text when narrowed, `:cutoff` when given) and fills the grid. */
    void showRows(const QString& select, bool narrowed, const std::optional<QDate>& cutoff = std::nullopt);
    /** The stock warning of stones with fewer on hand than uncut orders, once per run. */
    void checkStoneStock();
    /** The stones and parts in stock against the authorised orders not yet done. */
    void fillStoneBalance();
    void placeOrderPages();
    void placeSidePanels();
    void bindOrderHandlers();
    void bindFieldHandlers();
    void bindSidePanelHandlers();
    void bindDocumentHandlers();
    void placeReceiptList();
    void bindReceiptHandlers();
    void bindFuneralHandler();
    /** The message length indicator as an opening sets it (the longer short-code limit). */
    void showMessageLength();
    /** A part list's price into its box. */
    void partPrice(const ui::ComboBox& list, ui::Edit& box);
    /** Whether the lead times hold the operator: every branch but "Head Office". */
    bool heldToLeadTimes() const;
    /** How an order comes onto the pages: selected in the register, or found by the search. */
    enum class Opening { Register, Search };
    /**
     * Fills the pages from every column of the order with this key, as an
     * opening from the register does; the search leaves out the opening's
     * stock check and audit row and sets the action panel by its own rule.
     * False when there is no such order.
     */
    bool openOrder(int tranid, Opening how);
    /** The order's pages in front, the side panels closed, the page buttons for the operator. */
    void showOrderPages();
    /** Page 1 from the order: deceased, numbers, purchaser, place and dates, the stone's amounts and total. */
    void loadDetailsPage(const data::Query& order);
    /** Page 2 from the order: wording, parts and their amounts, charges, layby and comments. */
    void loadPartsPage(const data::Query& order);
    /** The additional wording, the management comments and the workshop plan from the order. */
    void loadSidePanels(const data::Query& order);
    /**
     * The stone stock warning on page 1: the stone not in stock, or fewer on
     * hand than the orders waiting for it and this one; an opening counts the
     * authorised uncut orders, the search every other uncut one.
     */
    void stoneStockCheck(Opening how);
    /** The search's late fee into `Edit623`: group 46's fee of "ST003" or "ST046" once the funeral is over a year back. */
    void searchLateFee();
    /** A member's balance to the first anniversary of the death, into `RecAmount` and the order's `balance`. */
    void searchMemberBalance();
    /** The page-1 boxes a branch-town operator may not change on an authorised order. */
    void setOrderLocked(bool locked);
    /** The branch lists of the page and of the branch box, while the page's has fewer than two. */
    void fillBranchLists();

    shell::TForm1& m_form;
    OpenArrangementOfDeceased m_openArrangementOfDeceased;
};

} // namespace tombstones
