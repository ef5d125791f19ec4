// Page 2 of the wizard through its controls: the items priced within their
// stock bounds, the Tarvik edition's fixed coffin prices, the lowering
// devices free at the lowering moment, and the two commissions added into
// the coffin amount.

#include "funerals/pagetwopricing.h"
#include "shell/pleasewait.h"
#include "vlmwizard.h"

#include <gtest/gtest.h>

namespace {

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
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        form.edition = app::Edition::Dorsql6;
        desktop.fakeClock().set(QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
        s.Arrangements1Click();
        s.pageOne.FunArr.hide();
        s.FunArrP2.show();
        away = &s.NameCof;
    }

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
    for (ui::Control* c : s.FunArrP2.children())
        if (auto* label = dynamic_cast<ui::Label*>(c))
            captions << label->caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("Amount R")));
}

TEST_F(PageTwo, coffin_amount_is_held_within_the_stock_bounds)
{
    stock("CF001", "Casket - Dome", "1500.00", "900.00", "2000.00");
    // What an unescaped "Cof%" would pick.
    stock("CF002", "Coffin - Flat Lid", "700.00", "700.00", "800.00");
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
        settings = platform::EditionSettings::parse(c.exempt ? QStringLiteral("CoffinPriceExemptOperators=Bea, ANN\n")
                                                             : QStringLiteral("CoffinPriceExemptOperators=Bea\n"));
        s.Coffin.setText(QString::fromLatin1(c.coffin));
        typeAndLeave(s.CoffinAm, QString::fromLatin1(c.typed));
        EXPECT_EQ(s.CoffinAm.text(), c.expected);
        EXPECT_EQ(s.OldCoffinam.text(), c.expected) << "the base of commission";
    }

    // A stock row without a maximum is the standard conversion error; the amount keeps its cents.
    stock("CF003", "Pine Box", "500.00", "400.00");
    s.Coffin.setText(QStringLiteral("Pine Box"));
    typeAndLeave(s.CoffinAm, QStringLiteral("450"));
    EXPECT_EQ(lastError(), "'' is not a valid integer value");
    EXPECT_EQ(s.CoffinAm.text(), "450.00");
}

TEST_F(PageTwo, flowers_and_shroud_are_raised_to_their_minimum)
{
    stock("FR001", "Lilies", "150.00", "120.00");
    stock("FR002", "Roses", "990.00", "950.00");
    stock("SH001", "Shroud White", "400", "350");

    s.Flower.setText(QStringLiteral("Lilies"));
    typeAndLeave(s.FlowerAm, QStringLiteral("95.00"));
    EXPECT_EQ(s.FlowerAm.text(), "120.00");
    s.Flower.setText(QStringLiteral("Roses"));
    typeAndLeave(s.FlowerAm, QStringLiteral("1000.00"));
    EXPECT_EQ(s.FlowerAm.text(), "1000.00") << "no maximum for flowers";
    // A stock code typed into the flowers box: the amount follows its selling price.
    s.Flower.type(QStringLiteral("FR001"));
    s.FlowerAm.type(QStringLiteral("1"));
    EXPECT_EQ(s.FlowerAm.text(), "150.00");

    s.Shroud.type(QStringLiteral("Shroud White"));
    leave(s.Shroud);
    EXPECT_EQ(s.ShroudAm.text(), "400");
    typeAndLeave(s.ShroudAm, QStringLiteral("300"));
    EXPECT_EQ(s.ShroudAm.text(), "350");
    // Whole rands only, as the check has always read them.
    typeAndLeave(s.ShroudAm, QStringLiteral("350.00"));
    EXPECT_EQ(lastError(), "'350.00' is not a valid integer value");
    EXPECT_EQ(s.ShroudAm.text(), "350.00");
}

TEST_F(PageTwo, tarvik_coffin_prices_by_plan_and_stock)
{
    stock("CF010", "Casket - 6ft Painted", "2100.00", "", "", "Dravell");
    s.Coffin.setItems({QStringLiteral("Special Order"), QStringLiteral("Casket - 6ft Painted")});
    s.OldCoffinam.setText(QStringLiteral("1.00"));
    const struct
    {
        const char *plan, *coffin, *amount, *base;
    } cases[] = {
        {"Luxury", "Casket - 6ft Painted", "1900.00", "1.00"},
        {"Economy", "Casket - 6ft Painted", "2100.00", "2100.00"},
        {"Luxury", "CASKET - 6FT PAINTED", "2100.00", "2100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        s.pageOne.PolTipe.setText(QString::fromLatin1(c.plan));
        s.CoffinAm.setText(QString());
        s.MortAm.setText(QString());
        s.Coffin.type(QString::fromLatin1(c.coffin));
        EXPECT_EQ(s.CoffinAm.text(), c.amount);
        EXPECT_EQ(s.OldCoffinam.text(), c.base);
        EXPECT_EQ(s.MortAm.text(), "0.00");
        s.Coffin.type(QString());
    }

    // A coffin the lists do not hold stays only on the firm's policy funeral.
    s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    s.Coffin.type(QStringLiteral("Own Coffin"));
    EXPECT_EQ(s.Coffin.text(), "");
    s.pageOne.FunTipe.setText(QStringLiteral("VLM Policy"));
    s.Coffin.type(QStringLiteral("Own Coffin"));
    EXPECT_EQ(s.Coffin.text(), "Own Coffin");

    // Other editions price nothing here.
    form.edition = app::Edition::Default;
    s.CoffinAm.setText(QString());
    s.Coffin.type(QStringLiteral("Casket - 6ft Painted"));
    EXPECT_EQ(s.CoffinAm.text(), "");
}

TEST_F(PageTwo, lowering_devices_free_at_the_lowering_moment)
{
    for (auto [devid, branch] : {std::pair{"LD1", "Korvash"}, {"LD2", "Korvash"}, {"LD9", "Dravell"}})
        insert("lowerdev", {{"devid", devid}, {"branch", branch}});
    insert("funeral", {{"LowerPlace", "LD1"},
                       {"LowerDate", QDateTime(QDate(2024, 5, 2), QTime(10, 0))},
                       {"lowerfin", "2024/5/2 12:0:0"}});
    s.LowerDate.setDate(QDate(2024, 5, 2));
    const auto offered = [this](QTime at) {
        s.T4.setTime(at);
        leave(s.LowerDev);
        return s.LowerDev.items();
    };
    EXPECT_EQ(offered(QTime(11, 0)), QStringList{"LD2"});
    EXPECT_EQ(offered(QTime(12, 30)), (QStringList{"LD1", "LD2"}));
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    form.login.UserBranch = QStringLiteral("Head Office");
    EXPECT_EQ(offered(QTime(9, 0)), (QStringList{"LD1", "LD2", "LD9"}));

    // A branch's device is charged 600; Head Office charges nothing by itself.
    s.LowerDev.setText(QStringLiteral("LD2"));
    leave(s.LowerDev);
    EXPECT_EQ(s.LowerAm.text(), "");
    form.login.UserBranch = QStringLiteral("Korvash");
    s.LowerAm.setText(QStringLiteral("0"));
    s.LowerDev.focus();
    s.LowerDev.setText(QStringLiteral("LD2"));
    s.NameCof.focus();
    EXPECT_EQ(s.LowerAm.text(), "600");
    // No charge, no device.
    typeAndLeave(s.LowerAm, QStringLiteral("0.00"));
    EXPECT_EQ(s.LowerDev.text(), "");

    // A stored arrangement keeps its list.
    s.holdArrangement(s.openArrangement());
    EXPECT_EQ(offered(QTime(11, 0)), (QStringList{"LD1", "LD2"}));

    // A lowering that starts at the very moment holds its device.
    s.holdNewArrangement();
    insert("funeral", {{"LowerPlace", "LD2"},
                       {"LowerDate", QDateTime(QDate(2024, 5, 2), QTime(13, 0))},
                       {"lowerfin", "2024/5/2 14:0:0"}});
    EXPECT_EQ(offered(QTime(13, 0)), QStringList{"LD1"});
}

/** Page 2 with a coffin amount whose exit made it the base of commission. */
class Commission : public PageTwo
{
protected:
    void coffin(const char* amount) { typeAndLeave(s.CoffinAm, QString::fromLatin1(amount)); }
};

TEST_F(Commission, coffin_percent_adds_ten_percent_and_unticking_restores)
{
    coffin("984.40");
    s.CheckBox36.toggle();
    for (ui::CheckBox* b : {&s.CheckBox38, &s.CheckBox37, &s.CheckBox352}) {
        EXPECT_TRUE(b->visible()) << b->name().toStdString();
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
    }
    EXPECT_FALSE(s.Edit168.visible()) << "hidden until an option is ticked";

    s.CheckBox38.toggle();
    EXPECT_EQ(s.Edit168.text(), "98.44");
    EXPECT_TRUE(s.Edit168.visible());
    EXPECT_EQ(s.CoffinAm.text(), "1082.84");
    s.CheckBox36.toggle();
    EXPECT_TRUE(s.CheckBox36.checked()) << "the switch waits until no option is ticked";

    s.CheckBox38.toggle();
    EXPECT_EQ(s.CoffinAm.text(), "984.40");
    EXPECT_FALSE(s.Edit168.visible());
    EXPECT_TRUE(s.CheckBox36.enabled());
    s.CheckBox36.toggle();
    EXPECT_FALSE(s.CheckBox38.visible());
    EXPECT_FALSE(s.CheckBox352.visible());
}

TEST_F(Commission, two_percentages_and_leaving_either_amount_rebuilds_from_the_base)
{
    coffin("1900.00");
    s.CheckBox36.toggle();
    s.CheckBox38.toggle();
    EXPECT_EQ(s.Edit168.text(), "190.00");
    EXPECT_EQ(s.CoffinAm.text(), "2090.00");
    s.CheckBox352.toggle();
    s.CheckBox353.toggle();
    EXPECT_EQ(s.Edit353.text(), "209.00");
    EXPECT_EQ(s.CoffinAm.text(), "2299.00");
    for (ui::Edit* amount : {&s.Edit168, &s.Edit353}) {
        leave(*amount);
        EXPECT_EQ(s.CoffinAm.text(), "2299.00") << amount->name().toStdString();
    }
}

TEST_F(Commission, a_fixed_amount_and_the_switch_to_a_percentage)
{
    coffin("1000.00");
    s.CheckBox36.toggle();
    s.CheckBox37.toggle();
    EXPECT_TRUE(s.Edit168.visible());
    EXPECT_FALSE(s.CheckBox36.enabled());
    typeAndLeave(s.Edit168, QStringLiteral("150"));
    EXPECT_EQ(s.Edit168.text(), "150.00");
    EXPECT_EQ(s.CoffinAm.text(), "1150.00");

    // The percentage is taken of the coffin amount before the fixed amount.
    s.CheckBox38.toggle();
    EXPECT_FALSE(s.CheckBox37.checked());
    EXPECT_EQ(s.Edit168.text(), "100.00");
    EXPECT_EQ(s.CoffinAm.text(), "1100.00");

    // Unticking the second "Fixed Amount" before its percentage was used changes nothing;
    // its amount, still typed, counts when an amount is left.
    s.CheckBox352.toggle();
    s.CheckBox354.toggle();
    typeAndLeave(s.Edit353, QStringLiteral("20.00"));
    EXPECT_EQ(s.CoffinAm.text(), "1120.00");
    s.CheckBox354.toggle();
    EXPECT_EQ(s.CoffinAm.text(), "1120.00");
    leave(s.Edit168);
    EXPECT_EQ(s.CoffinAm.text(), "1120.00");
}

TEST_F(Commission, fees_come_back_and_a_new_arrangement_starts_clear)
{
    coffin("1000.00");
    s.AdminAm.setText(QStringLiteral("180"));
    s.HandAm.setText(QStringLiteral("100"));
    s.CheckBox36.toggle();
    s.CheckBox38.toggle();
    s.AdminAm.setText(QStringLiteral("200"));
    s.CheckBox38.toggle();
    EXPECT_EQ(s.AdminAm.text(), "180");
    EXPECT_EQ(s.HandAm.text(), "100");

    s.CheckBox38.toggle();
    s.Arrangements1Click();
    EXPECT_EQ(s.CoffinAm.text(), "");
    EXPECT_EQ(s.coffinBeforeCommission(), "0");
    EXPECT_TRUE(s.CheckBox36.enabled());
    for (ui::CheckBox* b : {&s.CheckBox36, &s.CheckBox37, &s.CheckBox38, &s.CheckBox352})
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
}

TEST_F(Commission, sums_keep_two_decimals_and_a_missing_base_is_the_coffin_amount)
{
    const struct
    {
        const char *base, *commission, *coffin;
    } cases[] = {
        {"0.00", "0.05", "0.05"},
        {"1234567.00", "0.89", "1234567.89"},
    };
    s.CheckBox36.toggle();
    s.CheckBox37.toggle();
    for (const auto& c : cases) {
        s.OldCoffinam.setText(QString::fromLatin1(c.base));
        s.Edit353.setText(QString());
        typeAndLeave(s.Edit168, QString::fromLatin1(c.commission));
        EXPECT_EQ(s.CoffinAm.text(), c.coffin) << c.base;
    }

    // The plan's default coffin amount, never left: it becomes the base, once.
    s.OldCoffinam.setText(QString());
    s.CoffinAm.setText(QStringLiteral("500.00"));
    for (int twice = 0; twice < 2; ++twice) {
        typeAndLeave(s.Edit168, QStringLiteral("50"));
        EXPECT_EQ(s.CoffinAm.text(), "550.00");
    }
    EXPECT_EQ(s.OldCoffinam.text(), "500.00");

    // More than the amounts hold: the standard conversion error, the coffin amount as it was.
    typeAndLeave(s.Edit168, QStringLiteral("99999999999999999.00"));
    EXPECT_EQ(lastError(), "'99999999999999999.00' is not a valid integer value");
    EXPECT_EQ(s.CoffinAm.text(), "550.00");
}

TEST_F(Commission, a_stored_arrangements_first_fixed_amount_only_opens_its_box)
{
    s.holdArrangement(s.openArrangement());
    s.CoffinAm.setText(QStringLiteral("1150"));
    s.Edit168.setText(QStringLiteral("150.00"));
    s.CheckBox36.toggle();
    EXPECT_EQ(s.CoffinAm.text(), "1150") << "the stored coffin amount as it was";
    s.CheckBox37.toggle();
    EXPECT_EQ(s.Edit168.text(), "");
    EXPECT_TRUE(s.Edit168.visible());
    EXPECT_TRUE(s.CheckBox36.enabled());
    EXPECT_EQ(s.CoffinAm.text(), "1150");
}

} // namespace
