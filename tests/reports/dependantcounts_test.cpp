// The dependant counts of the movement reports over one member's rows:
// which rows each count takes at the edges of its period, as tables.

#include "reports/dependantcounts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using reports::DependantRow;

// Gives midnight at the start of the day. The edge cases rest on this: a row dated on a bound
// equals that day's 00:00, so it meets "on or after" but not "after".
QDateTime On(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// One row with the counts it must give alone. Four zeros are a result too: the row must stay out
// of every count.
struct MovementCase
{
    const char* what;
    // Filled by position: status word, join date, status date. The two dates have the same type,
    // so swapping them would still compile.
    DependantRow row;
    QDate first, last;
    reports::MovementCounts counts; // A, B, C, D
};

// The P of the case names is the day before S, here 4 March. An ending on S or E still counts,
// while a join on S does not count as joined within the period.
TEST(DependantCounts, the_dependants_movement_counts_take_each_row_by_its_bounds)
{
    const QDate s(2024, 3, 5), e(2024, 3, 8);
    // A cancellation on 5 March of a row joined in 2020 gives {0, 1, 0, 0}. The January cases
    // cross the year: with S on 1 January 2024, P is 31 December 2023, so a join on 30 December is
    // before P and one on the 31st is not.
    const MovementCase cases[] = {
        {"cancelled on S: ended in the period, not active before", {"CANCELLED", On(2020, 1, 1), On(2024, 3, 5)}, s, e, {0, 1, 0, 0}},
        {"active since long ago", {"ACTIVE", On(2019, 1, 1), On(2019, 1, 1)}, s, e, {1, 0, 0, 0}},
        {"re-joined on P: neither before P nor after it", {"RE-JOINED", On(2019, 1, 1), On(2024, 3, 4)}, s, e, {0, 0, 0, 0}},
        {"re-joined during the period", {"RE-JOINED", On(2019, 1, 1), On(2024, 3, 6)}, s, e, {0, 0, 1, 0}},
        {"active again on E: not before E 00:00", {"ACTIVE", On(2019, 1, 1), On(2024, 3, 8)}, s, e, {0, 0, 0, 0}},
        {"joined and died within the period", {"DECEASED", On(2024, 3, 6), On(2024, 3, 8)}, s, e, {0, 0, 0, 1}},
        {"joined on S: not after S 00:00", {"CANCELLED", On(2024, 3, 5), On(2024, 3, 8)}, s, e, {0, 0, 0, 0}},
        {"deceased on E, joined long ago", {"DECEASED", On(2019, 1, 1), On(2024, 3, 8)}, s, e, {0, 1, 0, 0}},
        {"the word in any case, as the server compares it", {"active ", On(2019, 1, 1), On(2019, 1, 1)}, s, e, {1, 0, 0, 0}},
        {"no join date meets no bound", {"ACTIVE", QDateTime(), On(2019, 1, 1)}, s, e, {0, 0, 0, 0}},
        {"suspended counts nowhere", {"SUSPENDED", On(2019, 1, 1), On(2019, 1, 1)}, s, e, {0, 0, 0, 0}},
        // On 1 January the day before is 31 December of the year before.
        {"S on 1 January: joined on 30 December is before P", {"CANCELLED", On(2023, 12, 30), On(2024, 1, 1)},
         QDate(2024, 1, 1), QDate(2024, 1, 1), {0, 1, 0, 0}},
        {"S on 1 January: active from 30 December is before P", {"ACTIVE", On(2023, 12, 30), On(2023, 12, 30)},
         QDate(2024, 1, 1), QDate(2024, 1, 3), {1, 0, 0, 0}},
        {"S on 1 January: joined on 31 December is not before P", {"CANCELLED", On(2023, 12, 31), On(2024, 1, 1)},
         QDate(2024, 1, 1), QDate(2024, 1, 1), {0, 0, 0, 0}},
    };
    for (const MovementCase& c : cases) {
        // Each row is counted alone, so no other row can hide a wrong count.
        const std::vector<DependantRow> rows{c.row};
        // A failed EXPECT_EQ does not stop the loop, so the description is what tells which case
        // failed.
        EXPECT_EQ(reports::CountMovement(rows, c.first, c.last), c.counts) << c.what;
    }
}

TEST(DependantCounts, prev_and_now_add_the_counts_of_all_the_members_rows)
{
    // Two rows fall under the first count, so a function that only noted whether such a row exists
    // would give 1, not 2.
    const std::vector<DependantRow> rows{
        {"ACTIVE", On(2019, 1, 1), On(2019, 1, 1)},     // A
        {"ACTIVE", On(2018, 1, 1), On(2018, 1, 1)},     // A
        {"CANCELLED", On(2020, 1, 1), On(2024, 3, 5)},  // B
        {"RE-JOINED", On(2020, 1, 1), On(2024, 3, 6)},  // C
        {"DECEASED", On(2024, 3, 6), On(2024, 3, 8)},   // D
    };
    const reports::MovementCounts counts = reports::CountMovement(rows, QDate(2024, 3, 5), QDate(2024, 3, 8));
    EXPECT_EQ(counts, (reports::MovementCounts{2, 1, 1, 1}));
    // Fits the first two counts, 2 + 1. The 4 below fits the first, third and fourth, 2 + 1 + 1.
    EXPECT_EQ(counts.before(), 3);
    EXPECT_EQ(counts.after(), 4);
}

struct WindowCase
{
    const char* what;
    DependantRow row;
    // Can be 2 for a single row: joined on 10 March and cancelled on 5 April, it counts twice.
    int planInForce;
    reports::WindowCounts status; // in force, not included, cancelled, re-joined in the period
};

// Both functions get the same row and dates but treat the edges differently, so each case states
// both results.
TEST(DependantCounts, the_plan_and_status_windows_count_each_row_by_its_dates)
{
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    // Cancelled on 1 March, a row joined in 2020 gives 0 for the plan but still counts as
    // cancelled. Cancelled on 31 March and joined on 2 March, it gives 2 for the plan, but one in
    // force and one cancelled for the status.
    const WindowCase cases[] = {
        {"cancelled after To, joined after From: 2", {"CANCELLED", On(2024, 3, 10), On(2024, 4, 5)}, 2, {2, 0, 0, 0}},
        {"cancelled after To, joined on From: 1", {"CANCELLED", On(2024, 3, 1), On(2024, 4, 5)}, 1, {1, 0, 0, 0}},
        {"cancelled after To, joined before From: 1", {"CANCELLED", On(2020, 1, 1), On(2024, 4, 5)}, 1, {1, 0, 0, 0}},
        {"cancelled on To, joined before From: in the period", {"CANCELLED", On(2020, 1, 1), On(2024, 3, 31)}, 1, {0, 0, 1, 0}},
        {"cancelled on To, joined after From", {"CANCELLED", On(2024, 3, 2), On(2024, 3, 31)}, 2, {1, 0, 1, 0}},
        {"cancelled in the period", {"CANCELLED", On(2020, 1, 1), On(2024, 3, 15)}, 1, {0, 0, 1, 0}},
        {"cancelled on From: before the plan window, in the status period", {"CANCELLED", On(2020, 1, 1), On(2024, 3, 1)}, 0, {0, 1, 1, 0}},
        {"active long ago", {"ACTIVE", On(2019, 1, 1), On(2019, 1, 1)}, 1, {1, 1, 0, 0}},
        {"fully paid up long ago", {"FULLY PAID UP", On(2019, 1, 1), On(2019, 1, 1)}, 1, {1, 1, 0, 0}},
        {"suspended long ago", {"suspended", On(2019, 1, 1), On(2019, 1, 1)}, 1, {1, 1, 0, 0}},
        {"deceased long ago: not included only", {"DECEASED", On(2019, 1, 1), On(2019, 1, 1)}, 0, {0, 1, 0, 0}},
        {"re-joined on From", {"RE-JOINED", On(2019, 1, 1), On(2024, 3, 1)}, 1, {1, 1, 0, 1}},
        {"re-joined in the period", {"RE-JOINED", On(2019, 1, 1), On(2024, 3, 20)}, 0, {0, 0, 0, 1}},
        {"joined on To and cancelled then: not joined before To", {"CANCELLED", On(2024, 3, 31), On(2024, 3, 31)}, 0, {0, 0, 0, 0}},
        {"no status date meets no bound", {"ACTIVE", On(2019, 1, 1), QDateTime()}, 0, {0, 0, 0, 0}},
    };
    for (const WindowCase& c : cases) {
        const std::vector<DependantRow> rows{c.row};
        EXPECT_EQ(reports::CountPlanWindow(rows, from, to), c.planInForce) << c.what;
        EXPECT_EQ(reports::CountStatusWindow(rows, from, to), c.status) << c.what;
    }
}

} // namespace
