// Page 3's own fields: the package options, the upgrade amounts within the
// coffin's stock bounds, the coffin unit and its received date, the
// sleep-out amount, the notes, the lowering-device warning, and the
// deceased's receipts.

#include "data/data.h"
#include "funerals/pagethreefields.h"
#include "funerals/stockprices.h"
#include "tombstones/funeralreceipts.h"
#include "ui/wholenumber.h"
#include "funerals/vlmwizard.h"

#include <gtest/gtest.h>

namespace {

// The amount comes back as text with two decimals: a leading R and spaces are dropped, so "R 1
// 500" gives "1500.00", and a single decimal is padded, so "150.5" gives "150.50".
TEST(PageThreeFieldRules, sleep_out_amount_keeps_typed_cents)
{
    const struct
    {
        // An empty or blank box yields "000.00", with three zeros before the point, while a typed
        // "0" yields "0.00". Both count as valid input.
        const char *typed, *kept;
    } cases[] = {
        {"", "000.00"}, {"  ", "000.00"}, {"150", "150.00"},     {"R150", "150.00"},
        {"150.50", "150.50"}, {"150.5", "150.50"}, {"R 1 500", "1500.00"}, {"0", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::sleepOutAmount(QString::fromLatin1(c.typed)), c.kept) << c.typed;
    // A third decimal is refused rather than rounded. A lone "R" is refused too, although an empty
    // box is accepted: once something is typed, it has to contain a number.
    for (const char* refused : {"150.505", "R"})
        EXPECT_THROW(funerals::sleepOutAmount(QString::fromLatin1(refused)), ui::NotWholeNumber) << refused;
}

// The function returns text. An amount inside the bounds comes back exactly as typed, one outside
// them is replaced by the bound's own text, and an exempt operator's amount passes through.
TEST(PageThreeFieldRules, coffin_amounts_are_held_within_bounds_read_as_the_invoice_reads_them)
{
    // The order is selling price, minimum, maximum, as in the fixture's stock(). The selling price
    // plays no part in the results expected here; only the last two hold the amount.
    const funerals::StockPrices dome{"3200.00", "2500.00", "9000.00"};
    const struct
    {
        const char* typed;
        bool exempt;
        const char* held;
    } cases[] = {
        {"100.00", false, "2500.00"},
        {"100.00", true, "100.00"},
        // The digits alone would make this R 250.05, under the minimum.
        {"2500.5", false, "2500.5"},
        {"2499.99", false, "2500.00"},
        {"9000.00", false, "9000.00"},
        {"9000.01", false, "9000.00"},
        {"12000.00", true, "12000.00"},
    };
    // Comparison is by value, cents included: "2499.99" is one cent short and becomes "2500.00",
    // "9000.01" drops to "9000.00", and "2500.5" lies inside and keeps its single decimal.
    for (const auto& c : cases)
        EXPECT_EQ(funerals::heldWithinBounds(QString::fromLatin1(c.typed), dome, c.exempt), c.held)
            << c.typed << (c.exempt ? " exempt" : "");

    EXPECT_EQ(funerals::heldWithinBounds(QStringLiteral("100.00"), std::nullopt, false), "100.00") << "no stock row";
    // Having no stock row removes the bounds but not the check of the typed text: three decimals
    // still throw.
    EXPECT_THROW(funerals::heldWithinBounds(QStringLiteral("1.234"), std::nullopt, false), ui::NotWholeNumber);
    // An empty maximum is not read as "no limit". For an operator who is held to the bounds it
    // throws, even though 450.00 lies above the minimum of 400.00; for an exempt one the same row
    // does no harm, and the amount is returned.
    const funerals::StockPrices noMaximum{"500.00", "400.00", ""};
    EXPECT_THROW(funerals::heldWithinBounds(QStringLiteral("450.00"), noMaximum, false), ui::NotWholeNumber);
    EXPECT_EQ(funerals::heldWithinBounds(QStringLiteral("450.00"), noMaximum, true), "450.00");
}

/** A new Tarvik cash funeral of Korvash, page 3 built from page 2 on a Wednesday morning. */
class PageThreeFields : public funeraltest::VlmWizard
{
protected:
    // The base set-up has to run first, as it provides the database and screens used below. A
    // fatal assertion inside it only leaves that function, hence the check for failure before
    // going on.
    void SetUp() override
    {
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Korvash"}, {"funinv", "00417"}});
        // 8 May 2024 is the Wednesday. Pages 1 and 2 are filled in before the two Next clicks,
        // because page 3 is built from what they hold at that moment.
        startOnTransportPage(QDateTime(QDate(2024, 5, 8), QTime(8, 0)));
        s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
        s.pageOne.FunName.setText(QStringLiteral("Thandi Mokoena"));
        s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
        s.pageTwo.Coffin.setText(QStringLiteral("Painted Coffin - 6ft"));
        s.pageTwo.CoffinAm.setText(QStringLiteral("2500.00"));
        s.transportPage.nextpag2.click();
        s.pageTwo.NextP2.click();
        // Stops here if a Next was refused, so that the tests do not run against a page that was
        // never reached.
        ASSERT_EQ(front(), "FunArrP3");
        // The control that takes the focus when a test has to leave a box, as enterUnitList()
        // does.
        away = &s.pageThree.Arrange;
    }

    /** The page's re-totals so far: each writes page 2's Next audit row. */
    int retotals() { return auditCount(QStringLiteral("Funeral p2 next Thandi Mokoena")); }

    void unit(const char* itemnr, const char* description, QDate received = QDate(2024, 2, 1))
    {
        insert("stockitem",
               {{"itemnr", itemnr}, {"description", description}, {"branch", "Korvash"}, {"daterec", received}});
    }

    // The row belongs to Dravell although the funeral is Korvash's, and the upgrade test still
    // expects its price, so finding a coffin's price does not depend on the arrangement's branch.
    // The arguments run selling price, minimum, maximum.
    void stock(const char* description, const char* sell, const char* min, const char* max)
    {
        insert("stock", {{"stockcode", "CF100"},
                         {"description", description},
                         {"branch", "Dravell"},
                         {"SellPrice", sell},
                         {"minsell", min},
                         {"maxsell", max}});
    }

    /** The operator enters the coffin unit list afresh. */
    void enterUnitList()
    {
        // The focus goes elsewhere first, so that focusing the list is a real entry even when the
        // previous call left it focused.
        away->focus();
        s.pageThree.ComboBox236.focus();
    }
};

// The total is the package price for the ticked options plus the transport amount: 6500 + 850 =
// 7350 for the plain deal, 22000 + 1200 = 23200 for the dome with both options.
TEST_F(PageThreeFields, package_options_total_the_package_with_its_transport)
{
    s.pageThree.CheckBox541.show();
    s.pageThree.CheckBox542.show();
    const struct
    {
        const char *package, *transport;
        bool lowering, executive;
        // A transport amount of "85" is tidied to "85.00" and added, giving 6585. A single "5" is
        // left as typed and adds nothing, so the total stays at 6500.
        const char *transportAfter, *total;
    } cases[] = {
        {"Adult Plain Deal Coffin", "850", true, false, "850.00", "Total      R 7350.00"},
        {"Adult Plain Deal Coffin", "850", false, true, "850.00", "Total      R 7350.00"},
        {"Adult Super Dome", "1200.00", true, true, "1200.00", "Total      R 23200.00"},
        {"Adult Plain Deal Coffin", "85", true, false, "85.00", "Total      R 6585.00"},
        {"Adult Plain Deal Coffin", "5", true, false, "5", "Total      R 6500.00"},
        {"Pine Quatro Coffin", "", false, true, "", "Total      R 10900.00"},
        {"Not a package deal", "850", true, false, "850.00", "Total      R 1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " " + c.transport);
        s.pageThree.CheckBox541.setChecked(false);
        s.pageThree.CheckBox542.setChecked(false);
        s.pageOne.ComboBox259.setText(QString::fromLatin1(c.package));
        s.transportPage.Edit194.setText(QString::fromLatin1(c.transport));
        // A marker that no package adds up to. It is set after the unticking, so that nothing
        // written by that step can be mistaken for a result; a name that is not a package must
        // leave it at R 1.00, though its transport is still tidied.
        s.pageThree.Total.setCaption(QStringLiteral("Total      R 1.00"));
        if (c.lowering)
            s.pageThree.CheckBox541.click();
        if (c.executive)
            s.pageThree.CheckBox542.click();
        EXPECT_EQ(s.transportPage.Edit194.text(), c.transportAfter);
        EXPECT_EQ(s.pageThree.Total.caption(), c.total);
    }
    // Unticking counts again: the one option left.
    s.pageThree.CheckBox541.setChecked(false);
    s.pageOne.ComboBox259.setText(QStringLiteral("Adult Super Dome"));
    s.transportPage.Edit194.setText(QString());
    // Lowering device on, executive on, lowering device off again: only the executive option
    // remains. With no transport the dome then costs 19000, against 22000 with both options.
    s.pageThree.CheckBox541.click();
    s.pageThree.CheckBox542.click();
    s.pageThree.CheckBox541.click();
    EXPECT_EQ(s.pageThree.Total.caption(), "Total      R 19000.00");
    // Ticking options only recalculates the screen; no arrangement is stored by it.
    EXPECT_EQ(rowCount("funeral"), 0);
}

TEST_F(PageThreeFields, the_upgrade_coffin_is_priced_from_stock_and_held_within_its_bounds)
{
    stock("Casket - Super Dome", "3200.00", "2500.00", "9000.00");
    // Only the dome has a stock row. "Casket - Unlisted" can be chosen but has no price or bounds,
    // which the later steps rely on.
    s.pageThree.ComboBox105.setItems({"", "Casket - Super Dome", "Casket - Unlisted"});
    const int before = retotals();
    // Choosing a coffin copies its selling price to both amount boxes, moves the focus to the
    // amount so it can be changed, and re-totals exactly once.
    s.pageThree.ComboBox105.choose(QStringLiteral("Casket - Super Dome"));
    EXPECT_EQ(s.pageThree.Edit406.text(), "3200.00");
    EXPECT_EQ(s.pageTwo.OldCoffinam.text(), "3200.00");
    EXPECT_TRUE(s.pageThree.Edit406.focused());
    EXPECT_EQ(retotals(), before + 1);
    EXPECT_EQ(s.pageThree.Label1927.caption(), "2000.00") << "less the policy's own coffin";

    // The cases run through the box's exit, which adds the tidying that heldWithinBounds() leaves
    // out: "9500" from a management operator becomes "9500.00". An emptied box becomes ".00" and
    // is not raised to the minimum.
    const struct
    {
        const char* typed;
        bool management;
        const char* held;
    } cases[] = {
        {"100.00", false, "2500.00"},
        {"100.00", true, "100.00"},
        {"2500.5", false, "2500.5"},
        {"9500", false, "9000.00"},
        {"9500", true, "9500.00"},
        {"", false, ".00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.management ? " management" : ""));
        // Bea is on both lists and only ANN is added, so the exemption has to come from the
        // signed-in operator's own name and not from the setting merely being present.
        settings = platform::EditionSettings::parse(c.management ? QStringLiteral("ManagementOperators=Bea, ANN\n")
                                                                 : QStringLiteral("ManagementOperators=Bea\n"));
        typeAndLeave(s.pageThree.Edit406, QString::fromLatin1(c.typed));
        EXPECT_EQ(s.pageThree.Edit406.text(), c.held);
    }
    // The policy's own coffin counts for 1200: 3200 - 1200 gave the 2000.00 above, and 2600 - 1200
    // gives 1400.00 here.
    typeAndLeave(s.pageThree.Edit406, QStringLiteral("2600"));
    EXPECT_EQ(s.pageThree.Label1927.caption(), "1400.00") << "re-totalled on leaving";

    // A coffin the register does not hold keeps its price and the amount as typed.
    s.pageThree.ComboBox105.choose(QStringLiteral("Casket - Unlisted"));
    EXPECT_EQ(s.pageThree.Edit406.text(), "2600.00");
    // Far below the dome's minimum of 2500.00, yet kept: the bounds of the coffin chosen earlier
    // must not carry over to one without a stock row.
    typeAndLeave(s.pageThree.Edit406, QStringLiteral("10"));
    EXPECT_EQ(s.pageThree.Edit406.text(), "10.00");
    // No item chosen: nothing priced, still focused and re-totalled.
    const int now = retotals();
    s.pageThree.ComboBox105.setItemIndex(-1);
    // The handler is called directly to run the change with no item selected, a state that
    // choose() with a name cannot produce.
    s.pageThree.ComboBox105.onChange();
    EXPECT_EQ(s.pageThree.Edit406.text(), "10.00");
    EXPECT_EQ(retotals(), now + 1);
}

TEST_F(PageThreeFields, the_other_upgrade_amounts_retotal_on_leaving)
{
    // With the coffin amount empty, the upgrade total consists of the one box under test, so 450
    // typed must show as 450.00.
    s.pageThree.Edit406.setText(QString());
    for (ui::Edit* amount : {&s.pageThree.Edit407, &s.pageThree.Edit409, &s.pageThree.Edit410}) {
        SCOPED_TRACE(amount->name().toStdString());
        // All three are emptied, the tested one included, so the amount typed in the previous
        // round is not added to this one.
        for (ui::Edit* other : {&s.pageThree.Edit407, &s.pageThree.Edit409, &s.pageThree.Edit410})
            other->setText(QString());
        const int before = retotals();
        typeAndLeave(*amount, QStringLiteral("450"));
        EXPECT_EQ(retotals(), before + 1);
        EXPECT_EQ(s.pageThree.Label1927.caption(), "450.00");
        EXPECT_EQ(amount->text(), "450") << "left as typed";
    }
}

// The coffin is looked for in a fixed order: the upgrade list if it is shown and has a non-empty
// entry, then the package list, then the coffin typed on page 2. One unit is stored for each, so
// the number listed tells which source won.
TEST_F(PageThreeFields, a_new_arrangement_lists_the_free_units_of_its_coffin_on_entering)
{
    unit("G-1", "Painted Coffin - 6ft", QDate(2024, 1, 5));
    unit("P-1", "Foil Coffin - 3Tier");
    unit("U-1", "Casket - Super Dome", QDate(2024, 4, 2));
    s.pageThree.ComboBox105.setItems({"", "Casket - Super Dome"});
    // An entry from before, which must disappear: entering replaces the list rather than adding to
    // it.
    s.pageThree.ComboBox236.setItems({"stale"});

    enterUnitList();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), QStringList{"G-1"}) << "the page-2 coffin";

    s.pageTwo.ComboBox189.setItems({"Foil Coffin - 3Tier"});
    s.pageTwo.ComboBox189.setItemIndex(0);
    enterUnitList();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), QStringList{"P-1"}) << "the package coffin";

    s.pageThree.ComboBox105.setItemIndex(1);
    enterUnitList();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), QStringList{"U-1"}) << "the upgrade coffin";
    s.pageThree.ComboBox105.hide();
    enterUnitList();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), QStringList{"P-1"}) << "an upgrade list not shown counts for nothing";
    s.pageThree.ComboBox105.show();
    s.pageThree.ComboBox105.setItemIndex(0);
    enterUnitList();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), QStringList{"P-1"}) << "the empty entry is no upgrade";

    // The received date follows the choice, and empties for a number the register does not hold.
    s.pageThree.ComboBox105.setItemIndex(1);
    enterUnitList();
    s.pageThree.ComboBox236.choose(QStringLiteral("U-1"));
    EXPECT_EQ(s.pageThree.Label2908.caption(), "02/04/2024");
    s.pageThree.ComboBox236.type(QStringLiteral("U-9"));
    EXPECT_EQ(s.pageThree.Label2908.caption(), "");
    // G-1 is not among the units listed for the upgrade coffin, but its date still appears. The
    // date is looked up by the number in the register, not in the list's entries.
    s.pageThree.ComboBox236.type(QStringLiteral("G-1"));
    EXPECT_EQ(s.pageThree.Label2908.caption(), "05/01/2024");
    s.pageThree.ComboBox236.type(QString());
    EXPECT_EQ(s.pageThree.Label2908.caption(), "");

    // An opened arrangement keeps the list it was loaded with.
    s.holdArrangement(s.openArrangement());
    // X-9 has no stock unit behind it, so a refill on entering would remove it.
    s.pageThree.ComboBox236.setItems({"X-9"});
    enterUnitList();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), QStringList{"X-9"});
}

TEST_F(PageThreeFields, sleep_out_amount_left_is_tidied_and_retotalled)
{
    s.pageThree.Edit411.show();
    const struct
    {
        const char *typed, *kept;
    } cases[] = {{"", "000.00"}, {"R150", "150.00"}, {"150.50", "150.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = retotals();
        // Puts other text in the box first, so that the empty case is a real change too.
        s.pageThree.Edit411.setText(QStringLiteral("x"));
        typeAndLeave(s.pageThree.Edit411, QString::fromLatin1(c.typed));
        EXPECT_EQ(s.pageThree.Edit411.text(), c.kept);
        EXPECT_EQ(retotals(), before + 1);
    }
    const int before = retotals();
    // A refused amount is reported as an error and does not escape from the exit as an exception.
    // The text stays for correction, and the re-total is skipped because there is no valid amount
    // to count.
    typeAndLeave(s.pageThree.Edit411, QStringLiteral("150.505"));
    EXPECT_EQ(lastError(), "'150.505' is not a valid integer value");
    EXPECT_EQ(s.pageThree.Edit411.text(), "150.505") << "nothing lost";
    EXPECT_EQ(retotals(), before);
}

TEST_F(PageThreeFields, additional_notes_show_exactly_while_ticked)
{
    EXPECT_FALSE(s.pageThree.RichEdit5.visible());
    s.pageThree.CheckBox61.click();
    EXPECT_TRUE(s.pageThree.RichEdit5.visible());
    s.pageThree.CheckBox61.click();
    EXPECT_FALSE(s.pageThree.RichEdit5.visible());
    // Ticked a third time so that the notes are showing when the new arrangement starts; otherwise
    // the last check would pass without anything being reset.
    s.pageThree.CheckBox61.click();
    s.Arrangements1Click();
    EXPECT_FALSE(s.pageThree.RichEdit5.visible()) << "a new arrangement starts without notes";
}

TEST_F(PageThreeFields, the_lowering_device_warning_ok_saves_again_and_cancel_only_hides)
{
    std::vector<bool> saves;
    // Takes the place of the page's own save, so nothing is stored. Each run records whether the
    // device was already accepted at that moment, which checks both the number of saves and that
    // the flag is set before the save starts.
    s.pageThree.SaveFunArr.onClick = [&] { saves.push_back(s.deviceProblemAccepted()); };
    for (ui::Label* line : {&s.deviceWarning.DevProbLine1, &s.deviceWarning.DevProbLine2, &s.deviceWarning.DevProbLine3,
                            &s.deviceWarning.DevProbLine4})
        EXPECT_EQ(line->fontColour(), ui::colour::Red);
    EXPECT_EQ(QStringList({s.deviceWarning.DevProbLine1.caption(), s.deviceWarning.DevProbLine2.caption(),
                           s.deviceWarning.DevProbLine3.caption(), s.deviceWarning.DevProbLine4.caption()}),
              (QStringList{"Selected lowering device not found or", "device needs service.",
                           "Click 'OK' to use this device anyway,",
                           "or click 'Cancel' to go back and select another device"}));

    s.deviceWarning.DevProb.show();
    s.deviceWarning.LowDevCan.click();
    EXPECT_FALSE(s.deviceWarning.DevProb.visible());
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(s.deviceProblemAccepted());

    s.deviceWarning.DevProb.show();
    s.deviceWarning.LowDevOk.click();
    EXPECT_EQ(saves, std::vector<bool>{true}) << "the save runs once, with the device accepted";
    EXPECT_TRUE(s.deviceProblemAccepted());
    s.Arrangements1Click();
    EXPECT_FALSE(s.deviceProblemAccepted()) << "until the next new arrangement";
}

TEST_F(PageThreeFields, view_receipts_shows_the_first_two_of_the_deceased)
{
    const QDateTime at(QDate(2024, 5, 3), QTime(10, 15));
    // The first entry spells out the tuple and so fixes the type for the plain braces after it.
    // The last value is added as days to 3 May, giving receipts on the 3rd, 4th and 5th.
    for (auto [nr, amount, user, day] : {std::tuple{"501", "1500.00", "Bea", 0}, {"502", "250.00", "Ann", 1},
                                         {"503", "90.00", "Bea", 2}})
        insert("funrec", {{"RecNr", nr}, {"decid", "6501015800081"}, {"Amount", amount}, {"User", user},
                          {"DateMod", at.addDays(day)}, {"what", "Funeral"}});
    // Another deceased's receipt, which must not appear in the grid.
    insert("funrec", {{"RecNr", "600"}, {"decid", "7001010000000"}, {"Amount", "10.00"}, {"User", "Cy"}});
    form.member.CurrentMem = QStringLiteral("00004321");
    s.holdArrangement(42);
    // The button is disabled on a new arrangement, so it is enabled by hand here after the
    // arrangement number is set. That number, 42, ends the audit text checked below.
    s.pageThree.ViewRec.setEnabled(true);
    // Old text in the row after the two that are filled. The view has to blank it, and must not
    // put the third receipt, 503, there.
    s.pageThree.FunRecGrid.setRowCells(3, {"old", "old", "old", "old"});

    s.pageOne.FunId.setText(QStringLiteral("6501015800081"));
    s.pageThree.ViewRec.click();
    EXPECT_TRUE(s.pageThree.FunRecGrid.visible());
    EXPECT_EQ(s.pageThree.FunRecGrid.rowCells(0), (QStringList{"Date", "Receipt Nr.", "Amount", "Operator"}));
    EXPECT_EQ(s.pageThree.FunRecGrid.rowCells(1), (QStringList{"03/05/2024", "501", "1500.00", "Bea"}));
    EXPECT_EQ(s.pageThree.FunRecGrid.rowCells(2), (QStringList{"04/05/2024", "502", "250.00", "Ann"}));
    EXPECT_EQ(s.pageThree.FunRecGrid.rowCells(3), (QStringList{"", "", "", ""}));
    data::Query q(db(), QStringLiteral("SELECT Member FROM accesslog WHERE Description = 'Funeral receipts viewed 42'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("Member").asString(), "00004321");

    // Any cell closes it, a heading too.
    s.pageThree.FunRecGrid.selectCell(2, 1);
    EXPECT_FALSE(s.pageThree.FunRecGrid.visible());
    s.pageThree.ViewRec.click();
    s.pageThree.FunRecGrid.selectCell(0, 0);
    EXPECT_FALSE(s.pageThree.FunRecGrid.visible());
    s.pageThree.ViewRec.click();
    s.pageThree.FunRecGrid.clickFixedCell(3, 0);
    EXPECT_FALSE(s.pageThree.FunRecGrid.visible());

    // Nobody's receipts: the headings over empty rows.
    s.pageOne.FunId.setText(QStringLiteral("8001010000000"));
    s.pageThree.ViewRec.click();
    EXPECT_EQ(s.pageThree.FunRecGrid.rowCells(0), (QStringList{"Date", "Receipt Nr.", "Amount", "Operator"}));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(s.pageThree.FunRecGrid.rowCells(row), (QStringList{"", "", "", ""})) << row;
    // One audit row for each of the four clicks on the button, including the last, which found no
    // receipts.
    EXPECT_EQ(auditCount(QStringLiteral("Funeral receipts viewed 42")), 4);
}

TEST_F(PageThreeFields, view_receipts_waits_for_a_stored_arrangement)
{
    EXPECT_FALSE(s.pageThree.ViewRec.enabled());
    s.pageThree.ViewRec.click();
    EXPECT_FALSE(s.pageThree.FunRecGrid.visible());
}

// The button is enabled by page 2's Next, not at the moment the number or the right changes, so
// NextP2Click() has to run again after each change.
TEST_F(PageThreeFields, issue_receipt_needs_an_authorisation_and_right_27_and_opens_the_receipts_screen)
{
    tombstones::FuneralReceiptsScreen& receipts = *form.FunReceipts;
    EXPECT_FALSE(s.pageThree.IssueFunRec.enabled()) << "no authorisation number";
    s.pageThree.IssueFunRec.click();
    EXPECT_FALSE(receipts.recfune.visible());

    s.pageThree.AuthNo.setText(QStringLiteral("123456"));
    // Rights are counted from 1 and the string from 0, so right 27 is the character at index 26;
    // '1' grants it and '0' withholds it.
    form.login.SecureString[26] = QLatin1Char('0');
    s.NextP2Click();
    EXPECT_FALSE(s.pageThree.IssueFunRec.enabled()) << "without right 27";

    form.login.SecureString[26] = QLatin1Char('1');
    s.NextP2Click();
    ASSERT_TRUE(s.pageThree.IssueFunRec.enabled());
    // Text from an earlier receipt, to show that opening the screen from here clears its boxes.
    receipts.Edit245.setText(QStringLiteral("left over"));
    s.pageThree.IssueFunRec.click();
    EXPECT_TRUE(receipts.recfune.visible());
    EXPECT_EQ(receipts.ComboBox46.text(), "Select Here !");
    EXPECT_EQ(receipts.Edit245.text(), "") << "nothing of the arrangement is filled in";
    EXPECT_EQ(auditCount(QStringLiteral("Funeral Receipt Started.")), 1);
}

} // namespace
