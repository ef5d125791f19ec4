#pragma once

#include "claims/captions.h"
#include "claims/claimrecords.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace claims {

/**
 * Claim capture on the member screen: "Add Claim" of the Claims tab
 * (`selClaim`) offers the deceased in `SelectClaim`; "Start Claim"
 * (`Goselect`) prepares the claim-details panel `ClaimDet` for a new claim;
 * "Save" (`ClaimSaveClick`, right 7) records the new claim under the
 * branch's next claim number or updates the stored one, applies the death
 * to the claim's member and reloads the member on screen.
 *
 * The panels `ClaimDet` and the finance panel are the member screen's; this
 * class puts their controls on them. The Claims tab's list and the claims
 * list open a stored claim with openStored(). Made by the main window after
 * the member screen.
 */
class ClaimDetails
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;

public:
    /** Its panels and controls lie on the member screen `members`. */
    ClaimDetails(shell::TForm1& form, members::MemberScreen& members);
    ~ClaimDetails();

    // "Select Deceased"
    ui::Panel SelectClaim;
    ui::ComboBox DecChoice;
    ui::Button StartClaim; ///< "Start Claim"
    ui::Button Button17;   ///< "Cancel"

    // "Claim Details" (the member screen's ClaimDet)
    ui::ComboBox ComboBox193;  ///< TombStone Nr: "None", "ST003", "ST046"
    ui::Edit ClPolType;        ///< Policy Type (not stored)
    ui::Edit ClaimNr;          ///< disabled
    ui::DateTimePicker ClaimDate;
    ui::Edit ClaimAmount;
    ui::Edit ClGrocery;
    ui::ComboBox PayTipe;      ///< Claim Tipe: "Cash", "Funeral"
    ui::Edit FunAmount;
    ui::Edit DecAge;           ///< Deceased Age (not written here)
    ui::Edit DecIni;
    ui::Edit DecSur;
    ui::Edit DecID;
    ui::ComboBox ClaimRelate;  ///< "Dependant", "Main Member", "Still Born"
    ui::ComboBox CauseDeath2;  ///< "Natural", "UnNatural"
    ui::Edit CauseDeath;
    ui::DateTimePicker ClDeathDate;
    ui::Edit BenefName;        ///< editable with right 35 only
    ui::Edit BenefId;
    ui::Edit ClaimName;
    ui::Edit ClaimId;
    ui::Edit ClaimRel;
    ui::Edit Edit208;          ///< the claimant's cell number
    ui::Edit ClaimAdd1;
    ui::Edit ClaimAdd2;
    ui::Edit ClaimAdd3;
    ui::Edit ClBank;
    ui::Edit ClBranchNr;
    ui::Edit ClAccTipe;
    ui::Edit ClAccHolder;
    ui::Edit ClAccountNr;
    ui::Edit PolDur;      ///< disabled
    ui::Edit ClStatus;         ///< the member's status (and the dependant's)
    ui::Edit ClStatusDate;
    ui::DateTimePicker ApprovalDate;
    ui::DateTimePicker EffectiveDate;
    ui::ComboBox ClaimStatus;  ///< "Accepted", "Waiting", "Completed", "InValid"
    ui::ComboBox ClaimStat2;   ///< "File Closed", "Waiting Documents"; shown while "Waiting"
    ui::CheckBox ClaimApp;     ///< "Approved"
    ui::CheckBox ClaimSettled;
    ui::Label StoneIrLabel;    ///< "TombStone ir"
    ui::Edit StoneIr;
    ui::Memo ClaimNotes;       ///< editable with right 34 only
    /** The deceased-kind marker (hidden): "0" main member, "1" still-born child, else the dependant's `afhank` `tranid`. */
    ui::Label DecKind;
    ui::Button Button363;      ///< "Finance"
    ui::Button ClaimCancel;

    // "Claim Finance Details" (its handlers come with the Claims tab)
    ui::Panel ClaimFin;
    ui::CheckBox claimpaid;   ///< "Claim Paid"
    ui::Label PaidLabel;
    ui::CheckBox CheckBox467; ///< "Grocery Paid"
    ui::Label GrocPaidLabel;
    ui::Button Button364;     ///< "Close"

    /** True while the panel holds a claim not yet recorded. */
    bool NewClaimed = false;
    /** "M": opened from the member's Claims tab; "S": from the claims list. */
    QString ClaimFrom;
    /** The list row the claim was opened from. */
    int ClaimR = 0;
    /** The number of the claim open in the panel. */
    QString cclaimnr;
    /** The key (`tranid`) of the stored claim open in the panel, taken from its list's hidden id column. */
    qint64 StoredClaimKey = 0;

    /** "Add Claim": opens `SelectClaim` with the main member, each dependant with initials, and "Other". */
    void selClaim();
    /** "Start Claim": the panel for a new claim of the candidate chosen. */
    void Goselect();
    /** "Cancel" of `SelectClaim`. */
    void Button17Click();
    /** "Save" (right 7): records or updates the claim, applies the death, reloads the member. */
    void ClaimSaveClick();
    /** "Cancel": hides the panel; the audit row says the claim process was cancelled. */
    void ClaimCancelClick();
    /** The claim status changed: the second status is shown only while it reads "Waiting". */
    void ClaimStatusChange();

    /**
     * Opens a stored claim in the panel, for the Claims tab (from "M", its
     * row) and the claims list ("S"): every stored column fills its field
     * ("None" for an empty tombstone, the claim type by `cashfuneral`, the
     * second status shown only while "Waiting"), the deceased age and the
     * policy duration as stored; the notes and the beneficiary name follow
     * rights 34 and 35, "Finance" its rule. Shows the panel. Returns false
     * (and changes nothing but the state) when there is no such claim.
     */
    bool openStored(qint64 tranid, const QString& from, int row);
    /** "Finance" enabled for the branch "Finance" and the operators of the setting `ClaimFinanceOperators`. */
    void enableFinance();
    /** The notes editable with right 34, the beneficiary name with right 35. */
    void applyEditRights();

private:
    struct Candidate
    {
        qint64 dependant = 0; ///< `afhank` `tranid`; 0 for the main member and "Other"
        QString age;
    };

    void place();
    void touch();
    void audit(const QString& description);
    QDate today() const;
    /** The columns as the panel holds them (amounts as typed). */
    ClaimValues values() const;
    /** The checks a new claim must pass; each failing one may move the focus. */
    bool recordable();
    void recordNew(const ClaimValues& v);
    void updateStored(const QString& lidno, const QString& claimNr, const QDate& storedEffective);
    void applyDeath(const QString& lidno, bool newClaim);
    void showInClaimGrid(int row, const QString& claimNr, const ClaimValues& v, qint64 tranid);
    void clearFields();

    std::vector<Candidate> m_candidates;
    Captions caption;
};

} // namespace claims
