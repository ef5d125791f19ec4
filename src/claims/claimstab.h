#pragma once

#include "ui/controls.h"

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

class ClaimDetails;
class ClaimOverviewScreen;
class RepatClaimPanel;
struct ClaimRow;

/**
 * Whether the claim details show the tombstone reference field: a funeral
 * claim on one of the five plans that carry a tombstone, no tombstone
 * chosen, and the deceased the main member (kind "0") or a spouse, wife or
 * husband (`verwskap` "1", "3" or "4" of the dependant's row). A still-born
 * child (kind "1") never shows it.
 */
bool TombstoneReferenceShown(const QString& claimType, const QString& planName, const QString& tombstone,
                             const QString& deceasedKind, const QString& relationship);

/** "Not Paid", or who marked it paid and when: "name dd/mm/yyyy hh:mm:ss". */
QString PaidMark(const QString& mark, const QString& who, const QDateTime& when);

/**
 * The member screen's Claims tab (`ClaimGrid`: the member's claims, then
 * its repatriation claims marked "R"), the rules of the claim details
 * (tombstone reference, claim type), the finance panel's paid marks, and
 * the company-wide claims list `ClaimPan` (Members > Claims). Made by the
 * main window after the claim details and the repatriation panel.
 */
class ClaimsTab
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    ClaimDetails& m_details;
    RepatClaimPanel& m_repat;
    ClaimOverviewScreen& m_overview;

public:
    /**
     * The tab and the list lie on the member screen `members`; a claim row
     * opens in `details` and the overview `overview`, a repatriation row in
     * `repat`.
     */
    ClaimsTab(shell::TForm1& form, members::MemberScreen& members, ClaimDetails& details, RepatClaimPanel& repat,
              ClaimOverviewScreen& overview);
    ~ClaimsTab();

    // "Claims" (the member screen's ClaimPan)
    ui::RadioButton ClaimAcc;  ///< "Accepted"
    ui::RadioButton ClaimWait; ///< "Waiting"
    ui::RadioButton ClaimComp; ///< "Completed"
    ui::RadioButton ClaimSett; ///< "Settled"
    ui::RadioButton ClaimAll;  ///< "All"
    ui::StringGrid ClaimsGrid;
    ui::Button CloseClSum; ///< "Close"

    /** The Claims tab entered (right 6): the list read once per member; "Claims Viewed." every time. */
    void ClaimsEnter();
    /** A row of the tab: its repatriation claim, or its claim in the details with the finance marks. */
    void ClaimGridSelectCell(int row);
    /** The claim type changed: the tombstone reference rule. */
    void PayTipeChange();
    /** The tombstone choice changed: the reference field shown or hidden, and emptied either way. */
    void ComboBox193Change();
    /** "Finance": the finance panel in front. */
    void Button363Click();
    /** "Close" of the finance panel. */
    void Button364Click();
    /** "Claim Paid" ticked: the claim open is marked paid by the operator, now. */
    void claimpaidClick();
    /** "Grocery Paid" ticked: the claim's grocery benefit marked paid. */
    void CheckBox467Click();

    /** Members > Claims: the member screen and the list in front, on "Waiting". */
    void Claims1Click();
    void ClaimAccClick();
    void ClaimWaitClick();
    void ClaimCompClick();
    void ClaimSettClick();
    void ClaimAllClick();
    /** A row of the list (right 7 opens it): the claim, whichever member it is of, in the details. */
    void ClaimsGridSelectCell(int row);
    void CloseClSumClick();

private:
    enum class Filter { Accepted, Waiting, Completed, Settled, All };

    void place();
    void touch();
    void audit(const QString& description);
    void ShowClaims(Filter filter);
    /** Opens the claim in the details without the finance boxes writing, then fills both marks. */
    std::optional<ClaimRow> open(qint64 tranid, const QString& from, int row);
    void showMarks(const ClaimRow& claim);
    /** Status, status date and policy type of the claim's own member, not the one on screen. */
    void showPolicyOf(const QString& lidno);
    /** Writes a paid mark on the claim open; returns the stored claim after it. */
    void markPaid(bool grocery);

    /** True while a claim is being loaded: the finance boxes' handlers write nothing. */
    bool m_loading = false;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace claims
