#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace amendments {

/**
 * The amendment screen `Panel123`: a branch captures a policy amendment for
 * the member on the member screen, which the member then signs. The member
 * screen's "Amend" opens it with its heading filled and the amendment types
 * the policy allows; choosing a type and a kind, and the kinds' panels,
 * come with the screen's own operations.
 */
class AmendmentScreen
{
public:
    explicit AmendmentScreen(ui::Form& form);

    ui::Panel Panel123;
    // The heading: member number, title and names, identity number, paid-to date.
    ui::Label Label2474{Panel123, "Label2474"};
    ui::Label Label2476{Panel123, "Label2476"};
    ui::Label Label2478{Panel123, "Label2478"};
    ui::Label Label2480{Panel123, "Label2480"};
    ui::Button Button530{Panel123, "Button530"};
    ui::Label TypeLabel{Panel123, {}};   ///< "Select Amendment Type"
    ui::Label KindLabel{Panel123, {}};   ///< "Select Amendment"
    /** The amendment type: "Dependent", "Plan", "Payment Method", "Main Member Details". */
    ui::ComboBox ComboBox233{Panel123, "ComboBox233"};
    /** The kind of amendment of the type. */
    ui::ComboBox ComboBox234{Panel123, "ComboBox234"};
    /** The screen's message line. */
    ui::Label Label2483{Panel123, "Label2483"};
    /** The red frame drawn beside "Sign Mandate" while a payment authority waits to be signed. */
    ui::Shape Shape130{Panel123, "Shape130"};
    ui::Button Button555{Panel123, "Button555"};
    ui::Button Button581{Panel123, "Button581"};
    // The kinds' panels, one shown at a time.
    ui::Panel Panel160{Panel123, "Panel160"};
    ui::Panel Panel153{Panel123, "Panel153"};
    ui::Label RelationLabel{Panel153, {}}; ///< "Relation"
    ui::ComboBox ComboBox235{Panel153, "ComboBox235"};
    ui::Panel Panel166{Panel123, "Panel166"};
    ui::Panel Panel171{Panel123, "Panel171"};
    ui::Panel Panel186{Panel123, "Panel186"};
    ui::Panel Panel165{Panel123, "Panel165"};
    ui::Panel Panel163{Panel123, "Panel163"};
    ui::Panel Panel162{Panel123, "Panel162"};
    ui::Panel Panel164{Panel123, "Panel164"};
    ui::Edit Edit739{Panel164, "Edit739"};
    ui::Edit Edit740{Panel164, "Edit740"};
    ui::Edit Edit741{Panel164, "Edit741"};
    ui::Edit Edit742{Panel164, "Edit742"};
    ui::Edit Edit743{Panel164, "Edit743"};
    ui::Edit Edit744{Panel164, "Edit744"};
    ui::Edit Edit745{Panel164, "Edit745"};
    ui::Edit Edit746{Panel164, "Edit746"};
    ui::Edit Edit747{Panel164, "Edit747"};
    ui::Edit Edit748{Panel164, "Edit748"};
    /** "Upload Additional docs", opened by "Upload Docs"; `Label2671` is its status line. */
    ui::Panel Panel172{Panel123, "Panel172"};
    ui::Label Label2671{Panel172, "Label2671"};

    /** "Close": hides the screen. */
    void Button530Click();
};

} // namespace amendments
