// "Special Coffin" on the arrangements list: a coffin made to order becomes
// a stock item that the branch's new arrangements offer until one takes it.

#include "funerals/arrangementsscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

/** A head office operator with the arrangements list open, and three branches. */
class SpecialCoffin : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The base prepares the database first, as the branch rows need it; the operator signs in
    // before the list is opened from the menu handler.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure inside the base's SetUp returns from that function alone, so it has to
        // be asked for here before going on without a database.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Head Office"));
        s.ViewArrangements1Click();
        for (const char* b : {"Head Office", "Korvash", "Dravell"})
            insert("branch", {{"branchname", b}});
    }

    // Fills the three boxes and presses nothing; the caller clicks Button390 to create the coffin.
    // The panel must already have been opened with Button389, which also empties the boxes.
    void fill(const char* name, const char* price, const char* branch)
    {
        s.specialCoffin.Edit595.type(QString::fromLatin1(name));
        s.specialCoffin.Edit596.type(QString::fromLatin1(price));
        s.specialCoffin.ComboBox168.type(QString::fromLatin1(branch));
    }

    // Key order is the order of creation, so the result lists the special orders as they were
    // made.
    QStringList descriptions()
    {
        data::Query q(db(), QStringLiteral("SELECT description FROM stock ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("description").asString();
        return out;
    }

    // A reference member is bound while the fixture is constructed; form comes from a base class,
    // and bases are built before members, so it exists by then.
    funerals::ArrangementsScreen& s = *form.Arrange;
};

TEST_F(SpecialCoffin, each_create_makes_the_next_coffin_and_leaves_the_panel_as_typed)
{
    // Leftovers are planted first, so the empty boxes and caption found after the click are the
    // work of the click and not just the state of a new panel.
    s.specialCoffin.Edit595.setText(QStringLiteral("left over"));
    s.specialCoffin.Label2086.setCaption(QStringLiteral("Special order 9 created."));
    s.list.Button389.click();
    EXPECT_TRUE(s.specialCoffin.Panel34.visible());
    for (const QString& t : {s.specialCoffin.Edit595.text(), s.specialCoffin.Edit596.text(),
                             s.specialCoffin.ComboBox168.text(), s.specialCoffin.Label2086.caption()})
        EXPECT_EQ(t, "");

    fill("Mahogany casket", "7800.00", "Korvash");
    s.specialCoffin.Button390.click();
    EXPECT_EQ(s.specialCoffin.Label2086.caption(), "Special order 0 created.");
    EXPECT_EQ(s.specialCoffin.Edit595.text(), "Mahogany casket");
    EXPECT_EQ(s.specialCoffin.Edit596.text(), "7800.00");
    EXPECT_EQ(s.specialCoffin.ComboBox168.text(), "Korvash");
    EXPECT_TRUE(s.specialCoffin.Panel34.visible());
    // Nothing is retyped before this second click: the values left in the panel are enough for
    // another coffin, which takes the next number, 1 after 0.
    s.specialCoffin.Button390.click();
    EXPECT_EQ(s.specialCoffin.Label2086.caption(), "Special order 1 created.");
    EXPECT_EQ(descriptions(), (QStringList{"Special Order 0", "Special Order 1"}));
    // Descending key order puts the newest coffin first, so the unlooped reads below see order 1,
    // whose code is CFSP followed by its number.
    data::Query q(db(), QStringLiteral("SELECT stockcode, branch, creator, SellPrice FROM stock ORDER BY tranid DESC"));
    q.open();
    EXPECT_EQ(q.field("stockcode").asString(), "CFSP1");
    EXPECT_EQ(q.field("branch").asString(), "Korvash");
    EXPECT_EQ(q.field("creator").asString(), "Ann");
    EXPECT_EQ(q.field("SellPrice").asString(), "7800.00");

    s.specialCoffin.Button391.click();
    EXPECT_FALSE(s.specialCoffin.Panel34.visible());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(SpecialCoffin, creates_nothing_for_short_fields_or_an_operator_of_another_branch)
{
    // Each case breaks one rule and keeps the other values acceptable, so the refusal can be put
    // down to that rule: five characters are too few for a name, two for a price, four for a
    // branch.
    const struct
    {
        const char* what;
        const char* name;
        const char* price;
        const char* branch;
        const char* operatorBranch;
    } cases[] = {
        {"a name of five characters", "Plain", "7800", "Korvash", "Head Office"},
        {"a price of two characters", "Mahogany", "78", "Korvash", "Head Office"},
        {"a branch of four characters", "Mahogany", "7800", "Kors", "Head Office"},
        {"a branch operator", "Mahogany", "7800", "Korvash", "Korvash"},
        {"a workshop operator", "Mahogany", "7800", "Korvash", "Workshop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel is opened as head office and the operator switched just before the create
        // click. For the last two operators Button389 would open nothing, and the check inside the
        // create itself would go untested.
        form.login.UserBranch = QStringLiteral("Head Office");
        s.list.Button389.click();
        fill(c.name, c.price, c.branch);
        form.login.UserBranch = QString::fromLatin1(c.operatorBranch);
        s.specialCoffin.Button390.click();
        EXPECT_EQ(s.specialCoffin.Label2086.caption(), "");
        EXPECT_EQ(rowCount("stock"), 0);
    }
    // Comparing NULL with '' is not true in SQL, so branches without a special order number are
    // left out whether the column is null or empty.
    data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n FROM branch WHERE specialord <> ''"));
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 0) << "no number taken";
    EXPECT_TRUE(desktop.messages().empty());

    // "Special Coffin" itself opens nothing for them.
    s.specialCoffin.Panel34.hide();
    // The operator is still the Workshop one of the last case, and the panel was hidden just
    // above, so a visible panel could only come from this click.
    s.list.Button389.click();
    EXPECT_FALSE(s.specialCoffin.Panel34.visible());
}

TEST_F(SpecialCoffin, refuses_a_price_that_is_no_amount_before_taking_a_number)
{
    s.list.Button389.click();
    // Three characters get past the length rule that silently stopped "78"; the text then fails as
    // a number, and this time the operator is told.
    fill("Mahogany casket", "abc", "Korvash");
    s.specialCoffin.Button390.click();
    EXPECT_EQ(desktop.errors(), QStringList{"'abc' is not a valid integer value"});
    EXPECT_EQ(rowCount("stock"), 0);
    EXPECT_EQ(s.specialCoffin.Label2086.caption(), "");
    // The typed price stays in the box, so the operator can correct it without filling the panel
    // again.
    EXPECT_EQ(s.specialCoffin.Edit596.text(), "abc");
}

TEST_F(SpecialCoffin, is_offered_to_its_branchs_new_arrangements_until_an_authorised_save_takes_it)
{
    s.list.Button389.click();
    fill("Mahogany casket", "7800.00", "Korvash");
    s.specialCoffin.Button390.click();
    ASSERT_EQ(s.specialCoffin.Label2086.caption(), "Special order 0 created.");

    // The coffin was made by head office for Korvash; the operator's branch at the time a new
    // arrangement is opened decides which special orders are listed.
    form.login.UserBranch = QStringLiteral("Korvash");
    s.Arrangements1Click();
    EXPECT_EQ(s.pageTwo.Coffin.items(), (QStringList{"Special Order", "Special Order 0"}));

    // What the authorised save of an arrangement choosing it writes.
    exec(QStringLiteral("UPDATE stock SET canuse = 'NO' WHERE description = 'Special Order 0'"));
    // Opening a new arrangement builds the coffin list afresh from the stock table, so the item
    // marked 'NO' is gone while the general "Special Order" entry stays.
    s.Arrangements1Click();
    EXPECT_EQ(s.pageTwo.Coffin.items(), QStringList{"Special Order"});

    // Another branch's arrangements never offered it.
    exec(QStringLiteral("UPDATE stock SET canuse = NULL"));
    // canuse was put back to NULL just before, so the coffin is free again and the branch is the
    // one reason left for its absence.
    form.login.UserBranch = QStringLiteral("Dravell");
    s.Arrangements1Click();
    EXPECT_EQ(s.pageTwo.Coffin.items(), QStringList{"Special Order"});
}

} // namespace
