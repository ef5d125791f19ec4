#pragma once

// The debit-order bank file: the file the company sends its bank to collect,
// on one deduction day, the premiums of the policies that pay by debit
// order. The bank reads it by its fields, so each record is written here
// field for field and nothing else writes one.

#include <QDate>
#include <QString>

namespace reports {

class ReportRun;

/** The action date of every record: two-digit year, month and day ("180305" for 5 March 2018). */
QString DebitActionDate(const QDate& day);

/** The bank's account type code: "1" cheque, "2" savings, "3" transmission (any case), else "?????". */
QString DebitAccountType(const QString& accountType);

/** One collection: a transaction record's own values. */
struct DebitTransaction
{
    int sequence = 0;
    QString branchCode;
    QString accountType; ///< the bank's code (DebitAccountType)
    QString accountNumber;
    qint64 amount = 0; ///< whole rands
    QString memberNumber;
    QString holder;
};

/** "H,<user code>,<count>,<date>,<date>" */
QString DebitHeaderRecord(const QString& userCode, int count, const QString& actionDate);

/** "T, <sequence>,<branch>,<type>,<account>,<amount>,<date>,36,<member>,<holder>, , ,<member>" */
QString DebitTransactionRecord(const DebitTransaction& t, const QString& actionDate);

/** "F,<count>,<date>,<date>,<total>" */
QString DebitTrailerRecord(int count, const QString& actionDate, qint64 total);

/**
 * "Debit Order Export for day :": the work file "c:\reports\temp-debit.csv"
 * with a transaction record per qualifying policy and the trailer, then,
 * after a pause, the bank file "c:\reports\debir_export-h-m-s.csv" with the
 * header and the work file's lines.
 */
void DebitOrderExport(ReportRun& run);

} // namespace reports
