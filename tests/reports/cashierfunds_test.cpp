// "Cashier funds received" in its two forms, the Branch run's and the
// Policies run's with the member's branch: the four sources with each form's
// windows and filters, the totals, the access check and the refused-run file,
// the branch folders, typed names that are not plain, and the file read back
// by Calc. Against the real server, on the fake clock.

#include "data/query.h"
#include "reports/branchfolders.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using reports::ReportScreen;
using reports::RunKind;

// Ticks the report's box on one of two tabs, presses that tab's run button and checks what the run
// leaves behind: the csv file, the audit row, the error messages and the captions. Rows go in
// through the `add...` helpers, one for each source table; `run` then clears earlier ticks and
// messages, so a test can call it repeatedly. The clock stands still and the file names carry no
// seconds, so both forms write the same file for the same cashier and a later run replaces the
// earlier one's. Cases that need a clean start empty the folder and the audit log themselves.
constexpr char kFundsAudit[] = "Report, Branch : Cashier funds received.";
// The headers are compared character for character, uneven blanks included. This one ends in Rec
// Description, which the member-branch form lacks; that form has Member Branch before Payer Name
// instead.
const QString kBranchHeader = QStringLiteral(
    "Operator , Amount, Discount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Payer Name , "
    "Payer Relation, Rec Description");
const QString kMemberHeader = QStringLiteral(
    "Operator , Amount, Discount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Member Branch , "
    "Payer Name , Payer Relation");
// A refused run's file has its own header, without the Discount column of the full report; its
// last column here is "Description", not "Rec Description".
const QString kBranchRefusedHeader = QStringLiteral(
    "Operator , Amount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Payer Name , Payer "
    "Relation, Description");
const QString kMemberRefusedHeader = QStringLiteral(
    "Operator , Amount , Member Nr , Receipt Date, Date Received, Time Received, Receipt Nr, Member Branch , Payer "
    "Name , Payer Relation");

/** The report's two forms: the Branch tab's Run, and the Policies tab's Run with "include member branch". */
enum class FundsForm { Branch, MemberBranch };

/** A row as Calc gives it back, without the empty cells it pads every row with to the widest. */
QStringList FundsCalcRow(QStringList fields)
{
    // Only empty cells at the end go; a gap between filled cells stays, and so does a cell holding
    // blanks. {"Bank : 455", "", ""} becomes {"Bank : 455"}, while the "  " of a row without
    // discount survives.
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

QDateTime At(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

/**
 * "ann" of Dravell holding every right, not tied to a branch, at 14:05:07
 * on 7 March 2024, with "c:\reports\" and its Dravell folder made; the
 * cashiers "bob" of Korvash and "cid" of Dravell; the period 1 to 7 March,
 * the pickers at the opener's time of day.
 */
class CashierFundsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Dravell");
        // The file names take month, day, hour and minute unpadded from this clock, so 14:05:07 on
        // 7 March gives "3_7_14_5".
        desktop.fakeClock().set(At(7, 14, 5, 7));
        paths.makeFolder(QStringLiteral("c:\\reports\\Dravell"));
        // The branch given to each cashier is what the access check turns on: under a lock of
        // Korvash, bob passes and cid does not.
        for (const char* name : {"ann", "bob", "cid"})
            insert("users", {{"Name", name}, {"Code", name}, {"Branch", name == QLatin1String("bob") ? "Korvash" : "Dravell"},
                             {"LidNo", "1"}});
        s.Report.show();
        // The pickers' time of day does not limit the period: the window test finds a receipt of 1
        // March 00:00:00 and one of 7 March 23:59:00 in the report.
        s.CashDateFrom.setDateTime(At(1, 14, 5));
        s.CashDateTo.setDateTime(At(7, 14, 5));
        s.CashierName.setItems({"All", "ann", "bob", "cid"});
        s.CashierName.setText(QStringLiteral("All"));
    }

public:
    // Public: the window cases add their rows through a reference to the fixture.
    void addReceipt(const char* op, const char* amount, const char* discount, const char* lidno, const QDateTime& datum,
                    const QDateTime& entered, const char* kwitno, const char* descr = "Premium")
    {
        // `datum` becomes the Receipt Date column and `entered` the Date and Time Received
        // columns. A row with different days, such as 5 and 6 March, shows up a mix-up of the two.
        insert("lidkwit", {{"Operator", op}, {"BEDRAG", amount}, {"discount", discount}, {"LIDNO", lidno},
                           {"DATUM", datum}, {"datemod", entered}, {"KWITNO", kwitno}, {"Payer_Name", "T Mokoena"},
                           {"Payer_Rel", "Self"}, {"DESCR", descr}});
    }
    void addApplication(const char* op, const char* amount, const char* status, const QDateTime& entered, const char* recnr)
    {
        insert("branchmember", {{"Operator", op}, {"AmountPaid", amount}, {"Status", status}, {"IdNo", "8001015009087"},
                                {"datemod", entered}, {"RecNr", recnr}});
    }
    void addCardFee(const char* op, const char* amount, const QDateTime& paid, const char* receiptnr)
    {
        insert("cardreceipt", {{"operator", op}, {"amount", amount}, {"Lidno", "00001001"}, {"date", paid},
                               {"receiptnr", receiptnr}});
    }
    void addChange(const char* op, const char* amount, const char* status, const QDateTime& asked, const char* cv1,
                   const char* changetype = "23")
    {
        // `cv1` is printed last, in the Receipt Nr column, and in the Branch form also stands
        // under Member Nr; the member-branch form puts `lidno` there.
        insert("branchchanges", {{"operator", op}, {"amountpaid", amount}, {"status", status}, {"changetype", changetype},
                                 {"lidno", "00001002"}, {"cv1", cv1}, {"datemod", asked}});
    }
    /** One row of each source by "bob" and "cid", a cancelled receipt among them; only 00001001 has a member row. */
    void addOneOfEach()
    {
        insert("lededata", {{"lidno", "00001001"}, {"branch", "Korvash"}});
        addReceipt("bob", "150", "", "00001001", At(1, 8, 0), At(1, 8, 0, 5), "1000501");
        addReceipt("cid", "300", "20", "00001002", At(5, 9, 0), At(6, 10, 15), "3000201");
        // The cancelled receipt repeats number 1000501 with a negative amount. Both lines are
        // listed, and the second takes the first one's 150 out of the total again.
        addReceipt("bob", "-150", "", "00001001", At(6, 11, 0), At(6, 11, 0), "1000501", "Cancelled Receipt");
        addApplication("cid", "100", "Waiting", At(2, 9, 30), "3000150");
        addCardFee("bob", "25", At(3, 12, 0), "1000600");
        addChange("cid", "50", "Waiting", At(4, 10, 0), "Thabo Dube");
    }

protected:
    /** Ticks the form's box alone on its run and presses that run's "Run", as the operator would. */
    void run(FundsForm form)
    {
        const RunKind kind = form == FundsForm::Branch ? RunKind::Branch : RunKind::Policies;
        // The boxes of both tabs are cleared, not just those of the tab about to run, so a tick
        // left by a call for the other form cannot add a report.
        for (RunKind k : {RunKind::Policies, RunKind::Branch})
            for (const reports::RunRow& row : reports::RunTable(k))
                (s.*row.box).setChecked(false);
        (form == FundsForm::Branch ? s.CashierFunds : s.CheckBox21).setChecked(true);
        desktop.clearMessages();
        s.PageControl1.setActivePage(kind == RunKind::Branch ? &s.TabBranch : &s.TabPol);
        (kind == RunKind::Branch ? s.Button156 : s.RunRep).click();
    }

    /** Every file under "c:\reports\", by its path below it ("Dravell/Cashier_All_3_7_14_5.csv"). */
    QStringList lines(const QString& windowsName) const
    {
        return testsupport::TextFileLines(paths, windowsName, QStringLiteral("missing: ") + windowsName);
    }

    ReportScreen& s = *form.Report;
    const QString allFile = QStringLiteral("c:\\reports\\Dravell\\Cashier_All_3_7_14_5.csv");
};

TEST_F(CashierFundsTest, all_cashiers_in_the_branch_form_list_every_source_in_order_with_the_totals)
{
    addOneOfEach();
    run(FundsForm::Branch);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{"Dravell/Cashier_All_3_7_14_5.csv"});
    // The sources follow one another as receipts, applications, card fees and express requests, so
    // dates do not run on across them. Total is 150 + 300 - 150 + 100 + 25 + 50 = 475, and Bank
    // takes the discount of 20 off it.
    EXPECT_EQ(lines(allFile),
              (QStringList{kBranchHeader,
                           "bob , 150, , 00001001 , 01/03/2024 , 01/03/2024 , 08:00:05 , 1000501 , T Mokoena , Self , Premium",
                           "cid , 300,20 , 00001002 , 05/03/2024 , 06/03/2024 , 10:15:00 , 3000201 , T Mokoena , Self , Premium",
                           "bob , -150, , 00001001 , 06/03/2024 , 06/03/2024 , 11:00:00 , 1000501 , T Mokoena , Self , "
                           "Cancelled Receipt",
                           "cid , 100,  , 8001015009087 , 02/03/2024 , 02/03/2024 , 09:30:00 , 3000150",
                           "bob , 25,  , 00001001 , 03/03/2024 , 03/03/2024 , 12:00:00 , 1000600",
                           "cid , 50,  , Thabo Dube , 04/03/2024 , 04/03/2024 , 10:00:00 , Thabo Dube",
                           "Total : 475, Discount ,20", "Bank : 455"}));
    EXPECT_EQ(auditCount(QString::fromLatin1(kFundsAudit)), 1);
    EXPECT_EQ(s.Label364.caption(), "Done ...");

    // One cashier: only that operator's rows of each source.
    s.CashierName.setText(QStringLiteral("cid"));
    run(FundsForm::Branch);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // For cid the total is 300 + 100 + 50 = 450, and 450 - 20 leaves 430. The name holds the
    // cashier, so this run does not overwrite the All file.
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Dravell\\Cashier_cid_3_7_14_5.csv")),
              (QStringList{kBranchHeader,
                           "cid , 300,20 , 00001002 , 05/03/2024 , 06/03/2024 , 10:15:00 , 3000201 , T Mokoena , Self , Premium",
                           "cid , 100,  , 8001015009087 , 02/03/2024 , 02/03/2024 , 09:30:00 , 3000150",
                           "cid , 50,  , Thabo Dube , 04/03/2024 , 04/03/2024 , 10:00:00 , Thabo Dube",
                           "Total : 450, Discount ,20", "Bank : 430"}));
}

TEST_F(CashierFundsTest, the_member_branch_form_shows_the_members_branch_and_counts_15_per_express_request)
{
    addOneOfEach();
    // The amounts of the two requests, 50 and 80, do not appear in this form: each counts 15, the
    // rejected one too. Total is 150 + 300 - 150 + 100 + 25 + 15 + 15 = 455, and Bank 435.
    addChange("bob", "80", "Rejected", At(5, 16, 0), "Lerato Mokoena");
    run(FundsForm::MemberBranch);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(allFile),
              (QStringList{kMemberHeader,
                           "bob , 150, , 00001001 , 01/03/2024 , 01/03/2024 , 08:00:05 , 1000501 , Korvash , T Mokoena , Self",
                           // No member row: an empty branch.
                           "cid , 300,20 , 00001002 , 05/03/2024 , 06/03/2024 , 10:15:00 , 3000201 ,  , T Mokoena , Self",
                           "bob , -150, , 00001001 , 06/03/2024 , 06/03/2024 , 11:00:00 , 1000501 , Korvash , T Mokoena , Self",
                           "cid , 100,  , 8001015009087 , 02/03/2024 , 02/03/2024 , 09:30:00 , 3000150",
                           "bob , 25,  , 00001001 , 03/03/2024 , 03/03/2024 , 12:00:00 , 1000600",
                           "cid , 15,  , 00001002 , 04/03/2024 , 04/03/2024 , 10:00:00 , Thabo Dube",
                           "bob , 15,  , 00001002 , 05/03/2024 , 05/03/2024 , 16:00:00 , Lerato Mokoena",
                           "Total : 455 , Discount : 20", "Bank : 435"}));
    EXPECT_EQ(auditCount(QString::fromLatin1(kFundsAudit)), 1);
    EXPECT_EQ(s.Label364.caption(), "Finished reports, select another report to run ?");
}

TEST_F(CashierFundsTest, each_form_takes_each_source_within_its_own_window)
{
    // Each row carries its name where the line shows it (receipt numbers, the
    // express request's dependant); the period is 1 to 7 March.
    struct Case
    {
        const char* name;
        std::function<void(CashierFundsTest&, const char*)> add;
        bool inBranchForm, inMemberBranchForm;
    };
    // Each of these four helpers makes a function that inserts its row later, when it is handed
    // the fixture and the case's name. The inner lambda copies `at`, `status` and `type` because
    // the outer call's parameters are gone by then; the copied pointers stay valid, as they point
    // to string literals.
    const auto receipt = [](const QDateTime& at) {
        return [at](CashierFundsTest& t, const char* name) { t.addReceipt("bob", "10", "", "00001001", at, at, name); };
    };
    const auto application = [](const char* status, const QDateTime& at) {
        return [status, at](CashierFundsTest& t, const char* name) { t.addApplication("bob", "10", status, at, name); };
    };
    const auto card = [](const QDateTime& at) {
        return [at](CashierFundsTest& t, const char* name) { t.addCardFee("bob", "10", at, name); };
    };
    const auto change = [](const char* status, const QDateTime& at, const char* type = "23") {
        return [status, at, type](CashierFundsTest& t, const char* name) { t.addChange("bob", "10", status, at, name, type); };
    };
    // Receipts run from 1 March 00:00:00 to 7 March 23:59:00 in both forms, so 23:59:30 is out.
    // The Branch form starts applications later, after 00:30 but by 01:00, and leaves out
    // completed ones; the member-branch form starts express requests later, after 02:00 but by
    // 03:00. Both take Waiting and Rejected requests, but not the Accepted one or the one of
    // another change type.
    const Case cases[] = {
        {"rc-first-000000", receipt(At(1, 0, 0, 0)), true, true},
        {"rc-day-before", receipt(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))), false, false},
        {"rc-last-235900", receipt(At(7, 23, 59, 0)), true, true},
        {"rc-last-235930", receipt(At(7, 23, 59, 30)), false, false},
        {"application-first-0030", application("Waiting", At(1, 0, 30)), false, true},
        {"application-first-0100", application("Waiting", At(1, 1, 0)), true, true},
        {"application-completed", application("Completed", At(3, 10, 0)), false, true},
        {"application-last-235930", application("Waiting", At(7, 23, 59, 30)), false, false},
        {"card-first-midnight", card(At(1, 0, 0)), true, true},
        {"card-last-235930", card(At(7, 23, 59, 30)), false, false},
        {"express-first-0200", change("Waiting", At(1, 2, 0)), true, false},
        {"express-first-0300", change("Waiting", At(1, 3, 0)), true, true},
        {"express-rejected", change("Rejected", At(4, 12, 0)), true, true},
        {"express-accepted", change("Accepted", At(4, 12, 0)), false, false},
        {"express-other-kind", change("Waiting", At(4, 12, 0), "22"), false, false},
        {"express-last-2359", change("Waiting", At(7, 23, 59)), true, true},
        {"express-next-day", change("Waiting", At(8, 0, 0)), false, false},
    };
    for (const Case& c : cases)
        c.add(*this, c.name);
    for (FundsForm form : {FundsForm::Branch, FundsForm::MemberBranch}) {
        run(form);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        const QString text = lines(allFile).join('\n');
        for (const Case& c : cases) {
            const bool wanted = form == FundsForm::Branch ? c.inBranchForm : c.inMemberBranchForm;
            // The name is searched for anywhere in the file, which works because no case's name is
            // part of another's; a new case must keep to that.
            EXPECT_EQ(text.contains(QLatin1String(c.name)), wanted)
                << c.name << (form == FundsForm::Branch ? " in the Branch form" : " in the member-branch form");
        }
    }
}

TEST_F(CashierFundsTest, an_empty_discount_counts_0_and_one_not_whole_ends_the_run_keeping_the_lines_before)
{
    addReceipt("bob", "200", "", "00001001", At(2, 9, 0), At(2, 9, 0), "1000700");
    // Blanks round the discount are accepted: " 15 " counts 15, and 200 + 100 - 15 leaves 285 for
    // the bank.
    addReceipt("bob", "100", " 15 ", "00001001", At(2, 9, 5), At(2, 9, 5), "1000701");
    run(FundsForm::Branch);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList whole = lines(allFile);
    EXPECT_EQ(whole.mid(1, 1), QStringList{"bob , 200, , 00001001 , 02/03/2024 , 02/03/2024 , 09:00:00 , 1000700 , "
                                           "T Mokoena , Self , Premium"});
    EXPECT_EQ(whole.mid(3), (QStringList{"Total : 300, Discount ,15", "Bank : 285"}));

    // This receipt stops the run before its own line is written, so the file keeps the header and
    // the two receipts before it. The card fee would add a line if the run went on to the later
    // sources, and the totals are absent too.
    addReceipt("bob", "100", "7.5", "00001001", At(2, 9, 10), At(2, 9, 10), "1000702");
    addCardFee("bob", "25", At(3, 12, 0), "1000600");
    for (FundsForm form : {FundsForm::Branch, FundsForm::MemberBranch}) {
        run(form);
        ASSERT_EQ(desktop.errors().size(), 1u);
        EXPECT_TRUE(desktop.errorsText().contains(QLatin1String("7.5"))) << desktop.errorsText().toStdString();
        EXPECT_EQ(lines(allFile).size(), 3) << "the header and the two receipts before it";
        EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << "the busy notice goes with the run";
    }
    // One whole run and two stopped ones make three: the audit row is written before the discount
    // fails, so a stopped run still has its row.
    EXPECT_EQ(auditCount(QString::fromLatin1(kFundsAudit)), 3);
}

TEST_F(CashierFundsTest, an_operator_tied_to_a_branch_sees_only_its_cashiers_and_is_otherwise_refused_by_a_file)
{
    addOneOfEach();
    paths.makeFolder(QStringLiteral("c:\\reports\\Korvash"));
    form.login.UserLock = QStringLiteral("Korvash");
    struct Case
    {
        const char* cashier;
        FundsForm form;
        /** The file written below "c:\reports\" and its lines; empty: none. */
        const char* file;
        QStringList lines;
        int auditRows;
    };
    // The forms differ in when they write the audit row: the Branch form checks access first, so a
    // refusal leaves none, while the member-branch form has its row even when refused. Refused
    // files go straight into "c:\reports\", and under a lock "All" is refused just like a cashier
    // of another branch.
    const Case cases[] = {
        {"cid", FundsForm::Branch, "Cashier_cid_3_7_14_5.csv", {kBranchRefusedHeader, "Access denied !"}, 0},
        {"cid", FundsForm::MemberBranch, "Cashier_cid_3_7_14_5.csv", {kMemberRefusedHeader, "Access Denied !"}, 1},
        {"All", FundsForm::Branch, "Cashier_All_3_7_14_5.csv", {kBranchRefusedHeader, "Access denied !"}, 0},
        {"All", FundsForm::MemberBranch, "Cashier_All_3_7_14_5.csv", {kMemberRefusedHeader, "Access Denied !"}, 1},
        {"nobody", FundsForm::Branch, "Cashier_nobody_3_7_14_5.csv", {kBranchRefusedHeader, "Access denied !"}, 0},
        // Empty: the Branch form checks first and is refused; the other stops before its check.
        {"", FundsForm::Branch, "Cashier__3_7_14_5.csv", {kBranchRefusedHeader, "Access denied !"}, 0},
        {"", FundsForm::MemberBranch, "", {}, 1},
        // A Korvash cashier: the report, in the folder of the operator's own branch.
        {"bob", FundsForm::Branch, "Dravell/Cashier_bob_3_7_14_5.csv", {}, 1},
    };
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 in the %2 form")
                                 .arg(QLatin1String(c.cashier),
                                      c.form == FundsForm::Branch ? QStringLiteral("Branch") : QStringLiteral("member-branch"));
        // Several cases write the same file name, so a file left by one could pass for the next
        // one's; the folder and the audit log are emptied each time. The Dravell folder has to be
        // made again because the report does not make it.
        QDir(paths.toLocal(QStringLiteral("c:\\reports"))).removeRecursively();
        paths.makeFolder(QStringLiteral("c:\\reports\\Dravell"));
        exec(QStringLiteral("DELETE FROM accesslog"));
        s.CashierName.setText(QString::fromLatin1(c.cashier));
        run(c.form);
        ASSERT_TRUE(desktop.errors().isEmpty()) << what.toStdString() << ": " << desktop.errorsText().toStdString();
        const QString file = QString::fromLatin1(c.file);
        EXPECT_EQ(testsupport::ReportFilesBelow(paths), file.isEmpty() ? QStringList{} : QStringList{file}) << what.toStdString();
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines(QStringLiteral("c:\\reports\\") + file), c.lines) << what.toStdString();
        }
        EXPECT_EQ(auditCount(QString::fromLatin1(kFundsAudit)), c.auditRows) << what.toStdString();
    }
    // bob's case has to stay last, or the next round of the loop would delete this file. Its six
    // lines are the header, the receipts of 150 and -150, the card fee of 25, Total and Bank.
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Dravell\\Cashier_bob_3_7_14_5.csv")).size(), 6);

    // Fewer than three characters tie to no branch: an empty cashier writes the audit row and no file.
    form.login.UserLock = QStringLiteral("1");
    // With the folder gone, a run that got as far as opening its file would report an error. The
    // empty error list therefore shows that an empty name ends the run before that point.
    QDir(paths.toLocal(QStringLiteral("c:\\reports\\Dravell"))).removeRecursively();
    exec(QStringLiteral("DELETE FROM accesslog"));
    s.CashierName.setText(QString());
    run(FundsForm::Branch);
    run(FundsForm::MemberBranch);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_TRUE(testsupport::ReportFilesBelow(paths).isEmpty());
    EXPECT_EQ(auditCount(QString::fromLatin1(kFundsAudit)), 2);
}

TEST_F(CashierFundsTest, the_branch_folder_is_found_in_any_case_never_made_and_a_missing_one_ends_the_run)
{
    const std::pair<const char*, const char*> folders[] = {
        {"Korvash", "Korvash\\"}, {"Dravell", "Dravell\\"}, {"Fenrock", "Fenrock\\"}, {"Saltrey", "Saltrey\\"},
        {"Brimhollow", "Brimhollow\\"}, {"dravell", ""}, {"Head Office", ""}, {"", ""}};
    // The operator's branch must match in exact case, as "dravell" falls back to "c:\reports\"
    // just as a branch without a folder does. Letter case is ignored for the folder on disk, not
    // for the branch name.
    for (const auto& [branch, folder] : folders)
        EXPECT_EQ(reports::BranchReportFolder(QString::fromLatin1(branch)), "c:\\reports\\" + QString::fromLatin1(folder))
            << branch;

    addOneOfEach();
    QDir(paths.toLocal(QStringLiteral("c:\\reports\\Dravell"))).removeRecursively();
    run(FundsForm::Branch);
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errorsText().contains(QLatin1String("c:\\reports\\Dravell\\"))) << desktop.errorsText().toStdString();
    EXPECT_TRUE(testsupport::ReportFilesBelow(paths).isEmpty());
    EXPECT_FALSE(paths.exists(QStringLiteral("c:\\reports\\Dravell")));
    // The audit row is there although no file could be written, as it comes before the file is
    // opened.
    EXPECT_EQ(auditCount(QString::fromLatin1(kFundsAudit)), 1);

    // Made by someone in lower case, it is the Dravell folder.
    paths.makeFolder(QStringLiteral("c:\\reports\\DRAVELL"));
    run(FundsForm::MemberBranch);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFilesBelow(paths), QStringList{"DRAVELL/Cashier_All_3_7_14_5.csv"});

    // Any other branch writes into "c:\reports\" itself.
    form.login.UserBranch = QStringLiteral("Head Office");
    run(FundsForm::Branch);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // This asks for the file among others, not alone, because the one in DRAVELL from the run
    // before is still there.
    EXPECT_TRUE(testsupport::ReportFilesBelow(paths).contains("Cashier_All_3_7_14_5.csv"));
}

TEST_F(CashierFundsTest, a_typed_cashier_name_that_is_not_plain_writes_nothing_and_names_the_file)
{
    addOneOfEach();
    struct Case
    {
        const char* cashier;
        const char* lock;
        FundsForm form;
        const char* file;
    };
    // Names are turned down for a backslash, a slash, two dots or a tab. The lock "1" is too short
    // to tie the operator to a branch, so those cases get as far as the report's own file name;
    // the path of the last has no Dravell, as refused files go directly into "c:\reports\".
    const Case cases[] = {
        {"..\\x", "1", FundsForm::Branch, "c:\\reports\\Dravell\\Cashier_..\\x_3_7_14_5.csv"},
        {"..\\x", "1", FundsForm::MemberBranch, "c:\\reports\\Dravell\\Cashier_..\\x_3_7_14_5.csv"},
        {"a/b", "1", FundsForm::Branch, "c:\\reports\\Dravell\\Cashier_a/b_3_7_14_5.csv"},
        {"..", "1", FundsForm::Branch, "c:\\reports\\Dravell\\Cashier_.._3_7_14_5.csv"},
        {"bob\t", "1", FundsForm::MemberBranch, "c:\\reports\\Dravell\\Cashier_bob\t_3_7_14_5.csv"},
        // Unchecked, this one would write "c:\reports\x_3_7_14_5.csv", out of the branch's folder.
        {"\\..\\..\\x", "1", FundsForm::Branch, "c:\\reports\\Dravell\\Cashier_\\..\\..\\x_3_7_14_5.csv"},
        // Refused: the refused-run file's name is checked too.
        {"..\\x", "Korvash", FundsForm::Branch, "c:\\reports\\Cashier_..\\x_3_7_14_5.csv"},
    };
    for (const Case& c : cases) {
        form.login.UserLock = QString::fromLatin1(c.lock);
        s.CashierName.setText(QString::fromLatin1(c.cashier));
        run(c.form);
        ASSERT_EQ(desktop.errors().size(), 1u) << c.cashier;
        EXPECT_TRUE(desktop.errorsText().contains(QString::fromLatin1(c.file))) << desktop.errorsText().toStdString();
        EXPECT_TRUE(testsupport::ReportFilesBelow(paths).isEmpty()) << testsupport::ReportFilesBelow(paths).join(' ').toStdString();
    }
    // The Branch form's audit row comes before the name is made; the refused run writes none.
    EXPECT_EQ(auditCount(QString::fromLatin1(kFundsAudit)), 6);
}

TEST_F(CashierFundsTest, each_sources_rows_show_in_the_progress_at_the_repaints)
{
    addOneOfEach();
    QStringList seen;
    bool watching = true;
    // The hook registers itself again each time it runs, to follow one repaint after another. It
    // holds references to `seen`, `watching` and itself, all local to this test.
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        seen << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    desktop.duringRepaint(watch);
    // The line counts run on across the sources and include the header: 1 + 3 receipts = 4, then
    // one more for each later source, up to 7.
    run(FundsForm::Branch);
    // With `watching` false, processing the messages lets a hook still waiting run once more and
    // return without registering again. Left in place, it would refer to locals that are gone when
    // the test ends.
    watching = false;
    desktop.processMessages();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The first repaint is the run's own, as it starts.
    EXPECT_EQ(seen.mid(1, 4), (QStringList{"Cashier funds received : receipts : 3 read, 4 lines",
                                           "Cashier funds received : applications : 1 read, 5 lines",
                                           "Cashier funds received : card fees : 1 read, 6 lines",
                                           "Cashier funds received : express plan requests : 1 read, 7 lines"}))
        << seen.join('\n').toStdString();
    EXPECT_EQ(s.RepProgress.caption(), "Written in c:\\reports\\Dravell\\: Cashier_All_3_7_14_5.csv");
}

TEST_F(CashierFundsTest, calc_reads_both_forms_field_for_field)
{
    addOneOfEach();
    run(FundsForm::Branch);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QString branchCopy = paths.toLocal(QStringLiteral("c:\\reports\\branchform.csv"));
    // The second run writes the same file name, so the Branch file is moved aside before it is
    // replaced.
    ASSERT_TRUE(QFile::rename(paths.toLocal(allFile), branchCopy));
    run(FundsForm::MemberBranch);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc({branchCopy, paths.toLocal(allFile)});
    ASSERT_EQ(back.size(), 2u);
    // The nine rows are the header, three receipts, one row from each of the other three sources,
    // and the two total lines. Index 4 is therefore the application, and 7 and 8 are Total and
    // Bank.
    ASSERT_EQ(back[0].size(), 9u);
    EXPECT_EQ(FundsCalcRow(back[0][0]), kBranchHeader.split(','));
    // Calc splits at each comma and keeps the blanks, so "300,20 ," in the file comes back as "
    // 300" and "20 ".
    EXPECT_EQ(FundsCalcRow(back[0][2]), (QStringList{"cid ", " 300", "20 ", " 00001002 ", " 05/03/2024 ", " 06/03/2024 ", " 10:15:00 ",
                                       " 3000201 ", " T Mokoena ", " Self ", " Premium"}));
    EXPECT_EQ(FundsCalcRow(back[0][4]), (QStringList{"cid ", " 100", "  ", " 8001015009087 ", " 02/03/2024 ", " 02/03/2024 ",
                                       " 09:30:00 ", " 3000150"}));
    // The Branch form's Total line has a comma on both sides of Discount and gives three cells;
    // the member-branch form's has one comma and gives two.
    EXPECT_EQ(FundsCalcRow(back[0][7]), (QStringList{"Total : 475", " Discount ", "20"}));
    EXPECT_EQ(FundsCalcRow(back[0][8]), QStringList{"Bank : 455"});
    ASSERT_EQ(back[1].size(), 9u);
    EXPECT_EQ(FundsCalcRow(back[1][0]), kMemberHeader.split(','));
    EXPECT_EQ(FundsCalcRow(back[1][1]), (QStringList{"bob ", " 150", " ", " 00001001 ", " 01/03/2024 ", " 01/03/2024 ", " 08:00:05 ",
                                       " 1000501 ", " Korvash ", " T Mokoena ", " Self"}));
    EXPECT_EQ(FundsCalcRow(back[1][6]), (QStringList{"cid ", " 15", "  ", " 00001002 ", " 04/03/2024 ", " 04/03/2024 ", " 10:00:00 ",
                                       " Thabo Dube"}));
    // There is a single express request here, counted as 15, so the total is 150 + 300 - 150 + 100
    // + 25 + 15 = 440.
    EXPECT_EQ(FundsCalcRow(back[1][7]), (QStringList{"Total : 440 ", " Discount : 20"}));
}

} // namespace
