#pragma once

#include "ui/controls.h"

#include <QDate>

namespace shell {
class TForm1;
}

namespace stock {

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
 * maintenance groups, which lie on it.
 */
class StockScreen
{
public:
    explicit StockScreen(shell::TForm1& form);

    ui::Panel StockMain;
    ui::Label Label324{StockMain, "Label324"}; ///< "Stock", or "Stock Movement" while the movement list shows
    ui::GroupBox GroupBox5{StockMain, "GroupBox5"};
    ui::StringGrid StockGrid{StockMain, "StockGrid"};
    ui::StringGrid StockGridAll{StockMain, "StockGridAll"};
    ui::Label Label873{StockMain, "Label873"};
    ui::ComboBox ComboBox23{StockMain, "ComboBox23"};
    ui::ComboBox StockInBr{StockMain, "StockInBr"};
    ui::ComboBox ComboBox6{StockMain, "ComboBox6"};
    ui::ComboBox StockOutBr{StockMain, "StockOutBr"};
    ui::ComboBox BuiltBranch{StockMain, "BuiltBranch"};
    ui::Button Button569{StockMain, "Button569"}; ///< "Load Stats"
    ui::Button Button7{StockMain, "Button7"};     ///< "Close"
    // The progress of the stock list or of Load Stats while it loads, red.
    ui::Label Label2610{StockMain, "Label2610"};
    ui::DateTimePicker InDate{GroupBox5, "InDate"};
    ui::DateTimePicker OutDate{GroupBox5, "OutDate"};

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

    // "Import Stock", shown over the right of the list by Import.
    ui::Panel Panel10{StockMain, "Panel10"};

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

private:
    void layOut();
    shell::TForm1& m_form;
};

} // namespace stock
