#pragma once

#include "data/query.h"
#include "members/policyondate.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace data {
class Connection;
}

namespace members {

/**
 * A member number as the server's comparison sees it: blanks at the end
 * and case do not count, so rows read for a chunk of members and matched
 * by this key are those a lookup by number finds.
 */
QString MemberNumberKey(const QString& lidno);

/**
 * Which policies a reading gives, and which of their rows: by default those
 * of the all-active-members report.
 */
struct OnDateReading
{
    /** Cancelled or deceased policies are read when their status date (`datadr`) is after this day. */
    QDate endedAfter = QDate(2008, 6, 1);
    /** Only cancelled and deceased policies: those in force today are left out. */
    bool endedOnly = false;
    /** Their plan and status movements after the start day. */
    bool movements = true;
    /** Their claim counts. */
    bool claims = true;
    /** Their dependants "ACTIVE" or "RE-JOINED" today, whatever their dates, counted by relation "1" to "8". */
    bool relations = false;
    /**
     * The `lededata` columns the caller reads of each policy, besides those
     * the reading needs itself; none named: every column.
     */
    QStringList columns;
    /**
     * A chunk's other rows are read by its range of numbers where few other
     * policies hold one in it; false: always joined to the chunk's numbers,
     * with no statements to weigh the range.
     */
    bool byNumberRange = true;
};

/**
 * Reads the policies that may have been in force on a day, each with the
 * rows its rebuild needs (RebuildOnDate), in the order of their key
 * `tranid` (the order a whole-table read gives): the policies that joined
 * before the end day and are in force today or were cancelled or died
 * after the reading's day (2008/06/01 unless told).
 *
 * It reads a chunk of policies at a time by key, and for each chunk one
 * statement for its movements after the start day, one for its
 * dependants joined before the end day and one for its claim counts
 * (each when the reading asks for them): by the chunk's range of member
 * numbers when few other policies hold a number in it (unless the reading
 * says not to), otherwise joined to the chunk's numbers. They are matched to its policies by member number
 * as the per-policy lookups would (blanks at the end and case not
 * counted), so memory stays that of a few chunks and the rows are those a
 * read per policy gives. Two policies of one number share that number's
 * rows.
 */
class PoliciesOnDateReader
{
public:
    /** The days as picked; statements take their dates (from midnight). */
    PoliciesOnDateReader(data::Connection& db, const QDate& startDay, const QDate& endDay, int chunkSize = 5000,
                         const OnDateReading& reading = {});
    PoliciesOnDateReader(const PoliciesOnDateReader&) = delete;
    PoliciesOnDateReader& operator=(const PoliciesOnDateReader&) = delete;
    ~PoliciesOnDateReader();

    /** How many policies the reading will give, before the first (a count only when they fill more than a chunk). */
    qint64 count();
    /** Moves to the next policy; false after the last. */
    bool next();
    /** The current policy's `lededata` row: the reading's columns, or every column. */
    const data::Query& policy() const { return m_policies; }
    /** The current policy's rows for RebuildOnDate. */
    const PolicyPast& past() const { return m_past; }

    /** A chunk's rows are read by its range of numbers when at most this many times its policies hold one. */
    static constexpr int RangeSpread = 3;

private:
    void readChunk();
    struct Rows;
    Rows& rowsFor(qint64 first, qint64 last);
    std::unique_ptr<Rows> prepareRows(bool byRange) const;
    void bindSelection(data::Query& q) const;
    QString selection() const;
    QString policyColumns() const;
    QString chunkNumbers() const;

    data::Connection& m_db;
    QDate m_start, m_end;
    int m_chunk;
    OnDateReading m_reading;
    qint64 m_after = 0;
    bool m_started = false;
    bool m_done = false;
    data::Query m_policies;
    data::Query m_bounds; // the smallest and the largest number of a chunk
    data::Query m_spread; // how many policies hold numbers in that range, up to a limit
    /** The statements for a chunk's other rows, when the reading asks for them. */
    struct Rows
    {
        std::unique_ptr<data::Query> moves, dependants, claims, relations;
    };
    /** Joined to the chunk's numbers, or by their range (made when first needed). */
    std::unique_ptr<Rows> m_joined, m_byRange;
    struct NumberRows
    {
        std::vector<PastMovement> planMoves, statusMoves;
        std::vector<PastDependant> dependants;
        int claims = 0, claimsBefore = 0;
        RelationCounts relations{};
    };
    QHash<QString, NumberRows> m_rows;
    /** The columns read of every policy, found once a chunk. */
    struct Columns
    {
        int lidno = 0, status = 0, plan = 0, premium = 0, dependants = 0;
    } m_columns;
    PolicyPast m_past;
};

} // namespace members
