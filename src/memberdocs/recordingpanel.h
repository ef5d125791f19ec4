#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace memberdocs {

/**
 * The audio recording panel `Panel92`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class RecordingPanel
{
public:
    explicit RecordingPanel(ui::Form& form)
        : Panel92(form, QStringLiteral("Panel92"))
    {
    }

    ui::Panel Panel92;
    ui::Label Label1610{Panel92, "Label1610"};
};

} // namespace memberdocs
