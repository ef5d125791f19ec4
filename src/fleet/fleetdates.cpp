#include "fleet/fleetdates.h"

namespace fleet {

QDate PlusCalendarMonths(const QDate& from, int months)
{
    // QDate::addMonths keeps the day and falls back to the month's last day.
    return from.addMonths(months);
}

} // namespace fleet
