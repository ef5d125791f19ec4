#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace office {

/**
 * The document request list `Panel94` with its delivery question `Panel95`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class DocumentRequestScreen
{
public:
    explicit DocumentRequestScreen(ui::Form& form)
        : Panel94(form, QStringLiteral("Panel94"))
    {
    }

    ui::Panel Panel94;
    ui::StringGrid sg9{Panel94, "sg9"};
    ui::Panel Panel95{Panel94, "Panel95"};
};

} // namespace office
