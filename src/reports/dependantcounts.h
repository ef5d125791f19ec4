#pragma once

// The counts of a member's dependants that the movement reports write,
// taken over the member's dependant rows read once (ReadDependants), so
// that a movement costs one statement for them however many counts it
// writes. Every comparison is as the reports define it: strict where they
// say "before" and "after"; a dependant without a date meets no bound.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <span>
#include <vector>

namespace data {
class Query;
}

namespace reports {

/** One `afhank` row as the counts read it. */
struct DependantRow
{
    QString status;       ///< `status`, an upper-case word ("ACTIVE", "CANCELLED", ...)
    QDateTime joined;     ///< `joindate`; invalid when none is stored
    QDateTime statusDate; ///< `statusdate`; invalid when none is stored
};

/**
 * The dependants of a member, in the order they were added, read on the
 * query given (its SQL set here the first time).
 */
std::vector<DependantRow> ReadDependants(data::Query& query, const QString& lidno);

/**
 * The four counts of the dependants movement for the days S (first) to E
 * (last), P and Q being the days before S and E:
 * A active before: joined before S 00:00, "ACTIVE"/"RE-JOINED", status before P 00:00;
 * B ended in the period: joined before P 00:00, "CANCELLED"/"DECEASED", status after P 00:00 and before E 23:59;
 * C changed in the period: joined before E 00:00, "ACTIVE"/"RE-JOINED", status after P 00:00 and before E 00:00;
 * D joined and ended in it: joined after S 00:00 and before E 00:00, "CANCELLED"/"DECEASED", status after Q 00:00.
 */
struct MovementCounts
{
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    /** "Prev": A + B. */
    int before() const { return a + b; }
    /** "Now": A + C + D. */
    int after() const { return a + c + d; }
    friend bool operator==(const MovementCounts&, const MovementCounts&) = default;
};
MovementCounts CountMovement(std::span<const DependantRow> dependants, const QDate& first, const QDate& last);

/**
 * The counts of the plan and status change reports for a window From..To
 * (both days at 00:00):
 * in force: of those whose status date is on or before From, each "FULLY PAID
 * UP", "ACTIVE", "RE-JOINED" or "SUSPENDED" one, and each "CANCELLED" one whose
 * status date is after To; of the "CANCELLED" ones whose status date is on or
 * after To and who joined before To, one for joining after From and one more
 * for a status date after To;
 * not included: every one whose status date is on or before From;
 * cancelled and re-joined in the period: those who joined before To whose
 * status date is from From to To, both included.
 */
struct WindowCounts
{
    int inForce = 0;
    int notIncluded = 0;
    int cancelled = 0;
    int rejoined = 0;
    friend bool operator==(const WindowCounts&, const WindowCounts&) = default;
};
WindowCounts CountStatusWindow(std::span<const DependantRow> dependants, const QDate& from, const QDate& to);

/**
 * The plan report's in-force count: the in force of CountStatusWindow, and
 * one for each "CANCELLED" dependant who joined before To with a status date
 * after From and on or before To.
 */
int CountPlanWindow(std::span<const DependantRow> dependants, const QDate& from, const QDate& to);

} // namespace reports
