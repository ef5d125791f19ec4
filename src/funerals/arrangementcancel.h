#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <functional>

namespace data {
class Query;
}

namespace shell {
class TForm1;
}

namespace funerals {

struct WizardState;

/**
 * The authorisation-cancel dialog `Panel20`, a dialog panel of the window
 * opened by page 3's "Auth Cancel": the reason typed and, once cancelled,
 * who cancelled and when. Its "OK" cancels the open arrangement's
 * authorisation; the items it took go back to stock by the screen's
 * `returnStock`, which reads them off every page.
 */
class AuthCancelDialog
{
public:
    /** authNumber: page 3's `AuthNo`; returnStock: the cancelled arrangement's items given back to stock. */
    AuthCancelDialog(shell::TForm1& form, const WizardState& wizard, const ui::Edit& authNumber,
                     std::function<void()> returnStock);

    shell::DialogPanel Panel20;
    ui::Memo Memo16{Panel20, "Memo16"};
    ui::Label Label2065{Panel20, "Label2065"};
    ui::Button Button386{Panel20, "Button386"};
    ui::Button Button385{Panel20, "Button385"};

    void bind();
    /** An opened arrangement's cancellation: its reason, who and when; empty when it is not cancelled. */
    void load(data::Query& row);
    /** "Auth Cancel": the dialog in front (Tarvik: only head office, only with a number). */
    void Button384Click();
    /** The dialog's "OK": a stored arrangement not yet cancelled is cancelled, its stock given back once. */
    void Button386Click();
    /** The dialog's "Close": an audit row, the dialog hidden. */
    void Button385Click();

private:
    shell::TForm1& m_form;
    const WizardState& m_wizard;
    const ui::Edit& m_authNumber;
    std::function<void()> m_returnStock;

    /** Whether "Auth Cancel" is offered: in the Tarvik edition only to head office, and only with a number. */
    bool offered() const;
};

} // namespace funerals
