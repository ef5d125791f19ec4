#pragma once

#include "ui/controls.h"

#include <QString>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace tombstones {

class TombstoneScreen;

/** What becomes of a stone returned to the workshop. */
enum class ReturnDecision {
    Stock, ///< taken back into stock
    Dump,  ///< cannot be returned to stock
};

/**
 * Records the decision on a returned stone, only while the order has none
 * (`wherestto` null), with the operator and the server's time; a stone
 * taken back raises the stock of its number, exactly as listed, by one.
 * Returns whether this call recorded it: of two decisions on one stone only
 * the first is recorded and the stock is raised at most once.
 */
bool DecideReturnedStone(data::Connection& db, int tranid, ReturnDecision decision, const QString& who,
                         const QString& stoneNr);

/**
 * The "Returned Stones" panel `Panel128` of the tombstone screen, opened by
 * "Return Stock" (`Button315`, shown with right 107): the stones returned to
 * the workshop and not yet decided on (`sg45`), and the "Stock Return" panel
 * `Panel129` on which one of them is taken back into stock or dumped.
 */
class StockReturnsPanel
{
public:
    StockReturnsPanel(shell::TForm1& form, TombstoneScreen& screen);

    /** Column 0 the order's key (hidden), then deceased, stone number and branch; the heading row stays empty. */
    ui::StringGrid sg45;
    ui::Button Button316; ///< "Close"
    ui::Panel Panel129;   ///< "Stock Return"
    ui::Label Label1933;  ///< the selected stone's order key
    ui::Label Label1934;  ///< its stone number
    ui::CheckBox CheckBox442;
    ui::CheckBox CheckBox443;
    ui::Button Button318; ///< "Update"
    ui::Button Button317; ///< "Cancel"

    /** "Return Stock": the panel in front with the undecided returned stones. */
    void Button315Click();
    /** A row chosen: its stone on the "Stock Return" panel; the empty row of an empty list opens nothing. */
    void sg45SelectCell(int col, int row);
    /** "This stone can be returned to stock": ticked, it unticks the other box. */
    void CheckBox442Click();
    /** "This stone can not be returned to stock": ticked, it unticks the other box. */
    void CheckBox443Click();
    /** "Update": records the ticked decision; neither ticked records nothing. */
    void Button318Click();
    /** "Cancel": the "Stock Return" panel closed. */
    void Button317Click();
    /** "Close": the returned stones closed. */
    void Button316Click();

private:
    void decide(ReturnDecision decision);

    shell::TForm1& m_form;
    TombstoneScreen& m_screen;
};

} // namespace tombstones
