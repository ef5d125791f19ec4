#include "reports/reportscreen.h"

namespace reports {

void ReportScreen::layOut()
{
    Report.setBounds(4, 8, 787, 495);
    // The foot row is the screen's "Close".
    PageControl1.setBounds(4, 4, 777, 450);
    // Until the reports bring their own check boxes, each tab's boxes and
    // date fields stand in columns, top to bottom, then left to right.
    constexpr int Left = 8, Top = 8, ColumnPitch = 188, RowPitch = 27, Rows = 15;
    for (ui::TabSheet* tab : {&TabPol, &TabFin, &TabOther, &TabBranch}) {
        int i = 0;
        for (ui::Control* c : tab->children()) {
            const int width = dynamic_cast<ui::DateTimePicker*>(c) ? 110 : 176;
            c->setBounds(Left + (i / Rows) * ColumnPitch, Top + (i % Rows) * RowPitch, width, 21);
            ++i;
        }
    }
    // The cashier monitor: the cashier box and the switch above the grid, the time beside it.
    ComboBox17.setBounds(8, 8, 176, 21);
    Edit401.setBounds(192, 8, 120, 21);
    CashMon.setBounds(324, 10, 140, 17);
    Label722.setBounds(476, 10, 200, 16);
    Mongrid.setBounds(8, 40, 600, 300);
}

} // namespace reports
