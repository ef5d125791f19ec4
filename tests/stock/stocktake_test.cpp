// The count by stock code against the real server: the pages of items not
// yet counted, what Update records and marks, the Monday rule of the
// practice count, the count boxes' check, a branch without flag columns and
// two operators counting one branch at once.

#include "shell/tform1.h"
#include "stock/stocktake.h"
#include "stock/stocktakescreen.h"
#include "support/atonce.h"
#include "stocktakefixture.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the stock count page the way an operator does and then reads the database back. A test
// seeds stock rows first, because the menu item fills the page as it opens, then types into the
// count boxes and presses Button419, which records the counts, marks the items and refills the
// page. Expected values rest on the fixture's operator at Korvash and on its clock, Thursday 15
// March 2018 09:00, which keeps the Monday rule out of the way unless a test moves the time. The
// last test skips the window and calls the stock functions from two connections.
class StocktakeTest : public stocktaking::StocktakeFixture
{
protected:
    stock::StocktakePage& page() { return *form.Stocktake; }

    // Adds one stock row without touching its flag columns, so Kor and Kordemo stay NULL and the
    // item starts as not counted. The returned key is what update() needs to change the row later.
    qint64 item(const char* code, const char* description, const char* onhand = "3", const char* branch = "Korvash")
    {
        return insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch},
                                {"onhand", onhand}});
    }

    // Blank captions are dropped only at the end of the page, so a gap between two items would
    // still show up as an empty string in the comparison.
    QStringList shown() { return filled(page().descriptions); }
    void menu(const char* item) { form.get<ui::MenuItem>(QString::fromLatin1(item)).click(); }
    // The row is a zero-based place on the page, not a stock code, so it depends on the order in
    // which the page lists the items.
    void count(int row, const QString& text) { page().counts[std::size_t(row)]->type(text); }
};

// Nine rows are seeded and five are expected. SH001 is neither coffin nor programme, CF000 belongs
// to another branch, CF004 is reserved and CF005 already carries Yes. Codes are inserted out of
// order so that the sorting by code is really tested.
TEST_F(StocktakeTest, update_records_the_filled_rows_beside_the_on_hand_marks_them_and_shows_the_rest)
{
    item("CF002", "Oak Coffin", "4");
    item("PR001", "Programme", "120");
    item("CF001", "Pine Coffin", "2");
    item("CF003", "X", "1");
    item("SH001", "Shroud");
    item("CF000", "Dravell Coffin", "3", "Dravell");
    const qint64 taken = item("CF004", "Special Coffin", "1");
    update("stock", taken, {{"canuse", "NO"}});
    const qint64 counted = item("CF005", "Counted Coffin", "1");
    update("stock", counted, {{"Kor", "Yes"}});
    item("CF006", "Marked N Coffin", "1");
    // A flag holding something other than Yes still means not counted, so this item must be listed
    // just like those whose flag is NULL.
    exec("UPDATE stock SET Kor = 'N' WHERE stockcode = 'CF006'");

    // Starts from a value other than zero so that the reset made by the menu item can be seen.
    form.login.Nowlogged = 7;
    menu("Stocktake1");
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(form.topPanel(), &page().stocktake);
    EXPECT_FALSE(page().Label2215.visible());
    EXPECT_EQ(shown(), (QStringList{"Pine Coffin", "Oak Coffin", "X", "Marked N Coffin", "Programme"}))
        << "coffins and programmes not yet counted, by code; a reserved special-order coffin is left out";

    // Zero is a real count and is recorded as tot1 0; only an empty box means the item was not
    // counted.
    count(0, "0");  // Pine Coffin
    count(2, "6");  // "X": a one-letter description is never recorded
    count(4, "95"); // Programme
    count(9, "7");  // below the last item
    page().Button419.click();

    // Ordering by tranid shows the order of recording. The on hand figure of the stock row is
    // stored beside the typed count, for instance 95 counted against 120, and the time is the
    // fixture's.
    EXPECT_EQ(rows("SELECT `user`, branch, desc1, tot1, actonhand, code1, datedone FROM stocktake ORDER BY tranid"),
              (QStringList{"Sipho|Korvash|Pine Coffin|0|2|CF001|15/03/2018 09:00:00",
                           "Sipho|Korvash|Programme|95|120|PR001|15/03/2018 09:00:00"}));
    // CF005 was marked by the seeding; the update adds just the two rows it recorded.
    EXPECT_EQ(rows("SELECT stockcode FROM stock WHERE Kor = 'Yes' ORDER BY stockcode"),
              (QStringList{"CF001", "CF005", "PR001"}));
    EXPECT_EQ(shown(), (QStringList{"Oak Coffin", "X", "Marked N Coffin"}))
        << "the row left empty comes back on the next page";
    // This covers the boxes whose text was not recorded as well, rows 2 and 9.
    for (ui::Edit* box : page().counts)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(page().Button419.enabled());
    EXPECT_EQ(rows("SELECT onhand FROM stock WHERE stockcode IN ('CF001', 'PR001') ORDER BY stockcode"),
              (QStringList{"2", "120"}))
        << "counting changes no stock";
    EXPECT_EQ(rowCount("stockmove"), 0);
    EXPECT_EQ(rowCount("stocktakedemo"), 0);
}

// The practice count reads and writes Kordemo and stocktakedemo, leaving Kor and stocktake alone,
// and it does not leave out reserved items.
TEST_F(StocktakeTest, the_practice_count_shows_reserved_items_and_keeps_its_own_table_and_marks)
{
    item("CF001", "Pine Coffin", "2");
    const qint64 taken = item("CF004", "Special Coffin", "1");
    // Kor is already Yes here, so the item can appear on the practice page only if that page
    // ignores the real count's flag.
    update("stock", taken, {{"canuse", "NO"}, {"Kor", "Yes"}});

    menu("StocktakeDemo1");
    EXPECT_TRUE(page().Label2215.visible());
    EXPECT_TRUE(page().Label2216.visible());
    EXPECT_TRUE(page().Label2217.visible());
    EXPECT_EQ(shown(), (QStringList{"Pine Coffin", "Special Coffin"}));
    count(1, "1");
    page().Button419.click();

    EXPECT_EQ(rows("SELECT desc1, tot1, actonhand, code1 FROM stocktakedemo"), QStringList{"Special Coffin|1|1|CF004"});
    EXPECT_EQ(rowCount("stocktake"), 0);
    // IFNULL turns an unset flag into a dash. The Yes in Kor for CF004 comes from the seeding, the
    // one in Kordemo from the update.
    EXPECT_EQ(rows("SELECT stockcode, IFNULL(Kor, '-'), IFNULL(Kordemo, '-') FROM stock ORDER BY stockcode"),
              (QStringList{"CF001|-|-", "CF004|Yes|Yes"}));
    EXPECT_EQ(shown(), QStringList{"Pine Coffin"}) << "Update refills the practice page";
    EXPECT_TRUE(page().Label2215.visible());

    // Going back to the real count must switch the filter as well as the labels: CF004 is reserved
    // and marked in Kor, so only the pine coffin is left.
    menu("Stocktake1");
    EXPECT_FALSE(page().Label2215.visible());
    EXPECT_EQ(shown(), QStringList{"Pine Coffin"});
}

// A count is tied to the description, not to the code, so one recorded row marks every item of the
// branch that shares the description.
TEST_F(StocktakeTest, two_rows_of_one_description_give_one_count_row_and_are_both_marked)
{
    item("CF001", "Pine Coffin", "2");
    item("CF002", "Pine Coffin", "5");
    item("CF003", "Oak Coffin", "1");
    menu("Stocktake1");
    ASSERT_EQ(shown(), (QStringList{"Pine Coffin", "Pine Coffin", "Oak Coffin"}));
    // Typed beside CF002, which has 5 on hand, yet the recorded row carries CF001 and its 2.
    count(1, "3");
    page().Button419.click();
    EXPECT_EQ(rows("SELECT desc1, tot1, actonhand, code1 FROM stocktake"), QStringList{"Pine Coffin|3|2|CF001"})
        << "the on hand and code of the first row";
    EXPECT_EQ(rows("SELECT stockcode FROM stock WHERE Kor = 'Yes' ORDER BY stockcode"),
              (QStringList{"CF001", "CF002"}));
    EXPECT_EQ(shown(), QStringList{"Oak Coffin"});
}

// On a Monday a town branch needs a row of its own in stocktake from that same day before the
// practice page opens. A row at 00:00:59 is too early and one at 00:01:01 is enough; the day
// before or another branch's row does not help. Finance and Head Office are exempt, and on Tuesday
// nothing is asked.
TEST_F(StocktakeTest, the_practice_count_opens_on_a_monday_only_after_a_real_count_that_day_or_for_finance_and_head_office)
{
    const QDate monday(2018, 3, 12);
    item("CF001", "Pine Coffin", "2");
    const struct
    {
        const char* branch;
        QDate day;
        QDateTime realCount; ///< a Korvash row of `stocktake`, when valid
        // The branch written on that row, which may differ from the operator's; the Dravell case
        // relies on this.
        const char* countBranch;
        bool opens;
    } cases[] = {
        {"Korvash", monday, {}, "Korvash", false},
        {"Korvash", monday, QDateTime(monday, QTime(0, 0, 59)), "Korvash", false},
        {"Korvash", monday, QDateTime(monday, QTime(0, 1, 1)), "Korvash", true},
        {"Korvash", monday, QDateTime(monday.addDays(-1), QTime(16, 0)), "Korvash", false},
        {"Korvash", monday, QDateTime(monday, QTime(8, 0)), "Dravell", false},
        {"Finance", monday, {}, "Korvash", true},
        {"Head Office", monday, {}, "Korvash", true},
        {"Korvash", monday.addDays(1), {}, "Korvash", true},
    };
    for (const auto& c : cases) {
        // The rule looks at stored counts, so a row left by the case before would open the page
        // for the next one.
        exec("DELETE FROM stocktake");
        form.login.UserBranch = QString::fromLatin1(c.branch);
        if (c.realCount.isValid())
            insert("stocktake", {{"branch", c.countBranch}, {"datedone", c.realCount}, {"desc1", "Pine Coffin"}});
        // Moves the workstation clock and the session's server time together, so the case holds
        // whichever of them the rule reads.
        at(QDateTime(c.day, QTime(10, 0)));
        // The window is shared by the cases; without hiding both, a refusal would still find the
        // page of an earlier success visible.
        page().stocktake.hide();
        page().Label2215.hide();
        menu("StocktakeDemo1");
        const std::string what = std::string(c.branch) + " " + c.day.toString(Qt::ISODate).toStdString() + " "
                                 + c.realCount.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(page().stocktake.visible(), c.opens) << what;
        EXPECT_EQ(page().Label2215.visible(), c.opens) << what;
        EXPECT_TRUE(desktop.messages().empty()) << what << ": the rule refuses without a word";
    }
}

TEST_F(StocktakeTest, count_boxes_take_digits_only_and_text_that_arrived_otherwise_is_emptied_on_leaving)
{
    menu("Stocktake1");
    const struct
    {
        int row;
        const char* arrived; ///< set as a paste would leave it
        const char* left;
    } cases[] = {
        {0, "12a", ""}, {17, "12a", ""}, {18, " 4", ""}, {15, "-1", ""}, {2, "007", "007"}, {16, "12", "12"}, {1, "", ""},
    };
    for (const auto& c : cases) {
        ui::Edit& box = *page().counts[std::size_t(c.row)];
        // Setting the text directly goes around the check on typed keys, leaving the check on
        // leaving the box to deal with it.
        box.setText(QString::fromLatin1(c.arrived));
        box.focus();
        // Moving the focus away is what triggers that check. A single character that is not a
        // digit empties the whole box, even the leading space of " 4", while "007" keeps its
        // zeros.
        page().Button419.focus();
        EXPECT_EQ(box.text(), c.left) << c.row << " " << c.arrived;
    }
    ui::Edit& first = *page().counts[0];
    first.type("5");
    // Typing replaces the earlier content, so "5a" ends as "5" and not "55".
    first.type("5a");
    EXPECT_EQ(first.text(), "5") << "a letter is refused as it is typed";
    first.type("58");
    EXPECT_EQ(first.text(), "58");
}

// The flag column is named by the first three characters of the branch, with "demo" added for the
// practice count: "St Lucia" gives "St " and "St demo". A shorter name is used whole, and a
// backtick in it must stay part of the column name.
TEST_F(StocktakeTest, a_branch_whose_prefix_names_no_flag_column_is_refused_with_the_column_named_and_nothing_written)
{
    // These branches do hold stock, so the refusal cannot be mistaken for an empty page.
    item("CF001", "Pine Coffin", "2", "St Lucia");
    item("CF001", "Pine Coffin", "2", "Zulu");
    const struct
    {
        const char* branch;
        const char* launcher;
        const char* message;
    } cases[] = {
        {"St Lucia", "Stocktake1", "Unknown column 'St ' in 'stock'"},
        {"St Lucia", "StocktakeDemo1", "Unknown column 'St demo' in 'stock'"},
        {"Zulu", "Stocktake1", "Unknown column 'Zul' in 'stock'"},
        {"Ko`", "Stocktake1", "Unknown column 'Ko`' in 'stock'"},
        {"Ko", "StocktakeDemo1", "Unknown column 'Kodemo' in 'stock'"},
    };
    for (const auto& c : cases) {
        desktop.clearMessages();
        form.login.UserBranch = QString::fromLatin1(c.branch);
        menu(c.launcher);
        EXPECT_EQ(desktop.errors(), QStringList{QString::fromLatin1(c.message)}) << c.branch;
        EXPECT_FALSE(page().stocktake.visible()) << c.branch;
    }
    EXPECT_EQ(rowCount("stocktake") + rowCount("stocktakedemo"), 0);
}

TEST_F(StocktakeTest, a_failing_row_ends_the_update_keeping_the_rows_before_and_the_button_usable)
{
    item("CF001", "Pine Coffin", "2");
    // An on hand that is not a number makes the second of the three rows the one that fails.
    item("CF002", "Oak Coffin", "two");
    item("CF003", "Teak Coffin", "1");
    menu("Stocktake1");
    count(0, "1");
    count(1, "1");
    count(2, "1");
    page().Button419.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rows("SELECT desc1 FROM stocktake"), QStringList{"Pine Coffin"});
    EXPECT_EQ(rows("SELECT stockcode FROM stock WHERE Kor = 'Yes'"), QStringList{"CF001"});
    EXPECT_EQ(shown(), (QStringList{"Pine Coffin", "Oak Coffin", "Teak Coffin"})) << "the page is not refilled";
    // The third row was never reached, and what the operator typed there is still in its box.
    EXPECT_EQ(page().counts[2]->text(), "1");
    EXPECT_TRUE(page().Button419.enabled());
}

TEST_F(StocktakeTest, two_operators_counting_one_branch_at_once_both_record_and_every_item_ends_marked)
{
    // Padding the number to three digits, CF000 to CF039, makes the order by code the same as the
    // order of the loop.
    for (int i = 0; i < 40; ++i)
        item(qPrintable(QStringLiteral("CF%1").arg(i, 3, 10, QLatin1Char('0'))),
             qPrintable(QStringLiteral("Coffin %1").arg(i)), "2");
    // Each workstation counts the page it was shown, the same nineteen items.
    const QStringList counted = [&] {
        stock::CountFlagColumns flags;
        return stock::UncountedItems(db(), "Korvash", flags.quoted(db(), "Korvash", stock::CountMode::Real),
                                     stock::CountMode::Real);
    }();
    ASSERT_EQ(counted.size(), 19);
    // Each worker gets its own connection, as two workstations would; the result is the number of
    // workers that returned true.
    const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int w) {
        stock::CountFlagColumns flags;
        const QString flag = flags.quoted(own, "Korvash", stock::CountMode::Real);
        for (const QString& d : counted)
            stock::RecordCount(own, stock::CountMode::Real, flag,
                               {QStringLiteral("W%1").arg(w), "Korvash", d, QStringLiteral("2")});
        // By now this worker has marked all nineteen itself, so however far the other has got, 21
        // items remain and a full page of nineteen follows.
        return stock::UncountedItems(own, "Korvash", flag, stock::CountMode::Real).size() == 19;
    });
    EXPECT_EQ(done, 2) << "both see the next nineteen";
    // Both counts are kept, 2 times 19 rows, while the marks overlap: 19 items are flagged and 40
    // - 19 = 21 stay NULL.
    EXPECT_EQ(rowCount("stocktake"), 38);
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT desc1), COUNT(DISTINCT `user`) FROM stocktake"), QStringList{"19|2"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stock WHERE Kor = 'Yes'"), QStringList{"19"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stock WHERE Kor IS NULL"), QStringList{"21"});
}

} // namespace
