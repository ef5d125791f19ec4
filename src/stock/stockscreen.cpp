#include "stock/stockscreen.h"

namespace stock {

void StockScreen::layOut()
{
    StockMain.setBounds(4, 8, 787, 495);
    // The stock-in and stock-out dates and the branch boxes in a band above
    // the list, the progress label below it.
    GroupBox5.setBounds(8, 4, 244, 54);
    InDate.setBounds(8, 22, 110, 21);
    OutDate.setBounds(126, 22, 110, 21);
    Label873.setCaption(QStringLiteral("Branch"));
    Label873.setBounds(262, 12, 50, 16);
    ComboBox23.setBounds(316, 10, 140, 21);
    StockInBr.setBounds(464, 10, 150, 21);
    StockOutBr.setBounds(622, 10, 150, 21);
    ComboBox6.setBounds(316, 36, 140, 21);
    BuiltBranch.setBounds(464, 36, 150, 21);
    StockGrid.setBounds(8, 66, 764, 374);
    StockGrid.setColCount(12);
    StockGrid.setRowCount(11);
    // Wide enough for every heading, together within the grid.
    const int widths[] = {78, 106, 56, 40, 72, 72, 72, 42, 42, 56, 62, 66};
    for (int col = 0; col < 12; ++col)
        StockGrid.setColWidth(col, widths[col]);
    Label2610.setBounds(8, 448, 400, 16);
    Label2610.setFontColour(ui::colour::Red);
    Label2610.setBold(true);
    // Shown over the right of the list when an item is opened.
    Panel10.setBounds(520, 66, 252, 374);
    Panel10.hide();
}

} // namespace stock
