#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace funerals {

/**
 * "Special Coffin" on the arrangements list, the panel `Panel34`: a one-off
 * coffin created as a stock item of a branch. Only "Head Office" and
 * "Finance" create them.
 */
class SpecialCoffinPanel
{
public:
    SpecialCoffinPanel(ui::Control& parent, shell::TForm1& form);

    ui::Panel Panel34;
    ui::Edit Edit595{Panel34, "Edit595"};
    ui::Edit Edit596{Panel34, "Edit596"};
    ui::ComboBox ComboBox168{Panel34, "ComboBox168"};
    ui::Label Label2086{Panel34, "Label2086"};
    ui::Button Button390{Panel34, "Button390"};
    ui::Button Button391{Panel34, "Button391"};

    void bind();
    /** "Special Coffin": the panel in front, its fields empty. */
    void openPanel();
    /**
     * "Create": with a coffin name of more than 5 characters, a selling price
     * of more than 2 and a branch of more than 4, the next special-order
     * coffin at that branch; the panel stays as typed for another.
     */
    void Button390Click();
    /** "Cancel": the panel hidden. */
    void Button391Click();

private:
    /** True for the branches that create special-order coffins. */
    bool createsSpecialCoffins() const;

    shell::TForm1& m_form;
};

} // namespace funerals
