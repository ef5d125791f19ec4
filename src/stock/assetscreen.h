#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace stock {

/**
 * The asset register `assetman`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class AssetScreen
{
public:
    explicit AssetScreen(ui::Form& form)
        : assetman(form, QStringLiteral("assetman"))
    {
    }

    ui::Panel assetman;
    ui::ComboBox ComboBox21{assetman, "ComboBox21"};
    ui::ComboBox ComboBox22{assetman, "ComboBox22"};
    ui::StringGrid StringGrid3{assetman, "StringGrid3"};
    // The side panel of one asset.
    ui::Panel Panel7{assetman, "Panel7"};
};

} // namespace stock
