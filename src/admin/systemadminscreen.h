#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace admin {

/**
 * The System Admin panel `Sysadmin`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class SystemAdminScreen
{
public:
    explicit SystemAdminScreen(ui::Form& form)
        : Sysadmin(form, QStringLiteral("Sysadmin"))
    {
    }

    ui::Panel Sysadmin;
    ui::Edit Edit6{Sysadmin, "Edit6"};
};

} // namespace admin
