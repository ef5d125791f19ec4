// The month calendar as the Qt renderer shows it: the months it asks for at
// each page change and never at a repaint, its bold days, and the task
// calendar of the task manager with April's bold days and a picked day,
// grabbed to PNGs beside the test program.
#include "gui/mainwindowhost.h"
#include "gui/monthcalendarview.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "shell/navigation.h"
#include "support/headlessdesktop.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/ui.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QTableView>
#include <QTextCharFormat>
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

// Named, so that its values do not meet those of the other tests built with it.
namespace taskcalendar {
namespace {

using guitest::layoutFaults;
using guitest::lines;

// Reads the format the widget holds for the date, not its pixels, so it also answers for dates
// outside the page on show. A date with no format of its own counts as not bold.
bool drawnBold(const QCalendarWidget& w, const QDate& d)
{
    return w.dateTextFormat(d).fontWeight() == QFont::Bold;
}

/** The day numbers of the page's first and last cells, as the widget lays them out (week numbers off). */
std::pair<int, int> pageEnds(QCalendarWidget& w)
{
    // Week numbers would parse as numbers too and be counted among the days.
    w.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QAbstractItemModel* m = w.findChild<QTableView*>()->model();
    std::vector<int> days;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            // The row of weekday names does not parse as a number, so only day cells are
            // collected.
            bool number = false;
            const int d = m->data(m->index(r, c), Qt::DisplayRole).toString().toInt(&number);
            if (number)
                days.push_back(d);
        }
    // A page has six weeks of seven days. Any other count returns 0, which is no day number,
    // together with the count, so the caller's comparison fails and prints how many cells were
    // found.
    if (days.size() != 42)
        return {0, int(days.size())};
    return {days.front(), days.back()};
}

// The fixture ties one month calendar to a handler that records each month asked for and marks its
// 3rd bold. The host is declared last, so it is destroyed before the calendar, form and desktop it
// shows.
class CalendarGui : public ::testing::Test
{
protected:
    CalendarGui()
    {
        form.setBounds(0, 0, 400, 300);
        mc.setBounds(8, 8, 240, 170);
        mc.setDate(QDate(2024, 3, 15));
        // Bit n - 1 stands for day n, so 1u << 2 marks the 3rd. The bit is added to the mask with
        // |=, and the month is recorded in the order of asking, which the tests compare.
        mc.onGetMonthInfo = [this](unsigned month, quint32& days) {
            asked.push_back(month);
            days |= 1u << 2;
        };
    }
    QCalendarWidget& widget() { return *static_cast<QCalendarWidget*>(host.renderer().widget(mc)); }
    /** The 3rd of each month kept bold, and drawn bold where the page shows it. */
    void expectThirdsBold(std::initializer_list<int> months)
    {
        // A month can be asked for although its 3rd is off the page. The March 2024 page shows the
        // last days of February and the first of April, so 3 February is checked only in the
        // control, and 3 April in the widget as well.
        const auto [from, to] = gui::ShownDays(widget().yearShown(), widget().monthShown(), widget().firstDayOfWeek());
        for (int m : months) {
            const QDate third(2024, m, 3);
            EXPECT_TRUE(mc.isBold(third)) << m;
            if (third >= from && third <= to) {
                EXPECT_TRUE(drawnBold(widget(), third)) << m;
            }
        }
        // The 3rd of the month on show is checked without the range test, so a wrong range from
        // ShownDays cannot skip every widget check.
        EXPECT_TRUE(drawnBold(widget(), QDate(widget().yearShown(), widget().monthShown(), 3)));
    }

    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::MonthCalendar mc{form, "mc1"};
    std::vector<unsigned> asked;
    gui::MainWindowHost host{form};
};

TEST_F(CalendarGui, each_page_asks_once_for_every_month_it_shows_and_a_repaint_asks_nothing)
{
    EXPECT_TRUE(asked.empty()) << "nothing is asked before the calendar shows";
    host.show();
    QCoreApplication::processEvents();
    // The vector comparison fixes both the order and the number of requests: a month asked for
    // twice would fail it.
    EXPECT_EQ(asked, (std::vector<unsigned>{2, 3, 4}));
    expectThirdsBold({2, 3, 4});
    // The neighbouring day guards against a mask read one bit off.
    EXPECT_FALSE(drawnBold(widget(), QDate(2024, 3, 4)));

    asked.clear();
    widget().showNextMonth();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, (std::vector<unsigned>{3, 4, 5}));
    expectThirdsBold({3, 4, 5});

    asked.clear();
    // repaint draws at once, update only schedules a paint that processEvents then carries out,
    // and grab renders once more, so three ways of painting are tried against the cleared record.
    widget().repaint();
    widget().update();
    QCoreApplication::processEvents();
    (void)widget().grab();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(CalendarGui, the_months_asked_are_those_of_the_days_the_page_shows)
{
    host.show();
    QCoreApplication::processEvents();
    // Pages whose 1st falls on the first day of the week, mid-week and last.
    for (const auto& [first, year, month] : std::initializer_list<std::tuple<Qt::DayOfWeek, int, int>>{
             {Qt::Monday, 2024, 4}, {Qt::Sunday, 2024, 9}, {Qt::Monday, 2023, 10}, {Qt::Sunday, 2026, 2}}) {
        // The first day of the week is set on the control and the page on the widget. The ASSERT
        // below confirms that the setting has reached the widget, as the expected range depends on
        // it.
        mc.setFirstDayOfWeek(first);
        widget().setCurrentPage(year, month);
        QCoreApplication::processEvents();
        ASSERT_EQ(widget().firstDayOfWeek(), first);
        const auto [from, to] = gui::ShownDays(year, month, first);
        // For April 2024 with weeks from Monday, the page runs from 25 March to 5 May, so both
        // sides give {25, 5}.
        EXPECT_EQ(pageEnds(widget()), std::make_pair(from.day(), to.day())) << year << "/" << month;
        EXPECT_EQ(from.dayOfWeek(), int(first));
        // Strictly earlier, even where the 1st is itself the first day of the week: the page then
        // opens with a full week of the month before. The next check likewise wants at least one
        // day of the following month.
        EXPECT_LT(from, QDate(year, month, 1));
        EXPECT_GT(to, QDate(year, month, 1).addMonths(1).addDays(-1));
    }
}

TEST_F(CalendarGui, a_failing_handler_shows_the_standard_error_and_that_month_no_bold_day)
{
    // The handler is replaced before show, since showing the calendar is what asks for the months.
    // It fills the mask before it throws, so March passes only if the mask of a failed call is
    // dropped.
    mc.onGetMonthInfo = [](unsigned month, quint32& days) {
        days = 1u << 2;
        if (month == 3)
            throw std::runtime_error("Lost connection to server during query");
    };
    host.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(drawnBold(widget(), QDate(2024, 3, 3)));
    EXPECT_TRUE(drawnBold(widget(), QDate(2024, 4, 3)));
    // One message for the one failing month; the size is asserted because the next line reads
    // element 0.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Lost connection to server during query");
}

// ---------------------------------------------------------------- the task calendar

const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12, 30));

class TaskCalendarGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The clock is set before the sign-in, so whatever sign-in reads from it already sees 14
        // March 2018.
        desktop.fakeClock().set(Now);
        signIn(params(), "Ann Smith", "Korvash");
    }
};

TEST_F(TaskCalendarGui, april_shows_3_21_and_28_bold_and_a_picked_day_lists_its_tasks)
{
    // All three tasks have their review on 3 April 2018 and differ in hour, addressee and
    // recurrence. One is addressed to HOD, the caption given to Label1569 below, and is expected
    // in the day's list beside the two for Ann Smith.
    const struct
    {
        const char *from, *to, *description, *recur;
        int hour;
    } tasks[] = {
        {"Ben Dube", "Ann Smith", "Confirm the chapel booking", "0", 9},
        {"Cara Nkosi", "Ann Smith", "Weekly hearse inspection", "1", 11},
        {"Dan Moyo", "HOD", "Sign the month's claims register", "0", 15},
    };
    const QDate day(2018, 4, 3);
    for (const auto& task : tasks) {
        const QDateTime at(day, QTime(task.hour, 0));
        insert("tasks", {{"taskfrom", task.from},
                         {"taskto1", task.to},
                         {"description", task.description},
                         {"recur", task.recur},
                         {"startdate", Now.addDays(-5)},
                         {"revdate", at},
                         {"recurdate1", at},
                         {"enddate", at.addDays(200)},
                         {"korvashstat", "In Progress"},
                         {"taskorder", "5"},
                         {"taskstat", "Not Started"},
                         {"taskprior", "Normal"}});
    }

    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.reports.Label1569.setCaption("HOD");
    form.navigation->openTaskManager();
    t.lists.Button166.click();
    host.renderer().flush();
    QCoreApplication::processEvents();
    auto& calendar = *static_cast<QCalendarWidget*>(host.renderer().widget(t.calendar.mc11));
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    // March is checked before the page turns, so the bold days found afterwards belong to the
    // change to April.
    for (int d = 1; d <= 31; ++d)
        EXPECT_FALSE(drawnBold(calendar, QDate(2018, 3, d))) << d;

    calendar.showNextMonth();
    QCoreApplication::processEvents();
    // Every day of April is compared, so a missing bold day and an extra one both fail.
    for (int d = 1; d <= 30; ++d)
        EXPECT_EQ(drawnBold(calendar, QDate(2018, 4, d)), d == 3 || d == 21 || d == 28) << d;
    // March is read again from the widget's stored formats to show that April's mask was not
    // applied to the month before.
    for (int d = 1; d <= 31; ++d)
        EXPECT_FALSE(drawnBold(calendar, QDate(2018, 3, d))) << d;
    const QString dir = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(calendar.grab().save(dir + QStringLiteral("/taskcalendar_april.png")));

    // The day is picked through the control, not by a click on the widget. The caption writes the
    // day first, so 03/04/2018 is 3 April.
    t.calendar.mc11.choose(day);
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.lists.Label1513.caption(), "Tasks assigned to me : 03/04/2018");
    // Cells are addressed column first, then row. The HOD task is expected in row 1 although its
    // hour, 15:00, is the latest, so the rows are not in order of time.
    EXPECT_EQ(t.lists.sg55.cell(2, 1), "Sign the month's claims register");
    EXPECT_EQ(t.lists.sg55.cell(2, 2), "Confirm the chapel booking");
    EXPECT_EQ(t.lists.sg55.cell(2, 3), "Weekly hearse inspection");
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/taskcalendar_day.png")));
    EXPECT_TRUE(desktop.messages().empty());
}

} // namespace
} // namespace taskcalendar
