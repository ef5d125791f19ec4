#pragma once

#include "ui/controls.h"

#include <QCalendarWidget>
#include <QDate>

namespace gui {

/**
 * The first and the last day a calendar page of this month shows: six
 * weeks from the week holding the 1st, a whole week of the month before
 * when the 1st falls on the first day of the week (as QCalendarWidget
 * lays its page out).
 */
std::pair<QDate, QDate> ShownDays(int year, int month, Qt::DayOfWeek firstDay);

/**
 * Shows a ui::MonthCalendar. When first shown and at each change of page
 * it asks the model for every month the page shows days of, the page's
 * month and its neighbours, and draws the days the model keeps bold;
 * painting asks nothing.
 */
class MonthCalendarView : public QCalendarWidget
{
public:
    MonthCalendarView(ui::MonthCalendar& model, QWidget* parent = nullptr);

    /** The first day of the week and the bold days as the model keeps them (after Change::Style). */
    void restyle();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void askShownMonths();
    ui::MonthCalendar& m_model;
    bool m_shown = false;
    bool m_asking = false;
};

} // namespace gui
