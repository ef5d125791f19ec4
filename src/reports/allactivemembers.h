#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace shell {
struct FormatSettings;
}

namespace data {
class Connection;
}

namespace reports {

class ReportRun;

/**
 * "All active policies from": every policy in force on the `ActiveTo` day
 * with the plan, status and premium it then had, rebuilt from its movements
 * after `ActiveFrom` (members::RebuildOnDate), its dependants then, its
 * claims and its plan's cover, into
 * "c:\reports\AllActive_<month>_<day>_<hour>-<minute>-<second>.csv". Only
 * for an operator not tied to a branch; others get no audit row and no file.
 */
void AllActiveMembers(ReportRun& run);

/** The same, reading the policies so many at a time (AllActiveMembers: 5,000). */
void AllActiveMembersInChunks(ReportRun& run, int chunkSize);

/** Where the all-active lines go and how the run around them waits: a report's run or a System Admin run. */
class AllActiveOutput
{
public:
    virtual ~AllActiveOutput() = default;
    /** The policies the selection holds, counted before the first is read. */
    virtual void total(qint64 policies) = 0;
    /** A policy was read (its member number), before its line if it gets one. */
    virtual void policyRead(const QString& lidno) = 0;
    virtual void line(const QString& text) = 0;
    /** A pause the rule asks for. */
    virtual void pause(int milliseconds) = 0;
    /** After every policy, listed or not: the idle counter back to 0 (then the pause, then repaint). */
    virtual void keepAwake() = 0;
    /** "Let the window repaint", last for every policy. */
    virtual void repaint() = 0;
};

/** Policies the report reads at a time. */
constexpr int AllActiveChunk = 20000;

/** Where the runs that write the all-active lines differ. */
struct AllActiveRule
{
    /** The pause after a changed policy is found in force falls at multiples of this (the other pauses at 29). */
    int changedPauseEvery = 39;
    /**
     * Eight more fields after the entry age: the policy's dependants
     * "ACTIVE" or "RE-JOINED" today, whatever their dates, by relation
     * `verwskap` "1" to "8".
     */
    bool dependantTypes = false;
    /**
     * A policy whose status on the end day comes from its movements (one
     * changed since the start, or one cancelled or deceased today) is
     * listed when that status is "4" fully paid up; otherwise only "3",
     * "8" and "9" list it. A steady policy of "4" is listed either way.
     */
    bool paidUpFromMovements = true;
    /**
     * Policies read at a time: each chunk costs a statement for each table it
     * joins, so a book of up to this many is read in one (and counted by it).
     */
    int chunkSize = AllActiveChunk;
};

/** The first line of every all-active file, also when it carries the dependant types. */
QString AllActiveHeader();

/**
 * The header, then a line for every policy in force at `activeTo` (its
 * full value: a movement dated on its day counts as later than a picker
 * holding a time of day) as it then stood, rebuilt from its movements after
 * the day `activeFrom`. Dates in fields 15 and 16 as the login's short date.
 */
void WriteAllActive(data::Connection& db, const shell::FormatSettings& format, const QDate& activeFrom,
                    const QDateTime& activeTo, AllActiveOutput& out, const AllActiveRule& rule = {});

} // namespace reports
