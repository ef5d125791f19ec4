#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace print {
class Canvas;
}

namespace members {

class MemberScreen;

/**
 * The policy history: "View History" (`Button20`) opens the member screen's
 * panel `ClientHist` ("Policy History") with the movements of the member
 * shown, newest first; "Print" prints them on the "Report" printer, and an
 * operator holding right 139 "Del Pol Hist" removes one by selecting it
 * (confirmed on `Panel8`), which keeps its copy in `histrem`.
 */
class PolicyHistory
{
private:
    shell::TForm1& m_form;
    MemberScreen& m_screen;

public:
    PolicyHistory(shell::TForm1& form, MemberScreen& screen);

    // "View History", on the Home tab
    ui::Button Button20;
    // From, To, Date, Operator, Change Date and the hidden `tranid`
    ui::StringGrid HistGrid;
    ui::Button CloseHist;
    ui::Button PrintHist;
    // "Remove this entry ?"
    ui::Panel Panel8;
    ui::Button OKRemHist;
    ui::Button CanRemHist;

    /** "View History": opens the panel and fills the grid. */
    void Button20Click();
    /** "Close": hides the panel. */
    void CloseHistClick();
    /** "Print": the grid on the "Report" printer, one page. */
    void PrintHistClick();
    /** A cell chosen: with right 139, a row holding a movement asks whether to remove it. */
    void HistGridSelectCell(int col, int row, bool& canSelect);
    /** "Cancel" of the question. */
    void CanRemHistClick();
    /** "OK" of the question: removes the movement (copied to `histrem`) and closes the panel. */
    void OKRemHistClick();

private:
    void place();
    void fillGrid();
};

/**
 * Draws the history print at x = 10: the member line at y = s, the headings
 * at 3s and grid row r (1 to the last, empty rows too) at (r + 4)s, each row
 * its five shown cells joined by four, four, five and five blanks. The font
 * is "Arial" at the printer's default size.
 */
void DrawPolicyHistory(print::Canvas& canvas, const QString& member, const ui::StringGrid& grid, int spacing);

} // namespace members
