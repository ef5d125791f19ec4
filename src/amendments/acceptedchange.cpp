// The accepting third vote's change to the policy, and the member reloaded
// with the amendment letter prepared once the vote is committed.

#include "amendments/changeapply.h"
#include "amendments/changereview.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace amendments {

AppliedChange ChangeReview::applyAcceptedChange()
{
    const ApplyContext context{m_form.login.UserName, m_form.login.UserBranch, m_form.login.mymac,
                               m_form.desktop().clock().now().date()};
    return ApplyAcceptedChange(m_form.db(), CChange.trimmed().toLongLong(), context);
}

void ChangeReview::showAppliedChange(const AppliedChange& change)
{
    members::MemberScreen& m = m_members;
    m.Members.show();
    HeadChange.bringToFront();
    if (!change.reloadMember)
        return;

    // A changed box reloads the member through its change event.
    if (m.EditFind.text() != change.lidno)
        m.EditFind.setText(change.lidno);
    else
        m.EditFindChange();
    m_form.desktop().processMessages();
    m_form.desktop().pause(2000);

    // The amendment letter of the member's company, with the request's reference.
    const QString company = m.Comp.text();
    const bool vlm = company == QLatin1String("VLM");
    if (vlm || company == QLatin1String("QUOREL")) {
        m.CheckBox59.setChecked(vlm);
        m.CheckBox212.setChecked(!vlm);
        m.CheckBox296.setChecked(false);
        m.CheckBox445.setChecked(false);
        (vlm ? m.Edit237 : m.Edit327).setText(CChange);
    }
    HeadChange.bringToFront();
}

} // namespace amendments
