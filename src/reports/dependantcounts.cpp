/*
 * Reads a member's dependants into memory once and derives the report counts from those rows
 * without further statements. ReadDependants comes first; its rows then go to CountMovement,
 * CountStatusWindow or CountPlanWindow, which share no state and can run in any order. Days become
 * date-times, mostly at midnight, so a status date later on the closing day can fall outside a
 * bound. The two window counts start from the same in-force count, DepInForceOf, so a change there
 * moves both reports.
 */
#include "reports/dependantcounts.h"

#include "data/query.h"

namespace reports {

namespace {

/** The status as the server compares it: without regard to case, trailing blanks ignored. */
QString DependantWord(const QString& status)
{
    // Only trailing blanks go: "Active  " becomes "ACTIVE", while a leading blank stays and keeps
    // the word from matching.
    qsizetype end = status.size();
    while (end > 0 && status[end - 1] == QLatin1Char(' '))
        --end;
    return status.left(end).toUpper();
}

// Compares exactly, so the caller passes a word already put through DependantWord.
bool DepIsOneOf(const QString& word, std::initializer_list<QLatin1StringView> words)
{
    for (QLatin1StringView w : words)
        if (word == w)
            return true;
    return false;
}

// A missing date meets no bound, as a NULL meets none in a statement.
bool DepBefore(const QDateTime& value, const QDateTime& bound) { return value.isValid() && value < bound; }
bool DepAfter(const QDateTime& value, const QDateTime& bound) { return value.isValid() && value > bound; }
bool DepAtOrBefore(const QDateTime& value, const QDateTime& bound) { return value.isValid() && value <= bound; }
bool DepAtOrAfter(const QDateTime& value, const QDateTime& bound) { return value.isValid() && value >= bound; }

QDateTime DepDayAt(const QDate& day, int hour, int minute) { return QDateTime(day, QTime(hour, minute)); }

// These must stay upper case without trailing blanks, because they are compared with the result of
// DependantWord.
constexpr QLatin1StringView DepActive{"ACTIVE"};
constexpr QLatin1StringView DepRejoined{"RE-JOINED"};
constexpr QLatin1StringView DepCancelled{"CANCELLED"};
constexpr QLatin1StringView DepDeceased{"DECEASED"};
constexpr QLatin1StringView DepFullyPaidUp{"FULLY PAID UP"};
constexpr QLatin1StringView DepSuspended{"SUSPENDED"};

/** The in-force count that the plan and status reports share (their selections A and B). */
int DepInForceOf(std::span<const DependantRow> dependants, const QDateTime& from, const QDateTime& to, int* notIncluded)
{
    int inForce = 0;
    for (const DependantRow& row : dependants) {
        const QString word = DependantWord(row.status);
        if (DepAtOrBefore(row.statusDate, from)) {
            if (notIncluded)
                ++*notIncluded;
            if (DepIsOneOf(word, {DepFullyPaidUp, DepActive, DepRejoined, DepSuspended}))
                ++inForce;
            else if (word == DepCancelled && DepAfter(row.statusDate, to))
                ++inForce;
        }
        // The two additions are independent, so one dependant can add 2. For 1 to 31 March, one
        // who joined on 10 March and was cancelled on 5 April adds 2; one who joined in February
        // with the same cancellation adds 1; one who joined in February and was cancelled on 31
        // March at 00:00 adds none.
        if (DepAtOrAfter(row.statusDate, to) && DepBefore(row.joined, to) && word == DepCancelled) {
            if (DepAfter(row.joined, from))
                ++inForce;
            if (DepAfter(row.statusDate, to))
                ++inForce;
        }
    }
    return inForce;
}

} // namespace

std::vector<DependantRow> ReadDependants(data::Query& query, const QString& lidno)
{
    // The text is set only on a fresh query, so a caller can pass the same one for member after
    // member and only the binding changes.
    if (query.sql().isEmpty())
        query.setSql(QStringLiteral("SELECT `status`, joindate, StatusDate FROM afhank WHERE lidno = :lidno ORDER BY tranid"));
    query.bind("lidno", lidno);
    query.open();
    std::vector<DependantRow> rows;
    rows.reserve(std::size_t(query.recordCount()));
    for (; !query.eof(); query.next()) {
        // The numbers follow the column order of the SELECT. A NULL date becomes an invalid
        // QDateTime, which the Dep comparisons reject; any real date in its place would meet some
        // of the bounds.
        const data::Field joined = query.field(1);
        const data::Field status = query.field(2);
        rows.push_back({query.field(0).asString(), joined.isNull() ? QDateTime() : joined.asDateTime(),
                        status.isNull() ? QDateTime() : status.asDateTime()});
    }
    query.close();
    return rows;
}

MovementCounts CountMovement(std::span<const DependantRow> dependants, const QDate& first, const QDate& last)
{
    // For 1 to 31 March, s is 1 March, p 28 February (29 in a leap year), q 30 March and e 31
    // March, each at 00:00; only eEvening reaches to 23:59.
    const QDateTime s = DepDayAt(first, 0, 0);
    const QDateTime p = DepDayAt(first.addDays(-1), 0, 0);
    const QDateTime q = DepDayAt(last.addDays(-1), 0, 0);
    const QDateTime e = DepDayAt(last, 0, 0);
    const QDateTime eEvening = DepDayAt(last, 23, 59);
    MovementCounts counts;
    for (const DependantRow& row : dependants) {
        const QString word = DependantWord(row.status);
        const bool inForce = DepIsOneOf(word, {DepActive, DepRejoined});
        const bool ended = DepIsOneOf(word, {DepCancelled, DepDeceased});
        // A dependant enters at most one of the four counts: the status words separate a and c
        // from b and d, the status date on either side of p separates a from c, and the join date
        // separates b from d. A status date exactly at p enters neither a nor c.
        if (inForce && DepBefore(row.joined, s) && DepBefore(row.statusDate, p))
            ++counts.a;
        if (ended && DepBefore(row.joined, p) && DepAfter(row.statusDate, p) && DepBefore(row.statusDate, eEvening))
            ++counts.b;
        if (inForce && DepBefore(row.joined, e) && DepAfter(row.statusDate, p) && DepBefore(row.statusDate, e))
            ++counts.c;
        // The status date has no upper bound here. With the March days, one who joined on 10 March
        // counts if cancelled on 31 March or in May, but not if cancelled on 15 March.
        if (ended && DepAfter(row.joined, s) && DepBefore(row.joined, e) && DepAfter(row.statusDate, q))
            ++counts.d;
    }
    return counts;
}

WindowCounts CountStatusWindow(std::span<const DependantRow> dependants, const QDate& from, const QDate& to)
{
    const QDateTime f = DepDayAt(from, 0, 0);
    const QDateTime t = DepDayAt(to, 0, 0);
    WindowCounts counts;
    counts.inForce = DepInForceOf(dependants, f, t, &counts.notIncluded);
    for (const DependantRow& row : dependants) {
        // An invalid date fails its comparison, so a dependant lacking either date is skipped. A
        // status date of 31 March 00:00 is still inside a window ending that day; 31 March 10:00
        // is not.
        if (!DepBefore(row.joined, t) || !DepAtOrAfter(row.statusDate, f) || !DepAtOrBefore(row.statusDate, t))
            continue;
        const QString word = DependantWord(row.status);
        if (word == DepCancelled)
            ++counts.cancelled;
        else if (word == DepRejoined)
            ++counts.rejoined;
    }
    return counts;
}

int CountPlanWindow(std::span<const DependantRow> dependants, const QDate& from, const QDate& to)
{
    const QDateTime f = DepDayAt(from, 0, 0);
    const QDateTime t = DepDayAt(to, 0, 0);
    // The not-included count is not wanted here, hence the null pointer.
    int inForce = DepInForceOf(dependants, f, t, nullptr);
    // Adds to what DepInForceOf may already have counted: for 1 to 31 March, one who joined on 10
    // March counts once if cancelled on 15 March, but twice if cancelled on 31 March at 00:00.
    for (const DependantRow& row : dependants)
        if (DepBefore(row.joined, t) && DepAfter(row.statusDate, f) && DepAtOrBefore(row.statusDate, t)
            && DependantWord(row.status) == DepCancelled)
            ++inForce;
    return inForce;
}

} // namespace reports
