/*
 * Writes three commission reports from the policies in `lededata`. The quarterly list and the
 * month's commission walk the recruiters of code group 35 and run a query again for each of them;
 * the month's report also sets cancelled policies off against new ones, with CommissionTier giving
 * the amount for both sides. The third report is a flat list of policies of two plans that joined
 * three months before the chosen month and are paid up to its end. The date helpers hold the year
 * changes, so the reports themselves only pass months and years on.
 */
#include "reports/commissionreports.h"

#include "data/codegroup.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "platform/fileerror.h"
#include "platform/plainname.h"
#include "receipts/importpaiduntil.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <stdexcept>
#include <utility>

namespace reports {

namespace {

/** The month's commission pauses a second where its counter from 1 meets a multiple of this. */
constexpr int CommissionPauseEvery = 21;
constexpr int CommissionPauseMs = 1000;

using CodeWords = std::pair<const char*, const char*>;

// Codes are kept as text because they are compared with the text of the database fields.
constexpr CodeWords CommissionStatusWords[] = {{"3", "Active"},    {"4", "Fully Paid Up"}, {"6", "Cancelled"},
                                               {"7", "Deceased"},  {"8", "Re-Joined"},     {"9", "Suspended"}};
constexpr CodeWords CommissionPaymentWords[] = {{"1", "Cash"},        {"2", "Direct Deposit"}, {"3", "Debit Order"},
                                                {"6", "Stop Order"},  {"9", "Staff Payment"},  {"10", "Pensioners"}};

/** The word of a code by the table; a code outside it is written as itself. */
template <std::size_t N>
QString CommissionWord(const CodeWords (&words)[N], const QString& code)
{
    // The table length N comes from the argument, so a table can grow without a change here.
    for (const auto& [c, word] : words)
        if (code == QLatin1String(c))
            return QString::fromLatin1(word);
    return code;
}

/** The quarterly list's word: Suspended and unknown codes have none. */
QString QuarterStatusWord(const QString& status)
{
    if (status == QLatin1String("9"))
        return {};
    // CommissionWord hands back an unknown code unchanged, and no word in the table equals its
    // code, so equality here means "not found".
    const QString word = CommissionWord(CommissionStatusWords, status);
    return word == status ? QString() : word;
}

/** A new policy's premium: empty or no whole number is the standard conversion error, quoting the text trimmed. */
int NewPolicyAmount(const data::Field& premium)
{
    return ui::wholeNumber(premium.asString().trimmed());
}

/** The recruiters of code group 35, in the order they were added. */
QStringList Recruiters(data::Connection& db)
{
    // The descriptions are the key: both reports look for them in the `recruiter` column of the
    // policies.
    QStringList names;
    for (const data::CodeRow& row : data::LoadCodeGroup(db, {35}, data::CodeOrder::TableOrder))
        names << row.description;
    return names;
}

/** A typed part of the quarterly file's name must be a plain name (empty is allowed). */
void RequirePlainPart(const QString& typed, const QString& fileName)
{
    // The typed text becomes part of a path, so a separator in it would lead out of the reports
    // folder. Called before the file is opened.
    if (!typed.isEmpty() && !platform::IsPlainName(typed))
        throw platform::FileError(fileName, QStringLiteral("Cannot create file"),
                                  QStringLiteral("a quarter or year may not hold \"\\\", \"/\" or control characters, "
                                                 "nor be \".\" or \"..\""));
}

} // namespace

// The rate of the step reached applies to the whole amount, not just to the part above the step.
// Multiplying before dividing keeps the precision, and the result is cut to a whole number: an
// amount of 1001 gives 400 for 39 policies, 500 for 40 and 550 for 60. At the top rate the product
// fits an int up to an amount of 26843545.
int CommissionTier(int policies, int amount)
{
    if (policies < 40)
        return amount * 40 / 100;
    if (policies < 60)
        return amount / 2;
    if (policies < 80)
        return amount * 55 / 100;
    if (policies < 100)
        return amount * 60 / 100;
    return amount * 80 / 100;
}

QDate CommissionMonthStart(int month, const QDate& today)
{
    // A month later in the year than today's is taken from last year. On 10 March 2025, month 3
    // gives 1 March 2025 and month 4 gives 1 April 2024. The month must be 1 to 12.
    return QDate(month > today.month() ? today.year() - 1 : today.year(), month, 1);
}

// Checks all typed input first, so a wrong name or year throws before a file is opened. With
// quarter or year empty the file is opened and closed without a line.
void QuarterlyCommission(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const QString quarterText = run.screen.Edit235.text();
    const QString yearText = run.screen.Edit236.text();
    const QString name = QString::fromLatin1(data::ReportsFolder) + QStringLiteral("Rep_Q_") + quarterText
                         + QLatin1Char('_') + yearText + QStringLiteral(".csv");
    RequirePlainPart(quarterText, name);
    RequirePlainPart(yearText, name);
    const bool both = !quarterText.isEmpty() && !yearText.isEmpty();
    int year = 0;
    if (both) {
        bool ok = false;
        // Spaces around the year are ignored for the number but stay in the file name.
        year = yearText.trimmed().toInt(&ok);
        if (!ok || year < 1 || year > 9999)
            throw std::runtime_error(QStringLiteral("'%1' is not a valid year").arg(yearText).toStdString());
    }
    RunFile file(run, name);
    if (!both) {
        file.close();
        return;
    }
    // "1" to "4"; any other text is the first quarter.
    int quarter = 1;
    for (int q = 2; q <= 4; ++q)
        if (quarterText == QString::number(q))
            quarter = q;
    // Quarter 3 gives month 7 here and month 9 for the end.
    const QDate first(year, quarter * 3 - 2, 1);
    // Every day of the quarter, its first and last included.
    const QDate last = receipts::MonthEndOf(year, quarter * 3, receipts::MonthEnd::Calendar);

    data::Connection& db = form.db();
    data::Query recruits(db, QStringLiteral("SELECT recruitdate, lidno, `status`, initialpayment FROM lededata "
                                            "WHERE recruiter = :recruiter AND recruitdate >= :first "
                                            "AND recruitdate < :after ORDER BY tranid"));
    // Bound once for all recruiters; the loop changes `:recruiter` alone. The end is the day after
    // the quarter, left out by "<".
    recruits.bind("first", QDateTime(first, QTime(0, 0))).bind("after", QDateTime(last.addDays(1), QTime(0, 0)));
    const shell::FormatSettings& format = form.login.aformat;
    const QLatin1Char comma(',');
    for (const QString& recruiter : Recruiters(db)) {
        run.setStep(recruiter);
        recruits.bind("recruiter", recruiter);
        recruits.open();
        file.line(data::ReportValue(QLatin1Char(' ') + recruiter));
        int total = 0;
        int active = 0;
        for (; !recruits.eof(); recruits.next()) {
            run.countRead();
            const QString status = recruits.field("status").asString();
            file.line(data::ReportValue(recruits.field("lidno").asString()) + comma
                      + ReportDate(format, recruits.field("recruitdate").asDate()) + comma
                      + data::ReportValue(recruits.field("initialpayment").asString()) + comma
                      + QuarterStatusWord(status));
            ++total;
            // Active, Re-Joined and Fully Paid Up count as active; the total takes in all
            // statuses.
            if (status == QLatin1String("3") || status == QLatin1String("8") || status == QLatin1String("4"))
                ++active;
        }
        recruits.close();
        file.line(QStringLiteral("Total :%1,Active : %2").arg(total).arg(active));
    }
    file.close();
}

// For each recruiter: the new policies of the month, the commission on them, the cancelled
// policies to deduct, and the difference to pay. The tier for deductions depends on the number
// cancelled, not on the number recruited.
void MonthCommission(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.audit(QStringLiteral("Report, Policies : Comm Rep 2 : ") + run.screen.Edit166.text());
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("commission_"),
                                           data::Stamp::HourMinuteSecond));
    // The list index starts at 0 for January; with nothing chosen it is -1, which gives 0 and ends
    // the report with an empty file.
    const int month = run.screen.ComboBox30.itemIndex() + 1;
    if (month < 1) {
        file.close();
        return;
    }
    const QDate first = CommissionMonthStart(month, form.desktop().clock().now().date());
    const int year = first.year();
    // The true last day: a policy recruited on 29 February is in February's report.
    const QDate last = receipts::MonthEndOf(year, month, receipts::MonthEnd::Calendar);
    const QDateTime from(first, QTime(0, 0));
    // Left out by "<", so the month ends just before 23:59 of its last day.
    const QDateTime to = PeriodBound(last, 23, 59);

    data::Connection& db = form.db();
    data::Query recruits(db, QStringLiteral("SELECT lidno, `status`, betmet, initialpayment, recruiter, recruitdate "
                                            "FROM lededata WHERE recruiter = :recruiter AND recruitdate >= :from "
                                            "AND recruitdate < :to ORDER BY recruiter, lidno"));
    recruits.bind("from", from).bind("to", to);
    // Holds the month's cancellations of all recruiters. It is opened again for each recruiter,
    // and the loop picks out that recruiter's own.
    data::Query cancelled(db, QStringLiteral("SELECT lidno FROM lidbeweeg WHERE `now` = :cancelled "
                                             "AND datestamp >= :from AND datestamp < :to ORDER BY tranid"));
    cancelled.bind("cancelled", "6").bind("from", from).bind("to", to);
    data::Query policy(db, QStringLiteral("SELECT lidno, joindat, recruiter, betmet, recruitdate, initialpayment "
                                          "FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));

    const shell::FormatSettings& format = form.login.aformat;
    const QString sep = QStringLiteral(" , ");
    int counter = 1;
    // Called once per recruiter and once per cancellation looked at, with one counter for the
    // whole run. Starting from 1, the first pause comes at the twentieth call.
    const auto step = [&] {
        if (++counter % CommissionPauseEvery == 0)
            run.pause(CommissionPauseMs);
    };
    for (const QString& recruiter : Recruiters(db)) {
        run.setStep(recruiter);
        step();
        run.repaint();
        file.line();
        file.line(data::ReportValue(recruiter));
        recruits.bind("recruiter", recruiter);
        recruits.open();
        run.repaint();
        file.line(QStringLiteral("New Policies"));
        int policies = 0;
        int amount = 0;
        for (; !recruits.eof(); recruits.next()) {
            run.countRead();
            run.repaint();
            const QString status = recruits.field("status").asString();
            const bool gone = status == QLatin1String("6") || status == QLatin1String("7");
            // A cancelled or deceased policy adds nothing to the amount but still counts towards
            // the tier: of 40 recruited with 2 cancelled, the amount of the other 38 is paid at
            // half. Its premium is not converted, so an empty one raises no error.
            const int paid = gone ? 0 : NewPolicyAmount(recruits.field("initialpayment"));
            file.line(data::ReportValue(recruits.field("lidno").asString()) + sep + QString::number(paid) + sep
                      + data::ReportValue(recruits.field("recruiter").asString()) + sep
                      + ReportDate(format, recruits.field("recruitdate").asDate()) + sep
                      + CommissionWord(CommissionStatusWords, status) + sep
                      + CommissionWord(CommissionPaymentWords, data::ReportValue(recruits.field("betmet").asString())));
            ++policies;
            amount += paid;
        }
        recruits.close();
        file.line(QStringLiteral("Policies , %1 , Amount , %2").arg(policies).arg(amount));
        const int commission = CommissionTier(policies, amount);
        file.line(QStringLiteral("Commission , %1").arg(commission));

        file.line(QStringLiteral("Deductions"));
        cancelled.open();
        run.repaint();
        int kept = 0;
        int deducted = 0;
        for (; !cancelled.eof(); cancelled.next()) {
            run.countRead();
            step();
            policy.bind("lidno", cancelled.field("lidno").asString());
            policy.open();
            const QDate joined = policy.field("joindat").asDate();
            // Young means joined in the report's year, or in the year before from the same month
            // on. For March 2025 a policy joined in March 2024 is deducted, one joined in February
            // 2024 is not.
            const bool young = joined.year() == year || (joined.year() == year - 1 && joined.month() >= month);
            // The end-of-result test keeps out a cancellation whose policy has no row, whatever
            // date was read above.
            if (!policy.eof() && policy.field("recruiter").asString() == recruiter && young) {
                file.line(
                    data::ReportValue(policy.field("lidno").asString()) + sep
                    + data::ReportValue(policy.field("joindat").asString()) + sep
                    + data::ReportValue(policy.field("initialpayment").asString()) + sep
                    + CommissionWord(CommissionPaymentWords, data::ReportValue(policy.field("betmet").asString())));
                ++kept;
                deducted += policy.field("initialpayment").asInt();
            }
            policy.close();
        }
        cancelled.close();
        file.line(QStringLiteral("Deductions"));
        // The total after "Total Policies" is left at 0.
        file.line(QStringLiteral("Policies , %1 , Total Policies , 0").arg(kept));
        file.line(QStringLiteral("Amount , %1").arg(deducted));
        // With 45 new policies worth 9000 the commission is 4500; 3 cancelled ones worth 600 take
        // off 240, leaving 4260. The difference may be negative.
        const int deduction = CommissionTier(kept, deducted);
        file.line(QStringLiteral("Deduct Amount , %1").arg(deduction));
        file.line(QStringLiteral("Pay Amount , %1").arg(commission - deduction));
    }
    file.close();
}

QDate NewCommissionJoinDay(int month, int year)
{
    // Three months back, across the year if need be: May 2025 gives 1 February 2025, February 2025
    // gives 1 November 2024.
    return month > 3 ? QDate(year, month - 3, 1) : QDate(year - 1, month + 9, 1);
}

void NewCommission(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Comm_"), data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Join Date, Pol Nr, Recruiter, Paid To"));
    const QDate chosen = run.screen.dt65.date();
    // The fixed table ends February on the 28th in leap years too, so a policy paid until 28
    // February 2024 is still listed. The day chosen in `dt65` plays no part, just its month and
    // year.
    const QDate paidTo = receipts::MonthEndOf(chosen.year(), chosen.month(), receipts::MonthEnd::Fixed);
    data::Query policies(form.db(), QStringLiteral("SELECT joindat, lidno, recruiter, bettot FROM lededata "
                                                   "WHERE lidtipe IN (:plan65, :plan66) AND joindat = :joined "
                                                   "AND bettot >= :paidto ORDER BY recruiter, tranid"));
    policies.bind("plan65", "65").bind("plan66", "66");
    // The join date must be exactly the first of that month, while any later paid-until date is
    // accepted. For May 2025: joined on 1 February 2025 and paid to 31 May 2025 or beyond.
    policies.bind("joined", NewCommissionJoinDay(chosen.month(), chosen.year())).bind("paidto", paidTo);
    policies.open();
    const shell::FormatSettings& format = form.login.aformat;
    const QLatin1Char comma(',');
    for (; !policies.eof(); policies.next()) {
        run.countRead();
        file.line(ReportDate(format, policies.field("joindat").asDate()) + comma
                  + data::ReportValue(policies.field("lidno").asString()) + comma
                  + data::ReportValue(policies.field("recruiter").asString()) + comma
                  + ReportDate(format, policies.field("bettot").asDate()));
    }
    policies.close();
    file.close();
}

} // namespace reports
