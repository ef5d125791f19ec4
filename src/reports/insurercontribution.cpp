/*
 * Writes two insurer contribution files: one of policies as they stood at the start of a period,
 * one of the receipts within a range of days. The first takes each policy's present status and
 * plan, steps them back through the recorded changes, and keeps the policies whose status at that
 * time has a word in ContributionStatusWord. The second derives a receipt's contribution from the
 * number of whole premiums its amount covers, and sums amounts and contributions for a closing
 * line. Both remember rates by plan for the length of a run, so a plan is looked up at most once
 * however many rows share it.
 */
#include "reports/insurercontribution.h"

#include "data/codegroup.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "members/premium.h"
#include "reports/cashierbranch.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <QHash>

namespace reports {

namespace {

/** The payments report lets the window repaint after every so many receipts. */
constexpr int ContributionRepaintEvery = 300;

/** The movement codes of a plan change and a status change. */
constexpr char PlanChangeCode[] = "2";
constexpr char StatusChangeCode[] = "3";

/** What the premium table gives a receipt's plan: its monthly premium and contribution. */
struct ContributionRate
{
    // Divisor in MonthsPaid; 0 gives no months and therefore no contribution.
    qint64 premium = 0;
    // Owed for one whole month, in cents.
    qint64 contribution = 0;
};

} // namespace

// Undoes the changes by taking the previous value of the oldest one; with no changes the current
// value stands. Current "9" with changes on 20 May (from "3") and 4 May (from "8") gives "8".
QString ValueAtPeriodStart(const QString& current, const std::vector<PolicyChange>& changesAfterStart)
{
    // Newest first: of changes on one day the last given was made first.
    QString value = current;
    QDate earliest;
    // The <= matters for changes on one day: the later entry in the list replaces the earlier, so
    // the first change made that day decides.
    for (const PolicyChange& change : changesAfterStart)
        if (!earliest.isValid() || change.when <= earliest) {
            earliest = change.when;
            value = change.prev;
        }
    return value;
}

// Doubles as the filter of the active members report: a status without a word keeps the policy out
// of the file.
std::optional<QString> ContributionStatusWord(const QString& status)
{
    if (status == QLatin1String("3"))
        return QStringLiteral("ACTIVE");
    if (status == QLatin1String("8"))
        return QStringLiteral("RE-JOINED");
    if (status == QLatin1String("9"))
        return QStringLiteral("SUSPENDED");
    return std::nullopt;
}

// Places the point by text length alone: "12345" becomes "123.45", while texts shorter than 3 or
// longer than 6 characters pass through unchanged.
QString RowCentsText(const QString& cents)
{
    if (cents.size() < 3 || cents.size() > 6)
        return cents;
    return cents.left(cents.size() - 2) + QLatin1Char('.') + cents.right(2);
}

// Counts whole months only, as the division drops the remainder: 250 at a premium of 100 is 2
// months.
qint64 MonthsPaid(qint64 amount, qint64 premium)
{
    return premium == 0 ? 0 : amount / premium;
}

void InsurerContributionActive(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    run.audit(QStringLiteral("Report, Financial : All active members, insurance contribution."));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("InsContAllActive_"),
                                           data::Stamp::MonthDay));
    file.line(QStringLiteral("Member Nr , Policy Tipe, Status , Initials , Surname , Insurer Contribution"));

    const QDate start = run.screen.MonthInsFrom.date();
    const QDate end = run.screen.MonthInsTo.date();

    // Keyed by the number as text, because plans are read from the policies as text; the first row
    // of a repeated number wins.
    QHash<QString, QString> planNames;
    for (const data::CodeRow& row : data::LoadCodeGroup(db, {33}, data::CodeOrder::TableOrder))
        if (!planNames.contains(QString::number(row.id)))
            planNames.insert(QString::number(row.id), row.description);
    // A plan's contribution is read once a run; the premium table does not change under a report.
    QHash<QString, QString> contributions;
    const auto contributionOf = [&](const QString& plan) {
        const auto known = contributions.constFind(plan);
        if (known != contributions.cend())
            return *known;
        bool numeric = false;
        const int code = plan.toInt(&numeric);
        QString text;
        // Accepts only a plan written exactly as its number: "7" is looked up, "007" is not and
        // gets an empty contribution.
        if (numeric && QString::number(code) == plan) {
            const members::premium::TableRate rate = members::premium::lookup(db, std::nullopt, code, 0);
            if (rate.found)
                text = rate.insurerShare;
        }
        // Empty results are stored as well, so a plan without a rate is not looked up again.
        contributions.insert(plan, text);
        return text;
    };

    data::Query policies(db, QStringLiteral("SELECT lidno, `status`, lidtipe, ini, sur FROM lededata "
                                            "WHERE joindat < :end ORDER BY tranid"));
    // Compared with <, so a policy that joined on the end date itself is left out.
    policies.bind("end", end);
    data::Query moves(db, QStringLiteral("SELECT LidBeweegKode, BeweegDatum, prev FROM lidbeweeg "
                                         "WHERE LidNo = :lidno AND LidBeweegKode IN (:plan, :status) "
                                         "AND BeweegDatum > :start ORDER BY BeweegDatum DESC, tranid DESC"));
    // These three values hold for the whole run; only the member number is bound again for each
    // policy. The query's newest-first order is what ValueAtPeriodStart relies on for changes on
    // one day.
    moves.bind("plan", PlanChangeCode).bind("status", StatusChangeCode).bind("start", start);
    policies.open();
    const QString sep = QStringLiteral(" , ");
    for (; !policies.eof(); policies.next()) {
        run.countRead();
        const QString lidno = policies.field("lidno").asString();
        const QString current = policies.field("status").asString();
        std::vector<PolicyChange> statusChanges;
        std::vector<PolicyChange> planChanges;
        moves.bind("lidno", lidno);
        moves.open();
        for (; !moves.eof(); moves.next()) {
            PolicyChange change{moves.field("BeweegDatum").asDate(), moves.field("prev").asString()};
            (moves.field("LidBeweegKode").asString() == QLatin1String(StatusChangeCode) ? statusChanges : planChanges)
                .push_back(std::move(change));
        }
        moves.close();
        // Repainting goes by the present status, the row by the status at the start: a policy may
        // get a row without a repaint, or a repaint without a row.
        if (ContributionStatusWord(current))
            run.repaint();
        const std::optional<QString> word = ContributionStatusWord(ValueAtPeriodStart(current, statusChanges));
        if (!word)
            continue;
        // The plan is stepped back too, so the name and contribution belong to the plan held at
        // the start, not to today's.
        const QString plan = ValueAtPeriodStart(policies.field("lidtipe").asString(), planChanges);
        file.line(data::ReportValue(lidno) + sep + data::ReportValue(planNames.value(plan)) + sep + *word + sep
                  + data::ReportValue(policies.field("ini").asString()) + sep
                  + data::ReportValue(policies.field("sur").asString()) + sep + RowCentsText(contributionOf(plan)));
    }
    policies.close();
    file.close();
}

void InsurerContributionPayments(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const QDate first = run.screen.InsDat1.date();
    const QDate last = run.screen.InsDat2.date();

    // Whole days, both included.
    data::Query receipts(db, QStringLiteral("SELECT LIDNO, KWITNO, BEDRAG, `Operator`, DESCR, GroupID, InsurerContr "
                                            "FROM lidkwit WHERE datemod >= :from AND datemod < :to ORDER BY tranid"));
    // The upper bound is the midnight after the last day: for 1 to 31 March it is 1 April 00:00,
    // so a receipt of 31 March 23:59 still counts.
    receipts.bind("from", QDateTime(first, QTime(0, 0))).bind("to", QDateTime(last.addDays(1), QTime(0, 0)));
    receipts.open();

    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Ins_Contribute_"),
                                           data::Stamp::MonthDay));
    file.line(QStringLiteral(" Member Nr , Receipt Nr, Amount , Operator , Description , Insurer Contribution"));

    // The first row of a plan, whatever its member type; read once a run.
    data::Query premium(db, QStringLiteral("SELECT PremPremium, InsurerContr FROM tblpremium WHERE GroupID = :plan "
                                           "ORDER BY tranid LIMIT 1"));
    QHash<QString, std::optional<ContributionRate>> rates;
    // An empty optional means the premium table has no row for the plan, which differs from a row
    // with zero amounts; both are remembered.
    const auto rateOf = [&](const QString& plan) {
        const auto known = rates.constFind(plan);
        if (known != rates.cend())
            return *known;
        std::optional<ContributionRate> rate;
        premium.bind("plan", plan);
        premium.open();
        if (!premium.eof())
            rate = ContributionRate{ui::wholeNumber(premium.field("PremPremium").asString()),
                                    ui::wholeNumber(premium.field("InsurerContr").asString())};
        premium.close();
        rates.insert(plan, rate);
        return rate;
    };

    const QString sep = QStringLiteral(" , ");
    qint64 received = 0;
    qint64 owed = 0;
    qint64 count = 0;
    for (; !receipts.eof(); receipts.next()) {
        // Tested before the count goes up, so the first repaint comes ahead of receipt 301, and a
        // run of exactly 300 has none.
        if (count > 0 && count % ContributionRepaintEvery == 0)
            run.repaint();
        ++count;
        run.countRead();
        const QString amountText = receipts.field("BEDRAG").asString();
        const qint64 amount = ui::wholeNumber(amountText);
        QString contributionText = receipts.field("InsurerContr").asString();
        qint64 contribution = 0;
        // Without a rate the row shows the contribution text stored on the receipt, and the total
        // gains nothing from it.
        if (const std::optional<ContributionRate> rate = rateOf(receipts.field("GroupID").asString())) {
            // An amount of 350 at a premium of 100 covers 3 months; with a monthly contribution of
            // 1250 that makes 3750, shown as "37.50".
            contribution = rate->contribution * MonthsPaid(amount, rate->premium);
            contributionText = QString::number(contribution);
        }
        file.line(data::ReportValue(receipts.field("LIDNO").asString()) + sep
                  + data::ReportValue(receipts.field("KWITNO").asString()) + sep + amountText + QLatin1Char(',')
                  + data::ReportValue(receipts.field("Operator").asString()) + sep
                  + data::ReportValue(receipts.field("DESCR").asString()) + sep + RowCentsText(contributionText));
        received += amount;
        owed += contribution;
    }
    receipts.close();
    // Written even when no receipt was found, with both sums at zero; the amount received is
    // printed as a plain whole number.
    file.line(QStringLiteral("Total received , ") + QString::number(received) + QStringLiteral(" , Insurer contribution , ")
              + CentsText(owed));
    file.close();
}

} // namespace reports
