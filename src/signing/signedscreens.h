#pragma once

namespace members {
class MemberScreen;
}
namespace receipts {
class ReceiptScreen;
}
namespace amendments {
class AmendmentScreen;
class BranchNewScreen;
}
namespace claims {
class ClaimNotificationScreen;
class ClaimOverviewScreen;
class ClaimDetails;
}

namespace signing {

/**
 * The screens of the subsystems below whose boxes the signature window's
 * pages show and whose values the signed documents read and fill. Whoever
 * makes the window hands them over when it joins the main window
 * (TForm3::attach).
 */
struct SignedScreens
{
    /** The member shown: the names, plan and contact lines, the post hand-over, the company long name `Label46`. */
    members::MemberScreen& member;
    /** The counter receipt: the declaration's kind and payer, and the slip memo `RichEdit1`. */
    receipts::ReceiptScreen& receipt;
    /** The amendment screen `Panel123`: the kind being signed and its boxes. */
    amendments::AmendmentScreen& amendment;
    /** The branch application `BranchNew`: the new policy's pages and authority. */
    amendments::BranchNewScreen& branchApplication;
    /** The claim notification `ClaimNot`. */
    claims::ClaimNotificationScreen& claimNotification;
    /** The claim overview `ClaimOver`: the claim the claim forms are signed for. */
    claims::ClaimOverviewScreen& claimOverview;
    /** The claim details `Claims`: the number and duration of the claim a notification opens. */
    claims::ClaimDetails& claimDetails;
};

} // namespace signing
