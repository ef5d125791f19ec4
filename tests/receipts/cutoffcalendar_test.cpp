// The debit and stop-order cut-off calendar: its periods worked out from
// today, and the panel driven as an operator drives it against the real
// database (Settings > "Stop / Debit order dates", the pickers, Update).
#include "support/mainwindowfixture.h"

#include "receipts/cutoffcalendar.h"
#include "receipts/receiptscreens.h"

#include "data/query.h"
#include "support/atonce.h"

namespace {

using receipts::CutoffCalendar;

// ---------------------------------------------------------------- periods

TEST(CutoffPeriods, debit_dates_are_the_1st_15th_and_25th_of_three_months_cut_off_on_the_9th_before)
{
    // The 30th stands in for any day of June: the periods start at the month's own 1st, even when
    // all three of its debit dates are past or nearly so.
    const auto june = receipts::DebitCutoffPeriods(QDate(2026, 6, 30));
    const char* const dates[] = {"2026/6/01", "2026/6/15", "2026/6/25", "2026/7/01", "2026/7/15",
                                 "2026/7/25", "2026/8/01", "2026/8/15", "2026/8/25"};
    const QDate cutoffs[] = {QDate(2026, 5, 9), QDate(2026, 6, 9), QDate(2026, 7, 9)};
    // Three debit dates share one cut-off, so i / 3 picks it: i = 4 is 2026/7/15 and 4 / 3 = 1
    // gives 9 June. The labels write the month without a leading zero but the day with one.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(june[i].debitDate, QString::fromLatin1(dates[i])) << i;
        EXPECT_EQ(june[i].defaultCutoff, cutoffs[i / 3]) << i;
    }

    // In December the months run on into the next year, and January's cut-off lies in December.
    const auto december = receipts::DebitCutoffPeriods(QDate(2026, 12, 1));
    EXPECT_EQ(december[0].debitDate, "2026/12/01");
    EXPECT_EQ(december[0].defaultCutoff, QDate(2026, 11, 9));
    EXPECT_EQ(december[3].debitDate, "2027/1/01");
    EXPECT_EQ(december[3].defaultCutoff, QDate(2026, 12, 9));
    EXPECT_EQ(december[8].debitDate, "2027/2/25");
    EXPECT_EQ(december[8].defaultCutoff, QDate(2027, 1, 9));
}

TEST(CutoffPeriods, stop_months_are_this_month_and_the_next_four_whole)
{
    struct Month
    {
        const char* label;
        QDate first, last;
    };
    // Counting on from 31 December must neither skip February nor carry the 31st along: the third
    // entry ends on 28 February and the fifth on 30 April.
    const Month expected[] = {{"2026/12", QDate(2026, 12, 1), QDate(2026, 12, 31)},
                              {"2027/1", QDate(2027, 1, 1), QDate(2027, 1, 31)},
                              {"2027/2", QDate(2027, 2, 1), QDate(2027, 2, 28)},
                              {"2027/3", QDate(2027, 3, 1), QDate(2027, 3, 31)},
                              {"2027/4", QDate(2027, 4, 1), QDate(2027, 4, 30)}};
    const auto months = receipts::StopCutoffPeriods(QDate(2026, 12, 31));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(months[i].month, QString::fromLatin1(expected[i].label)) << i;
        EXPECT_EQ(months[i].firstDay, expected[i].first) << i;
        EXPECT_EQ(months[i].lastDay, expected[i].last) << i;
        // Unlike a debit cut-off, which falls in the month before its dates, a stop cut-off
        // defaults to the 9th of its own month.
        EXPECT_EQ(months[i].defaultCutoff, QDate(expected[i].first.year(), expected[i].first.month(), 9)) << i;
    }
}

// ---------------------------------------------------------------- the panel

class CutoffCalendarTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // A failed ASSERT in the base SetUp only returns from that function, so the failure is looked
    // for here before anything uses the database or the window.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The clock is fixed before signing in, so that the labels and defaults expected below do
        // not depend on the day the tests run.
        on(QDate(2026, 6, 15));
        signIn(params(), "ann", "Head Office");
    }

    CutoffCalendar& cal() { return form.receiptScreens->CutoffDates; }
    void on(const QDate& d) { desktop.fakeClock().set(QDateTime(d, QTime(10, 0))); }
    // The menu click also fills the pickers again, which is why tests call this a second time to
    // see what was saved. A failed ASSERT here ends only this helper, not the test that called it.
    void open()
    {
        form.get<ui::MenuItem>("Stopdebitorderdates1").click();
        ASSERT_TRUE(cal().bankdates.visible());
    }
    // The order is that of the debit periods, so index i matches DebitCutoffPeriods. The names
    // jump from dt405 to dt411 because dt406 to dt410 belong to the stop months.
    std::vector<ui::DateTimePicker*> debitPickers()
    {
        CutoffCalendar& c = cal();
        return {&c.dt401, &c.dt402, &c.dt403, &c.dt404, &c.dt405, &c.dt411, &c.dt412, &c.dt413, &c.dt414};
    }
    std::vector<ui::DateTimePicker*> stopPickers()
    {
        CutoffCalendar& c = cal();
        return {&c.dt406, &c.dt407, &c.dt408, &c.dt409, &c.dt410};
    }
    /** The rows of one kind, oldest first: cut-off date, debit date (or "-") and operator. */
    QStringList rows(const char* kind)
    {
        // Ordering by tranid keeps a rewritten row in its old place and puts a new one at the end,
        // so the tests can tell an update from an insert.
        data::Query q(db(), "SELECT cutdate, debitdate, `user`, datemod FROM cutdate WHERE whatcut = :kind "
                            "ORDER BY tranid");
        q.bind("kind", QString::fromLatin1(kind));
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            // Checked on every row read, so each test that lists rows also proves that they carry
            // a modification time.
            EXPECT_FALSE(q.field("datemod").isNull());
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.field("cutdate").asDate().toString(Qt::ISODate),
                            q.field("debitdate").isNull() ? QStringLiteral("-") : q.field("debitdate").asString(),
                            q.field("user").asString());
        }
        return out;
    }
    // Puts in a row under the operator "old"; when a later save leaves "ann" on it, the row was
    // updated and not merely left standing.
    qint64 stopRow(const QDate& cutoff)
    {
        return insert("cutdate", {{"whatcut", "Stop"}, {"cutdate", cutoff}, {"user", "old"}});
    }
};

TEST_F(CutoffCalendarTest, an_empty_calendar_shows_the_defaults_and_each_update_writes_its_whole_section_once)
{
    // A value other than zero, so that either a reset or a count upwards would show in the check
    // near the end.
    form.login.Nowlogged = 3;
    open();
    EXPECT_EQ(cal().Label2815.caption(), "2026/6/01");
    EXPECT_EQ(cal().Label2840.caption(), "2026/7/25");
    EXPECT_EQ(cal().Label2843.caption(), "2026/8/25");
    EXPECT_EQ(cal().Label2820.caption(), "2026/6");
    EXPECT_EQ(cal().Label2824.caption(), "2026/10");
    // On 15 June the first default, 9 May, is already past; it is shown all the same and not moved
    // forward.
    const QDate debitDefaults[] = {QDate(2026, 5, 9), QDate(2026, 6, 9), QDate(2026, 7, 9)};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(debitPickers()[i]->date(), debitDefaults[i / 3]) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stopPickers()[i]->date(), QDate(2026, 6 + i, 9)) << i;

    // Each Update button saves its own section only: nine rows after this one, and the five stop
    // rows only after Button653.
    cal().Button652.click();
    EXPECT_EQ(rows("Debit"), (QStringList{"2026-05-09 2026/6/01 ann", "2026-05-09 2026/6/15 ann",
                                          "2026-05-09 2026/6/25 ann", "2026-06-09 2026/7/01 ann",
                                          "2026-06-09 2026/7/15 ann", "2026-06-09 2026/7/25 ann",
                                          "2026-07-09 2026/8/01 ann", "2026-07-09 2026/8/15 ann",
                                          "2026-07-09 2026/8/25 ann"}));
    EXPECT_EQ(rowCount("cutdate"), 9);
    cal().Button653.click();
    EXPECT_EQ(rows("Stop"), (QStringList{"2026-06-09 - ann", "2026-07-09 - ann", "2026-08-09 - ann",
                                         "2026-09-09 - ann", "2026-10-09 - ann"}));

    // A second save finds every period's row and writes it again, changed or not.
    form.login.UserName = "bob";
    // One picker of nine is changed, yet all nine rows must come back with bob's name. The total
    // stays at 9 + 5 = 14, so nothing was inserted twice.
    cal().dt402.choose(QDate(2026, 5, 20));
    cal().Button652.click();
    cal().Button653.click();
    EXPECT_EQ(rowCount("cutdate"), 14);
    EXPECT_EQ(rows("Debit")[1], "2026-05-20 2026/6/15 bob");
    EXPECT_EQ(rows("Debit").filter(" bob").size(), 9);
    EXPECT_EQ(rows("Stop").filter(" bob").size(), 5);
    EXPECT_EQ(form.login.Nowlogged, 3) << "the calendar leaves the idle counter alone";

    // Opened again, the pickers show what was saved.
    cal().Button654.click();
    EXPECT_FALSE(cal().bankdates.visible());
    open();
    EXPECT_EQ(cal().dt402.date(), QDate(2026, 5, 20));
}

TEST_F(CutoffCalendarTest, opened_in_december_the_periods_run_into_the_next_year)
{
    on(QDate(2026, 12, 10));
    open();
    EXPECT_EQ(cal().Label2815.caption(), "2026/12/01");
    EXPECT_EQ(cal().Label2818.caption(), "2027/1/01");
    EXPECT_EQ(cal().Label2843.caption(), "2027/2/25");
    // The first and last pickers lie on either side of the new year: December's dates are cut off
    // on 9 November 2026, February's on 9 January 2027.
    EXPECT_EQ(cal().dt401.date(), QDate(2026, 11, 9));
    EXPECT_EQ(cal().dt414.date(), QDate(2027, 1, 9));
    EXPECT_EQ(cal().Label2821.caption(), "2027/1");
    EXPECT_EQ(cal().Label2824.caption(), "2027/4");
    EXPECT_EQ(cal().dt410.date(), QDate(2027, 4, 9));
    cal().Button653.click();
    EXPECT_EQ(rows("Stop").last(), "2027-04-09 - ann");
}

TEST_F(CutoffCalendarTest, a_stop_cut_off_moved_into_another_month_belongs_to_that_month)
{
    open();
    cal().Button653.click(); // June to October on the 9th
    cal().dt407.choose(QDate(2026, 8, 20)); // July's cut-off moved into August
    cal().Button653.click();

    // A stop row is matched to a month by its cut-off date alone. August now has two rows, the
    // 20th (July's old row) and the 9th, and the earlier row wins. For the 20th to show, August's
    // own save in the same click must not have overwritten the row just moved there.
    open();
    EXPECT_EQ(cal().dt407.date(), QDate(2026, 7, 9)) << "July shows its default again";
    EXPECT_EQ(cal().dt408.date(), QDate(2026, 8, 20)) << "the first August row is the moved one";
    cal().Button653.click();
    // July had no row left, so its default is added as a sixth row at the end. August's picker
    // wrote the 20th back to the moved row, and the row of 9 August is no longer reached.
    EXPECT_EQ(rows("Stop"), (QStringList{"2026-06-09 - ann", "2026-08-20 - ann", "2026-08-09 - ann",
                                         "2026-09-09 - ann", "2026-10-09 - ann", "2026-07-09 - ann"}));
}

// Both ends of a month count as inside it. If either were left out, the picker would show the 9th
// and the save would add a second row for that month.
TEST_F(CutoffCalendarTest, cut_offs_on_the_first_and_the_last_day_of_a_month_are_found_again)
{
    stopRow(QDate(2026, 7, 1));
    stopRow(QDate(2026, 8, 31));
    stopRow(QDate(2026, 9, 30));
    stopRow(QDate(2026, 10, 1));
    open();
    EXPECT_EQ(cal().dt406.date(), QDate(2026, 6, 9));
    EXPECT_EQ(cal().dt407.date(), QDate(2026, 7, 1));
    EXPECT_EQ(cal().dt408.date(), QDate(2026, 8, 31));
    EXPECT_EQ(cal().dt409.date(), QDate(2026, 9, 30));
    EXPECT_EQ(cal().dt410.date(), QDate(2026, 10, 1));
    cal().Button653.click();
    EXPECT_EQ(rowCount("cutdate"), 5) << "only June had no row";
    // All five now bear ann's name, so the four rows of "old" were updated in place.
    EXPECT_EQ(rows("Stop").filter(" ann").size(), 5);
}

TEST_F(CutoffCalendarTest, when_the_month_changes_after_opening_debit_rows_keep_their_labels_and_stop_rows_move_on)
{
    on(QDate(2026, 6, 30));
    open();
    // Midnight passes with the panel still open: the pickers and labels stay as filled on 30 June,
    // and only the clock moves.
    on(QDate(2026, 7, 1));
    cal().Button652.click();
    const QStringList debit = rows("Debit");
    ASSERT_EQ(debit.size(), 9);
    EXPECT_EQ(debit.first(), "2026-05-09 2026/6/01 ann");
    EXPECT_EQ(debit.last(), "2026-07-09 2026/8/25 ann");

    // The months are counted from the day of saving: June's picker goes to July, and so on.
    stopRow(QDate(2026, 7, 9));
    // The first picker, still on 9 June, is written over July's row. August to November have no
    // rows, so the other four pickers are inserted: 1 + 4 = 5, the last being 9 October saved for
    // November.
    cal().Button653.click();
    const QStringList stop = rows("Stop");
    EXPECT_EQ(stop.first(), "2026-06-09 - ann") << "July's row took the first picker";
    EXPECT_EQ(stop.size(), 5);
    EXPECT_EQ(stop.last(), "2026-10-09 - ann") << "November had no row: a new one with the last picker";
}

TEST_F(CutoffCalendarTest, two_workstations_saving_one_period_at_once_leave_one_row_per_period)
{
    const auto months = receipts::StopCutoffPeriods(QDate(2026, 6, 1));
    // Two saves may miss each other in a single try, so the race is run ten times, each from an
    // empty table where both sides find no row to update.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        exec("DELETE FROM cutdate");
        // Each worker saves through the connection handed to it, with its own dates and name.
        // Which one ends up stored depends on the race, so only the number of rows is checked.
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int w) {
                      const QString who = QStringLiteral("ws%1").arg(w);
                      receipts::SaveDebitCutoff(own, "2026/6/15", QDate(2026, 5, 10 + w), who);
                      receipts::SaveStopCutoff(own, months[1], QDate(2026, 7, 10 + w), who);
                      return true;
                  }),
                  2);
        EXPECT_EQ(rows("Debit").size(), 1);
        EXPECT_EQ(rows("Stop").size(), 1);
    }

    // A "Stop" row moved into another month leaves its own month free for a row of its own.
    receipts::SaveStopCutoff(db(), months[1], QDate(2026, 8, 20), "ann");
    // The line above moved July's only row to 20 August, so this save finds none for July and
    // inserts one. The August save after it finds the moved row and adds nothing.
    receipts::SaveStopCutoff(db(), months[1], QDate(2026, 7, 9), "ann");
    EXPECT_EQ(rows("Stop").size(), 2);
    receipts::SaveStopCutoff(db(), months[2], QDate(2026, 8, 21), "ann");
    EXPECT_EQ(rows("Stop").size(), 2) << "August's row is the moved one";
}

TEST_F(CutoffCalendarTest, without_the_right_the_calendar_neither_opens_nor_saves)
{
    form.login.SecureString = testsupport::rightsWithout({135});
    // The handlers are called directly, without going through the menu or buttons, so the refusal
    // has to come from the handlers themselves.
    cal().Stopdebitorderdates1Click();
    EXPECT_FALSE(cal().bankdates.visible());
    cal().Button652Click();
    cal().Button653Click();
    EXPECT_EQ(rowCount("cutdate"), 0);
}

} // namespace
