// The wording, costing and date fields of an order: the rules as functions
// (codes, wording, charges, the total, days apart, the same day next month),
// then the handlers on the pages against the real server: the stone code
// and its price for a new and an open order, a member's stone, the wording
// indicator and charge, the part prices and the total, the destination and
// the graveyard, the layby, the lead times on the fake clock and the pages.

#include "support/mainwindowfixture.h"
#include "tombstones/orderfields.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tombstones;

TEST(StoneCodes, a_new_order_pads_and_prefixes_an_open_order_only_prefixes)
{
    // The digits are padded to three places only for a new order; both functions then put ST in
    // front unless the code begins with a capital S. The test is case-sensitive, so st003 becomes
    // STst003, while S12 counts as complete.
    const struct
    {
        const char* typed;
        const char *newOrder, *openOrder;
    } cases[] = {
        {"3", "ST003", "ST3"},       {"03", "ST003", "ST03"},      {"003", "ST003", "ST003"},
        {"S12", "S12", "S12"},       {"st003", "STst003", "STst003"}, {"ST046", "ST046", "ST046"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NewOrderStoneCode(QString::fromLatin1(c.typed)), c.newOrder);
        EXPECT_EQ(OpenOrderStoneCode(QString::fromLatin1(c.typed)), c.openOrder);
    }
}

TEST(StoneWordingRules, length_limits_and_the_extra_letter_charge)
{
    // In the notes T is the name, both lines and 20 more; L is the two lines alone. The charge is
    // 3 for each character of T over the limit, 60 for ST003 and 80 for the other codes here: at T
    // 85 that is 25 * 3 = 75 for ST003 and 5 * 3 = 15 for ST010. Exactly on the limit there is no
    // charge at all, nullopt and not 0.
    const struct
    {
        const char* code;
        int name, line1, line2;
        // Two limits on L. For 03 and 003 the text turns red while typing above 60 but is refused
        // on leaving only above 70. ST010 has 80 for both, so L 71 passes and L 81 fails twice.
        bool redTyping, tooLongLeaving;
        std::optional<qint64> charge;
    } cases[] = {
        {"ST003", 20, 30, 15, false, false, 75}, // T 85: charged from 60
        {"ST010", 20, 30, 15, false, false, 15}, // charged from 80
        {"ST010", 20, 30, 10, false, false, std::nullopt}, // T = 80 exactly
        {"ST003", 0, 40, 0, false, false, std::nullopt}, // T = 60 exactly
        {"ST003", 0, 41, 0, false, false, 3},            // T = 61
        {"03", 0, 50, 21, true, true, 33},               // L 71: above 60 and 70
        {"003", 0, 50, 11, true, false, 3},              // L 61: only above 60; T 81 charged from 80
        {"03", 0, 50, 15, true, false, 15},              // L 65
        {"ST010", 0, 50, 21, false, false, 33},          // L 71 is no limit for the others
        {"ST010", 0, 50, 31, true, true, 63},            // L 81
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.line1 + c.line2));
        // Only the lengths count, so each part is one letter repeated; a count of 0 gives an empty
        // part.
        const StoneWording w{QString(c.name, 'n'), QString(c.line1, 'a'), QString(c.line2, 'b')};
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(MessageTooLong(w, code, Measured::Typing), c.redTyping);
        EXPECT_EQ(MessageTooLong(w, code, Measured::Leaving), c.tooLongLeaving);
        EXPECT_EQ(ExtraLetterCharge(w, code), c.charge);
        EXPECT_EQ(MessageLengthCaption(w), QStringLiteral("Message Length : %1").arg(c.name + c.line1 + c.line2 + 20));
    }
}

TEST(OrderAmounts, the_member_stone_and_the_total_in_whole_rands)
{
    // Eight tenths of the second amount come off the first: 2500 - 800 = 1700. The result is not
    // held at zero, so a chosen stone of 500 against 1000 gives -300.
    EXPECT_EQ(MemberStoneCost(2500, 1000), 1700);
    EXPECT_EQ(MemberStoneCost(2500, 999), 1701); // 799.2 rounded toward zero
    EXPECT_EQ(MemberStoneCost(500, 1000), -300);

    EXPECT_EQ(OrderTotal({}), "0");
    // Empty boxes count as zero: 4200 + 900 + 0 + 75 + 700 + 300 + 150 = 6325.
    EXPECT_EQ(OrderTotal({"4200", "", "900", "0", "75", "", "", "", "700", "", "", "", "300", "150"}), "6325");
    // Anything else that is not a whole number throws instead of being skipped. A single blank
    // belongs here too: it is not the same as an empty box.
    for (const char* bad : {"12.5", "R100", " ", "1 000"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(OrderTotal({"100", QString::fromLatin1(bad)}), std::runtime_error);
    }
}

TEST(OrderDates, days_apart_the_same_day_next_month_and_the_layby)
{
    const QDate today(2024, 3, 15);
    // The distance has no sign, so 40 days back and 40 days ahead are equally far.
    EXPECT_EQ(DaysApart(today.addDays(10), today), 10);
    EXPECT_EQ(DaysApart(today.addDays(-40), today), 40);
    EXPECT_EQ(DaysApart(today, today), 0);

    // The day is never moved to fit a shorter month. 29 January works in 2024, a leap year, and
    // throws in 2023; 31 December rolls into the next year because January also has 31 days.
    const struct
    {
        QDate today;
        QDate next; // null: the month lacks the day
    } months[] = {
        {QDate(2024, 3, 15), QDate(2024, 4, 15)},  {QDate(2024, 12, 31), QDate(2025, 1, 31)},
        {QDate(2024, 1, 28), QDate(2024, 2, 28)},  {QDate(2024, 1, 29), QDate(2024, 2, 29)},
        {QDate(2023, 1, 29), QDate()},             {QDate(2024, 1, 31), QDate()},
        {QDate(2024, 3, 31), QDate()},             {QDate(2024, 5, 31), QDate()},
    };
    for (const auto& m : months) {
        SCOPED_TRACE(m.today.toString(Qt::ISODate).toStdString());
        if (m.next.isValid()) {
            EXPECT_EQ(SameDayNextMonth(m.today), m.next);
        } else {
            EXPECT_THROW(SameDayNextMonth(m.today), std::runtime_error);
        }
    }
    // Checks only the wording: the message names the date that was tried, day first and without
    // leading zeros. If nothing were thrown this block would pass silently, but the table above
    // already demands the exception for the same day.
    try {
        SameDayNextMonth(QDate(2024, 3, 31));
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'31/4/2024' is not a valid date");
    }

    // Collection and erection fall three months after the last payment, and the unveiling seven
    // days after those: 15 September gives 15 December and 22 December.
    const LaybyDates d = LaybyDatesFrom(QDate(2024, 9, 15));
    EXPECT_EQ(d.collection, QDate(2024, 12, 15));
    EXPECT_EQ(d.erection, QDate(2024, 12, 15));
    EXPECT_EQ(d.unveiling, QDate(2024, 12, 22));
}

/** The tombstone screen of a head office operator on 15 March 2024, with stones and parts in stock. */
class TombstoneFields : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* b : {"Head Office", "Korvash"})
            insert("branch", {{"branchname", b}, {"tombinv", "120"}});
        // Tests rely on these prices. ST011 is the one with cents, needed where a price that is
        // not whole must fail, and the part descriptions are what the lists on page two are
        // matched against.
        stock("ST003", "Granite headstone", "1000", "5");
        stock("ST010", "Marble headstone", "2500", "5");
        stock("ST011", "Onyx headstone", "2500.50", "5");
        stock("S12", "Special stone", "3100", "5");
        stock("CU0001", "Granite sides", "900", "5");
        stock("LE0001", "Black ledger", "1200", "5");
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        s.TombStClick();
        ASSERT_TRUE(s.TombPan.visible());
    }

    void stock(const char* code, const char* description, const char* price, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", "Head Office"},
                         {"SellPrice", price}, {"onhand", onhand}});
    }

    // Changes only the branch of the operator already signed in, so one test can compare branch
    // and head office on the same screen.
    void as(const char* branch) { form.login.UserBranch = QString::fromUtf8(branch); }

    // Taken from the desktop's clock and not from the system, so the expected dates hold on
    // whatever day the tests run.
    QDate today() { return desktop.clock().now().date(); }

    // Stores an order and returns its tranid. A default is added only for a column the caller did
    // not give, so the caller's value wins and no column is named twice in the insert.
    qint64 order(std::initializer_list<testsupport::Cell> cells)
    {
        std::vector<testsupport::Cell> all(cells);
        for (testsupport::Cell d : {testsupport::Cell{"Deceased", "Thandi Mokoena"}, testsupport::Cell{"Branch", "Korvash"},
                                    testsupport::Cell{"StoneNr", "ST003"}, testsupport::Cell{"Claimed", "Sipho Ndlovu"}})
            if (std::none_of(all.begin(), all.end(), [&](const testsupport::Cell& c) { return c.column == d.column; }))
                all.push_back(d);
        return insertAll("tombstone", all);
    }

    void open(qint64 tranid)
    {
        // Puts the order's number in the grid and calls the selection handler directly, as if the
        // operator had picked that row. StoneRow shows that the order was really loaded.
        s.StoneGrid.setCell(0, 1, QString::number(tranid));
        s.StoneGridSelectCell(0, 1);
        ASSERT_EQ(s.StoneRow, tranid);
    }

    /** The operator types a stone code and leaves the box for the deceased's name. */
    void typeStoneNr(const char* code)
    {
        // The code is completed and priced by the event of leaving the box, so the focus has to
        // enter it first and then move to another control.
        s.pageOne.StoneNr.focus();
        s.pageOne.StoneNr.type(QString::fromLatin1(code));
        s.pageOne.StoneDec.focus();
    }

    /** The operator picks a date on page 1 and leaves the picker for the deceased's name. */
    void pickAndLeave(ui::DateTimePicker& picker, const QDate& d)
    {
        picker.focus();
        // A picker that could not take the focus would never be left, and its handler would not
        // run. Stopping here keeps a later date check from passing for that reason.
        ASSERT_TRUE(picker.focused()) << picker.name().toStdString();
        picker.choose(d);
        s.pageOne.StoneDec.focus();
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
};

TEST_F(TombstoneFields, a_stone_code_is_completed_and_priced_on_leaving_it)
{
    // ST010 also has an authorised order, but five on hand, so it still counts as in stock. ST020
    // below has one on hand and one authorised order, which leaves none.
    insert("tombstone", {{"StoneNr", "ST010"}, {"AuthName", "Ann Smith"}, {"stonedone", "None"}});
    stock("ST020", "Slate headstone", "1800", "1");
    insert("tombstone", {{"StoneNr", "ST020"}, {"AuthName", "Ann Smith"}, {"stonedone", "None"}});
    // A code without a stock row is emptied on a new order: st003 becomes STst003, which is not
    // found, so both the code and the cost end up blank.
    const struct
    {
        const char* typed;
        const char *code, *stoneCost;
        bool notInStock;
    } newOrder[] = {
        {"3", "ST003", "1000", false},  {"03", "ST003", "1000", false}, {"003", "ST003", "1000", false},
        {"S12", "S12", "3100", false},  {"st003", "", "", false},       {"ST010", "ST010", "2500", false},
        {"ST020", "ST020", "1800", true}, // its one stone is authorised for another order
    };
    for (const auto& c : newOrder) {
        SCOPED_TRACE(c.typed);
        // Starts a fresh order for each case, so no code, price or notice carries over from the
        // one before.
        s.NewStone.click();
        typeStoneNr(c.typed);
        EXPECT_EQ(s.pageOne.StoneNr.text(), c.code);
        EXPECT_EQ(s.pageOne.Edit494.text(), c.stoneCost);
        EXPECT_EQ(s.pageOne.Label1921.visible(), c.notInStock);
        EXPECT_EQ(s.pageOne.Label1922.visible(), c.notInStock);
        EXPECT_EQ(s.pageOne.Edit438.visible(), c.notInStock);
        // Pricing a new order fills only the stone cost; the total waits for its own events.
        EXPECT_TRUE(s.pageOne.InvAmount.text().isEmpty());
    }

    // On an open order the price goes into the total and the stored stone cost of 4321 stays. The
    // unpadded ST3 has no stock row, yet here the code is kept and the total does not change.
    const struct
    {
        const char *typed, *code, *total;
    } openOrder[] = {{"003", "ST003", "1000"}, {"3", "ST3", "4321"}, {"ST010", "ST010", "2500"}};
    for (const auto& c : openOrder) {
        SCOPED_TRACE(c.typed);
        // ismemb is not "Y", so the plain price applies and not the reckoning of a member's stone.
        open(order({{"AuthNo", "TR1"}, {"InvAmount", "4321"}, {"stoneam", "4321"}, {"ismemb", "10000001"}}));
        typeStoneNr(c.typed);
        EXPECT_EQ(s.pageOne.StoneNr.text(), c.code);
        EXPECT_EQ(s.pageOne.InvAmount.text(), c.total);
        EXPECT_EQ(s.pageOne.Edit494.text(), "4321");
    }
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(TombstoneFields, a_members_stone_counts_eight_tenths_of_the_policys_stone)
{
    // ST010 against a policy stone ST003 costs 2500 - 800 = 1700, while the total takes the full
    // 2500. Choosing the policy's own stone makes the total 0 and leaves the stone cost. In the
    // two error cases both boxes keep the stored 4321.
    const struct
    {
        const char *policyStone, *chosen;
        const char *stoneCost, *total;
        bool error;
    } cases[] = {
        {"ST003", "ST010", "1700", "2500", false},
        {"ST003", "ST003", "4321", "0", false},
        {"ST003", "ST011", "4321", "4321", true}, // a price that is no whole number
        {"ST099", "ST010", "4321", "4321", true}, // the policy's stone has no stock row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.policyStone) + " " + c.chosen);
        // Messages pile up on the desktop across the loop, so they are cleared for the count below
        // to belong to this case alone.
        desktop.clearMessages();
        open(order({{"AuthNo", "TR1"}, {"InvAmount", "4321"}, {"stoneam", "4321"}, {"ismemb", "Y"},
                    {"membstone", c.policyStone}}));
        typeStoneNr(c.chosen);
        EXPECT_EQ(s.pageOne.Edit494.text(), c.stoneCost);
        EXPECT_EQ(s.pageOne.InvAmount.text(), c.total);
        EXPECT_EQ(desktop.errors().size(), c.error ? 1 : 0) << desktop.errors().join("; ").toStdString();
    }
}

TEST_F(TombstoneFields, the_wording_indicator_and_the_extra_letter_charge_follow_the_message)
{
    // The first line stays at 50 or less, under every leaving limit, so the focus can move on to
    // the second line. Only the second line takes the message over a limit.
    const struct
    {
        const char* code;
        int name, line1, line2;
        const char *caption, *charge, *codeAfter;
        bool red;
    } cases[] = {
        {"ST003", 20, 30, 15, "Message Length : 85", "75", "ST003", false},
        {"ST010", 20, 30, 15, "Message Length : 85", "15", "ST010", false},
        {"ST010", 20, 30, 10, "Message Length : 80", "42", "ST010", false}, // the earlier charge stays
        {"03", 0, 50, 21, "Message Length : 91", "33", "03", true},
        {"ST010", 0, 50, 21, "Message Length : 91", "33", "ST010", false},
        // Typed 003, the code is ST003 by the time the wording is tested: no red at 61, charged from 60.
        {"003", 0, 50, 11, "Message Length : 81", "63", "ST003", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.line1 + c.line2));
        s.NewStone.click();
        // Set without entering the box, so its leave event does not complete the code beforehand.
        // That is why 03 stays 03 and is charged from 80, (91 - 80) * 3 = 33, whereas 003 turns
        // into ST003 and is charged from 60, (81 - 60) * 3 = 63.
        s.pageOne.StoneNr.setText(QString::fromLatin1(c.code));
        s.pageTwo.StoneName.setText(QString(c.name, 'n'));
        // A marker no case would work out: where it is still 42 afterwards, the handler did not
        // write to the box. At exactly 80 characters that is the expected result.
        s.pageTwo.Edit495.setText(QStringLiteral("42"));
        s.pageTwo.StoneMess.focus();
        s.pageTwo.StoneMess.type(QString(c.line1, 'a'));
        s.pageTwo.Edit535.focus();
        s.pageTwo.Edit535.type(QString(c.line2, 'b'));
        EXPECT_EQ(s.pageTwo.MessLen.caption(), c.caption);
        EXPECT_EQ(s.pageTwo.MessLen.fontColour(), c.red ? ui::colour::Red : ui::colour::Default);
        EXPECT_EQ(s.pageTwo.Edit495.text(), c.charge);
        EXPECT_EQ(s.pageOne.StoneNr.text(), c.codeAfter);
        EXPECT_TRUE(s.pageOne.InvAmount.text().isEmpty()); // the total waits for its own events
    }
}

TEST_F(TombstoneFields, leaving_a_message_too_long_says_so_and_keeps_the_cursor_on_it)
{
    // The limits are still allowed: 70 passes for 03 and 71 does not. For ST010 the limit is 80,
    // so 71 passes and 81 is refused.
    const struct
    {
        const char* code;
        int length;
        bool tooLong;
    } cases[] = {{"03", 71, true}, {"03", 70, false}, {"ST010", 71, false}, {"ST010", 81, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.length));
        s.NewStone.click();
        s.pageOne.StoneNr.setText(QString::fromLatin1(c.code));
        s.pageTwo.StoneMess.focus();
        s.pageTwo.StoneMess.type(QString(c.length, 'a'));
        s.pageTwo.Edit535.focus();
        EXPECT_EQ(s.pageTwo.MessLen.caption() == "Message too long !", c.tooLong)
            << s.pageTwo.MessLen.caption().toStdString();
        // The focus was asked to move to the second line; for a message too long it must be back
        // on the first, so the operator cannot go on before shortening it.
        EXPECT_EQ(s.pageTwo.StoneMess.focused(), c.tooLong);
        if (c.tooLong) {
            EXPECT_EQ(s.pageTwo.MessLen.fontColour(), ui::colour::Red);
        }
    }
}

TEST_F(TombstoneFields, part_prices_the_destination_and_the_order_total)
{
    s.NewStone.click();
    s.pageTwo.Panel127.bringToFront();
    // The price is found by the stock description. An empty list and a description with no stock
    // row both give "0", not an empty box and not an error.
    const struct
    {
        ui::ComboBox* list;
        const char* text;
        ui::Edit* box;
        const char* price;
    } parts[] = {
        {&s.pageTwo.ComboBox115, "Granite sides", &s.pageTwo.Edit491, "900"},
        {&s.pageTwo.ComboBox116, "Black ledger", &s.pageTwo.Edit492, "1200"},
        {&s.pageTwo.ComboBox132, "", &s.pageTwo.Edit330, "0"},
        {&s.pageTwo.ComboBox133, "Gold sides", &s.pageTwo.Edit524, "0"},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.text);
        p.list->focus();
        p.list->setText(QString::fromLatin1(p.text));
        // Leaving the list is what looks up the price; setting its text does not.
        s.pageTwo.StoneName.focus();
        EXPECT_EQ(p.box->text(), p.price);
    }
    EXPECT_TRUE(s.pageOne.InvAmount.text().isEmpty()); // a part list does not total

    s.pageOne.StoneDet.bringToFront();
    // The destination sets its own charge and swaps the dates on show: the erection date for an
    // erection, dt74 for a branch. It does not work out the total.
    s.pageOne.StoneDest.choose(QStringLiteral("Erection"));
    EXPECT_EQ(s.pageOne.Edit501.text(), "700");
    EXPECT_TRUE(s.pageOne.ErectDate.visible());
    EXPECT_FALSE(s.pageOne.dt74.visible());
    EXPECT_TRUE(s.pageOne.InvAmount.text().isEmpty());
    s.pageOne.Edit494.setText(QStringLiteral("1000"));
    // Setting the text by program raises no total, so the box is entered and left to trigger it.
    s.pageOne.Edit494.focus();
    s.pageOne.StoneDec.focus();
    EXPECT_EQ(s.pageOne.InvAmount.text(), "3800"); // 1000 + 900 + 1200 + 700 + 0 + 0

    s.pageOne.StoneDest.choose(QStringLiteral("Branch"));
    EXPECT_EQ(s.pageOne.Edit501.text(), "0");
    EXPECT_FALSE(s.pageOne.ErectDate.visible());
    EXPECT_TRUE(s.pageOne.dt74.visible());
    EXPECT_EQ(s.pageOne.InvAmount.text(), "3800"); // until the next total event
    s.pageTwo.Panel127.bringToFront();
    s.pageTwo.Edit623.setText(QStringLiteral("150"));
    s.pageTwo.Edit623.focus();
    s.pageTwo.StoneName.focus();
    EXPECT_EQ(s.pageOne.InvAmount.text(), "3800"); // leaving the late fees does not total
    // The sum now has the destination at 0 and the late fees at 150: 1000 + 900 + 1200 + 0 + 150 =
    // 3250.
    s.pageTwo.Edit524.focus();
    EXPECT_EQ(s.pageOne.InvAmount.text(), "3250"); // entering the top curbing's box does

    desktop.clearMessages();
    // Leaving this box does work out the total. One amount that is not whole fails the entire sum
    // with a message, and the last good total stays in place.
    s.pageTwo.Edit497.setText(QStringLiteral("12.5"));
    s.pageTwo.Edit497.focus();
    s.pageTwo.StoneName.focus();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(desktop.errors()[0], "'12.5' is not a valid integer value");
    EXPECT_EQ(s.pageOne.InvAmount.text(), "3250");
}

TEST_F(TombstoneFields, the_graveyard_asks_for_its_confirmations_only_when_municipal)
{
    s.NewStone.click();
    s.pageOne.ComboBox114.choose(QStringLiteral("Municipal"));
    EXPECT_TRUE(s.pageOne.CheckBox377.visible());
    EXPECT_TRUE(s.pageOne.CheckBox378.visible());
    // Ticked while it is visible, so the last check can tell whether hiding the box also clears
    // it.
    s.pageOne.CheckBox377.click();
    s.pageOne.ComboBox114.choose(QStringLiteral("Private"));
    EXPECT_FALSE(s.pageOne.CheckBox377.visible());
    EXPECT_FALSE(s.pageOne.CheckBox378.visible());
    EXPECT_TRUE(s.pageOne.CheckBox377.checked()); // the tick stays and is saved
}

TEST_F(TombstoneFields, a_layby_sets_its_dates_from_the_last_payment_and_holds_them)
{
    s.NewStone.click();
    s.pageTwo.Panel127.bringToFront();
    // The last payment date has to be set before the tick, because ticking the layby is what works
    // out the three dates from it.
    s.pageTwo.dt131.setDate(QDate(2024, 9, 15));
    s.pageTwo.CheckBox402.click();
    EXPECT_EQ(s.pageOne.dt74.date(), QDate(2024, 12, 15));
    EXPECT_EQ(s.pageOne.ErectDate.date(), QDate(2024, 12, 15));
    EXPECT_EQ(s.pageOne.Unveil.date(), QDate(2024, 12, 22));
    EXPECT_TRUE(s.pageOne.Button214.enabled());
    for (ui::DateTimePicker* p : {&s.pageOne.dt74, &s.pageOne.ErectDate, &s.pageOne.Unveil})
        EXPECT_FALSE(p->enabled());
    // Unticking only releases the pickers. The dates worked out for the layby stay, and the
    // earlier ones do not come back.
    s.pageTwo.CheckBox402.click();
    for (ui::DateTimePicker* p : {&s.pageOne.dt74, &s.pageOne.ErectDate, &s.pageOne.Unveil})
        EXPECT_TRUE(p->enabled());
    EXPECT_EQ(s.pageOne.Unveil.date(), QDate(2024, 12, 22));
}

TEST_F(TombstoneFields, branch_operators_are_held_to_the_lead_times)
{
    enum Picker { Erect, Unveiling, Collection };
    // 15 March has the same day in the next month; 31 January does not, so a date that must be
    // moved cannot be and an error is shown.
    const QDate march15(2024, 3, 15), january31(2024, 1, 31);
    // Under 30 days apart, an erection or collection moves to the same day next month and turns
    // red: 25 March becomes 15 April. An unveiling needs 37, the 30 plus a week: picked for 14
    // April it moves to 21 April without turning red. The other dates follow, with the unveiling
    // seven days after erection and collection, so a collection on 29 April gives 6 May.
    const struct
    {
        const char* what;
        const char* branch;
        QDate today;
        const char* destination;
        Picker picker;
        int daysAhead;
        // The dates expected after leaving the picker; a null one is not looked at.
        QDate erect, unveil, collection;
        bool red, error;
    } cases[] = {
        {"erection 10 days ahead", "Korvash", march15, "Erection", Erect, 10, QDate(2024, 4, 15), {}, {}, true, false},
        {"no 31st of February", "Korvash", january31, "Erection", Erect, 10, QDate(2024, 2, 10), {}, {}, false, true},
        {"40 days back is 40 apart", "Korvash", march15, "Erection", Erect, -40, QDate(2024, 2, 4), {}, {}, false, false},
        {"30 days ahead is enough", "Korvash", march15, "Erection", Erect, 30, QDate(2024, 4, 14), {}, {}, false, false},
        {"head office is exempt", "Head Office", march15, "Erection", Erect, 10, QDate(2024, 3, 25), {}, {}, false, false},
        {"unveiling 30 days ahead", "Korvash", march15, "Erection", Unveiling, 30, QDate(2024, 4, 14),
         QDate(2024, 4, 21), QDate(2024, 4, 14), false, false},
        {"unveiling 37 days ahead", "Korvash", march15, "Erection", Unveiling, 37, {}, QDate(2024, 4, 21), {}, false,
         false},
        {"collection 5 days ahead", "Korvash", march15, "Branch", Collection, 5, QDate(2024, 4, 15),
         QDate(2024, 4, 22), QDate(2024, 4, 15), true, false},
        {"collection 45 days ahead", "Korvash", march15, "Branch", Collection, 45, QDate(2024, 4, 29),
         QDate(2024, 5, 6), QDate(2024, 4, 29), false, false},
        {"no 31st of February to collect", "Korvash", january31, "Branch", Collection, 5, {}, {}, QDate(2024, 2, 5),
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock is set before the new order is started, so everything the screen works out
        // from today uses this case's date.
        desktop.fakeClock().set(QDateTime(c.today, QTime(9, 0)));
        desktop.clearMessages();
        as(c.branch);
        s.NewStone.click();
        // Far from today, so that choosing the destination moves nothing; the colours show only this case.
        for (ui::DateTimePicker* p : {&s.pageOne.ErectDate, &s.pageOne.Unveil, &s.pageOne.dt74}) {
            // 400 days back is 400 apart, well over the 30 needed, so the check made on choosing a
            // destination has nothing to correct.
            p->setDate(today().addDays(-400));
            p->setColour(ui::colour::White);
        }
        // Must come before the picker is used: the destination decides whether the erection date
        // or dt74 is visible, and pickAndLeave needs a picker that can take the focus.
        s.pageOne.StoneDest.choose(QString::fromLatin1(c.destination));
        ui::DateTimePicker& picker = c.picker == Erect ? s.pageOne.ErectDate
            : c.picker == Unveiling                    ? s.pageOne.Unveil
                                                       : s.pageOne.dt74;
        pickAndLeave(picker, today().addDays(c.daysAhead));
        EXPECT_EQ(desktop.errors().size(), c.error ? 1 : 0) << desktop.errors().join("; ").toStdString();
        if (c.erect.isValid()) {
            EXPECT_EQ(s.pageOne.ErectDate.date(), c.erect);
        }
        if (c.unveil.isValid()) {
            EXPECT_EQ(s.pageOne.Unveil.date(), c.unveil);
        }
        if (c.collection.isValid()) {
            EXPECT_EQ(s.pageOne.dt74.date(), c.collection);
        }
        // Only the picker that was left is looked at for colour, not the dates that moved along
        // with it.
        EXPECT_EQ(picker.colour() == ui::colour::Red, c.red);
    }
}

TEST_F(TombstoneFields, choosing_an_erection_holds_a_branch_operator_to_its_lead_time)
{
    as("Korvash");
    s.NewStone.click();
    // Set by program, so no leave event has checked it. Choosing the destination must apply the
    // lead time by itself: 18 March is only 3 days off and becomes 15 April.
    s.pageOne.ErectDate.setDate(today().addDays(3));
    s.pageOne.StoneDest.choose(QStringLiteral("Erection"));
    EXPECT_EQ(s.pageOne.ErectDate.date(), QDate(2024, 4, 15));
    EXPECT_EQ(s.pageOne.ErectDate.colour(), ui::colour::Red);
    EXPECT_TRUE(s.pageTwo.Button8.enabled());
    EXPECT_FALSE(s.pageOne.Label1706.visible());
}

TEST_F(TombstoneFields, the_pages_hold_back_save_and_action_without_a_tr_number)
{
    const qint64 withTr = order({{"AuthNo", "TR5521"}});
    const qint64 withoutTr = order({});
    // Without a TR number nobody can save, head office included, but head office keeps the action
    // button while a branch operator loses it. With a number both are open to the branch.
    const struct
    {
        const char* branch;
        qint64 order;
        bool notices, save, action;
    } cases[] = {
        {"Korvash", withoutTr, true, false, false},
        {"Head Office", withoutTr, true, false, true},
        {"Korvash", withTr, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + std::to_string(c.order));
        as(c.branch);
        open(c.order);
        s.pageOne.Button214.click();
        EXPECT_TRUE(s.pageTwo.Panel127.visible());
        EXPECT_EQ(s.pageOne.Label2881.visible(), c.notices);
        EXPECT_EQ(s.pageTwo.Label2882.visible(), c.notices);
        EXPECT_EQ(s.pageTwo.Button8.enabled(), c.save);
        EXPECT_EQ(s.pageOne.Button275.enabled(), c.action);
        EXPECT_TRUE(s.pageTwo.Edit623.enabled()); // every right
    }
    // One line for each of the three cases, all under the default name that order() gives the
    // deceased.
    EXPECT_EQ(auditCount("Tombstone next page : Thandi Mokoena"), 3);

    s.pageTwo.Button357.click();
    EXPECT_TRUE(s.Panel1.visible());
    EXPECT_EQ(auditCount("Tombstone more words : Thandi Mokoena"), 1);
    s.Button358.click();
    EXPECT_FALSE(s.Panel1.visible());
    EXPECT_EQ(auditCount("Tombstone additional words closed : Thandi Mokoena"), 1);

    // Shown by hand, so that going back a page has an open side panel to close.
    s.SidePanels.Panel44.show();
    s.pageTwo.Button273.click();
    EXPECT_FALSE(s.SidePanels.Panel44.visible());
    EXPECT_EQ(auditCount("Tombstone prev page : Thandi Mokoena"), 1);

    // A new order has no TR number to wait for.
    as("Korvash");
    // The same branch as in the first case, where save was held back, so what makes the difference
    // here is that the order is new.
    s.NewStone.click();
    s.pageOne.Button214.click();
    EXPECT_TRUE(s.pageTwo.Button8.enabled());
    EXPECT_FALSE(s.pageTwo.Label2882.visible());
}

} // namespace
