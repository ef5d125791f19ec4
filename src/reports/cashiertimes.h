#pragma once

#include <QList>
#include <QString>
#include <QTime>

namespace reports {

class ReportRun;

/** The hour slots of the cashier times report, numbered 1 to 11. */
inline constexpr int CashierTimeSlotCount = 11;

/**
 * The slots whose bounds hold a receipt issued at this time of day, each
 * later than its lower bound and earlier than its upper one: slot 1 from
 * after 06:00:00 to before 08:00:00, slot 2 from after 07:59:59 to before
 * 09:00:00, and so on by the hour to slot 11, from after 16:59:59 to before
 * 19:00:00. 08:00:00 is in slot 2 alone; from 19:00:00 on, in none.
 */
QList<int> CashierTimeSlots(const QTime& time);

/**
 * "Cashier Times": for each day of the month of `dt300` the receipts issued
 * from 07:00 to 20:00, counted per hour slot, for the town chosen in
 * `ComboBox312` (receipt numbers beginning with its digit, whoever issued
 * them) or the operator chosen there (the name before the last "-", the branch after it), into
 * "c:\reports\br_<minute>_<second>.csv". Every day of the month has its
 * line, 29 February included. Nothing chosen: nothing is done. No audit row.
 */
void CashierTimes(ReportRun& run);

} // namespace reports
