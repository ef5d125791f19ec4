#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace amendments {

/**
 * The amendment request screen `ReqPol`: a branch's request to change a policy.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class PolicyRequestScreen
{
public:
    explicit PolicyRequestScreen(ui::Form& form)
        : ReqPol(form, QStringLiteral("ReqPol"))
    {
        Panel153.setCaption(QStringLiteral("Add Dependant"));
        Panel153.hide();
    }

    ui::Panel ReqPol;
    ui::ComboBox ComboBox233{ReqPol, "ComboBox233"};
    ui::ComboBox ComboBox234{ReqPol, "ComboBox234"};
    ui::Edit Edit739{ReqPol, "Edit739"};
    ui::Edit Edit740{ReqPol, "Edit740"};
    ui::Edit Edit741{ReqPol, "Edit741"};
    ui::Edit Edit742{ReqPol, "Edit742"};
    ui::Edit Edit743{ReqPol, "Edit743"};
    ui::Edit Edit744{ReqPol, "Edit744"};
    ui::Edit Edit745{ReqPol, "Edit745"};
    ui::Edit Edit746{ReqPol, "Edit746"};
    ui::Edit Edit747{ReqPol, "Edit747"};
    ui::Edit Edit748{ReqPol, "Edit748"};
    // The "Add Dependant" box of the add kinds, with its "Relation" list.
    ui::Panel Panel153{ReqPol, "Panel153"};
    ui::ComboBox ComboBox235{Panel153, "ComboBox235"};
};

} // namespace amendments
