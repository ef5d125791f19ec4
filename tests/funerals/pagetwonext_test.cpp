// Page 2's Next per edition and as page 3's re-total: the invoice number,
// the coffin units, the page-3 buttons, the package invoice and the
// programme check; page 2's Previous and Cancel; leaving page 3 and the
// workshop acknowledgement.

#include "data/data.h"
#include "funerals/pagethree.h"
#include "vlmwizard.h"

#include <gtest/gtest.h>

namespace {

// 8 May 2024 is a Wednesday, the 10th a Friday, the 11th a Saturday.
const QDate kWednesday(2024, 5, 8), kFriday(2024, 5, 10), kSaturday(2024, 5, 11);

// After hours begins on Friday at 18:00 sharp; one second earlier it does not apply. It covers the
// Saturday and Sunday cases, the 12th being kSaturday plus one day, and is over by Monday the 13th
// at 08:00. Half past midnight on a Wednesday is not after hours, so a late clock alone is not
// enough.
TEST(PageThreeRules, after_hours_authorisation_by_the_workstation_clock)
{
    const struct
    {
        QDate day;
        QTime time;
        bool offered;
    } cases[] = {
        {kFriday, QTime(17, 59, 59), false}, {kFriday, QTime(18, 0), true},  {kSaturday, QTime(10, 0), true},
        {kSaturday.addDays(1), QTime(8, 0), true}, {kSaturday.addDays(2), QTime(8, 0), false},
        {kWednesday, QTime(0, 30), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::afterHoursAuthorisation(QDateTime(c.day, c.time)), c.offered)
            << c.day.toString().toStdString() << " " << c.time.toString().toStdString();
}

// The branch is compared exactly: "korvash" in small letters is not taken for the workshop branch
// "Korvash", so its close button does not wait. An empty branch does not wait either.
TEST(PageThreeRules, workshop_close_waits_for_the_acknowledgement_only_at_the_workshop_branches)
{
    for (const char* branch : {"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow"}) {
        EXPECT_FALSE(funerals::workshopCloseEnabled(QString::fromLatin1(branch), false)) << branch;
        EXPECT_TRUE(funerals::workshopCloseEnabled(QString::fromLatin1(branch), true)) << branch;
    }
    for (const char* branch : {"Head Office", "Finance", "korvash", ""}) {
        EXPECT_TRUE(funerals::workshopCloseEnabled(QString::fromLatin1(branch), false)) << branch;
        EXPECT_TRUE(funerals::workshopCloseEnabled(QString::fromLatin1(branch), true)) << branch;
    }
}

/** A new Tarvik cash funeral of Korvash on page 2, on a Wednesday morning; Korvash's next invoice is 00417. */
class PageTwoNext : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        // Two different counters, so that a test can tell from the number alone whether the
        // arranging branch's row or the operator's was read.
        insert("branch", {{"branchname", "Korvash"}, {"funinv", "00417"}});
        insert("branch", {{"branchname", "Head Office"}, {"funinv", "09000"}});
        // The Wednesday morning keeps the after-hours button out of the way for tests that do not
        // set the clock themselves.
        startOnTransportPage(QDateTime(kWednesday, QTime(8, 0)));
        s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
        s.pageOne.FunName.setText(QStringLiteral("Thandi Mokoena"));
        s.transportPage.nextpag2.click();
        ASSERT_EQ(front(), "FunArrP2");
    }

    // This clicks the button on page 2, so a test that stands on page 3 goes back with PrevP3
    // first. Calling s.NextP2Click() runs the step without going back, the way page 3 uses it for
    // a new total.
    void next() { s.pageTwo.NextP2.click(); }

    /** The arrangement as stored and opened in the wizard. */
    void open(std::initializer_list<testsupport::Cell> columns)
    {
        s.holdArrangement(int(insert("funeral", columns)));
    }

    // Rights are numbered from 1 and the string from 0, so right 26 is the character at index 25.
    // The string must be at least p characters long.
    void withoutRight(int p) { form.login.SecureString[p - 1] = QLatin1Char('0'); }

    /** The member numbers of the audit rows with this description, one per row. */
    QStringList auditMembers(const QString& description)
    {
        // Sorted by tranid so that the result has a fixed order. A row without a member gives an
        // empty string in the list, so QStringList{""} means exactly one row with no member, which
        // is different from finding no row.
        data::Query q(db(), QStringLiteral("SELECT Member FROM accesslog WHERE Description = :d ORDER BY tranid"));
        q.bind("d", description).open();
        QStringList members;
        for (data::Query& r : q.rows())
            members << r.field("Member").asString();
        return members;
    }

    void unit(const char* itemnr, const char* description, const char* branch = "Korvash", const char* used = nullptr,
              QDate received = QDate(2024, 2, 1))
    {
        // A unit without a used text counts as free, so the column is left out and not filled with
        // an empty string. A text such as "funeral : Someone Else" marks the unit as taken.
        if (used)
            insert("stockitem", {{"itemnr", itemnr}, {"description", description}, {"branch", branch},
                                 {"used", used}, {"daterec", received}});
        else
            insert("stockitem",
                   {{"itemnr", itemnr}, {"description", description}, {"branch", branch}, {"daterec", received}});
    }
};

TEST_F(PageTwoNext, another_edition_keeps_page_two_and_writes_nothing)
{
    form.edition = shell::Edition::Pellbrook;
    // The programme type is a proper entry of its list, so it is the edition that keeps page 2 in
    // front and not the programme check.
    s.pageTwo.ProgTipe.setItems({"Colour A4", "Plain A4"});
    s.pageTwo.ProgTipe.setText(QStringLiteral("Plain A4"));
    next();
    EXPECT_EQ(front(), "FunArrP2");
    EXPECT_FALSE(s.pageThree.FunArrP3.visible());
    EXPECT_EQ(s.pageThree.InvNo.text(), "");
    EXPECT_EQ(rowCount("accesslog"), 0);
    // The last step runs in every edition.
    EXPECT_TRUE(s.pageThree.Button591.enabled());
    EXPECT_TRUE(s.pageThree.AuthNo.readOnly());
}

TEST_F(PageTwoNext, the_tarvik_edition_builds_page_three_and_names_page_ones_deceased)
{
    // The coffin of 1500.00 carries 14 per cent VAT, 210.00, which makes the total 1710.00. Less
    // the funeral value of 1000 set below, 710.00 is left as the balance.
    s.pageTwo.CoffinAm.setText(QStringLiteral("1500"));
    s.pageOne.FunValue.setText(QStringLiteral("1000"));
    next();
    EXPECT_EQ(front(), "FunArrP3");
    EXPECT_FALSE(s.pageTwo.FunArrP2.visible());
    EXPECT_TRUE(s.pageTwoLeft());
    EXPECT_EQ(s.pageThree.Label883.caption(), "1500.00");
    EXPECT_EQ(s.pageThree.Label886.caption(), "210.00");
    EXPECT_EQ(s.pageThree.Total.caption(), "Total      R 1710.00");
    EXPECT_EQ(s.pageThree.FunBal.text(), "710.00");
    EXPECT_TRUE(s.pageThree.SaveFunArr.visible() && s.pageThree.SaveFunArr.enabled());
    EXPECT_FALSE(s.pageThree.Button384.visible());
    EXPECT_FALSE(s.pageThree.Button62.visible());
    EXPECT_FALSE(s.pageThree.Quote.visible());
    EXPECT_FALSE(s.pageThree.IssueFunRec.enabled()) << "no authorisation yet";
    // The deceased comes from page 1 and the member is empty, since this cash funeral was started
    // without one.
    EXPECT_EQ(auditMembers(QStringLiteral("Funeral p2 next Thandi Mokoena")), QStringList{""});

    // Run again as page 3's re-total: the same page, one more audit row.
    s.NextP2Click();
    EXPECT_EQ(s.pageThree.Total.caption(), "Total      R 1710.00");
    EXPECT_EQ(auditCount(QStringLiteral("Funeral p2 next Thandi Mokoena")), 2);
}

TEST_F(PageTwoNext, the_invoice_number_is_the_arranging_branchs_and_a_stored_one_stays)
{
    // A branch without a row has no number yet.
    s.pageOne.FunBranch.setText(QStringLiteral("Saltrey"));
    next();
    // A branch missing from the table is not an error: five zeros stand in for the number, and
    // Next still goes on to page 3.
    EXPECT_EQ(s.pageThree.InvNo.text(), "00000");

    // Head office arranging for Korvash sees Korvash's counter, not its own.
    form.login.UserBranch = QStringLiteral("Head Office");
    s.pageOne.FunBranch.setText(QStringLiteral("Korvash"));
    s.pageThree.PrevP3.click();
    next();
    EXPECT_EQ(s.pageThree.InvNo.text(), "00417");

    // A stored arrangement keeps its number through re-totals, and the counter stays.
    open({{"DecName", "Thandi Mokoena"}, {"Invoice", "00388"}});
    // The box is filled by hand because open() does not do it. Next must then leave it alone
    // instead of putting 00417 there.
    s.pageThree.InvNo.setText(QStringLiteral("00388"));
    s.pageThree.PrevP3.click();
    next();
    // Ticking this box on page 3 works out the totals again through page 2's Next, which is
    // another chance for the number to be replaced.
    s.pageThree.CheckBox441.click();
    EXPECT_EQ(s.pageThree.InvNo.text(), "00388");
    // The counter is read back from the table because showing a number must not use it up: viewing
    // and re-totalling leave it at 00417.
    data::Query q(db(), QStringLiteral("SELECT funinv FROM branch WHERE branchname = 'Korvash'"));
    q.open();
    EXPECT_EQ(q.field("funinv").asString(), "00417");

    // The Harwick edition numbers the same way.
    form.edition = shell::Edition::Rnl;
    // Back to a new arrangement, or the stored number 00388 would be kept. Saltrey has no row, so
    // the zeros must replace it.
    s.holdNewArrangement();
    s.pageOne.FunBranch.setText(QStringLiteral("Saltrey"));
    s.pageThree.PrevP3.click();
    next();
    EXPECT_EQ(s.pageThree.InvNo.text(), "00000");
}

TEST_F(PageTwoNext, coffin_units_free_at_the_arrangements_branch_and_an_opened_arrangements_own)
{
    // Two of the five units qualify. C-102 is taken, C-103 stands at Dravell and C-104 is another
    // coffin, which leaves C-101 and C-105.
    unit("C-101", "Casket - Dome");
    unit("C-102", "Casket - Dome", "Korvash", "funeral : Someone Else");
    unit("C-103", "Casket - Dome", "Dravell");
    unit("C-104", "Painted Coffin - 6ft");
    unit("C-105", "Casket - Dome", "Korvash", nullptr, QDate(2024, 3, 9));
    s.pageTwo.Coffin.setText(QStringLiteral("Casket - Dome"));
    next();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), (QStringList{"C-101", "C-105"}));
    // The free units are offered without one being chosen for a new arrangement, so there is no
    // received date to show either.
    EXPECT_EQ(s.pageThree.ComboBox236.text(), "");
    EXPECT_EQ(s.pageThree.Label2908.caption(), "");

    // An authorised arrangement's own unit is no longer free, but it is listed, chosen and dated.
    unit("C-106", "Casket - Dome", "Korvash", "funeral : Thandi Mokoena", QDate(2024, 4, 2));
    // The cofitem column ties the row to C-106. The used text on that unit would otherwise keep it
    // off the list.
    open({{"DecName", "Thandi Mokoena"}, {"authno", "123456"}, {"cofitem", "C-106"}});
    s.pageThree.AuthNo.setText(QStringLiteral("123456"));
    s.pageThree.PrevP3.click();
    next();
    EXPECT_EQ(s.pageThree.ComboBox236.items(), (QStringList{"C-101", "C-105", "C-106"}));
    EXPECT_EQ(s.pageThree.ComboBox236.text(), "C-106");
    // The received date of the chosen unit, 2 April 2024, is shown day first.
    EXPECT_EQ(s.pageThree.Label2908.caption(), "02/04/2024");
    EXPECT_FALSE(s.pageThree.Button591.enabled()) << "already authorised";

    // Another edition does not empty the list: the unit stays listed once.
    form.edition = shell::Edition::Pellbrook;
    s.NextP2Click();
    // Run twice on purpose: as this edition keeps the old entries, adding the arrangement's own
    // unit without looking for it first would list C-106 again each time.
    s.NextP2Click();
    EXPECT_EQ(s.pageThree.ComboBox236.items().count("C-106"), 1);
}

TEST_F(PageTwoNext, the_authorisation_is_read_again_from_the_stored_arrangement)
{
    open({{"DecName", "Thandi Mokoena"}, {"authno", "654321"}});
    // The box and the row disagree on purpose. The row has to win, because the authorisation may
    // have been changed since the page was filled.
    s.pageThree.AuthNo.setText(QStringLiteral("123456"));
    next();
    EXPECT_EQ(s.pageThree.AuthNo.text(), "654321");
    EXPECT_TRUE(s.pageThree.Button62.visible()) << "an authorised arrangement prints";

    // Cancelled elsewhere: the page follows.
    exec("UPDATE funeral SET authno = NULL");
    s.pageThree.PrevP3.click();
    next();
    EXPECT_EQ(s.pageThree.AuthNo.text(), "");
    EXPECT_TRUE(s.pageThree.Button591.enabled());
}

TEST_F(PageTwoNext, after_hours_button_by_the_clock_and_auth_cancel_only_for_head_office)
{
    const struct
    {
        QDateTime now;
        bool afterHours;
    } clock[] = {
        {QDateTime(kFriday, QTime(17, 59)), false},
        {QDateTime(kFriday, QTime(18, 0)), true},
        {QDateTime(kSaturday, QTime(10, 0)), true},
    };
    for (const auto& c : clock) {
        SCOPED_TRACE(c.now.toString().toStdString());
        // The clock is read at each Next, so one arrangement can be taken through all three times
        // by going back and forward again.
        desktop.fakeClock().set(c.now);
        s.pageThree.PrevP3.click();
        next();
        EXPECT_EQ(s.pageThree.FunauthAft.visible(), c.afterHours);
    }

    // Both conditions are needed: the operator must be of Head Office and there must be a number.
    // The Finance row shows that this branch gets no exception here, although it does for saving.
    const struct
    {
        const char *branch, *auth;
        bool authCancel;
    } cancel[] = {
        {"Head Office", "123456", true},
        {"Head Office", "", false},
        {"Korvash", "123456", false},
        {"Finance", "123456", false},
    };
    for (const auto& c : cancel) {
        SCOPED_TRACE(std::string(c.branch) + " " + c.auth);
        form.login.UserBranch = QString::fromLatin1(c.branch);
        // No arrangement is stored in this test, so the number set by hand is not replaced by one
        // read from the table.
        s.pageThree.AuthNo.setText(QString::fromLatin1(c.auth));
        s.pageThree.PrevP3.click();
        next();
        EXPECT_EQ(s.pageThree.Button384.visible(), c.authCancel);
    }
}

TEST_F(PageTwoNext, save_of_an_authorised_arrangement_needs_right_26_or_the_finance_branch)
{
    const struct
    {
        const char* branch;
        bool right26;
        bool save;
    } cases[] = {
        {"Korvash", false, false},
        {"Korvash", true, true},
        {"Finance", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + (c.right26 ? " with" : " without") + " right 26");
        form.login.UserBranch = QString::fromLatin1(c.branch);
        // Every right is granted again before one is taken away, so that a case does not inherit
        // the missing right of the case before.
        form.login.SecureString.fill(QLatin1Char('1'));
        if (!c.right26)
            withoutRight(26);
        s.pageThree.AuthNo.setText(QStringLiteral("123456"));
        s.pageThree.PrevP3.click();
        next();
        EXPECT_EQ(s.pageThree.SaveFunArr.visible(), c.save);
    }
    // The workshop's vehicle booking counts as authorised too.
    withoutRight(26);
    form.login.UserBranch = QStringLiteral("Korvash");
    s.pageThree.AuthNo.setText(QString());
    s.workshop.Edit549.setText(QStringLiteral("B12"));
    s.pageThree.SaveFunArr.show();
    s.pageThree.PrevP3.click();
    next();
    EXPECT_TRUE(s.pageThree.SaveFunArr.visible()) << "without a number it is shown again";
    s.pageThree.AuthNo.setText(QStringLiteral("123456"));
    s.pageThree.PrevP3.click();
    next();
    EXPECT_FALSE(s.pageThree.SaveFunArr.visible());
}

TEST_F(PageTwoNext, a_programme_type_not_in_its_list_keeps_page_two_and_writes_nothing)
{
    s.pageTwo.ProgTipe.setItems({"Colour A4", "Plain A4"});
    // Neither text is an entry of the list; the second differs from "Plain A4" by case and by one
    // extra letter.
    for (const char* typed : {"XY", "plain a4x"}) {
        SCOPED_TRACE(typed);
        s.pageTwo.ProgTipe.type(QString::fromLatin1(typed));
        next();
        EXPECT_EQ(front(), "FunArrP2");
        // The empty number and the empty audit table show that the check comes before Next does
        // anything else, so a refused page leaves no trace.
        EXPECT_EQ(s.pageThree.InvNo.text(), "");
        EXPECT_EQ(rowCount("accesslog"), 0);
    }
    // One character, or an entry typed exactly, goes on.
    s.pageTwo.ProgTipe.type(QStringLiteral("Plain A4"));
    next();
    // The index counts from zero, so 1 is "Plain A4". Typing the entry in full also selects it in
    // the list.
    EXPECT_EQ(s.pageTwo.ProgTipe.itemIndex(), 1);
    EXPECT_EQ(front(), "FunArrP3");
}

TEST_F(PageTwoNext, giving_up_the_tent_or_the_groceries_lowers_the_upgrade_at_once)
{
    s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
    s.pageTwo.CoffinAm.setText(QStringLiteral("2500.00"));
    s.pageTwo.GrocMonAm.setText(QStringLiteral("500"));
    next();
    s.pageThree.Edit406.setText(QStringLiteral("3000.00"));
    // A tick means that the tent is given up. The first click ticks the box and the second unticks
    // it, so the amounts below are those with the tent kept.
    s.pageThree.CheckBox441.click();
    s.pageThree.CheckBox441.click();
    EXPECT_EQ(s.pageThree.Label1927.caption(), "1800.00") << "the tent unticked again";
    // The balance is the upgrade with 14 per cent VAT: 1800.00 plus 252.00 gives 2052.00.
    EXPECT_EQ(s.pageThree.FunBal.text(), "2052.00");

    s.pageThree.CheckBox441.click();
    // Giving up the tent takes 800.00 off the upgrade, from 1800.00 to 1000.00. VAT falls with it
    // to 140.00 and the balance to 1140.00.
    EXPECT_EQ(s.pageThree.Label1927.caption(), "1000.00");
    EXPECT_EQ(s.pageThree.Label1929.caption(), "140.00");
    EXPECT_EQ(s.pageThree.FunBal.text(), "1140.00");

    s.pageThree.CheckBox449.click();
    // The groceries' amount stays on page 2, merely written with two decimals, while its 500.00 is
    // taken off the upgrade.
    EXPECT_EQ(s.pageTwo.GrocMonAm.text(), "500.00");
    EXPECT_EQ(s.pageThree.Label1927.caption(), "500.00");
    EXPECT_EQ(front(), "FunArrP3");
    EXPECT_EQ(rowCount("funeral"), 0);
}

TEST_F(PageTwoNext, a_package_deal_is_priced_without_upgrade_or_vat)
{
    s.pageOne.ComboBox259.show();
    s.pageOne.ComboBox259.setItems({"Not a package deal", "Adult Foil 3 Tier"});
    // Entry 0 stands for no package, so index 1 is what makes Next price the funeral as a package.
    s.pageOne.ComboBox259.setItemIndex(1);
    s.pageTwo.ComboBox189.setItems({"Foil Coffin - 3Tier"});
    s.pageTwo.ComboBox189.setItemIndex(0);
    unit("F-1", "Foil Coffin - 3Tier");
    unit("F-2", "Casket - Dome");
    s.transportPage.Edit194.setText(QStringLiteral("850"));
    // A leftover amount and a leftover tick, so that Next can be seen to clear both when it prices
    // the package.
    s.pageThree.Label883.setCaption(QStringLiteral("1.00"));
    s.pageThree.CheckBox541.setChecked(true);
    next();
    EXPECT_EQ(front(), "FunArrP3");
    EXPECT_TRUE(s.pageThree.CheckBox541.visible() && s.pageThree.CheckBox542.visible());
    EXPECT_FALSE(s.pageThree.CheckBox541.checked()) << "a new arrangement starts without supplements";
    EXPECT_EQ(s.transportPage.Edit194.text(), "850.00");
    EXPECT_EQ(s.pageThree.Total.caption(), "Total      R 4650.00");
    EXPECT_EQ(s.pageThree.Label883.caption(), "");
    for (ui::Control* c : s.upgradeBlock())
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    // For a package the units follow the coffin in ComboBox189, so F-1 is listed and the dome
    // casket F-2 is not.
    EXPECT_EQ(s.pageThree.ComboBox236.items(), QStringList{"F-1"});
    EXPECT_EQ(s.pageThree.InvNo.text(), "00417");
    EXPECT_EQ(auditCount(QStringLiteral("Funeral p2 next Thandi Mokoena")), 1);
}

TEST_F(PageTwoNext, previous_and_cancel_of_page_two)
{
    s.pageTwo.CoffinAm.setText(QStringLiteral("1500"));
    // Cleared first, so that the flag found true below must have been set by Previous.
    s.setPageTwoLeft(false);
    s.pageTwo.PrevP2.click();
    EXPECT_EQ(front(), "Panel19");
    EXPECT_FALSE(s.pageTwo.FunArrP2.visible());
    EXPECT_FALSE(s.transportPage.Button217.enabled()) << "no tracker for a new arrangement";
    EXPECT_TRUE(s.pageTwoLeft());
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1500");
    EXPECT_EQ(auditMembers(QStringLiteral("Funeral p2 prev Thandi Mokoena")), QStringList{""});

    // From here the wizard holds a stored arrangement, for which Previous opens the tracker button
    // it kept closed before.
    s.holdArrangement(s.openArrangement());
    s.transportPage.nextpag2.click();
    s.pageTwo.PrevP2.click();
    EXPECT_TRUE(s.transportPage.Button217.enabled());

    s.transportPage.nextpag2.click();
    s.pageTwo.CancelP2.click();
    for (ui::Panel* p : {&s.pageOne.FunArr, &s.transportPage.Panel19, &s.cremationPage.Panel23, &s.pageTwo.FunArrP2,
                         &s.pageThree.FunArrP3})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    EXPECT_FALSE(s.pageThree.ViewRec.enabled());
    // The two rows are those of the two Previous clicks. The transport page's own button, pressed
    // in SetUp and twice here, adds none.
    EXPECT_EQ(rowCount("accesslog"), 2) << "Cancel writes no audit row";
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "1500");
}

TEST_F(PageTwoNext, leaving_page_three)
{
    next();
    s.pageThree.PrevP3.click();
    EXPECT_EQ(front(), "FunArrP2");
    EXPECT_FALSE(s.pageThree.FunArrP3.visible());
    EXPECT_EQ(auditMembers(QStringLiteral("Funeral p3 prev Thandi Mokoena")), QStringList{""});

    next();
    // Cancel on page 3 does write an audit row, unlike Cancel on page 2, and its wording is that
    // of a cancelled edit.
    s.pageThree.CancelP3.click();
    for (ui::Panel* p : {&s.pageOne.FunArr, &s.transportPage.Panel19, &s.cremationPage.Panel23, &s.pageTwo.FunArrP2,
                         &s.pageThree.FunArrP3})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    EXPECT_TRUE(s.ViewArrange.visible());
    EXPECT_TRUE(s.list.NextWeek.checked()) << "the list shown afresh";
    EXPECT_EQ(rowCount("funeral"), 0);
    EXPECT_EQ(auditMembers(QStringLiteral("funeral edit cancelled Thandi Mokoena")), QStringList{""});
}

TEST_F(PageTwoNext, the_workshop_acknowledgement_by_the_operators_branch)
{
    s.workshop.Panel140.show();
    // The first pair is spelled out because the type of the list is deduced from it; the bare
    // braces after it are then converted.
    for (auto [branch, closes] : {std::pair{"Head Office", true}, {"Korvash", false}}) {
        SCOPED_TRACE(branch);
        form.login.UserBranch = QString::fromLatin1(branch);
        s.workshop.CheckBox465.setChecked(true);
        EXPECT_TRUE(s.workshop.Button354.enabled());
        // The click takes the tick away again. At Head Office the close button stays open without
        // the acknowledgement, while at Korvash, a workshop branch, it closes.
        s.workshop.CheckBox465.click();
        EXPECT_EQ(s.workshop.Button354.enabled(), closes);
    }
}

} // namespace
