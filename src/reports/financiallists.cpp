/*
 * Writes three comma-separated lists, two from receipts and one from funerals, with one query and
 * one output file each. The period comes from the date pickers on `run.screen`, or for the funeral
 * list from the desktop clock. Rows are read in `tranid` order, counted on the run and written one
 * line each, stored text passing through `data::ReportValue` and dates through the login's
 * `aformat`.
 */
#include "reports/financiallists.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

// Only the time of day goes into the name, not the date: 14:05:09 gives memb_disc1459.csv.
QString MemberDiscountFileName(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QLatin1String(data::ReportsFolder) + QStringLiteral("memb_disc") + QString::number(t.hour())
           + QString::number(t.minute()) + QString::number(t.second()) + QStringLiteral(".csv");
}

void MemberDiscount(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, MemberDiscountFileName(form.desktop().clock().now()));
    file.line(QStringLiteral("member, date, cashier, amount"));
    // Receipts without a discount hold it empty (or null, from older writers).
    data::Query receipts(form.db(), QStringLiteral("SELECT LIDNO, DATUM, `Operator`, BEDRAG FROM lidkwit "
                                                   "WHERE discount IS NOT NULL AND discount <> :none "
                                                   "AND DATUM > :from AND DATUM < :to ORDER BY tranid"));
    receipts.bind("none", QString());
    // Both comparisons are strict: with the same day in both pickers, a receipt stamped exactly
    // 06:00:00 stays out and one at 06:00:01 is listed.
    receipts.bind("from", PeriodBound(run.screen.dt171.date(), 6, 0));
    receipts.bind("to", PeriodBound(run.screen.dt172.date(), 23, 59));
    receipts.open();
    const shell::FormatSettings& format = form.login.aformat;
    const QLatin1Char comma(',');
    for (; !receipts.eof(); receipts.next()) {
        run.countRead();
        const QDateTime taken = receipts.field("DATUM").asDateTime();
        // Date and time share one cell, parted by a blank, so that the line keeps the four cells
        // the heading names.
        file.line(data::ReportValue(receipts.field("LIDNO").asString()) + comma + ReportDate(format, taken.date())
                  + QLatin1Char(' ') + ReportTime(taken.time()) + comma
                  + data::ReportValue(receipts.field("Operator").asString()) + comma
                  + data::ReportValue(receipts.field("BEDRAG").asString()));
    }
    receipts.close();
    file.close();
}

void FuneralUpgrade(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, QLatin1String(data::ReportsFolder) + QStringLiteral("upgr.csv"));
    // Qt moves 29 February to the 28th when last year has no such day. The comparison below is
    // strict: on 10 March 2024 the bound is 10 March 2023, and a `DateRec` equal to it is left
    // out.
    const QDate since = form.desktop().clock().now().date().addYears(-1);
    // The member's plan with each funeral; no member row gives no plan and leaves the funeral out.
    data::Query funerals(form.db(),
                         QStringLiteral("SELECT f.LidNo, f.DateRec, f.Coffin, f.cofupname, "
                                        "(SELECT l.lidtipe FROM lededata l WHERE l.lidno = f.LidNo "
                                        "ORDER BY l.tranid LIMIT 1) AS lidtipe "
                                        "FROM funeral f WHERE f.DateRec > :since ORDER BY f.tranid"));
    funerals.bind("since", since);
    funerals.open();
    const shell::FormatSettings& format = form.login.aformat;
    const QString sep = QStringLiteral(" , ");
    const QLatin1Char comma(',');
    for (; !funerals.eof(); funerals.next()) {
        run.countRead();
        // The subquery gives null both when no member row matches and when the first one holds a
        // null plan; either way the funeral is skipped, though it already counts as read.
        if (funerals.field("lidtipe").isNull())
            continue;
        file.line(data::ReportValue(funerals.field("LidNo").asString()) + sep
                  + ReportDate(format, funerals.field("DateRec").asDate()) + comma
                  + data::ReportValue(funerals.field("lidtipe").asString()) + sep
                  + data::ReportValue(funerals.field("Coffin").asString()) + comma
                  + data::ReportValue(funerals.field("cofupname").asString()));
    }
    funerals.close();
    file.close();
}

void TombstonePayments(ReportRun& run)
{
    shell::TForm1& form = run.form;
    // The bound days themselves are left out.
    data::Query payments(form.db(), QStringLiteral("SELECT RecNr, RecAmount, PaidFor, `User`, DateMod FROM otherkwit "
                                                   "WHERE DateMod >= :from AND DateMod < :to ORDER BY tranid"));
    // From the 3rd to the 6th gives the 4th 00:00 up to but not including the 6th 00:00, so the
    // 4th and 5th; equal or adjacent days select nothing.
    payments.bind("from", QDateTime(run.screen.TombPayFrom.date().addDays(1), QTime(0, 0)));
    payments.bind("to", QDateTime(run.screen.TombPayTo.date(), QTime(0, 0)));
    payments.open();
    // Made only after the query has opened, so a query that throws there leaves no file of this
    // run behind.
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("TombPay_"), data::Stamp::MonthDay));
    const shell::FormatSettings& format = form.login.aformat;
    const QString sep = QStringLiteral(" , ");
    for (; !payments.eof(); payments.next()) {
        run.countRead();
        file.line(data::ReportValue(payments.field("RecNr").asString()) + sep
                  + data::ReportValue(payments.field("RecAmount").asString()) + sep
                  + data::ReportValue(payments.field("PaidFor").asString()) + sep
                  + ReportDate(format, payments.field("DateMod").asDateTime().date()) + sep
                  + data::ReportValue(payments.field("User").asString()));
    }
    payments.close();
    file.close();
}

} // namespace reports
