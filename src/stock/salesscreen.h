#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace stock {

/**
 * The cash-sale screen `SalesPan`: the stock code chosen in `ComboBox15`
 * and its amount in `MaskEdit2` go into the sale grid `SalesGrid`. It holds
 * the controls that the main window's launcher prepares; capturing and
 * saving the sale come with the screen.
 */
class SalesScreen
{
public:
    explicit SalesScreen(ui::Form& form);

    ui::Panel SalesPan;
    ui::Label Label677{SalesPan, "Label677"};
    ui::ComboBox ComboBox15{SalesPan, "ComboBox15"};
    ui::Label Label689{SalesPan, "Label689"};
    ui::Edit MaskEdit2{SalesPan, "MaskEdit2"};
    ui::Label Label690{SalesPan, "Label690"};
    ui::Edit Edit60{SalesPan, "Edit60"};
    ui::StringGrid SalesGrid{SalesPan, "SalesGrid"};
    ui::Label Label693{SalesPan, "Label693"};
};

} // namespace stock
