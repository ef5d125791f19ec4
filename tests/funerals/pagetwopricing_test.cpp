// Page 2 of the wizard through its controls: the items priced within their
// stock bounds, the Tarvik edition's fixed coffin prices, the lowering
// devices free at the lowering moment, and the two commissions added into
// the coffin amount.

#include "funerals/pagetwopricing.h"
#include "shell/pleasewait.h"
#include "vlmwizard.h"

#include <gtest/gtest.h>

namespace {

// Both helpers work on text. An empty box and every spelling of zero become "0.00" and count as no
// charge. A whole number gains ".00", but "350.5" stays "350.5", because text that already has a
// decimal point is not padded to two places.
TEST(PageTwoAmounts, mortuary_form_and_no_lowering_charge)
{
    const struct
    {
        const char *typed, *mortuary;
        bool noCharge;
    } cases[] = {
        {"", "0.00", true},       {"0", "0.00", true},       {"0.0", "0.00", true}, {"0.00", "0.00", true},
        {"350", "350.00", false}, {"350.5", "350.5", false}, {"600", "600.00", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(funerals::mortuaryAmount(QString::fromLatin1(c.typed)), c.mortuary) << c.typed;
        EXPECT_EQ(funerals::noLoweringCharge(QString::fromLatin1(c.typed)), c.noCharge) << c.typed;
    }
}

/** A new arrangement of the Tarvik edition with page 2 in front, at Korvash. */
class PageTwo : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up only returns from that function, so the result has
        // to be asked for here before the wizard is touched.
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        // The edition is set and the clock fixed before the new arrangement is started, so nothing
        // in it depends on the day of the run. The lowering checks use the same 2 May 2024.
        form.edition = shell::Edition::Dorsql6;
        desktop.fakeClock().set(QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
        s.Arrangements1Click();
        s.pageOne.FunArr.hide();
        s.pageTwo.FunArrP2.show();
        away = &s.pageTwo.NameCof;
    }

    // All prices are passed as text, so a row can leave a bound empty. That is the default for the
    // maximum, and an empty maximum matters: the coffin check reports an error on it, while the
    // flowers check runs without one.
    void stock(const char* code, const char* description, const char* sell, const char* min, const char* max = "",
               const char* branch = "Korvash")
    {
        insert("stock", {{"stockcode", code},
                         {"description", description},
                         {"branch", branch},
                         {"SellPrice", sell},
                         {"minsell", min},
                         {"maxsell", max}});
    }
};

TEST_F(PageTwo, the_coffin_amount_has_its_heading)
{
    QStringList captions;
    // The label is found by its caption among the panel's own children, so the check holds
    // whatever the control is called.
    for (ui::Control* c : s.pageTwo.FunArrP2.children())
        if (auto* label = dynamic_cast<ui::Label*>(c))
            captions << label->caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("Amount R")));
}

TEST_F(PageTwo, coffin_amount_is_held_within_the_stock_bounds)
{
    stock("CF001", "Casket - Dome", "1500.00", "900.00", "2000.00");
    // What an unescaped "Cof%" would pick.
    stock("CF002", "Coffin - Flat Lid", "700.00", "700.00", "800.00");
    // The bounds of CF001 are 900.00 to 2000.00, so 850 is raised and 2500.00 is cut unless the
    // operator is exempt. The coffin is matched without regard to case but as a whole text: if "%"
    // or "_" worked as wildcards, CF002 would be found and its maximum would turn 850 and 900.00
    // into 800.00. "Box" has no stock row, so its 10 is only given cents.
    const struct
    {
        const char *coffin, *typed, *expected;
        bool exempt;
    } cases[] = {
        {"Casket - Dome", "850", "900.00", false},
        {"Casket - Dome", "850", "850.00", true},
        {"Casket - Dome", "2500.00", "2000.00", false},
        {"Casket - Dome", "2500.00", "2500.00", true},
        // R 984.40 as the invoice reads it, within the bounds.
        {"Casket - Dome", "984.4", "984.4", false},
        {"casket - dome", "850", "900.00", false},
        {"Cof%", "850", "850.00", false},
        {"Cof_in - Flat Lid", "900.00", "900.00", false},
        {"Box", "10", "10.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.coffin) + " " + c.typed);
        // Bea is listed in both settings and only ANN is added for an exempt row, so a list that
        // merely has an entry exempts nobody by itself.
        settings = platform::EditionSettings::parse(c.exempt ? QStringLiteral("CoffinPriceExemptOperators=Bea, ANN\n")
                                                             : QStringLiteral("CoffinPriceExemptOperators=Bea\n"));
        // Setting the text raises no operator event, so the coffin's own pricing does not fill the
        // amount before the row's value is typed.
        s.pageTwo.Coffin.setText(QString::fromLatin1(c.coffin));
        typeAndLeave(s.pageTwo.CoffinAm, QString::fromLatin1(c.typed));
        EXPECT_EQ(s.pageTwo.CoffinAm.text(), c.expected);
        // The base takes the amount after the bounds were applied. For the first row commission
        // would be reckoned from 900.00, not from the typed 850.
        EXPECT_EQ(s.pageTwo.OldCoffinam.text(), c.expected) << "the base of commission";
    }

    // A stock row without a maximum is the standard conversion error; the amount keeps its cents.
    stock("CF003", "Pine Box", "500.00", "400.00");
    // 450 is above this row's minimum of 400.00, so the conversion error can only come from the
    // empty maximum. The cents are added all the same, which is why the box reads "450.00".
    s.pageTwo.Coffin.setText(QStringLiteral("Pine Box"));
    typeAndLeave(s.pageTwo.CoffinAm, QStringLiteral("450"));
    EXPECT_EQ(lastError(), "'' is not a valid integer value");
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "450.00");
}

TEST_F(PageTwo, flowers_and_shroud_are_raised_to_their_minimum)
{
    stock("FR001", "Lilies", "150.00", "120.00");
    stock("FR002", "Roses", "990.00", "950.00");
    // The shroud's prices are written without cents because its check reads whole numbers, as the
    // last step of this test shows.
    stock("SH001", "Shroud White", "400", "350");

    s.pageTwo.Flower.setText(QStringLiteral("Lilies"));
    typeAndLeave(s.pageTwo.FlowerAm, QStringLiteral("95.00"));
    EXPECT_EQ(s.pageTwo.FlowerAm.text(), "120.00");
    s.pageTwo.Flower.setText(QStringLiteral("Roses"));
    // 1000.00 is above both the minimum and the selling price of 990.00 and still stands.
    typeAndLeave(s.pageTwo.FlowerAm, QStringLiteral("1000.00"));
    EXPECT_EQ(s.pageTwo.FlowerAm.text(), "1000.00") << "no maximum for flowers";
    // A stock code typed into the flowers box: the amount follows its selling price.
    s.pageTwo.Flower.type(QStringLiteral("FR001"));
    // The typed 1 is only a trigger: it is overwritten by the selling price of FR001.
    s.pageTwo.FlowerAm.type(QStringLiteral("1"));
    EXPECT_EQ(s.pageTwo.FlowerAm.text(), "150.00");

    s.pageTwo.Shroud.type(QStringLiteral("Shroud White"));
    leave(s.pageTwo.Shroud);
    EXPECT_EQ(s.pageTwo.ShroudAm.text(), "400");
    // Raised to the minimum exactly as stock holds it: "350" without cents, unlike the coffin and
    // flower amounts. The next step relies on this, since "350.00" cannot be read by the same
    // check.
    typeAndLeave(s.pageTwo.ShroudAm, QStringLiteral("300"));
    EXPECT_EQ(s.pageTwo.ShroudAm.text(), "350");
    // Whole rands only, as the check has always read them.
    typeAndLeave(s.pageTwo.ShroudAm, QStringLiteral("350.00"));
    EXPECT_EQ(lastError(), "'350.00' is not a valid integer value");
    EXPECT_EQ(s.pageTwo.ShroudAm.text(), "350.00");
}

TEST_F(PageTwo, tarvik_coffin_prices_by_plan_and_stock)
{
    // The row belongs to another branch than the operator's and has no bounds, yet its selling
    // price is still used for the amounts below.
    stock("CF010", "Casket - 6ft Painted", "2100.00", "", "", "Dravell");
    s.pageTwo.Coffin.setItems({QStringLiteral("Special Order"), QStringLiteral("Casket - 6ft Painted")});
    // A marker for the base of commission. The fixed plan price fills only the coffin amount and
    // leaves 1.00 standing, while a stock price is written to both boxes.
    s.pageTwo.OldCoffinam.setText(QStringLiteral("1.00"));
    const struct
    {
        // The plan price needs the exact spelling of the coffin: Luxury with "Casket - 6ft
        // Painted" gives 1900.00, but the same name in capitals falls through to the stock price
        // of 2100.00, because the stock lookup ignores case.
        const char *plan, *coffin, *amount, *base;
    } cases[] = {
        {"Luxury", "Casket - 6ft Painted", "1900.00", "1.00"},
        {"Economy", "Casket - 6ft Painted", "2100.00", "2100.00"},
        {"Luxury", "CASKET - 6FT PAINTED", "2100.00", "2100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        s.pageOne.PolTipe.setText(QString::fromLatin1(c.plan));
        s.pageTwo.CoffinAm.setText(QString());
        // Emptied so that the "0.00" expected below is seen to be written by the choice of coffin,
        // in the form the mortuary helper gives an empty text.
        s.pageTwo.MortAm.setText(QString());
        s.pageTwo.Coffin.type(QString::fromLatin1(c.coffin));
        EXPECT_EQ(s.pageTwo.CoffinAm.text(), c.amount);
        EXPECT_EQ(s.pageTwo.OldCoffinam.text(), c.base);
        EXPECT_EQ(s.pageTwo.MortAm.text(), "0.00");
        // The first two rows type the same coffin, so the box is emptied between them to make each
        // typing a real change.
        s.pageTwo.Coffin.type(QString());
    }

    // A coffin the lists do not hold stays only on the firm's policy funeral.
    s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    s.pageTwo.Coffin.type(QStringLiteral("Own Coffin"));
    EXPECT_EQ(s.pageTwo.Coffin.text(), "");
    s.pageOne.FunTipe.setText(QStringLiteral("VLM Policy"));
    s.pageTwo.Coffin.type(QStringLiteral("Own Coffin"));
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Own Coffin");

    // Other editions price nothing here.
    form.edition = shell::Edition::Default;
    s.pageTwo.CoffinAm.setText(QString());
    s.pageTwo.Coffin.type(QStringLiteral("Casket - 6ft Painted"));
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "");
}

TEST_F(PageTwo, lowering_devices_free_at_the_lowering_moment)
{
    // LD9 stands at another branch and should show up only for Head Office.
    for (auto [devid, branch] : {std::pair{"LD1", "Korvash"}, {"LD2", "Korvash"}, {"LD9", "Dravell"}})
        insert("lowerdev", {{"devid", devid}, {"branch", branch}});
    // LD1 is taken from 10:00 to 12:00. The start is a date and time, but the end is text without
    // leading zeros, so it has to be read as a moment and not compared as a string.
    insert("funeral", {{"LowerPlace", "LD1"},
                       {"LowerDate", QDateTime(QDate(2024, 5, 2), QTime(10, 0))},
                       {"lowerfin", "2024/5/2 12:0:0"}});
    s.pageTwo.LowerDate.setDate(QDate(2024, 5, 2));
    // Leaving the device box is what rebuilds its list from the date and time on the page, so the
    // time must be set first and the items read last.
    const auto offered = [this](QTime at) {
        s.pageTwo.T4.setTime(at);
        leave(s.pageTwo.LowerDev);
        return s.pageTwo.LowerDev.items();
    };
    // 11:00 lies between the start and end of LD1's lowering, so only LD2 is left; at 12:30 LD1 is
    // free again.
    EXPECT_EQ(offered(QTime(11, 0)), QStringList{"LD2"});
    EXPECT_EQ(offered(QTime(12, 30)), (QStringList{"LD1", "LD2"}));
    // The waiting window must be hidden again once the list is built.
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    form.login.UserBranch = QStringLiteral("Head Office");
    EXPECT_EQ(offered(QTime(9, 0)), (QStringList{"LD1", "LD2", "LD9"}));

    // A branch's device is charged 600; Head Office charges nothing by itself.
    s.pageTwo.LowerDev.setText(QStringLiteral("LD2"));
    leave(s.pageTwo.LowerDev);
    EXPECT_EQ(s.pageTwo.LowerAm.text(), "");
    form.login.UserBranch = QStringLiteral("Korvash");
    // A charge of zero counts as none, so it is replaced by 600 when a device is set.
    s.pageTwo.LowerAm.setText(QStringLiteral("0"));
    // The focus is moved step by step here: into the device box, then out to NameCof after the
    // text is set, so that the exit finds LD2 in the box.
    s.pageTwo.LowerDev.focus();
    s.pageTwo.LowerDev.setText(QStringLiteral("LD2"));
    s.pageTwo.NameCof.focus();
    EXPECT_EQ(s.pageTwo.LowerAm.text(), "600");
    // No charge, no device.
    typeAndLeave(s.pageTwo.LowerAm, QStringLiteral("0.00"));
    EXPECT_EQ(s.pageTwo.LowerDev.text(), "");

    // A stored arrangement keeps its list.
    s.holdArrangement(s.openArrangement());
    EXPECT_EQ(offered(QTime(11, 0)), (QStringList{"LD1", "LD2"}));

    // A lowering that starts at the very moment holds its device.
    s.holdNewArrangement();
    insert("funeral", {{"LowerPlace", "LD2"},
                       {"LowerDate", QDateTime(QDate(2024, 5, 2), QTime(13, 0))},
                       {"lowerfin", "2024/5/2 14:0:0"}});
    // LD1's lowering ended at 12:00 and LD2's starts at 13:00 exactly, so the start of the taken
    // period is inclusive.
    EXPECT_EQ(offered(QTime(13, 0)), QStringList{"LD1"});
}

/** Page 2 with a coffin amount whose exit made it the base of commission. */
class Commission : public PageTwo
{
protected:
    // Goes through the box's exit, because a plain setText leaves OldCoffinam as it was. The
    // missing-base check further down depends on that difference.
    void coffin(const char* amount) { typeAndLeave(s.pageTwo.CoffinAm, QString::fromLatin1(amount)); }
};

TEST_F(Commission, coffin_percent_adds_ten_percent_and_unticking_restores)
{
    coffin("984.40");
    // This box is the switch that shows the commission options. They appear unticked, and the
    // coffin amount changes only when one of them is used.
    s.pageTwo.CheckBox36.toggle();
    for (ui::CheckBox* b : {&s.pageTwo.CheckBox38, &s.pageTwo.CheckBox37, &s.pageTwo.CheckBox352}) {
        EXPECT_TRUE(b->visible()) << b->name().toStdString();
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
    }
    EXPECT_FALSE(s.pageTwo.Edit168.visible()) << "hidden until an option is ticked";

    // Ten percent of 984.40 is 98.44, and the two make 1082.84.
    s.pageTwo.CheckBox38.toggle();
    EXPECT_EQ(s.pageTwo.Edit168.text(), "98.44");
    EXPECT_TRUE(s.pageTwo.Edit168.visible());
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1082.84");
    // The toggle has no effect while an option is ticked, so the options cannot be hidden with a
    // commission still inside the coffin amount.
    s.pageTwo.CheckBox36.toggle();
    EXPECT_TRUE(s.pageTwo.CheckBox36.checked()) << "the switch waits until no option is ticked";

    s.pageTwo.CheckBox38.toggle();
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "984.40");
    EXPECT_FALSE(s.pageTwo.Edit168.visible());
    EXPECT_TRUE(s.pageTwo.CheckBox36.enabled());
    s.pageTwo.CheckBox36.toggle();
    EXPECT_FALSE(s.pageTwo.CheckBox38.visible());
    EXPECT_FALSE(s.pageTwo.CheckBox352.visible());
}

TEST_F(Commission, two_percentages_and_leaving_either_amount_rebuilds_from_the_base)
{
    coffin("1900.00");
    s.pageTwo.CheckBox36.toggle();
    s.pageTwo.CheckBox38.toggle();
    EXPECT_EQ(s.pageTwo.Edit168.text(), "190.00");
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "2090.00");
    // The second commission is reckoned on the amount that already holds the first: ten percent of
    // 2090.00 is 209.00, not 190.00.
    s.pageTwo.CheckBox352.toggle();
    s.pageTwo.CheckBox353.toggle();
    EXPECT_EQ(s.pageTwo.Edit353.text(), "209.00");
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "2299.00");
    for (ui::Edit* amount : {&s.pageTwo.Edit168, &s.pageTwo.Edit353}) {
        // Each exit adds up afresh: 1900.00 + 190.00 + 209.00 = 2299.00. If it added to the coffin
        // amount as it stands, every visit to a box would raise the price.
        leave(*amount);
        EXPECT_EQ(s.pageTwo.CoffinAm.text(), "2299.00") << amount->name().toStdString();
    }
}

TEST_F(Commission, a_fixed_amount_and_the_switch_to_a_percentage)
{
    coffin("1000.00");
    s.pageTwo.CheckBox36.toggle();
    s.pageTwo.CheckBox37.toggle();
    EXPECT_TRUE(s.pageTwo.Edit168.visible());
    EXPECT_FALSE(s.pageTwo.CheckBox36.enabled());
    // The commission box is given cents on exit, then added to the base: 1000.00 + 150.00.
    typeAndLeave(s.pageTwo.Edit168, QStringLiteral("150"));
    EXPECT_EQ(s.pageTwo.Edit168.text(), "150.00");
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1150.00");

    // The percentage is taken of the coffin amount before the fixed amount.
    s.pageTwo.CheckBox38.toggle();
    // The two kinds of first commission exclude each other, so ticking the percentage unticks the
    // fixed amount. The result is 10% of 1000.00, not 10% of 1150.00, which would be 115.00.
    EXPECT_FALSE(s.pageTwo.CheckBox37.checked());
    EXPECT_EQ(s.pageTwo.Edit168.text(), "100.00");
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1100.00");

    // Unticking the second "Fixed Amount" before its percentage was used changes nothing;
    // its amount, still typed, counts when an amount is left.
    s.pageTwo.CheckBox352.toggle();
    s.pageTwo.CheckBox354.toggle();
    typeAndLeave(s.pageTwo.Edit353, QStringLiteral("20.00"));
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1120.00");
    s.pageTwo.CheckBox354.toggle();
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1120.00");
    // The sum is 1000.00 + 100.00 + 20.00. The second box counts by its text here, although its
    // option is no longer ticked.
    leave(s.pageTwo.Edit168);
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1120.00");
}

TEST_F(Commission, fees_come_back_and_a_new_arrangement_starts_clear)
{
    coffin("1000.00");
    s.pageTwo.AdminAm.setText(QStringLiteral("180"));
    s.pageTwo.HandAm.setText(QStringLiteral("100"));
    s.pageTwo.CheckBox36.toggle();
    s.pageTwo.CheckBox38.toggle();
    // Changed while the option is ticked, so that the 180 read after unticking can only be the
    // remembered fee. An edit made in between is lost.
    s.pageTwo.AdminAm.setText(QStringLiteral("200"));
    s.pageTwo.CheckBox38.toggle();
    EXPECT_EQ(s.pageTwo.AdminAm.text(), "180");
    EXPECT_EQ(s.pageTwo.HandAm.text(), "100");

    // The option is ticked again so that the new arrangement starts from a page with a live
    // commission and a locked switch, all of which has to be cleared.
    s.pageTwo.CheckBox38.toggle();
    s.Arrangements1Click();
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "");
    EXPECT_EQ(s.pageTwo.coffinBeforeCommission(), "0");
    EXPECT_TRUE(s.pageTwo.CheckBox36.enabled());
    for (ui::CheckBox* b :
         {&s.pageTwo.CheckBox36, &s.pageTwo.CheckBox37, &s.pageTwo.CheckBox38, &s.pageTwo.CheckBox352})
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
}

TEST_F(Commission, sums_keep_two_decimals_and_a_missing_base_is_the_coffin_amount)
{
    // Both sums would suffer from a short number format: 1234567.89 needs nine digits, and 0.05
    // needs its leading zero and both decimals.
    const struct
    {
        const char *base, *commission, *coffin;
    } cases[] = {
        {"0.00", "0.05", "0.05"},
        {"1234567.00", "0.89", "1234567.89"},
    };
    s.pageTwo.CheckBox36.toggle();
    s.pageTwo.CheckBox37.toggle();
    for (const auto& c : cases) {
        s.pageTwo.OldCoffinam.setText(QString::fromLatin1(c.base));
        // An amount left in the second commission box would be added to the sum as well, whatever
        // is ticked.
        s.pageTwo.Edit353.setText(QString());
        typeAndLeave(s.pageTwo.Edit168, QString::fromLatin1(c.commission));
        EXPECT_EQ(s.pageTwo.CoffinAm.text(), c.coffin) << c.base;
    }

    // The plan's default coffin amount, never left: it becomes the base, once.
    s.pageTwo.OldCoffinam.setText(QString());
    s.pageTwo.CoffinAm.setText(QStringLiteral("500.00"));
    // The second round guards the word "once": if the coffin amount were taken as the base again,
    // it would give 550.00 + 50.00 = 600.00.
    for (int twice = 0; twice < 2; ++twice) {
        typeAndLeave(s.pageTwo.Edit168, QStringLiteral("50"));
        EXPECT_EQ(s.pageTwo.CoffinAm.text(), "550.00");
    }
    EXPECT_EQ(s.pageTwo.OldCoffinam.text(), "500.00");

    // More than the amounts hold: the standard conversion error, the coffin amount as it was.
    typeAndLeave(s.pageTwo.Edit168, QStringLiteral("99999999999999999.00"));
    EXPECT_EQ(lastError(), "'99999999999999999.00' is not a valid integer value");
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "550.00");
}

TEST_F(Commission, a_stored_arrangements_first_fixed_amount_only_opens_its_box)
{
    s.holdArrangement(s.openArrangement());
    // Written without cents so that any rebuilding of the amount would show. The 150.00 is already
    // part of the 1150, and adding it again would give 1300.00.
    s.pageTwo.CoffinAm.setText(QStringLiteral("1150"));
    s.pageTwo.Edit168.setText(QStringLiteral("150.00"));
    s.pageTwo.CheckBox36.toggle();
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1150") << "the stored coffin amount as it was";
    s.pageTwo.CheckBox37.toggle();
    EXPECT_EQ(s.pageTwo.Edit168.text(), "");
    EXPECT_TRUE(s.pageTwo.Edit168.visible());
    // In a new arrangement the same tick locks the switch; here it stays enabled.
    EXPECT_TRUE(s.pageTwo.CheckBox36.enabled());
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1150");
}

} // namespace
