#pragma once

// The reports on the mortuaries' body register: three lists of the
// Financial run and the receipt check of the Pensioners tab, which sets
// every body scanned in the last three weeks against its funeral receipt.

namespace reports {

class ReportRun;

/** "Bodies In Motuary": the bodies whose `inmort` is "Y", into "c:\reports\InMort_" + stamp. */
void BodiesInMortuary(ReportRun& run);
/** "Body Inventory": every `bodyinv` row, into "c:\reports\Body_Inv_" + stamp. */
void BodyInventory(ReportRun& run);
/** "All Bodies": every body with its mortuary state, into "c:\reports\All_Body_" + stamp. */
void AllBodies(ReportRun& run);

/** Bodies scanned after the first day of this window back from today are checked. */
inline constexpr int BodyWindowDays = 21;
/** Receipts (and bodies sharing a number) after the first day of this window back from today count. */
inline constexpr int ReceiptWindowDays = 160;

/**
 * The receipt check into "c:\reports\Ch_Rec.csv": a line per recent body
 * with its receipt or why it has none, then a "Receipt Problem : " line
 * for each recent body that shares its receipt number with another body.
 */
void CheckBodyReceipts(ReportRun& run);

} // namespace reports
