#include "fleet/fleetdates.h"

namespace fleet {

QDate PlusCalendarMonths(const QDate& from, int months)
{
    // QDate::addMonths keeps the day and falls back to the month's last day.
    return from.addMonths(months);
}

QDate NextCheckDate(const QDate& done)
{
    QDate next = PlusCalendarMonths(done, 1);
    while (next.dayOfWeek() >= Qt::Saturday)
        next = next.addDays(1);
    return next;
}

} // namespace fleet
