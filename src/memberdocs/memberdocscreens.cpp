/*
 * Builds the two panels on the main form, handing the voice tab to the recording panel.
 */
#include "memberdocs/memberdocscreens.h"

#include "shell/tform1.h"

namespace memberdocs {

MemberDocScreens::MemberDocScreens(shell::TForm1& form, VoiceTab& voice)
    : Panel92(form, voice)
    , postlook(form)
{
}

} // namespace memberdocs
