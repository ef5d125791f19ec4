#include "memberdocs/memberdocscreens.h"

#include "shell/tform1.h"

namespace memberdocs {

MemberDocScreens::MemberDocScreens(shell::TForm1& form)
    : Panel92(form)
    , postlook(form)
{
}

} // namespace memberdocs
