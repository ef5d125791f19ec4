// The arrangements list: its date windows, the branch rule, the grid and the
// pick lists the opening fills.

#include "funerals/arrangementsscreen.h"
#include "funerals/listwindows.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using funerals::ListWindow;

// Tells whether a funeral lies inside a window. A bound that is not set leaves its side open, so a
// window without a lower bound takes in everything before its upper one. Both comparisons are
// strict: a funeral exactly on a bound is outside.
bool inWindow(ListWindow w, const QDate& today, const QDateTime& funeral)
{
    const funerals::WindowBounds b = funerals::windowBounds(w, today);
    return (!b.after || funeral > *b.after) && (!b.before || funeral < *b.before);
}

// Pins each bound from both sides with funerals around 15 March 2024. The last week, for instance,
// leaves out 8 March 00:01 and takes 00:02, and ends before 23:59 today. Today belongs to the past
// windows and to the next week alike: 14:00 today is in both. The next month, however, leaves
// today out and starts with tomorrow, so it is no superset of the next week.
TEST(ListWindows, bound_the_funeral_both_ends_exclusive)
{
    const QDate today(2024, 3, 15);
    // Offsets count in days from today and may be negative: at(-7, 0, 2) is 8 March 2024 at 00:02.
    const auto at = [&](int days, int h, int m) { return QDateTime(today.addDays(days), QTime(h, m)); };
    struct Case
    {
        const char* what;
        QDateTime funeral;
        // The order of these flags is the order of the values in every row below, so a new window
        // needs a new column in each case.
        bool lastWeek, lastMonth, allPast, nextWeek, nextMonth, allFuture;
    };
    const Case cases[] = {
        {"23:59 today", at(0, 23, 59), false, false, false, true, false, true},
        {"00:01 today", at(0, 0, 1), true, true, true, false, false, false},
        {"later today", at(0, 14, 0), true, true, true, true, false, true},
        {"00:00 today", at(0, 0, 0), true, true, true, false, false, false},
        {"00:30 today", at(0, 0, 30), true, true, true, true, false, true},
        {"23:59 seven days ahead", at(7, 23, 59), false, false, false, false, true, true},
        {"23:58 seven days ahead", at(7, 23, 58), false, false, false, true, true, true},
        {"00:01 seven days ago", at(-7, 0, 1), false, true, true, false, false, false},
        {"00:02 seven days ago", at(-7, 0, 2), true, true, true, false, false, false},
        {"noon 30 days ago", at(-30, 12, 0), false, true, true, false, false, false},
        {"noon 31 days ago", at(-31, 12, 0), false, false, true, false, false, false},
        {"00:00 tomorrow", at(1, 0, 0), false, false, false, true, true, true},
        {"noon 31 days ahead", at(31, 12, 0), false, false, false, false, false, true},
    };
    // All six windows are checked for each moment, because the windows overlap and a shifted bound
    // may show in only one of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(inWindow(ListWindow::LastWeek, today, c.funeral), c.lastWeek);
        EXPECT_EQ(inWindow(ListWindow::LastMonth, today, c.funeral), c.lastMonth);
        EXPECT_EQ(inWindow(ListWindow::AllPast, today, c.funeral), c.allPast);
        EXPECT_EQ(inWindow(ListWindow::NextWeek, today, c.funeral), c.nextWeek);
        EXPECT_EQ(inWindow(ListWindow::NextMonth, today, c.funeral), c.nextMonth);
        EXPECT_EQ(inWindow(ListWindow::AllFuture, today, c.funeral), c.allFuture);
    }
}

/** The screen on a main window whose operator is at work on 15 March 2024 at 09:00. */
class ArrangementsList : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // A fatal failure in the base set-up only leaves that function, not this one, so it has to be
    // asked for before signing in with the connection parameters. The tests start as an operator
    // of the Korvash branch; those that need another branch change it themselves.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Korvash"));
    }

    // The tests date their funerals relative to this moment, so it has to stay the same as the
    // time at which the operator works.
    QDateTime now() const { return QDateTime(QDate(2024, 3, 15), QTime(9, 0)); }

    // Inserts a funeral row with the columns the list needs and returns its ID. The windows go by
    // ChurchToGrave, so that is the date passed as the funeral. The further cells are appended
    // after the five fixed ones and should name other columns than those.
    qint64 arrangement(const QString& name, const QString& branch, const QDateTime& funeral,
                       std::initializer_list<testsupport::Cell> more = {})
    {
        std::vector<testsupport::Cell> cells{{"DecName", name},
                                             {"Branch", branch},
                                             {"ChurchToGrave", funeral},
                                             {"DateRec", QDate(2024, 3, 10)},
                                             {"user", "Ann"}};
        cells.insert(cells.end(), more);
        return insertAll("funeral", cells);
    }

    /** The deceased names in the grid's data rows, in order; empty rows as "". */
    QStringList names() const
    {
        // Row 0 holds the headings, so the data starts at row 1. Empty rows are kept, which lets a
        // test count the padding as well; tests that want only real rows filter by a word in the
        // name.
        QStringList out;
        for (int r = 1; r < s.list.FunGrid.rowCount(); ++r)
            out << s.list.FunGrid.cell(0, r);
        return out;
    }

    // Bound while the fixture is constructed, before SetUp runs. This works because the main
    // window is a base class and therefore exists before this member.
    funerals::ArrangementsScreen& s = *form.Arrange;
};

TEST_F(ArrangementsList, opens_on_the_coming_week_with_its_headings_and_a_row_per_arrangement)
{
    // The funeral is on 17 March, inside the coming week. Datedone is stored as text without
    // leading zeros and has to come out padded, as 10/03/2024 14:05:09, while the lowering loses
    // its time and shows the date alone.
    const qint64 id = arrangement("Thandi Mokoena", "Korvash", now().addDays(2),
                                  {{"bodytag", "Ko0001234"}, {"Datedone", "2024/3/10 14:5:9"},
                                   {"DeathDate", QDate(2024, 3, 8)},
                                   {"LowerDate", QDateTime(QDate(2024, 3, 17), QTime(11, 0))}, {"AuthNo", "104"}});
    arrangement("Past", "Korvash", now().addDays(-2));
    s.ViewArrangements1Click();

    EXPECT_TRUE(s.ViewArrange.visible());
    EXPECT_TRUE(s.list.NextWeek.checked());
    EXPECT_EQ(s.list.FunGrid.rowCells(0), (QStringList{"Deceased", "Branch", "Body Nr", "Date Done", "Received",
                                                  "Death Date", "Lowering", "ID", "Auth No", "User"}));
    // One heading row and eight data rows: the grid keeps that height even with a single
    // arrangement to show.
    EXPECT_EQ(s.list.FunGrid.rowCount(), 9);
    EXPECT_EQ(s.list.FunGrid.rowCells(1),
              (QStringList{"Thandi Mokoena", "Korvash", "Ko0001234", "10/03/2024 14:05:09", "10/03/2024",
                           "08/03/2024", "17/03/2024", QString::number(id), "104", "Ann"}));
    // The second data row is blank, which proves that the funeral of 13 March was left out.
    EXPECT_EQ(s.list.FunGrid.cell(0, 2), "");
    // Opening the list must leave the panels of the other pages closed.
    for (ui::Panel* p : {&s.pageOne.FunArr, &s.pageTwo.FunArrP2, &s.pageThree.FunArrP3, &s.transportPage.Panel19,
                         &s.cremationPage.Panel23, &s.specialCoffin.Panel34})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
}

TEST_F(ArrangementsList, shows_an_empty_date_empty)
{
    // Written as plain SQL so that the other date columns stay unset. The funeral date is needed
    // all the same, or the row would not fall in the window; its text form without padding has to
    // be understood too.
    exec("INSERT INTO funeral (DecName, Branch, ChurchToGrave) VALUES ('No dates', 'Korvash', '2024/3/16 10:0')");
    s.ViewArrangements1Click();
    EXPECT_EQ(s.list.FunGrid.cell(3, 1), "") << "not the zero date 30/12/1899";
    EXPECT_EQ(s.list.FunGrid.cell(4, 1), "");
    EXPECT_EQ(s.list.FunGrid.cell(6, 1), "");
}

// Head Office, Workshop and Finance see both funerals, an ordinary branch only its own. Saltrey
// has none and must get an empty list rather than everything.
TEST_F(ArrangementsList, shows_a_branch_operator_the_own_branch_and_the_head_office_every_branch)
{
    arrangement("Korvash funeral", "Korvash", now().addDays(1));
    arrangement("Dravell funeral", "Dravell", now().addDays(1));
    struct Case
    {
        const char* branch;
        int rows;
    };
    for (const Case& c : {Case{"Korvash", 1}, Case{"Dravell", 1}, Case{"Head Office", 2}, Case{"Workshop", 2},
                          Case{"Finance", 2}, Case{"Saltrey", 0}}) {
        SCOPED_TRACE(c.branch);
        // The branch is changed without signing in again, and the list is opened anew so that it
        // is read with this branch.
        form.login.UserBranch = QString::fromLatin1(c.branch);
        s.ViewArrangements1Click();
        // The filter drops the blank padding rows, which would otherwise be counted as well.
        EXPECT_EQ(names().filter(QStringLiteral("funeral")).size(), c.rows);
        // Every window keeps to the rule.
        s.list.NextAll.click();
        EXPECT_EQ(names().filter(QStringLiteral("funeral")).size(), c.rows);
    }
}

TEST_F(ArrangementsList, grows_past_eight_rows_and_shrinks_back_for_a_shorter_window)
{
    // Nine funerals a minute apart, 16 March 09:01 to 09:09, are one more than the eight rows the
    // grid always has.
    for (int i = 1; i <= 9; ++i)
        arrangement(QStringLiteral("Coming %1").arg(i), "Korvash", now().addDays(1).addSecs(i * 60));
    for (int i = 1; i <= 3; ++i)
        arrangement(QStringLiteral("Past %1").arg(i), "Korvash", now().addDays(-2).addSecs(i * 60));
    s.ViewArrangements1Click();
    // The heading and nine arrangements.
    EXPECT_EQ(s.list.FunGrid.rowCount(), 10);
    EXPECT_EQ(names().filter(QStringLiteral("Coming")).size(), 9);

    s.list.Pastweek.click();
    EXPECT_TRUE(s.list.Pastweek.checked());
    EXPECT_FALSE(s.list.NextWeek.checked());
    // Three arrangements need fewer rows than the minimum, so the grid goes back to the heading
    // and eight rows, not to four.
    EXPECT_EQ(s.list.FunGrid.rowCount(), 9);
    // Sorted so that the test does not depend on the order of the rows. Blank names sort first:
    // eight rows less three funerals leaves five of them.
    QStringList shown = names();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"", "", "", "", "", "Past 1", "Past 2", "Past 3"}));
    // Row 4 held a coming funeral a moment ago. With three past ones in rows 1 to 3 it must be
    // blank in all ten columns, or old data would show below the new.
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(s.list.FunGrid.cell(c, 4), "") << c;
    EXPECT_EQ(form.login.Nowlogged, 0);
}

TEST_F(ArrangementsList, fills_the_pick_lists_afresh_while_they_are_short)
{
    // Both shrouds carry the same stock code, and both must be offered: the list is not reduced to
    // one entry per code.
    for (const char* shroud : {"Shroud White", "Shroud Cream"})
        insert("stock", {{"stockcode", "SH001"}, {"description", shroud}, {"branch", "Korvash"}});
    // Stock of another branch, which must not turn up among the shrouds.
    insert("stock", {{"stockcode", "SH002"}, {"description", "Shroud elsewhere"}, {"branch", "Dravell"}});
    insert("stock", {{"stockcode", "WR010"}, {"description", "Wreath"}, {"branch", "Korvash"}});
    insert("stock", {{"stockcode", "FR020"}, {"description", "Flower spray"}, {"branch", "Korvash"}});
    insert("stock", {{"stockcode", "PR001"}, {"description", "Programmes A5"}, {"branch", "Korvash"}});
    insert("stock", {{"stockcode", "CF100"}, {"description", "Casket - Dome"}, {"branch", "Korvash"}});
    // Appears in neither coffin list below, although its code starts with CF like that of the
    // casket.
    insert("stock", {{"stockcode", "CFSP1"}, {"description", "Special one"}, {"branch", "Korvash"}, {"canuse", "NO"}});
    // Inserted out of alphabetical order on purpose, since the place lists are expected sorted.
    insertCodes(37, 1, {"Graveyard", "Church", "Home"});
    s.pageOne.FunBranch.setText(QStringLiteral("Korvash"));

    s.ViewArrangements1Click();
    // The second opening would double every entry if the lists were added to instead of filled
    // anew.
    s.ViewArrangements1Click();
    QStringList shrouds = s.pageTwo.Shroud.items();
    shrouds.sort();
    EXPECT_EQ(shrouds, (QStringList{"Shroud Cream", "Shroud White"}));
    // Compared unsorted: the list on page three must match the one on page two in order as well.
    EXPECT_EQ(s.pageThree.ComboBox112.items(), s.pageTwo.Shroud.items());
    EXPECT_EQ(s.pageTwo.ProgTipe.items(), QStringList{"Programmes A5"});
    QStringList flowers = s.pageTwo.Flower.items();
    flowers.sort();
    // Wreaths and sprays have different code prefixes, WR and FR, but share one list.
    EXPECT_EQ(flowers, (QStringList{"Flower spray", "Wreath"}));
    EXPECT_EQ(s.pageThree.ComboBox106.items(), s.pageTwo.Flower.items());
    // "Special Order" has no stock row; the screen puts it in front itself. The list on page three
    // has a blank entry before it.
    EXPECT_EQ(s.pageTwo.Coffin.items(), (QStringList{"Special Order", "Casket - Dome"}));
    EXPECT_EQ(s.pageThree.ComboBox105.items(), (QStringList{"", "Special Order", "Casket - Dome"}));
    for (ui::ComboBox* places :
         {&s.transportPage.ComboBox108, &s.transportPage.ComboBox109, &s.transportPage.ComboBox110})
        EXPECT_EQ(places->items(), (QStringList{"Church", "Graveyard", "Home"}));
}

// The two buttons follow different rules: the Workshop gets the planner but not the special
// coffin, and an ordinary branch gets neither.
TEST_F(ArrangementsList, offers_the_planner_and_special_coffin_by_branch)
{
    struct Case
    {
        const char* branch;
        bool specialCoffin, planner;
    };
    for (const Case& c : {Case{"Head Office", true, true}, Case{"Finance", true, true}, Case{"Workshop", false, true},
                          Case{"Korvash", false, false}}) {
        SCOPED_TRACE(c.branch);
        form.login.UserBranch = QString::fromLatin1(c.branch);
        s.ViewArrangements1Click();
        EXPECT_EQ(s.list.Button389.visible(), c.specialCoffin);
        EXPECT_EQ(s.list.Button330.visible(), c.planner);
    }
}

TEST_F(ArrangementsList, stays_hidden_without_a_funeral_right_but_fills_the_driver_lists)
{
    // The two drivers have a 1 in the second and in the first place of traini, the clerk only in
    // the third. The last user has the same traini as Driver One but a LidNo that starts with 0,
    // and is left out for it.
    insert("users", {{"Name", "Driver One"}, {"Code", "d1"}, {"LidNo", "1000"}, {"traini", "0110"}});
    insert("users", {{"Name", "Driver Two"}, {"Code", "d2"}, {"LidNo", "1010"}, {"traini", "1"}});
    insert("users", {{"Name", "Clerk"}, {"Code", "c1"}, {"LidNo", "1000"}, {"traini", "0010"}});
    insert("users", {{"Name", "Locked Out"}, {"Code", "c2"}, {"LidNo", "0111"}, {"traini", "0110"}});
    form.login.SecureString = testsupport::rightsWithout({23, 24, 25, 26, 27});
    // Hidden first, so that the check shows the opening did not bring the screen up.
    s.ViewArrange.hide();
    s.ViewArrangements1Click();
    EXPECT_FALSE(s.ViewArrange.visible());
    for (ui::ComboBox* list : {&s.pageThree.ComboBox151, &s.pageThree.ComboBox152}) {
        QStringList drivers = list->items();
        drivers.sort();
        // The blank entry lets the field be left without a driver.
        EXPECT_EQ(drivers, (QStringList{"", "Driver One", "Driver Two"}));
    }

    // One right is enough.
    form.login.SecureString = testsupport::rightsWith({27});
    s.ViewArrangements1Click();
    EXPECT_TRUE(s.ViewArrange.visible());
    // Still the blank and two drivers after a second opening, so these lists do not grow either.
    EXPECT_EQ(s.pageThree.ComboBox151.count(), 3);
}

TEST_F(ArrangementsList, close_hides_the_screen_and_the_planner_boxes_untick_each_other)
{
    s.ViewArrangements1Click();
    s.list.CloseArr.click();
    EXPECT_FALSE(s.ViewArrange.visible());

    s.planner.CheckBox450.setChecked(true);
    s.planner.CheckBox451.setChecked(true);
    EXPECT_FALSE(s.planner.CheckBox450.checked());
    s.planner.CheckBox450.setChecked(true);
    EXPECT_FALSE(s.planner.CheckBox451.checked());
    // Unticking one box must not tick the other: having neither ticked is allowed, unlike with
    // radio buttons.
    s.planner.CheckBox450.setChecked(false);
    EXPECT_FALSE(s.planner.CheckBox451.checked());
}

} // namespace
