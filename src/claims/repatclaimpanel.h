#pragma once

#include "claims/captions.h"
#include "claims/repatform.h"
#include "ui/controls.h"

#include <memory>
#include <utility>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace claims {

/**
 * The repatriation claim panel `RepatClaimPan` on the member screen: a
 * repatriation claim of the member shown, started by "New Claim" of the
 * Claims tab (`NewRepatClick`) or opened from the tab's list
 * (`openStored`), saved to `claimsrepat` (`SaveRepatClick`) and printed as
 * the "Repatriation Claim Form" (`Button57Click`). No right guards it and it
 * writes no audit row. Made by the main window after the other screens,
 * since a claim's status shows or hides the fleet screen's "Confirmation".
 */
class RepatClaimPanel
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    /** The fleet screen's "Confirmation" of the claim's trip, shown by the claim's status. */
    ui::Button& m_tripConfirmation;

public:
    /** The panel lies on the member screen `members`; `tripConfirmation` is the fleet screen's "Confirmation". */
    RepatClaimPanel(shell::TForm1& form, members::MemberScreen& members, ui::Button& tripConfirmation);
    ~RepatClaimPanel();

    ui::Panel RepatClaimPan;
    ui::Label ReceivedOn; ///< "Received On :"
    ui::Label Label768;   ///< the date received
    ui::Label Label769;   ///< the time received

    ui::GroupBox RepatCall; ///< "Call Received"
    ui::Edit Edit70;        ///< Reported By
    ui::Edit Edit71;        ///< Company Name
    ui::Edit Edit72;        ///< Contact Tel Nr
    ui::Edit Edit73;        ///< Fax / EMail Details

    ui::GroupBox RepatDeceased; ///< "Deceased"
    ui::Edit Edit9;             ///< Full Names
    ui::Edit Edit74;            ///< ID Nr
    ui::Edit Edit75;            ///< "Policy Nr:" (printed, not stored)
    ui::Edit Edit76;            ///< Payroll
    ui::DateTimePicker DateRepat1; ///< Date Of Death
    ui::Edit Edit77;            ///< Cause Of Death
    ui::Edit Edit78;            ///< Town Of Death Registration
    ui::Edit Edit79;            ///< Town Of burial / cremation

    ui::GroupBox RepatCharge; ///< "Funeral Arrangements": the person in charge
    ui::Edit Edit102, Edit103, Edit104, Edit105, Edit106, Edit107;

    ui::GroupBox RepatDetails; ///< "Repatriation Details"
    ui::GroupBox RepatCurrent; ///< "Current Location of Cadaver"
    ui::Edit Edit80, Edit81, Edit82, Edit83, Edit84, Edit85;
    ui::GroupBox RepatDestination; ///< "Destination of Cadaver"
    ui::Edit Edit86, Edit87, Edit88, Edit89, Edit90, Edit91, Edit92;
    ui::DateTimePicker RepatDate2; ///< Date Of Funeral

    ui::GroupBox RepatFamily; ///< "Family"
    ui::CheckBox CheckBox11;  ///< "Family Accompany MFU" (not stored)
    ui::Edit Edit93, Edit94;
    ui::GroupBox RepatAccom; ///< "Accomodation fee tranfer details"
    ui::Edit Edit95, Edit96, Edit97, Edit98, Edit99;
    ui::Edit Edit100, Edit101;

    ui::Label StatusCaption;
    ui::ComboBox ComboBox18; ///< the claim's status: offered or typed
    ui::Button SaveRepat;
    ui::Button CanRepatClaim;
    ui::Button Button57; ///< "Print"
    ui::Button Button55; ///< "Trip"

    /** The `tranid` of the claim opened from the Claims tab, as text. */
    QString CurrRepat;
    /** True while the panel holds a claim not yet stored. */
    bool NewRepatClaim = false;

    /** "New Claim" of the Claims tab: the panel empty for a new claim of the member shown. */
    void NewRepatClick();
    /** "Family Accompany MFU": the nine family boxes enabled while ticked; their texts stay either way. */
    void CheckBox11Click();
    /**
     * Opens the stored claim with this `tranid` (the Claims tab's column 0)
     * in the panel, "Policy Nr:" the member shown. Returns false, and shows
     * nothing, when there is no such claim.
     */
    bool openStored(const QString& tranid);
    /** "Save": stores a new claim or updates the one opened, and hides the panel. */
    void SaveRepatClick();
    /** "Cancel": hides the panel; nothing is stored. */
    void CanRepatClaimClick();
    /** "Print": the claim form from what the panel shows. */
    void Button57Click();

    /** The panel's columns as its boxes hold them. */
    RepatValues values() const;
    /** What the form prints: the columns, "Policy Nr:", the received labels and the family box. */
    RepatFormValues formValues() const;

private:
    void place();
    void touch();
    /** Every box emptied, both dates today, the family box unticked and its boxes disabled. */
    void clearBoxes();
    void showReceived(bool shown);
    /** The fleet screen's "Confirmation": shown only for an accepted or completed claim. */
    void showConfirmation(bool shown);

    /** Each stored box with its column. */
    std::vector<std::pair<ui::Edit*, RepatText>> m_boxes;
    Captions caption;
};

} // namespace claims
