#pragma once
// The fleet, stock and stocktake reports of the Other run, and the use of
// membership cards at the counters. Each writes its file whole, closes it,
// then writes its audit row. They only read: two workstations running them
// at once each write their own "c:\reports\".

#include <QString>

namespace reports {

class ReportRun;

/** "All vehicles": every vehicle of the register. */
void AllVehicles(ReportRun& run);
/** "Vehicle schedules": the funerals lowered one to six of the server's whole days from its today. */
void VehicleSchedule(ReportRun& run);
/** "Stock on hand": every stock row by branch. */
void StockOnHandList(ReportRun& run);
/** "Stock movement": the journal from `StockMov1` 00:00 to `StockMov2` 23:59, both ends in. */
void StockMovements(ReportRun& run);
/** "Vehicle Washes": every vehicle, then its washes after `dt140` 01:00 and before `dt141` 23:59. */
void VehicleWashes(ReportRun& run);
/** "Coffin stock": the coffin codes of every branch with their unused unit numbers. */
void CoffinStock(ReportRun& run);
/** "Stocktake": the day's counts against the funerals and coffin receipts of the week before. */
void Stocktake(ReportRun& run);
/** "Stocktake Demo": the same of the practice counts, into a file of its own. */
void StocktakeDemo(ReportRun& run);
/** "Stocktake 2": the day's counts of numbered units. */
void StocktakeUnits(ReportRun& run);
/** "Mem Card Used": the receipts taken with and without the member's card, per branch. */
void MemberCardUse(ReportRun& run);

/**
 * A line of the card-use report: the beginning, total, used and not used,
 * and when the total is above 0 the whole percentage used ("9,7,2,77%").
 */
QString CardUseLine(const QString& beginning, qint64 used, qint64 notUsed);

} // namespace reports
