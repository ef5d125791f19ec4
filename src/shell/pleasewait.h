#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {

/**
 * The wait notice laid in front of everything while a long operation runs.
 * Its progress lines, version line and text box stay hidden until the
 * log-off update check shows them. Lines that no screen looks up by name
 * have no name on the form.
 */
class PleaseWaitPanel
{
public:
    explicit PleaseWaitPanel(ui::Form& form);

    shell::DialogPanel PleaseWait;
    ui::Label updatingLine{PleaseWait, {}}; ///< "Updating Account :"
    ui::Label waitLine{PleaseWait, {}};     ///< "Please Wait !"
    ui::Label checkLine{PleaseWait, {}};    ///< "Check for program updates ..."
    ui::Label prepareLine{PleaseWait, {}};  ///< "Preparing for update ..."
    ui::Label downloadLine{PleaseWait, {}}; ///< "Downloading files ..."
    ui::Label doneLine{PleaseWait, {}};     ///< "Done. Closing now ..."
    /** The version line: the program's number and the newer one found. */
    ui::Edit Edit818{PleaseWait, "Edit818"};
    /** The text box only the log-off update check shows. */
    ui::Memo updateText{PleaseWait, {}};
};

} // namespace shell
