/*
 * Writes two comma-separated member lists from lededata: the members with a grocery amount, and
 * those paid to a day before a chosen month's end. Each report makes its audit call first, then
 * writes a header line and one line for each member shown while its selection is walked. Code
 * descriptions come from SQL that CodeDescriptionSql supplies, whose placeholders must be bound
 * before the query is opened. The second report takes its cut-off from NotPaidCutOff and runs two
 * further look-ups for each member the operator's branch lock lets through.
 */
#include "reports/groceryreports.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "receipts/importpaiduntil.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** The not-paid-until report pauses two seconds at every multiple of this many members. */
constexpr int NotPaidPauseEvery = 15;
constexpr int NotPaidPauseMs = 2000;

} // namespace

// Finds the year for a bare month number: a month up to one ahead of today keeps this year, a
// later one is taken as last year's. On 10 March 2024, month 4 gives April 2024 but month 5 gives
// May 2023.
QDate NotPaidCutOff(int month, const QDate& today)
{
    int year = today.year();
    // In December the right side is 13, so no month from 1 to 12 goes back a year and this step
    // cannot cancel the next one.
    if (month > today.month() + 1)
        --year;
    // January is one month ahead of December but has the lower number, so the test above cannot
    // catch it: on 5 December 2023, month 1 becomes January 2024.
    if (today.month() == 12 && month == 1)
        ++year;
    return receipts::MonthEndOf(year, month, receipts::MonthEnd::Fixed);
}

// Needs no further query per member, as the plan's name arrives as a column of the one selection.
void PoliciesWithGrocery(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.audit(QStringLiteral("Report, Policies : Pol with groc "));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("pol_groc_"),
                                           data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Policy, Surname, First Name, Paid To, Branch, Grocery, Policy Type, Premie without grocery"));
    data::Query members(form.db(), QStringLiteral("SELECT l.lidno, l.sur, l.ini, l.bettot, l.branch, l.grocery, "
                                                  "l.initialpayment, %1 AS plan FROM lededata l "
                                                  "WHERE l.grocery > :least ORDER BY l.tranid")
                                       .arg(CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("l.lidtipe"))));
    // The limit is compared with >, so a grocery of exactly 1 is left out.
    members.bind("plans", 33).bind("least", 1);
    members.open();
    const shell::FormatSettings& format = form.login.aformat;
    const QLatin1Char comma(',');
    for (; !members.eof(); members.next()) {
        run.countRead();
        // The whole-number division drops its remainder before the subtraction: a premium of 150
        // with a grocery of 2500 gives 150 - 2 = 148, and a grocery below 1000 takes nothing off.
        const int withoutGrocery = members.field("initialpayment").asInt() - members.field("grocery").asInt() / 1000;
        file.line(data::ReportValue(members.field("lidno").asString()) + comma
                  + data::ReportValue(members.field("sur").asString()) + comma
                  + data::ReportValue(members.field("ini").asString()) + comma
                  + ReportDate(format, members.field("bettot").asDate()) + comma
                  + data::ReportValue(members.field("branch").asString()) + comma
                  + data::ReportValue(members.field("grocery").asString()) + comma
                  + data::ReportValue(members.field("plan").asString()) + comma + QString::number(withoutGrocery));
    }
    file.close();
}

void PoliciesNotPaidUntil(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    ui::Desktop& desktop = form.desktop();
    run.audit(QStringLiteral("Report, Policies : Policies not paid until."));
    // The list counts from 0 and the cut-off from 1; an index of -1 becomes 0, which the tests
    // below treat as no month chosen.
    const int month = run.screen.dbmonth.itemIndex() + 1;
    const QString monthName = run.screen.dbmonth.selectedItem();
    const QDateTime now = desktop.clock().now();
    const QString day = QString::number(now.date().day());
    // The chosen month's name stands beside today's month number, and the day comes twice: April
    // chosen on 10 March gives PaidUntil_April3_10_10_ followed by the time.
    const QString name = QString::fromLatin1(data::ReportsFolder) + QStringLiteral("PaidUntil_") + monthName
                         + QString::number(now.date().month()) + QLatin1Char('_') + day + QLatin1Char('_') + day
                         + QLatin1Char('_') + data::StampText(now, data::Stamp::HourMinuteSecondDash)
                         + QStringLiteral(".csv");

    data::Query members(db, QStringLiteral("SELECT l.lidno, l.ini, l.sur, l.shortname, l.pobox, l.street, l.city, "
                                           "l.zip, l.opmaak, l.bettot, %1 AS organisation, %2 AS plan, %3 AS method, "
                                           "l.branch, l.initialpayment, l.paypoint, l.idno FROM lededata l "
                                           "WHERE l.`status` IN (:active, :rejoined, :suspended) "
                                           "AND l.bettot < :cutoff ORDER BY l.lidno, l.tranid")
                                .arg(CodeDescriptionSql(QStringLiteral("organisations"), QStringLiteral("l.orgid")),
                                     CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("l.lidtipe")),
                                     CodeDescriptionSql(QStringLiteral("methods"), QStringLiteral("l.betmet"))));
    // Without a month there is no cut-off to bind, so the selection stays unopened; the early
    // return below keeps the loop from walking it.
    if (month >= 1) {
        members.bind("organisations", 32).bind("plans", 33).bind("methods", 3);
        members.bind("active", "3").bind("rejoined", "8").bind("suspended", "9");
        // The selection compares with <, so for April a member paid to the 29th is listed and one
        // paid to the 30th is not.
        members.bind("cutoff", NotPaidCutOff(month, now.date()));
        members.open();
        run.setReadTotal(members.recordCount());
    }
    RunFile file(run, name);
    file.line(QStringLiteral("Member Nr, Initials, Surname, Title, Care Off, P.O. Box, City, Code, Cell Phone, Paid "
                             "Until, Organization, Member Tipe, Payment Method, Branch, Deduct Day, Premium, PayPoint, "
                             "Id Nr, Nr Depen"));
    // The header is written by now, so a run without a month still produces a file with that one
    // line.
    if (month < 1) {
        file.close();
        return;
    }

    // The selection stays open: each look-up has a query of its own.
    data::Query debitOrder(db, QStringLiteral("SELECT kere FROM tbldebitorder WHERE lidno = :lidno "
                                              "ORDER BY tranid LIMIT 1"));
    // Dependants carry their status as words, unlike the codes in lededata; UPPER makes the match
    // ignore case, so the bound words must be in capitals.
    data::Query dependants(db, QStringLiteral("SELECT COUNT(*) AS n FROM afhank WHERE lidno = :lidno "
                                              "AND UPPER(`status`) IN (:active, :rejoined, :paidup, :suspended)"));
    dependants.bind("active", "ACTIVE").bind("rejoined", "RE-JOINED").bind("paidup", "FULLY PAID UP");
    dependants.bind("suspended", "SUSPENDED");
    const QString& lock = form.login.UserLock;
    const QString sep = QStringLiteral(" , ");
    int counter = 0;
    for (; !members.eof(); members.next()) {
        run.keepAwake();
        run.countRead();
        // Hidden members count too, and the pause comes before the member's own row: 45 members
        // read cost 3 pauses, 6 seconds in all.
        if (++counter % NotPaidPauseEvery == 0)
            run.pause(NotPaidPauseMs);
        const QString lidno = members.field("lidno").asString();
        // Decided before the look-ups, so a hidden member costs no extra queries.
        const bool hidden = HiddenByBranchLock(lock, members.field("branch").asString());
        QString deductDay;
        int inForce = 0;
        if (!hidden) {
            debitOrder.bind("lidno", lidno);
            debitOrder.open();
            // A member without a debit order gets an empty deduct day; of several orders the one
            // with the lowest tranid counts.
            deductDay = debitOrder.eof() ? QString() : debitOrder.field("kere").asString();
            debitOrder.close();
            dependants.bind("lidno", lidno);
            dependants.open();
            // COUNT returns one row even when nothing matches, so no eof test is needed here.
            inForce = dependants.field("n").asInt();
            dependants.close();
        }
        run.repaint();
        if (hidden)
            continue;
        // These values follow the order of the header's names; a column added or moved must change
        // in both places.
        const QStringList fields{lidno,
                                 members.field("ini").asString(),
                                 members.field("sur").asString(),
                                 members.field("shortname").asString(),
                                 members.field("pobox").asString(),
                                 members.field("street").asString(),
                                 members.field("city").asString(),
                                 members.field("zip").asString(),
                                 members.field("opmaak").asString(),
                                 members.field("bettot").asString(),
                                 members.field("organisation").asString(),
                                 members.field("plan").asString(),
                                 members.field("method").asString(),
                                 members.field("branch").asString(),
                                 deductDay,
                                 members.field("initialpayment").asString(),
                                 members.field("paypoint").asString(),
                                 members.field("idno").asString(),
                                 QString::number(inForce)};
        file.line(data::ReportJoin(fields, sep));
    }
    file.close();
}

} // namespace reports
