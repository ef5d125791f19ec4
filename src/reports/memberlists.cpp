/*
 * Writes two comma-separated policy lists: the policies in force with their addresses, and the
 * policies that joined in a period. Both functions take the same path: an audit call, one outer
 * selection that stays open, a report file made once that selection has opened, then one line a
 * policy, completed by look-up queries that are built before the loop and rebound inside it. Code
 * descriptions come as SQL fragments whose group parameters must be bound before the query opens.
 * A policy outside a branch-tied operator's branch is read and counted but gets no line.
 */
#include "reports/memberlists.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** The addresses report pauses half a second whenever its policy counter reaches a multiple of this. */
constexpr int AddressesPauseEvery = 41;
constexpr int AddressesPauseMs = 500;

/** A branch-tied operator (three or more characters) sees that branch's policies only. */
bool ListHidden(const QString& userLock, const QString& policyBranch)
{
    // The comparison is exact and case-sensitive: a lock of "ABC" hides policies of "abc" and
    // those with no branch. A lock of two characters, or an empty one, hides nothing.
    return userLock.size() >= 3 && policyBranch != userLock;
}

// Binds the code groups behind the description fragments. The queries here use different subsets
// of the four parameters, so each is bound only where the query names it: the address list has no
// statuses, and the plan-change look-up has plans alone. The names must match those given to
// CodeDescriptionSql, so a fragment with a new name needs an entry here. Groups 32 and 33 are the
// same ones DependantsMovement looks up for organisation and plan.
void BindListGroups(data::Query& query)
{
    const QStringList names = query.paramNames();
    const std::pair<const char*, int> groups[] = {{"methods", 3}, {"statuses", 10}, {"organisations", 32}, {"plans", 33}};
    for (const auto& [name, group] : groups)
        if (names.contains(QLatin1String(name)))
            query.bind(name, group);
}

} // namespace

// Walks the selected policies and runs two look-ups for each, one for the deduction row and one
// for the notes that decide the payment method. The selection takes policy rows, not members, so a
// member number with two rows in force gets two lines, in tranid order.
void AllAddresses(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    // Called before the selection opens, so the audit call is made even when the selection then
    // fails.
    run.audit(QStringLiteral("Report, Policies : All active policies addresses."));

    // The multi-argument form of arg fills its places in one pass, so a percent sign inside a
    // fragment is not taken for another place. The fragments must stay in the order of %1 to %3:
    // organisation, plan, method.
    data::Query policies(db, QStringLiteral("SELECT l.LIDNO, l.email, l.bettot, l.INI, l.SUR, l.SHORTNAME, l.POBOX, "
                                            "l.STREET, l.CITY, l.ZIP, l.idno, l.branch, l.cardsprinted, "
                                            "l.initialpayment, %1 AS orgtipe, %2 AS liddtipe, l.opmaak, %3 AS betmeth "
                                            "FROM lededata l WHERE l.`status` IN (:active, :rejoined, :suspended) "
                                            "ORDER BY l.LIDNO, l.tranid")
                                 .arg(CodeDescriptionSql(QStringLiteral("organisations"), QStringLiteral("l.orgid")),
                                      CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("l.lidtipe")),
                                      CodeDescriptionSql(QStringLiteral("methods"), QStringLiteral("l.betmet"))));
    BindListGroups(policies);
    // These three codes are the ones in force; paid-up, cancelled and deceased policies ("4", "6"
    // and "7" in PolicyStatusWord) stay out.
    policies.bind("active", "3").bind("rejoined", "8").bind("suspended", "9");
    policies.open();

    // The file is made once the selection stands: a failing selection leaves none.
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("AllAdd_"), data::Stamp::MonthDay));
    file.line(QStringLiteral("Member No, Initials, Surname, Title, Care Off, P.O.Box, City, Zip , Organization, "
                             "Member Tipe, CellPhone, Payment Method, Paid Until, Id Nr , Branch, Cards Printed, "
                             "Pay Amount, Emp Name 1, Emp Name 2, Sal Nr, e-mail"));

    // Takes only the row with the lowest tranid, so a member with several deduction rows still
    // gives one line a policy.
    data::Query deduction(db, QStringLiteral("SELECT EmpName1, EmpName2, SalNr, Kere FROM tbldebitorder "
                                             "WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    // A plain count returns one row even when no note matches, so its value can be read without an
    // end test.
    data::Query pensionNotes(db, QStringLiteral("SELECT COUNT(*) AS n FROM tblcomments WHERE LidNo = :lidno "
                                                "AND (TranDescr LIKE :auth OR TranDescr LIKE :pens)"));
    // Both patterns are bound once and hold for the whole run; the loop changes only the member
    // number. A note must begin with the word: "Pension form" counts, "Old pension" does not.
    pensionNotes.bind("auth", "Auth%").bind("pens", "Pens%");
    const QString& lock = form.login.UserLock;
    const shell::FormatSettings& format = form.login.aformat;
    int counter = 0;
    for (; !policies.eof(); policies.next()) {
        run.countRead();
        // The counter rises before the test, so the first pause comes at policy 41 and the next at
        // 82. Hidden policies count too, because the branch is tested further down.
        if (++counter % AddressesPauseEvery == 0)
            run.pause(AddressesPauseMs);
        run.repaint();
        const QString lidno = policies.field("LIDNO").asString();
        deduction.bind("lidno", lidno);
        deduction.open();
        pensionNotes.bind("lidno", lidno);
        pensionNotes.open();
        // A single matching note is enough to replace the method stored on the policy.
        const QString method = pensionNotes.field("n").asInt() > 0 ? QStringLiteral("Pensioners")
                                                                    : policies.field("betmeth").asString();
        if (ListHidden(lock, policies.field("branch").asString()))
            continue;
        // No deduction row: its fields read empty.
        file.line(data::ReportJoin({lidno,
                                    policies.field("INI").asString(),
                                    policies.field("SUR").asString(),
                                    policies.field("SHORTNAME").asString(),
                                    policies.field("POBOX").asString(),
                                    policies.field("STREET").asString(),
                                    policies.field("CITY").asString(),
                                    policies.field("ZIP").asString(),
                                    policies.field("orgtipe").asString(),
                                    policies.field("liddtipe").asString(),
                                    policies.field("opmaak").asString(),
                                    method,
                                    ReportDate(format, policies.field("bettot").asDate()),
                                    policies.field("idno").asString(),
                                    policies.field("branch").asString(),
                                    policies.field("cardsprinted").asString(),
                                    policies.field("initialpayment").asString(),
                                    deduction.field("EmpName1").asString(),
                                    deduction.field("EmpName2").asString(),
                                    deduction.field("SalNr").asString(),
                                    deduction.field("Kere").asString(),
                                    policies.field("email").asString()}));
        run.keepAwake();
    }
    file.close();
}

// Lists each member number once, using the row with the lowest tranid among those that joined in
// the period: of rows 12 and 40, row 12 gives the line. The dependant count and the plan at
// joining come from look-ups. The other values are those the policy row holds now.
void NewMembers(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    run.audit(QStringLiteral("Report, Policies : New members."));
    const QDate from = run.screen.NewMemFrom.date();
    const QDate to = run.screen.NewMemTo.date();
    // One upper bound serves the outer selection, its subselect and the dependant count, so
    // policies and dependants are cut off at the same moment.
    const QDateTime toBound = PeriodBound(to, 23, 59);

    // One row a member number: its first policy row in the period.
    data::Query policies(db, QStringLiteral("SELECT l.LIDNO, l.idno, l.initialpayment, l.premie, l.branch, "
                                            "l.recruiter, l.joindat, l.INI, l.SUR, l.AANTAFH, l.pobox, l.street, "
                                            "l.city, l.zip, l.opmaak, l.gebdat, %1 AS stats, %2 AS organ, "
                                            "%3 AS betmeth, %4 AS memtype FROM lededata l "
                                            "WHERE l.joindat > :from AND l.joindat < :to AND l.tranid = "
                                            "(SELECT MIN(f.tranid) FROM lededata f WHERE f.LIDNO = l.LIDNO "
                                            "AND f.joindat > :from AND f.joindat < :to) ORDER BY l.LIDNO")
                                 .arg(CodeDescriptionSql(QStringLiteral("statuses"), QStringLiteral("l.`status`")),
                                      CodeDescriptionSql(QStringLiteral("organisations"), QStringLiteral("l.orgid")),
                                      CodeDescriptionSql(QStringLiteral("methods"), QStringLiteral("l.betmet")),
                                      CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("l.lidtipe"))));
    BindListGroups(policies);
    // The comparison is strict, so the bound is moved back a day: with 10 March chosen it is 9
    // March 00:00, and a join date of 10 March 00:00 passes. Both names appear in the outer query
    // and in its subselect, and must mean the same period in both or the row picked could differ.
    policies.bind("from", PeriodBound(from.addDays(-1), 0, 0)).bind("to", toBound);
    policies.open();
    run.repaint();

    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("NewMem_"), data::Stamp::MinuteSecond));
    file.line(QStringLiteral("Member Nr, Join Date , Initials , Surname , Id Nr. , Amount Dependants , Total Premie , "
                             "Status , Organization , Policy, Care Off, P.O.Box, City, PO Code, CellPhone, Payment "
                             "Method, Premie, Branch, Recruiter, Age"));

    // Has no lower bound: dependants who joined before the period count as well, as long as they
    // joined before its end.
    data::Query dependants(db, QStringLiteral("SELECT COUNT(*) AS n FROM afhank WHERE lidno = :lidno AND joindate < :to"));
    dependants.bind("to", toBound);
    // The plan held before the first plan change after joining.
    data::Query firstChange(db, QStringLiteral("SELECT %1 AS prevplan FROM lidbeweeg m WHERE m.LidNo = :lidno "
                                               "AND m.LidBeweegKode = :kind AND m.BeweegDatum > :joined "
                                               "ORDER BY m.BeweegDatum, m.tranid LIMIT 1")
                                    .arg(CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("m.prev"))));
    BindListGroups(firstChange);
    // Kind "2" is a plan change, the code MovementWord writes as "Plan Change"; status movements
    // must stay out, as their previous value is not a plan.
    firstChange.bind("kind", "2");
    const QString& lock = form.login.UserLock;
    const shell::FormatSettings& format = form.login.aformat;
    // Read once, so the ages of one report are all measured against the same day, even when the
    // run passes midnight.
    const QDate today = form.desktop().clock().now().date();
    const QString sep = QStringLiteral(" , ");
    for (; !policies.eof(); policies.next()) {
        run.countRead();
        const QString lidno = policies.field("LIDNO").asString();
        const QDate joined = policies.field("joindat").asDate();
        dependants.bind("lidno", lidno);
        dependants.open();
        firstChange.bind("lidno", lidno).bind("joined", joined);
        firstChange.open();
        // A policy that joined on plan A and moved to B and then C holds C now, but its first
        // change has A as the previous value, so A is written. Without a later change the current
        // plan is still the one joined on.
        const QString plan = firstChange.eof() ? policies.field("memtype").asString()
                                               : firstChange.field("prevplan").asString();
        run.repaint();
        if (ListHidden(lock, policies.field("branch").asString()))
            continue;
        // The twenty values stand in the order of the twenty headings above; adding or moving one
        // means doing the same to the heading line.
        file.line(data::ReportJoin({lidno,
                                    ReportDate(format, joined),
                                    policies.field("INI").asString(),
                                    policies.field("SUR").asString(),
                                    policies.field("idno").asString(),
                                    QString::number(dependants.field("n").asInt()),
                                    QString::number(policies.field("initialpayment").asInt()),
                                    policies.field("stats").asString(),
                                    policies.field("organ").asString(),
                                    plan,
                                    policies.field("pobox").asString(),
                                    policies.field("street").asString(),
                                    policies.field("city").asString(),
                                    policies.field("zip").asString(),
                                    policies.field("opmaak").asString(),
                                    policies.field("betmeth").asString(),
                                    policies.field("premie").asString(),
                                    policies.field("branch").asString(),
                                    policies.field("recruiter").asString(),
                                    MemberAgeText(policies.field("gebdat").asDate(), today)},
                                   sep));
        run.keepAwake();
    }
    file.close();
}

} // namespace reports
