#pragma once

#include "tasks/calendarday.h"
#include "tasks/tasklist.h"
#include "ui/controls.h"

#include <memory>

namespace shell {
class TForm1;
}

namespace tasks {

class TaskManagerScreen;

/** The task calendar `mc11` beside the task list: its bold days, and the tasks due on the day picked in it. */
class TaskCalendar
{
public:
    TaskCalendar(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~TaskCalendar();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    ui::MonthCalendar mc11{taskman, "mc11"};
    /**
     * A day picked in the calendar `mc11`: the list panel titled with the
     * day, every view box but the default view's unticked, then the tasks
     * due that day (the roles' one-off and recurring ones, the operator's own
     * one-off and recurring ones) and the close of the run; the row count
     * emptied and left to the unticked views, and "Print" by right 128, the
     * rights string filled up with "0" to 128 characters. The person filter
     * is refilled when short, never read.
     */
    void mc11Click();
    /** The calendar's bold days: 3, 21 and 28 of April in any year; the idle counter reset at every call. */
    void mc11GetMonthInfo(unsigned month, quint32& boldDays);

private:
    /** Placed right of the new task form, and bound to its handlers. */
    void place();
    /** The six selections of the day picked in the calendar, in their order. */
    void listCalendarDay(TaskListRun& run, const RoleSelections& roles, const QDate& day);
    std::unique_ptr<CalendarDayStatements> m_calendarDay;
};

} // namespace tasks
