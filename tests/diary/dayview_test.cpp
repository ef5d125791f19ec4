// The diary's day view: the day grid as a table of days, its colours, the
// diary list, the "New", "Updated" and month lists, the row clicks, a change
// of the diary shown, and the way from a task into the diary.
#include "diary/dayview.h"
#include "diary/diaryscreen.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/** Wednesday 14 March 2018, 09:07:03. */
const QDateTime DayViewNow(QDate(2018, 3, 14), QTime(9, 7, 3));

using testsupport::Cell;

diary::ListedEntry at(int hour, int minute, const char* summary, qint64 id = 0)
{
    return {id, QDateTime(QDate(2018, 3, 5), QTime(hour, minute)), summary, "Ann Smith", ""};
}

/** The grid's time and summary columns, row by row: "8:00 Visit". */
QStringList shown(const std::vector<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << (r[0] + QLatin1Char('|') + r[1]);
    return out;
}

// Labels of the empty slots, counted in half hours from 8:00: 0 is 8:00, 3 is 9:30 (8 + 3 / 2
// hours, odd, so "30") and 18 is 17:00, the last. From 0 that makes 19 rows. The bar at the end
// stands before an empty summary, as shown() writes it.
QStringList slotLabels(int fromHalf)
{
    QStringList labels;
    for (int half = fromHalf; half <= 18; ++half)
        labels << QStringLiteral("%1:%2|").arg(8 + half / 2).arg(half % 2 ? "30" : "00");
    return labels;
}

TEST(DayGrid, days_as_a_table_of_entries_and_holidays)
{
    EXPECT_EQ(diary::GridTime(QTime(7, 5)), "7:05");
    EXPECT_EQ(diary::GridTime(QTime(18, 0)), "18:00");

    EXPECT_EQ(shown(diary::DayGridRows({}, std::nullopt)), slotLabels(0)) << "19 rows";
    // Without entries the holiday takes the place of the 8:00 row, so the day keeps 19 rows: the
    // holiday and the 18 slots from 8:30.
    EXPECT_EQ(shown(diary::DayGridRows({}, QString("Human Rights Day"))),
              QStringList{"Holiday|Human Rights Day"} + slotLabels(1));

    // Entries move down to the half hour they fall in: 8:10 and 8:29 go to 8:00, 17:29 to 17:00. A
    // second entry in a slot gets its own row with an empty label.
    QStringList expected = QStringList{"|", "8:00|A", "|B", "8:30|C"} + slotLabels(2);
    // The order of these steps matters: E goes in before the empty 17:00 row, which is then
    // removed, and F is placed behind E. 17:30 is past the last slot and so adds a row.
    expected.insert(expected.indexOf("17:00|"), "17:00|E");
    expected.removeAll("17:00|");
    expected.insert(expected.indexOf("17:00|E") + 1, "17:30|F");
    const auto rows = diary::DayGridRows({at(8, 10, "A", 1), at(8, 29, "B", 2), at(8, 30, "C", 3),
                                          at(17, 29, "E", 5), at(17, 30, "F", 6)},
                                         std::nullopt);
    EXPECT_EQ(shown(rows), expected) << "none before 8:00: row 0 stays empty";
    EXPECT_EQ(rows[1], (QStringList{"8:00", "A", "Ann Smith", "1", ""}));
    EXPECT_EQ(rows[2][3], "2");

    // The early entry already stands in row 0, so the holiday is put above it and the rest moves
    // down by one. Where row 0 is free, as in the 9:00 case below, the holiday just fills it.
    const auto holiday = diary::DayGridRows({at(7, 5, "Early", 9)}, QString("Good Friday"));
    EXPECT_EQ(shown(holiday), QStringList({"Holiday|Good Friday", "7:05|Early"}) + slotLabels(0));
    EXPECT_EQ(holiday[0], (QStringList{"Holiday", "Good Friday", "", "", ""}));

    // There are no slots before 8:00: both entries keep their exact times, and the first takes row
    // 0, so no empty row leads.
    const auto early = diary::DayGridRows({at(7, 5, "Early"), at(7, 45, "Later")}, std::nullopt);
    EXPECT_EQ(shown(early), QStringList({"7:05|Early", "7:45|Later"}) + slotLabels(0));

    const auto midnight = diary::DayGridRows({at(0, 0, "Midnight"), at(23, 59, "Late")}, QString("Day off"));
    EXPECT_EQ(shown(midnight), QStringList({"Holiday|Day off", "0:00|Midnight"}) + slotLabels(0) + QStringList{"23:59|Late"});

    const auto onEmptyRowZero = diary::DayGridRows({at(9, 0, "Nine")}, QString("Day off"));
    EXPECT_EQ(onEmptyRowZero.size(), 20u) << "row 0 is free: no shift";
    EXPECT_EQ(shown(onEmptyRowZero)[0], "Holiday|Day off");

    const diary::ListedEntry listed{42, QDateTime(QDate(2017, 3, 5), QTime(9, 0)), "Visit", "Ann Smith", "Y"};
    EXPECT_EQ(diary::ListRow(listed), (QStringList{"5/3/2017", "Visit", "Ann Smith", "42"}));
    // The operator comes first, then the names in the order given. Names shorter than three
    // characters are dropped: "Ann" stays, while "Ed", "Zo" and the empty one go.
    EXPECT_EQ(diary::DiaryListNames("Ann Smith", {"Ann", "Ed", "", "Peter", "Zo"}),
              (QStringList{"Ann Smith", "Ann", "Peter"}));
}

// Signs in Ann Smith with the clock at a fixed today. Tests write entries straight into the table,
// open the diary by its menu item or from a task, and read the cells of StringGrid17, where column
// 3 holds the entry's number.
class DiaryDayView : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(DayViewNow);
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        update("users", 1, {{"diary1", "Ben Dube"}, {"diary2", "Ed"}, {"diary3", "Cara Nkosi"}});
        signIn(params(), "Ann Smith", "Korvash");
    }

    diary::DiaryScreen& d() { return *form.Diary; }

    // Fills in defaults just for the columns the caller has not named, so the caller's value wins.
    // A test that moves sdate alone keeps the default edate of 9:30, even when the new start is
    // later.
    qint64 entry(std::vector<Cell> cells)
    {
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column] = true;
        const std::vector<Cell> defaults = {{"user", "Ann Smith"}, {"desc1", "Visit"},
                                            {"sdate", QDateTime(QDate(2018, 3, 14), QTime(9, 0))},
                                            {"edate", QDateTime(QDate(2018, 3, 14), QTime(9, 30))}};
        for (const Cell& c : defaults)
            if (!named.count(c.column))
                cells.push_back(c);
        return insertAll("diary", cells);
    }

    QStringList column(int col)
    {
        QStringList out;
        for (int r = 0; r < d().StringGrid17.rowCount(); ++r)
            out << d().StringGrid17.cell(col, r);
        return out;
    }

    // First row with this label, or -1 if there is none. A later entry of the same slot has an
    // empty label and cannot be found by it; tests reach it as the row below.
    int rowOf(const QString& label) { return int(column(0).indexOf(label)); }

    void click(int row) { d().StringGrid17.selectCell(0, row); }
};

TEST_F(DiaryDayView, the_menu_opens_today_s_grid_with_the_diary_list_built_once)
{
    insertCodes(44, 1, {"Chapel"});
    insertCodes(45, 1, {"Accepted", "Declined"});
    // Midnight and 23:59 both belong to the day, while midnight of the next day does not; this
    // entry and the ones named "Late one" and "Tomorrow" check those ends.
    entry({{"desc1", "Done one"}, {"complete", "Y"}, {"sdate", QDateTime(QDate(2018, 3, 14), QTime(0, 0))}});
    entry({{"desc1", "Late one"}, {"sdate", QDateTime(QDate(2018, 3, 14), QTime(23, 59))}});
    entry({{"desc1", "Ben's"}, {"user", "Ben Dube"}});
    // Ben's entry, but Ann Smith stands in user3: being invited is enough to have it in one's own
    // day. The entry before it names no such person and stays out.
    entry({{"desc1", "Invited"}, {"user", "Ben Dube"}, {"user3", "Ann Smith"}, {"sdate", QDateTime(QDate(2018, 3, 14), QTime(10, 15))}});
    entry({{"desc1", "Tomorrow"}, {"sdate", QDateTime(QDate(2018, 3, 15), QTime(0, 0))}});
    insert("holiday", {{"holiday", QDate(2018, 3, 14)}, {"description", "Founders Day"}});

    form.get<ui::MenuItem>("Diary1").click();
    EXPECT_TRUE(d().diary.visible());
    EXPECT_EQ(d().mc2.date(), DayViewNow.date());
    EXPECT_EQ(d().ComboBox412.items(), (QStringList{"Ann Smith", "Ben Dube", "Cara Nkosi"})) << "two characters are left out";
    EXPECT_EQ(d().diaryShown(), "Ann Smith");
    EXPECT_EQ(d().responseBox(10).items(), (QStringList{"Accepted", "Declined"}));
    EXPECT_EQ(d().ComboBox391.items(), QStringList{"Chapel"});
    EXPECT_EQ(column(1).mid(0, 3), (QStringList{"Founders Day", "Done one", ""}));
    EXPECT_EQ(column(0).mid(0, 3), (QStringList{"Holiday", "0:00", "8:00"}));
    EXPECT_EQ(column(1).filter("Ben's").size(), 0);
    EXPECT_EQ(d().StringGrid17.cell(1, rowOf("10:00")), "Invited");
    EXPECT_EQ(column(0).last(), "23:59");
    EXPECT_EQ(column(1).filter("Tomorrow").size(), 0);
    EXPECT_EQ(d().StringGrid17.colWidth(4), -1);

    // Colour goes by cell: a holiday has it even in column 3, a completed entry in its summary but
    // not in its time.
    constexpr ui::Colour violet = 0x9400D3;
    EXPECT_EQ(d().StringGrid17.cellStyle(3, 0).fontColour, violet) << "the whole holiday line";
    EXPECT_EQ(d().StringGrid17.cellStyle(1, 1).fontColour, violet) << "a completed summary";
    EXPECT_NE(d().StringGrid17.cellStyle(0, 1).fontColour, violet);
    EXPECT_NE(d().StringGrid17.cellStyle(1, rowOf("10:00")).fontColour, violet);

    update("users", 1, {{"diary4", "Dan Moyo"}});
    form.get<ui::MenuItem>("Diary1").click();
    EXPECT_EQ(d().ComboBox412.count(), 3) << "built once";
}

TEST_F(DiaryDayView, new_updated_and_month_lists_follow_the_marks_of_the_diary_shown)
{
    // Each person on an entry has separate marks, named after the column they stand in: userupd
    // for the owner, user4upd for the one in user4. The lists go by the person whose diary is
    // shown, so userupd on Ben's entry below means nothing to Ann Smith.
    const qint64 own = entry({{"desc1", "Owner only"}, {"userupd", "Y"}});
    // No user2new is set, and an unset mark counts as new, while "N" on the next entry does not.
    // The date is a year back, since the list is not tied to the day picked.
    const qint64 invited = entry({{"desc1", "Invited"}, {"user", "Ben Dube"}, {"user2", "Ann Smith"},
                                  {"sdate", QDateTime(QDate(2017, 3, 5), QTime(9, 0))}});
    const qint64 seen = entry({{"desc1", "Seen"}, {"user", "Ben Dube"}, {"user4", "Ann Smith"}, {"user4new", "N"},
                               {"user4upd", "Y"}});
    entry({{"desc1", "Other's"}, {"user", "Ben Dube"}, {"user1", "Cara Nkosi"}, {"userupd", "Y"}});
    form.get<ui::MenuItem>("Diary1").click();

    d().ComboBox417.choose("New");
    EXPECT_EQ(d().StringGrid17.rowCount(), 1);
    EXPECT_EQ(d().StringGrid17.rowCells(0), (QStringList{"5/3/2017", "Invited", "Ben Dube", QString::number(invited), ""}));
    d().ComboBox417.choose("Updated");
    QStringList numbers = column(3);
    numbers.sort();
    QStringList expected{QString::number(own), QString::number(seen)};
    expected.sort();
    EXPECT_EQ(numbers, expected);

    d().StringGrid17.selectCell(1, int(column(3).indexOf(QString::number(seen))));
    EXPECT_TRUE(d().Panel196.visible()) << "a list row opens its entry";
    d().Panel196.hide();
    d().ComboBox417.choose("Updated");
    EXPECT_EQ(column(3), QStringList{QString::number(own)}) << "opened: gone from the list";

    d().ComboBox417.choose("All");
    EXPECT_EQ(d().StringGrid17.rowCount(), 21) << "row 0, the 19 slots and a second entry at 9:00";

    exec("DELETE FROM diary");
    d().ComboBox417.choose("New");
    EXPECT_EQ(column(0), QStringList{"No entries"});
    click(0);
    EXPECT_FALSE(d().Panel196.visible()) << "decided: the empty list's line starts nothing";

    // The ends of the month: 1 February at 0:00 and 29 February at 23:59 are in, 31 January at
    // 23:59 and 1 March at 0:00 are out.
    for (int day : {1, 15, 29})
        entry({{"desc1", QStringLiteral("Feb %1").arg(day)}, {"sdate", QDateTime(QDate(2024, 2, day), QTime(day == 29 ? 23 : 0, day == 29 ? 59 : 0))}});
    entry({{"desc1", "March"}, {"sdate", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}});
    entry({{"desc1", "January"}, {"sdate", QDateTime(QDate(2024, 1, 31), QTime(23, 59))}});
    d().mc2.setDate(QDate(2024, 2, 10));
    d().Button665.click();
    EXPECT_EQ(column(1), (QStringList{"Feb 1", "Feb 15", "Feb 29"})) << "the leap year's February, whole";
    EXPECT_EQ(d().ComboBox417.text(), "New") << "the month list leaves the filter";
}

TEST_F(DiaryDayView, a_row_click_opens_its_entry_or_starts_one_at_its_time)
{
    const qint64 id = entry({{"desc1", "Nine thirty"}, {"sdate", QDateTime(QDate(2018, 3, 14), QTime(9, 30))}});
    entry({{"desc1", "Also nine thirty"}, {"sdate", QDateTime(QDate(2018, 3, 14), QTime(9, 40))}});
    insert("holiday", {{"holiday", QDate(2018, 3, 14)}, {"description", "Founders Day"}});
    form.get<ui::MenuItem>("Diary1").click();

    click(rowOf("9:30"));
    EXPECT_EQ(d().Label2951.caption(), QString::number(id));
    const QDate day = DayViewNow.date();
    // The expected times follow from the label: 17:00 gives half an hour up to 17:30. Row 0 is the
    // holiday and has no time, so the new entry starts at 8:00. The third row has an empty label
    // and takes its time from the row above, 9:30.
    const struct
    {
        int row;
        QTime start, end;
    } cases[] = {
        {rowOf("17:00"), QTime(17, 0), QTime(17, 30)},
        {0, QTime(8, 0), QTime(8, 30)},
        {rowOf("9:30") + 1, QTime(9, 30), QTime(10, 0)},
    };
    // The row below "9:30" holds the second entry: it opens.
    click(rowOf("9:30") + 1);
    EXPECT_NE(d().Label2951.caption(), "0");
    // A row without a number in column 3 counts as free. Clearing it turns the row just opened
    // into a free one with an empty label, which the third case needs.
    d().StringGrid17.setCell(3, rowOf("9:30") + 1, QString());
    for (const auto& c : cases) {
        click(c.row);
        EXPECT_EQ(d().Label2951.caption(), "0") << c.row;
        EXPECT_EQ(d().dt430.date(), day);
        EXPECT_EQ(d().dt431.time(), c.start) << c.row;
        EXPECT_EQ(d().dt433.time(), c.end) << c.row;
    }

    // A diary change during the new entry: only the note line.
    const QStringList before = column(1);
    // While a new entry is open the grid must not be reloaded: its rows stay, and the note tells
    // whose diary the entry goes to. After Button664 the next change loads the grid again.
    d().ComboBox412.choose("Ben Dube");
    EXPECT_EQ(d().Label2953.caption(), "This diary entry is for Ben Dube");
    EXPECT_TRUE(d().Panel196.visible());
    EXPECT_EQ(column(1), before);
    d().Button664.click();
    d().ComboBox412.choose("Cara Nkosi");
    // Cara Nkosi has no entries that day, so the column is the holiday and 18 empty summaries, 19
    // rows in all.
    EXPECT_EQ(column(1), diary::DayGridRows({}, QString("Founders Day")).front().mid(1, 1) + QStringList(18));
}

TEST_F(DiaryDayView, the_task_editor_s_diary_opens_the_operator_s_entry_of_the_task_or_starts_one)
{
    const qint64 task = insert("tasks", {{"taskfrom", "Ben Dube"}, {"taskto1", "Ann Smith"}, {"description", "Roof"}});
    entry({{"desc1", "Not mine"}, {"user", "Cara Nkosi"}, {"taskid", QString::number(task)}});
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.lists.Panel78.show();
    t.lists.sg55.setCell(0, 1, QString::number(task));
    t.lists.sg55.selectCell(0, 1);
    ASSERT_TRUE(t.editor.Panel79.visible());

    t.editor.Button682.click();
    EXPECT_TRUE(d().diary.visible());
    EXPECT_EQ(d().Label2951.caption(), "0") << "an entry the operator takes no part in is not found";
    EXPECT_EQ(d().Edit817.text(), QString::number(task));
    EXPECT_EQ(d().Label2953.caption(), "");
    // Button183 saves the new entry, which with Cara's makes two rows. It is the second row put
    // into the table, so its key is 2, and the next click must open that one.
    d().Button183.click();
    ASSERT_EQ(rowCount("diary"), 2);

    t.editor.Button682.click();
    EXPECT_EQ(d().Label2951.caption(), "2") << "saved, the next click opens it";
    EXPECT_TRUE(d().Button619.visible());

    // Invited to Ben's entry of another task: opened, no "Notes" unless Ben's diary is shown.
    const qint64 other = insert("tasks", {{"taskfrom", "Ben Dube"}, {"taskto1", "Ann Smith"}, {"description", "Gate"}});
    const qint64 bens = entry({{"user", "Ben Dube"}, {"user2", "Ann Smith"}, {"taskid", QString::number(other)},
                               {"userupd", "Y"}, {"user2upd", "Y"}});
    t.taskman.show();
    t.taskman.bringToFront();
    t.lists.Panel78.show();
    t.lists.sg55.setCell(0, 1, QString::number(other));
    t.lists.sg55.selectCell(0, 1);
    t.editor.Button682.click();
    EXPECT_EQ(d().Label2951.caption(), QString::number(bens));
    EXPECT_FALSE(d().Button619.visible());
    d().ComboBox412.setText("Ben Dube");
    t.editor.Button682.click();
    EXPECT_TRUE(d().Button619.visible()) << "the owner is the diary shown";
    // The entry was opened twice, first with Ann Smith's diary shown and then with Ben's. After
    // both openings neither user2upd nor userupd is left.
    data::Query q(db(), "SELECT userupd, user2upd FROM diary WHERE tranid = :id");
    q.bind("id", bens);
    q.open();
    EXPECT_TRUE(q.field("userupd").isNull()) << "the marks of the person shown";
    EXPECT_TRUE(q.field("user2upd").isNull());

    // A task without an entry while Ben's diary is shown: the red note.
    const qint64 third = insert("tasks", {{"taskfrom", "Ann Smith"}, {"description", "Fence"}});
    t.lists.sg55.setCell(0, 1, QString::number(third));
    t.taskman.show();
    t.taskman.bringToFront();
    t.lists.Panel78.show();
    t.lists.sg55.selectCell(0, 1);
    t.editor.Button682.click();
    EXPECT_EQ(d().Label2951.caption(), "0");
    EXPECT_EQ(d().Label2953.caption(), "This diary entry is for Ben Dube");

    // The entry the task's diaryid names, when it is not the operator's: today's grid, nothing opened.
    update("tasks", third, {{"diaryid", QString::number(entry({{"user", "Cara Nkosi"}}))}});
    // Unlike a foreign entry that merely carries the task's taskid, which led to a new entry
    // above, one named by diaryid starts nothing: the diary comes up without the entry panel.
    t.editor.Button682.click();
    EXPECT_FALSE(d().Panel196.visible());
    EXPECT_TRUE(d().diary.visible());
}

} // namespace
