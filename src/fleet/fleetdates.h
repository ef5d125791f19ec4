#pragma once

#include <QDate>

namespace fleet {

/**
 * The date n calendar months on: the same day of the target month, or its
 * last day when the month is shorter (31 January plus 1 is the last day of
 * February). The fleet's due dates (the next service, the tyre and battery
 * checks) all move on by this rule.
 */
QDate PlusCalendarMonths(const QDate& from, int months);

/**
 * The next tyre or battery check after one done on this date: one calendar
 * month on (PlusCalendarMonths), then on past a Saturday or Sunday to the
 * Monday.
 */
QDate NextCheckDate(const QDate& done);

} // namespace fleet
