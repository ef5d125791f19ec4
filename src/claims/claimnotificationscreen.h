#pragma once

#include "claims/claimnotifications.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace claims {

class ClaimNotificationList;

/**
 * The claim-notification form `ClaimNot` ("Document Confirmation "): a
 * branch's report of a death for the member on the member screen, with the
 * documents handed in. Tasks > "Claim Notification" opens it
 * (`ClaimNotification1Click`) emptied for a new notification, or holding
 * the member's notification of the last two days, and for operators who
 * accept notifications shows the list of open ones (`claimnotif`) over it.
 *
 * Loading from code (the opening, `DeathRepClick`, `ShowNotification`)
 * sets the boxes without running the form's change handlers: the lists'
 * and the date's handlers run only on operator input, and no box that code
 * fills has a change handler of its own.
 *
 * "Save" stores a new notification and has the claimant sign it on the
 * pad, or updates a stored one and prints its receipt twice.
 */
class ClaimNotificationScreen
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    /** The list of open notifications, made after the form (setList). */
    ClaimNotificationList* m_list = nullptr;

public:
    /** The form reads the member shown on the member screen `members`. */
    ClaimNotificationScreen(shell::TForm1& form, members::MemberScreen& members);
    ~ClaimNotificationScreen();

    /** The list of notifications the opening shows over the form; set once by its owner, which makes it after the form. */
    void setList(ClaimNotificationList& list) { m_list = &list; }

    shell::ScreenPanel ClaimNot;
    ui::Edit BClaimNr;          ///< "Branch Claim Nr"
    ui::ComboBox Branch;        ///< the funeral branches
    ui::ComboBox DecName;       ///< "Deceased": the candidates, or typed
    ui::ComboBox ComboBox430;   ///< "Is the deceased name correct": "Yes", "No"
    ui::Label Label3039;        ///< "Enter correct name"
    ui::Edit Edit843;
    ui::ComboBox ComboBox431;   ///< "Is the deceased id no correct": "Yes", "No"
    ui::Label Label3041;        ///< "Enter correct id no"
    ui::Edit Edit844;
    ui::ComboBox Cause;         ///< "Cause Of Death": "Natural Causes", "UnNatural Causes", or typed
    ui::DateTimePicker DateDeath;  ///< "Date Of Death"
    ui::DateTimePicker DPaidTo;    ///< "Policy Paid To", read-only
    ui::DateTimePicker ClamDat;    ///< "Policy Claim Date", read-only, never filled
    ui::ComboBox ClaimType;     ///< "Type Of Claim": "Cash", "Funeral"
    ui::Label Label2218;        ///< "Auth Nr", after a load "Auth : " and who gave it
    ui::Edit Edit636;           ///< the authorisation number, typed with right 137
    ui::Edit Edit638;           ///< hidden: the authorisation number as loaded
    ui::Edit Reporting;         ///< "Person Reporting Death"
    ui::Edit Edit233;           ///< its "Telephone Nr :"
    ui::Edit Edit826;           ///< its "Id Nr"
    ui::Edit Claimant;          ///< "Claimant"
    ui::Edit Edit234;           ///< its "Telephone Nr :"
    ui::Edit Edit827;           ///< its "Id Nr"
    ui::ComboBox ComboBox429;   ///< "Relation": "Child", "Parent", "Spouce", "Family", "Friend", or typed
    ui::ComboBox ComboBox260;   ///< "Work with another claim notification": the deceased of the member's recent notifications
    ui::Memo DeathNote;         ///< the notes

    // The documents handed in, checklist positions 2 to 18.
    ui::CheckBox ClaimNoti;     ///< "Claim Notification"
    ui::CheckBox ClaimForm;     ///< "Death Calim Form"
    ui::CheckBox OrderReq;      ///< "Order Request Form"
    ui::CheckBox IDDec;         ///< "Proof Of ID Deceased"
    ui::CheckBox IDClaim;       ///< "Proof Of ID Claimant"
    ui::CheckBox MarryCert;     ///< "Marriage Certicate"
    ui::CheckBox VLMAff;        ///< "Affidavit"
    ui::CheckBox PolAff;        ///< "Police Affidavit"
    ui::CheckBox MedRep;        ///< "Medical Report"
    ui::CheckBox DecPol;        ///< "Declaration By Police"
    ui::CheckBox Still;         ///< "Still Birth Form"
    ui::CheckBox ApplicForm;    ///< "Application Form"
    ui::CheckBox premEnq;       ///< "Premium Enquiry"
    ui::CheckBox Ammend;        ///< "Amendment"
    ui::CheckBox DeathCert;     ///< "Death Certificate"
    ui::CheckBox BI;            ///< "BI-1663"
    ui::CheckBox FunCheck;      ///< "Funeral Checklist"
    ui::CheckBox Accepted;      ///< "Documents Accepted", ticked with right 15

    ui::Label ErrorMess;        ///< the check messages, red
    ui::Button Button574;       ///< "New"
    ui::Button SaveNot;         ///< "Save"
    ui::Button CloseNot;        ///< "Close"

    /** The first checklist position of the document boxes. */
    static constexpr int FirstDocumentPosition = 2;
    /** The document boxes in checklist order: position FirstDocumentPosition + i is box i. */
    std::array<ui::CheckBox*, DocumentCount> documentBoxes();

    /** The key (`tranid`) of the notification in the form, as text; "0" while it holds a new one. */
    QString currnoti = QStringLiteral("0");
    /** The entries of the deceased list as last built, each with who it stands for. */
    std::vector<DeceasedCandidate> candidates;
    /** The candidate the deceased box names, if its text is one of the list's entries. */
    std::optional<DeceasedCandidate> chosenDeceased() const;

    /**
     * Tasks > "Claim Notification" (and the save, to refresh the panels):
     * with right 14 the form emptied and filled with the member's first
     * notification since midnight two days ago, with right 15 the list of
     * open notifications in front; "Save" by the member box and the branch.
     */
    void ClaimNotification1Click();
    /** Empties the form for a new notification of the member shown and builds the deceased list. */
    void DeathRepClick();
    /** Loads a stored notification into the form; its paid-until date is that of its own member. */
    void ShowNotification(const NotificationRow& row);
    /** Fills the branch list with the funeral branches, when it holds fewer than two. */
    void fillBranches();

    /** "New": the form emptied for a new notification of the member shown. */
    void Button574Click();
    /** The deceased chosen or typed: a still-born child's correction answers and values. */
    void DecNameChange();
    /** The cause chosen or typed: "Declaration By Police" needed unless the death was natural. */
    void CauseChange();
    /** The claim type chosen or typed: the document boxes and the authorisation number. */
    void ClaimTypeChange();
    /** "Is the deceased name correct" answered: "No" shows the corrected name. */
    void ComboBox430Change();
    /** "Is the deceased id no correct" answered: "No" shows the corrected number. */
    void ComboBox431Change();
    /** "Work with another claim notification": the member's first notification of that deceased. */
    void ComboBox260Change();
    /**
     * "Save": the checks, then a new notification stored and signed on the
     * pad, or a stored one updated (with the authorisation stamp when its
     * number changed) and its receipt printed twice.
     */
    void SaveNotClick();
    /** "Close": hides the form. */
    void CloseNotClick();

    /** The checklist the boxes, the claim type and the cause make now. */
    QString checkList();

private:
    void place();
    /** "New" after its first step, and the emptying of the opening. */
    void emptyForNew();
    /** The documents every claim hands in: "Order Request Form", "Medical Report", "Application Form", "Funeral Checklist". */
    std::array<ui::CheckBox*, 4> alwaysAsked();
    /** The default boxes: the four always asked for ticked and disabled, every other unticked. */
    void defaultBoxes();
    /** The form's values as a notification of the member shown, by the operator. */
    NotificationRow entered() const;
    /** Stores a new notification, has it signed and reopens the form holding it. */
    void saveNew(NotificationRow n);
    /** Updates the stored notification, stamps a changed authorisation number and prints the receipt. */
    void saveStored(NotificationRow n);
    /** The Tasks-menu opening, the form then holding the notification with this key. */
    void reopenHolding(qint64 key);
    ui::Label& caption(const char* text, int left, int top, int width);
    void touch();
    bool granted(int position) const;
    /** The correction caption and box shown unless the answer is "Yes". */
    static void showCorrection(ui::Label& label, ui::Edit& box, const QString& answer);

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace claims
