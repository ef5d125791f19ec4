// The lowering-device warning of page 3 and what its answer keeps.

#include "funerals/loweringdevicewarning.h"

namespace funerals {

LoweringDeviceWarning::LoweringDeviceWarning(ui::Control& parent)
    : DevProb(parent, QStringLiteral("DevProb"))
{
}

void LoweringDeviceWarning::bind(std::function<void()> save)
{
    // The save is the page's "Save >>", whose handler checks the device again and now lets it pass.
    LowDevOk.onClick = [this, save = std::move(save)] {
        m_accepted = true;
        save();
    };
    LowDevCan.onClick = [this] { DevProb.hide(); };
}

} // namespace funerals
