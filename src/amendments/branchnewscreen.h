#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace amendments {

/**
 * The branch application screen `BranchNew`: a new member's application captured at a branch.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class BranchNewScreen
{
public:
    explicit BranchNewScreen(ui::Form& form)
        : BranchNew(form, QStringLiteral("BranchNew"))
    {
        SaveBrNew.setCaption(QStringLiteral("Member sign page 1"));
    }

    ui::Panel BranchNew;
    ui::ComboBox Brpol{BranchNew, "Brpol"};
    ui::DateTimePicker brdate{BranchNew, "brdate"};
    ui::ComboBox ComboBox1{BranchNew, "ComboBox1"};
    ui::ComboBox ComboBox2{BranchNew, "ComboBox2"};
    ui::ComboBox ComboBox3{BranchNew, "ComboBox3"};
    ui::ComboBox ComboBox4{BranchNew, "ComboBox4"};
    ui::ComboBox ComboBox7{BranchNew, "ComboBox7"};
    ui::ComboBox ComboBox8{BranchNew, "ComboBox8"};
    ui::ComboBox ComboBox9{BranchNew, "ComboBox9"};
    ui::ComboBox ComboBox10{BranchNew, "ComboBox10"};
    ui::ComboBox ComboBox11{BranchNew, "ComboBox11"};
    ui::ComboBox BrNewDepen{BranchNew, "BrNewDepen"};
    ui::Button SaveBrNew{BranchNew, "SaveBrNew"};
    ui::Label Label2796{BranchNew, "Label2796"};
    ui::Panel Panel185{BranchNew, "Panel185"};
    ui::Panel Panel187{BranchNew, "Panel187"};
};

} // namespace amendments
