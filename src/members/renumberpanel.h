#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace members {

/**
 * The renumbering panel `f9nr` ("Change Member Nr to F9"): moves a member
 * into the "F" series.
 * Its handlers are members::Renumbering's.
 */
class RenumberPanel
{
public:
    explicit RenumberPanel(ui::Form& form)
        : f9nr(form, QStringLiteral("f9nr"), 377, 233)
    {
        f9nr.setCaption(QStringLiteral("Change Member Nr to F9"));
        // Away from the panel's caption, which is drawn in its middle.
        Edit562.setBounds(113, 30, 150, 21);
        Label2023.setBounds(10, 180, 357, 21);
        Label561.setCaption(QStringLiteral("Old Member nr :"));
        Label561.setBounds(10, 33, 100, 17);
        Button372.setCaption(QStringLiteral("Get  Now"));
        Button372.setBounds(60, 62, 120, 30);
        Button371.setCaption(QStringLiteral("Close"));
        Button371.setBounds(200, 62, 120, 30);
    }

    shell::DialogPanel f9nr;
    /** The old member number. */
    ui::Edit Edit562{f9nr, "Edit562"};
    /** What the renumbering did. */
    ui::Label Label2023{f9nr, "Label2023"};
    ui::Label Label561{f9nr, "Label561"};
    ui::Button Button372{f9nr, "Button372"};
    ui::Button Button371{f9nr, "Button371"};
};

} // namespace members
