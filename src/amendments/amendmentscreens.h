#pragma once

#include "amendments/amendmentscreen.h"
#include "amendments/branchnewscreen.h"
#include "amendments/policyrequestscreen.h"

namespace shell {
class TForm1;
}

namespace amendments {

/** The amendment screens the main window makes before the fleet and stock screens. */
struct AmendmentScreens
{
    explicit AmendmentScreens(shell::TForm1& form);

    /** The branch application `BranchNew`. */
    BranchNewScreen BranchNew;
    /** The change request `ReqPol` of the member screen. */
    PolicyRequestScreen ReqPol;
    /** The amendment screen `Panel123` of the member screen. */
    AmendmentScreen Panel123;
};

} // namespace amendments
