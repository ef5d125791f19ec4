// The member screen's launchers of the change-request and the amendment
// screens, which open them through the main window.

#include "app/rights.h"
#include "members/memberscreen.h"
#include "shell/navigation.h"
#include "shell/tform1.h"

namespace members {

namespace {

constexpr int IssueReceiptRight = 8;
constexpr int PolicyAmendRight = 120;

} // namespace

void MemberScreen::ReqChangeClick()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, IssueReceiptRight))
        return;
    m_form.navigation->openChangeRequest();
}

void MemberScreen::Button529Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, PolicyAmendRight))
        return;
    m_form.navigation->openAmendment();
}

} // namespace members
