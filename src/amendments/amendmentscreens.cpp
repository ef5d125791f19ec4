#include "amendments/amendmentscreens.h"

#include "shell/tform1.h"

namespace amendments {

AmendmentScreens::AmendmentScreens(shell::TForm1& form)
    : BranchNew(form)
    , ReqPol(form)
    , Panel123(form)
{
}

} // namespace amendments
