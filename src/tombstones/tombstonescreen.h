#pragma once

#include "shell/toplevelpanels.h"
#include "tombstones/actionpanel.h"
#include "tombstones/deliveryslips.h"
#include "tombstones/orderpages.h"
#include "tombstones/orderrequest.h"
#include "tombstones/sidepanels.h"
#include "tombstones/steprules.h"
#include "tombstones/tombstoneorder.h"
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

    shell::ScreenPanel TombPan;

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

    /** Page 1 of an order, "TombStone Details" `StoneDet`. */
    OrderDetailsPage pageOne;
    /** Page 2 `Panel127`: wording, parts, charges, layby and comments. */
    OrderPartsPage pageTwo;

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
    /**
     * The open order's columns as its opening read them: Save writes only
     * those its pages now hold otherwise, so that what another workstation
     * stored meanwhile in the others stands.
     */
    TombstoneOrder openedOrder;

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
    /** Typing in either message line: the length indicator and the extra-letter charge. */
    void StoneMessChange();
    /** Leaving message line 1: "Message too long !" and the cursor back on the line. */
    void StoneMessExit();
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
    /** "This is  a Layby": the collection, erection and unveiling dates from the last payment, fixed while ticked. */
    void CheckBox402Click();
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
    void bindFuneralHandler();
    /** The message length indicator as an opening sets it (the longer short-code limit). */
    void showMessageLength();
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
    /** The order as the pages and the additional wording show it, for Save. */
    TombstoneOrder orderOnPages();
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
