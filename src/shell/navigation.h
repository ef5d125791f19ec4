#pragma once

#include <QString>

#include <span>

namespace ui {
class Control;
class Panel;
}

namespace shell {

class TForm1;

/**
 * The launchers of the Welcome panel and of the menu items that open the
 * same screens, and the ways by which a screen reaches a screen of a
 * subsystem above its own; the composition root implements them
 * (program::WindowNavigation), as only it knows every screen. Each launcher
 * resets the idle counter, tests the screen's rights (refusing without a
 * message when none is granted), shows the screen's panel, brings it to the
 * front and lets the window repaint. Only the
 * member screen also hides the Welcome panel. The member, report, stock,
 * sale, asset, order and task manager launchers also prepare their screen
 * so that it opens in a known state: headings set, grids emptied, defaults
 * chosen, lookup lists filled.
 */
class Navigation
{
public:
    explicit Navigation(TForm1& form);
    virtual ~Navigation() = default;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    /** Members: hides the Welcome panel under the member screen. */
    virtual void openMembers() = 0;
    /** Reports (rights 9, 39, 40, 41). */
    virtual void openReports() = 0;
    /** Security (rights 13, 50). */
    virtual void openSecurity() = 0;
    /** Task manager (no right needed). */
    virtual void openTaskManager() = 0;
    /** Funeral arrangements (rights 23 to 27). */
    virtual void openArrangements() = 0;
    /** Tombstones (rights 28 to 33). */
    virtual void openTombstones() = 0;
    /** Body register (right 54). */
    virtual void openBodyRegister() = 0;
    /** Asset register (right 51). */
    virtual void openAssetRegister() = 0;
    /** Cash sales (right 48). */
    virtual void openCashSales() = 0;
    /** Stock (rights 17, 18, 19). */
    virtual void openStock() = 0;
    /** Order requests (rights 52, 53). */
    virtual void openOrderRequests() = 0;
    /** The help index (no right needed), listed anew. */
    virtual void openHelpIndex() = 0;

    // The ways by which a screen opens or drives a screen of a subsystem
    // above its own, so that it does not reach up for the other's header.

    /** The member screen's "Request Policy Changes", its right granted: the change request for the member shown. */
    virtual void openChangeRequest() = 0;
    /** The member screen's "Amend", its right granted: the amendment screen for the member shown. */
    virtual void openAmendment() = 0;
    /** The funeral-side receipts screen, as Funerals > "Print Receipt" opens it. */
    virtual void openFuneralReceipts() = 0;
    /**
     * The order just stored from a vehicle's damage report: its number and
     * total filled in on the report, the report linked to it, the vehicle
     * record brought back to the front.
     */
    virtual void orderForDamageReport(qint64 orderId, const QString& amount, const QString& company) = 0;
    /** Login's filling of the member screen's code lists. */
    virtual void loadMemberCodeLists() = 0;

    /** The signature launchers: the document of the sender (see signing::Launchers). */
    virtual void signNow(ui::Control& sender) = 0;
    /** The post hand-over: no amendment kind left chosen, so the pad presents the post receipt. */
    virtual void signPostReceipt(ui::Control& sender) = 0;
    /** The claim notification, its page showing the reference line. */
    virtual void signClaimNotification(ui::Control& sender, const QString& referenceLine) = 0;
    virtual void signManagementComments(ui::Control& sender) = 0;
    virtual void signDeathClaim(ui::Control& sender) = 0;
    virtual void signInsurerClaim(ui::Control& sender) = 0;
    /** Sets the signing step to "start", as every signing begins. */
    virtual void startSigning() = 0;
    /** The signature bitmaps of the signers up to the last, deleted before a new form is signed. */
    virtual void removeSignatures(int lastSigner) = 0;
    /** The payment authority "Sign Mandate" presents on the signature window. */
    enum class Mandate { None, StopOrder, DebitOrder, Pension };
    /** That authority's panel alone on the signature window (None: the panels as they are). */
    virtual void showMandate(Mandate mandate) = 0;

    /**
     * Opens a screen panel by the rule every launcher follows; false, with
     * nothing shown, when the operator holds none of the rights (positions
     * of the rights string; zeros are ignored, and no position needs no right).
     */
    bool openScreen(const QString& panel, std::span<const int> rights);

    /** The shared way back: resets the idle counter, hides the screen, lets the window repaint. */
    void closeScreen(ui::Control& screen);

protected:
    /** Whether the operator holds one of the rights (none listed: always). */
    bool granted(std::span<const int> rights) const;
    TForm1& m_form;
};

} // namespace shell
