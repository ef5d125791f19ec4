#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace tombstones {

/**
 * The body register `bodyman`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class BodyRegisterScreen
{
public:
    explicit BodyRegisterScreen(ui::Form& form)
        : bodyman(form, QStringLiteral("bodyman"))
    {
        RadioButton1.setCaption(QStringLiteral("In Mortuary"));
    }

    ui::Panel bodyman;
    ui::RadioButton RadioButton1{bodyman, "RadioButton1"};
    ui::ComboBox ComboBox40{bodyman, "ComboBox40"};
    ui::StringGrid BG1{bodyman, "BG1"};
    ui::Label Label1078{bodyman, "Label1078"};
};

} // namespace tombstones
