#pragma once

#include "shell/navigation.h"

namespace shell {
class MenuBar;
class WelcomePanel;
} // namespace shell

namespace stock {
class StockScreen;
}

namespace program {

class MainWindow;

/** The navigation of the window with every screen made (see shell::Navigation). */
class WindowNavigation final : public shell::Navigation
{
public:
    explicit WindowNavigation(MainWindow& form);

    /** Binds the launchers to the Welcome buttons and to the menu items that open the same screens. */
    void bind(shell::WelcomePanel& welcome, shell::MenuBar& menu);

    /**
     * The way back of the screens whose own subsystem does not give them one
     * yet: each gets its "Close" (the cash sale its "Cancel") at the foot on
     * the right, which hides the screen so that whatever lay beneath (the
     * Welcome panel) shows again. A screen class that declares the button
     * keeps its place and handler. Run once, after the top-level panels exist.
     */
    void addWaysBack();

    void openMembers() override;
    void openReports() override;
    void openSecurity() override;
    void openTaskManager() override;
    void openArrangements() override;
    void openTombstones() override;
    void openBodyRegister() override;
    void openAssetRegister() override;
    void openCashSales() override;
    void openStock() override;
    void openOrderRequests() override;
    void openHelpIndex() override;
    void openChangeRequest() override;
    void openAmendment() override;
    void openFuneralReceipts() override;
    void orderForDamageReport(qint64 orderId, const QString& amount, const QString& company) override;
    void loadMemberCodeLists() override;
    void signNow(ui::Control& sender) override;
    void signPostReceipt(ui::Control& sender) override;
    void signClaimNotification(ui::Control& sender, const QString& referenceLine) override;
    void signManagementComments(ui::Control& sender) override;
    void signDeathClaim(ui::Control& sender) override;
    void signInsurerClaim(ui::Control& sender) override;
    void startSigning() override;
    void removeSignatures(int lastSigner) override;
    void showMandate(Mandate mandate) override;

private:
    MainWindow& m_window; // the base keeps the window as the screens see it
    /** The stock screen's list: the grid reset, then the rows the operator's branch may see. */
    void fillStockList(stock::StockScreen& s);
};

} // namespace program
