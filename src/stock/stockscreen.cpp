#include "stock/stockscreen.h"

namespace stock {

void StockScreen::layOut()
{
    StockMain.setBounds(4, 8, 787, 495);
    // The stock list fills the screen; the branch boxes and the stock-in and
    // stock-out dates stand in a band above it, the progress label below it.
    GroupBox5.setBounds(8, 8, 764, 84);
    GroupBox5.setCaption(QStringLiteral("Stock"));
    Label873.setCaption(QStringLiteral("Branch"));
    Label873.setBounds(12, 20, 60, 16);
    ComboBox23.setBounds(76, 18, 140, 21);
    StockInBr.setBounds(224, 18, 140, 21);
    StockOutBr.setBounds(372, 18, 140, 21);
    InDate.setBounds(520, 18, 110, 21);
    OutDate.setBounds(640, 18, 110, 21);
    ComboBox6.setBounds(76, 50, 140, 21);
    BuiltBranch.setBounds(224, 50, 140, 21);
    StockGrid.setBounds(8, 100, 764, 340);
    StockGrid.setColCount(12);
    StockGrid.setRowCount(11);
    Label2610.setBounds(8, 448, 400, 16);
    Label2610.setFontColour(ui::colour::Red);
    Label2610.setBold(true);
    Panel10.setBounds(520, 100, 252, 340);
    Panel10.hide();
}

} // namespace stock
