#pragma once

#include "claims/claimnotificationlist.h"
#include "claims/claimnotificationscreen.h"
#include "claims/claimoverviewscreen.h"

#include <functional>
#include <utility>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace claims {

/** The claim notification and claim overview screens, made by the main window before the fleet screens. */
struct ClaimScreens
{
    /** The screens read the member on the member screen `members`; the overview opens arrangements by `openArrangementOfDeceased`. */
    ClaimScreens(shell::TForm1& form, members::MemberScreen& members,
                 std::function<void(const QString& deceasedId)> openArrangementOfDeceased)
        : ClaimNot(form, members)
        , claimnotif(form, ClaimNot)
        , ClaimOver(form, members, std::move(openArrangementOfDeceased))
    {
        // The form shows the list, which is made after it.
        ClaimNot.setList(claimnotif);
    }

    /** The claim notification form `ClaimNot`. */
    ClaimNotificationScreen ClaimNot;
    /** The list of claim notifications `claimnotif`. */
    ClaimNotificationList claimnotif;
    /** The claim overview `ClaimOver`. */
    ClaimOverviewScreen ClaimOver;
};

} // namespace claims
