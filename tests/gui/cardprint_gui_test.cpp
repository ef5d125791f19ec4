// The card printing screen as the Qt renderer shows it, with a queue of
// requests: every control whole and apart; a screenshot beside the test
// program.

#include "layoutfaults.h"
#include "memberdocs/cardprint.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Fixture for a Korvash operator. It writes barset.ini and sets barl before the test opens the
// card screen, so both are in place by then.
class CardPrintGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        writeFile(testsupport::kProgramFolder + "/barset.ini", {"10", "20", "300", "90"});
        signIn(params(), QStringLiteral("Ann Dlamini"), QStringLiteral("Korvash"));
        form.login.barl = QStringLiteral("0");
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(CardPrintGui, the_card_screen_with_a_queue_shows_its_groups_grid_and_buttons_apart)
{
    const char* operators[] = {"Sipho Ndlovu", "Lindiwe Dube", "Thabo Mokoena", "Ann Dlamini"};
    // Member numbers run from 00004711 to 00005340 (4711 + 17 * 37), padded to eight digits. Every
    // third request has a receipt number, from 100231 at i = 0 to 100246 at i = 15; the others get
    // a null string. The dates run from 1 to 18 March.
    for (int i = 0; i < 18; ++i)
        insert("cardrequest", {{"lidno", QString::number(4711 + i * 37).rightJustified(8, '0')},
                               {"operator", operators[i % 4]}, {"status", "Waiting"},
                               {"receiptNr", i % 3 == 0 ? QString::number(100231 + i) : QString()},
                               {"Reqdate", QDateTime(QDate(2024, 3, 1 + i), QTime(8, 30))}});
    gui::MainWindowHost host(form);
    host.show();
    memberdocs::CardPrintScreen& s = *form.CardPrinter;
    form.get<ui::MenuItem>("Mem1").click();
    ASSERT_TRUE(s.CardPrint.visible());
    // The count must equal the number of requests inserted by the loop above.
    EXPECT_EQ(s.CardCount.caption(), "Requested Cards : 18");
    s.Button30.click();
    // Shown by hand so that the layout is also checked with this control in its place.
    s.StatusNotActive.show();
    grabTo(host, QStringLiteral("card-print-queue"));
    EXPECT_EQ(lines(layoutFaults(host, s.CardPrint)), "");
    EXPECT_EQ(lines(layoutFaults(host, s.PrintOneCard)), "");
    EXPECT_EQ(lines(layoutFaults(host, s.PrintMultipleCards)), "");
}

} // namespace
