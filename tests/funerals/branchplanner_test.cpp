// The branch planner: one grid row per estimated transport leg of a branch's
// arrangements lowered in the chosen week, red while not authorised.

#include "funerals/arrangementsscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

/** A head office operator at work on 15 March 2024 at 09:00, the arrangements list open. */
class BranchPlanner : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The list is opened here because the planner is reached through a button on it. Head Office
    // is used because an ordinary branch may not open the planner.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Head Office"));
        s.ViewArrangements1Click();
    }

    /** An arrangement of the branch lowered at that moment; more: its legs and the rest. */
    qint64 arrangement(const QString& name, const QString& branch, const QDateTime& lowered,
                       std::initializer_list<testsupport::Cell> more = {})
    {
        // Without further cells the row has no estimate for any leg, which the planner shows as a
        // single "No Info !" row.
        std::vector<testsupport::Cell> cells{{"DecName", name}, {"Branch", branch}, {"LowerDate", lowered}};
        cells.insert(cells.end(), more);
        return insertAll("funeral", cells);
    }

    /** The planner open on a branch with one of its two boxes ticked. */
    void plan(const char* branch, bool nextWeek)
    {
        // The box is ticked before the branch is chosen, so that the choice reads the right week.
        // Calling this again while the planner is open is fine: ticking one box unticks the other,
        // and choosing the same branch again reads afresh.
        s.list.Button330.click();
        (nextWeek ? s.planner.CheckBox450 : s.planner.CheckBox451).setChecked(true);
        s.planner.ComboBox148.choose(QString::fromLatin1(branch));
    }

    /** The rows of the grid below the headings, as deceased and shift. */
    QStringList listed() const
    {
        // Rows without a deceased are skipped, since an empty planner still has one blank row
        // below its headings. An entry reads like "Thandi Mokoena: To grave".
        QStringList out;
        for (int r = 1; r < s.planner.sg101.rowCount(); ++r)
            if (!s.planner.sg101.cell(4, r).isEmpty())
                out << s.planner.sg101.cell(4, r) + QStringLiteral(": ") + s.planner.sg101.cell(7, r);
        return out;
    }

    // The day is a day of March 2024, the month in which the operator works.
    static QDateTime at(int day, int hour, int minute) { return QDateTime(QDate(2024, 3, day), QTime(hour, minute)); }

    funerals::ArrangementsScreen& s = *form.Arrange;
};

// One row per leg with an estimate: three for the first arrangement, one for Grace Dube, and a
// single row for the arrangement without any. With the headings that makes six; the Dravell
// arrangement adds nothing.
TEST_F(BranchPlanner, lists_every_estimated_leg_and_an_arrangement_without_any_once)
{
    // Each leg has its own time and estimate: MortToHome with tohomeest, HomeToChurch with
    // toShuEst, ChurchToGrave with toGraEst. The first two times are text without padding, which
    // the grid has to show in full.
    const qint64 full = arrangement("Thandi Mokoena", "Korvash", at(17, 11, 0),
                                    {{"authno", "104"}, {"bodytag", "Ko0001234"}, {"cofupname", "Casket Royal"},
                                     {"Coffin", "Casket - Dome"}, {"VehReg", "KV 12 GP"}, {"LowerPlace", "LD3"},
                                     {"fundrv", "Sipho"}, {"funass", "Jabu"}, {"MortToHome", "2024/3/16 15:0"},
                                     {"tohomeest", "12"}, {"HomeToChurch", "2024/3/17 8:30"}, {"toShuEst", "8"},
                                     {"ChurchToGrave", at(17, 10, 15)}, {"toGraEst", "5"}});
    // "00", an empty text and "0" all count as no estimate, as does a column left unset.
    const qint64 none = arrangement("Pieter Botha", "Korvash", at(18, 9, 0),
                                    {{"cofupname", "Pin"}, {"Coffin", "Flat Lid"}, {"tohomeest", "00"},
                                     {"toShuEst", ""}, {"ChurchToGrave", at(18, 8, 0)}, {"toGraEst", "0"}});
    // One leg estimated; and an arrangement of another branch.
    arrangement("Grace Dube", "Korvash", at(19, 9, 0), {{"toShuEst", " 3"}, {"HomeToChurch", "2024/3/19 7:5"}});
    arrangement("Elsewhere", "Dravell", at(17, 9, 0), {{"toGraEst", "4"}});

    plan("Korvash", true);
    ASSERT_EQ(s.planner.sg101.rowCount(), 6);
    EXPECT_EQ(s.planner.sg101.rowCells(0), (QStringList{"ID", "Branch", "Auth", "Body", "Deceased", "Coffin", "Vehicle",
                                                        "Shift", "Time", "Device", "Driver / Assist", "Distance"}));
    // The ID stays in column 0 at a width of -1, so the column numbers used in these tests count
    // it.
    EXPECT_EQ(s.planner.sg101.colWidth(0), -1);
    const QString id = QString::number(full);
    // The upgrade coffin "Casket Royal" takes the place of the ordinary coffin. Only the leg home
    // puts a slash between driver and assistant; the other legs join them with a space.
    EXPECT_EQ(s.planner.sg101.rowCells(1),
              (QStringList{id, "Korvash", "104", "Ko0001234", "Thandi Mokoena", "Casket Royal", "KV 12 GP", "To Home",
                           "16/03/2024  15:00:00", "LD3", "Sipho / Jabu", "12"}));
    EXPECT_EQ(s.planner.sg101.rowCells(2),
              (QStringList{id, "Korvash", "104", "Ko0001234", "Thandi Mokoena", "Casket Royal", "KV 12 GP", "To church",
                           "17/03/2024  08:30:00", "LD3", "Sipho Jabu", "8"}));
    // Each read appends its own rows: the other arrangement's leg to church comes before the leg to the grave.
    EXPECT_EQ(s.planner.sg101.cell(4, 3), "Grace Dube");
    EXPECT_EQ(s.planner.sg101.cell(7, 3), "To church");
    EXPECT_EQ(s.planner.sg101.cell(8, 3), "19/03/2024  07:05:00");
    // The estimate is shown as stored, with its leading space, which does not stop it from
    // counting as one.
    EXPECT_EQ(s.planner.sg101.cell(11, 3), " 3");
    EXPECT_EQ(s.planner.sg101.rowCells(4),
              (QStringList{id, "Korvash", "104", "Ko0001234", "Thandi Mokoena", "Casket Royal", "KV 12 GP", "To grave",
                           "17/03/2024  10:15:00", "LD3", "Sipho Jabu", "5"}));
    // No estimate: the upgrade coffin of three characters gives way to the coffin.
    EXPECT_EQ(s.planner.sg101.rowCells(5),
              (QStringList{QString::number(none), "Korvash", "", "", "Pieter Botha", "Flat Lid", "", "No Info !",
                           "18/03/2024  08:00:00", "", " ", "0"}));
}

// Rows with a leg and rows without any have different lower bounds, so each moment is tried with
// both. Lowered today at 05:00, an arrangement with a leg is listed for the coming days but one
// without is not; at 05:01 both are. The coming days reach at least a month ahead.
TEST_F(BranchPlanner, takes_the_coming_days_or_the_past_week_by_the_lowering)
{
    struct Case
    {
        const char* what;
        QDateTime lowered;
        // The first pair is for the arrangement with an estimate, the second for the one without;
        // in each pair the coming days come before the past week.
        bool legNext, legPast, noneNext, nonePast;
    };
    // 23:59 yesterday lies in neither week, because both exclude that very minute. Seven days back
    // the bounds differ again: at 04:00 only the arrangement with a leg is still in the past week,
    // at 04:30 both are.
    const Case cases[] = {
        {"midnight today", at(15, 0, 0), true, false, false, false},
        {"05:00 today", at(15, 5, 0), true, false, false, false},
        {"05:01 today", at(15, 5, 1), true, false, true, false},
        {"later today", at(15, 14, 0), true, false, true, false},
        {"next month", at(15, 14, 0).addMonths(1), true, false, true, false},
        {"23:58 yesterday", at(14, 23, 58), false, true, false, true},
        {"23:59 yesterday", at(14, 23, 59), false, false, false, false},
        {"04:30 seven days ago", at(8, 4, 30), false, true, false, true},
        {"04:00 seven days ago", at(8, 4, 0), false, true, false, false},
        {"03:30 seven days ago", at(8, 3, 30), false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the pair of the case before, whose rows have the same names and would satisfy the
        // checks of this one.
        exec(QStringLiteral("DELETE FROM funeral"));
        arrangement("Leg", "Korvash", c.lowered, {{"toGraEst", "5"}});
        arrangement("None", "Korvash", c.lowered);
        plan("Korvash", true);
        EXPECT_EQ(listed().contains("Leg: To grave"), c.legNext);
        EXPECT_EQ(listed().contains("None: No Info !"), c.noneNext);
        plan("Korvash", false);
        EXPECT_EQ(listed().contains("Leg: To grave"), c.legPast);
        EXPECT_EQ(listed().contains("None: No Info !"), c.nonePast);
    }
}

// The past week is measured from the clock at the time of reading, not from when the planner was
// opened.
TEST_F(BranchPlanner, shows_an_arrangement_lowered_today_in_the_past_week_from_tomorrow_on)
{
    arrangement("Today", "Korvash", at(15, 11, 0), {{"toGraEst", "5"}});
    plan("Korvash", false);
    EXPECT_EQ(listed(), QStringList{});
    desktop.fakeClock().set(at(16, 7, 0));
    // Choosing the same branch again is enough to read anew; the box for the past week is still
    // ticked from before.
    s.planner.ComboBox148.choose(QStringLiteral("Korvash"));
    EXPECT_EQ(listed(), QStringList{"Today: To grave"});
}

TEST_F(BranchPlanner, writes_the_rows_without_an_authorisation_in_red)
{
    arrangement("Authorised", "Korvash", at(16, 9, 0), {{"authno", "104"}, {"toGraEst", "5"}});
    arrangement("Waiting", "Korvash", at(16, 10, 0), {{"toGraEst", "6"}});
    plan("Korvash", true);
    // The colours below are looked up by row, so the order has to be certain first: a wrong one
    // would make them meaningless and ends the test here.
    ASSERT_EQ(listed(), (QStringList{"Authorised: To grave", "Waiting: To grave"}));
    // A sample of the first visible column, one in the middle and the last, to show that the whole
    // row is coloured. Row 0 checks that the headings stay black.
    for (int col : {1, 4, 11}) {
        SCOPED_TRACE(col);
        EXPECT_EQ(s.planner.sg101.cellStyle(col, 0).fontColour, ui::colour::Black);
        EXPECT_EQ(s.planner.sg101.cellStyle(col, 1).fontColour, ui::colour::Black);
        EXPECT_EQ(s.planner.sg101.cellStyle(col, 2).fontColour, ui::colour::Red);
    }
}

TEST_F(BranchPlanner, refreshes_at_once_on_another_branch_or_week)
{
    arrangement("Korvash coming", "Korvash", at(16, 9, 0), {{"toGraEst", "5"}});
    arrangement("Korvash past", "Korvash", at(12, 9, 0), {{"toGraEst", "5"}});
    arrangement("Dravell coming", "Dravell", at(16, 9, 0), {{"toGraEst", "5"}});

    // The steps of plan() are taken one by one here, because the test looks at the grid between
    // them.
    s.list.Button330.click();
    EXPECT_TRUE(s.planner.Panel132.visible());
    // The headings and one blank row, the least the grid ever shows here.
    EXPECT_EQ(s.planner.sg101.rowCount(), 2);
    s.planner.CheckBox450.setChecked(true);
    EXPECT_EQ(listed(), QStringList{}) << "no branch chosen yet";

    s.planner.ComboBox148.choose(QStringLiteral("Korvash"));
    EXPECT_EQ(listed(), QStringList{"Korvash coming: To grave"});
    // The rows of the earlier branch must be replaced, not added to.
    s.planner.ComboBox148.choose(QStringLiteral("Dravell"));
    EXPECT_EQ(listed(), QStringList{"Dravell coming: To grave"});
    s.planner.ComboBox148.choose(QStringLiteral("Korvash"));
    // With a branch already chosen, ticking the other box reads the grid at once, without choosing
    // the branch again.
    s.planner.CheckBox451.setChecked(true);
    EXPECT_FALSE(s.planner.CheckBox450.checked());
    EXPECT_EQ(listed(), QStringList{"Korvash past: To grave"});
    EXPECT_EQ(s.planner.sg101.rowCount(), 2);

    // Unticking does nothing; "Arrangements" again keeps the branch while the planner is open.
    s.planner.CheckBox451.setChecked(false);
    EXPECT_EQ(listed(), QStringList{"Korvash past: To grave"});
    s.list.Button330.click();
    EXPECT_EQ(s.planner.ComboBox148.text(), "Korvash");
    EXPECT_EQ(listed(), QStringList{"Korvash past: To grave"});

    // Closed and opened again: no branch, an empty grid.
    s.planner.Button331.click();
    EXPECT_FALSE(s.planner.Panel132.visible());
    s.list.Button330.click();
    // Closing is what makes the difference: the click on the same button above, with the planner
    // still open, kept the branch.
    EXPECT_EQ(s.planner.ComboBox148.text(), "");
    EXPECT_EQ(s.planner.sg101.rowCount(), 2);
    // All twelve columns of the remaining row are blank, the hidden ID included.
    EXPECT_EQ(s.planner.sg101.rowCells(1), QStringList(12, QString()));
}

TEST_F(BranchPlanner, opens_only_for_head_office_finance_and_the_workshop)
{
    const struct
    {
        const char* branch;
        bool opens;
    } cases[] = {{"Head Office", true}, {"Finance", true}, {"Workshop", true}, {"Korvash", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        // The screen opened for a head office operator, then another at the workstation.
        form.login.UserBranch = QStringLiteral("Head Office");
        // Opening the list as Head Office makes the planner button available. The list is not
        // opened again after the branch changes, so the click itself has to check the branch.
        s.ViewArrangements1Click();
        // Hidden directly, so that a panel left open by the case before cannot pass for one opened
        // by this click.
        s.planner.Panel132.hide();
        form.login.UserBranch = QString::fromLatin1(c.branch);
        s.list.Button330.click();
        EXPECT_EQ(s.planner.Panel132.visible(), c.opens);
    }
}

} // namespace
