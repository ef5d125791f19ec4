// The money reports beside the regular receipts: the cancelled receipts in
// their three forms, the other payments of both tabs, the funeral payments
// and the cashier branch report (all branches, one branch), with their
// periods, branch folders, typed names that are not plain, and the files
// read back by Calc. Against the real server, on the fake clock.

#include "reports/cashierbranch.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using reports::ReportScreen;
using reports::RunKind;

// Builds a moment in March 2024 with seconds defaulting to 0. `March(1, 0, 30)` is therefore half
// past midnight, while `March(1, 0, 0, 30)` is thirty seconds past it; the period edges below
// depend on that difference.
QDateTime March(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

// Seven columns, as the branch scan writes them. "Operator" is whoever made the cancellation, and
// "Rec Operator" and "Rec Date" come from the receipt being cancelled. The spacing around the
// commas is part of the compared text.
const QString kCanrecHeader =
    QStringLiteral("Receipt Nr , Member , Date , Amount , Operator , Rec Operator , Rec Date");
// Same columns plus the description. In this form the two "Rec" columns repeat the listed row's
// own operator and date instead of looking up the original receipt.
const QString kByDateHeader =
    QStringLiteral("Receipt Nr , Member , Date , Amount , Operator , Rec Operator , Rec Date, Description");
// Shared by the all-branches and one-branch forms. It splits at its commas into 13 fields, the
// width the Calc test compares, so a comma added to any title shifts that check.
const QString kCashierHeader = QStringLiteral(
    "Operator , Amount, Discount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Insurer "
    "Contribution, Payer, Payer Relation, Description, Paid untill ");

/**
 * "ann" of Dravell holding every right, not tied to a branch, at 14:05:07
 * on 7 March 2024, with "c:\reports\" and its Dravell and Korvash folders.
 */
class OtherPaymentsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The clock has to be set before a report runs, because report names carry its date and time:
    // 14:05:07 on 7 March gives the "3_7" and "14_5_7" parts expected below, without leading
    // zeros.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // fixture would go on to sign in with a half-made database. Derived fixtures repeat the
        // check for the same reason.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Dravell");
        desktop.fakeClock().set(March(7, 14, 5, 7));
        // Branch folders are made here because the reports do not create them: the tests that
        // delete Korvash's folder expect an error and still find no folder afterwards.
        paths.makeFolder(QStringLiteral("c:\\reports\\Dravell"));
        paths.makeFolder(QStringLiteral("c:\\reports\\Korvash"));
        s.Report.show();
    }

    // Stores one row of `lidkwit`, with `entered` going into both its date columns and the member
    // fixed. A cancellation is simply a further row with the same number, a negative amount and a
    // description starting with "Cancelled". Amounts are passed as text so that "" and "-" can be
    // stored too.
    void addReceipt(const char* kwitno, const char* amount, const char* op, const QDateTime& entered,
                    const char* descr = "Premium")
    {
        insert("lidkwit", {{"KWITNO", kwitno}, {"BEDRAG", amount}, {"Operator", op}, {"datemod", entered},
                           {"DATUM", entered}, {"LIDNO", "00001001"}, {"DESCR", descr}});
    }
    // Number, branch and moment are the only things that vary. The fixed amount, user and comment
    // keep the expected lines down to "OK1 , 40,bob , Copy" followed by the date.
    void addOther(const char* recnr, const char* branch, const QDateTime& at)
    {
        insert("otherkwit", {{"RecNr", recnr}, {"RecAmount", "40"}, {"User", "bob"}, {"Comments", "Copy"},
                             {"DateMod", at}, {"Branch", branch}});
    }
    // The approval by ann on 6 March is fixed and closes the printed funeral lines as
    // "ann,06/03/2024". The moment passed in is the receipt's own date, which decides whether it
    // falls in the period.
    void addFuneralReceipt(const char* recnr, const char* branch, const QDateTime& at)
    {
        insert("funrec", {{"RecNr", recnr}, {"Amount", "500"}, {"User", "cid"}, {"Comments", "Deposit"},
                          {"DateMod", at}, {"branch", branch}, {"deceased", "J Dube"}, {"decid", "5001015009081"},
                          {"Payer", "T Dube"}, {"MortNo", "K77"}, {"payerCont", "0821234567"}, {"stonenr", "S1"},
                          {"jobnr", "J9"}, {"item", "Coffin"}, {"what", "Funeral"}, {"authname", "ann"},
                          {"authdate", March(6, 9, 0)}});
    }

    /** Ticks the box alone on its tab and presses that tab's Run, as the operator would. */
    void run(RunKind kind, ui::CheckBox ReportScreen::*box)
    {
        // Boxes of all four run tables are cleared, not just those of the tab in use. Several
        // tests call this repeatedly, and a box left ticked by an earlier call could add a second
        // report to the run.
        for (RunKind k : {RunKind::Policies, RunKind::Financial, RunKind::Other, RunKind::Branch})
            for (const reports::RunRow& row : reports::RunTable(k))
                (s.*row.box).setChecked(false);
        (s.*box).setChecked(true);
        // Clearing first makes a later `errors().size()` of 1 mean one error from this run, not a
        // sum over the loop's earlier cases.
        desktop.clearMessages();
        // Branch presses the branch tab's button and any other kind goes to the financial tab, so
        // this helper serves only Branch and Financial reports.
        if (kind == RunKind::Branch) {
            s.PageControl1.setActivePage(&s.TabBranch);
            s.Button156.click();
        } else {
            s.PageControl1.setActivePage(&s.TabFin);
            s.Button138.click();
        }
    }

    // The third argument carries the file's name into the helper's fallback text, so a failed
    // comparison can tell which report was expected.
    QStringList lines(const QString& windowsName) const
    {
        return testsupport::TextFileLines(paths, windowsName, QStringLiteral("missing: ") + windowsName);
    }
    // Deletes the report files but leaves the folders standing, since the next run needs them.
    // Loops call it before each case so that the file list can be compared with exactly one name.
    // The listed names are relative to c:\reports.
    void clearFiles()
    {
        for (const QString& f : testsupport::ReportFilesBelow(paths))
            QFile::remove(paths.toLocal(QStringLiteral("c:\\reports")) + QLatin1Char('/') + f);
    }

    // Bound when the fixture is constructed, before SetUp; `form` comes from a base class and so
    // already exists by then.
    ReportScreen& s = *form.Report;
};

// ---- Cancelled receipts ---------------------------------------------------

/**
 * Receipt 1000501 by bob on 2 March, cancelled by cid on 25 March; 1000502
 * by bob on 3 March, cancelled twice; receipts at the period's edges; an
 * old receipt cancelled within the period.
 */
class CancelledReceiptsTest : public OtherPaymentsTest
{
protected:
    void SetUp() override
    {
        OtherPaymentsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The cancellation comes on 25 March, well after the period of 1 to 7 March. It tells
        // apart a scan that selects by the receipt's date from one that selects by the
        // cancellation's date.
        addReceipt("1000501", "150", "bob", March(2, 9, 0));
        addReceipt("1000501", "-150", "cid", March(25, 11, 0), "Cancelled Receipt");
        addReceipt("1000502", "90", "bob", March(3, 10, 0));
        // Both cancellations of 1000502 fall inside the period themselves. They must not be taken
        // as receipts, or the branch scan would list extra lines for this number.
        addReceipt("1000502", "-90", "cid", March(4, 8, 0), "Cancelled Receipt");
        addReceipt("1000502", "-90", "dan", March(5, 8, 0), "Cancelled Bank Fees");
        addReceipt("1000503", "70", "bob", March(1, 0, 0));      // 00:00 exactly: out
        addReceipt("1000503", "-70", "cid", March(20, 0, 0), "Cancelled Receipt");
        addReceipt("1000504", "70", "bob", March(7, 23, 59));    // 23:59 exactly: out
        addReceipt("1000504", "-70", "cid", March(20, 0, 0), "Cancelled Receipt");
        // One second before the closing edge, so still in. It is also later than the 14:05 in the
        // closing picker, which shows that only the picker's date counts.
        addReceipt("1000505", "", "bob", March(7, 23, 58, 59));  // an empty amount is a receipt
        addReceipt("1000505", "-", "cid", March(20, 0, 0), "Cancelled Receipt");
        addReceipt("1000506", "60", "bob", March(4, 12, 0));     // never cancelled
        // The pickers carry an arbitrary 14:05. The scan widens them to whole days with both ends
        // excluded: after 00:00 on the 1st and before 23:59 on the 7th.
        s.Candate2.setDateTime(March(1, 14, 5));
        s.CanDate3.setDateTime(March(7, 14, 5));
    }
};

// Four lines are due: one for 1000501, two for 1000502 and one for 1000505. 1000503 and 1000504
// sit exactly on the edges, and 1000506 has no cancelling row.
TEST_F(CancelledReceiptsTest, the_branch_scan_lists_each_cancellation_of_the_periods_receipts_whenever_made)
{
    run(RunKind::Branch, &ReportScreen::CheckBox33);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The name takes the period's first day, day before month: 1 March gives "1_3". The
    // other-payments and cashier files put the month first.
    EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{"Dravell/Canrec1_3.csv"});
    // The date, amount and first operator belong to the cancellation and the last two columns to
    // the receipt: 1000501 shows 25 March by cid, then bob on 2 March. The bare "-" is printed as
    // stored, not turned into a number.
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Dravell\\Canrec1_3.csv")),
              (QStringList{kCanrecHeader,
                           "1000501 , 00001001 , 25/03/2024 11:00:00 , -150 , cid , bob , 02/03/2024 09:00:00",
                           "1000502 , 00001001 , 04/03/2024 08:00:00 , -90 , cid , bob , 03/03/2024 10:00:00",
                           "1000502 , 00001001 , 05/03/2024 08:00:00 , -90 , dan , bob , 03/03/2024 10:00:00",
                           "1000505 , 00001001 , 20/03/2024 00:00:00 , - , cid , bob , 07/03/2024 23:58:59"}));
    EXPECT_EQ(s.Label364.caption(), "Done ...");
}

// Only 1000502 was entered on 3 March, so its two cancellations of 4 and 5 March are the whole
// file. Lines stop after the cancelling operator, without the receipt's operator and date.
TEST_F(CancelledReceiptsTest, the_financial_scan_covers_one_day_without_a_header_in_the_reports_folder)
{
    // The picker says 08:00 while the receipt was entered at 10:00; the day matters, not the time.
    // The same date gives the name "Canrec3_3".
    s.candate.setDateTime(March(3, 8, 0));
    run(RunKind::Financial, &ReportScreen::CheckBox32);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{"Canrec3_3.csv"});
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Canrec3_3.csv")),
              (QStringList{"1000502 , 00001001 , 04/03/2024 08:00:00 , -90 , cid",
                           "1000502 , 00001001 , 05/03/2024 08:00:00 , -90 , dan"}));
}

// Here the cancellation's date selects a number, and then each row stored under that number is
// written, whatever its date. From 21 to 25 March only 1000501 qualifies, so its receipt of 2
// March is listed although it lies outside the period.
TEST_F(CancelledReceiptsTest, the_by_date_scan_lists_every_row_of_each_cancelled_number_with_its_own_operator)
{
    s.Dr1.setDateTime(March(21, 14, 5));
    s.Dr2.setDateTime(March(25, 14, 5));
    run(RunKind::Branch, &ReportScreen::CheckBox40);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{"Dravell/Canrec_Date_14_5_7.csv"});
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Dravell\\Canrec_Date_14_5_7.csv")),
              (QStringList{kByDateHeader,
                           "1000501 , 00001001 , 02/03/2024 09:00:00 , 150 , bob , bob , 02/03/2024 09:00:00 , Premium",
                           "1000501 , 00001001 , 25/03/2024 11:00:00 , -150 , cid , cid , 25/03/2024 11:00:00 , "
                           "Cancelled Receipt"}));

    // The two cancellations of 1000502 each list its three rows.
    s.Dr1.setDateTime(March(4, 14, 5));
    // The cancellations of 4 and 5 March each bring up the three rows of 1000502, giving 1 header
    // + 2 x 3 = 7 lines. The clock has not moved, so the file name is the same and the earlier
    // contents are replaced.
    s.Dr2.setDateTime(March(19, 14, 5));
    run(RunKind::Branch, &ReportScreen::CheckBox40);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList got = lines(QStringLiteral("c:\\reports\\Dravell\\Canrec_Date_14_5_7.csv"));
    // Fatal on purpose: the checks below index into the list and would run past its end if it were
    // shorter.
    ASSERT_EQ(got.size(), 7) << got.join('\n').toStdString();
    // The two blocks must be identical, since each is the same lookup by number. The line at index
    // 3 closes the first block and carries dan's own name in both operator columns.
    EXPECT_EQ(got.mid(1, 3), got.mid(4, 3));
    EXPECT_EQ(got[3], "1000502 , 00001001 , 05/03/2024 08:00:00 , -90 , dan , dan , 05/03/2024 08:00:00 , "
                      "Cancelled Bank Fees");

    // Those made at 00:00 exactly of the first day are out.
    s.Dr1.setDateTime(March(20, 14, 5));
    s.Dr2.setDateTime(March(20, 14, 5));
    run(RunKind::Branch, &ReportScreen::CheckBox40);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The period of 20 March alone meets just the three cancellations stored at 00:00. With none
    // of them taken, the run still succeeds and leaves a file holding only its header.
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Dravell\\Canrec_Date_14_5_7.csv")), QStringList{kByDateHeader});
}

TEST_F(CancelledReceiptsTest, the_branch_folder_is_the_operators_and_a_missing_one_ends_the_run)
{
    struct Case
    {
        const char* branch;
        ui::CheckBox ReportScreen::*box;
        const char* file;
    };
    // An ordinary branch gets its own folder, while "Head Office" writes straight into c:\reports.
    // Both branch-tab forms are tried because each one builds its own file name.
    const Case cases[] = {
        {"Korvash", &ReportScreen::CheckBox33, "Korvash/Canrec1_3.csv"},
        {"Korvash", &ReportScreen::CheckBox40, "Korvash/Canrec_Date_14_5_7.csv"},
        {"Head Office", &ReportScreen::CheckBox33, "Canrec1_3.csv"},
        {"Head Office", &ReportScreen::CheckBox40, "Canrec_Date_14_5_7.csv"},
    };
    for (const Case& c : cases) {
        clearFiles();
        // Changing the signed-in branch directly is enough, because the folder is chosen when the
        // report runs, not when the screen opens.
        form.login.UserBranch = QString::fromLatin1(c.branch);
        run(RunKind::Branch, c.box);
        ASSERT_TRUE(desktop.errors().isEmpty()) << c.file << ": " << desktop.errorsText().toStdString();
        EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{QString::fromLatin1(c.file)});
    }

    // From here the operator's branch has no folder. Each form must stop with a single error
    // naming the path, leave no file elsewhere, and not create the folder.
    QDir(paths.toLocal(QStringLiteral("c:\\reports\\Korvash"))).removeRecursively();
    clearFiles();
    form.login.UserBranch = QStringLiteral("Korvash");
    for (auto box : {&ReportScreen::CheckBox33, &ReportScreen::CheckBox40}) {
        run(RunKind::Branch, box);
        ASSERT_EQ(desktop.errors().size(), 1u);
        EXPECT_TRUE(desktop.errorsText().contains(QLatin1String("c:\\reports\\Korvash\\"))) << desktop.errorsText().toStdString();
        EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << "the busy notice goes with the run";
    }
    EXPECT_TRUE(testsupport::ReportFilesBelow(paths).isEmpty());
    EXPECT_FALSE(paths.exists(QStringLiteral("c:\\reports\\Korvash")));
}

TEST_F(OtherPaymentsTest, the_receipt_scan_pauses_at_every_90th_count_showing_its_rows_read)
{
    // 200 distinct receipts inside the period, none of them cancelled. The scan reads them all yet
    // writes nothing beyond the header, which is why the progress text stays at "1 lines".
    for (int i = 0; i < 200; ++i)
        addReceipt(QByteArray::number(2000000 + i).constData(), "10", "bob", March(2, 9, 0, i % 60));
    s.Candate2.setDateTime(March(1, 14, 5));
    s.CanDate3.setDateTime(March(7, 14, 5));
    QStringList seen;
    bool watching = true;
    // The hook registers itself again from inside its own call, so one registration covers one
    // repaint. Each call records the progress caption shown at that moment.
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        seen << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    desktop.duringRepaint(watch);
    run(RunKind::Branch, &ReportScreen::CheckBox33);
    // The last call has left one more hook registered, holding references to locals of this test.
    // Lowering the flag and then processing messages lets it fire once and return without
    // registering again before those locals go out of scope.
    watching = false;
    desktop.processMessages();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The counter starts at 1 and is raised before each row: the 89th and the 179th rows pause.
    EXPECT_EQ(seen.mid(1, 3), (QStringList{"Cancelled Receipts : receipts : 89 read, 1 lines",
                                           "Cancelled Receipts : receipts : 179 read, 1 lines",
                                           "Cancelled Receipts : receipts : 200 read, 1 lines"}))
        << seen.join('\n').toStdString();
}

// ---- Other payments and funeral payments ------------------------------------

/** Other payments of Korvash and Dravell and funeral receipts of both, around the period 1 to 7 March. */
class PaymentsTest : public OtherPaymentsTest
{
protected:
    void SetUp() override
    {
        OtherPaymentsTest::SetUp();
        if (HasFatalFailure())
            return;
        // Other payments are taken over whole days: OK1 at 00:00 on the 1st and OD1 at 23:59:30 on
        // the 7th are in, while OK2 and OK0 lie just outside on either side.
        addOther("OK1", "Korvash", March(1, 0, 0));
        addOther("OD1", "Dravell", March(7, 23, 59, 30));
        addOther("OK2", "Korvash", March(8, 0, 0));
        addOther("OK0", "Korvash", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
        // Receipts 71 (00:30 on the 1st) and 74 (23:59:30 on the 7th) separate two reports: the
        // other-payments forms include them, but the funeral report, which starts at 01:00 and
        // ends at 23:59, leaves them out. 73, at 23:59 exactly, is in both.
        addFuneralReceipt("71", "Dravell", March(1, 0, 30));
        addFuneralReceipt("72", "Korvash", March(3, 15, 0));
        addFuneralReceipt("73", "Dravell", March(7, 23, 59));
        addFuneralReceipt("74", "Korvash", March(7, 23, 59, 30));
        for (auto picker : {&ReportScreen::OthPay1, &ReportScreen::OtherPay1, &ReportScreen::FunPayFrom})
            (s.*picker).setDateTime(March(1, 14, 5));
        for (auto picker : {&ReportScreen::OthPay2, &ReportScreen::OtherPay2, &ReportScreen::FunPayTo})
            (s.*picker).setDateTime(March(7, 14, 5));
    }

    // The name has no branch and no time of day, so both tabs write to this same file on a given
    // day.
    const QString otherFile = QStringLiteral("c:\\reports\\Other_Pay_3_7.csv");
};

TEST_F(PaymentsTest, the_branch_report_takes_the_typed_or_locked_branchs_other_payments_and_every_funeral_receipt)
{
    const QString header = QStringLiteral(" Receipt Nr , Amount , Operator , Comments , Date , Time ");
    const QString ok1 = QStringLiteral("OK1 , 40,bob , Copy , 01/03/2024 , 00:00:00");
    const QString od1 = QStringLiteral("OD1 , 40,bob , Copy , 07/03/2024 , 23:59:30");
    // These four lines are expected in each case below: the branch choice narrows the other
    // payments but not the funeral receipts, which here carry a date without a time.
    const QStringList funeral = {"71 , 500,cid , Deposit , 01/03/2024,ann,06/03/2024",
                                 "72 , 500,cid , Deposit , 03/03/2024,ann,06/03/2024",
                                 "73 , 500,cid , Deposit , 07/03/2024,ann,06/03/2024",
                                 "74 , 500,cid , Deposit , 07/03/2024,ann,06/03/2024"};
    struct Case
    {
        const char* lock;
        const char* typed;
        const char* boxAfter;
        QStringList others;
    };
    // A lock holding a branch name overrides the typed text and is put back into the box: lock
    // "Korvash" with "Dravell" typed gives OK1. Short values such as "1" and "Ab" do not lock, so
    // the typed branch stands. With nothing locked or typed, no other payment matches.
    const Case cases[] = {
        {"Korvash", "Dravell", "Korvash", {ok1}},
        {"Korvash", "", "Korvash", {ok1}},
        {"1", "Dravell", "Dravell", {od1}},
        {"Ab", "Korvash", "Korvash", {ok1}},
        {"1", "", "", {}},
    };
    for (const Case& c : cases) {
        form.login.UserLock = QString::fromLatin1(c.lock);
        s.ComboBox24.setText(QString::fromLatin1(c.typed));
        run(RunKind::Branch, &ReportScreen::CheckBox35);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(s.ComboBox24.text(), c.boxAfter);
        EXPECT_EQ(lines(otherFile), QStringList{header} + c.others + funeral) << c.lock << " " << c.typed;
    }
    // One audit row for each of the five runs, including the one that found no other payments.
    EXPECT_EQ(auditCount(QStringLiteral("Report, Branch : Other Payments.")), 5);
}

TEST_F(PaymentsTest, the_financial_report_takes_every_branch_and_replaces_the_branch_reports_file_of_the_day)
{
    s.ComboBox24.setText(QStringLiteral("Korvash"));
    run(RunKind::Branch, &ReportScreen::CheckBox35);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // Moving the clock two hours on shows that the name depends on the day alone. A time in it
    // would leave two files instead of one.
    desktop.fakeClock().set(March(7, 16, 0));
    run(RunKind::Financial, &ReportScreen::OtherPaym);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{"Other_Pay_3_7.csv"});
    // OD1 appears although Korvash is still typed in the branch box, so the financial form ignores
    // that box. The different header proves that the branch tab's file was overwritten, not added
    // to.
    EXPECT_EQ(lines(otherFile), (QStringList{"Receipt nr, Amount, User, Comments, Date, Auth By, Auth Date",
                                             "OK1 , 40,bob , Copy , 01/03/2024", "OD1 , 40,bob , Copy , 07/03/2024",
                                             "71 , 500,cid , Deposit,01/03/2024,ann,06/03/2024",
                                             "72 , 500,cid , Deposit,03/03/2024,ann,06/03/2024",
                                             "73 , 500,cid , Deposit,07/03/2024,ann,06/03/2024",
                                             "74 , 500,cid , Deposit,07/03/2024,ann,06/03/2024"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Financial : Other Payments.")), 1);
}

TEST_F(PaymentsTest, funeral_payments_list_every_branch_for_head_office_else_the_own_in_its_folder_from_0100)
{
    // Everything after the date is the same for both rows except the branch, which fills %1. The
    // approval's name and date close the line although the header has no titles for them.
    const QString tail = QStringLiteral(" , J Dube , 5001015009081 , T Dube , K77 , %1 , 0821234567 , S1 , J9 , Coffin , "
                                        "Funeral,ann,06/03/2024");
    const QString r72 = QStringLiteral("72 , 500 , cid , 03/03/2024") + tail.arg(QLatin1String("Korvash"));
    const QString r73 = QStringLiteral("73 , 500 , cid , 07/03/2024") + tail.arg(QLatin1String("Dravell"));
    struct Case
    {
        const char* branch;
        const char* file;
        QStringList rows;
    };
    // "Head Office", "Finance" and "Workshop" see both branches' rows, and their files go into the
    // main folder. Korvash and Dravell see their own row in their own folder. The comparison for
    // rows respects case: "head office" still writes to the main folder but lists nothing.
    const Case cases[] = {
        {"Head Office", "FunePay_Head Office_3_7-14_5_7.csv", {r72, r73}},
        {"Finance", "FunePay_Finance_3_7-14_5_7.csv", {r72, r73}},
        {"Workshop", "FunePay_Workshop_3_7-14_5_7.csv", {r72, r73}},
        {"Korvash", "Korvash/FunePay_Korvash_3_7-14_5_7.csv", {r72}},
        {"Dravell", "Dravell/FunePay_Dravell_3_7-14_5_7.csv", {r73}},
        {"head office", "FunePay_head office_3_7-14_5_7.csv", {}},
    };
    for (const Case& c : cases) {
        clearFiles();
        form.login.UserBranch = QString::fromLatin1(c.branch);
        run(RunKind::Branch, &ReportScreen::CheckBox63);
        ASSERT_TRUE(desktop.errors().isEmpty()) << c.branch << ": " << desktop.errorsText().toStdString();
        EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{QString::fromLatin1(c.file)});
        EXPECT_EQ(lines(QStringLiteral("c:\\reports\\") + QString::fromLatin1(c.file)),
                  QStringList{"Receipt , Amount , User , Date , Deceased, Deceased ID , Payer , BodyTag , branch, "
                              "Contact, Stone Nr , Job Nr, Item , What"}
                      + c.rows)
            << c.branch;
    }
    EXPECT_EQ(auditCount(QStringLiteral("Report, Funeral payments.")), 6);

    // The audit row follows the file: a missing folder ends the run before it.
    QDir(paths.toLocal(QStringLiteral("c:\\reports\\Korvash"))).removeRecursively();
    form.login.UserBranch = QStringLiteral("Korvash");
    run(RunKind::Branch, &ReportScreen::CheckBox63);
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errorsText().contains(QLatin1String("c:\\reports\\Korvash\\"))) << desktop.errorsText().toStdString();
    // Still 6 after the failed seventh run. The cashier report works the other way round and
    // writes its audit row before opening the file.
    EXPECT_EQ(auditCount(QStringLiteral("Report, Funeral payments.")), 6);
}

// ---- Cashier branch ---------------------------------------------------------

TEST(CentsText, writes_cents_as_rands_and_two_digits)
{
    // Cents below ten need a padding zero: 1205 is 12 rands and 5 cents, "12.05" and not "12.5".
    // For -5 the whole part is 0, which has no sign of its own, so the minus has to be written
    // separately.
    const std::pair<qint64, const char*> cases[] = {{1250, "12.50"}, {5, "0.05"},   {1205, "12.05"},
                                                    {0, "0.00"},     {100, "1.00"}, {-5, "-0.05"}};
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(reports::CentsText(cents), text) << cents;
}

/**
 * Operators ann and cid of Dravell, bob of Korvash, dan of Dravell who may
 * not log in; their takings from 1 to 7 March; premium-table rows of the
 * plans 5 and 6.
 */
class CashierBranchTest : public OtherPaymentsTest
{
protected:
    void SetUp() override
    {
        OtherPaymentsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The last value decides who may log in by its first character: "1", "11" and "10" count
        // as enabled, dan's "01" does not. That removes dan from the one-branch form, while the
        // all-branches form still lists his card fee.
        const std::tuple<const char*, const char*, const char*> cashiers[] = {
            {"ann", "Dravell", "1"}, {"bob", "Korvash", "11"}, {"cid", "Dravell", "10"}, {"dan", "Dravell", "01"}};
        for (const auto& [name, branch, rights] : cashiers)
            insert("users", {{"Name", name}, {"Code", name}, {"Branch", branch}, {"LidNo", rights}});
        // Contributions are in cents. For a plan 5 receipt of 100 the row with that price gives
        // 700, not the main member's 900, so the two rows show which one the lookup prefers.
        insert("tblpremium", {{"GroupID", "5"}, {"MemberTypeID", "1"}, {"PremPremium", "100"}, {"InsurerContr", "700"}});
        insert("tblpremium", {{"GroupID", "5"}, {"MemberTypeID", "0"}, {"PremPremium", "120"}, {"InsurerContr", "900"}});
        insert("tblpremium", {{"GroupID", "6"}, {"MemberTypeID", "0"}, {"PremPremium", "80"}, {"InsurerContr", "450"}});
        // Stored contribution 0: the price's row gives 7.00.
        addTaking("bob", "100", "", "00001001", March(2, 8, 0), March(2, 8, 0, 5), "1000501", "0", "5", "100",
                  QDate(2024, 3, 31));
        // A stored contribution of 1250 is used as it stands, "12.50", without a look at the
        // premium table. Receipt date and entry date differ by a day, so the two date columns
        // cannot be swapped unnoticed.
        addTaking("cid", "150", "20", "00001002", March(5, 9, 0), March(6, 10, 15), "3000201", "1250", "5", "150",
                  QDate(2024, 4, 30));
        // 00:00:30 on the first day: only the one-branch form takes it.
        addTaking("cid", "80", "", "00001003", March(1, 0, 0, 30), March(1, 0, 0, 30), "3000200", "0", "5", "999", {});
        // No row of the price: the plan's main member gives 4.50.
        addTaking("ann", "60", "", "00001004", March(4, 11, 0), March(4, 11, 0), "1000700", "0", "6", "999", {});
        // A waiting member is listed and the completed one below is not. Its contribution of 5 is
        // cents too, printed as "0.05". The paid-until date shows only in the one-branch form.
        insert("branchmember", {{"Operator", "cid"}, {"AmountPaid", "100"}, {"Status", "Waiting"},
                                {"IdNo", "8001015009087"}, {"datemod", March(2, 9, 30)}, {"RecNr", "3000150"},
                                {"insurercontr", "5"}, {"bettot", QDate(2024, 3, 31)}});
        insert("branchmember", {{"Operator", "cid"}, {"AmountPaid", "100"}, {"Status", "Completed"},
                                {"IdNo", "8001015009088"}, {"datemod", March(2, 9, 40)}, {"RecNr", "3000151"}});
        // Of the three changes only this one is listed: the next is no longer waiting, and the
        // third, at 00:59 on the first day, is too early in both forms. The name in `cv1` fills
        // the member column and the receipt number column alike.
        insert("branchchanges", {{"operator", "cid"}, {"amountpaid", "50"}, {"status", "Waiting"}, {"changetype", "23"},
                                 {"cv1", "Thabo Dube"}, {"datemod", March(4, 10, 0)}});
        insert("branchchanges", {{"operator", "cid"}, {"amountpaid", "50"}, {"status", "Accepted"}, {"changetype", "23"},
                                 {"cv1", "Accepted One"}, {"datemod", March(4, 10, 0)}});
        insert("branchchanges", {{"operator", "cid"}, {"amountpaid", "50"}, {"status", "Waiting"}, {"changetype", "23"},
                                 {"cv1", "Too Early"}, {"datemod", March(1, 0, 59)}});
        insert("cardreceipt", {{"operator", "bob"}, {"amount", "25"}, {"date", March(3, 12, 0)}, {"receiptnr", "1000600"}});
        // Half a minute before midnight on the last day, to show that card fees are counted up to
        // the end of that day.
        insert("cardreceipt", {{"operator", "dan"}, {"amount", "30"}, {"date", March(7, 23, 59, 30)}, {"receiptnr", "1000601"}});
        s.WhatBranch.setItems({"All", "Dravell", "Korvash"});
        s.WhatBranch.setText(QString());
        s.CashDate1.setDateTime(March(1, 14, 5));
        s.CashDate2.setDateTime(March(7, 14, 5));
    }

    // Unlike `addReceipt`, this keeps the receipt date and the entry date apart. The contribution
    // is in cents. A null `paidUntil` is printed as 1899/12/30, the zero date of the old date
    // format, and an empty discount stays an empty field.
    void addTaking(const char* op, const char* amount, const char* discount, const char* lidno, const QDateTime& datum,
                   const QDateTime& entered, const char* kwitno, const char* contribution, const char* plan,
                   const char* premium, const QDate& paidUntil)
    {
        insert("lidkwit", {{"Operator", op}, {"BEDRAG", amount}, {"discount", discount}, {"LIDNO", lidno},
                           {"DATUM", datum}, {"datemod", entered}, {"KWITNO", kwitno}, {"InsurerContr", contribution},
                           {"GroupID", plan}, {"Premium", premium}, {"Payer_Name", "T Mokoena"}, {"Payer_Rel", "Self"},
                           {"DESCR", "Premium"}, {"Bettot", paidUntil}});
    }

    void runCashiers() { run(RunKind::Financial, &ReportScreen::CashBranch); }

    // The double underscore comes from the empty branch text between "Cashier_" and "_3_7". The
    // time uses hyphens here, where the funeral and by-date files use underscores.
    const QString allFile = QStringLiteral("c:\\reports\\Cashier__3_7_14-5-7.csv");
    const QString dravellFile = QStringLiteral("c:\\reports\\Cashier_Dravell_3_7_14-5-7.csv");
};

TEST_F(CashierBranchTest, an_empty_box_lists_all_branches_with_the_premium_table_contributions_and_the_totals)
{
    runCashiers();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{"Cashier__3_7_14-5-7.csv"});
    EXPECT_EQ(s.WhatBranch.text(), "All");
    // A line with only "0" stands before each receipt whose stored contribution is 0, here bob's
    // and ann's, but not before cid's. Total: 100 + 150 + 60 + 100 + 50 + 25 + 30 = 515.
    // Contributions: 7.00 + 12.50 + 4.50 + 0.05 = 24.05. Bank is the total less the discount, 515
    // - 20 = 495.
    EXPECT_EQ(lines(allFile),
              (QStringList{kCashierHeader, "0",
                           "bob , 100, , 00001001 , 02/03/2024 , 02/03/2024 , 08:00:05 , 1000501 , 7.00,T Mokoena,Self,"
                           "Premium,2024/3/31",
                           "cid , 150,20 , 00001002 , 05/03/2024 , 06/03/2024 , 10:15:00 , 3000201 , 12.50,T Mokoena,Self,"
                           "Premium,2024/4/30",
                           "0",
                           "ann , 60, , 00001004 , 04/03/2024 , 04/03/2024 , 11:00:00 , 1000700 , 4.50,T Mokoena,Self,"
                           "Premium,1899/12/30",
                           "cid , 100,  , 8001015009087 , 02/03/2024 , 02/03/2024 , 09:30:00 , 3000150 , 0.05",
                           "cid , 50,  , Thabo Dube , 04/03/2024 , 04/03/2024 , 10:00:00 , Thabo Dube , 0",
                           "bob , 25,  , 0 , 03/03/2024 , 03/03/2024 , 12:00:00 , 1000600",
                           "dan , 30,  , 0 , 07/03/2024 , 07/03/2024 , 23:59:30 , 1000601",
                           "Total , 515 , Discount ,20, Insurer Contribution , 24.05", "Bank , 495"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Financial : Cashier Branch.")), 1);

    // A text that names no item of the list is named in the file and runs as "All".
    s.WhatBranch.setText(QStringLiteral("Korvas"));
    runCashiers();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(s.WhatBranch.text(), "All");
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Cashier_Korvas_3_7_14-5-7.csv")), lines(allFile));
}

TEST_F(CashierBranchTest, one_branch_lists_its_enabled_cashiers_over_whole_days_with_stored_contributions)
{
    s.WhatBranch.setText(QStringLiteral("Dravell"));
    runCashiers();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // This form does no premium-table lookup, so ann's contribution is 0.00 instead of 4.50 and no
    // "0" lines appear. The receipt at 00:00:30 now counts: 60 + 150 + 80 + 100 + 50 = 440, less
    // 20 gives 420. Comparing joined text shows the whole file when it fails.
    EXPECT_EQ(lines(dravellFile).join('\n').toStdString(),
              (QStringList{kCashierHeader,
                           "ann , 60, , 00001004 , 04/03/2024 , 04/03/2024 , 11:00:00 , 1000700 , 0.00,T Mokoena,Self,"
                           "Premium,1899/12/30",
                           "cid , 150,20 , 00001002 , 05/03/2024 , 06/03/2024 , 10:15:00 , 3000201 , 12.50,T Mokoena,Self,"
                           "Premium,2024/4/30",
                           "cid , 80, , 00001003 , 01/03/2024 , 01/03/2024 , 00:00:30 , 3000200 , 0.00,T Mokoena,Self,"
                           "Premium,1899/12/30",
                           "cid , 100,  , 8001015009087 , 02/03/2024 , 02/03/2024 , 09:30:00 , 3000150 , 0.05,2024/3/31",
                           "cid , 50,  , Thabo Dube , 04/03/2024 , 04/03/2024 , 10:00:00 , Thabo Dube , 0",
                           "Total , 440, Discount, 20 , Insurer Contribution , 12.55", "Bank , 420"})
                  .join('\n')
                  .toStdString())
        << testsupport::ReportFilesBelow(paths).join(' ').toStdString();

    // A Korvash cashier's receipt is listed whatever branch it was taken for; the card fee at its whole day.
    s.WhatBranch.setText(QStringLiteral("Korvash"));
    runCashiers();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList korvash = lines(QStringLiteral("c:\\reports\\Cashier_Korvash_3_7_14-5-7.csv"));
    // Bob's receipt of 100 and card fee of 25 make 125. His contribution is the stored 0, where
    // the all-branches form found 7.00.
    EXPECT_EQ(korvash.mid(korvash.size() - 2),
              (QStringList{"Total , 125, Discount, 0 , Insurer Contribution , 0.00", "Bank , 125"}));
}

TEST_F(CashierBranchTest, a_typed_branch_that_is_not_plain_writes_no_file_and_a_broken_discount_ends_the_run)
{
    // Separators and parent steps in the typed text would change where the file lands, so these
    // names must fail on opening. The error quotes the path with the text exactly as typed.
    for (const char* typed : {"a\\b", "..", "x/y", "..\\..\\x"}) {
        s.WhatBranch.setText(QString::fromLatin1(typed));
        runCashiers();
        ASSERT_EQ(desktop.errors().size(), 1u) << typed;
        EXPECT_TRUE(desktop.errorsText().contains(QStringLiteral("c:\\reports\\Cashier_") + QString::fromLatin1(typed) + "_3_7"))
            << desktop.errorsText().toStdString();
        EXPECT_TRUE(testsupport::ReportFilesBelow(paths).isEmpty()) << testsupport::ReportFilesBelow(paths).join(' ').toStdString();
    }
    // The audit row, written first, stays.
    EXPECT_EQ(auditCount(QStringLiteral("Report, Financial : Cashier Branch.")), 4);

    // "7.5" is not a whole number, and the run stops on reaching it with the offending text in the
    // error. The rows already written remain: header, "0", bob, cid, "0" and ann make 6 lines,
    // with no totals.
    insert("lidkwit", {{"Operator", "cid"}, {"BEDRAG", "10"}, {"discount", "7.5"}, {"datemod", March(6, 12, 0)},
                       {"InsurerContr", "100"}});
    s.WhatBranch.setText(QString());
    runCashiers();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errorsText().contains(QLatin1String("7.5"))) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(allFile).size(), 6) << "the header and the receipts before it";
}

// ---- Read back -----------------------------------------------------------------

TEST_F(CashierBranchTest, calc_reads_the_cashier_and_payment_files_field_for_field)
{
    // Must come before the rows added below: bob's 150 of 2 March falls in the cashier period and
    // would change the expected total of 515.
    runCashiers();
    addFuneralReceipt("72", "Dravell", March(3, 15, 0));
    addReceipt("1000801", "150", "bob", March(2, 9, 0));
    addReceipt("1000801", "-150", "cid", March(25, 11, 0), "Cancelled Receipt");
    s.Candate2.setDateTime(March(1, 14, 5));
    s.CanDate3.setDateTime(March(7, 14, 5));
    s.FunPayFrom.setDateTime(March(1, 14, 5));
    s.FunPayTo.setDateTime(March(7, 14, 5));
    run(RunKind::Branch, &ReportScreen::CheckBox33);
    run(RunKind::Branch, &ReportScreen::CheckBox63);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The results are read in the order of the paths passed: cashier file, cancelled receipts,
    // funeral payments.
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(
        {paths.toLocal(allFile), paths.toLocal(QStringLiteral("c:\\reports\\Dravell\\Canrec1_3.csv")),
         paths.toLocal(QStringLiteral("c:\\reports\\Dravell\\FunePay_Dravell_3_7-14_5_7.csv"))});
    ASSERT_EQ(back.size(), 3u);
    ASSERT_EQ(back[0].size(), 12u);
    // Fields are split at commas only and keep their surrounding spaces, so "bob " and " 100" must
    // come back with them. `mid` limits each comparison to the columns the line itself has.
    EXPECT_EQ(back[0][0].mid(0, 13), kCashierHeader.split(','));
    EXPECT_EQ(back[0][1].mid(0, 1), QStringList{"0"});
    EXPECT_EQ(back[0][2].mid(0, 13),
              (QStringList{"bob ", " 100", " ", " 00001001 ", " 02/03/2024 ", " 02/03/2024 ", " 08:00:05 ", " 1000501 ",
                           " 7.00", "T Mokoena", "Self", "Premium", "2024/3/31"}));
    EXPECT_EQ(back[0][10].mid(0, 6),
              (QStringList{"Total ", " 515 ", " Discount ", "20", " Insurer Contribution ", " 24.05"}));
    EXPECT_EQ(back[0][11].mid(0, 2), (QStringList{"Bank ", " 495"}));
    // The header and one line: among the receipts of this fixture only 1000801 has a cancelling
    // row.
    ASSERT_EQ(back[1].size(), 2u);
    EXPECT_EQ(back[1][1].mid(0, 7), (QStringList{"1000801 ", " 00001001 ", " 25/03/2024 11:00:00 ", " -150 ", " cid ",
                                                 " bob ", " 02/03/2024 09:00:00"}));
    ASSERT_EQ(back[2].size(), 2u);
    // Sixteen values under fourteen titles: the approving user and date have no heading, but must
    // still come back as fields of their own.
    EXPECT_EQ(back[2][1].mid(0, 16),
              (QStringList{"72 ", " 500 ", " cid ", " 03/03/2024 ", " J Dube ", " 5001015009081 ", " T Dube ", " K77 ",
                           " Dravell ", " 0821234567 ", " S1 ", " J9 ", " Coffin ", " Funeral", "ann", "06/03/2024"}));
}

} // namespace
