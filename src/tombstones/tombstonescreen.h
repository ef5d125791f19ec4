#pragma once

#include "tombstones/stonelists.h"
#include "ui/controls.h"

#include <memory>
#include <optional>

namespace shell {
class TForm1;
}

namespace data {
class Query;
}

namespace tombstones {

class NoStockAuthPanel;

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
    explicit TombstoneScreen(shell::TForm1& form);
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
    ui::Label StoneBrCaption{StoneDet, ""};
    ui::ComboBox StoneBr{StoneDet, "StoneBr"};
    ui::Label GraveCleanCaption{StoneDet, ""};
    ui::ComboBox GraveClean{StoneDet, "GraveClean"};
    ui::Label StoneDecCaption{StoneDet, ""};
    // The deceased's name; the screen's audit rows end with it.
    ui::Edit StoneDec{StoneDet, "StoneDec"};
    ui::Button NewTombRec{StoneDet, "NewTombRec"};
    // Page 2: parts, costing, wording, layby and comments.
    ui::Panel Panel127{TombPan, "Panel127"};
    // The action panel of the workflow steps.
    ui::Panel Panel115{TombPan, "Panel115"};
    // No-stock authorisation numbers; its controls and "Auth Stock" are NoStock's.
    ui::Panel Panel102{TombPan, "Panel102"};
    // Order request and purchase order.
    ui::Panel Panel24{TombPan, "Panel24"};
    // The detail side panels.
    ui::Panel Panel44{TombPan, "Panel44"};
    ui::Panel Panel125{TombPan, "Panel125"};
    ui::Panel Panel133{TombPan, "Panel133"};
    // "Additional Wording"
    ui::Panel Panel1{TombPan, "Panel1"};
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
    /** The branch lists of the page and of the branch box, while the page's has fewer than two. */
    void fillBranchLists();

    shell::TForm1& m_form;
};

} // namespace tombstones
