// Unit numbers: proposed from the company-wide counter without moving it,
// committed so that the counter only ever goes forward.

#include "data/data.h"
#include "stock/unitnumbers.h"
#include "support/atonce.h"
#include "support/dbfixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks how unit numbers are formed, read back, proposed and committed. The first test works on
// plain values; the others run against a database where counterAt lays down two branch rows and
// counter reads back what a call left. A proposal must leave nextstock alone, while a commit
// leaves the higher of the stored value and the committed number plus one.
class UnitNumbers : public testsupport::DbTest
{
protected:
    // Empties the whole table first, so a test can call it again for each case. The 500 at Korvash
    // would show a write that missed its branch filter.
    void counterAt(const char* value)
    {
        db().exec("DELETE FROM branch");
        insert("branch", {{"branchname", "Head Office"}, {"nextstock", value}});
        insert("branch", {{"branchname", "Korvash"}, {"nextstock", "500"}});
    }
    QString counter(const char* branch = "Head Office")
    {
        data::Query q(db(), QStringLiteral("SELECT nextstock FROM branch WHERE branchname = :b"));
        q.bind("b", branch).open();
        return q.field("nextstock").asString();
    }
};

TEST(UnitNumber, the_counter_padded_to_three_digits_and_the_year_and_read_back_whole)
{
    EXPECT_EQ(stock::UnitNumber(42, 2018), "vlmg042/18");
    EXPECT_EQ(stock::UnitNumber(7, 2026), "vlmg007/26");
    EXPECT_EQ(stock::UnitNumber(1000, 2018), "vlmg1000/18");
    const struct
    {
        const char* number;
        qint64 counter;
    } cases[] = {{"vlmg042/18", 42}, {"vlmg001/18", 1}, {"vlmg999/18", 999}, {"vlmg1000/18", 1000},
                 {"vlmg12345/26", 12345}, {"vlmg007", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(stock::UnitCounterPart(c.number), c.counter) << c.number;
    // Everything between the prefix and the slash must be digits: a sign, a space or nothing at
    // all throws instead of giving a partial number.
    for (const char* bad : {"vlmgabc/18", "vlmg/18", "vlmg", "", "vlmg-12/18", "vlmg1 2/18"})
        EXPECT_THROW(stock::UnitCounterPart(bad), std::runtime_error) << bad;
}

TEST_F(UnitNumbers, proposing_reads_the_head_office_counter_and_writes_nothing)
{
    counterAt("7");
    EXPECT_EQ(stock::ProposeUnitNumbers(db(), 3, QDate(2018, 3, 15)),
              (QStringList{"vlmg007/18", "vlmg008/18", "vlmg009/18"}));
    EXPECT_EQ(stock::ProposeUnitNumbers(db(), 9, QDate(2018, 3, 15)).size(), stock::MostUnitsAtOnce);
    EXPECT_EQ(counter(), "7");
    // Three digits are a minimum width, so the run goes on from 999 to 1000.
    counterAt("998");
    EXPECT_EQ(stock::ProposeUnitNumbers(db(), 3, QDate(2018, 3, 15)),
              (QStringList{"vlmg998/18", "vlmg999/18", "vlmg1000/18"}));
}

TEST_F(UnitNumbers, committing_raises_the_counter_past_the_last_number_and_never_lowers_it)
{
    // An empty counter counts as 0, so vlmg004 leaves 5. For 10 with vlmg003, the candidate 4 is
    // lower and 10 stays.
    const struct
    {
        const char* stored;
        const char* last;
        const char* left;
    } cases[] = {
        {"7", "vlmg009/18", "10"},   // the intake proposed from 7
        {"1", "vlmg001/18", "2"},    // the first unit is no reason to number it again
        {"10", "vlmg003/18", "10"},  // a lower number typed leaves the counter
        {"10", "vlmg009/18", "10"},  // the one just below it too
        {"999", "vlmg999/18", "1000"},
        {"1000", "vlmg1000/18", "1001"},
        {"", "vlmg004/18", "5"},
    };
    for (const auto& c : cases) {
        counterAt(c.stored);
        EXPECT_EQ(stock::CommitUnitNumber(db(), c.last), QString(c.left).toLongLong()) << c.last;
        EXPECT_EQ(counter(), c.left) << c.stored << " then " << c.last;
        EXPECT_EQ(counter("Korvash"), "500") << "only the head office counts units";
    }
    counterAt("7");
    EXPECT_THROW(stock::CommitUnitNumber(db(), "vlmgx/18"), std::runtime_error);
    EXPECT_EQ(counter(), "7");
}

TEST_F(UnitNumbers, two_intakes_committed_at_once_leave_the_higher)
{
    // Either order must end at 31: 12 first gives 13 and then 31, 30 first gives 31, which 12
    // cannot lower. Had both read 7 before either wrote, the last write could leave 13.
    for (int round = 0; round < 20; ++round) {
        counterAt("7");
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int w) {
                      stock::CommitUnitNumber(own, w == 0 ? "vlmg012/18" : "vlmg030/18");
                      return true;
                  }),
                  2);
        EXPECT_EQ(counter(), "31") << round;
    }
}

} // namespace
