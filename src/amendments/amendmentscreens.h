#pragma once

#include "amendments/amendmentscreen.h"
#include "amendments/branchnewscreen.h"
#include "amendments/policyrequestscreen.h"

namespace members {
class MemberScreen;
}
namespace receipts {
class DoubtWatch;
}
namespace shell {
class TForm1;
}

namespace amendments {

/** The amendment screens the main window makes before the fleet and stock screens. */
struct AmendmentScreens
{
    /** members: the member screen the change request and the amendment screen open from; doubts: the desk's. */
    AmendmentScreens(shell::TForm1& form, members::MemberScreen& members, receipts::DoubtWatch& doubts);

    /** The branch application `BranchNew`. */
    BranchNewScreen BranchNew;
    /** The change request `ReqPol` of the member screen. */
    PolicyRequestScreen ReqPol;
    /** The amendment screen `Panel123` of the member screen. */
    AmendmentScreen Panel123;
};

} // namespace amendments
