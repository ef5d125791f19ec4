#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace memberdocs {

/**
 * The post lookup box `postlook`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class PostLookupPanel
{
public:
    explicit PostLookupPanel(ui::Form& form)
        : postlook(form, QStringLiteral("postlook"))
    {
    }

    ui::Panel postlook;
    ui::Edit Edit403{postlook, "Edit403"};
};

} // namespace memberdocs
