// Policy document requests against the real server and the private print
// server: the request box on the Home tab, the request and its receipt
// numbered from the branch's other-receipt counter, the slip with the cash
// drawer, and the list of requests with its delivery question.
#include "members/memberfixture.h"

#include "receipts/documentrequests.h"
#include "office/documentrequestscreen.h"
#include "print/printers.h"
#include "receipts/receiptscreen.h"
#include "shell/tform1.h"
#include "support/printserver.h"

#include <QFile>
#include <QUuid>

#include <barrier>
#include <exception>
#include <thread>

namespace {

// Each test has policy 00004711 looked up on the main window and a branch row for Korvash with a
// counter of its own. A request made in the box writes a docrequest row and an otherkwit receipt,
// moves the counter on and then prints. The tests follow it through the tables, the slip's text
// and the print server's jobs, which are found by a title that holds the receipt number. That is
// why the counter starts at a random value.
class DocumentRequestTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The slip cannot be printed without this picture; the test of a failing print removes it.
        writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
        // A receipt number no other run prints, to find this test's slips among the server's jobs.
        m_first = QUuid::createUuid().data1 % 90000000u + 10000000u;
        // The remainder lies between 0 and 89999999, so the start lies between 10000000 and
        // 99999999 and has eight digits in every run. The first request takes this very number and
        // leaves the next one in the table.
        insert("branch", {{"branchname", "Korvash"}, {"otherrec", QString::number(m_first)}});
        shell::LoginState& login = form.login;
        login.PrinterOn = "Y";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM", "Korvash Road 1", "Header three", "Header four"};
        login.recFooter = {"Footer one", "", "", ""};
        login.BrTel = "011 555 0101";
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // The policy has to be in the table before it is looked up, and a request is made for the
        // policy then current.
        policy("00004711");
        lookUp("00004711");
        ASSERT_EQ(form.member.CurrentMem, "00004711");
    }

    receipts::DocumentRequests& requests() { return *form.DocRequests; }
    office::DocumentRequestScreen& list() { return *form.DocRequestList; }
    // The number of the request k places after the first, as text: from 10000000, number(1) is
    // 10000001.
    QString number(int k = 0) const { return QString::number(m_first + k); }

    /** "Request Policy Docs", the amount typed, OK. */
    void request(const QString& amount)
    {
        requests().Button199.click();
        // A failure here ends only this helper, not the test that called it. Whether the request
        // went through is left to the caller, since some amounts must be refused.
        ASSERT_TRUE(screen().Panel93.visible());
        requests().Edit402.type(amount);
        requests().Button200.click();
    }
    QStringList errors() const { return desktop.errors(); }
    // Read from the table on each call, so it shows what is stored and not what a screen
    // remembers.
    QString counter() { return value("SELECT otherrec AS v FROM branch WHERE branchname = 'Korvash'"); }

    qint64 m_first = 0;
};

TEST_F(DocumentRequestTest, TheFeeRecordsTheRequestAndItsReceiptAndPrintsTheSlipWithTheDrawer)
{
    ASSERT_TRUE(form.printers->SetPrinter2()); // the slip printer is chosen whatever printed last
    // Counted first because set-up may have written audit rows; only the difference matters.
    const qint64 audits = rowCount("accesslog");
    requests().Button199.click();
    EXPECT_TRUE(screen().Panel93.visible());
    EXPECT_EQ(requests().Edit402.text(), "");
    requests().Edit402.type("120");
    requests().Button200.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    EXPECT_FALSE(screen().Panel93.visible());

    // One string compares all columns at once. CONCAT gives NULL as soon as one part is NULL, so
    // the missing statusdate is turned into "-", and the empty statususer must be an empty text.
    EXPECT_EQ(value("SELECT CONCAT(lidno, '|', requser, '|', status, '|', statususer, '|', "
                    "IFNULL(statusdate, '-'), '|', reqdate IS NOT NULL) AS v FROM docrequest"),
              "00004711|ann|Waiting||-|1");
    EXPECT_EQ(rowCount("docrequest"), 1);
    // The closing "11" is two flags side by side: RecDate is set and DateMod is set.
    EXPECT_EQ(value("SELECT CONCAT(RecNr, '|', RecAmount, '|', PaidFor, '|', Comments, '|', `User`, '|', Branch, '|', "
                    "RecDate IS NOT NULL, DateMod IS NOT NULL) AS v FROM otherkwit"),
              number() + "|120|Docs : Policy|Docs : Policy|ann|Korvash|11");
    EXPECT_EQ(rowCount("otherkwit"), 1);
    EXPECT_EQ(counter(), number(1));
    EXPECT_EQ(rowCount("accesslog"), audits); // a request writes no audit row

    const QStringList lines = form.Receipts->RichEdit1.lines();
    // The typed 120 appears as "R 120.00". All four header and footer lines are kept, so the three
    // empty footers still take a line each.
    EXPECT_EQ(lines, QStringList({"VLM",
                                  "Korvash Road 1",
                                  "Header three",
                                  "Header four",
                                  " ",
                                  "Policy Document Request.",
                                  "Branch :  Korvash",
                                  "Tel :  011 555 0101",
                                  "Cashier :  ann",
                                  " Receipt Nr : " + number(),
                                  " Payment Received : R 120.00",
                                  " Paid On : 15/03/2024",
                                  " ",
                                  " ",
                                  "Your policy document request ",
                                  "have been received. ",
                                  QString(32, ' ') + QChar(0x00A4) + ' ',
                                  "Thank you for your support.  ",
                                  " ",
                                  "Footer one",
                                  "",
                                  "",
                                  ""}));

    // A title that no job carries gives 0, so a number above 0 means that the slip reached the
    // printer.
    const int slip = testsupport::jobNumberByTitle("Receipt", "Document Request " + number());
    ASSERT_GT(slip, 0);
    testsupport::expectSlipPrinted("Receipt", slip, lines);
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    // Every run uses the same title for the drawer, so the job is tied to this slip by its number:
    // the drawer opens after the slip was sent.
    EXPECT_GT(kick, slip);
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());
    // The slip must not turn up on the report printer as well.
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Document Request " + number()), 0);
}

TEST_F(DocumentRequestTest, AnyOtherAmountIsPassedOverWithoutAWord)
{
    // The box takes exactly the text "120". The same sum written as "120.00", or with a space
    // before or after it, does not count.
    for (const char* amount : {"120.00", "R120", " 120", "120 ", "12", "1200", ""}) {
        request(amount);
        EXPECT_TRUE(screen().Panel93.visible()) << amount;
    }
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(rowCount("docrequest"), 0);
    EXPECT_EQ(rowCount("otherkwit"), 0);
    // The counter has not moved, so refused amounts leave no gap in the receipt numbers.
    EXPECT_EQ(counter(), number());

    // "Cancel" closes the box and records nothing; the next opening starts empty.
    requests().Button201.click();
    EXPECT_FALSE(screen().Panel93.visible());
    requests().Button199.click();
    EXPECT_EQ(requests().Edit402.text(), "");
    EXPECT_EQ(rowCount("docrequest"), 0);
}

TEST_F(DocumentRequestTest, WithPrintingOffBothRowsAreWrittenAndNoSlipIsPrinted)
{
    form.login.PrinterOn = "N";
    request("120");
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    EXPECT_FALSE(screen().Panel93.visible());
    EXPECT_EQ(rowCount("docrequest"), 1);
    EXPECT_EQ(value("SELECT RecNr AS v FROM otherkwit"), number());
    // The slip is still composed with printing off; index 9 is its tenth line, the one with the
    // receipt number.
    EXPECT_EQ(form.Receipts->RichEdit1.lines().value(9), " Receipt Nr : " + number());
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Document Request " + number()), 0);
}

TEST_F(DocumentRequestTest, ABranchWithoutCountersIsRefusedAndNothingIsWritten)
{
    // No branch row has this name, so there is no counter to take a receipt number from.
    form.login.UserBranch = "Nowhere";
    request("120");
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("Nowhere")) << errors()[0].toStdString();
    EXPECT_EQ(rowCount("docrequest"), 0);
    EXPECT_EQ(rowCount("otherkwit"), 0);
    // The box stays open, in contrast to a failed print, because here no request was recorded.
    EXPECT_TRUE(screen().Panel93.visible());
}

TEST_F(DocumentRequestTest, AFailingPrintLeavesOneRequestAndTheBoxClosed)
{
    // Removed after set-up, so the request itself can be recorded and only the printing fails.
    ASSERT_TRUE(QFile::remove(local(testsupport::kProgramFolder + "/tarvik.bmp")));
    request("120");
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("tarvik.BMP")) << errors()[0].toStdString();
    // Both rows are written before printing starts. With the box closed, the operator is not led
    // to press OK again and record a second request for the same fee.
    EXPECT_FALSE(screen().Panel93.visible());
    EXPECT_EQ(rowCount("docrequest"), 1);
    EXPECT_EQ(rowCount("otherkwit"), 1);
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Document Request " + number()), 0);
}

TEST_F(DocumentRequestTest, TwoWorkstationsOfOneBranchGetConsecutiveNumbers)
{
    constexpr int desks = 2;
    std::vector<qint64> taken(desks);
    // An exception that left a thread would end the whole program. Each desk keeps its own in its
    // own slot, which also makes a lock needless, and it is thrown again on the main thread.
    std::vector<std::exception_ptr> failures(desks);
    // Both desks wait here until each has its connection, so that they ask for a number at nearly
    // the same moment.
    std::barrier start(desks);
    const data::ConnectionParams p = params();
    {
        // The threads join when this vector goes out of scope. The inner block therefore has to
        // end before the results are read.
        std::vector<std::jthread> threads;
        for (int d = 0; d < desks; ++d) {
            // The desk number is captured by value, because the loop changes it while the threads
            // run.
            threads.emplace_back([&, d] {
                try {
                    data::Connection own(p);
                    start.arrive_and_wait();
                    taken[d] = receipts::RecordDocumentRequest(
                        own, {QStringLiteral("0000471%1").arg(d), "Korvash", QStringLiteral("cashier%1").arg(d)})
                                   .number;
                } catch (...) {
                    failures[d] = std::current_exception();
                }
            });
        }
    }
    for (const auto& e : failures)
        if (e)
            std::rethrow_exception(e);
    // Either desk may have come first, so only the set of numbers is fixed.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<qint64>{m_first, m_first + 1}));
    // Two numbers were taken, so the counter stands two above its start.
    EXPECT_EQ(counter(), number(2));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(RecNr ORDER BY RecNr) AS v FROM otherkwit"), number() + "," + number(1));
    EXPECT_EQ(rowCount("docrequest"), 2);
}

// Adds rows straight to docrequest, with chosen dates and states, so the list can be tested
// without going through the request box. The inherited set-up still applies, and one test uses
// both ways together.
class DocumentRequestListTest : public DocumentRequestTest
{
protected:
    // Left out, the last two arguments stand for a request that nobody has dealt with yet.
    void requestAt(const QString& lidno, const QString& user, const QString& status, const QDateTime& when,
                   const QString& doneBy = {}, const QDateTime& doneAt = {})
    {
        insert("docrequest", {{"lidno", lidno}, {"requser", user}, {"status", status}, {"reqdate", when},
                              {"statususer", doneBy}, {"statusdate", doneAt}});
    }
    // The heading is row 0 of the result, so the first request is rows()[1]. The key in column 0
    // is included though the screen hides it; tests that do not know the key compare only the end
    // of a row.
    QStringList rows()
    {
        QStringList out;
        const ui::StringGrid& g = list().sg9;
        for (int r = 0; r < g.rowCount(); ++r)
            out << g.rowCells(r).join('|');
        return out;
    }
    void openList() { form.get<ui::MenuItem>("DocumentRequests1").click(); }
};

TEST_F(DocumentRequestListTest, TheFirstOpeningListsCompletedRequestsWithoutWhoSentThem)
{
    const QDateTime monday(QDate(2024, 3, 11), QTime(9, 5, 7));
    requestAt("00000101", "ann", "Done", monday, "ben", monday.addDays(1));
    requestAt("00000102", "ann", "Waiting", monday.addSecs(60));
    requestAt("00000103", "cid", "Done", monday.addSecs(120), "dee", monday.addDays(2));

    openList();
    EXPECT_TRUE(list().Panel94.visible());
    EXPECT_FALSE(list().Panel95.visible());
    // The key column is hidden but still filled, because the delivery question needs the key of
    // the chosen row.
    EXPECT_EQ(list().sg9.colWidth(0), -1);
    EXPECT_FALSE(list().RadioButton13.checked() || list().RadioButton14.checked());
    const QStringList first = rows();
    // The heading and the two completed requests; the waiting one is left out.
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], "id|Policy|Operator|Date|Status|Done By|Done Date");
    // The row in the table names "ben" and a date, yet both columns are empty here. Clicking
    // RadioButton14 below lists the same requests with them.
    EXPECT_TRUE(first[1].endsWith("|00000101|ann|11/03/2024 09:05:07|Done||")) << first[1].toStdString();
    EXPECT_TRUE(first[2].endsWith("|00000103|cid|11/03/2024 09:07:07|Done||")) << first[2].toStdString();

    list().RadioButton14.click();
    EXPECT_TRUE(rows()[1].endsWith("|00000101|ann|11/03/2024 09:05:07|Done|ben|12/03/2024 09:05:07"))
        << rows()[1].toStdString();
    EXPECT_TRUE(rows()[2].endsWith("|Done|dee|13/03/2024 09:05:07")) << rows()[2].toStdString();

    list().RadioButton13.click();
    EXPECT_FALSE(list().RadioButton14.checked());
    ASSERT_EQ(rows().size(), 2);
    // The request was made 60 seconds after 09:05:07, hence 09:06:07.
    EXPECT_TRUE(rows()[1].endsWith("|00000102|ann|11/03/2024 09:06:07|Waiting||")) << rows()[1].toStdString();

    list().CloseList.click();
    EXPECT_FALSE(list().Panel94.visible());
}

TEST_F(DocumentRequestListTest, YesMarksTheChosenRequestDoneByTheOperator)
{
    // The request is made as "eve", and the operator changes again before "Yes", so the name
    // stored at the end shows whose login was used.
    form.login.UserName = "eve";
    request("120");
    requestAt("00000201", "ann", "Waiting", QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
    openList();
    list().RadioButton13.click();
    ASSERT_EQ(rows().size(), 3);
    // Kept now, because the list is filled again after "Yes" and row 1 then holds the other
    // request.
    const QString id = list().sg9.cell(0, 1);

    // The heading row and "No" change nothing.
    list().sg9.selectCell(1, 0);
    EXPECT_FALSE(list().Panel95.visible());
    list().sg9.selectCell(2, 1);
    ASSERT_TRUE(list().Panel95.visible());
    EXPECT_EQ(list().DeliveryId.caption(), id);
    // Another row is chosen while the question is still open; the question must move to it, or
    // "Yes" would mark the wrong request.
    list().sg9.selectCell(2, 2);
    EXPECT_EQ(list().DeliveryId.caption(), list().sg9.cell(0, 2)) << "the question names the row chosen";
    EXPECT_NE(list().DeliveryId.caption(), id);
    list().DeliveryNo.click();
    EXPECT_FALSE(list().Panel95.visible());
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM docrequest WHERE status = 'Waiting'"), "2");

    list().sg9.selectCell(2, 1);
    // The operator changes after the question has appeared. "fay" is expected in the row, so the
    // name is taken when "Yes" is pressed.
    form.login.UserName = "fay";
    list().DeliveryYes.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    EXPECT_FALSE(list().Panel95.visible());
    EXPECT_EQ(value("SELECT CONCAT(lidno, '|', status, '|', statususer, '|', statusdate IS NOT NULL) AS v "
                    "FROM docrequest WHERE tranid = " + id),
              "00004711|Done|fay|1");
    // The list was filled again: only the other request waits.
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(rows()[1].contains("|00000201|")) << rows()[1].toStdString();

    // Confirming a completed request again keeps who sent it.
    list().RadioButton14.click();
    // This is the only completed request, so row 1 is the one kept in id.
    list().sg9.selectCell(2, 1);
    form.login.UserName = "gus";
    list().DeliveryYes.click();
    // "gus" is not stored: a request that is already done keeps its first name.
    EXPECT_EQ(value("SELECT statususer AS v FROM docrequest WHERE tranid = " + id), "fay");
}

TEST_F(DocumentRequestListTest, AnEmptyListShowsTheHeadingsAndOneEmptyRow)
{
    requestAt("00000301", "ann", "Done", QDateTime(QDate(2024, 3, 11), QTime(9, 0)), "ben",
              QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
    openList();
    // The grid is filled with a completed request first, so the next click also shows that old
    // rows are cleared away.
    list().RadioButton14.click();
    ASSERT_EQ(rows().size(), 2);
    list().RadioButton13.click();
    // Seven empty cells joined by six bars make the blank row that stays under the headings.
    EXPECT_EQ(rows(), QStringList({"id|Policy|Operator|Date|Status|Done By|Done Date", "||||||"}));
}

TEST_F(DocumentRequestListTest, WithoutRight80TheListDoesNotOpen)
{
    withoutRights({80});
    // The handler is called directly, not through the menu item, so the refusal has to come from
    // the handler itself.
    list().DocumentRequests1Click();
    EXPECT_FALSE(list().Panel94.visible());
}

} // namespace
