// The unit stocktake against the real server: the due units page by page,
// which answered rows are recorded, the control item's pick, place and
// hour away, and the one-hour cut-off across midnight.

#include "shell/tform1.h"
#include "stock/stocktakescreen.h"
#include "stock/unitstocktake.h"
#include "stocktakefixture.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using testsupport::rightsWith;
using testsupport::rightsWithout;

// Checks the unit stocktake, from the arithmetic that picks a control item to the page an operator
// fills in. The fixture feeds the page scripted draws, and its helpers insert units and coffin
// stock, open the page through the menu and answer rows. A typical test inserts its rows, opens
// the page, answers and saves, then compares the recorded rows with what is still shown. Stock and
// draws must be in place before the page is opened, because opening is when the control item is
// picked and the due units are listed.
TEST(ControlItemPick, a_draw_of_0_to_8_takes_the_2nd_to_the_8th_code_when_the_list_reaches_it)
{
    // Places count from 0 and the draw is held between 1 and 7, so 0 and 1 both give the second
    // code and 8 gives the eighth. A place at or past the list size gives nothing: draw 5 needs at
    // least six codes.
    const struct
    {
        int draw, listSize;
        std::optional<int> place; ///< from 0
    } cases[] = {
        {0, 10, 1}, {1, 10, 1}, {2, 10, 2}, {6, 10, 6}, {7, 10, 7}, {8, 10, 7},
        {0, 2, 1},  {1, 1, {}}, {0, 0, {}}, {5, 6, 5},  {5, 5, {}}, {8, 8, 7}, {8, 7, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::ControlItemPlace(c.draw, c.listSize), c.place) << c.draw << " of " << c.listSize;
}

TEST(ControlItemPick, three_draws_make_a_number_from_0_to_100)
{
    // The sum is brought down by hundreds until it is at most 100: 98+98+98 is 294 and gives 94.
    // An exact multiple stays at 100, so 98+98+4 = 200 gives 100 and not 0.
    const struct
    {
        int a, b, c, n;
    } cases[] = {
        {0, 0, 0, 0}, {50, 50, 0, 100}, {50, 50, 1, 1}, {98, 98, 98, 94}, {98, 2, 1, 1}, {3, 4, 5, 12}, {98, 98, 4, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::ControlItemNumber(c.a, c.b, c.c), c.n) << c.a << "+" << c.b << "+" << c.c;
}

class UnitStocktakeTest : public stocktaking::StocktakeFixture
{
protected:
    void SetUp() override
    {
        StocktakeFixture::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // code below would go on to use a page that may not be there.
        if (HasFatalFailure())
            return;
        // The draws a test gives, then 0.
        page().draw = [this](int highest) {
            if (draws.empty())
                return 0;
            const int d = draws.front();
            draws.pop_front();
            // A scripted draw above the bound the page asks for could not come from a real draw,
            // so it fails the test.
            EXPECT_LE(d, highest);
            return d;
        };
    }

    stock::UnitStocktakePage& page() { return *form.Stocktake2; }

    // A null or empty used leaves the unit free; text such as "Funeral : 12" takes it out of the
    // stocktake.
    void unit(const QString& nr, const char* code, const char* description, const char* branch = "Korvash",
              const data::Value& used = data::null)
    {
        insert("stockitem",
               {{"itemnr", nr}, {"stockcode", code}, {"description", description}, {"branch", branch}, {"used", used}});
    }
    void coffins(const char* code, const char* description, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", "Korvash"}, {"onhand", onhand}});
    }

    QStringList shown() { return filled(page().items); }

    /** Answers row k (from 0) with the boxes' item numbers; -1 leaves a box unanswered. */
    void answer(int k, int condition, int number = -1, int tag = -1)
    {
        if (condition >= 0)
            page().conditions[std::size_t(k)]->choose(condition);
        if (number >= 0)
            page().numbers[std::size_t(k)]->choose(number);
        if (tag >= 0)
            page().tags[std::size_t(k)]->choose(tag);
    }


    void open() { form.get<ui::MenuItem>(QStringLiteral("Stoctake21")).click(); }

    std::deque<int> draws;
};

TEST_F(UnitStocktakeTest, a_branch_without_free_units_shows_seventeen_empty_rows_and_saves_nothing)
{
    unit("K1", "CF001", "Pine Coffin", "Korvash", QStringLiteral("Funeral : 12"));
    unit("D1", "CF001", "Pine Coffin", "Dravell");
    // Set to something other than 0 so that the reset made by opening the page can be seen.
    form.login.Nowlogged = 4;
    open();
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(form.topPanel(), &page().Panel80);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(page().Label2927.caption(), "Label2927") << "no coffin stock: no control item";
    // Row 0 has no unit behind it, so even an answer that is complete by itself must record
    // nothing.
    answer(0, 2);
    page().Button590.click();
    EXPECT_EQ(rowCount("stocktake2"), 0);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(UnitStocktakeTest, more_than_seventeen_due_units_come_seventeen_at_a_time_in_code_order)
{
    // Inserted from 20 down to 1, so the expected order has to come from sorting by code and not
    // from the order of insertion.
    for (int i = 20; i >= 1; --i)
        unit(QStringLiteral("vlmg%1/18").arg(i, 3, 10, QLatin1Char('0')),
             qPrintable(QStringLiteral("CF%1").arg(i, 3, 10, QLatin1Char('0'))), "Coffin");
    unit("vlmg099/18", "CF050", "Released Coffin", "Korvash", QString());
    open();
    QStringList first = shown();
    ASSERT_EQ(first.size(), 17);
    EXPECT_EQ(first.first(), "vlmg001/18 CF001 Coffin");
    EXPECT_EQ(first.last(), "vlmg017/18 CF017 Coffin");
    // Twenty numbered units and the released one make 21 rows here, although the page has room for
    // 17. The released unit has the highest code and so sits in the last row, 20 counted from 0.
    EXPECT_EQ(page().sg300.rowCount(), 21) << "the working list holds every due entry";
    EXPECT_EQ(page().sg300.cell(0, 20), "vlmg099/18 CF050 Released Coffin") << "a unit released empty is free";
    for (int k = 0; k < 17; ++k)
        answer(k, 2);
    page().Button590.click();
    EXPECT_EQ(rowCount("stocktake2"), 17);
    // Saving brings up the next page by itself: 21 due less 17 recorded leaves these four.
    EXPECT_EQ(shown(), (QStringList{"vlmg018/18 CF018 Coffin", "vlmg019/18 CF019 Coffin", "vlmg020/18 CF020 Coffin",
                                    "vlmg099/18 CF050 Released Coffin"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stockitem WHERE stocktake2 = '2018-03-15 09:00:00'"), QStringList{"17"});
}

TEST_F(UnitStocktakeTest, a_row_is_recorded_when_not_at_branch_or_answered_whole_and_others_come_back_cleared)
{
    for (const char* nr : {"K1", "K2", "K3", "K4", "K5"})
        unit(nr, "CF001", "Pine Coffin");
    open();
    answer(0, 2);          // "Item is not at branch" alone
    answer(1, 0, 0);       // good condition and number, no tag
    answer(2, 1, 1, 1);    // damaged, fully answered
    answer(3, -1, 0, 0);   // no condition
    answer(4, 0, 1, 0);    // good condition, fully answered
    page().Button590.click();
    // K1 needs no number or tag answer because the unit is absent, and both columns stay empty. K2
    // and K4 each lack one answer and are left out. The Y in itemr marks a real unit.
    EXPECT_EQ(rows("SELECT `user`, branch, item, itemr, nron, ton, icond FROM stocktake2 ORDER BY tranid"),
              (QStringList{"Sipho|Korvash|K1 CF001 Pine Coffin|Y|||Item is not at branch",
                           "Sipho|Korvash|K3 CF001 Pine Coffin|Y|Nr is not written on coffin|Tag is not on "
                           "coffin|Item is at branch and is damaged",
                           "Sipho|Korvash|K5 CF001 Pine Coffin|Y|Nr is not written on coffin|Tag is on coffin|Item is "
                           "at branch and is in good condition"}));
    EXPECT_EQ(rows("SELECT itemnr FROM stockitem WHERE stocktake2 IS NOT NULL ORDER BY itemnr"),
              (QStringList{"K1", "K3", "K5"}));
    EXPECT_EQ(shown(), (QStringList{"K2 CF001 Pine Coffin", "K4 CF001 Pine Coffin"}));
    // All seventeen rows are checked, since K2 and K4 move up to rows 0 and 1 and must not take
    // over answers given to other units or keep their own partial ones.
    for (int k = 0; k < 17; ++k) {
        EXPECT_EQ(page().conditions[std::size_t(k)]->itemIndex(), -1) << k;
        EXPECT_EQ(page().numbers[std::size_t(k)]->itemIndex(), -1) << k;
        EXPECT_EQ(page().tags[std::size_t(k)]->itemIndex(), -1) << k;
    }
}

TEST_F(UnitStocktakeTest, the_control_item_stands_before_its_codes_first_unit_is_recorded_as_not_real_and_leaves_for_an_hour)
{
    // By on hand, most first: CF010 (10), CF009, ... CF001 (1); a draw of 3 takes the fourth, CF007.
    for (int i = 1; i <= 10; ++i)
        coffins(qPrintable(QStringLiteral("CF%1").arg(i, 3, 10, QLatin1Char('0'))),
                qPrintable(QStringLiteral("Coffin %1").arg(i)), qPrintable(QString::number(i)));
    unit("K1", "CF002", "Coffin 2");
    unit("K2", "cf007", "Coffin 7");
    unit("K3", "CF007", "Coffin 7");
    // The 3 picks the place and the other three make the number: 40+30+50 = 120, which comes down
    // to 20 and is shown as 020. On hand has to be ordered as a number; as text, "10" would fall
    // below "2" and the fourth code would be CF006.
    draws = {3, 40, 30, 50};
    form.login.SecureString = rightsWith({113});
    open();
    EXPECT_EQ(page().Label2927.caption(), "020/16 CF007 Coffin 7");
    EXPECT_EQ(page().Label2928.caption(), "CF007");
    EXPECT_TRUE(page().Label2927.visible());
    EXPECT_TRUE(page().Label2928.visible());
    EXPECT_EQ(shown(), (QStringList{"K1 CF002 Coffin 2", "020/16 CF007 Coffin 7", "K2 cf007 Coffin 7",
                                    "K3 CF007 Coffin 7"}))
        << "once, before the first unit of its code in any case";

    // Row 1 is the control item, since K1 has the lower code. It is answered whole, as a real unit
    // would have to be.
    answer(1, 0, 0, 0);
    page().Button590.click();
    EXPECT_EQ(rows("SELECT item, itemr FROM stocktake2"), QStringList{"020/16 CF007 Coffin 7|N"});
    EXPECT_EQ(rowCount("stocktake2"), 1);
    // The control item has no stockitem row of its own, so recording it must not stamp K2 or K3,
    // which share its code.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stockitem WHERE stocktake2 IS NOT NULL"), QStringList{"0"});
    EXPECT_EQ(shown(), (QStringList{"K1 CF002 Coffin 2", "K2 cf007 Coffin 7", "K3 CF007 Coffin 7"}));

    // Without right 113 the two labels that give the control item away are hidden, but its row is
    // still listed once the hour has passed.
    form.login.SecureString = rightsWithout({113});
    at(QDateTime(QDate(2018, 3, 15), QTime(9, 59, 59)));
    open();
    EXPECT_FALSE(page().Label2927.visible());
    EXPECT_FALSE(page().Label2928.visible());
    EXPECT_EQ(shown().size(), 3) << "answered within the hour";
    at(QDateTime(QDate(2018, 3, 15), QTime(10, 0, 1)));
    open();
    // The script is used up by now, so a fresh pick would draw zeros and take the second code,
    // CF009. Seeing CF007 with number 020 again shows that the first pick was kept.
    EXPECT_EQ(shown(), (QStringList{"K1 CF002 Coffin 2", "020/16 CF007 Coffin 7", "K2 cf007 Coffin 7",
                                    "K3 CF007 Coffin 7"}))
        << "the same control item, held; to an operator without right 113 it is a unit like the others";
    EXPECT_TRUE(draws.empty());
}

TEST_F(UnitStocktakeTest, a_pick_that_finds_no_code_at_its_place_is_tried_again_at_the_next_opening)
{
    coffins("CF001", "Coffin 1", "5");
    coffins("CF002", "Coffin 2", "4");
    unit("K1", "CF002", "Coffin 2");
    // Place 2 would be the third code and there are two, so nothing is picked and the label keeps
    // its initial caption.
    draws = {2};
    open();
    EXPECT_EQ(page().Label2927.caption(), "Label2927");
    EXPECT_EQ(shown(), QStringList{"K1 CF002 Coffin 2"});
    // Draw 0 takes the second code, CF002, and 0+0+7 gives 7. The caption shows 07, so the number
    // gets a leading zero and is not padded to three digits.
    draws = {0, 0, 0, 7};
    open();
    EXPECT_EQ(page().Label2927.caption(), "07/16 CF002 Coffin 2");
    EXPECT_EQ(shown(), (QStringList{"07/16 CF002 Coffin 2", "K1 CF002 Coffin 2"}));
}

TEST_F(UnitStocktakeTest, at_half_past_midnight_units_stamped_before_half_past_eleven_the_day_before_are_due)
{
    // Opening at 00:30 on the 16th puts the cut-off at 23:30:00 on the 15th. K1, one second
    // earlier, is due; K2, exactly on it, is not. A unit never stamped, like K4, is due as well.
    const QDate day(2018, 3, 15);
    const struct
    {
        const char* nr;
        QDateTime stamp;
    } units[] = {
        {"K1", QDateTime(day, QTime(23, 29, 59))},
        {"K2", QDateTime(day, QTime(23, 30, 0))},
        {"K3", QDateTime(day, QTime(23, 45))},
        {"K4", {}},
        {"K5", QDateTime(day.addDays(-3), QTime(12, 0))},
    };
    for (const auto& u : units)
        insert("stockitem", {{"itemnr", u.nr},
                             {"stockcode", "CF001"},
                             {"description", "Pine Coffin"},
                             {"branch", "Korvash"},
                             {"stocktake2", u.stamp}}); // an invalid time stores null
    at(QDateTime(day.addDays(1), QTime(0, 30)));
    open();
    EXPECT_EQ(shown(), (QStringList{"K1 CF001 Pine Coffin", "K4 CF001 Pine Coffin", "K5 CF001 Pine Coffin"}));
}

TEST_F(UnitStocktakeTest, print_shows_for_head_office_only)
{
    // The branch name is compared with case, so "head office" does not get the button.
    for (const char* branch : {"Head Office", "Korvash", "Finance", "head office"}) {
        form.login.UserBranch = QString::fromLatin1(branch);
        open();
        EXPECT_EQ(page().Button592.visible(), QLatin1String(branch) == QLatin1String("Head Office")) << branch;
    }
}

} // namespace
