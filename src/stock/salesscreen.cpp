#include "stock/salesscreen.h"

namespace stock {

SalesScreen::SalesScreen(ui::Form& form)
    : SalesPan(form, QStringLiteral("SalesPan"))
{
    SalesPan.setBounds(4, 8, 787, 495);
    // One line of entry boxes above the grid, the totals below it.
    Label677.setBounds(16, 16, 150, 16);
    ComboBox15.setBounds(16, 36, 150, 21);
    Label689.setBounds(180, 16, 250, 16);
    MaskEdit2.setBounds(440, 36, 80, 21);
    Edit60.setBounds(530, 36, 120, 21);
    SalesGrid.setBounds(16, 68, 640, 200);
    SalesGrid.setColCount(5);
    SalesGrid.setRowCount(6);
    Label690.setBounds(16, 280, 300, 16);
    Label693.setBounds(356, 280, 300, 16);
}

} // namespace stock
