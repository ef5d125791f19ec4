#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace members {

/** The debit-order half of a policy's `tbldebitorder` row. */
struct DebitOrderDetails
{
    QString accountHolder; ///< `Rek_Naam`
    QString accountNumber; ///< `Rek_No`
    QString accountType;   ///< `Tipe_Rek`
    QString bankName;      ///< `BankName`
    QString branchCode;    ///< `TakKode`
    QDate start;           ///< `Dat1`
    QString deductDay;     ///< `Kere`
};

/** The stop-order half of the same row. */
struct StopOrderDetails
{
    QString employer1;     ///< `EmpName1`
    QString employer2;     ///< `EmpName2`
    QString salaryNumber;  ///< `SalNr`
    QString payerName;     ///< `PayerName`
    QString payerId;       ///< `PayerID`
    QDate start;           ///< `StartStop`
};

/** The items of the stop order's first employer list (any employer may be typed). */
QStringList StopOrderEmployers1();
/** The items of its second employer list. */
QStringList StopOrderEmployers2();

/**
 * Writes the halves that the payment method's text names ("Debit Order",
 * "Stop Order", "Debit + Stop Order") into the member's `tbldebitorder`
 * row: the row there is updated, else one is inserted. Any other method
 * writes nothing. Returns whether a half was written.
 */
bool writeDeductionDetails(data::Connection& db, const QString& lidno, const QString& method,
                           const DebitOrderDetails& debit, const StopOrderDetails& stop);

} // namespace members
