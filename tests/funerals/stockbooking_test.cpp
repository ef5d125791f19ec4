// Receiving, issuing, adding, deleting and repricing stock on the stock
// screen against the real server: the intake checked whole before anything
// is written, the coffin units numbered from the company-wide counter, an
// issue claiming its unit before the stock moves, the branch rule, a code
// added once, a row deleted only while nothing is on hand, and right 17
// guarding every change.

#include "app/rights.h"
#include "funerals/arrangementsscreen.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/stockbooking.h"
#include "stock/stocklist.h"
#include "stock/stockscreen.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

namespace {

/** The stock screen of an operator of a branch, opened on 15 March 2018 with the unit counter at 7. */
class StockBookingTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The stock rows inserted here get the first three keys of the table, a fact that later cases
    // use to tell their own rows apart. The same coffin code stands at two branches, so a move
    // that touched the wrong row would show.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The fixed day supplies the /18 at the end of proposed unit numbers and the date that
        // moves carry unless another is chosen.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
        insert("branch", {{"branchname", "Dravell"}});
        // The unit counter is a column of the Head Office row; intakes for other branches draw on
        // it as well.
        insert("branch", {{"branchname", "Head Office"}, {"nextstock", "7"}});
        insert("branch", {{"branchname", "Korvash"}});
        item("CF001", "Pine Coffin", "Korvash", "2");
        item("CF001", "Pine Coffin", "Dravell", "4");
        item("SH001", "Shroud", "Korvash", "2");
        // A trigger is part of the schema and outlives the rows of a case, so one left by a run
        // that broke off is removed before it can refuse this case's updates.
        exec("DROP TRIGGER IF EXISTS stock_reprice_refused");
    }
    void TearDown() override
    {
        // Dropped before the base's TearDown, while the fixture's connection can still be used,
        // and also when the case ended in a failed assertion.
        exec("DROP TRIGGER IF EXISTS stock_reprice_refused");
        DbTest::TearDown();
    }

    /** Signs in at the branch and opens the stock screen, its branch boxes filled as login fills them. */
    void open(const char* branch, const QString& rights = QString(app::rights::Count, QLatin1Char('1')))
    {
        signIn(params(), QStringLiteral("Thandiwe"), QString::fromLatin1(branch));
        // One character per right, '1' meaning granted. The string is set before the screen is
        // opened, so the screen finds the operator's rights in place.
        form.login.SecureString = rights;
        for (ui::ComboBox* box : {&s().StockInBr, &s().StockOutBr, &s().ComboBox6})
            box->setItems({"Dravell", "Head Office", "Korvash"});
        form.navigation->openStock();
    }

    stock::StockScreen& s() { return form.stockScreens->StockMain; }

    // Writes no prices, so BuyPrice and SellPrice stay null until a case sets them; a later case
    // counts on that to notice a repricing.
    void item(const char* code, const char* description, const char* branch, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}, {"onhand", onhand}});
    }
    // Without a value for used the column is left out of the insert, while "" stores an empty
    // text. The difference matters because free units come in both kinds, and the issue screen
    // must offer both.
    void unit(const char* nr, const char* code, const char* branch, const char* used = nullptr)
    {
        if (used)
            insert("stockitem", {{"itemnr", nr}, {"stockcode", code}, {"branch", branch}, {"used", used}});
        else
            insert("stockitem", {{"itemnr", nr}, {"stockcode", code}, {"branch", branch}});
    }

    // A missing row gives "(none)", so a deleted item can be told from one whose figure is stored
    // as empty text.
    QString onHand(const char* code, const char* branch)
    {
        data::Query q(db(), QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :c AND branch = :b"));
        q.bind("c", code).bind("b", branch).open();
        return q.eof() ? QStringLiteral("(none)") : q.field("onhand").asString();
    }
    qint64 counter()
    {
        data::Query q(db(), QStringLiteral("SELECT nextstock FROM branch WHERE branchname = 'Head Office'"));
        q.open();
        return q.field("nextstock").asInt64();
    }
    /** Every unit as "itemnr|code|branch|used|description", in key order. */
    QStringList units()
    {
        // A null and an empty text both come out as nothing between the bars: a unit made by
        // unit("K1", "CF001", "Korvash") reads "K1|CF001|Korvash||".
        data::Query q(db(), QStringLiteral("SELECT itemnr, stockcode, branch, used, description FROM stockitem "
                                           "ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << QStringList{r.field("itemnr").asString(), r.field("stockcode").asString(),
                               r.field("branch").asString(), r.field("used").asString(),
                               r.field("description").asString()}
                       .join(u'|');
        return out;
    }
    /** Every journal row as "code|amount|description|day|branch|onhand|user". */
    QStringList journal()
    {
        // The amount is signed, negative for an issue, and stockonhand is the figure after the
        // move: three coffins added to two read "CF001|3|...|5|...".
        data::Query q(db(), QStringLiteral("SELECT stockcode, moveamount, description, movedate, branch, "
                                           "stockonhand, `user` FROM stockmove ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << QStringList{r.field("stockcode").asString(),  r.field("moveamount").asString(),
                               r.field("description").asString(), r.field("movedate").asString(),
                               r.field("branch").asString(),      r.field("stockonhand").asString(),
                               r.field("user").asString()}
                       .join(u'|');
        return out;
    }
    // Gives six entries whatever was typed, with "" for an empty box, so a test can compare the
    // position of the units as well as their numbers.
    QStringList unitBoxes()
    {
        QStringList out;
        for (const ui::Edit* box : {&s().Edit702, &s().Edit703, &s().Edit704, &s().Edit705, &s().Edit706, &s().Edit707})
            out << box->text();
        return out;
    }

    /** "Incoming" with the code, quantity (leaving the box), description and branch typed. */
    void receive(const char* code, const char* quantity, const char* description, const char* branch)
    {
        // The focus calls matter as much as the typing: units are proposed when the quantity box
        // is left, so the code has to be in place before that. Cases that want other units must
        // overwrite the boxes after this call.
        s().Button2.click();
        s().InCode.focus();
        s().InCode.type(QString::fromLatin1(code));
        s().AmIn.focus();
        s().AmIn.type(QString::fromLatin1(quantity));
        s().Descr.focus(); // leaving the quantity proposes the units
        s().Descr.type(QString::fromLatin1(description));
        s().StockInBr.setText(QString::fromLatin1(branch));
    }
    /** "Outgoing" with the code, branch (leaving each box) and description typed; the unit, when given, picked. */
    void issue(const char* code, const char* branch, const char* description, const char* unitNr = nullptr)
    {
        // Code and branch are left in turn before a unit is chosen, because the list of free units
        // depends on both; picking a unit earlier would find no such entry.
        s().OutStock.click();
        s().OutCode.focus();
        s().OutCode.type(QString::fromLatin1(code));
        s().StockOutBr.focus();
        s().StockOutBr.choose(QString::fromLatin1(branch));
        s().DescrOut.focus();
        s().DescrOut.type(QString::fromLatin1(description));
        if (unitNr)
            s().ComboBox270.choose(QString::fromLatin1(unitNr));
    }
};

TEST_F(StockBookingTest, three_coffins_from_counter_seven_make_three_free_units_one_journal_row_and_counter_ten)
{
    open("Head Office");
    receive("CF001", "3", "From supplier", "Korvash");
    EXPECT_EQ(s().Label2879.caption(), "Pine Coffin");
    // Counter 7 and the year 2018 give vlmg007/18, and the next two follow by counting up; boxes
    // beyond the quantity stay empty.
    EXPECT_EQ(unitBoxes(), (QStringList{"vlmg007/18", "vlmg008/18", "vlmg009/18", "", "", ""}));
    EXPECT_EQ(counter(), 7) << "a proposal writes nothing";
    // A day other than the clock's, so the journal row shows whether the chosen date or today's
    // was stored.
    s().InDate.choose(QDate(2018, 3, 14));
    // A value other than 0 is planted so that the reset made by a successful save can be seen.
    form.login.Nowlogged = 4;

    s().NewSave.click();
    EXPECT_FALSE(s().StockIn.visible());
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(units(), (QStringList{"vlmg007/18|CF001|Korvash||Pine Coffin", "vlmg008/18|CF001|Korvash||Pine Coffin",
                                    "vlmg009/18|CF001|Korvash||Pine Coffin"}));
    EXPECT_EQ(onHand("CF001", "Korvash"), "5");
    EXPECT_EQ(onHand("CF001", "Dravell"), "4") << "another branch's row is not moved";
    // One row for the whole intake and not one per unit; the 5 is Korvash's 2 plus the 3 received.
    EXPECT_EQ(journal(), QStringList{"CF001|3|From supplier|14/03/2018|Korvash|5|Thandiwe"});
    // 7 + 3 units: the next free number, not the last one used, is what the counter holds.
    EXPECT_EQ(counter(), 10);
    EXPECT_TRUE(desktop.errors().isEmpty());
    // Rows by branch, then code: Dravell's coffin, Korvash's coffin, Korvash's shroud.
    EXPECT_EQ(s().StockGrid.cell(2, 2), "5") << "the receiving branch's row shows the new figure";
    // cell() takes the column first: column 2 is the figure on hand, row 1 Dravell's coffin and
    // row 2 Korvash's, with row 0 left to the headings.
    EXPECT_EQ(s().StockGrid.cell(2, 1), "4") << "another branch's row of the code keeps its own";

    // The next intake is proposed from the counter as left.
    receive("CF001", "8", "Second delivery", "Dravell");
    // Eight is cut to six because the panel has six unit boxes; the numbers run from the stored
    // counter, 10 to 15.
    EXPECT_EQ(s().AmIn.text(), "6") << "at most six units at a time";
    EXPECT_EQ(unitBoxes(), (QStringList{"vlmg010/18", "vlmg011/18", "vlmg012/18", "vlmg013/18", "vlmg014/18",
                                        "vlmg015/18"}));
}

TEST_F(StockBookingTest, typed_units_of_other_codes_and_a_coffin_intake_without_units_leave_the_counter)
{
    open("Head Office");
    receive("SH001", "2", "Shrouds in", "Korvash");
    EXPECT_EQ(unitBoxes(), QStringList(6, QString())) << "no proposal for a code that is no coffin";
    // Units of a code that is no coffin are typed by hand. They are stored like proposed ones, but
    // as they were not drawn from the counter it stays at 7.
    s().Edit702.type("SHR-1");
    s().Edit703.type("SHR-2");
    s().NewSave.click();
    EXPECT_EQ(units(), (QStringList{"SHR-1|SH001|Korvash||Shroud", "SHR-2|SH001|Korvash||Shroud"}));
    EXPECT_EQ(onHand("SH001", "Korvash"), "4");
    EXPECT_EQ(counter(), 7);

    receive("CF001", "2", "Returned from Dravell", "Korvash");
    // The two proposed numbers are wiped, which makes this an intake by quantity alone: stock goes
    // from 2 to 4 and the journal gets its row, but no unit is made and no number used up.
    for (ui::Edit* box : {&s().Edit702, &s().Edit703})
        box->type(QString());
    s().NewSave.click();
    EXPECT_FALSE(s().StockIn.visible());
    EXPECT_EQ(onHand("CF001", "Korvash"), "4");
    EXPECT_EQ(journal().last(), "CF001|2|Returned from Dravell|15/03/2018|Korvash|4|Thandiwe");
    EXPECT_EQ(counter(), 7);
    EXPECT_EQ(units().size(), 2) << "no units for the coffins";
}

TEST_F(StockBookingTest, the_branch_rule_lets_head_office_finance_and_workshop_book_for_any_branch)
{
    // The three central offices may book for a branch that is not their own; a plain branch may
    // book for itself, and an empty branch is refused.
    const struct
    {
        const char* operatorBranch;
        const char* forBranch;
        bool booked;
    } cases[] = {
        {"Korvash", "Dravell", false}, {"Korvash", "Korvash", true},  {"Head Office", "Dravell", true},
        {"Workshop", "Dravell", true}, {"Finance", "Korvash", true}, {"Dravell", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operatorBranch) + " for " + c.forBranch);
        EXPECT_EQ(stock::MayBookForBranch(QString::fromLatin1(c.operatorBranch), QString::fromLatin1(c.forBranch)),
                  c.booked);
    }

    open("Korvash");
    receive("SH001", "1", "In", "Dravell");
    s().NewSave.click();
    EXPECT_TRUE(s().StockIn.visible());
    EXPECT_TRUE(s().Label273.visible());
    EXPECT_EQ(s().Label273.caption(), "Can not accept stock for this branch !");
    // Dravell gets a free unit and it is picked, because an issue without a unit is refused with
    // the same words. With D1 chosen, the branch rule is what remains to refuse it.
    unit("D1", "CF001", "Dravell");
    issue("CF001", "Dravell", "Out", "D1");
    s().OutSave.click();
    EXPECT_EQ(s().Label275.caption(), "Can not accept stock for this branch !");
    EXPECT_EQ(journal(), QStringList());
    EXPECT_EQ(onHand("CF001", "Dravell"), "4");
    // The last field is empty because unit() stores no description, and the empty field before it
    // shows that the refused issue did not mark the unit.
    EXPECT_EQ(units(), QStringList{"D1|CF001|Dravell||"});

    // Signing in again on the same window replaces the operator; the same kind of booking for
    // another branch now goes through, 2 + 1 = 3.
    open("Workshop");
    receive("SH001", "1", "In", "Korvash");
    s().NewSave.click();
    EXPECT_FALSE(s().StockIn.visible());
    EXPECT_EQ(onHand("SH001", "Korvash"), "3");
}

TEST_F(StockBookingTest, a_refused_intake_writes_nothing_and_says_why)
{
    // The number the counter will propose second is already held by another branch, so the plain
    // three-coffin case collides: unit numbers are checked across branches.
    unit("vlmg008/18", "CF001", "Dravell");
    open("Head Office");
    // A code must be held by the receiving branch itself: SH001 exists at Korvash yet is "wrong"
    // for Dravell. SHR-1 is in no table, but it is typed twice in one intake, and the second one
    // counts as in use.
    const struct
    {
        const char* code;
        const char* quantity;
        const char* description;
        const char* branch;
        const char* lastUnit; // typed into the third box, or null
        const char* message;  // nothing for the standard error
    } cases[] = {
        {"SH001", "", "In", "Korvash", nullptr, "You must enter an amount !"},
        {"SH001", " ", "In", "Korvash", nullptr, "You must enter an amount !"},
        {"SH001", "1", " ", "Korvash", nullptr, "You must enter a description !"},
        {"SH009", "1", "In", "Korvash", nullptr, "Stock number wrong !"},
        {"SH001", "1", "In", "Dravell", nullptr, "Stock number wrong !"},
        {"CF001", "3", "In", "Korvash", nullptr, "Stock number vlmg008/18 is already in use !"},
        {"SH001", "2", "In", "Korvash", "SHR-1", "Stock number SHR-1 is already in use !"},
        {"SH001", "two", "In", "Korvash", nullptr, nullptr},
        {"CF001", "3", "In", "Korvash", "vlmgX09/18", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.quantity + " " + (c.lastUnit ? c.lastUnit : ""));
        desktop.clearMessages();
        receive(c.code, c.quantity, c.description, c.branch);
        // Replaces the proposal with two units: a good one in Edit702, the case's own in Edit703,
        // and Edit704 emptied. The first character of the code decides whether the good one is a
        // shroud or a coffin number.
        if (c.lastUnit) {
            s().Edit702.type(c.code[0] == 'S' ? "SHR-1" : "vlmg007/18");
            s().Edit703.type(c.lastUnit);
            s().Edit704.type(QString());
        }
        s().NewSave.click();
        EXPECT_TRUE(s().StockIn.visible());
        // Broken rules are told on the panel's label and leave the error list empty; text that
        // should be a number goes the other way, as one standard error.
        if (c.message) {
            EXPECT_TRUE(s().Label273.visible());
            EXPECT_EQ(s().Label273.caption(), c.message);
            EXPECT_TRUE(desktop.errors().isEmpty());
        } else {
            ASSERT_EQ(desktop.errors().size(), 1);
            // Quantities starting with 't' can only be "two" here. In the other case the three
            // characters between vlmg and the slash are read as the number, hence 'X09'.
            EXPECT_EQ(desktop.errors()[0], c.quantity[0] == 't' ? "'two' is not a valid integer value"
                                                                 : "'X09' is not a valid integer value");
        }
        // The same state is expected after each case, so no case depends on those before it; one
        // stray write would show here and in those that follow.
        EXPECT_EQ(units(), QStringList{"vlmg008/18|CF001|Dravell||"});
        EXPECT_EQ(onHand("CF001", "Korvash"), "2");
        EXPECT_EQ(onHand("SH001", "Korvash"), "2");
        EXPECT_EQ(journal(), QStringList());
        EXPECT_EQ(counter(), 7);
    }
}

TEST_F(StockBookingTest, an_intake_takes_whole_quantities_up_to_the_most_one_move_carries_and_refuses_the_rest_by_name)
{
    open("Head Office");
    // The 11-digit quantity is read as a number and then refused for its size, so its message can
    // give the limit. The 20-digit one exceeds a signed 64-bit integer and fails as text does. The
    // accepted quantity comes last because it changes the figure: 2 + 999999999 = 1000000001.
    const struct
    {
        const char* quantity;
        const char* error;  // the message Save shows; null: stored
        const char* onhand; // Korvash's shrouds after it
    } cases[] = {
        {"99999999999", "The quantity 99999999999 is more than one move of stock can carry (at most 999999999): "
                        "nothing was stored.", "2"},
        {"12345678901234567890", "'12345678901234567890' is not a valid integer value", "2"},
        {"1e3", "'1e3' is not a valid integer value", "2"},
        {"999999999", nullptr, "1000000001"}, // the most one move carries
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        desktop.clearMessages();
        // The quotation marks in the description must come back unchanged from the journal, as the
        // check of the stored row below shows.
        receive("SH001", c.quantity, "Shrouds, \"bulk\"", "Korvash");
        s().NewSave.click();
        if (c.error) {
            EXPECT_EQ(desktop.errors(), QStringList{QString::fromLatin1(c.error)});
            EXPECT_TRUE(s().StockIn.visible());
            EXPECT_EQ(journal(), QStringList());
        } else {
            EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
            EXPECT_EQ(journal().size(), 1);
            EXPECT_TRUE(journal().value(0).startsWith("SH001|999999999|Shrouds, \"bulk\"|")) << journal().value(0).toStdString();
        }
        EXPECT_EQ(onHand("SH001", "Korvash"), c.onhand);
    }
    // A quantity of nought or less is refused as before, on the panel.
    desktop.clearMessages();
    receive("SH001", "-5", "Shrouds", "Korvash");
    s().NewSave.click();
    EXPECT_TRUE(s().StockIn.visible());
    EXPECT_EQ(onHand("SH001", "Korvash"), "1000000001");
    // Still the one row of the accepted intake: the negative quantity did not turn into an
    // outgoing move.
    EXPECT_EQ(journal().size(), 1);
}

TEST_F(StockBookingTest, two_intakes_given_the_same_numbers_store_them_once)
{
    // Both workstations were proposed vlmg007/18 to vlmg009/18 before either saved.
    const int booked = testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int w) {
        // Each worker books on its own connection for a different branch but with the same three
        // numbers, so the unit numbers are what the two compete for. The one that loses must store
        // nothing.
        const stock::IntakeOutcome o = stock::BookIntake(
            own, {{"CF001", w == 0 ? "Korvash" : "Dravell", "3", stock::StockDirection::In, "In", QDate(2018, 3, 15),
                   "W" + QString::number(w)},
                  {"vlmg007/18", "vlmg008/18", "vlmg009/18"}});
        // When the loser is told a unit is in use, it is the first of its list, since the winner
        // took all three together.
        if (o.kind == stock::IntakeOutcome::Kind::UnitInUse) {
            EXPECT_EQ(o.unit, "vlmg007/18");
        }
        return o.kind == stock::IntakeOutcome::Kind::Booked;
    });
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(units().size(), 3);
    EXPECT_EQ(rowCount("stockmove"), 1);
    // 7 + 3, moved on once; a loser that had still advanced the counter would leave a gap.
    EXPECT_EQ(counter(), 10);
    // Which branch wins is open, so the opening figures 2 and 4 are taken off both and the sum is
    // checked: 3 + 0 or 0 + 3.
    const qint64 moved = onHand("CF001", "Korvash").toLongLong() - 2 + onHand("CF001", "Dravell").toLongLong() - 4;
    EXPECT_EQ(moved, 3) << "one branch received the three";
}

TEST_F(StockBookingTest, an_issue_takes_its_chosen_free_unit_and_may_leave_a_negative_figure)
{
    // Four units for the list to sort out: K1 with used null and K3 with used empty are free, K2
    // was taken by an arrangement, and D1 is free but at another branch.
    unit("K1", "CF001", "Korvash");
    unit("K2", "CF001", "Korvash", "funeral : 123");
    unit("K3", "CF001", "Korvash", "");
    unit("D1", "CF001", "Dravell");
    open("Head Office");

    issue("CF001", "Korvash", "Burial Ann");
    // A coffin leaves as one particular unit, so its quantity is fixed at 1; the shrouds further
    // down carry no units and their quantity can be typed.
    EXPECT_TRUE(s().AmOut.readOnly());
    EXPECT_EQ(s().AmOut.text(), "1");
    EXPECT_EQ(s().OutDate.date(), QDate(2018, 3, 15));
    EXPECT_EQ(s().ComboBox270.items(), (QStringList{"K1", "K3"})) << "a unit an arrangement took is not offered";
    // Without a unit the save is refused with the caption also used for the branch rule, although
    // head office may book for Korvash.
    s().OutSave.click();
    EXPECT_EQ(s().Label275.caption(), "Can not accept stock for this branch !") << "no unit chosen";
    EXPECT_EQ(journal(), QStringList());

    s().ComboBox270.choose("K3");
    s().OutDate.choose(QDate(2018, 3, 16));
    s().OutSave.click();
    EXPECT_FALSE(s().StockOut.visible());
    // The issue writes its description into used, which is what takes the unit off the free list;
    // K1, not chosen, stays as it was.
    EXPECT_EQ(units()[2], "K3|CF001|Korvash|Stock out :Burial Ann|");
    EXPECT_EQ(units()[0], "K1|CF001|Korvash||");
    EXPECT_EQ(journal(), QStringList{"CF001|-1|Burial Ann|16/03/2018|Korvash|1|Thandiwe"});
    // The table already says 1. The grid keeps the 2 it was loaded with, whereas an intake does
    // update its row.
    EXPECT_EQ(s().StockGrid.cell(2, 2), "2") << "the list is not refreshed by an issue";

    // Five shrouds out of two.
    issue("SH001", "Korvash", "Five shrouds");
    EXPECT_FALSE(s().AmOut.readOnly());
    s().AmOut.type("5");
    s().OutSave.click();
    // 2 - 5 = -3: an issue of unnumbered stock is not held back by the figure on hand.
    EXPECT_EQ(onHand("SH001", "Korvash"), "-3");
    EXPECT_EQ(journal().last(), "SH001|-5|Five shrouds|15/03/2018|Korvash|-3|Thandiwe");

    issue("SH001", "Korvash", "Letters");
    s().AmOut.type("x");
    s().OutSave.click();
    EXPECT_EQ(desktop.errors(), QStringList{"'x' is not a valid integer value"});
    EXPECT_EQ(onHand("SH001", "Korvash"), "-3");
    // The coffin and the five shrouds; the quantity that was no number added no third row.
    EXPECT_EQ(journal().size(), 2);
}

TEST_F(StockBookingTest, two_workstations_issuing_one_unit_at_once_take_it_out_once)
{
    unit("K1", "CF001", "Korvash");
    const int booked = testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int w) {
        // The descriptions differ by worker, "Funeral W0" and "Funeral W1", so the mark left on
        // the unit tells which issue won.
        const stock::IssueOutcome o = stock::BookIssue(
            own, {{"CF001", "Korvash", "1", stock::StockDirection::Out, "Funeral W" + QString::number(w),
                   QDate(2018, 3, 15), "W" + QString::number(w)},
                  "K1"});
        return o.kind == stock::IssueOutcome::Kind::Booked;
    });
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(onHand("CF001", "Korvash"), "1");
    const QStringList moves = journal();
    // The next check reads moves[0], so the case has to stop here when the journal is empty.
    ASSERT_EQ(moves.size(), 1);
    // Field 2, counted from 0, is the description. Comparing the unit with the journal shows that
    // both were written by the same issue, whichever worker it was.
    EXPECT_EQ(units(), QStringList{"K1|CF001|Korvash|Stock out :" + moves[0].section(u'|', 2, 2) + "|"})
        << "the unit names the issue that took it";
}

TEST_F(StockBookingTest, a_unit_issued_here_is_no_longer_offered_to_an_arrangement)
{
    unit("K1", "CF001", "Korvash");
    unit("K2", "CF001", "Korvash");
    // The arrangement asks for free units by coffin description, which unit() leaves unset, so it
    // is filled in for both.
    exec("UPDATE stockitem SET description = 'Pine Coffin'");
    open("Head Office");
    issue("CF001", "Korvash", "Damaged", "K1");
    s().OutSave.click();
    ASSERT_FALSE(s().StockOut.visible());
    // The arrangement looks for units at its own branch, so that is set before asking.
    form.Arrange->pageOne.FunBranch.setText("Korvash");
    EXPECT_EQ(form.Arrange->pageThree.freeCoffinUnits("Pine Coffin"), QStringList{"K2"});
}

TEST_F(StockBookingTest, without_edit_stock_items_the_five_buttons_are_disabled_and_their_handlers_write_nothing)
{
    // The rights string lacks right 17 alone, so the disabled buttons can be put down to it.
    open("Head Office", testsupport::rightsWithout({17}));
    for (const ui::Button* b : {&s().Button2, &s().OutStock, &s().AddItem, &s().DelItem, &s().StockAdjust})
        EXPECT_FALSE(b->enabled()) << b->name().toStdString();
    // Right 17 guards changes to stock; this button writes nothing of the kind and stays enabled.
    EXPECT_TRUE(s().TranStock.enabled());

    // Handlers reached however the panels came to be open.
    s().StockIn.show();
    // From here each panel gets values that would be accepted, and its handler is called directly
    // instead of through a button. What stops the write can then only be the handler's own check
    // of the right.
    s().InCode.setText("SH001");
    s().AmIn.setText("1");
    s().Descr.setText("In");
    s().StockInBr.setText("Korvash");
    s().NewSaveClick();
    unit("K1", "CF001", "Korvash");
    s().OutCode.setText("CF001");
    s().StockOutBr.setText("Korvash");
    // The list is filled by hand because the boxes were set without focus changes; a chosen unit
    // is needed so that the issue is not refused for lack of one.
    s().ComboBox270.setItems({"K1"});
    s().ComboBox270.setItemIndex(0);
    s().DescrOut.setText("Out");
    s().AmOut.setText("1");
    s().OutSaveClick();
    s().NewSCode.setText("WR001");
    s().NewSOH.setText("5");
    s().NewSDes.setText("Wreath large");
    s().AddOkClick();
    s().Selectdel.setText("SH001");
    // The figure is brought to 0 to meet the condition for deleting, so the row's survival below
    // is due to the missing right.
    exec("UPDATE stock SET onhand = '0' WHERE stockcode = 'SH001'");
    s().DelBranch.setText("Korvash");
    s().DelStClick();
    s().ComboBox16.setItems({"SH001"});
    s().ComboBox16.setItemIndex(0);
    s().Edit63.setText("10");
    s().Edit64.setText("20");
    s().OkStockAdjClick();
    // The five opening handlers are called through member pointers, as the disabled buttons are
    // not the way in being tested. StockIn is missing from the visibility check at the end because
    // this case showed it itself.
    for (auto opener : {&stock::StockScreen::Button2Click, &stock::StockScreen::OutStockClick,
                        &stock::StockScreen::AddItemClick, &stock::StockScreen::DelItemClick,
                        &stock::StockScreen::StockAdjustClick})
        (s().*opener)();

    EXPECT_EQ(journal(), QStringList());
    EXPECT_EQ(units(), QStringList{"K1|CF001|Korvash||"});
    EXPECT_EQ(rowCount("stock"), 3) << "nothing added or deleted";
    EXPECT_EQ(onHand("SH001", "Korvash"), "0");
    // The fixture's rows carry no prices, so a single non-null BuyPrice would mean that the
    // repricing or the adding got through.
    data::Query prices(db(), QStringLiteral("SELECT COUNT(*) AS n FROM stock WHERE BuyPrice IS NOT NULL"));
    prices.open();
    EXPECT_EQ(prices.field("n").asInt(), 0);
    for (const ui::Panel* p : {&s().StockOut, &s().StockAdd, &s().DelSItem, &s().EditStockAmount})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
}

TEST_F(StockBookingTest, add_item_makes_a_code_no_branch_holds_with_its_opening_quantity_and_prices_in_cents)
{
    open("Korvash");
    // Opens the panel anew for each item, fills it and presses OK. The branch is set as text,
    // which also allows one the operator may not use.
    const auto add = [this](const char* code, const char* onhand, const char* description, const char* branch,
                            const char* buy, const char* sell) {
        s().AddItem.click();
        s().NewSCode.type(QString::fromLatin1(code));
        s().NewSOH.type(QString::fromLatin1(onhand));
        s().NewSDes.type(QString::fromLatin1(description));
        s().ComboBox6.setText(QString::fromLatin1(branch));
        s().Edit61.type(QString::fromLatin1(buy));
        s().Edit62.type(QString::fromLatin1(sell));
        s().AddOk.click();
    };
    // Nothing at all: a short code, a short description, no quantity.
    for (const auto& [code, onhand, description] :
         {std::tuple{"WR", "1", "Wreath large"}, std::tuple{"WR001", "1", "Wreat"}, std::tuple{"WR001", "", "Wreath large"}}) {
        add(code, onhand, description, "Korvash", "10", "20");
        EXPECT_TRUE(s().StockAdd.visible());
        EXPECT_FALSE(s().Label257.visible());
        EXPECT_FALSE(s().Label270.visible());
    }
    // The values are good except for the branch, so the label about the branch is the answer; the
    // existence of the code is tested separately next.
    add("WR001", "1", "Wreath large", "Dravell", "10", "20");
    EXPECT_TRUE(s().Label270.visible()) << "a branch operator adds for the own branch only";
    EXPECT_EQ(s().Label270.caption(), "You may not add stock for this branch.");
    add("CF001", "1", "Pine Coffin again", "Korvash", "10", "20");
    EXPECT_TRUE(s().Label257.visible()) << "Dravell holds the code too";
    EXPECT_EQ(s().Label257.caption(), "Stock Code Allreay Exists");
    // Three decimals cannot be kept in cents, so the price is refused and not rounded.
    add("WR001", "1", "Wreath large", "Korvash", "12.505", "20");
    EXPECT_EQ(desktop.messages().back().text, stock::PriceRefused);
    // The same 4500,50 would do for other stock; for a coffin the sales price is held in whole
    // rands and the 50 cents have no place.
    add("CF010", "1", "Oak Casket", "Korvash", "1850", "4500,50");
    EXPECT_EQ(desktop.messages().back().text, stock::CoffinPriceRefused);
    // An amount of too many rands is told as too large, not as a matter of decimals.
    add("WR001", "1", "Wreath large", "Korvash", "99999999999999", "20");
    EXPECT_EQ(desktop.messages().back().text, stock::PriceTooLarge);
    add("CF010", "1", "Oak Casket", "Korvash", "1850", "1000000000");
    EXPECT_EQ(desktop.messages().back().text, stock::PriceTooLarge);
    // A price with a minus sign is told as negative, the buying or the sales price.
    add("WR001", "1", "Wreath large", "Korvash", " -5", "20");
    EXPECT_EQ(desktop.messages().back().text, stock::PriceNegative);
    add("CF010", "1", "Oak Casket", "Korvash", "1850", "-4500,00");
    EXPECT_EQ(desktop.messages().back().text, stock::PriceNegative);
    add("WR001", "1", "Wreath large", "Korvash", "-", "20");
    EXPECT_EQ(desktop.messages().back().text, stock::PriceRefused) << "a sign alone is no amount";
    // The count is still the fixture's three, so none of the refused additions left a row behind.
    EXPECT_EQ(rowCount("stock"), 3);

    // A decimal comma is accepted: 99,95 becomes 9995 cents, and 149 without decimals becomes
    // 14900. The boxes show the stored form after the save.
    add("WR001", "12", "Wreath large", "Korvash", "99,95", "149");
    EXPECT_FALSE(s().StockAdd.visible());
    EXPECT_EQ(s().Edit61.text(), "9995");
    EXPECT_EQ(s().Edit62.text(), "14900");
    // Two units in one row: the buying price is stored in cents, 1850 giving 185000, and the sales
    // price in rands, 4500,00 giving 4500.
    add("CF010", "1", "Oak Casket", "Korvash", "1850", "4500,00");
    EXPECT_EQ(s().Edit62.text(), "4500") << "a coffin's sales price is kept in whole rands";
    // Keys 1 to 3 belong to the fixture's rows, so what remains is what this case added.
    data::Query q(db(), QStringLiteral("SELECT stockcode, description, onhand, creator, branch, BuyPrice, SellPrice "
                                       "FROM stock WHERE tranid > 3 ORDER BY tranid"));
    q.open();
    QStringList rows;
    for (data::Query& r : q.rows())
        rows << QStringList{r.field("stockcode").asString(), r.field("description").asString(),
                            r.field("onhand").asString(),    r.field("creator").asString(),
                            r.field("branch").asString(),    r.field("BuyPrice").asString(),
                            r.field("SellPrice").asString()}
                    .join(u'|');
    EXPECT_EQ(rows, (QStringList{"WR001|Wreath large|12|Thandiwe|Korvash|9995|14900",
                                 "CF010|Oak Casket|1|Thandiwe|Korvash|185000|4500"}));
    EXPECT_EQ(rowCount("stockmove"), 0) << "no journal row for an opening quantity";
    // A Korvash operator's list holds its two rows; the new ones follow in the empty rows.
    EXPECT_EQ(s().StockGrid.rowCells(3).mid(0, 7),
              (QStringList{"WR001", "Wreath large", "12", "", "Korvash", "99.95", "149.00"}));
    // The grid turns both prices back to rands with two decimals: 185000 cents show as 1850.00 and
    // the coffin's 4500 rands as 4500.00, not 45.00.
    EXPECT_EQ(s().StockGrid.rowCells(4).mid(0, 7),
              (QStringList{"CF010", "Oak Casket", "1", "", "Korvash", "1850.00", "4500.00"}));

    s().AddItem.click();
    s().NewSCode.type("XX1");
    s().AddCancel.click();
    EXPECT_FALSE(s().StockAdd.visible());
    EXPECT_EQ(s().NewSCode.text(), "");
}

TEST_F(StockBookingTest, two_workstations_adding_one_code_at_once_make_one_row)
{
    // The workers add the code for different branches. A check per branch would let both through;
    // a code has to be new to the whole company, so one must fail.
    const int added = testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int w) {
        return stock::AddStockItem(own, {"UR001", "Brass Urn", "3", "W" + QString::number(w),
                                         w == 0 ? "Korvash" : "Dravell", "100", "200"});
    });
    EXPECT_EQ(added, 1);
    data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n FROM stock WHERE stockcode = 'UR001'"));
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 1);
}

TEST_F(StockBookingTest, delete_item_removes_a_branch_row_only_while_nothing_is_on_hand)
{
    // -1 and an empty text are the two figures near 0 that have to be told apart: the first keeps
    // its row, the second does not.
    item("SH002", "Silk Shroud", "Korvash", "-1");
    item("SH003", "Linen Shroud", "Korvash", "");
    open("Head Office");
    // By branch, then code: Dravell CF001, Korvash CF001, SH001, SH002, SH003.
    ASSERT_EQ(s().StockGrid.cell(0, 5), "SH003");
    s().DelItem.click();
    EXPECT_EQ(s().DelBranch.items(), (QStringList{"Dravell", "Head Office", "Korvash"}));
    s().DelItem.click();
    EXPECT_EQ(s().DelBranch.count(), 3) << "filled once";
    // Opens the panel only when it is closed, because a refused deletion leaves it open while a
    // successful one closes it.
    const auto erase = [this](const char* code, const char* branch) {
        if (!s().DelSItem.visible())
            s().DelItem.click();
        s().Selectdel.type(QString::fromLatin1(code));
        s().DelBranch.choose(QString::fromLatin1(branch));
        s().DelSt.click();
    };
    erase("SH002", "Korvash");
    EXPECT_TRUE(s().Label256.visible()) << "a negative figure is not 0";
    EXPECT_EQ(s().Label256.caption(), "Stock On Hand must be 0 to erase");
    s().DelCan.click();
    EXPECT_FALSE(s().DelSItem.visible());
    // Dravell has no SH002, so there is nothing to judge: the panel stays open without the message
    // about stock on hand.
    erase("SH002", "Dravell");
    EXPECT_FALSE(s().Label256.visible()) << "a code the branch does not hold: nothing";
    EXPECT_TRUE(s().DelSItem.visible());

    erase("SH003", "Korvash");
    EXPECT_FALSE(s().DelSItem.visible());
    EXPECT_EQ(onHand("SH003", "Korvash"), "(none)") << "an empty figure counts as 0";
    erase("CF001", "Korvash");
    EXPECT_TRUE(s().Label256.visible()) << "two on hand";
    // The refusal just before was for the 2 on hand; with the figure at 0 in the table the same
    // request succeeds, so the deletion goes by the table and not by the grid.
    exec("UPDATE stock SET onhand = '0' WHERE stockcode = 'CF001' AND branch = 'Korvash'");
    erase("CF001", "Korvash");
    EXPECT_EQ(onHand("CF001", "Korvash"), "(none)");
    EXPECT_EQ(onHand("CF001", "Dravell"), "4");
    QStringList codes;
    // Row 0 holds the headings. Code and branch are joined by "@", so an emptied row reads as a
    // bare "@": five items less two deleted leave three and seven empty rows.
    for (int row = 1; row < s().StockGrid.rowCount(); ++row)
        codes << s().StockGrid.cell(0, row) + "@" + s().StockGrid.cell(4, row);
    EXPECT_EQ(codes, (QStringList{"CF001@Dravell", "SH001@Korvash", "SH002@Korvash", "@", "@", "@", "@", "@", "@",
                                  "@"}))
        << "the deleted rows leave the list, the rows below moving up";
}

TEST_F(StockBookingTest, a_move_made_on_another_workstation_while_deleting_keeps_the_row)
{
    item("SH002", "Silk Shroud", "Korvash", "0");
    // The move is made on its own connection and left uncommitted: it holds the row at 1 while
    // other connections still read the committed 0.
    data::Connection other(params());
    other.exec("START TRANSACTION");
    ASSERT_TRUE(stock::MoveStock(other, {"SH002", "Korvash", "1", stock::StockDirection::In, "In",
                                         QDate(2018, 3, 15), "Sipho"}));

    data::Connection deleting(params());
    // The id is fetched before the thread starts, because from then on the connection is busy with
    // the deletion and must not be used here.
    data::Query id(deleting, QStringLiteral("SELECT CONNECTION_ID() AS id"));
    id.open();
    const qint64 deleter = id.field("id").asInt64();
    // Starts at the value the test must not find, so a worker that never set it could not pass for
    // a correct refusal.
    stock::StockDeletion outcome = stock::StockDeletion::Deleted;
    std::jthread worker([&] { outcome = stock::DeleteEmptyStock(deleting, "SH002", "Korvash"); });
    // The deletion has read the figure of 0 and waits for the moving row.
    data::Query waiting(db(), QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST "
                                             "WHERE ID = :id AND INFO LIKE 'DELETE%'"));
    // Looks through the fixture's own connection until the server lists the DELETE as running for
    // that connection id. Committing earlier could let the deletion read 1 at once and miss the
    // overlap being tested; the limit on looks ends the loop if the statement does not appear.
    int looks = 0;
    do
        waiting.bind("id", deleter).open();
    while (waiting.field("n").asInt() == 0 && ++looks < 1000000);
    EXPECT_LT(looks, 1000000) << "the deletion never reached its statement";
    // The commit releases the row and the waiting DELETE goes on, now against a figure of 1. The
    // worker is joined before outcome is read, as both threads use that variable.
    other.exec("COMMIT");
    worker.join();

    EXPECT_EQ(outcome, stock::StockDeletion::NotEmpty);
    // The row survives with the moved figure, so the journal row of the move still has its stock
    // item.
    EXPECT_EQ(onHand("SH002", "Korvash"), "1");
    EXPECT_EQ(rowCount("stockmove"), 1);
}

TEST_F(StockBookingTest, adjust_amount_refused_by_the_server_keeps_the_typed_prices_and_ok_again_stores_them_once)
{
    // The trigger makes the server refuse each update of a stock row with the text 'refused',
    // which stands for a failure at the moment of storing, after the typed prices have been
    // accepted.
    exec("CREATE TRIGGER stock_reprice_refused BEFORE UPDATE ON stock FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    open("Head Office");
    s().StockAdjust.click();
    s().ComboBox16.choose("SH001");
    s().Edit63.type("14,5");
    s().Edit64.type("22");
    s().OkStockAdj.click();
    EXPECT_EQ(desktop.errors(), QStringList{"refused"});
    EXPECT_TRUE(s().EditStockAmount.visible());
    // Had the boxes already been turned to 1450 and 2200, pressing OK again would read these as
    // rands and store 145000 and 220000.
    EXPECT_EQ(s().Edit63.text() + "|" + s().Edit64.text(), "14,5|22") << "the prices as typed";

    exec("DROP TRIGGER stock_reprice_refused");
    // Pressed without retyping: the texts still in the boxes are converted now, 14,5 to 1450 and
    // 22 to 2200.
    s().OkStockAdj.click();
    EXPECT_FALSE(s().EditStockAmount.visible());
    data::Query q(db(), QStringLiteral("SELECT BuyPrice, SellPrice FROM stock WHERE stockcode = 'SH001'"));
    q.open();
    EXPECT_EQ(q.field("BuyPrice").asString() + "|" + q.field("SellPrice").asString(), "1450|2200");
    EXPECT_EQ(s().Edit63.text() + "|" + s().Edit64.text(), "1450|2200") << "the stored form once stored";
}

TEST_F(StockBookingTest, adjust_amount_reprices_every_branch_row_of_the_code)
{
    // With the fixture's Korvash row the code now stands at three branches, and one repricing has
    // to reach them together.
    item("SH001", "Shroud", "Dravell", "1");
    item("SH001", "Shroud", "Head Office", "1");
    // Written in stored form: both shroud prices are cents, while of the coffin's two the buying
    // price is cents and the sales price rands.
    exec("UPDATE stock SET BuyPrice = '1250', SellPrice = '1999' WHERE stockcode = 'SH001'");
    exec("UPDATE stock SET BuyPrice = '185000', SellPrice = '3200' WHERE stockcode = 'CF001'");
    open("Head Office");
    s().StockAdjust.click();
    EXPECT_EQ(s().ComboBox16.items(), (QStringList{"CF001", "CF001", "SH001", "SH001", "SH001"}))
        << "every row's code, in key order";
    // No code is chosen yet, so OK has to answer with the message about the item before it looks
    // at the prices.
    s().OkStockAdj.click();
    EXPECT_TRUE(s().Label685.visible());
    EXPECT_EQ(s().Label685.caption(), "You must select an item first !");

    s().ComboBox16.choose("CF001");
    EXPECT_EQ(s().Label684.caption(), "Pine Coffin");
    EXPECT_EQ(s().Edit63.text(), "1850.00");
    EXPECT_EQ(s().Edit64.text(), "3200.00") << "a coffin's sales price is rands";
    s().ComboBox16.choose("SH001");
    EXPECT_EQ(s().Edit63.text(), "12.50");
    EXPECT_EQ(s().Edit64.text(), "19.99");
    // One character is too short to count as a price, so the message asks for the prices although
    // neither box is empty. The message about the item is taken away as this one appears.
    s().Edit63.type("9");
    s().OkStockAdj.click();
    EXPECT_TRUE(s().Label686.visible());
    EXPECT_FALSE(s().Label685.visible());
    EXPECT_EQ(s().Label686.caption(), "You must enter the stock and sales price !");

    s().Edit63.type("14,5");
    s().Edit64.type("22");
    s().OkStockAdj.click();
    EXPECT_FALSE(s().EditStockAmount.visible());
    // DISTINCT folds equal rows together, so one record means that no branch kept an old price;
    // the separate count below shows that the three rows are still there.
    data::Query q(db(), QStringLiteral("SELECT DISTINCT BuyPrice, SellPrice FROM stock WHERE stockcode = 'SH001'"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("BuyPrice").asString() + "|" + q.field("SellPrice").asString(), "1450|2200");
    data::Query n(db(), QStringLiteral("SELECT COUNT(*) AS n FROM stock WHERE stockcode = 'SH001'"));
    n.open();
    EXPECT_EQ(n.field("n").asInt(), 3);
    // The loop passes the headings in row 0 and checks the grid's rows of the code, which must
    // show the new prices without the screen being opened again.
    for (int row = 1; row < s().StockGrid.rowCount(); ++row)
        if (s().StockGrid.cell(0, row) == "SH001") {
            EXPECT_EQ(s().StockGrid.cell(5, row) + "|" + s().StockGrid.cell(6, row), "14.50|22.00");
        }

    s().StockAdjust.click();
    s().ComboBox16.choose("CF001");
    // Only the sales price is retyped; the buying price stays as loaded by choosing the item. For
    // a coffin 5200 is stored as it stands, in rands, and the grid adds the decimals.
    s().Edit64.type("5200");
    s().OkStockAdj.click();
    EXPECT_EQ(s().Edit64.text(), "5200");
    EXPECT_EQ(s().StockGrid.cell(6, 1), "5200.00");
    // A repricing moves no stock, so it leaves no journal row.
    EXPECT_EQ(rowCount("stockmove"), 0);
}

} // namespace
