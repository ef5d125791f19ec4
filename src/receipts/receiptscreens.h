#pragma once

#include "receipts/authnumbers.h"

namespace shell {
class TForm1;
}

namespace receipts {

/** The receipt screens that the main window makes after its menu, whose items they serve. */
struct ReceiptScreens
{
    explicit ReceiptScreens(shell::TForm1& form)
        : AuthNumbers(form)
    {
    }

    /** Security > Auth: the issue screens of the authorisation numbers. */
    AuthNumberScreens AuthNumbers;
};

} // namespace receipts
