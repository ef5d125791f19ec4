#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace claims {

/**
 * The list of open claim notifications `claimnotif`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class ClaimNotificationList
{
public:
    explicit ClaimNotificationList(ui::Form& form)
        : claimnotif(form, QStringLiteral("claimnotif"))
    {
        CheckBox521.setCaption(QStringLiteral("Show All"));
        CloseClNote.setCaption(QStringLiteral("Close"));
    }

    ui::Panel claimnotif;
    ui::StringGrid St6{claimnotif, "St6"};
    ui::CheckBox CheckBox521{claimnotif, "CheckBox521"};
    ui::Button CloseClNote{claimnotif, "CloseClNote"};
};

} // namespace claims
