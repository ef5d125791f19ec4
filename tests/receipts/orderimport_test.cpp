// The bank's debit-order result file and the employers' stop-order
// schedules, imported on the real main window against the real database.
#include "importfixture.h"

#include "receipts/counterreceipt.h"
#include "receipts/paymentimport.h"
#include "receipts/receiptdoubts.h"

#include <QDir>

namespace {

// Feeds short bank and stop-order files through the import panel and checks what they leave
// behind: receipt rows, paid-until dates, used receipt numbers and result lines. ordered() and
// additional() set up the policies, debit() builds a bank line, and run() or runDebits() starts
// the import; receipts(), paidUntil(), nextRec(), results() and summary() then read the state
// back. The readers of the result file expect exactly one such file, so a test that imports twice
// has to check other state instead. The last test lets a second connection post a receipt while
// the run pauses.
class OrderImportTest : public testsupport::PaymentImportTest
{
protected:
    /** A policy with its debit or stop order; premium 100 unless given. */
    void ordered(const QString& lidno, const QDate& bettot, const QString& premium = "100",
                 const QString& status = "3", const QString& name = "T MOKOENA")
    {
        // One name goes into both Rek_Naam and PayerName, so the policy can stand in a bank file
        // or a stop-order file. Dat1 lies far in the past so that the debit counts as due; the
        // group test moves it to today to keep a member out.
        policy(lidno, bettot, premium, status);
        insert("tbldebitorder", {{"LidNo", lidno}, {"Rek_Naam", name}, {"PayerName", name},
                                 {"Dat1", QDate(2020, 1, 1)}});
    }
    /** The main policy's additional policies: slot numbers and premium columns in order. */
    void additional(const QString& main, const QList<std::pair<QString, QString>>& numbersAndPremiums)
    {
        // The premium in a slot is stored apart from the additional policy's own premium, and the
        // two may differ: the stop-order test gives a slot 45 for a policy whose own premium is
        // 40.
        const qint64 row = insert("extrapol", {{"mainpol", main}});
        for (int k = 0; k < numbersAndPremiums.size(); ++k)
            update("extrapol", row, {{QStringLiteral("secpol%1").arg(k + 1), numbersAndPremiums[k].first},
                                     {QStringLiteral("secpol%1premie").arg(k + 1), numbersAndPremiums[k].second}});
    }
    /** A data line of the bank's file: field 11 is not empty, so field 12 holds the reason. */
    static QString debit(const QString& reference, const QString& name, const QString& amount,
                         const QString& status = "Successful", const QString& reason = "")
    {
        // All values go in with one arg() call, so a percent sign and digit inside a value cannot
        // be taken for a place marker. Counted from 1, the amount is field 5 and the status field
        // 10. A comma in a value would shift the fields after it.
        return QStringLiteral("%1,%2,62000012345,250655,%3,20240301,x,x,x,%4,x,%5,padding of the bank's own line")
            .arg(reference, name, amount, status, reason);
    }
    void runDebits(const QStringList& lines) { run("Debit Orders", QStringList{"HEADING OF THE BANK"} + lines); }

    QStringList receipts()
    {
        // Rows come back in posting order. CONCAT_WS leaves out NULL columns, so a NULL shows up
        // as a missing part. Inside this class receipts:: still means the namespace, because the
        // lookup of a name before :: passes over functions.
        return column("SELECT CONCAT_WS('|', LIDNO, KWITNO, BEDRAG, DESCR, BETMET, Premium, InsurerContr, Bettot) AS v "
                      "FROM lidkwit ORDER BY tranid");
    }
    QString nextRec() { return value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"); }
    /** The result lines above the summary. */
    QStringList results()
    {
        // The summary is the last five lines of the file; if its length changes, this method and
        // summary() have to change together.
        QStringList lines = onlyResult();
        return lines.mid(0, lines.size() - 5);
    }
    // Counted from 0: successes, member number not found, member details not correct, total
    // entries.
    QString summary(int line) { return onlyResult().at(onlyResult().size() - 5 + line); }
};

TEST_F(OrderImportTest, a_paid_debit_of_one_premium_moves_to_the_calendar_month_end_by_the_half_month)
{
    ordered("00000001", QDate(2023, 3, 14));
    ordered("00000002", QDate(2023, 3, 15));
    ordered("00000003", QDate(2024, 1, 31));
    // One premium pays one month. From 14 March the date goes to the end of the same month, from
    // 15 March to the end of the next, and from 31 January 2024 to 29 February, by the real
    // calendar. The references lose their letters and are padded to eight digits, so NS3 is
    // 00000003; R100 is read as 100.
    runDebits({debit("SN00000001EG", "T MOKOENA", "R100"), debit(" 2", "T MOKOENA", "100"),
               debit("NS3", "T MOKOENA", "100")});
    EXPECT_EQ(results(), (QStringList{"Debit Orders", "00000001 100 T MOKOENA Import Receipt Nr : 900",
                                      "00000002 100 T MOKOENA Import Receipt Nr : 901",
                                      "00000003 100 T MOKOENA Import Receipt Nr : 902"}));
    EXPECT_EQ(paidUntil("00000001"), "2023-03-31");
    EXPECT_EQ(paidUntil("00000002"), "2023-04-30");
    EXPECT_EQ(paidUntil("00000003"), "2024-02-29");
    EXPECT_EQ(receipts().first(), "00000001|900|100|Imported Payment|3|100|0|2023-03-31");
    EXPECT_EQ(nextRec(), "903");
    EXPECT_EQ(summary(0), "Success : 3");
}

TEST_F(OrderImportTest, a_paid_debit_whose_doubt_cannot_be_kept_stores_nothing_and_stops_the_run)
{
    ordered("00000001", QDate(2023, 3, 14));
    ordered("00000002", QDate(2023, 3, 14));
    // The program folder gone from under the desk: the note of the receipts in doubt cannot be written.
    const QString folder = paths.programDir();
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".away")));
    runDebits({debit("00000001", "T MOKOENA", "100"), debit("00000002", "T MOKOENA", "100")});
    // The folder goes back before the first check that could end the test, so a failure does not
    // leave it under the other name.
    ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".away"), folder));
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errorsText().toStdString();
    EXPECT_TRUE(desktop.errors().front().startsWith(receipts::PostNotKeptText.arg(2).arg("c:\\imports\\pay.txt")))
        << desktop.errors().front().toStdString();
    EXPECT_TRUE(desktop.errors().front().contains(receipts::DoubtNotKeptText));
    EXPECT_EQ(rowCount("lidkwit"), 0) << "money taken with no doubt recordable";
    EXPECT_EQ(paidUntil("00000001"), "2023-03-14");
    EXPECT_EQ(nextRec(), "900");

    // With the folder back the run posts both, and forgets each doubt once its commit is answered.
    desktop.clearMessages();
    runDebits({debit("00000001", "T MOKOENA", "100"), debit("00000002", "T MOKOENA", "100")});
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 2);
    EXPECT_FALSE(receipts::ReceiptDoubts::ofDesk(form.paths(), db()).present());
}

TEST_F(OrderImportTest, a_split_debit_pays_main_and_additional_policies_to_the_fixed_month_end_under_one_number)
{
    ordered("00000001", QDate(2024, 1, 31));
    policy("00000009", QDate(2024, 1, 31), "50");
    policy("F12345678901", QDate(2024, 1, 20), "30"); // a policy of the database named "medrin"
    exec("UPDATE lededata SET InsurerContr = '7' WHERE lidno = '00000009'");
    additional("00000001", {{"00000009", "50"}, {"F12345678901", "30"}});
    // The line has to bring the sum of all three premiums, 100 + 50 + 30 = 180. A split posting
    // ends February on the 28th even in a leap year, where the single debit above reaches the
    // 29th. The three policies share receipt number 900, and the line counts as one success.
    runDebits({debit("00000001", "T MOKOENA", "180")});
    EXPECT_EQ(results(), (QStringList{"Debit Orders", "00000001 180 T MOKOENA Main Policy Import Receipt Nr : 900",
                                      "00000009 50 2024/2/28 Additional Policy Import Receipt Nr : 900",
                                      "F12345678901 30 2024/2/28 Additional Policy Import Receipt Nr : 900"}));
    EXPECT_EQ(receipts(), (QStringList{"00000001|900|100|Imported Payment Main Policy|3|100|0|2024-02-28",
                                       "00000009|900|50|Imported Payment : Additional Policy|3|50|7|2024-02-28",
                                       "F12345678901|900|30|Imported Payment : Additional Policy|3|30|0|2024-02-28"}));
    EXPECT_EQ(paidUntil("F12345678901"), "2024-02-28");
    EXPECT_EQ(summary(0), "Success : 1");
}

TEST_F(OrderImportTest, an_additional_policy_number_stored_with_a_line_break_stays_on_its_result_line)
{
    ordered("00000001", QDate(2024, 1, 31));
    policy("0000\r\n0009", QDate(2024, 1, 31), "50");
    additional("00000001", {{"0000\r\n0009", "50"}});
    ordered("00000002", QDate(2024, 1, 31));
    policy("0000\n0008", QDate(2024, 1, 10), "50");
    additional("00000002", {{"0000\n0008", "50"}});
    // The first line is paid and the second unpaid, so both kinds of additional-policy line are
    // covered. The break in the number, CR LF or LF alone, comes out as one blank.
    runDebits({debit("00000001", "T MOKOENA", "150"), debit("00000002", "T MOKOENA", "150", "Unpaid", "NO FUNDS")});
    const QStringList lines = resultAsPythonReadsIt();
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"Debit Orders", "00000001 150 T MOKOENA Main Policy Import Receipt Nr : 900",
                                            "0000 0009 50 2024/2/28 Additional Policy Import Receipt Nr : 900",
                                            "00000002 150 T MOKOENA UnPaid : NO FUNDS",
                                            "0000 0008 50 2024/1/10 UnPaid : NO FUNDS"}));
    EXPECT_EQ(lines.size(), 10);
}

TEST_F(OrderImportTest, an_unpaid_debit_writes_markers_keeps_the_dates_and_counts_nothing)
{
    ordered("00000001", QDate(2024, 1, 31));
    ordered("00000002", QDate(2024, 1, 31));
    policy("00000009", QDate(2024, 1, 10), "50");
    additional("00000002", {{"00000009", "50"}});
    runDebits({debit("00000001", "T MOKOENA", "100", "UNPAID", "NO FUNDS"),
               debit("00000002", "T MOKOENA", "150", "Unpaid", "ACCOUNT CLOSED")});
    EXPECT_EQ(results(), (QStringList{"Debit Orders", "00000001 100 T MOKOENA UnPaid : NO FUNDS",
                                      "00000002 150 T MOKOENA UnPaid : ACCOUNT CLOSED",
                                      "00000009 50 2024/1/10 UnPaid : ACCOUNT CLOSED"}));
    // A marker is a receipt row with number 00000 and amount 0. It carries the unchanged
    // paid-until date, and its Premium column still holds the policy's premium.
    EXPECT_EQ(receipts(), (QStringList{"00000001|00000|0|UnPaid : NO FUNDS|3|100|0|2024-01-31",
                                       "00000002|00000|0|UnPaid : ACCOUNT CLOSED|3|100|0|2024-01-31",
                                       "00000009|00000|0|UnPaid : ACCOUNT CLOSED|3|50|0|2024-01-10"}));
    EXPECT_EQ(paidUntil("00000001"), "2024-01-31");
    EXPECT_EQ(paidUntil("00000009"), "2024-01-10");
    EXPECT_EQ(nextRec(), "901"); // the split took its number, the single debit none
    EXPECT_EQ(summary(3), "Total Entries : 0");
}

TEST_F(OrderImportTest, lines_that_cannot_be_posted_say_why_and_count_where_they_belong)
{
    ordered("00000001", QDate(2024, 1, 31));
    policy("00000009", QDate(2024, 1, 31), "50", "6"); // cancelled
    additional("00000001", {{"00000009", "50"}});
    ordered("00000002", QDate(2024, 1, 31), "100", "3", "T MOKOENA  "); // two trailing blanks stored
    ordered("00000003", QDate(2024, 1, 31), "100", "6");
    ordered("00000004", QDate(2024, 1, 31), "100", "3", "SOMEONE ELSE");
    policy("00000005", QDate(2024, 1, 31), "100"); // no debit order
    // The first amount equals 100 + 50, but the additional policy has status 6, so the line is
    // refused. In the last amount the letter O ends the number, and the 10 that is read does not
    // match the premium of 100. The blanks stored after the name of 00000002 do not matter here,
    // while the name check lists such a difference.
    runDebits({debit("00000001", "T MOKOENA", "150"), debit("00000002", "T MOKOENA", "100"),
               debit("00000003", "T MOKOENA", "100"), debit("00000004", "T MOKOENA", "100"),
               debit("00000005", "T MOKOENA", "100"), debit("00000077", "T MOKOENA", "100"),
               debit("00000002", "T MOKOENA", "10O"), "T,total line that is long enough to be a data line, but is not"});
    EXPECT_EQ(results(), (QStringList{
                             "Debit Orders",
                             "*** 00000001 150 T MOKOENA Premie amount not correct. Extra policies amount wrong.",
                             "00000002 100 T MOKOENA Import Receipt Nr : 900",
                             "00000003 100 T MOKOENA Member Not Active !",
                             "*** 00000004 100 T MOKOENA Account information not correct.",
                             "*** 00000005 100 T MOKOENA Member number not found.",
                             "*** 00000077 100 T MOKOENA Member number not found.",
                             "*** 00000002 10 T MOKOENA Premie amount not correct. No extra policies.",
                         }));
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(paidUntil("00000001"), "2024-01-31");
    // One line is posted and five are counted as failed: 00000005 and 00000077 as not found;
    // 00000001, 00000004 and the amount of 10 as wrong details. The inactive member 00000003 is in
    // none of these three counts.
    EXPECT_EQ(summary(0), "Success : 1");
    EXPECT_EQ(summary(1), "Failed, Member number not found : 2");
    EXPECT_EQ(summary(2), "Failed, Member details not correct : 3");
}

TEST_F(OrderImportTest, a_group_debit_posts_each_policy_of_the_group_only_when_paid)
{
    for (const char* m : {"00000001", "00000002", "00000003"}) {
        ordered(m, QDate(2024, 1, 15), m == QString("00000002") ? "80" : "100");
        exec(QStringLiteral("UPDATE lededata SET groupsc = 'GS100' WHERE lidno = '%1'").arg(m));
    }
    // CURRENT_DATE is the day of the database server, not of the fixture's fixed clock. Without
    // 00000003 the group total is 100 + 80 = 180; with it, 280 would be due.
    exec("UPDATE tbldebitorder SET Dat1 = CURRENT_DATE WHERE LidNo = '00000003'"); // first debit not yet due
    runDebits({debit("GS100", "GROUP", "180"), debit("GS100", "GROUP", "180", "UNPAID", "NO FUNDS"),
               debit("GS100", "GROUP", "200")});
    // Unlike the policies of a split debit, the paid members of a group get receipt numbers of
    // their own, 900 and 901, and one line counts as two successes. The 200 of the third line does
    // not match the total of 180, so no member is posted for it.
    EXPECT_EQ(results(),
              (QStringList{"Debit Orders",
                           "Group : GS100 GroupAmount : 180 Member : 00000001 Member Amount : 100Import Receipt Nr : 900",
                           "Group : GS100 GroupAmount : 180 Member : 00000002 Member Amount : 80Import Receipt Nr : 901",
                           "Group : GS100 GroupAmount : 180 Member : 00000001 Member Amount : 100UnPaid : NO FUNDS",
                           "Group : GS100 GroupAmount : 180 Member : 00000002 Member Amount : 80UnPaid : NO FUNDS",
                           "Group payment total incorrect : GS100 , Paid : 200 Total : 180"}));
    EXPECT_EQ(receipts(), (QStringList{"00000001|900|100|Imported Payment|3|100|0|2024-02-29",
                                       "00000002|901|80|Imported Payment|3|80|0|2024-02-29",
                                       "00000001|00000|0|UnPaid : NO FUNDS|3|100|0|2024-02-29",
                                       "00000002|00000|0|UnPaid : NO FUNDS|3|80|0|2024-02-29"}));
    EXPECT_EQ(paidUntil("00000003"), "2024-01-15");
    EXPECT_EQ(summary(0), "Success : 2");
}

TEST_F(OrderImportTest, the_trace_file_holds_every_used_line_quoted_and_is_made_new_by_each_run)
{
    ordered("00000001", QDate(2024, 1, 31));
    runDebits({debit("SN00000001EG", "T MOKOENA", "100"), "C,a count line, long enough but not a data line at all...",
               debit("SN00000001EG", "T MOKOENA", "100", "UNPAID", "NO FUNDS")});
    runDebits({debit("00000001", "T MOKOENA", "100", "UNPAID", "NO FUNDS")});
    QFile f(local("c/reports/test11.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\"00000001\" , \"100\" , \"T MOKOENA\" , \"UNPAID\" , \"NO FUNDS\r\n");
}

TEST_F(OrderImportTest, debit_lines_pause_at_every_thirteenth_step_and_stop_lines_at_every_twentieth)
{
    QStringList unused;
    for (int i = 0; i < 40; ++i)
        unused << "too short to be used";
    // Measures the pauses by the desktop's own clock. The start is taken after the file and the
    // fields are set, so only "Start" is timed; run() does all of it in one go and leaves no place
    // for that.
    const auto elapsed = [&](const QString& kind, const QStringList& lines) {
        writeFile("c/imports/pay.txt", lines);
        screen().ImportDebitOrder1Click();
        screen().ImportFile.setText("c:\\imports\\pay.txt");
        screen().ImportTipe.choose(kind);
        const QDateTime start = desktop.clock().now();
        screen().StartImport.click();
        return start.msecsTo(desktop.clock().now());
    };
    // 40 lines after the heading: steps 13, 26 and 39. 40 stop lines: steps 20 and 40.
    EXPECT_EQ(elapsed("Debit Orders", QStringList{"HEADING"} + unused), 3 * 1000);
    EXPECT_EQ(elapsed("Stop Orders", unused), 2 * 700);
    // A posted member line adds a step before its debit-order lookup: 13 falls there and waits 2000.
    ordered("00000001", QDate(2024, 1, 31));
    // The eleven short lines are steps 1 to 11, the member line is step 12 and its lookup step 13.
    // The six lines after it stay below 26, the next pause, so 2000 is the whole wait.
    EXPECT_EQ(elapsed("Debit Orders", QStringList{"HEADING"} + unused.mid(0, 11)
                                          + QStringList{debit("1", "T MOKOENA", "100")} + unused.mid(0, 6)),
              2000);
    // A split posting adds a step once its total matches, with 1000 at multiples of 33: 30 lines, the
    // member line (31), its lookup (32), the matched total (33) and the receipt number (34).
    policy("00000009", QDate(2024, 1, 31), "50");
    additional("00000001", {{"00000009", "50"}});
    // Steps 13 and 26 fall on short lines and cost 1000 each; the matched total at 33 adds another
    // 1000. The run ends before step 39 could pause it again.
    EXPECT_EQ(elapsed("Debit Orders", QStringList{"HEADING"} + unused.mid(0, 30)
                                          + QStringList{debit("1", "T MOKOENA", "150")}),
              2 * 1000 + 1000);
}

TEST_F(OrderImportTest, a_stop_order_posts_single_and_split_payments_and_leaves_lapsed_slots_out)
{
    ordered("01234567", QDate(2023, 3, 14), "85");
    ordered("1234567S", QDate(2023, 3, 15), "85");
    ordered("00123456", QDate(2024, 1, 31), "100");
    policy("00000009", QDate(2024, 1, 31), "40");
    policy("00000010", QDate(2024, 1, 31), "30", "6"); // lapsed
    additional("00123456", {{"00000009", "45"}, {"00000010", "30"}});
    // The number follows 60X and is padded on the left to eight characters: 123456 becomes
    // 00123456, while 1234567S already has eight. The total due for 00123456 is 100 + 45 = 145,
    // without the 30 of the lapsed slot, so 145 is posted and 175 refused.
    run("Stop Orders", {"60X1234567,EMP,a,b,c,85.00,x", "60X1234567S,EMP,a,b,c,85,x", "60X123456,EMP,a,b,c,145,x",
                        "60X123456,EMP,a,b,c,175,x", "60X7777777,EMP,a,b,c,85,x", "60X1234567,EMP,a,b,c,R85,x",
                        "61 not a stop line"});
    EXPECT_EQ(results(), (QStringList{"01234567 85  Import Receipt Nr : 900", "1234567S 85  Import Receipt Nr : 901",
                                      "00123456 145  Main Policy Import Receipt Nr : 902",
                                      "00000009 40 2024/2/28 Additional Policy Import Receipt Nr : 902",
                                      "00123456 175  Extra policies amount not correct : 145",
                                      "07777777 85 Member number not correct.",
                                      "Line 6 not read, the amount starts with no digit : 60X1234567,EMP,a,b,c,R85,x"}));
    EXPECT_EQ(receipts(), (QStringList{"01234567|900|85|Imported Payment|6|85|0|2023-03-31",
                                       "1234567S|901|85|Imported Payment|6|85|0|2023-04-30",
                                       "00123456|902|100|Imported Payment Main Policy|6|100|0|2024-02-28",
                                       "00000009|902|40|Imported Payment : Additional Policy|6|40|0|2024-02-28"}));
    EXPECT_EQ(paidUntil("00000010"), "2024-01-31");
    EXPECT_EQ(summary(0), "Success : 3");
    EXPECT_EQ(summary(1), "Failed, Member number not found : 1");
    EXPECT_EQ(summary(2), "Failed, Member details not correct : 1");
}

} // namespace

namespace {

// A head-office run over the bank's file while a branch takes a counter
// receipt on one of its policies, on a connection of its own, in the
// moments between the run's look at the policy and its posting.
TEST_F(OrderImportTest, a_counter_receipt_taken_while_the_run_pauses_on_the_policy_keeps_its_month)
{
    insert("branch", {{"branchname", "Dravell"}, {"NextRec", "7001"}});
    ordered("00000001", QDate(2024, 1, 31), "100", "3", "O'NEILL ZANELE");
    QStringList lines;
    for (int i = 0; i < 11; ++i)
        lines << "too short to be used";
    // The 13th step, the pause, falls between the member's lookup and its posting.
    lines << debit("00000001", "O'NEILL ZANELE", "100");
    // Counts the repaints seen with the progress bar at 100. Because || stops at a true left side,
    // earlier repaints do not raise it.
    int lastLineSeen = 0;
    // Hands itself to duringRepaint() again until the second repaint at 100, which is why it is a
    // std::function that can name itself. It captures locals by reference, so the import has to
    // run while this test is still on the stack.
    std::function<void()> atTheBranch = [&] {
        if (screen().Probar1.position() < 100 || ++lastLineSeen < 2) {
            desktop.duringRepaint(atTheBranch);
            return;
        }
        receipts::CounterReceipt r;
        r.member = "00000001";
        r.allPremie = r.amount = "100";
        r.branch = "Dravell";
        r.operatorName = "Pieter de Villiers-Ngcobo";
        r.payerName = "Zo\u00eb O'Brien";
        r.description = "Paid at the counter, \"cash\"";
        data::Connection branch(params());
        EXPECT_EQ(receipts::SaveCounterReceipt(branch, r, "Receipt").outcome, receipts::SaveOutcome::Saved);
    };
    desktop.duringRepaint(atTheBranch);
    runDebits(lines);
    ASSERT_EQ(lastLineSeen, 2) << "the run never paused after the policy's line";
    EXPECT_EQ(results(), (QStringList{"Debit Orders", "00000001 100 O'NEILL ZANELE Import Receipt Nr : 900"}));
    // The counter receipt moves 31 January to 29 February, and the run then moves that to 31
    // March. A run that posted from the date it had looked up before the pause would end on 29
    // February and lose a month.
    EXPECT_EQ(paidUntil("00000001"), "2024-03-31") << "the counter receipt's month undone by the run";
    EXPECT_EQ(receipts(), (QStringList{"00000001|7001|100|Paid at the counter, \"cash\"|1|100|0|2024-02-29",
                                       "00000001|900|100|Imported Payment|3|100|0|2024-03-31"}));
}

} // namespace
