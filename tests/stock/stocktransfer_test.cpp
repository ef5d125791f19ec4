// Tasks > "Stock Transfer": the branch and status boxes each operator gets
// and the "New" button by right.

#include "shell/tform1.h"
#include "stock/stockscreens.h"
#include "stock/stocktransferscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::rightsWith;
using testsupport::rightsWithout;

// Opens the stock transfer screen from its menu item and checks the state it starts in. The
// operator's branch decides what the two filter boxes hold and whether they can be changed, and
// right 123 alone decides whether "New" is enabled. Branch and rights are set on the login before
// the click, because the screen is prepared at that moment.
class StockTransferOpening : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Can be bound here because the base class that holds the window is built before this member.
    stock::StockTransferScreen& s = form.stockScreens->stocktrans;

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so signing in has to
        // be skipped explicitly.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
    }
};

TEST_F(StockTransferOpening, head_office_and_finance_choose_both_boxes_and_town_branches_get_their_own_waiting_transfers)
{
    // Finance appears with and without right 123 to show that the right moves the button and not
    // the boxes.
    const struct
    {
        const char* branch;
        QString rights;
        const char* branchBox;
        bool choose, newTransfer;
    } cases[] = {
        {"Finance", rightsWith({123}), "All", true, true},
        {"Head Office", rightsWithout({123}), "All", true, false},
        {"Dravell", rightsWith({123}), "Dravell", false, true},
        {"Workshop", rightsWithout({123}), "Workshop", false, false},
        {"Finance", rightsWithout({123}), "All", true, false},
    };
    for (const auto& c : cases) {
        form.login.UserBranch = QString::fromLatin1(c.branch);
        form.login.SecureString = c.rights;
        // From here to the menu click the screen is left as if already used, with an open panel,
        // extra rows and another status, so that opening it must reset everything.
        form.login.Nowlogged = 5;
        s.Panel168.show();
        s.sg60.setRowCount(4);
        s.sg60.setRowCells(1, {"Korvash", "01/01/2024", "ann", "CF01", "7"});
        s.ComboBox249.setText("Completed");
        form.get<ui::MenuItem>(QStringLiteral("StockTransfer1")).click();
        EXPECT_EQ(form.topPanel(), &s.stocktrans) << c.branch;
        EXPECT_FALSE(s.Panel168.visible()) << c.branch;
        EXPECT_EQ(s.ComboBox248.text(), c.branchBox) << c.branch;
        EXPECT_EQ(s.ComboBox249.text(), "Waiting") << c.branch;
        EXPECT_EQ(s.ComboBox248.enabled(), c.choose) << c.branch;
        EXPECT_EQ(s.ComboBox249.enabled(), c.choose) << c.branch;
        EXPECT_EQ(s.Button558.enabled(), c.newTransfer) << c.branch;
        // With no requests stored, the grid keeps its headings and one blank row of five cells.
        EXPECT_EQ(s.sg60.rowCount(), 2) << c.branch;
        EXPECT_EQ(s.sg60.rowCells(0), stock::StockTransferScreen::Headings) << c.branch;
        EXPECT_EQ(s.sg60.rowCells(1), QStringList(5)) << c.branch;
        // Reset by the list's fill at the end.
        EXPECT_EQ(form.login.Nowlogged, 0) << c.branch;
    }
}

TEST_F(StockTransferOpening, choosing_a_status_counts_as_the_operators_action)
{
    form.login.UserBranch = QStringLiteral("Finance");
    form.get<ui::MenuItem>(QStringLiteral("StockTransfer1")).click();
    // A value other than zero makes the reset caused by the choice visible.
    form.login.Nowlogged = 3;
    s.ComboBox249.choose(QStringLiteral("Completed"));
    EXPECT_EQ(form.login.Nowlogged, 0);
}

} // namespace
