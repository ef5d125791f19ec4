#pragma once

#include "ui/controls.h"

#include <functional>

namespace funerals {

/**
 * The lowering-device warning `DevProb` over page 3: the device chosen is
 * unknown or due for a service. "OK" accepts it for this arrangement and
 * saves again; "Cancel" leaves the operator to choose another on page 2.
 */
class LoweringDeviceWarning
{
public:
    explicit LoweringDeviceWarning(ui::Control& parent);

    ui::Panel DevProb;
    ui::Label DevProbLine1{DevProb, ""};
    ui::Label DevProbLine2{DevProb, ""};
    ui::Label DevProbLine3{DevProb, ""};
    ui::Label DevProbLine4{DevProb, ""};
    ui::Button LowDevOk{DevProb, "LowDevOk"};
    ui::Button LowDevCan{DevProb, "LowDevCan"};

    /** "OK" accepts the device and runs save; "Cancel" hides the warning. */
    void bind(std::function<void()> save);
    /** The operator accepted the device's problem: not asked again until the next new arrangement. */
    bool accepted() const { return m_accepted; }
    /** A new arrangement: the next problem is asked about again. */
    void reset() { m_accepted = false; }

private:
    bool m_accepted = false;
};

} // namespace funerals
