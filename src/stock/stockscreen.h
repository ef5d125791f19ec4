#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace stock {

/**
 * The stock screen `StockMain`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class StockScreen
{
public:
    explicit StockScreen(ui::Form& form)
        : StockMain(form, QStringLiteral("StockMain"))
    {
        layOut();
    }

    ui::Panel StockMain;
    ui::GroupBox GroupBox5{StockMain, "GroupBox5"};
    ui::StringGrid StockGrid{StockMain, "StockGrid"};
    ui::Label Label873{StockMain, "Label873"};
    ui::ComboBox ComboBox23{StockMain, "ComboBox23"};
    ui::ComboBox StockInBr{StockMain, "StockInBr"};
    ui::ComboBox ComboBox6{StockMain, "ComboBox6"};
    ui::ComboBox StockOutBr{StockMain, "StockOutBr"};
    ui::ComboBox BuiltBranch{StockMain, "BuiltBranch"};
    // The progress of the stock list while it loads, red.
    ui::Label Label2610{StockMain, "Label2610"};
    ui::DateTimePicker InDate{GroupBox5, "InDate"};
    ui::DateTimePicker OutDate{GroupBox5, "OutDate"};
    ui::Panel Panel10{StockMain, "Panel10"};

private:
    void layOut();
};

} // namespace stock
