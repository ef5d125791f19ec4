#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <functional>

namespace members {
class MemberScreen;
}
namespace shell {
class TForm1;
}

namespace amendments {

struct RequestVotes;
struct AppliedChange;

/**
 * The change review screen `HeadChange` ("Requested Policy Changes",
 * Import > "Policy Changes"): head office lists the change requests by state
 * and by view, opens one in the request panel `DepenChange` and casts its
 * three votes there; after the accepting third vote it decides on the
 * contact details supplied with the request.
 *
 * Each vote is written only while the request still waits for exactly that
 * vote, together with its reference in the counter's short transaction: a
 * vote cast on another workstation since the panel was filled is never
 * overwritten, and no reference is spent on a refused vote.
 *
 * Made by the main window after its menu, whose item `PolicyChanges1` opens it.
 */
class ChangeReview
{
public:
    /** members: the member screen an accepted change reloads and prepares the amendment letter on. */
    ChangeReview(shell::TForm1& form, members::MemberScreen& members);

    /** Told to the operator when the vote (or the contact-details decision) was taken elsewhere meanwhile. */
    static const QString AlreadyCast;

private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;

public:
    shell::ScreenPanel HeadChange;
    ui::Label HeadChangeTitle{HeadChange, {}}; ///< "Requested Policy Changes"
    ui::StringGrid Changes{HeadChange, "Changes"};
    ui::CheckBox CheckBox7{HeadChange, "CheckBox7"}; ///< "Waiting"
    ui::CheckBox CheckBox8{HeadChange, "CheckBox8"}; ///< "Accepted"
    ui::CheckBox CheckBox9{HeadChange, "CheckBox9"}; ///< "Rejected"
    ui::Label ViewLabel{HeadChange, {}};             ///< "View"
    ui::ComboBox ComboBox263{HeadChange, "ComboBox263"};
    ui::Button Button49{HeadChange, "Button49"}; ///< "Refresh"
    ui::Button Button48{HeadChange, "Button48"}; ///< "Close"

    /** "Member Request Policy Change": the selected request. */
    ui::Panel DepenChange{HeadChange, "DepenChange"};
    ui::Label DepenChangeTitle{DepenChange, {}}; ///< "Member Request Policy Change"
    ui::Label RequestedLabel{DepenChange, {}}; ///< "Change requested :"
    ui::Label Label654{DepenChange, "Label654"};
    ui::Label MemberLabel{DepenChange, {}}; ///< "Member :"
    ui::Label Label653{DepenChange, "Label653"};
    ui::Label Label2518{DepenChange, "Label2518"};
    ui::Label IdLabel{DepenChange, {}}; ///< "ID Nr :"
    ui::Label Label2519{DepenChange, "Label2519"};
    // The seven value slots, caption and value.
    ui::Label Label650{DepenChange, "Label650"};
    ui::Label Label655{DepenChange, "Label655"};
    ui::Label Label652{DepenChange, "Label652"};
    ui::Label Label656{DepenChange, "Label656"};
    ui::Label Label651{DepenChange, "Label651"};
    ui::Label Label660{DepenChange, "Label660"};
    ui::Label Label2525{DepenChange, "Label2525"};
    ui::Label Label2529{DepenChange, "Label2529"};
    ui::Label Label2528{DepenChange, "Label2528"};
    ui::Label Label2530{DepenChange, "Label2530"};
    ui::Label Label2537{DepenChange, "Label2537"};
    ui::Label Label2538{DepenChange, "Label2538"};
    ui::Label Label2566{DepenChange, "Label2566"};
    ui::Label Label2567{DepenChange, "Label2567"};
    ui::Label Label661{DepenChange, "Label661"};
    ui::DateTimePicker dt229{DepenChange, "dt229"};
    ui::Label Label2570{DepenChange, "Label2570"}; ///< the policy's current payment method
    ui::Label Label2571{DepenChange, "Label2571"}; ///< its additional policies
    // Contact details: current (as they will be written) and supplied.
    ui::Label CurrentHeading{DepenChange, {}};
    ui::Label SuppliedHeading{DepenChange, {}};
    std::array<ui::Label*, 7> contactCaptions{};
    ui::Edit Edit717{DepenChange, "Edit717"};
    ui::Edit Edit718{DepenChange, "Edit718"};
    ui::Edit Edit719{DepenChange, "Edit719"};
    ui::Edit Edit720{DepenChange, "Edit720"};
    ui::Edit Edit725{DepenChange, "Edit725"};
    ui::Edit Edit726{DepenChange, "Edit726"};
    ui::Edit Edit727{DepenChange, "Edit727"};
    ui::Edit Edit721{DepenChange, "Edit721"};
    ui::Edit Edit722{DepenChange, "Edit722"};
    ui::Edit Edit723{DepenChange, "Edit723"};
    ui::Edit Edit724{DepenChange, "Edit724"};
    ui::Edit Edit728{DepenChange, "Edit728"};
    ui::Edit Edit729{DepenChange, "Edit729"};
    ui::Edit Edit730{DepenChange, "Edit730"};
    ui::Label Label2524{DepenChange, "Label2524"};
    ui::Button Button536{DepenChange, "Button536"}; ///< "Update "
    ui::Button Button537{DepenChange, "Button537"}; ///< "Reject"
    ui::Label Label657{DepenChange, "Label657"};    ///< who captured the request and when
    ui::Label CommentsLabel{DepenChange, {}};       ///< "Comments"
    ui::Memo Memo29{DepenChange, "Memo29"};
    ui::Button Button544{DepenChange, "Button544"}; ///< "Save"
    // The votes: state, date, reference, "Accept", "Reject".
    std::array<ui::Label*, 3> voteCaptions{};
    ui::Label Label658{DepenChange, "Label658"};
    ui::Label Label2534{DepenChange, "Label2534"};
    ui::Edit Edit57{DepenChange, "Edit57"};
    ui::Button Button538{DepenChange, "Button538"};
    ui::Button Button539{DepenChange, "Button539"};
    ui::Label Label2531{DepenChange, "Label2531"};
    ui::Label Label2535{DepenChange, "Label2535"};
    ui::Edit Edit731{DepenChange, "Edit731"};
    ui::Button Button540{DepenChange, "Button540"};
    ui::Button Button541{DepenChange, "Button541"};
    ui::Label Label2532{DepenChange, "Label2532"};
    ui::Label Label2536{DepenChange, "Label2536"};
    ui::Edit Edit732{DepenChange, "Edit732"};
    ui::Button Button542{DepenChange, "Button542"};
    ui::Button Button543{DepenChange, "Button543"};
    ui::Button CloseDepen{DepenChange, "CloseDepen"};

    /** The `tranid` of the request last selected in the grid; the votes act on it. */
    QString CChange;
    /** The `branch` of that request. */
    QString cbranch;

    void PolicyChanges1Click();
    void CheckBox7Click();
    void CheckBox8Click();
    void CheckBox9Click();
    void ComboBox263Change();
    void ChangesSelectCell(int row);
    void Button48Click();
    void CloseDepenClick();

    void Button538Click(); ///< vote 1 "Accept"
    void Button539Click(); ///< vote 1 "Reject"
    void Button540Click(); ///< vote 2 "Accept"
    void Button541Click(); ///< vote 2 "Reject"
    void Button542Click(); ///< vote 3 "Accept"
    void Button543Click(); ///< vote 3 "Reject"
    void Button536Click(); ///< contact details "Update "
    void Button537Click(); ///< contact details "Reject"
    void Button544Click(); ///< "Save" the notes

private:
    struct VoteControls
    {
        ui::Label& state;
        ui::Label& date;
        ui::Edit& reference;
        ui::Button& accept;
        ui::Button& reject;
    };
    VoteControls vote(int n);
    std::array<ui::Label*, 7> slotCaptions();
    std::array<ui::Label*, 7> slotValues();

    void layOut();
    void stateBoxClicked(ui::CheckBox& box);
    /** Fills the panel from the request CChange; false when there is none. */
    bool showRequest();
    void showVotes(const RequestVotes& votes);
    void castVote(int n, bool accept);
    void decideContactDetails(bool accept);
    /** Tells the operator the vote was taken on another workstation and shows the request as it stands. */
    void showTakenElsewhere();
    /** The note the second and third votes leave on the member. */
    void addMemberNote(const QString& reference, bool accepted);
    /**
     * Applies the accepted request CChange to the policy, within the third
     * vote's transaction (acceptedchange.cpp).
     */
    AppliedChange applyAcceptedChange();
    /**
     * Once the vote is committed: the member screen shown behind the review,
     * the member reloaded and the amendment letter prepared on its letters
     * tab, for the kinds that change the member record.
     */
    void showAppliedChange(const AppliedChange& change);
    bool hasRight(int position) const;
    void touch();

    bool m_tickingWaiting = false; // the list ticks "Waiting" itself
};

} // namespace amendments
