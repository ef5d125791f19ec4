#pragma once
// The funeral and tombstone reports of the Other run: four lists of
// funerals by lowering day and authorisation, the tombstones claimed and
// not claimed of two stone types, and the transport legs driven further
// than their estimate. Each writes its file whole, closes it, then its
// audit row.

#include <QString>

namespace reports {

class ReportRun;

/** "Funerals in past": lowered on a day before the server's today. */
void FuneralsInPast(ReportRun& run);
/** "Funerals in future": lowered on a day after the server's today. */
void FuneralsInFuture(ReportRun& run);
/** "Funerals next week": lowered one to six days after the server's today. */
void FuneralsNextWeek(ReportRun& run);
/** "Funerals not yet authorized": an authorisation number that is the empty text. */
void FuneralsNotAuthorized(ReportRun& run);

/** Whether a tombstone counts as claimed: its `claimed` text holds six or more characters. */
bool StoneClaimed(const QString& claimed);

/** "Tombstones not claimed": the stones of deaths between `dt240` and `dt243`, counted. */
void TombstonesNotClaimed(ReportRun& run);

/**
 * Whether a transport leg was driven too far: tested only when the two
 * readings and the estimate each have two or more characters; then the
 * second reading less the first (whole numbers) above the estimate + 7.
 * A tested value that is no whole number throws, naming it.
 */
bool LegDrivenTooFar(const QString& secondReading, const QString& firstReading, const QString& estimate);

/** "Funeral Estimate Wrong": the legs of the funerals received between `dt45` and `dt44` driven too far. */
void FuneralEstimateWrong(ReportRun& run);

} // namespace reports
