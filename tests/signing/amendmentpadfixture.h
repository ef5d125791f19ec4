#pragma once
// The amendment screen's fixture with a pad for the signature window: the
// amendment pages are signed on the pad in the signing tests, above the
// amendments' own.

#include "amendments/amendmentfixture.h"
#include "signing/tform3.h"

namespace amendmentstest {

class AmendmentOnPad : public AmendmentFixture
{
protected:
    /** A pad attached to the workstation: the launchers open the signature window with it. */
    void attachPad()
    {
        pads.addDevice(0x00);
        signatureWindow.setPadDriver(pads);
    }
};

} // namespace amendmentstest
