#include "gui/monthcalendarview.h"

#include <QLocale>
#include <QTextCharFormat>

namespace gui {

std::pair<QDate, QDate> ShownDays(int year, int month, Qt::DayOfWeek firstDay)
{
    const QDate first(year, month, 1);
    int before = (first.dayOfWeek() - int(firstDay) + 7) % 7;
    if (before == 0)
        before = 7;
    const QDate from = first.addDays(-before);
    return {from, from.addDays(6 * 7 - 1)};
}

MonthCalendarView::MonthCalendarView(ui::MonthCalendar& model, QWidget* parent)
    : QCalendarWidget(parent), m_model(model)
{
    // The toolkit's month calendar numbers no weeks: the seven days share its width, their names whole.
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    restyle();
    connect(this, &QCalendarWidget::currentPageChanged, this, [this](int, int) {
        if (m_shown)
            askShownMonths();
    });
}

void MonthCalendarView::showEvent(QShowEvent* event)
{
    QCalendarWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    askShownMonths();
}

void MonthCalendarView::askShownMonths()
{
    // Each answer restyles the page: the months are drawn once all are asked.
    m_asking = true;
    const auto [from, to] = ShownDays(yearShown(), monthShown(), firstDayOfWeek());
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1))
        m_model.askMonthInfo(m.year(), m.month());
    m_asking = false;
    restyle();
}

void MonthCalendarView::restyle()
{
    if (m_asking)
        return;
    const Qt::DayOfWeek firstDay = m_model.firstDayOfWeek().value_or(QLocale().firstDayOfWeek());
    if (firstDayOfWeek() != firstDay)
        setFirstDayOfWeek(firstDay); // may turn no page: the same month stays shown
    setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const auto [from, to] = ShownDays(yearShown(), monthShown(), firstDayOfWeek());
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (m_model.isBold(d))
            setDateTextFormat(d, bold);
}

} // namespace gui
