// The tombstone screen as the Qt renderer shows it, on the demonstration
// seed: the register with a list, the stock warning and the stone stock,
// every control whole and apart; a screenshot beside the test program.

#include "layoutfaults.h"
#include "operatorinput.h"
#include "support/mainwindowfixture.h"
#include "tombstones/funeralreceipts.h"
#include "tombstones/marketing.h"
#include "tombstones/stockreturns.h"
#include "tombstones/tombstonescreen.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Signs in at Head Office on the demonstration seed; each test then builds its own host window on
// the fixture's form. Rows a list must show are inserted before the click that fills it.
class TombstonesGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The orders, names and stock figures that the tests below expect without an insert come
        // from these scripts, so a change to the seed has to be carried over here.
        loadSeed({"01-shared.sql", "16-stock.sql", "10-tombstones.sql"});
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
    }

    /** The register's "Stones to be done" list, and its first order opened on the detail page. */
    void openFirstStoneToBeDone()
    {
        // Order matters: the first call brings up the register, the radio button refills its grid,
        // and selecting a cell opens the order in that row. Cells are given as column, then row,
        // and row 0 holds the headings.
        s.TombStClick();
        s.RadioButton3.click();
        s.StoneGrid.selectCell(1, 1);
    }

    // Refers into the form of the base class, which is constructed before this member; the screen
    // must exist by then, ahead of SetUp.
    tombstones::TombstoneScreen& s = *form.Tombstones;
};

TEST_F(TombstonesGui, the_register_on_the_demonstration_orders_shows_its_lists_grid_and_stock_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    s.TombStClick();
    s.WaitClaim.click();
    EXPECT_EQ(s.StoneGrid.cell(1, 1), "Johannes Mokoena");
    // Both lists share one grid, so a new name in the same cell shows that this choice replaced
    // the first list.
    s.RadioButton3.click();
    EXPECT_EQ(s.StoneGrid.cell(1, 1), "Anna Mokoena");
    // Three are needed and one is on hand, so the warning appears. The start alone is compared,
    // which leaves room for further text after it.
    EXPECT_TRUE(s.Label1689.caption().startsWith(QStringLiteral("Stock Warning :  ST003 : Needed 3 , On Hand 1")))
        << s.Label1689.caption().toStdString();
    grabTo(host, QStringLiteral("tombstones-register"));
    EXPECT_EQ(lines(layoutFaults(host, s.TombPan)), "");
    EXPECT_EQ(lines(layoutFaults(host, s.Lists)), "");
    EXPECT_EQ(lines(layoutFaults(host, s.Search)), "");
}

TEST_F(TombstonesGui, the_first_view_lists_the_demonstration_order_waiting_for_authorisation)
{
    gui::MainWindowHost host(form);
    host.show();
    s.TombStClick();
    EXPECT_EQ(s.ComboBox147.text(), "All");
    EXPECT_EQ(s.StoneGrid.cell(1, 1), "Grace Ndlovu");
    EXPECT_EQ(s.StoneGrid.cell(1, 2), "") << "one order waits";
    grabTo(host, QStringLiteral("tombstones-first-view"));
    EXPECT_EQ(lines(layoutFaults(host, s.TombPan)), "");
}

TEST_F(TombstonesGui, an_opened_order_shows_both_pages_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    openFirstStoneToBeDone();
    ASSERT_TRUE(s.pageOne.StoneDet.visible());
    EXPECT_EQ(s.pageOne.StoneDec.text(), "Anna Mokoena");
    grabTo(host, QStringLiteral("tombstones-page1"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageOne.StoneDet)), "");
    // The second page is brought forward for its own grab; without this the PNG would show page
    // one again.
    s.pageTwo.Panel127.bringToFront();
    grabTo(host, QStringLiteral("tombstones-page2"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageTwo.Panel127)), "");
}

TEST_F(TombstonesGui, the_receipt_list_shows_whole_over_page_1)
{
    // Three receipts with the same decid but different numbers. They are listed in rising order
    // below the heading row, so 1402, the third, is expected in row 3.
    for (const auto& [number, amount] : {std::pair{1201, "2500"}, std::pair{1388, "1750"}, std::pair{1402, "4250"}})
        insert("funrec", {{"RecNr", number}, {"what", "Tombstone"}, {"branch", "Korvash"}, {"decid", "5210100800085"},
                          {"Amount", amount}, {"DateMod", QDateTime(QDate(2024, 3, 15), QTime(9, 0))}});
    gui::MainWindowHost host(form);
    host.show();
    openFirstStoneToBeDone();
    ASSERT_TRUE(s.pageOne.StoneDet.visible());
    s.pageOne.Button10.click();
    ASSERT_TRUE(s.pageOne.StoneRecGrid.visible());
    EXPECT_EQ(s.pageOne.StoneRecGrid.cell(0, 3), "1402");
    grabTo(host, QStringLiteral("tombstones-receipts"));
    EXPECT_EQ(lines(layoutFaults(host, s.pageOne.StoneDet, {QStringLiteral("StoneRecGrid")})), "");
}

TEST_F(TombstonesGui, the_additional_wording_and_the_side_panels_show_whole_over_the_pages)
{
    gui::MainWindowHost host(form);
    host.show();
    openFirstStoneToBeDone();
    ASSERT_TRUE(s.pageOne.StoneDet.visible());
    s.pageOne.Button214.click();
    s.pageTwo.Button357.click();
    ASSERT_TRUE(s.Panel1.visible());
    grabTo(host, QStringLiteral("tombstones-page2-additional-wording"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel1)), "");
    s.Button358.click();
    s.pageTwo.Button273.click();

    s.pageOne.Button377.click();
    ASSERT_TRUE(s.SidePanels.Panel44.visible());
    // The caption and the label are set by hand, so the panel is checked with text in it without
    // depending on what a policy lookup finds.
    s.SidePanels.Label2039.setCaption(QStringLiteral("20000002 3 Mokoena A"));
    s.SidePanels.Label2031.show();
    grabTo(host, QStringLiteral("tombstones-policy-information"));
    EXPECT_EQ(lines(layoutFaults(host, s.SidePanels.Panel44)), "");
    s.SidePanels.Button378.click();
    // The button's address decides which panel to expect: Button428 goes with Panel125, Button332
    // with Panel133. The panel's name goes into the file name, so the second grab does not
    // overwrite the first.
    for (ui::Button* open : {&s.pageOne.Button428, &s.pageOne.Button332}) {
        open->click();
        ui::Panel& panel = open == &s.pageOne.Button428 ? s.SidePanels.Panel125 : s.SidePanels.Panel133;
        ASSERT_TRUE(panel.visible());
        s.SidePanels.Button430.show(); // the management operators' "Save", in its place
        grabTo(host, QStringLiteral("tombstones-") + panel.name());
        EXPECT_EQ(lines(layoutFaults(host, panel)), "");
        // Put away before the next turn, so it cannot cover the other panel in its grab.
        panel.hide();
    }
}

TEST_F(TombstonesGui, the_receipt_authorisation_list_shows_its_receipts_and_details_apart)
{
    // The three receipts share number 41 and differ in kind alone, so the number does not tell
    // them apart. Row 2 must then show the details of the second kind, Coffin / Flower.
    for (const char* what : {"Funeral", "Coffin / Flower", "Tombstone"})
        insert("funrec", {{"RecNr", 41}, {"what", what}, {"branch", "Korvash"}, {"User", "Sipho"},
                          {"Payer", "Lindiwe Dube"}, {"Amount", "1500.00"}, {"deceased", "Thandi Mokoena"},
                          {"decid", "8001015009087"}, {"cofname", "Pine Coffin Deluxe"}, {"itemnr", "C1001"},
                          {"MortNo", "KO0001234"}});
    gui::MainWindowHost host(form);
    host.show();
    tombstones::FuneralReceiptsScreen& r = *form.FunReceipts;
    r.PrintReceipt1Click();
    r.Button533.click();
    r.sg204.selectCell(1, 2);
    ASSERT_TRUE(r.Button548.visible());
    EXPECT_EQ(r.Label2893.caption(), "Coffin / Flower");
    grabTo(host, QStringLiteral("funeral-receipts-auth"));
    EXPECT_EQ(lines(layoutFaults(host, r.recfune)), "");
    EXPECT_EQ(lines(layoutFaults(host, r.Panel193)), "");
}

// The cashier types the amount of a funeral and a tombstone receipt: nought
// and more rands than any price are refused by name, nothing is stored and
// the counter stays; the kind is picked from a list that takes no typing.
TEST_F(TombstonesGui, a_receipt_of_nought_or_past_any_price_is_refused_and_nothing_stored)
{
    insert("body", {{"bodytag", "0001234"}, {"name", "Thandi Mokoena"}}); // Head Office puts no code before it
    exec("UPDATE branch SET funrec = '41' WHERE branchname = 'Head Office'");
    gui::MainWindowHost host(form);
    host.show();
    tombstones::FuneralReceiptsScreen& r = *form.FunReceipts;
    form.desktop().dispatcher().operatorInput([&] { r.PrintReceipt1Click(); });
    guitest::settle(host);
    auto* kind = qobject_cast<QComboBox*>(host.widgetOf(QStringLiteral("ComboBox46")));
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(kind->isEditable()) << "a click beside the arrow drops the list down, it types nothing";
    EXPECT_EQ(kind->currentIndex(), -1);
    EXPECT_EQ(kind->placeholderText(), "Select Here !") << "shown in place of a kind";
    grabTo(host, QStringLiteral("funeral-receipts-kind"));

    // Joins the number of receipts and the branch's counter in one string, such as 0|41 when none
    // are stored. A saved receipt changes the first half and a number taken the second, so one
    // comparison covers both.
    const auto stored = [this] {
        data::Query q(db(), QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM funrec), '|', "
                                           "(SELECT funrec FROM branch WHERE branchname = 'Head Office'))"));
        q.open();
        return q.field(0).asString();
    };
    const QString before = stored();
    // Types one amount, presses the print button and expects exactly one warning with nothing
    // stored. An ASSERT that fails here leaves the lambda alone, so the remaining amounts are
    // still tried; the trace names the amount that failed.
    const auto refused = [&](const char* box, const char* amount) {
        SCOPED_TRACE(amount);
        // Warnings from the amount before would otherwise be counted with this one's.
        desktop.clearMessages();
        guitest::typeInto(host, QString::fromLatin1(box), QString::fromLatin1(amount));
        guitest::press(host, QStringLiteral("PrintFunRec"));
        const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_EQ(warnings.front().text, "The amount must be whole rands, or rands and two decimals (such as 150 or "
                                         "150.50), more than 0 and at most 999999999.99 rands: the receipt is not "
                                         "saved.");
        EXPECT_EQ(stored(), before) << "no receipt, no number taken";
    };

    guitest::pickFrom(host, QStringLiteral("ComboBox46"), QStringLiteral("Funeral"));
    ASSERT_TRUE(r.Panel38.visible());
    // The other boxes are filled in so that the amount is the one thing left to refuse. The first
    // entry spells out std::pair because it fixes the list's element type, to which the plain
    // braces after it convert.
    for (const auto& [box, text] : {std::pair{"Edit245", "Thandi Mokoena"}, {"Edit246", "8001015009087"},
                                    {"Edit247", "1234"}, {"Edit248", "Sipho Mokoena"}})
        guitest::typeInto(host, QString::fromLatin1(box), QString::fromUtf8(text));
    // Nought is tried with and without decimals, here with a comma. 1000000000.00 is one cent
    // above the limit of 999999999.99, and the eleven-digit amount lies far beyond it.
    for (const char* amount : {"0", "0,00", "99999999999", "1000000000.00"})
        refused("Edit249", amount);

    // Choosing another kind brings up a different panel with its own boxes, so the amount now goes
    // into Edit253, not Edit249.
    guitest::pickFrom(host, QStringLiteral("ComboBox46"), QStringLiteral("Tombstone"));
    ASSERT_TRUE(r.Panel39.visible());
    for (const auto& [box, text] : {std::pair{"Edit251", "Sipho Mokoena"}, {"Edit252", "8001015009087"},
                                    {"Edit254", "st046"}, {"Edit255", "J 2024/7"}})
        guitest::typeInto(host, QString::fromLatin1(box), QString::fromUtf8(text));
    for (const char* amount : {"0", "99999999999"})
        refused("Edit253", amount);
}

TEST_F(TombstonesGui, the_reprint_panel_shows_the_days_receipts_whole)
{
    // The clock must stand on the same day as the receipts' DateMod, 15 March 2024, for them to
    // count as the day's receipts.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    // Number, branch and user are the same and the payer is the difference: both must be offered,
    // so equal numbers may not be merged.
    for (const char* payer : {"Lindiwe Dube", "Sipho Ndlovu-Mthembu"})
        insert("funrec", {{"RecNr", 41}, {"what", "Funeral"}, {"branch", "Head Office"},
                          {"User", "System Administrator"}, {"Payer", payer}, {"Amount", "1500.00"},
                          {"DateMod", QDateTime(QDate(2024, 3, 15), QTime(9, 0))}, {"authname", "Nomvula"}});
    gui::MainWindowHost host(form);
    host.show();
    tombstones::FuneralReceiptsScreen& r = *form.FunReceipts;
    r.PrintReceipt1Click();
    r.Reprintfun.click();
    ASSERT_TRUE(r.Panel41.visible());
    ASSERT_EQ(r.ComboBox47.count(), 2);
    r.ComboBox47.choose(1);
    grabTo(host, QStringLiteral("funeral-receipts-reprint"));
    EXPECT_EQ(lines(layoutFaults(host, r.recfune)), "");
    EXPECT_EQ(lines(layoutFaults(host, r.Panel41)), "");
}

TEST_F(TombstonesGui, the_action_panel_with_a_question_open_and_the_returned_stones_show_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    openFirstStoneToBeDone();
    ASSERT_TRUE(s.pageOne.StoneDet.visible());
    s.pageOne.Button275.click();
    ASSERT_TRUE(s.Actions.Panel115.visible());
    EXPECT_EQ(lines(layoutFaults(host, s.Actions.Panel115)), "");
    s.Actions.Button279.onClick();
    ASSERT_TRUE(s.Actions.ActNow.visible());
    EXPECT_EQ(s.Actions.Label326.caption(), "This stone has been transported ?");
    grabTo(host, QStringLiteral("tombstones-action-question"));
    EXPECT_EQ(lines(layoutFaults(host, s.Actions.ActNow)), "");
    s.Actions.CancelStoneNext.click();
    s.Actions.Button276.click();

    s.pageOne.Button6.click();
    // Inserted with the window already open: the list is read when Button315 is clicked, so the
    // row still shows up.
    insert("tombstone", {{"Deceased", "Thandi Mokoena"}, {"StoneNr", "ST003"}, {"Branch", "Korvash"},
                         {"retname", "Piet Botha"}});
    s.Button315.click();
    ASSERT_TRUE(s.Panel128.visible());
    s.Returns->sg45.selectCell(1, 1);
    ASSERT_TRUE(s.Returns->Panel129.visible());
    grabTo(host, QStringLiteral("tombstones-returned-stones"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel128, {"Panel129"})), "");
    EXPECT_EQ(lines(layoutFaults(host, s.Returns->Panel129)), "");
}

TEST_F(TombstonesGui, the_marketing_list_with_a_funerals_details_open_shows_whole)
{
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    // Death dates are counted back from 15 March 2024, the day the clock is set to: 7 months gives
    // 15 August 2023, 9 gives 15 June 2023 and 14 gives 15 January 2023. Change both dates
    // together, or the funerals' ages shift.
    for (const auto& [deceased, reporter, months] :
         {std::tuple{"Thandi Mokoena", "Lindiwe Mokoena", 7}, std::tuple{"Sipho Ndlovu", "Nomvula Ndlovu-Mthembu", 9},
          std::tuple{"Johannes van der Merwe", "Anna van der Merwe", 14}})
        insert("funeral", {{"DecName", deceased}, {"DecId", QStringLiteral("id ") + QString::fromUtf8(deceased)},
                           {"StoneDesc", ""}, {"DeathDate", QDate(2024, 3, 15).addMonths(-months)},
                           {"ReportName", reporter}, {"ReportRel", "Daughter"}, {"Branch", "Korvash"},
                           {"ReportPhone", "0821234567"}});
    gui::MainWindowHost host(form);
    host.show();
    s.TombStClick();
    tombstones::MarketingPanel& m = *s.Marketing;
    s.Button291.click();
    ASSERT_TRUE(s.Panel120.visible());
    m.sg31.selectCell(1, 1);
    ASSERT_TRUE(m.Panel121.visible());
    m.Edit510.setText(QStringLiteral("Family will think about it"));
    m.Button293.click();
    // The first note has been saved, so the row is selected again to reopen its details. The
    // second note is typed but not saved; the two lines counted below come from the first.
    m.sg31.selectCell(1, 1);
    m.Edit510.setText(QStringLiteral("Call again in May"));
    ASSERT_EQ(m.RichEdit32.lines().size(), 2);
    grabTo(host, QStringLiteral("tombstones-marketing"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel120)), "");
    EXPECT_EQ(lines(layoutFaults(host, m.Panel121)), "");
}

TEST_F(TombstonesGui, the_order_request_shows_whole_over_the_page)
{
    gui::MainWindowHost host(form);
    host.show();
    openFirstStoneToBeDone();
    ASSERT_TRUE(s.pageOne.StoneDet.visible());
    s.pageOne.Button365.click();
    ASSERT_TRUE(s.OrderRequest.Panel24.visible());
    // The fields are filled on the model after the panel opens, so the layout is checked with
    // realistic text in the boxes and captions; no save is made.
    s.OrderRequest.Edit560.setText(QStringLiteral("4500.00"));
    s.OrderRequest.ComboBox238.setText(QStringLiteral("Client"));
    s.OrderRequest.Edit708.setText(QStringLiteral("PO88123"));
    s.OrderRequest.Label2279.setCaption(QStringLiteral("System Administrator"));
    s.OrderRequest.Label2280.setCaption(QStringLiteral("15/03/2024 10:30:05"));
    s.OrderRequest.Label2498.setCaption(QStringLiteral("System Administrator"));
    s.OrderRequest.Label2499.setCaption(QStringLiteral("15/03/2024 10:31:40"));
    grabTo(host, QStringLiteral("tombstones-order-request"));
    EXPECT_EQ(lines(layoutFaults(host, s.OrderRequest.Panel24)), "");
}

} // namespace
