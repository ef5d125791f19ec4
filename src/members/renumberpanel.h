#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace members {

/**
 * The renumbering panel `f9nr` ("Change Member Nr to F9"): moves a member
 * into the "F" series.
 * It holds the controls that the Members menu reaches; the panel's own
 * operations come with it.
 */
class RenumberPanel
{
public:
    explicit RenumberPanel(ui::Form& form)
        : f9nr(form, QStringLiteral("f9nr"))
    {
        f9nr.setCaption(QStringLiteral("Change Member Nr to F9"));
        // Away from the panel's caption, which is drawn in its middle.
        Edit562.setBounds(113, 30, 150, 21);
        Label2023.setBounds(10, 180, 357, 21);
    }

    ui::Panel f9nr;
    /** The old member number. */
    ui::Edit Edit562{f9nr, "Edit562"};
    /** What the renumbering did. */
    ui::Label Label2023{f9nr, "Label2023"};
};

} // namespace members
