/*
 * Writes one of three CSV lists of dependants picked by relationship code and age in days. RulesOf
 * turns the requested list into limits, which OverAgeDependants binds into a single joined query
 * of dependants and members. The rows arrive sorted by member number and are taken one ahead, so
 * that neighbouring rows of one member fold into one line. A second query, bound anew for each
 * line, finds the member's latest receipt. The folding relies on the sort order: rows of a member
 * that were not adjacent would end up on separate lines.
 */
#include "reports/overagedependants.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "members/memberrules.h"
#include "reports/reportformats.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <array>
#include <limits>
#include <optional>

namespace reports {

namespace {

/** The lists pause a second whenever their counter, from 3, reaches a multiple of this. */
constexpr int OverAgePauseStart = 3;
// With the counter starting at 3, the first pause falls on the 50th count (3 + 50 = 53) and later
// ones 53 counts apart.
constexpr int OverAgePauseEvery = 53;
constexpr int OverAgePauseMs = 1000;
/** Dependants of a member on one line. */
constexpr int OverAgeSlots = 5;

struct OverAgeRules
{
    const char* relationshipA;
    const char* relationshipB;
    /** The age in days lies strictly between these (or is negative). */
    qint64 moreThanDays;
    qint64 lessThanDays;
    /** The latest receipt: the first of all newest first, or the last of all oldest first. */
    bool newestFirst;
    const char* prefix;
};

// The child lists overlap by one day: at 7666 days a child passes both 7666 > 7665 and 7666 <
// 7667, so it is on each of them.
OverAgeRules RulesOf(OverAgeList list)
{
    constexpr qint64 noLimit = std::numeric_limits<qint32>::max();
    switch (list) {
    case OverAgeList::ChildOver21:
        return {"2", "7", 7665, noLimit, true, "ChildOlder21_"};
    case OverAgeList::StudentOver21:
        return {"6", "6", 7665, noLimit, false, "StudentOlder25_"};
    case OverAgeList::ChildAlmost21:
        break;
    }
    return {"2", "7", 7603, 7667, true, "ChildAlmost21_"};
}

/** A row of the selection: a dependant with its member. */
struct OverAgeRow
{
    // Filled by position in ReadOverAgeRow. As these are all strings, a change of order here
    // without the same change there still compiles and puts values into the wrong columns.
    QString lidno, ini, sur, depIni, depSur, depStatus, plan, organisation, pobox, street, city, zip, cell, method,
        branch;
    QDate birth;
};

OverAgeRow ReadOverAgeRow(const data::Query& q)
{
    return {q.field("LIDNO").asString(),  q.field("INI").asString(),    q.field("SUR").asString(),
            q.field("depini").asString(), q.field("depsur").asString(), q.field("depstatus").asString(),
            q.field("plan").asString(),   q.field("organ").asString(),  q.field("pobox").asString(),
            q.field("street").asString(), q.field("city").asString(),   q.field("zip").asString(),
            q.field("opmaak").asString(), q.field("betmeth").asString(), q.field("branch").asString(),
            q.field("GEBDAT").asDate()};
}

/** Only an active or re-joined dependant opens a line; a suspended one may still fill a later slot. */
bool OpensLine(const QString& status)
{
    // Only the stored word is raised to capitals, so the constants must be in capitals themselves
    // to match.
    const QString word = status.toUpper();
    return word == QLatin1String(members::word::Active) || word == QLatin1String(members::word::ReJoined);
}

} // namespace

// Each pass of the main loop takes one row as the start of a line, gathers the member's following
// rows, looks up the receipt and writes. A member with seven active dependants gets two lines, of
// five and of two, because the sixth row starts a new pass.
void OverAgeDependants(ReportRun& run, OverAgeList list)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const OverAgeRules rules = RulesOf(list);
    run.audit(QStringLiteral("Report, Policies : Children older then 21."));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QString::fromLatin1(rules.prefix),
                                           data::Stamp::MonthDay));
    file.line(QStringLiteral("Member No, Initials, Surname, Dependant Initials, Dependant Surname, Dependant DOB, "
                             "Member Tipe, Organization, Care Off, P.O. Box, City, Zip, CellPhone, Age, Payment "
                             "Method, branch"));

    // The age in days is the server's: from the birth date to its today.
    data::Query rows(db, QStringLiteral("SELECT l.LIDNO, l.INI, l.SUR, a.INI AS depini, a.SUR AS depsur, a.GEBDAT, "
                                        "a.`status` AS depstatus, l.branch, l.pobox, l.street, l.city, l.zip, "
                                        "l.opmaak, %1 AS plan, %2 AS organ, %3 AS betmeth "
                                        "FROM afhank a JOIN lededata l ON l.LIDNO = a.LidNo "
                                        "WHERE l.`status` IN (:active, :rejoined) AND a.VERWSKAP IN (:relA, :relB) "
                                        "AND ((DATEDIFF(CURDATE(), a.GEBDAT) > :moreThan "
                                        "AND DATEDIFF(CURDATE(), a.GEBDAT) < :lessThan) "
                                        "OR DATEDIFF(CURDATE(), a.GEBDAT) < 0) "
                                        "AND a.`status` IN (:depActive, :depRejoined, :depSuspended) "
                                        "ORDER BY l.LIDNO, a.tranid, l.tranid")
                             .arg(CodeDescriptionSql(QStringLiteral("plans"), QStringLiteral("l.lidtipe")),
                                  CodeDescriptionSql(QStringLiteral("organisations"), QStringLiteral("l.orgid")),
                                  CodeDescriptionSql(QStringLiteral("methods"), QStringLiteral("l.betmet"))));
    rows.bind("plans", 33).bind("organisations", 32).bind("methods", 3);
    rows.bind("active", "3").bind("rejoined", "8");
    rows.bind("relA", rules.relationshipA).bind("relB", rules.relationshipB);
    // A birth date after the server's today gives a negative difference and passes whatever these
    // limits are. A NULL birth date makes both halves of the age test NULL, so that dependant is
    // left out.
    rows.bind("moreThan", rules.moreThanDays).bind("lessThan", rules.lessThanDays);
    rows.bind("depActive", members::word::Active)
        .bind("depRejoined", members::word::ReJoined)
        .bind("depSuspended", members::word::Suspended);
    rows.open();

    // Both forms end on the same receipt: the highest date and, within it, the highest `tranid`.
    // The first fetches that row alone; the second reaches it as the last of all the member's
    // rows.
    data::Query receipts(db, rules.newestFirst
                                 ? QStringLiteral("SELECT KWITNO, `Operator`, DATUM FROM lidkwit WHERE lidno = :lidno "
                                                  "ORDER BY DATUM DESC, tranid DESC LIMIT 1")
                                 : QStringLiteral("SELECT KWITNO, `Operator`, DATUM FROM lidkwit WHERE lidno = :lidno "
                                                  "ORDER BY DATUM, tranid"));
    const shell::FormatSettings& format = form.login.aformat;
    const QDate today = form.desktop().clock().now().date();
    const QString sep = QStringLiteral(" , ");
    int counter = OverAgePauseStart;
    // Counts steps, not rows: one for a row taken as the start of a line, another once its receipt
    // is read. When no row is skipped, 25 written lines make the 50 counts to the first pause.
    const auto count = [&] {
        if (++counter % OverAgePauseEvery == 0)
            run.pause(OverAgePauseMs);
    };
    // One row read ahead: the row after a group opens the next.
    std::optional<OverAgeRow> next;
    const auto take = [&]() -> std::optional<OverAgeRow> {
        if (rows.eof())
            return std::nullopt;
        OverAgeRow row = ReadOverAgeRow(rows);
        rows.next();
        return row;
    };
    next = take();
    while (next) {
        const OverAgeRow first = *next;
        run.countRead();
        count();
        const QString age = AgeText(first.birth, today);
        // Moves on before the status test, so that the `continue` below cannot meet the same row
        // again. After a skipped suspended dependant, the next row of the same member gets its own
        // chance to open the line.
        next = take();
        if (!OpensLine(first.depStatus))
            continue;
        std::array<QString, OverAgeSlots> places;
        const auto slotOf = [&](const OverAgeRow& r) {
            return data::ReportValue(r.depIni + QLatin1Char(' ') + r.depSur) + sep + ReportDate(format, r.birth);
        };
        places[0] = slotOf(first);
        // Stops at the fifth place, at the end of the rows or at another member; the row that ends
        // it stays in `next` for the following pass.
        for (int filled = 1; filled < OverAgeSlots && next && next->lidno == first.lidno; ++filled) {
            places[std::size_t(filled)] = slotOf(*next);
            // Counted when placed, not when read ahead, so no row is counted twice.
            run.countRead();
            next = take();
        }

        receipts.bind("lidno", first.lidno);
        receipts.open();
        // Fresh for each line, so a member without receipts does not show those of the member
        // before.
        QString number, cashier;
        QDate paid;
        for (; !receipts.eof(); receipts.next()) {
            number = receipts.field("KWITNO").asString();
            cashier = receipts.field("Operator").asString();
            paid = receipts.field("DATUM").asDate();
        }
        receipts.close();
        count();

        const auto v = [](const QString& value) { return data::ReportValue(value); };
        file.line(v(first.lidno) + sep + v(first.ini) + sep + v(first.sur) + sep + v(first.depIni) + sep
                  + v(first.depSur) + sep + ReportDate(format, first.birth) + sep + v(first.plan) + sep
                  + v(first.organisation) + sep + v(first.pobox) + sep + v(first.street) + sep + v(first.city) + sep
                  + v(first.zip) + sep + v(first.cell) + sep + age + sep + v(first.method) + sep + v(first.depStatus)
                  + sep + v(first.branch) + sep + places[0] + sep + places[1] + sep + places[2] + sep + places[3] + sep
                  + places[4] + sep + v(number) + sep + v(cashier) + sep + ReportDate(format, paid));
        run.keepAwake();
    }
    file.close();
}

} // namespace reports
