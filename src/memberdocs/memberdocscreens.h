#pragma once

#include "memberdocs/postlookuppanel.h"
#include "memberdocs/recordingpanel.h"

namespace shell {
class TForm1;
}

namespace memberdocs {

class VoiceTab;

/** The recording and post lookup panels, made by the main window after the amendment screens. */
struct MemberDocScreens
{
    MemberDocScreens(shell::TForm1& form, VoiceTab& voice);

    /** The recording panel `Panel92`. */
    RecordingPanel Panel92;
    /** The post lookup box `postlook`. */
    PostLookupPanel postlook;
};

} // namespace memberdocs
