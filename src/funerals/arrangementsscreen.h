#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace funerals {

/**
 * The funeral arrangements screen `ViewArrange`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class ArrangementsScreen
{
public:
    explicit ArrangementsScreen(ui::Form& form)
        : ViewArrange(form, QStringLiteral("ViewArrange"))
    {
    }

    ui::Panel ViewArrange;
    ui::StringGrid FunGrid{ViewArrange, "FunGrid"};
    ui::ComboBox FunBranch{ViewArrange, "FunBranch"};
    ui::ComboBox FunTipe{ViewArrange, "FunTipe"};
};

} // namespace funerals
