/*
 * Writes two reports on policy movements from `lidbeweeg`: plan changes into one file, status
 * changes into four. Both work the same way: one outer query walks the movements of the period in
 * policy order, and for each of them smaller queries, built once and bound again, fetch the
 * member, its dependants and related movements. Code descriptions come from SQL built by
 * CodeDescriptionSql, whose group parameters BindChangeGroups must fill before a query is opened.
 * Movements of another branch are dropped by HiddenByBranchLock after the member has been read,
 * since the branch is a column of the member. The column order of each line is tied by hand to the
 * heading written above it.
 */
#include "reports/changereports.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "receipts/importpaiduntil.h"
#include "reports/dependantcounts.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** The status report's pause counter starts here and pauses a second at multiples of these. */
constexpr int StatusPauseStart = 102;
// The four steps of a movement use these in the order listed. The counter is raised before it is
// tested, so the first movement sees 103 to 106. The first pause comes at 162, twice 81, in the
// last step of the fifteenth movement; 142, twice 71, falls on a step that tests for 81 and passes
// without one.
constexpr int StatusPauseTakenUp = 81;
constexpr int StatusPausePlan = 71;
constexpr int StatusPauseInForce = 71;
constexpr int StatusPauseInPeriod = 81;
constexpr int StatusPauseMs = 1000;

/** The member of a movement, the first policy row of its number; the columns given are the report's. */
QString ChangeMemberSql(const QString& columns)
{
    // All three markers are filled by one call of arg, so a "%" in the inserted text is not taken
    // for a marker. The columns must use the alias `l`, and `:lidno` is left for the caller to
    // bind for each movement.
    return QStringLiteral("SELECT %1, %2 AS paymethod, %3 AS organisation FROM lededata l WHERE l.lidno = :lidno "
                          "ORDER BY l.tranid LIMIT 1")
        .arg(columns, CodeDescriptionSql(QStringLiteral("methods"), QStringLiteral("l.betmet")),
             CodeDescriptionSql(QStringLiteral("organisations"), QStringLiteral("l.orgid")));
}

// Binds the code group numbers to those group parameters the statement really has, so one helper
// serves queries with different lookups. A query built with a further group name needs a new entry
// in this table, or that parameter stays unbound.
void BindChangeGroups(data::Query& query)
{
    const QStringList names = query.paramNames();
    const std::pair<const char*, int> groups[] = {{"methods", 3}, {"organisations", 32}, {"plans", 33}, {"statuses", 10}};
    for (const auto& [name, group] : groups)
        if (names.contains(QLatin1String(name)))
            query.bind(name, group);
}

} // namespace

QDate PlanWindowStart(const QDate& from)
{
    // Within a month a plain step back is enough: 15 March gives 14 March.
    if (from.day() > 1)
        return from.addDays(-1);
    // The day is 1 here, so going back a month lands on the first of the month before and cannot
    // be cut short. From 1 March 2024 this gives 1 February and then 28 February, so the window
    // also takes in 29 February.
    const QDate before = from.addMonths(-1);
    return receipts::MonthEndOf(before.year(), before.month(), receipts::MonthEnd::Fixed);
}

// Reads the movements first and filters in code, cheapest test first: equal descriptions, then the
// branch, then a re-joining on the same day. The dependants are read only for movements that pass
// all three.
void PlanChanges(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    run.audit(QStringLiteral("Report, Policies : Policies Changes."));
    const QDate from = run.screen.PolChangeFrom.date();
    const QDate to = run.screen.PolChangeTo.date();

    // Ordered by policy and then `tranid`, so several changes of one policy stand together in the
    // order they were recorded.
    data::Query moves(db, QStringLiteral("SELECT m.LidNo, m.BeweegDatum, m.`user`, m.currprem, m.currdep, "
                                         "%1 AS newplan, %2 AS prevplan FROM lidbeweeg m "
                                         "WHERE m.LidBeweegKode = :kind AND m.BeweegDatum > :from AND m.BeweegDatum < :to "
                                         "ORDER BY m.LidNo, m.tranid")
                              .arg(CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("m.`now`")),
                                   CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("m.prev"))));
    BindChangeGroups(moves);
    moves.bind("kind", "2");
    // Both comparisons are strict. With a period from 15 March, a movement stored as 14 March 0:00
    // is left out, while one of 14 March 9:00 is in.
    moves.bind("from", PeriodBound(PlanWindowStart(from), 0, 1));
    moves.bind("to", PeriodBound(to, 23, 59));
    moves.open();

    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("polchange_"),
                                           data::Stamp::MonthDayHourMinuteSecond));
    file.line(QStringLiteral("Member Nr , Initials, Surname, ID Nr. , Amount Dependants , Prev Dependants, Next , "
                             "Previous , Move Date , User, Paid Until,  Payment Method, Care Of, P.O.Box, City, Code, "
                             "CellPhone, Premium, Prev Premium , Organization "));

    // Apart from the code lookups, these columns show the member as it stands now; the figures of
    // the time of the change come from the movement itself.
    data::Query member(db, ChangeMemberSql(QStringLiteral("l.ini, l.sur, l.idno, l.premie, l.branch, l.bettot, "
                                                          "l.pobox, l.street, l.city, l.zip, l.opmaak")));
    BindChangeGroups(member);
    // Counts movements of any kind on that day whose new code is 8; the code is bound once, the
    // policy and day for each movement.
    data::Query rejoined(db, QStringLiteral("SELECT COUNT(*) AS n FROM lidbeweeg "
                                            "WHERE LidNo = :lidno AND BeweegDatum = :day AND `now` = :rejoined"));
    rejoined.bind("rejoined", "8");
    data::Query dependants(db);
    const QString& lock = form.login.UserLock;
    const shell::FormatSettings& format = form.login.aformat;
    const QString sep = QStringLiteral(" , ");
    for (; !moves.eof(); moves.next()) {
        run.countRead();
        const QString newPlan = moves.field("newplan").asString();
        const QString prevPlan = moves.field("prevplan").asString();
        // Descriptions are compared, not codes, so a change between two codes with the same
        // description is not reported.
        if (newPlan == prevPlan)
            continue;
        const QString lidno = moves.field("LidNo").asString();
        member.bind("lidno", lidno);
        member.open();
        // The member row must be open before this test, because the branch is read from it.
        if (HiddenByBranchLock(lock, member.field("branch").asString()))
            continue;
        const QDate moved = moves.field("BeweegDatum").asDate();
        rejoined.bind("lidno", lidno).bind("day", moved);
        rejoined.open();
        if (rejoined.field("n").asInt() > 0)
            continue;
        // Takes the period as chosen on the screen, not the start moved back by PlanWindowStart
        // that the movements were selected with.
        const int inForce = CountPlanWindow(ReadDependants(dependants, lidno), from, to);
        // Twenty values in the order of the heading. `pobox` goes under "Care Of", `street` under
        // "P.O.Box" and `opmaak` under "CellPhone". "Premium" is the member's `premie`, "Prev
        // Premium" the movement's `currprem`. A new column must be added in both places at the
        // same position.
        file.line(data::ReportValue(lidno) + sep + data::ReportValue(member.field("ini").asString()) + sep
                  + data::ReportValue(member.field("sur").asString()) + sep
                  + data::ReportValue(member.field("idno").asString()) + sep + QString::number(inForce)
                  + QStringLiteral(" ,") + data::ReportValue(moves.field("currdep").asString()) + sep
                  + data::ReportValue(newPlan) + sep + data::ReportValue(prevPlan) + sep + ReportDate(format, moved)
                  + sep + data::ReportValue(moves.field("user").asString())
                  + sep + ReportDate(format, member.field("bettot").asDate()) + sep
                  + data::ReportValue(member.field("paymethod").asString()) + sep
                  + data::ReportValue(member.field("pobox").asString()) + sep
                  + data::ReportValue(member.field("street").asString()) + sep
                  + data::ReportValue(member.field("city").asString()) + sep
                  + data::ReportValue(member.field("zip").asString()) + sep
                  + data::ReportValue(member.field("opmaak").asString()) + sep
                  + data::ReportValue(member.field("premie").asString()) + sep
                  + data::ReportValue(moves.field("currprem").asString()) + sep
                  + data::ReportValue(member.field("organisation").asString()));
        run.keepAwake();
    }
    file.close();
}

// Opens all four files and writes their headings before the first movement is read, so a file
// without movements still has its heading. Each movement then has its figures worked out once,
// goes into the common file and, by its new status, into at most one of the others.
void StatusChanges(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    ui::Desktop& desktop = form.desktop();
    run.audit(QStringLiteral("Report, Policies : Policies changes."));
    const QDate from = run.screen.StatDateFrom.date();
    const QDate to = run.screen.StatDateTo.date();

    data::Query moves(db, QStringLiteral("SELECT m.LidNo, m.`blank`, m.BeweegDatum, m.currprem, m.currdep, "
                                         "%1 AS newstatus, %2 AS prevstatus FROM lidbeweeg m "
                                         "WHERE m.LidBeweegKode = :kind AND m.BeweegDatum >= :from "
                                         "AND m.BeweegDatum < :after ORDER BY m.LidNo, m.tranid")
                              .arg(CodeDescriptionSql(QStringLiteral("statuses"), QStringLiteral("m.`now`")),
                                   CodeDescriptionSql(QStringLiteral("statuses"), QStringLiteral("m.prev"))));
    BindChangeGroups(moves);
    // Kind 3 selects the status movements here, as kind 2 selects the plan movements in
    // PlanChanges and in `planAfter`.
    moves.bind("kind", "3");
    moves.bind("from", PeriodBound(from, 0, 0));
    // The day after the period, left out by "<", so the whole last day counts: with `to` at 31
    // March, a movement of 31 March 23:59:30 is still in.
    moves.bind("after", PeriodBound(to.addDays(1), 0, 0));
    moves.open();
    run.repaint();

    const platform::Clock& clock = desktop.clock();
    // The names carry month and day but no time, so a second run on the same day uses the same
    // four names.
    const auto named = [&](const char* prefix) {
        return data::ReportFileName(clock, QString::fromLatin1(prefix), data::Stamp::MonthDay);
    };
    RunFile all(run, named("StatChange_All"));
    all.line(QStringLiteral("Member Nr , Initials , Surname , Id Nr. , Amount Dependants , Next , Previous , Movement "
                            "Date , Care Of , PO Box , City, Zip, CellPhone, Organization, Member Tipe, Payment Method, "
                            "Premium , Branch"));
    RunFile cancelled(run, named("StatChange_cancel_"));
    cancelled.line(QStringLiteral("Member Nr , Initials , Surname , Id Nr. , Not Included , Cancelled Dependants , Next , "
                                  "Previous , Movement Date , Care Of , PO Box , City, Zip, CellPhone, Organization, "
                                  "Member Tipe, Payment Method, Premium, Branch"));
    RunFile rejoined(run, named("StatChange_rejoin_"));
    rejoined.line(QStringLiteral("Member Nr , Initials , Surname , Id Nr. , Amount Dependants , New Amount Dependants , "
                                 "Next , Previous , Movement Date , Care Of , PO Box , City, Zip, CellPhone, "
                                 "Organization, Member Tipe, Payment Method, Premium, Branch, Age, Recruiter"));
    RunFile deceased(run, named("StatChange_deceased_"));
    deceased.line(QStringLiteral("Member Nr , Initials , Surname , Id Nr. , Amount Dependants , Cancelled Dependants , "
                                 "Next , Previous , Movement Date , Care Of , PO Box , City, Zip, CellPhone, "
                                 "Organization, Member Tipe, Payment Method, Premium , Branch"));

    // The inner arg fills the plan lookup before the text is handed to ChangeMemberSql, which has
    // a "%1" of its own.
    data::Query member(db, ChangeMemberSql(QStringLiteral("l.ini, l.sur, l.idno, l.initialpayment, l.branch, l.pobox, "
                                                          "l.street, l.city, l.zip, l.opmaak, l.gebdat, l.joindat, "
                                                          "l.recruiter, %1 AS plan")
                                               .arg(CodeDescriptionSql(QStringLiteral("plans"),
                                                                       QStringLiteral("l.lidtipe")))));
    BindChangeGroups(member);
    // Turns a bare plan code into its description without reading a policy. The group is bound
    // here once, `:code` for each movement that needs it.
    data::Query planOfCode(db, QStringLiteral("SELECT %1 AS plan").arg(CodeDescriptionSql(QStringLiteral("plans"),
                                                                                          QStringLiteral(":code"))));
    BindChangeGroups(planOfCode);
    // The earliest plan change after the period holds, as its previous plan, the plan the period ended on.
    data::Query planAfter(db, QStringLiteral("SELECT %1 AS plan FROM lidbeweeg m WHERE m.LidNo = :lidno AND "
                                             "m.LidBeweegKode = :kind AND m.BeweegDatum > :to "
                                             "ORDER BY m.BeweegDatum, m.tranid LIMIT 1")
                                  .arg(CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("m.prev"))));
    BindChangeGroups(planAfter);
    // The bound is 0:00 of the last day, so a plan change stored with that very time still belongs
    // to the period and is not picked.
    planAfter.bind("kind", "2").bind("to", PeriodBound(to, 0, 0));
    data::Query dependants(db);

    const QString& lock = form.login.UserLock;
    const shell::FormatSettings& format = form.login.aformat;
    const QDate today = clock.now().date();
    const QString sep = QStringLiteral(" , ");
    const QLatin1Char comma(',');
    int counter = StatusPauseStart;
    // Shared by the four steps of each movement; the counter runs on from one movement to the next
    // and is not reset.
    const auto step = [&](int every) {
        if (++counter % every == 0)
            run.pause(StatusPauseMs);
    };
    for (; !moves.eof(); moves.next()) {
        run.countRead();
        step(StatusPauseTakenUp);
        const QString lidno = moves.field("LidNo").asString();
        member.bind("lidno", lidno);
        member.open();
        const int blank = moves.field("blank").asInt();
        QString memberPlan = member.field("plan").asString();
        // A `blank` above 0 is read as the code of the plan to show, except for 3 and 8, which
        // keep the member's present plan just as 0 does. With 12 the description of plan 12 is
        // shown.
        if (blank > 0 && blank != 8 && blank != 3) {
            planOfCode.bind("code", QString::number(blank));
            planOfCode.open();
            memberPlan = planOfCode.field("plan").asString();
        }
        planAfter.bind("lidno", lidno);
        planAfter.open();
        // Without a later change the present plan is also the one the period ended on. For a
        // period to 31 March with changes from A to B on 5 April and from B to C on 9 May, the
        // April row is taken and gives A.
        const QString planAtEnd = planAfter.eof() ? member.field("plan").asString() : planAfter.field("plan").asString();
        step(StatusPausePlan);
        // The age is that of today, not of the day of the movement.
        const QString age = AgeText(member.field("gebdat").asDate(), today);
        const WindowCounts counts = CountStatusWindow(ReadDependants(dependants, lidno), from, to);
        step(StatusPauseInForce);
        step(StatusPauseInPeriod);
        const int currprem = moves.field("currprem").asInt();
        const int currdep = moves.field("currdep").asInt();
        // A recorded premium of 0 or 1 counts as none, and the member's initial payment is used
        // instead; 2 and above are taken as recorded. Among the four files this figure goes only
        // into the cancelled one.
        const QString premium = currprem >= 2 ? QString::number(currprem) : member.field("initialpayment").asString();
        // The same threshold for dependants: a recorded 5 is written as 5, while 0 or 1 gives way
        // to the number counted as cancelled in the period.
        const QString dependantsFigure = QString::number(currdep >= 2 ? currdep : counts.cancelled);
        run.keepAwake();
        // Placed after the lookups and steps, so hidden movements also advance the pause counter
        // and keep the session awake.
        if (HiddenByBranchLock(lock, member.field("branch").asString()))
            continue;

        const QString newStatus = moves.field("newstatus").asString();
        // The shared pieces of a line carry their own separators: `head`, `moved` and `method` end
        // with one, `method` and `tail` begin with one. The plan therefore goes between `moved`
        // and `method` with nothing added.
        const QString head = data::ReportValue(lidno) + sep + data::ReportValue(member.field("ini").asString()) + sep
                             + data::ReportValue(member.field("sur").asString()) + sep
                             + data::ReportValue(member.field("idno").asString()) + sep;
        const QString moved = data::ReportValue(newStatus) + sep
                              + data::ReportValue(moves.field("prevstatus").asString()) + sep
                              + ReportDate(format, moves.field("BeweegDatum").asDate()) + comma
                              + data::ReportJoin({member.field("pobox").asString(), member.field("street").asString(),
                                                  member.field("city").asString(), member.field("zip").asString(),
                                                  member.field("opmaak").asString(),
                                                  member.field("organisation").asString()},
                                                 sep)
                              + sep;
        const QString method = sep + data::ReportValue(member.field("paymethod").asString()) + sep;
        const QString tail = sep + data::ReportValue(member.field("branch").asString()) + sep + age;
        const QString initialPayment = member.field("initialpayment").asString();
        const QString inForce = QString::number(counts.inForce);
        // The description must match exactly, capitals included; after a change of wording in the
        // code table the movement would go into the common file only.
        const bool isRejoined = newStatus == QLatin1String("RE-JOINED");
        // A re-joined policy shows the plan it had at the end of the period, any other movement
        // the plan chosen through `blank`.
        all.line(head + inForce + sep + moved + data::ReportValue(isRejoined ? planAtEnd : memberPlan) + method + initialPayment + tail);
        // Other statuses stay in the common file alone. Deceased has the dependants in force and
        // then the dependants figure.
        if (newStatus == QLatin1String("DECEASED"))
            deceased.line(head + inForce + sep + dependantsFigure + sep + moved + data::ReportValue(memberPlan) + method + initialPayment
                          + tail);
        else if (newStatus == QLatin1String("CANCELLED"))
            cancelled.line(head + QString::number(counts.notIncluded) + sep + dependantsFigure + sep + moved
                           + data::ReportValue(memberPlan) + method + premium + tail + comma
                           + ReportDate(format, member.field("joindat").asDate()));
        else if (isRejoined)
            rejoined.line(head + QString::number(counts.rejoined) + sep + inForce + sep + moved + data::ReportValue(planAtEnd) + method
                          + initialPayment + tail + comma + data::ReportValue(member.field("recruiter").asString()));
    }
    all.close();
    cancelled.close();
    rejoined.close();
    deceased.close();
}

} // namespace reports
