/*
 * Builds the three amendment screens on the main form, handing two of them the member screen.
 */
#include "amendments/amendmentscreens.h"

#include "shell/tform1.h"

namespace amendments {

AmendmentScreens::AmendmentScreens(shell::TForm1& form, members::MemberScreen& members, receipts::DoubtWatch& doubts)
    : BranchNew(form)
    , ReqPol(form, members, doubts)
    , Panel123(form, members)
{
}

} // namespace amendments
