#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>
#include <span>

namespace funerals {

/**
 * One read of the branch planner: the arrangements with a leg of this kind
 * and, for each, the columns its grid row takes the leg's start and distance
 * from. The condition compares the estimates as whole numbers, empty as 0.
 */
struct PlannerRead
{
    const char* shift;     ///< the "Shift" cell
    const char* start;     ///< the column of the leg's start
    const char* distance;  ///< the column of the leg's distance estimate
    const char* condition; ///< SQL on the estimate columns; fixed text, no values
    /** Driver and assistant joined by " / " (else by a blank). */
    bool slashedCrew;
    /** The arrangements without any estimate: the period's lower bound is exclusive and lies later (see plannerPeriod). */
    bool noInfo;
};

/** The four reads, in the order the grid lists them. */
std::span<const PlannerRead> plannerReads();

/** The lowering dates a planner read takes. */
struct PlannerPeriod
{
    QDateTime from;
    /** `lowerdate` may equal `from` (else it must lie after it). */
    bool fromIncluded = true;
    /** `lowerdate` lies before this; none: no end. */
    std::optional<QDateTime> before;
};

/**
 * The period of one read as seen on the day today. "Next Week": from
 * today's midnight on; otherwise from 04:00 seven days ago up to, not
 * including, 23:59 yesterday. The read without estimates starts after
 * 05:00 today, or after 04:00 seven days ago.
 */
PlannerPeriod plannerPeriod(bool nextWeek, bool noInfo, const QDate& today);

} // namespace funerals
