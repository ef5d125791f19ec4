#pragma once

#include "claims/claimnotificationlist.h"
#include "claims/claimnotificationscreen.h"
#include "claims/claimoverviewscreen.h"

namespace shell {
class TForm1;
}

namespace claims {

/** The claim notification and claim overview screens, made by the main window before the fleet screens. */
struct ClaimScreens
{
    explicit ClaimScreens(shell::TForm1& form)
        : ClaimNot(form)
        , claimnotif(form)
        , ClaimOver(form)
    {
    }

    /** The claim notification form `ClaimNot`. */
    ClaimNotificationScreen ClaimNot;
    /** The list of claim notifications `claimnotif`. */
    ClaimNotificationList claimnotif;
    /** The claim overview `ClaimOver`. */
    ClaimOverviewScreen ClaimOver;
};

} // namespace claims
