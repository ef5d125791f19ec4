/*
 * Builds a CSV of what one cashier, or every cashier, took between two dates, along with the
 * totals and the amount to bank. Two public entry points pass a constant settings record to one
 * shared routine, so the access check, headings, time bounds and columns vary by data and not by
 * copied code. That routine settles access and the file name first, then runs four queries in
 * turn: receipts, applications, card fees and express plan requests. Each row is written as it is
 * read and added to shared running totals, so the total and bank lines can only come last.
 */
#include "reports/cashierfunds.h"

#include "data/query.h"
#include "data/reportfile.h"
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

/** What differs between the report's two forms. */
struct CashierFundsForm
{
    /** The access check comes first (Branch run), or after the audit row and the empty-name stop. */
    bool checkFirst;
    const char* header;
    // Has no Discount column, unlike the normal heading; in a refused file only the refusal line
    // follows it.
    const char* refusedHeader;
    const char* refusedLine;
    /** The receipt lines end in the member's branch and the payer, not the payer and the description. */
    bool memberBranch;
    /** Applications: from this hour of the first day; only those not completed. */
    int applicationsFrom;
    // When true, the applications query gains a status condition and one more parameter, which
    // must then be bound before the query opens.
    bool incompleteApplicationsOnly;
    /** Express-plan requests: from this hour of the first day, each counting this fixed amount (0: its own). */
    int expressFrom;
    // Also picks the member cell: above 0 it is filled from lidno, at 0 from cv1.
    int expressFixedAmount;
    /** The total line's text between the received and the discount totals. */
    const char* discountText;
};

// The values are matched to the struct's fields by position, so a field added or moved there must
// be added or moved in both forms. Here applications and express plan requests both start at 01:00
// on the first day, and the 0 makes each request count its own amountpaid.
const CashierFundsForm CashierFundsBranchForm{
    true,
    "Operator , Amount, Discount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Payer Name , "
    "Payer Relation, Rec Description",
    "Operator , Amount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Payer Name , Payer "
    "Relation, Description",
    "Access denied !",
    false,
    1,
    true,
    1,
    0,
    ", Discount ,",
};

// Applications start at 00:00 with no status condition; express plan requests start at 03:00 and
// count 15 each.
const CashierFundsForm CashierFundsMemberForm{
    false,
    "Operator , Amount, Discount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Member Branch , "
    "Payer Name , Payer Relation",
    "Operator , Amount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Member Branch , Payer "
    "Name , Payer Relation",
    "Access Denied !",
    true,
    0,
    false,
    3,
    15,
    " , Discount : ",
};

/** The change type of "Move child to express plan". */
constexpr char CashierFundsExpressChange[] = "23";

/**
 * Whether the operator may see this cashier's takings: always when not tied
 * to a branch (a lock of two characters or fewer); otherwise only a cashier
 * whose `users` row is of the operator's branch, so "All" and unknown names
 * are refused.
 */
bool CashierFundsAllowed(data::Connection& db, const QString& userLock, const QString& cashier)
{
    if (userLock.size() <= 2)
        return true;
    // If several rows share the name, the one with the lowest tranid decides.
    data::Query q(db, QStringLiteral("SELECT branch FROM users WHERE name = :name ORDER BY tranid LIMIT 1"));
    q.bind("name", cashier);
    q.open();
    // The end-of-rows test comes first, so a name without a row is refused before any field is
    // read. The branch must equal the lock exactly, letter case included.
    return !q.eof() && q.field("branch").asString() == userLock;
}

/**
 * The file's Windows name: the prefix (its folder under "c:\reports\"),
 * "Cashier_", the cashier as typed and the stamp. A typed name that is not
 * plain would put the file elsewhere: refused, naming the file, before
 * anything is made.
 */
QString CashierFundsFileName(ReportRun& run, const QString& folderPrefix, const QString& cashier)
{
    // The name is only composed here, and before the check, because the error below has to quote
    // it. With an empty prefix and the cashier Ann it holds "Cashier_Ann_" followed by the stamp.
    const QString name = data::ReportFileName(run.form.desktop().clock(),
                                              folderPrefix + QStringLiteral("Cashier_") + cashier + QLatin1Char('_'),
                                              data::Stamp::MonthDayHourMinute);
    // An empty name passes: the Branch form can refuse an operator before its empty-name stop, and
    // that refusal still needs a file.
    if (!cashier.isEmpty() && !platform::IsPlainName(cashier))
        throw platform::FileError(name, QStringLiteral("Cannot create file"),
                                  QStringLiteral("a cashier's name may not hold \"\\\", \"/\" or control "
                                                 "characters, nor be \".\" or \"..\""));
    return name;
}

// Leaves a two-line file in place of the report. The empty prefix keeps it out of the branch
// folders, and a name that is not plain throws while the argument is being worked out, before the
// file object exists.
void CashierFundsRefused(ReportRun& run, const CashierFundsForm& form, const QString& cashier)
{
    RunFile file(run, CashierFundsFileName(run, QString(), cashier));
    file.line(QLatin1String(form.refusedHeader));
    file.line(QLatin1String(form.refusedLine));
    file.close();
}

/** " AND <column> = :cashier" unless every cashier is wanted. */
QString CashierFundsFilter(const QString& cashier, const char* column)
{
    // Only the exact text "All" drops the condition; "all" is looked up as a cashier's name. The
    // column goes straight into the SQL text, so it must be a literal from this code, while the
    // typed cashier is only ever bound.
    return cashier == QLatin1String("All") ? QString()
                                            : QStringLiteral(" AND %1 = :cashier").arg(QLatin1String(column));
}

/** Binds the period and, when filtered, the cashier, then reads. */
void CashierFundsOpen(data::Query& q, const QString& cashier, const QDateTime& from, const QDateTime& to)
{
    q.bind("from", from);
    q.bind("to", to);
    // The statement itself is asked whether it holds the placeholder, so this stays in step with
    // the filter without testing for "All" again. Callers bind their own extra parameters before
    // calling, since the query opens here.
    if (q.paramNames().contains(QLatin1String("cashier")))
        q.bind("cashier", cashier);
    q.open();
}

// Runs the whole report for either form. The order of the early returns matters: it decides
// whether a refused or empty run leaves an audit row, a file, both or neither.
void CashierFunds(ReportRun& run, const CashierFundsForm& form)
{
    shell::TForm1& main = run.form;
    data::Connection& db = main.db();
    const shell::LoginState& login = main.login;
    const QString cashier = run.screen.CashierName.text();
    run.keepAwake();
    if (form.checkFirst && !CashierFundsAllowed(db, login.UserLock, cashier)) {
        CashierFundsRefused(run, form, cashier);
        return;
    }
    run.audit(QStringLiteral("Report, Branch : Cashier funds received."));
    if (cashier.isEmpty())
        return;
    // The audit row is already written at this point, so a refusal in this form leaves both a row
    // and a file.
    if (!form.checkFirst && !CashierFundsAllowed(db, login.UserLock, cashier)) {
        CashierFundsRefused(run, form, cashier);
        return;
    }

    // The folder follows the operator's own branch, not that of the cashier reported on.
    const QString prefix = ExistingBranchReportPrefix(main.paths(), login.UserBranch);
    RunFile file(run, CashierFundsFileName(run, prefix, cashier));
    file.line(QLatin1String(form.header));

    const QDate first = run.screen.CashDateFrom.date();
    const QDate last = run.screen.CashDateTo.date();
    // One upper bound serves all four queries; only the lower bounds differ by source and form.
    const QDateTime end = PeriodBound(last, 23, 59);
    const shell::FormatSettings& format = login.aformat;
    const QString sep = QStringLiteral(" , ");
    const QLatin1Char comma(',');
    // Sources other than receipts have no discount column: a blank stands in it.
    const QString noDiscount = QStringLiteral(", ");
    qint64 received = 0;
    qint64 discount = 0;
    // Makes three cells: the date of the first argument, then the date and time of the second.
    // Sources with a single timestamp pass it twice, so both date cells agree.
    const auto when = [&format, &sep](const QDateTime& at, const QDateTime& entered) {
        return ReportDate(format, at.date()) + sep + ReportDate(format, entered.date()) + sep
               + ReportTime(entered.time());
    };

    // Rows in the order the server keeps them.
    run.setStep(QStringLiteral("receipts"));
    // The member's branch comes from a subquery limited to one row, so a receipt stays one row
    // even if its lidno occurs several times in lededata. A plain join would repeat the receipt
    // and count its amount again.
    data::Query receipts(
        db, QStringLiteral("SELECT k.Operator, k.Bedrag, k.discount, k.lidno, k.Datum, k.DateMod, k.Kwitno, "
                           "k.Payer_Name, k.Payer_Rel, k.Descr%1 FROM lidkwit k "
                           "WHERE k.DateMod >= :from AND k.DateMod <= :to%2 ORDER BY k.tranid")
                .arg(form.memberBranch ? QStringLiteral(", (SELECT l.branch FROM lededata l WHERE l.lidno = k.lidno "
                                                        "ORDER BY l.tranid LIMIT 1) AS memberbranch")
                                       : QString(),
                     CashierFundsFilter(cashier, "k.Operator")));
    // The period is tested on DateMod, not Datum, so a receipt dated before the period but entered
    // within it is counted.
    CashierFundsOpen(receipts, cashier, PeriodBound(first, 0, 0), end);
    for (; !receipts.eof(); receipts.next()) {
        run.countRead();
        // A discount that is not a whole number ends the run; an empty one counts 0.
        discount += receipts.field("discount").asInt64();
        // Bedrag is added in full; the discount is kept apart and only taken off in the bank line.
        received += receipts.field("Bedrag").asInt64();
        QString line = data::ReportValue(receipts.field("Operator").asString()) + sep
                       + data::ReportValue(receipts.field("Bedrag").asString()) + comma
                       + data::ReportValue(receipts.field("discount").asString()) + sep
                       + data::ReportValue(receipts.field("lidno").asString()) + sep
                       + when(receipts.field("Datum").asDateTime(), receipts.field("DateMod").asDateTime()) + sep
                       + data::ReportValue(receipts.field("Kwitno").asString()) + sep;
        if (form.memberBranch)
            line += data::ReportValue(receipts.field("memberbranch").asString()) + sep
                    + data::ReportValue(receipts.field("Payer_Name").asString()) + sep
                    + data::ReportValue(receipts.field("Payer_Rel").asString());
        else
            line += data::ReportValue(receipts.field("Payer_Name").asString()) + sep
                    + data::ReportValue(receipts.field("Payer_Rel").asString()) + sep
                    + data::ReportValue(receipts.field("Descr").asString());
        file.line(line);
    }
    run.repaint();

    run.setStep(QStringLiteral("applications"));
    data::Query applications(db, QStringLiteral("SELECT operator, AmountPaid, idno, datemod, RecNr FROM branchmember "
                                                "WHERE datemod >= :from AND datemod <= :to%1%2 ORDER BY tranid")
                                     .arg(form.incompleteApplicationsOnly ? QStringLiteral(" AND status <> :completed")
                                                                          : QString(),
                                          CashierFundsFilter(cashier, "operator")));
    // The placeholder exists only when the status condition was added, so the binding hangs on the
    // same flag.
    if (form.incompleteApplicationsOnly)
        applications.bind("completed", "Completed");
    CashierFundsOpen(applications, cashier, PeriodBound(first, form.applicationsFrom, 0), end);
    for (; !applications.eof(); applications.next()) {
        run.countRead();
        received += applications.field("AmountPaid").asInt64();
        const QDateTime entered = applications.field("datemod").asDateTime();
        // The blank discount cell keeps later cells under their headings: an amount of 50 gives
        // "50,  , " and then idno under Member Nr. The line ends at the receipt number, without
        // payer cells.
        file.line(data::ReportValue(applications.field("operator").asString()) + sep
                  + data::ReportValue(applications.field("AmountPaid").asString()) + noDiscount + sep
                  + data::ReportValue(applications.field("idno").asString()) + sep + when(entered, entered) + sep
                  + data::ReportValue(applications.field("RecNr").asString()));
    }
    run.repaint();

    run.setStep(QStringLiteral("card fees"));
    data::Query cards(db, QStringLiteral("SELECT operator, `date`, Amount, lidno, Receiptnr FROM cardreceipt "
                                         "WHERE `date` >= :from AND `date` <= :to%1 ORDER BY tranid")
                              .arg(CashierFundsFilter(cashier, "operator")));
    CashierFundsOpen(cards, cashier, PeriodBound(first, 0, 0), end);
    for (; !cards.eof(); cards.next()) {
        run.countRead();
        received += cards.field("Amount").asInt64();
        // The single date column serves as receipt date, date received and time received.
        const QDateTime paid = cards.field("date").asDateTime();
        file.line(data::ReportValue(cards.field("operator").asString()) + sep
                  + data::ReportValue(cards.field("Amount").asString()) + noDiscount + sep
                  + data::ReportValue(cards.field("lidno").asString()) + sep + when(paid, paid) + sep
                  + data::ReportValue(cards.field("Receiptnr").asString()));
    }
    run.repaint();

    run.setStep(QStringLiteral("express plan requests"));
    data::Query express(db, QStringLiteral("SELECT operator, amountpaid, cv1, lidno, datemod FROM branchchanges "
                                           "WHERE changetype = :kind AND status <> :accepted AND datemod >= :from "
                                           "AND datemod <= :to%1 ORDER BY tranid")
                                .arg(CashierFundsFilter(cashier, "operator")));
    // Both values are bound before the shared open, which adds the period and the cashier.
    express.bind("kind", CashierFundsExpressChange);
    express.bind("accepted", "Accepted");
    CashierFundsOpen(express, cashier, PeriodBound(first, form.expressFrom, 0), end);
    for (; !express.eof(); express.next()) {
        run.countRead();
        const QDateTime asked = express.field("datemod").asDateTime();
        const QString dependant = express.field("cv1").asString();
        QString amount;
        QString member;
        // With a fixed amount of 15, three requests add 45 whatever their amountpaid holds;
        // otherwise amountpaid is both added and shown.
        if (form.expressFixedAmount > 0) {
            received += form.expressFixedAmount;
            amount = QString::number(form.expressFixedAmount);
            member = express.field("lidno").asString();
        } else {
            received += express.field("amountpaid").asInt64();
            amount = express.field("amountpaid").asString();
            member = dependant;
        }
        // cv1 closes the line in the place where the other sources put their receipt number.
        file.line(data::ReportValue(express.field("operator").asString()) + sep + amount + noDiscount + sep
                  + data::ReportValue(member) + sep + when(asked, asked) + sep + data::ReportValue(dependant));
    }
    run.repaint();

    // With 1500 received and 200 discount the Branch form writes "Total : 1500, Discount ,200" and
    // the other form "Total : 1500 , Discount : 200".
    file.line(QStringLiteral("Total : ") + QString::number(received) + QLatin1String(form.discountText)
              + QString::number(discount));
    // The same figures give "Bank : 1300". Only receipts feed the discount, so the other three
    // sources reach this line in full.
    file.line(QStringLiteral("Bank : ") + QString::number(received - discount));
    file.close();
}

} // namespace

void CashierFundsBranch(ReportRun& run)
{
    // With this form a refused operator returns before the audit row is written.
    CashierFunds(run, CashierFundsBranchForm);
}

void CashierFundsMemberBranch(ReportRun& run)
{
    // With this form the audit row is written first, whatever the access check then decides.
    CashierFunds(run, CashierFundsMemberForm);
}

} // namespace reports
