#pragma once
// The two pages of a tombstone order on the tombstone screen: each holds its
// controls, lays them out, fills them from the order and writes them into it,
// and runs the handlers that stay on the page. What spans both pages (the
// total, the wording's length against the stone, the layby dates, the page
// buttons, Save) is the screen's.

#include "tombstones/tombstoneorder.h"
#include "ui/controls.h"

#include <utility>
#include <vector>

namespace shell {
class TForm1;
}

namespace tombstones {

/** Whether a box is disabled for the operators of the branch towns once its order is authorised. */
enum class Lock { Never, OnceAuthorised };

/** One box of a page, the order's column it shows and whether it locks. */
template <class Box, class Value>
struct PageBox
{
    Box* box;
    Value TombstoneOrder::*column;
    Lock lock = Lock::Never;
};

/**
 * The boxes of a page and the order's columns they show, in the order an
 * opening fills them: the one list a box of the page is entered in, from
 * which its page fills, stores, empties and locks it.
 */
struct PageBoxes
{
    std::vector<PageBox<ui::Edit, QString>> edits;
    std::vector<PageBox<ui::ComboBox, QString>> lists;
    std::vector<PageBox<ui::DateTimePicker, QDate>> dates;

    /** The boxes from the order: the edits, then the lists, then the dates, each in its order. */
    void load(const TombstoneOrder& o) const;
    void store(TombstoneOrder& o) const;
    /** What a new order starts from, in the same order: the edits and lists emptied, the dates at `day`. */
    void clear(const QDate& day) const;
    /** Disables the boxes that lock once the order is authorised, or enables them again. */
    void lock(bool locked) const;
};

/**
 * Page 1 `StoneDet`, "TombStone Details": the deceased, the order's numbers
 * and dates, the purchaser, the stone's money, the place of the stone and
 * its dates, the notices and the page's buttons.
 */
class OrderDetailsPage
{
public:
    /**
     * `openOrder` and `newOrder` are the screen's key of the order on the
     * pages (0 for a new one) and whether a new order is being entered,
     * read when a handler runs.
     */
    OrderDetailsPage(shell::TForm1& form, ui::Panel& screen, const int& openOrder, const bool& newOrder);

    ui::Panel StoneDet;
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
    ui::Button Button10{StoneDet, "Button10"}; ///< "View Receipts"
    ui::Button NewTombRec{StoneDet, "NewTombRec"};
    ui::Button Button214{StoneDet, "Button214"}; ///< "Next Page"
    ui::Button Button6{StoneDet, "Button6"}; ///< "Cancel"
    ui::Button Button580{StoneDet, "Button580"}; ///< "Clear Amounts"
    ui::Button Button616{StoneDet, "Button616"}; ///< "Print Acknowledgement"
    ui::Button Button617{StoneDet, "Button617"}; ///< "Reset Not Paid"
    ui::Button Button377{StoneDet, "Button377"}; ///< "More Info"
    ui::Button Button428{StoneDet, "Button428"}; ///< "Management"
    // The receipts of the order, laid over the page by "View Receipts": receipt number, amount, date.
    ui::StringGrid StoneRecGrid{StoneDet, "StoneRecGrid"};

    /** Lays the page out over the whole screen, closed. */
    void place();
    void bindHandlers();
    /**
     * The page from the order: its boxes, the hidden state, the notices of
     * no TR number and of a no-stock number, the two Municipal ticks; the
     * TR and HOT numbers editable only with `mayChangeNumbers` (right 30).
     */
    void load(const TombstoneOrder& order, bool mayChangeNumbers);
    /** The page's boxes and the Municipal ticks into the order. */
    void store(TombstoneOrder& order);
    /** The page emptied for a new order: its notices closed, its boxes empty, its dates today. */
    void startNew(const QDate& today);
    /**
     * The page's boxes against the order's columns: the one list a box of the
     * page is entered in (the no-stock number `Edit438` and the Municipal
     * ticks, shown and stored by rules of their own, aside).
     */
    PageBoxes boxes();

    /** Leaving "Stone Nr": completes the code, prices the stone and, on a new order, checks its stock. */
    void StoneNrExit();
    /** The graveyard: the two confirmations shown for "Municipal" only. */
    void combobox114Change();
    /** Leaving the requested erection date: a branch operator's erection at least a month ahead. */
    void ErectDateExit();
    /** Leaving the unveiling date: a branch operator's unveiling, collection and erection at their lead times. */
    void UnveilExit();
    /** Leaving the collection date: a branch operator's collection a month ahead; erection and unveiling follow it. */
    void dt74Exit();

    // The receipts of the order, laid over the page by "View Receipts".
    /** The receipt list above "View Receipts", closed. */
    void placeReceiptList();
    void bindReceiptHandlers();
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

private:
    /** Whether the lead times hold the operator: every branch but "Head Office". */
    bool heldToLeadTimes() const;
    QDate today() const;

    shell::TForm1& m_form;
    const int& m_openOrder;
    const bool& m_newOrder;
};

/** Page 2 `Panel127`: the wording, the parts and their prices, the charges, the layby and the comments. */
class OrderPartsPage
{
public:
    OrderPartsPage(shell::TForm1& form, ui::Panel& screen);

    ui::Panel Panel127;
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
    ui::Button Button8{Panel127, "Button8"}; ///< "Save"

    /** Lays the page out over the whole screen, closed. */
    void place();
    void bindHandlers();
    /** The page from the order: its boxes, the comments, the TR notice and Save, the layby box last. */
    void load(const TombstoneOrder& order);
    /** The page's boxes, the comments and the layby into the order. */
    void store(TombstoneOrder& order);
    /** The page emptied for a new order: its boxes and lists empty, its dates today, the last payment in six months. */
    void startNew(const QDate& today);
    /** The page's boxes against the order's columns: the one list a box of the page is entered in. */
    PageBoxes boxes();
    /** The base, ledger and curbing lists from stock, each only while its first list holds fewer than two items. */
    void fillPartLists();

    // Leaving a part list: its price from stock into the box beside it.
    void combobox115Exit();
    void combobox116Exit();
    void combobox117Exit();
    void combobox132Exit();
    void combobox133Exit();
    void combobox134Exit();

private:
    /** A part list's price into its box. */
    void partPrice(const ui::ComboBox& list, ui::Edit& box);

    shell::TForm1& m_form;
};

} // namespace tombstones
