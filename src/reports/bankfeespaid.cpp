/*
 * Turns the bank-fee receipts of the screen's period into one comma-joined line each. The receipts
 * query drives the loop, and two smaller queries, built once before it, are bound again to each
 * receipt's member to fetch the deduction day and the organisation's description. Only these
 * lookups depend on the member; everything else on a line comes from the receipt itself.
 */
#include "reports/bankfeespaid.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

void BankFeesPaid(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Bank_Fees_"), data::Stamp::MinuteSecond));
    file.line(QStringLiteral("Operator, Date, Amount, Member, Receipt, Pay Meth, Deduction Day, Org, Description, "
                             "Receipt paid until"));

    // Both bounds excluded: a fee at 00:00 on the first day or from 23:59 on the last is left out.
    data::Query fees(db, QStringLiteral("SELECT lidno, kwitno, datum, Bedrag, betmet, bettot, `operator` FROM lidkwit "
                                        "WHERE descr IN (:fees, :cancelled) AND datum > :from AND datum < :to"));
    fees.bind("fees", "Bank Fees").bind("cancelled", "Cancelled Bank Fees");
    fees.bind("from", PeriodBound(run.screen.dt150.date(), 0, 0));
    fees.bind("to", PeriodBound(run.screen.dt151.date(), 23, 59));
    fees.open();

    // LIMIT 1 on the lowest tranid takes one debit order per member, so a member with several
    // still gets a single line per receipt.
    data::Query deduction(db, QStringLiteral("SELECT kere FROM tbldebitorder WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    // The code compared as text: an empty one matches no code 0.
    data::Query organisation(db, QStringLiteral("SELECT g.GenericDescriptionENG FROM lededata l JOIN generics g "
                                                "ON g.GenGroupID = 32 AND CAST(g.GenericID AS CHAR) = l.orgid "
                                                "WHERE l.lidno = :lidno ORDER BY l.tranid, g.tranid LIMIT 1"));
    const shell::FormatSettings& format = form.login.aformat;
    for (; !fees.eof(); fees.next()) {
        const QString lidno = fees.field("lidno").asString();
        deduction.bind("lidno", lidno);
        deduction.open();
        organisation.bind("lidno", lidno);
        organisation.open();
        // Only the month and year of this date reach the line, month first and without a leading
        // zero: a receipt paid until 31 March 2024 ends in "3-2024". Qt gives 0 for both parts of
        // an invalid date, which would read "0-0".
        const QDate paidUntil = fees.field("bettot").asDate();
        // Only the code "3" is written as a debit order; every other value, an empty one included,
        // is written as cash.
        const QString payment = fees.field("betmet").asString() == QLatin1String("3") ? QStringLiteral("Debit Order")
                                                                                       : QStringLiteral("Cash");
        // A cancelled fee is listed under the same description.
        file.line(data::ReportValue(fees.field("operator").asString()) + QLatin1Char(',')
                  + ReportDate(format, fees.field("datum").asDate()) + QLatin1Char(',')
                  + data::ReportValue(fees.field("Bedrag").asString()) + QLatin1Char(',') + lidno + QLatin1Char(',')
                  + data::ReportValue(fees.field("kwitno").asString()) + QLatin1Char(',') + payment + QLatin1Char(',')
                  + data::ReportValue(deduction.field("kere").asString()) + QLatin1Char(',')
                  + data::ReportValue(organisation.field("GenericDescriptionENG").asString())
                  + QStringLiteral(",Bank Fees,") + QString::number(paidUntil.month()) + QLatin1Char('-')
                  + QString::number(paidUntil.year()));
    }
    file.close();
}

} // namespace reports
