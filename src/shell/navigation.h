#pragma once

#include <QString>

#include <span>

namespace ui {
class Control;
class Panel;
}

namespace stock {
class StockScreen;
}

namespace shell {

class TForm1;
class WelcomePanel;
class MenuBar;

/**
 * The launchers of the Welcome panel and of the menu items that open the
 * same screens. Each resets the idle counter, tests the screen's rights
 * (refusing without a message when none is granted), shows the screen's
 * panel, brings it to the front and lets the window repaint. Only the
 * member screen also hides the Welcome panel. The member, report, stock,
 * sale, asset, order and task manager launchers also prepare their screen
 * so that it opens in a known state: headings set, grids emptied, defaults
 * chosen, lookup lists filled.
 */
class Navigation
{
public:
    explicit Navigation(TForm1& form);

    /** Binds the launchers to the Welcome buttons and to the menu items that open the same screens. */
    void bind(WelcomePanel& welcome, MenuBar& menu);

    /** Members: hides the Welcome panel under the member screen. */
    void BitBtn1Click();
    /** Reports (rights 9, 39, 40, 41). */
    void RepoClick();
    /** Security (rights 13, 50). */
    void SecureClick();
    /** Task manager (no right needed). */
    void Open1Click();
    /** Funeral arrangements (rights 23 to 27). */
    void ViewArrangements1Click();
    /** Tombstones (rights 28 to 33). */
    void TombStClick();
    /** Body register (right 54). */
    void BitBtn16Click();
    /** Asset register (right 51). */
    void BitBtn15Click();
    /** Cash sales (right 48). */
    void Sales1Click();
    /** Stock (rights 17, 18, 19). */
    void Maintenance1Click();
    /** Order requests (rights 52, 53). */
    void BitBtn17Click();
    /** The help index (no right needed), listed anew. */
    void Index1Click();

    // The ways by which a screen opens or drives a screen of a subsystem
    // above its own, so that it does not reach up for the other's header.

    /** The member screen's "Request Policy Changes", its right granted: the change request for the member shown. */
    void openChangeRequest();
    /** The member screen's "Amend", its right granted: the amendment screen for the member shown. */
    void openAmendment();
    /** The funeral-side receipts screen, as Funerals > "Print Receipt" opens it. */
    void openFuneralReceipts();
    /**
     * The order just stored from a vehicle's damage report: its number and
     * total filled in on the report, the report linked to it, the vehicle
     * record brought back to the front.
     */
    void orderForDamageReport(qint64 orderId, const QString& amount, const QString& company);
    /** Login's filling of the member screen's code lists. */
    void loadMemberCodeLists();

    /** The signature launchers: the document of the sender (see signing::Launchers). */
    void signNow(ui::Control& sender);
    /** The post hand-over: no amendment kind left chosen, so the pad presents the post receipt. */
    void signPostReceipt(ui::Control& sender);
    /** The claim notification, its page showing the reference line. */
    void signClaimNotification(ui::Control& sender, const QString& referenceLine);
    void signManagementComments(ui::Control& sender);
    void signDeathClaim(ui::Control& sender);
    void signInsurerClaim(ui::Control& sender);
    /** Sets the signing step to "start", as every signing begins. */
    void startSigning();
    /** The signature bitmaps of the signers up to the last, deleted before a new form is signed. */
    void removeSignatures(int lastSigner);
    /** The payment authority "Sign Mandate" presents on the signature window. */
    enum class Mandate { None, StopOrder, DebitOrder, Pension };
    /** That authority's panel alone on the signature window (None: the panels as they are). */
    void showMandate(Mandate mandate);

    /**
     * Opens a screen panel by the rule every launcher follows; false, with
     * nothing shown, when the operator holds none of the rights (positions
     * of the rights string; zeros are ignored, and no position needs no right).
     */
    bool openScreen(const QString& panel, std::span<const int> rights);

    /**
     * The way back of the screens whose own subsystem does not give them one
     * yet: each gets its "Close" (the cash sale its "Cancel") at the foot on
     * the right, which hides the screen so that whatever lay beneath (the
     * Welcome panel) shows again. A screen class that declares the button
     * keeps its place and handler. Run once, after the top-level panels exist.
     */
    void addWaysBack();
    /** The shared way back: resets the idle counter, hides the screen, lets the window repaint. */
    void closeScreen(ui::Control& screen);

private:
    /** Whether the operator holds one of the rights (none listed: always). */
    bool granted(std::span<const int> rights) const;
    /** The stock screen's list: the grid reset, then the rows the operator's branch may see. */
    void fillStockList(stock::StockScreen& s);
    TForm1& m_form;
};

} // namespace shell
