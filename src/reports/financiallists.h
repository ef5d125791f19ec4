#pragma once

#include <QDateTime>
#include <QString>

namespace reports {

class ReportRun;

/** "c:\reports\memb_disc" + hour + minute + second + ".csv", the parts run together without leading zeros. */
QString MemberDiscountFileName(const QDateTime& moment);

/**
 * "Member discount": the receipts that carried a discount, taken after 06:00
 * of `dt171` and before 23:59 of `dt172`, into MemberDiscountFileName.
 */
void MemberDiscount(ReportRun& run);

/**
 * "Funeral Upgrade": the funerals recorded after today's day of last year
 * with the plan of their member and the coffin upgrade, into
 * "c:\reports\upgr.csv"; a funeral of no known member is left out.
 */
void FuneralUpgrade(ReportRun& run);

/**
 * "TombStone Payments": the other-payment receipts recorded on the days
 * strictly between `TombPayFrom` and `TombPayTo`, into
 * "c:\reports\TombPay_<month>_<day>.csv", made once they are read.
 */
void TombstonePayments(ReportRun& run);

} // namespace reports
