#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace amendments {

/**
 * The change-request screen `ReqPol` ("Request Policy Changes"): a branch's
 * request that head office change a policy. The member screen's "Request
 * Policy Changes" opens it with the kinds of change the policy's status
 * allows; the kinds' panels and their requests come with the screen's own
 * operations.
 */
class PolicyRequestScreen
{
public:
    explicit PolicyRequestScreen(ui::Form& form);

    ui::Panel ReqPol;
    ui::Label PolicyNumberLabel{ReqPol, {}}; ///< "Policy Number :"
    /** The member number of the request. */
    ui::Label Label537{ReqPol, "Label537"};
    /** The kind of change asked for. */
    ui::ComboBox ChangesPol{ReqPol, "ChangesPol"};
    ui::Button CloseReqChange{ReqPol, "CloseReqChange"};
    // The kinds' panels, one shown at a time.
    ui::Panel UpdateMemName{ReqPol, "UpdateMemName"};
    ui::Panel UpdateTel{ReqPol, "UpdateTel"};
    ui::Panel ChangeAdd{ReqPol, "ChangeAdd"};
    ui::Panel ChangePolType{ReqPol, "ChangePolType"};
    ui::Panel RejoinNow{ReqPol, "RejoinNow"};
    ui::Panel ChangeDepen{ReqPol, "ChangeDepen"};

    /** "Close": hides the screen. */
    void CloseReqChangeClick();
};

} // namespace amendments
