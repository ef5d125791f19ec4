/*
 * Writes two comma-separated movement reports, one of recorded plan and status changes and one of
 * dependants whose status changed. Each function makes its file and heading first, then walks one
 * selection bounded by two screen dates and writes one line a row. The history needs no further
 * query, while the dependant report looks up counts, policy and code descriptions for each row, on
 * separate query objects because the outer selection is still being read.
 */
#include "reports/movementreports.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "receipts/paiduntil.h"
#include "reports/dependantcounts.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

// The history selection lets through codes "2" and "3" only; the question mark keeps a line
// readable should that selection be widened without a word being added here.
QString MovementWord(const QString& kind)
{
    if (kind == QLatin1String("2"))
        return QStringLiteral("Plan Change");
    if (kind == QLatin1String("3"))
        return QStringLiteral("Status Change");
    return QStringLiteral("?");
}

/** The word of a policy's status code; an unknown code has none. */
QString PolicyStatusWord(const QString& status)
{
    // Built on the first call and kept, as the look-up runs once for each report line.
    static const std::pair<const char*, const char*> words[] = {{"3", "Active"},    {"4", "Fully Paid Up"},
                                                                {"6", "Cancelled"}, {"7", "Deceased"},
                                                                {"8", "Re-Joined"}, {"9", "Suspended"}};
    for (const auto& [code, word] : words)
        if (status == QLatin1String(code))
            return QString::fromLatin1(word);
    return {};
}

/** One code's description, on a query of its own so that the other look-ups keep theirs. */
QString MovementCode(data::Query& query, int group, const QString& code)
{
    // The text is set on the first call only and later calls just rebind it. The query passed in
    // must therefore start empty and be used for nothing else; one that already holds other SQL
    // would run that instead.
    if (query.sql().isEmpty())
        query.setSql(QStringLiteral("SELECT GenericDescriptionENG FROM generics WHERE GenGroupID = :grp AND "
                                    "CAST(GenericID AS CHAR) = :code ORDER BY tranid LIMIT 1"));
    // The id is cast so that both sides compare as text: code "5" finds id 5, while "05" does not.
    // When a code has several rows, the lowest tranid wins; when it has none, the result is empty.
    query.bind("grp", group).bind("code", code);
    query.open();
    const QString description = query.eof() ? QString() : query.field(0).asString();
    query.close();
    return description;
}

} // namespace

// Selects by the moment a movement was recorded, not by the day it applies to. A change dated 1
// January but recorded on 5 March is in the March report, with both dates on its line.
void MemberHistory(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.audit(QStringLiteral("Report, Policies : member history "));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("memb-hist-"),
                                           data::Stamp::HourMinuteSecondDash));
    file.line(QStringLiteral("Member, Movement, Move Date, User, Date Done"));

    // Sorted by member and then tranid, so the movements of one member stand together.
    data::Query moves(form.db(), QStringLiteral("SELECT LidNo, LidBeweegKode, BeweegDatum, `user`, datestamp "
                                                "FROM lidbeweeg WHERE LidBeweegKode IN (:plan, :status) "
                                                "AND datestamp > :from AND datestamp < :to ORDER BY LidNo, tranid"));
    moves.bind("plan", "2").bind("status", "3");
    moves.bind("from", PeriodBound(run.screen.dt256.date(), 0, 0));
    moves.bind("to", PeriodBound(run.screen.dt257.date(), 23, 59));
    moves.open();
    const shell::FormatSettings& format = form.login.aformat;
    const QLatin1Char comma(',');
    for (; !moves.eof(); moves.next()) {
        run.countRead();
        file.line(data::ReportValue(moves.field("LidNo").asString()) + comma
                  + MovementWord(data::ReportValue(moves.field("LidBeweegKode").asString())) + comma
                  + ReportDate(format, moves.field("BeweegDatum").asDate()) + comma
                  + data::ReportValue(moves.field("user").asString()) + comma
                  + ReportDate(format, moves.field("datestamp").asDate()));
    }
    file.close();
}

// Writes one line for each changed dependant, not for each policy: two dependants of one member
// changed in the period give two lines with the same policy values and counts, but with their own
// change date and premium.
void DependantsMovement(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const QDate first = run.screen.dt241.date();
    const QDate last = run.screen.dt242.date();
    run.audit(QStringLiteral("Report, Policies : depen move "));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("dep_move_"), data::Stamp::MinuteSecond));
    file.line(QStringLiteral("Member, Name, Surname, Id nr, Prev, Now, Change Date, Organization, Tipe, Premium, "
                             "Pol Status, Pol Status Date, Premium "));

    data::Query changed(db, QStringLiteral("SELECT lidno, StatusDate, premie FROM afhank "
                                           "WHERE StatusDate > :from AND StatusDate < :to ORDER BY lidno, tranid"));
    // The comparison is strict, so the bound lies one minute before the first day: for 10 March it
    // is 9 March 23:59, and a change stored as 10 March 00:00 is included.
    changed.bind("from", PeriodBound(first.addDays(-1), 23, 59));
    changed.bind("to", PeriodBound(last, 23, 59));
    changed.open();

    // The selection stays open: every look-up has a query of its own.
    data::Query dependants(db);
    // A member number can have several policy rows; the one with the lowest tranid stands for them
    // all.
    data::Query policy(db, QStringLiteral("SELECT ini, sur, idno, orgid, lidtipe, `status`, initialpayment, DataDr "
                                          "FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    data::Query organisation(db);
    data::Query plan(db);
    const QLatin1Char comma(',');
    for (; !changed.eof(); changed.next()) {
        run.countRead();
        const QString lidno = changed.field("lidno").asString();
        // Reads the dependants of the whole member, not just the changed one, and counts them
        // against the same two days that bound the selection. The counts are repeated for each
        // changed dependant of a member.
        const MovementCounts counts = CountMovement(ReadDependants(dependants, lidno), first, last);
        policy.bind("lidno", lidno);
        policy.open();
        // No policy row: its fields read empty and its date as the zero date.
        const QString orgName = MovementCode(organisation, 32, policy.field("orgid").asString());
        const QString planName = MovementCode(plan, 33, policy.field("lidtipe").asString());
        // The two premium columns differ in source: the earlier one is the policy's initial
        // payment, the last one the premium of the changed dependant.
        file.line(data::ReportValue(lidno) + comma + data::ReportValue(policy.field("ini").asString()) + comma
                  + data::ReportValue(policy.field("sur").asString()) + comma
                  + data::ReportValue(policy.field("idno").asString()) + comma + QString::number(counts.before())
                  + comma + QString::number(counts.after()) + comma
                  + data::DateYmd(changed.field("StatusDate").asDate()) + comma + data::ReportValue(orgName) + comma
                  + data::ReportValue(planName) + comma
                  + data::ReportValue(policy.field("initialpayment").asString()) + comma
                  + PolicyStatusWord(data::ReportValue(policy.field("status").asString())) + comma
                  + data::DateYmd(policy.field("DataDr").asDate()) + comma
                  + data::ReportValue(changed.field("premie").asString()));
        run.keepAwake();
    }
    file.close();
}

} // namespace reports
