#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace shell {
class TForm1;
}

namespace stock {

/** Empty, or the single blank the old screens left in a box. */
inline bool BlankBox(const QString& text)
{
    return text.isEmpty() || text == QLatin1String(" ");
}

/**
 * The day after which Load Stats counts a code's journal rows for "6
 * months": six months back, today's day kept, and the month's last day
 * where it has no such day (31 August: 28 or 29 February).
 */
QDate SixMonthStatsDate(const QDate& today);

/** The same for "12 months": a year back (29 February: 28 February). */
QDate TwelveMonthStatsDate(const QDate& today);

/**
 * The stock screen `StockMain`: the stock list `StockGrid` (filled on
 * opening by the main window's launcher and again by the branch box), the
 * movement list `StockGridAll` of the selected row over it, Load Stats and
 * Close, and the buttons of the working panels of the movement and
 * maintenance groups, which lie on it: "Incoming Stock" and "Outgoing
 * Stock" (stockinout.cpp), "Add Stock Item", "Delete Stock Item" and "Edit
 * Stock Amounts" (stockitems.cpp), "Built Stock Item" (builtitempanel.cpp),
 * "Transfer Stock" and "Import Stock" (transferpanels.cpp).
 */
class StockScreen
{
public:
    explicit StockScreen(shell::TForm1& form);

    /** The stock transfer screen's panel, hidden when the list is shown; set once by its owner, which makes it after this screen. */
    void setTransferPanel(ui::Panel& transfers) { m_transfers = &transfers; }

    shell::ScreenPanel StockMain;
    ui::Label Label324{StockMain, "Label324"}; ///< "Stock", or "Stock Movement" while the movement list shows
    ui::StringGrid StockGrid{StockMain, "StockGrid"};
    ui::StringGrid StockGridAll{StockMain, "StockGridAll"};
    ui::Label Label873{StockMain, "Label873"};
    ui::ComboBox ComboBox23{StockMain, "ComboBox23"};
    ui::Button Button569{StockMain, "Button569"}; ///< "Load Stats"
    ui::Button Button7{StockMain, "Button7"};     ///< "Close"
    // The progress of the stock list or of Load Stats while it loads, red.
    ui::Label Label2610{StockMain, "Label2610"};

    ui::GroupBox Movement{StockMain, ""};
    ui::Button Button2{Movement, "Button2"};     ///< "Incoming"
    ui::Button OutStock{Movement, "OutStock"};   ///< "Outgoing"
    ui::Button TranStock{Movement, "TranStock"}; ///< "Transfer"
    ui::Button Button556{Movement, "Button556"}; ///< "Management", no action

    ui::GroupBox Maintenance{StockMain, ""};
    ui::Button AddItem{Maintenance, "AddItem"};         ///< "Add Item"
    ui::Button DelItem{Maintenance, "DelItem"};         ///< "Delete Item"
    ui::Button StockAdjust{Maintenance, "StockAdjust"}; ///< "Adjust Amount"
    ui::Button BuilIt{Maintenance, "BuilIt"};           ///< "Built Item"
    ui::Button ImpStock{Maintenance, "ImpStock"};       ///< "Import"

    // "Import Stock", opened by "Import" over the right of the list.
    ui::Panel Panel10{StockMain, "Panel10"};
    ui::Label Panel10Heading{Panel10, ""}; ///< "Import Stock"
    ui::Label Edit170Label{Panel10, ""};   ///< "FileName"
    ui::Edit Edit170{Panel10, "Edit170"};  ///< emptied on opening, not read: the file is fixed
    ui::Label ComboBox28Label{Panel10, ""}; ///< "Branch"
    ui::ComboBox ComboBox28{Panel10, "ComboBox28"};
    ui::Button StartImp{Panel10, "StartImp"};       ///< "Start"
    ui::Button CanStockImp{Panel10, "CanStockImp"}; ///< "Cancel"

    // "Transfer Stock", opened by "Transfer": one code, and a unit, from one branch to another at once.
    ui::Panel Panel9{StockMain, "Panel9"};
    ui::Label Panel9Heading{Panel9, ""};    ///< "Transfer Stock"
    ui::Label ComboBox25Label{Panel9, ""};  ///< "Stock Code :"
    ui::ComboBox ComboBox25{Panel9, "ComboBox25"};
    ui::Label Label2204{Panel9, "Label2204"}; ///< the code's description
    ui::Label ComboBox26Label{Panel9, ""};    ///< "From Branch :"
    ui::ComboBox ComboBox26{Panel9, "ComboBox26"};
    ui::Label ComboBox27Label{Panel9, ""}; ///< "To Branch :"
    ui::ComboBox ComboBox27{Panel9, "ComboBox27"};
    ui::Label Edit167Label{Panel9, ""}; ///< "Amount"
    ui::Edit Edit167{Panel9, "Edit167"};  ///< "1" and read-only until a programme ("PR") code is chosen
    ui::Label ComboBox269Label{Panel9, ""}; ///< "ItemNr"
    ui::ComboBox ComboBox269{Panel9, "ComboBox269"};
    ui::Label Edit631Label{Panel9, ""}; ///< "CT Nr"
    ui::Edit Edit631{Panel9, "Edit631"};
    ui::Label Edit632Label{Panel9, ""}; ///< "Purchase Order"
    ui::Edit Edit632{Panel9, "Edit632"};
    ui::Label Edit633Label{Panel9, ""}; ///< "Pastel Nr"
    ui::Edit Edit633{Panel9, "Edit633"};
    ui::Label Label882{Panel9, "Label882"}; ///< "Stock Code Error !"
    ui::Button TranNow{Panel9, "TranNow"};  ///< "Transfer"
    ui::Button Button79{Panel9, "Button79"}; ///< "Cancel"

    // "Built Stock Item", opened by "Built Item": the component list of a built item.
    ui::Panel BuiltIt{StockMain, "BuiltIt"};
    ui::Label BuiltItHeading{BuiltIt, ""}; ///< "Built Stock Item"
    ui::Label BuiltBranchLabel{BuiltIt, ""}; ///< "Branch"
    ui::ComboBox BuiltBranch{BuiltIt, "BuiltBranch"};
    ui::Label BuiltItemLabel{BuiltIt, ""}; ///< "Stock Code"
    ui::ComboBox BuiltItem{BuiltIt, "BuiltItem"}; ///< the built item; closed until a branch is chosen
    ui::StringGrid BuildGrid{BuiltIt, "BuildGrid"};
    ui::Label AddStockLabel{BuiltIt, ""}; ///< "Add Item :"
    ui::ComboBox AddStock{BuiltIt, "AddStock"};
    ui::MaskEdit AddAm{BuiltIt, "AddAm"};
    ui::Button AddNow{BuiltIt, "AddNow"}; ///< "Add"
    ui::Label DelStockLabel{BuiltIt, ""}; ///< "Remove Item"
    ui::ComboBox DelStock{BuiltIt, "DelStock"};
    ui::Button RemNow{BuiltIt, "RemNow"};       ///< "Remove"
    ui::Button BuiltSave{BuiltIt, "BuiltSave"}; ///< "Save"
    ui::Button BuiltExit{BuiltIt, "BuiltExit"}; ///< "Close"

    // "Incoming Stock", opened by "Incoming".
    ui::Panel StockIn{StockMain, "StockIn"};
    ui::Label StockInHeading{StockIn, ""}; ///< "Incoming Stock"
    ui::Label InCodeLabel{StockIn, ""};    ///< "Stock Nr :"
    ui::Edit InCode{StockIn, "InCode"};
    ui::Label Label2879{StockIn, "Label2879"}; ///< the code's description, or "No such stock code"
    ui::Label AmInLabel{StockIn, ""};          ///< "Quantity"
    ui::Edit AmIn{StockIn, "AmIn"};
    ui::Label InDateLabel{StockIn, ""}; ///< "Date"
    ui::DateTimePicker InDate{StockIn, "InDate"};
    ui::Label DescrLabel{StockIn, ""}; ///< "Description"
    ui::Edit Descr{StockIn, "Descr"};
    ui::Label StockInBrLabel{StockIn, ""}; ///< "Branch"
    ui::ComboBox StockInBr{StockIn, "StockInBr"};
    ui::Label UnitsLabel{StockIn, ""}; ///< "Enter Stock Numbers Below"
    ui::Edit Edit702{StockIn, "Edit702"};
    ui::Edit Edit703{StockIn, "Edit703"};
    ui::Edit Edit704{StockIn, "Edit704"};
    ui::Edit Edit705{StockIn, "Edit705"};
    ui::Edit Edit706{StockIn, "Edit706"};
    ui::Edit Edit707{StockIn, "Edit707"};
    ui::Label Label273{StockIn, "Label273"}; ///< the message of a refused intake
    ui::Button NewSave{StockIn, "NewSave"};  ///< "Save"
    ui::Button NewCan{StockIn, "NewCan"};    ///< "Cancel"

    // "Outgoing Stock", opened by "Outgoing".
    ui::Panel StockOut{StockMain, "StockOut"};
    ui::Label StockOutHeading{StockOut, ""}; ///< "Outgoing Stock"
    ui::Label OutCodeLabel{StockOut, ""};    ///< "Stock Nr :"
    ui::Edit OutCode{StockOut, "OutCode"};
    ui::Label AmOutLabel{StockOut, ""}; ///< "Quantity"
    ui::Edit AmOut{StockOut, "AmOut"};
    ui::Label OutDateLabel{StockOut, ""}; ///< "Date"
    ui::DateTimePicker OutDate{StockOut, "OutDate"};
    ui::Label DescrOutLabel{StockOut, ""}; ///< "Description"
    ui::Edit DescrOut{StockOut, "DescrOut"};
    ui::Label StockOutBrLabel{StockOut, ""}; ///< "Branch"
    ui::ComboBox StockOutBr{StockOut, "StockOutBr"};
    ui::Label ComboBox270Label{StockOut, ""}; ///< "Item Nr"
    ui::ComboBox ComboBox270{StockOut, "ComboBox270"};
    ui::Label Label275{StockOut, "Label275"}; ///< the message of a refused issue
    ui::Button OutSave{StockOut, "OutSave"};  ///< "Save"
    ui::Button OutCan{StockOut, "OutCan"};    ///< "Cancel"

    // "Add Stock Item", opened by "Add Item".
    ui::Panel StockAdd{StockMain, "StockAdd"};
    ui::Label StockAddHeading{StockAdd, ""}; ///< "Add Stock Item"
    ui::Label NewSCodeLabel{StockAdd, ""};   ///< "Item Code"
    ui::Edit NewSCode{StockAdd, "NewSCode"};
    ui::Label NewSOHLabel{StockAdd, ""}; ///< "On Hand"
    ui::MaskEdit NewSOH{StockAdd, "NewSOH"};
    ui::Label NewSDesLabel{StockAdd, ""}; ///< "Description"
    ui::Edit NewSDes{StockAdd, "NewSDes"};
    ui::Label ComboBox6Label{StockAdd, ""}; ///< "Branch"
    ui::ComboBox ComboBox6{StockAdd, "ComboBox6"};
    ui::Label Edit61Label{StockAdd, ""}; ///< "Stock Price"
    ui::Edit Edit61{StockAdd, "Edit61"};
    ui::Label Edit62Label{StockAdd, ""}; ///< "Sale Price "
    ui::Edit Edit62{StockAdd, "Edit62"};
    ui::Label Label257{StockAdd, "Label257"}; ///< "Stock Code Allreay Exists"
    ui::Label Label270{StockAdd, "Label270"}; ///< "You may not add stock for this branch."
    ui::Button AddOk{StockAdd, "AddOk"};         ///< "OK"
    ui::Button AddCancel{StockAdd, "AddCancel"}; ///< "Cancel"

    // "Delete Stock Item", opened by "Delete Item".
    ui::Panel DelSItem{StockMain, "DelSItem"};
    ui::Label DelSItemHeading{DelSItem, ""}; ///< "Delete Stock Item"
    ui::Label SelectdelLabel{DelSItem, ""};  ///< "Delete Item "
    ui::Edit Selectdel{DelSItem, "Selectdel"};
    ui::Label DelBranchLabel{DelSItem, ""}; ///< "Branch"
    ui::ComboBox DelBranch{DelSItem, "DelBranch"};
    ui::CheckBox CheckBox6{DelSItem, "CheckBox6"}; ///< "I Am Sure", not read by the deletion
    ui::Label Label256{DelSItem, "Label256"};      ///< "Stock On Hand must be 0 to erase"
    ui::Button DelSt{DelSItem, "DelSt"};           ///< "Delete"
    ui::Button DelCan{DelSItem, "DelCan"};         ///< "Cancel"

    // "Edit Stock Amounts", opened by "Adjust Amount": the two prices of a code.
    ui::Panel EditStockAmount{StockMain, "EditStockAmount"};
    ui::Label EditStockAmountHeading{EditStockAmount, ""}; ///< "Edit Stock Amounts"
    ui::Label ComboBox16Label{EditStockAmount, ""};        ///< "Select Stock Item"
    ui::ComboBox ComboBox16{EditStockAmount, "ComboBox16"};
    ui::Label Label684{EditStockAmount, "Label684"}; ///< the code's description
    ui::Label Edit63Label{EditStockAmount, ""};      ///< "Stock Price"
    ui::Edit Edit63{EditStockAmount, "Edit63"};
    ui::Label Edit64Label{EditStockAmount, ""}; ///< "Sales Price"
    ui::Edit Edit64{EditStockAmount, "Edit64"};
    ui::Label Label685{EditStockAmount, "Label685"}; ///< "You must select an item first !"
    ui::Label Label686{EditStockAmount, "Label686"}; ///< "You must enter the stock and sales price !"
    ui::Button OkStockAdj{EditStockAmount, "OkStockAdj"};   ///< "OK"
    ui::Button CanStockAdj{EditStockAmount, "CanStockAdj"}; ///< "Cancel"

    /** Refills the list for the branch chosen, every branch for none or "All", by description. */
    void combobox23Change();
    /** Shows the journal of the row's code at the row's branch over the list, newest first. */
    void StockGridSelectCell(int col, int row);
    /** Hides the movement list. */
    void StockGridAllSelectCell();
    /** Fills "Items", "6 months" and "12 months" of every row of the list. */
    void Button569Click();
    /** Hides the screen. */
    void Button7Click();

    /**
     * The buttons that change stock enabled by the operator's rights:
     * "Incoming", "Outgoing", "Add Item", "Delete Item", "Adjust Amount",
     * "Built Item" and "Import" by "Edit Stock Items", "Transfer" by
     * "Tranfer Stock"; their handlers test them again.
     */
    void enableByRights();
    /**
     * The list's description column takes the width the grid has beyond its
     * other columns (the larger layouts widen the grid), never less than its design.
     */
    void fitListColumns();

    /** "Incoming": the intake panel emptied in front; the date stays. */
    void Button2Click();
    /** Shows the description of the code's first row, of any branch, or "No such stock code". */
    void InCodeExit();
    /** Proposes the unit numbers of a coffin code's quantity, at most six. */
    void AmInExit();
    /** "Save": books the intake, checked whole before anything is written. */
    void NewSaveClick();
    /** "Cancel": the intake panel hidden. */
    void NewCanClick();
    /** "Outgoing": the issue panel emptied in front, one unit, dated today. */
    void OutStockClick();
    /** A coffin code issues one unit: the quantity fixed at 1. */
    void OutCodeChange();
    /** Fills the unit list with the free units of the code at the chosen branch. */
    void OutCodeExit();
    /** The same as leaving the code box. */
    void StockOutBrExit();
    /** "Save": books the issue, its unit claimed first. */
    void OutSaveClick();
    /** "Cancel": the issue panel hidden. */
    void OutCanClick();

    /** "Add Item": the add panel emptied in front. */
    void AddItemClick();
    /** "OK": creates the stock row of a code no branch holds. */
    void AddOkClick();
    /** "Cancel": the add panel hidden, its code, quantity and description emptied. */
    void AddCancelClick();
    /** "Delete Item": the delete panel in front, its branch list filled once. */
    void DelItemClick();
    /** "Delete": deletes the code's rows at the branch while nothing is on hand. */
    void DelStClick();
    /** "Cancel": the delete panel hidden. */
    void DelCanClick();
    /** "Adjust Amount": the price panel in front with every row's code. */
    void StockAdjustClick();
    /** Shows the chosen code's description and prices. */
    void combobox16Change();
    /** "OK": stores both prices on every branch's rows of the code. */
    void OkStockAdjClick();
    /** "Cancel": the price panel hidden. */
    void CanStockAdjClick();

    /** "Built Item": the component panel in front, no branch chosen. */
    void BuilItClick();
    /** Lists the branch's stock codes as items and components. */
    void BuiltBranchChange();
    /** Loads the item's component list as saved from the chosen branch. */
    void BuiltItemChange();
    /** "Add": the component and its quantity into the list. */
    void AddNowClick();
    /** "Remove": the rows of the chosen component out of the list. */
    void RemNowClick();
    /** "Save": stores the list, or removes it when rows 1 and 2 are empty. */
    void BuiltSaveClick();
    /** "Close": the panel hidden. */
    void BuiltExitClick();

    /** "Transfer": the transfer panel in front with its lists filled. */
    void TranStockClick();
    /** Shows the code's description; a programme code opens the amount. */
    void ComboBox25Change();
    /** Lists the free units of the code at the sending branch. */
    void ComboBox26Exit();
    /** "Transfer" on the panel: books the transfer. */
    void TranNowClick();
    /** "Cancel": the transfer panel hidden. */
    void Button79Click();

    /** "Import": the import panel in front, its branch list filled once. */
    void ImpStockClick();
    /** "Start": sets the chosen branch's figures from the inventory file. */
    void StartImpClick();
    /** "Cancel": the import panel hidden. */
    void CanStockImpClick();

private:
    void layOut();
    void layOutBuiltPanel();
    void layOutTransferPanels();
    /** Whether the operator holds "Tranfer Stock". */
    bool mayTransferStock() const;
    /** The component list's rows, in order. */
    QList<QStringList> componentRows() const;
    /** Sets the component list to these rows, at least four. */
    void setComponentRows(QList<QStringList> rows);
    void layOutMovePanels();
    void layOutItemPanels();
    /** Whether the operator holds "Edit Stock Items". */
    bool mayEditStock() const;
    /** The intake's filled unit boxes, in order. */
    QStringList filledUnitBoxes() const;
    /** Shows a refusal in a panel's message line. */
    static void refuse(ui::Label& line, const QString& message);
    shell::TForm1& m_form;
    ui::Panel* m_transfers = nullptr;
};

} // namespace stock
