/*
 * Writes the reports on cancelled receipts, other payments and funeral payments as comma-separated
 * files. A cancellation is a receipt row that carries the number of the original and an amount
 * starting with a minus sign, and the cancellation reports pair rows on that number. Two of them
 * share one scan that starts from the original receipts, while the report by date starts from the
 * cancellations. The branch and financial forms of other payments also share one routine, with a
 * flag for their differences. Functions differ in how they treat the ends of a period, so a bound
 * should not be copied from one to another unchecked.
 */
#include "reports/otherpayments.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "platform/clock.h"
#include "platform/fileerror.h"
#include "platform/plainname.h"
#include "reports/branchfolders.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** A row counter that reaches a multiple of this pauses the receipt scan a second. */
constexpr int ReceiptScanPauseEvery = 90;

/** A date-and-time column as its own text: date and time in the workstation's formats, empty when none. */
QString OtherPaymentsColumnText(const shell::FormatSettings& format, const data::Field& field)
{
    // A null column and one whose value is no valid date both give an empty text, so the line
    // keeps its number of columns.
    if (field.isNull() || !field.asDateTime().isValid())
        return QString();
    return format.dateTimeText(field);
}

/** "Canrec<day>_<month>.csv" of the given day, below the folder prefix. */
QString CanrecFileName(const QString& folderPrefix, const QDate& day)
{
    // The prefix is put straight between the reports folder and the file name with no separator
    // added, so one that names a folder must end in its own. Day and month are not padded: 5 March
    // gives "Canrec5_3.csv".
    return QLatin1String(data::ReportsFolder) + folderPrefix + QStringLiteral("Canrec") + QString::number(day.day())
           + QLatin1Char('_') + QString::number(day.month()) + QStringLiteral(".csv");
}

/**
 * The receipt scan: each receipt of the period that is not itself a
 * cancellation, with every cancellation of its number, each looked up on a
 * query of its own so the outer list stays open.
 */
void ReceiptScan(ReportRun& run, RunFile& file, const QDate& first, const QDate& last, bool branchLine)
{
    data::Connection& db = run.form.db();
    const shell::FormatSettings& format = run.form.login.aformat;
    const QString sep = QStringLiteral(" , ");
    run.setStep(QStringLiteral("receipts"));
    // The period applies to the original receipt. Its cancellations are looked up by number alone,
    // so one made after the period is still listed, and one made inside the period for an older
    // receipt is not.
    data::Query receipts(db, QStringLiteral("SELECT Kwitno, Bedrag, Operator, DateMod FROM lidkwit "
                                            "WHERE DateMod > :from AND DateMod < :to ORDER BY tranid"));
    receipts.bind("from", PeriodBound(first, 0, 0));
    receipts.bind("to", PeriodBound(last, 23, 59));
    receipts.open();
    // Starts at 1 and rises before the test, so the first pause comes at the 89th row and then
    // every 90 rows. Cancellation rows count too, since they are skipped only after this.
    int counter = 1;
    for (; !receipts.eof(); receipts.next()) {
        run.countRead();
        if (++counter % ReceiptScanPauseEvery == 0)
            run.pause(1000);
        // The amount is tested as text, the same test the look-up below makes with LEFT. Without
        // it a cancellation in the period would find itself and be listed again.
        if (receipts.field("Bedrag").asString().startsWith(QLatin1Char('-')))
            continue;
        // A receipt without cancellations gives no line, and one with two gives two. Should two
        // original rows share a number, each of them lists all the cancellations of that number.
        data::Query cancels(db, QStringLiteral("SELECT Kwitno, lidno, Datum, Bedrag, Operator FROM lidkwit "
                                               "WHERE Kwitno = :kwitno AND LEFT(Bedrag, 1) = :minus ORDER BY tranid"));
        cancels.bind("kwitno", receipts.field("Kwitno").asString());
        cancels.bind("minus", "-");
        cancels.open();
        for (; !cancels.eof(); cancels.next()) {
            QString line = data::ReportValue(cancels.field("Kwitno").asString()) + sep
                           + data::ReportValue(cancels.field("lidno").asString()) + sep
                           + OtherPaymentsColumnText(format, cancels.field("Datum")) + sep
                           + data::ReportValue(cancels.field("Bedrag").asString()) + sep
                           + data::ReportValue(cancels.field("Operator").asString());
            // Adds who made the original receipt and when, next to the cancellation's own operator
            // and date. This brings the line to the seven columns of the branch heading; without
            // it there are five.
            if (branchLine)
                line += sep + data::ReportValue(receipts.field("Operator").asString()) + sep
                        + OtherPaymentsColumnText(format, receipts.field("DateMod"));
            file.line(line);
        }
    }
    run.repaint();
}

// Picks the form of the shared report: its heading, its date fields, its branch filter and its
// time column.
enum class OtherPaymentsTab { Branch, Financial };

// Writes two blocks under one heading, the other payments first and the funeral receipts after
// them, both over the same whole days. The branch filter applies to the first block only.
void OtherPayments(ReportRun& run, OtherPaymentsTab tab)
{
    shell::TForm1& main = run.form;
    ReportScreen& screen = run.screen;
    const bool branchTab = tab == OtherPaymentsTab::Branch;
    // An operator tied to a branch has the choice on the screen overwritten. This must come before
    // the query is bound, because the filter reads its branch back from the same box.
    if (branchTab && main.login.UserLock.size() > 2)
        screen.ComboBox24.setText(main.login.UserLock);
    run.audit(branchTab ? QStringLiteral("Report, Branch : Other Payments.")
                        : QStringLiteral("Report, Financial : Other Payments."));
    RunFile file(run, data::ReportFileName(main.desktop().clock(), QStringLiteral("Other_Pay_"), data::Stamp::MonthDay));
    file.line(branchTab ? QStringLiteral(" Receipt Nr , Amount , Operator , Comments , Date , Time ")
                        : QStringLiteral("Receipt nr, Amount, User, Comments, Date, Auth By, Auth Date"));

    // The two tabs have date fields of their own with similar names; OthPay belongs to the branch
    // tab and OtherPay to the financial one.
    const QDate first = (branchTab ? screen.OthPay1 : screen.OtherPay1).date();
    const QDate last = (branchTab ? screen.OthPay2 : screen.OtherPay2).date();
    const shell::FormatSettings& format = main.login.aformat;
    const QString sep = QStringLiteral(" , ");
    const QLatin1Char comma(',');
    data::Connection& db = main.db();

    // Whole days, both included.
    run.setStep(QStringLiteral("other payments"));
    // The upper bound is the midnight after the last day and is itself left out: 1 March to 1
    // March covers 1 March 00:00 up to, but not including, 2 March 00:00. The branch condition is
    // added for the branch tab only.
    data::Query others(db, QStringLiteral("SELECT RecNr, RecAmount, `User`, Comments, DateMod FROM otherkwit "
                                          "WHERE DateMod >= :from AND DateMod < :to%1 ORDER BY tranid")
                               .arg(branchTab ? QStringLiteral(" AND Branch = :branch") : QString()));
    others.bind("from", QDateTime(first, QTime(0, 0)));
    others.bind("to", QDateTime(last.addDays(1), QTime(0, 0)));
    // The parameter exists only when the branch condition was added, so this test must stay the
    // same as the one that builds the query.
    if (branchTab)
        others.bind("branch", screen.ComboBox24.text());
    others.open();
    for (; !others.eof(); others.next()) {
        run.countRead();
        const QDateTime at = others.field("DateMod").asDateTime();
        QString line = data::ReportValue(others.field("RecNr").asString()) + sep
                       + data::ReportValue(others.field("RecAmount").asString()) + comma
                       + data::ReportValue(others.field("User").asString()) + sep
                       + data::ReportValue(others.field("Comments").asString()) + sep + ReportDate(format, at.date());
        // Only the branch form has a time column, after the date.
        if (branchTab)
            line += sep + ReportTime(at.time());
        file.line(line);
    }
    run.repaint();

    // The funeral-side receipts of every branch, in both forms.
    run.setStep(QStringLiteral("funeral receipts"));
    data::Query funerals(db, QStringLiteral("SELECT RecNr, Amount, `User`, Comments, DateMod, authname, authdate "
                                            "FROM funrec WHERE DateMod >= :from AND DateMod < :to ORDER BY tranid"));
    funerals.bind("from", QDateTime(first, QTime(0, 0)));
    funerals.bind("to", QDateTime(last.addDays(1), QTime(0, 0)));
    funerals.open();
    for (; !funerals.eof(); funerals.next()) {
        run.countRead();
        // The two forms differ here only in the separator before the date. The name and date of
        // the authorisation are written in both.
        file.line(data::ReportValue(funerals.field("RecNr").asString()) + sep
                  + data::ReportValue(funerals.field("Amount").asString()) + comma
                  + data::ReportValue(funerals.field("User").asString()) + sep
                  + data::ReportValue(funerals.field("Comments").asString()) + (branchTab ? sep : QString(comma))
                  + ReportDate(format, funerals.field("DateMod").asDateTime().date()) + comma
                  + data::ReportValue(funerals.field("authname").asString()) + comma
                  + ReportDate(format, funerals.field("authdate").asDateTime().date()));
    }
    run.repaint();
    file.close();
}

} // namespace

// Lists the cancellations of receipts made in a span of days, in the operator's branch folder.
// Only the first day goes into the file name, so spans that start on the same day share a name.
// The flag passed to the scan must match the seven headings written here.
void CancelledReceiptsBranch(ReportRun& run)
{
    const QDate first = run.screen.Candate2.date();
    const QString prefix = ExistingBranchReportPrefix(run.form.paths(), run.form.login.UserBranch);
    RunFile file(run, CanrecFileName(prefix, first));
    file.line(QStringLiteral("Receipt Nr , Member , Date , Amount , Operator , Rec Operator , Rec Date"));
    ReceiptScan(run, file, first, run.screen.CanDate3.date(), true);
    file.close();
}

// Covers a single day, which serves as both ends of the scan and as the file's date. It writes no
// heading and asks for the five-column lines, and its file goes directly into the reports folder.
void CancelledReceiptsFinancial(ReportRun& run)
{
    const QDate day = run.screen.candate.date();
    RunFile file(run, CanrecFileName(QString(), day));
    ReceiptScan(run, file, day, day, false);
    file.close();
}

// Works the other way round from ReceiptScan: the period applies to the cancellation, and each one
// found brings every row of its receipt number, the original included, whatever its date. A
// receipt with one cancellation gives two lines; with two cancellations in the period its three
// rows are written twice, six lines in all.
void CancelledReceiptsByDate(ReportRun& run)
{
    shell::TForm1& main = run.form;
    const QString prefix = ExistingBranchReportPrefix(main.paths(), main.login.UserBranch);
    RunFile file(run, data::ReportFileName(main.desktop().clock(), prefix + QStringLiteral("Canrec_Date_"),
                                           data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Receipt Nr , Member , Date , Amount , Operator , Rec Operator , Rec Date, Description"));

    data::Connection& db = main.db();
    const shell::FormatSettings& format = main.login.aformat;
    const QString sep = QStringLiteral(" , ");
    run.setStep(QStringLiteral("cancellations"));
    data::Query cancels(db, QStringLiteral("SELECT Kwitno FROM lidkwit WHERE LEFT(Bedrag, 1) = :minus "
                                           "AND DateMod > :from AND DateMod < :to ORDER BY tranid"));
    cancels.bind("minus", "-");
    cancels.bind("from", PeriodBound(run.screen.Dr1.date(), 0, 0));
    cancels.bind("to", PeriodBound(run.screen.Dr2.date(), 23, 59));
    cancels.open();
    for (; !cancels.eof(); cancels.next()) {
        run.countRead();
        // A query of its own for each cancellation leaves the outer list open while the rows of
        // one number are read.
        data::Query rows(db, QStringLiteral("SELECT Kwitno, lidno, Datum, Bedrag, Operator, DateMod, Descr FROM lidkwit "
                                            "WHERE Kwitno = :kwitno ORDER BY tranid"));
        rows.bind("kwitno", cancels.field("Kwitno").asString());
        rows.open();
        for (; !rows.eof(); rows.next()) {
            const QString op = data::ReportValue(rows.field("Operator").asString());
            file.line(data::ReportValue(rows.field("Kwitno").asString()) + sep
                      + data::ReportValue(rows.field("lidno").asString()) + sep
                      + OtherPaymentsColumnText(format, rows.field("Datum")) + sep
                      + data::ReportValue(rows.field("Bedrag").asString()) + sep + op + sep + op + sep
                      + OtherPaymentsColumnText(format, rows.field("DateMod")) + sep
                      + data::ReportValue(rows.field("Descr").asString()));
        }
    }
    run.repaint();
    file.close();
}

void OtherPaymentsBranch(ReportRun& run)
{
    OtherPayments(run, OtherPaymentsTab::Branch);
}

void OtherPaymentsFinancial(ReportRun& run)
{
    OtherPayments(run, OtherPaymentsTab::Financial);
}

// Lists funeral receipts of the operator's branch, or of all branches for three named ones. The
// audit call stands last, so a run that fails on the way does not reach it, unlike OtherPayments,
// which makes its call first.
void FuneralPayments(ReportRun& run)
{
    shell::TForm1& main = run.form;
    const QString& branch = main.login.UserBranch;
    const QString prefix = ExistingBranchReportPrefix(main.paths(), branch);
    // Read once, so the date and the time in the file name belong to the same moment, even around
    // midnight.
    const QDateTime now = main.desktop().clock().now();
    const QString name = QLatin1String(data::ReportsFolder) + prefix + QStringLiteral("FunePay_") + branch
                         + QLatin1Char('_') + data::StampText(now, data::Stamp::MonthDay) + QLatin1Char('-')
                         + data::StampText(now, data::Stamp::HourMinuteSecond) + QStringLiteral(".csv");
    // The branch comes from the operator's row; one that is not a plain name would lead out of the folder.
    if (!branch.isEmpty() && !platform::IsPlainName(branch))
        throw platform::FileError(name, QStringLiteral("Cannot create file"),
                                  QStringLiteral("a branch's name may not hold \"\\\", \"/\" or control "
                                                 "characters, nor be \".\" or \"..\""));
    // Must stay below the check on the branch name, so that a refused name ends the run before any
    // file is made.
    RunFile file(run, name);
    file.line(QStringLiteral("Receipt , Amount , User , Date , Deceased, Deceased ID , Payer , BodyTag , branch, "
                             "Contact, Stone Nr , Job Nr, Item , What"));

    // These branches see the receipts of every branch. The match is exact, so a different spelling
    // or case falls back to the operator's own branch.
    const bool everyBranch = branch == QLatin1String("Head Office") || branch == QLatin1String("Finance")
                             || branch == QLatin1String("Workshop");
    const shell::FormatSettings& format = main.login.aformat;
    const QString sep = QStringLiteral(" , ");
    const QLatin1Char comma(',');
    run.setStep(QStringLiteral("funeral receipts"));
    data::Query q(main.db(), QStringLiteral("SELECT RecNr, Amount, `User`, DateMod, deceased, decid, payer, MortNo, "
                                            "branch, payerCont, stonenr, jobnr, item, what, authname, authdate "
                                            "FROM funrec WHERE DateMod >= :from AND DateMod <= :to%1 ORDER BY tranid")
                                 .arg(everyBranch ? QString() : QStringLiteral(" AND branch = :branch")));
    // Both ends are included here, and the period runs from 01:00 on the first day to 23:59 on the
    // last, not over whole days as in OtherPayments.
    q.bind("from", PeriodBound(run.screen.FunPayFrom.date(), 1, 0));
    q.bind("to", PeriodBound(run.screen.FunPayTo.date(), 23, 59));
    // Bound only when the query has the branch condition, the same test that left it out above.
    if (!everyBranch)
        q.bind("branch", branch);
    q.open();
    for (; !q.eof(); q.next()) {
        run.countRead();
        QStringList values;
        values << data::ReportValue(q.field("RecNr").asString()) << data::ReportValue(q.field("Amount").asString())
               << data::ReportValue(q.field("User").asString())
               << ReportDate(format, q.field("DateMod").asDateTime().date());
        // The order of this list is the order of the columns: four values before it, nine from it
        // and one after it make up the fourteen headings. A column added here also needs a place
        // in the SELECT and in the heading.
        for (const char* column : {"deceased", "decid", "payer", "MortNo", "branch", "payerCont", "stonenr", "jobnr",
                                   "item"})
            values << data::ReportValue(q.field(column).asString());
        values << data::ReportValue(q.field("what").asString());
        file.line(values.join(sep) + comma + data::ReportValue(q.field("authname").asString()) + comma
                  + ReportDate(format, q.field("authdate").asDateTime().date()));
    }
    run.repaint();
    file.close();
    run.audit(QStringLiteral("Report, Funeral payments."));
}

} // namespace reports
