#pragma once

#include "ui/controls.h"

namespace data {
class Query;
}

namespace shell {
class TForm1;
}

namespace funerals {

class ArrangementsScreen;

/**
 * The authorisation-cancel dialog `Panel20`, a dialog panel of the window
 * opened by page 3's "Auth Cancel": the reason typed and, once cancelled,
 * who cancelled and when. Its "OK" cancels the open arrangement's
 * authorisation, which the screen does.
 */
class AuthCancelDialog
{
public:
    AuthCancelDialog(shell::TForm1& form, const ArrangementsScreen& screen);

    ui::Panel Panel20;
    ui::Memo Memo16{Panel20, "Memo16"};
    ui::Label Label2065{Panel20, "Label2065"};
    ui::Button Button386{Panel20, "Button386"};
    ui::Button Button385{Panel20, "Button385"};

    void bind();
    /** An opened arrangement's cancellation: its reason, who and when; empty when it is not cancelled. */
    void load(data::Query& row);
    /** The dialog's "Close": an audit row, the dialog hidden. */
    void Button385Click();

private:
    shell::TForm1& m_form;
    const ArrangementsScreen& m_screen;
};

} // namespace funerals
