#pragma once

#include "funerals/listwindows.h"
#include "ui/controls.h"

namespace data {
class Query;
}

namespace shell {
class TForm1;
}

namespace funerals {

/**
 * The list of arrangements on the screen `ViewArrange`: the grid `FunGrid`
 * with its six date windows, and the buttons that open a new arrangement,
 * the branch planner and the special coffin.
 */
class ArrangementsList
{
    // First: the controls are made on the screen's panel.
    ui::Control& m_parent;
    shell::TForm1& m_form;

public:
    ArrangementsList(ui::Control& parent, shell::TForm1& form);

    ui::StringGrid FunGrid{m_parent, "FunGrid"};
    ui::RadioButton Pastweek{m_parent, "Pastweek"};
    ui::RadioButton PastMonth{m_parent, "PastMonth"};
    ui::RadioButton AllPast{m_parent, "AllPast"};
    ui::RadioButton NextWeek{m_parent, "NextWeek"};
    ui::RadioButton NextMonth{m_parent, "NextMonth"};
    ui::RadioButton NextAll{m_parent, "NextAll"};
    ui::Button NewFunButton{m_parent, "NewFunButton"};
    ui::Button CloseArr{m_parent, "CloseArr"};
    // "Arrangements": the branch planner
    ui::Button Button330{m_parent, "Button330"};
    // "Special Coffin"
    ui::Button Button389{m_parent, "Button389"};

    void bind();
    /** Empties the grid to its eight data rows, selects the window's arrangements and shows them. */
    void showWindow(ListWindow window);
    /** Fills `FunGrid` from row 1 with the rows of an open selection of `funeral`, from its current row on. */
    void ShowGrid(data::Query& arrangements);

    // The six date windows.
    void PastweekClick();
    void PastMonthClick();
    void AllPastClick();
    void NextWeekClick();
    void NextMonthClick();
    void NextAllClick();

private:
    /** The radio button of a window. */
    ui::RadioButton& windowButton(ListWindow window);
    /** Unticks the other windows' buttons; the future windows tick their own. */
    void chooseWindow(ListWindow window);
    /** The grid back to its eight empty data rows. */
    void resetGrid();
};

} // namespace funerals
