// The Receipts tab's history against the real server: the grid, its marks,
// the archive, the printed history, the reprint rule and copy, the lookup.
#include "receiptfixture.h"

#include "platform/editionsettings.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"
#include "receipts/receipthistory.h"
#include "receipts/receiptscreens.h"

namespace {

// The receipt rows are inserted straight into the tables, past the screen, so a test must insert
// them before open() if the grid is to show them. The fixture leaves "ann" signed in at Korvash
// with printing on; tests change form.login afterwards where a case needs another user.
class ReceiptHistoryTest : public receipttest::ReceiptScreenFixture
{
protected:
    // The history object holds the handlers and the reprint panel, while the grid it works on
    // belongs to the member screen. Tests therefore fill or select in one and check the result in
    // the other.
    receipts::ReceiptHistory& history() { return form.receiptScreens->History; }
    ui::StringGrid& grid() { return members().Recs; }

    // The table is an argument because current receipts live in lidkwit and archived ones in
    // oldkwit, with the same columns. BETMET "1" is the first of the method codes the fixture
    // inserts, "Cash"; a test that needs another method inserts its row itself.
    qint64 receipt(const QString& table, const QString& lidno, const QString& kwitno, const QDateTime& datum,
                   const QString& bedrag, const QString& descr = "Premium", const QDate& bettot = QDate(2024, 3, 31),
                   const QString& reprint = {})
    {
        return insert(table, {{"LIDNO", lidno}, {"KWITNO", kwitno}, {"DATUM", datum}, {"BEDRAG", bedrag},
                              {"DESCR", descr}, {"BETMET", "1"}, {"Operator", "ann"}, {"Bettot", bettot},
                              {"cardused", "N"}, {"reprint", reprint}});
    }
    // Shorthand for a current receipt. The type of the third argument tells the overloads apart: a
    // date there means the first argument is the member, a string there means it is the table.
    qint64 receipt(const QString& lidno, const QString& kwitno, const QDateTime& datum, const QString& bedrag,
                   const QString& descr = "Premium")
    {
        return receipt("lidkwit", lidno, kwitno, datum, bedrag, descr);
    }

    // Counts the visits of every member in the log, so a test must know how many lookups and tab
    // changes came before. The fixture's audits() leaves these rows out.
    int viewed() { return value("SELECT COUNT(*) AS v FROM accesslog WHERE Description = 'Receipts Viewed.'").toInt(); }
    // Includes the heading row, so a grid with n receipts has n + 1 rows, but not fewer than the
    // seven of an empty grid.
    int rows() { return grid().rowCount(); }
};

// Loading belongs to the lookup and the audit row to the visit: choosing the tab again logs a
// visit but leaves the grid as it was.
TEST_F(ReceiptHistoryTest, TheGridIsLoadedOncePerLookupAndShowsOnlyTheMembersOwnRows)
{
    today(QDate(2024, 3, 15));
    policy("00007001", QDate(2024, 3, 31));
    open("00007001");
    EXPECT_EQ(rows(), 7);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(grid().rowCells(r), QStringList(9, QString())) << r;
    EXPECT_EQ(viewed(), 1);

    // Rows written since are not shown until the next lookup; the visit is written down every time.
    receipt("00007001", "900", QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "100");
    // Leaving and returning keeps the same member, so receipt 900 stays out of the grid although
    // it is already in the table. cell() takes the column first, then the row.
    members().Pages.choose(members().HomeTab);
    members().Pages.choose(members().ReceiptsTab);
    EXPECT_EQ(viewed(), 2);
    EXPECT_EQ(grid().cell(0, 1), "");

    // The server matches the number without regard to case and trailing blanks; the grid does not.
    policy("F00000007002", QDate(2024, 3, 31));
    insert("lidkwit", {{"LIDNO", "F00000007002"}, {"KWITNO", "901"}, {"DATUM", QDateTime(QDate(2024, 2, 1), QTime(9, 0))},
                       {"BEDRAG", "200"}, {"DESCR", "February"}, {"BETMET", "3"}, {"Operator", "ben"},
                       {"Bettot", QDate(2024, 2, 29)}, {"cardused", "Y"}, {"decsign", "Declaration"}});
    // 902 differs in letter case and 903 by a trailing blank, so the server returns both for this
    // member and the screen has to drop them. Both are dated later than 901, yet 901 is expected
    // in row 1: a dropped row may leave no gap.
    receipt("f00000007002", "902", QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "100");
    receipt("F00000007002 ", "903", QDateTime(QDate(2024, 3, 2), QTime(9, 0)), "100");
    receipt("F00000007002", "904", QDateTime(QDate(2024, 1, 2), QTime(9, 0)), "100");
    insert("lidkwit", {{"LIDNO", "F00000007002"}, {"KWITNO", "905"}, {"DATUM", QDateTime(QDate(2024, 1, 1), QTime(9, 0))},
                       {"BEDRAG", "0"}, {"BETMET", "12"}});
    open("F00000007002");
    // BETMET 3 becomes the third method code, "Debit Order". The two dates have different forms:
    // the receipt date is padded, day first (01/02/2024), the paid-until date is unpadded, year
    // first (2024/2/29).
    EXPECT_EQ(grid().rowCells(1), QStringList({"901", "01/02/2024", "200", "Debit Order", "February", "ben",
                                               "2024/2/29", "Y", "Declaration"}));
    EXPECT_EQ(grid().cell(0, 2), "904");
    // Receipt 905 has no description, operator or paid-until date, and its method 12 is beyond the
    // three codes inserted. The row must still appear, with the method left blank.
    EXPECT_EQ(grid().cell(0, 3), "905");
    EXPECT_EQ(grid().cell(3, 3), "") << "an unknown method";
    EXPECT_EQ(grid().cell(0, 4), "");
    EXPECT_EQ(rows(), 7);
}

// The grid is filled by hand and the draw handler called directly, so the marks are shown to
// depend on the cells alone. A row is marked for its own description, or because it shares its
// number with a cancelling row, as the "Premium" row of 500 does.
TEST_F(ReceiptHistoryTest, CancelledReceiptsAreMarked)
{
    writePicture(testsupport::kProgramFolder + "/CanRec.bmp", Qt::red, QSize(12, 12));
    policy("00007101", QDate(2024, 3, 31));
    open("00007101");
    struct Row { const char* number; const char* date; const char* description; int marks; };
    const Row table[] = {
        {"500", "01/03/2024", "Cancelled Receipt", 1},  // the reversing row
        {"500", "01/03/2024", "Premium", 1},            // its original
        {"501", "02/03/2024", "cancelled receipt", 1},  // any letter case
        {"00000", "03/03/2024", "Unpaid", 0},           // placeholders never mark each other
        {"00000", "04/03/2024", "Unpaid", 0},
        {"502", "05/03/2024", "Premium", 0},
        {"503", "", "Premium", 0},                      // no date: not a receipt row
    };
    // One row more than the table for the heading, hence the i + 1 wherever a table entry is
    // looked up in the grid.
    grid().setRowCount(int(std::size(table)) + 1);
    for (int i = 0; i < int(std::size(table)); ++i)
        grid().setRowCells(i + 1, {table[i].number, table[i].date, "100", "Cash", table[i].description, "ann",
                                   "2024/3/31", "N", ""});
    // The mark is expected at the cell's left edge and 2 below its top, 40 + 2 = 42. With the
    // 12-high bitmap in a 16-high cell that leaves 2 below it as well.
    const QRect cell(300, 40, 145, 16);
    for (int i = 0; i < int(std::size(table)); ++i) {
        print::RecordingCanvas canvas;
        EXPECT_EQ(history().RecsDrawCell(4, i + 1, canvas, cell), table[i].marks) << i;
        ASSERT_EQ(int(canvas.ops().size()), table[i].marks) << i;
        for (const print::CanvasOp& op : canvas.ops()) {
            EXPECT_EQ(op.kind, print::CanvasOp::Kind::Picture);
            EXPECT_EQ(op.at.topLeft(), QPoint(300, 42));
        }
        // The handler leaves the mark in two places, the canvas and the cell's style, and its
        // return value counts it. All three have to agree for each row.
        EXPECT_EQ(grid().cellStyle(4, i + 1).picture.isEmpty(), table[i].marks == 0) << i;
        print::RecordingCanvas other;
        EXPECT_EQ(history().RecsDrawCell(0, i + 1, other, cell), 0) << "only the Description column";
    }

    // Without the bitmap nothing is drawn.
    QFile::remove(local(testsupport::kProgramFolder + "/CanRec.bmp"));
    // Row 1 was marked in the loop, so its style already holds a picture. Drawing again without
    // the file must also clear that, not merely skip the drawing.
    print::RecordingCanvas canvas;
    EXPECT_EQ(history().RecsDrawCell(4, 1, canvas, cell), 0);
    EXPECT_TRUE(canvas.ops().empty());
    EXPECT_TRUE(grid().cellStyle(4, 1).picture.isEmpty());
}

TEST_F(ReceiptHistoryTest, ViewOldAppendsTheArchiveOnce)
{
    policy("00007201", QDate(2024, 3, 31));
    receipt("00007201", "700", QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "100");
    receipt("00007201", "701", QDateTime(QDate(2024, 2, 1), QTime(9, 0)), "100");
    // All six share one DATUM, so only the paid-until date can order them. Number 100 + k is paid
    // until month 1 + k: 105 (June) is expected in row 3 and 100 (January) in row 8.
    for (int k = 0; k < 6; ++k)
        receipt("oldkwit", "00007201", QString::number(100 + k), QDateTime(QDate(2015, 1, 1), QTime(9, 0)), "90",
                "Old", QDate(2015, 1 + k, 28));
    // Another member's archived receipt. If it were appended too, the grid would have 10 rows
    // instead of 9: the heading, two current and six archived.
    receipt("oldkwit", "00007202", "199", QDateTime(QDate(2015, 1, 1), QTime(9, 0)), "90");
    open("00007201");
    members().VieOld.click();
    EXPECT_FALSE(members().VieOld.enabled());
    EXPECT_EQ(rows(), 9);
    EXPECT_EQ(grid().cell(0, 1), "700");
    EXPECT_EQ(grid().cell(0, 2), "701");
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(grid().cell(0, 3 + k), QString::number(105 - k)) << "newest paid-until first";
        EXPECT_EQ(grid().cell(6, 3 + k), QStringLiteral("2015/%1/28").arg(6 - k));
    }
    const int audits = int(rowCount("accesslog"));
    members().VieOld.click(); // refused: disabled
    EXPECT_EQ(rows(), 9);
    EXPECT_EQ(int(rowCount("accesslog")), audits) << "no audit row";
    policy("00007203", QDate(2024, 3, 31));
    open("00007203");
    EXPECT_TRUE(members().VieOld.enabled()) << "until the next lookup";
}

// For a receipt of today, right 68 or a reprint mark of "Y" opens the panel, and lacking both is
// denied and logged. For an older one, anyone but the configured supervisor gets no panel and no
// log row. The supervisor needs the right or the mark, but at 40 days the mark alone no longer
// serves.
TEST_F(ReceiptHistoryTest, TheReprintRule)
{
    settings = platform::EditionSettings::parse("ReceiptSupervisor=boss\n");
    const QDate now(2024, 3, 15);
    today(now);
    policy("00007301", QDate(2024, 3, 31));
    policy("00007302", QDate(2024, 3, 31));
    enum Outcome { Panel, Denied, Nothing };
    struct Case { int daysAgo; bool right68; const char* reprint; const char* user; Outcome outcome; };
    const Case cases[] = {
        {0, true, "", "ann", Panel},       {0, false, "Y", "ann", Panel},  {0, false, "", "ann", Denied},
        {1, true, "", "ann", Nothing},     {1, true, "Y", "ann", Nothing}, {1, false, "", "boss", Denied},
        {1, true, "", "boss", Panel},      {1, false, "Y", "boss", Panel}, {40, false, "Y", "boss", Denied},
        {40, true, "", "ann", Nothing},
    };
    // The same numbers issued today to another member, first: they open nothing for this member's old receipts.
    receipt("lidkwit", "00007302", "803", QDateTime(now, QTime(9, 0)), "100");
    // 803 and 809 are also the numbers of cases 3 and 9, old receipts for which "ann" must get
    // nothing. A check by number alone would find these rows of today and open the panel.
    receipt("lidkwit", "00007302", "809", QDateTime(now, QTime(9, 0)), "100", "Premium", QDate(2024, 3, 31), "Y");
    int n = 0;
    for (const Case& c : cases) {
        const QString number = QString::number(800 + n++);
        receipt("lidkwit", "00007301", number, QDateTime(now.addDays(-c.daysAgo), QTime(8, 0)), "100", "Premium",
                QDate(2024, 3, 31), c.reprint);
    }
    open("00007301");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const QString number = QString::number(800 + i);
        int row = 0;
        // The grid's order is not the order of insertion to rely on, since several cases share a
        // date and time, so each case's row is found by its number.
        for (int r = 1; r < rows(); ++r)
            if (grid().cell(0, r) == number)
                row = r;
        ASSERT_GT(row, 0) << number.toStdString();
        form.login.UserName = c.user;
        // Only the login fields change between cases; the grid stays loaded from the one lookup.
        // The rule must therefore read the user and rights at the moment of selection.
        form.login.SecureString = c.right68 ? testsupport::rightsWith({1, 68}) : testsupport::rightsWithout({68});
        // A panel left open by the previous case would make a refused case look allowed, so it is
        // hidden before each selection.
        history().RePrint.hide();
        const qint64 before = rowCount("accesslog");
        grid().selectCell(2, row);
        EXPECT_EQ(history().RePrint.visible(), c.outcome == Panel) << i;
        if (c.outcome == Panel) {
            EXPECT_EQ(history().reprintthis, row) << i;
        }
        EXPECT_EQ(rowCount("accesslog") - before, c.outcome == Denied ? 1 : 0) << i;
        if (c.outcome == Denied) {
            EXPECT_EQ(value("SELECT Description AS v FROM accesslog ORDER BY tranid DESC LIMIT 1"),
                      "Receipt Re-Print Denied: " + number) << i;
        }
    }
    // An empty number or the placeholder of a receipt being saved: nothing.
    grid().setCell(0, 1, "Not Completed");
    // The last case left "ann" with right 68, under which a receipt of today opens the panel, so
    // missing rights are not what keeps it shut here.
    history().RePrint.hide();
    grid().selectCell(0, 1);
    EXPECT_FALSE(history().RePrint.visible());
}

// The slip takes the branch of the cashier who issued the receipt, looked up in users, and falls
// back to Head Office for an unknown cashier. An operator at Quellmar gets Quellmar instead. Where
// the branch has no row, the telephone comes from install.
TEST_F(ReceiptHistoryTest, TheCopySlipNamesTheCashiersBranch)
{
    today(QDate(2024, 3, 15));
    form.login.PrinterOn = "N";
    exec("UPDATE branch SET BranchTel = '011 1' WHERE branchname = 'Korvash'");
    exec("UPDATE branch SET BranchTel = '012 0' WHERE branchname = 'Head Office'");
    exec("UPDATE install SET inst_tel = '010 9', inst_naam = 'VLM'");
    insert("branch", {{"branchname", "Dravell"}, {"BranchTel", "013 3"}});
    insert("users", {{"Name", "dora"}, {"Branch", "Dravell"}});
    policy("00007401", QDate(2024, 3, 31));
    receipt("00007401", "850", QDateTime(QDate(2024, 3, 15), QTime(8, 0)), "150");
    open("00007401");
    struct Case { const char* cashier; const char* operatorBranch; const char* branch; const char* tel; };
    const Case cases[] = {
        {"dora", "Korvash", "Dravell", "013 3"},
        {"dora", "Quellmar", "Quellmar", "010 9"},   // a Quellmar counter; no such branch row
        {"nobody", "Korvash", "Head Office", "012 0"},
    };
    for (const Case& c : cases) {
        // The cashier's name is taken from the grid's operator column, so changing the cell is
        // enough to switch cases; the stored receipt still says "ann".
        grid().setCell(5, 1, c.cashier);
        form.login.UserBranch = c.operatorBranch;
        grid().selectCell(0, 1);
        ASSERT_TRUE(history().RePrint.visible());
        history().Button32.click();
        const QStringList lines = receipts().RichEdit1.lines();
        // Stops the test before the fixed indexes below, the highest being 26, could run past the
        // end of the list.
        ASSERT_GE(lines.size(), 27);
        EXPECT_EQ(lines[5], " *****    Receipt Copy    *****");
        EXPECT_EQ(lines[7], QStringLiteral("Branch :  ") + c.branch) << c.cashier << " " << c.operatorBranch;
        EXPECT_EQ(lines[8], QStringLiteral("Telephone :  ") + c.tel) << c.cashier << " " << c.operatorBranch;
        EXPECT_EQ(lines[9], QStringLiteral("Cashier :  ") + c.cashier);
        EXPECT_EQ(lines[12], " Payment Received : R150");
        EXPECT_EQ(lines[13], " Paid On : 15/03/2024");
        EXPECT_EQ(lines[14], " Policy paid until : 2024/3/31");
        EXPECT_EQ(lines[26], ".");
        // Printing off: the panel stays and nothing is written down.
        EXPECT_TRUE(history().RePrint.visible());
        history().CancelRePrint.click();
        EXPECT_FALSE(history().RePrint.visible());
    }
    // The pattern fits the "Receipt Re-Printed : " row that a real printing writes, but not the
    // "Receipt Re-Print Denied" rows.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description LIKE 'Receipt Re-Printed%'"), "0");

    // Without the head-office row the company's telephone.
    exec("DELETE FROM branch WHERE branchname = 'Head Office'");
    grid().setCell(5, 1, "nobody");
    form.login.UserBranch = "Korvash";
    grid().selectCell(0, 1);
    history().Button32.click();
    EXPECT_EQ(receipts().RichEdit1.lines()[8], "Telephone :  010 9");
}

// The composer works from plain values, so neither grid nor database is involved. The greeting
// runs from 25 November 2016 into January 2017, with 5 January inside and 9 January outside. It
// does not return in November 2017, and Quellmar and Head Office never carry it in these cases.
TEST_F(ReceiptHistoryTest, TheCopysSeasonsGreeting)
{
    receipts::CopySlipValues v;
    v.companyName = "VLM";
    struct Case { QDate day; const char* branch; bool greeting; };
    const Case cases[] = {
        {QDate(2016, 12, 31), "Korvash", true},  {QDate(2017, 1, 5), "Korvash", true},
        {QDate(2016, 11, 24), "Korvash", false}, {QDate(2017, 1, 9), "Korvash", false},
        {QDate(2016, 11, 25), "Brimhollow", true}, {QDate(2017, 11, 25), "Korvash", false},
        {QDate(2016, 12, 31), "Quellmar", false}, {QDate(2017, 1, 5), "Head Office", false},
    };
    for (const Case& c : cases) {
        v.today = c.day;
        v.operatorBranch = c.branch;
        const QStringList lines = receipts::ComposeCopySlip(v);
        // The greeting adds nine lines after the usual 27. Its year is 2017 on both sides of New
        // Year, so it does not follow the year of v.today.
        EXPECT_EQ(lines.size(), c.greeting ? 36 : 27) << c.branch << " " << c.day.toString().toStdString();
        if (c.greeting) {
            EXPECT_EQ(lines[29], "     VLM wishes you a  ");
            EXPECT_EQ(lines[31], "    and a prosperous 2017.");
        }
    }
}

TEST_F(ReceiptHistoryTest, TheHistoryPrintsOnePrintJobPerPage)
{
    today(QDate(2024, 3, 15));
    form.printers->SetPrinter();
    policy("00007501", QDate(2024, 3, 31));
    // Each receipt is one second older than the one before, which gives newest-first order a
    // definite result: k = 0, the cancelled one, is printed first and k = 36 last.
    for (int k = 0; k < 37; ++k)
        receipt("00007501", QString::number(m_firstNumber + k), QDateTime(QDate(2024, 3, 14), QTime(8, 0)).addSecs(-k),
                "100", k == 0 ? "Cancelled Receipt" : "Premium");
    open("00007501");
    ASSERT_EQ(rows(), 38);
    members().PrintRec.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(form.printers->PrinterSetTo, "Report");
    EXPECT_EQ(audits().last(), "Receipt History Printed");
    const int first = testsupport::jobNumberByTitle("Report", "Payment History 00007501 page 1");
    const int second = testsupport::jobNumberByTitle("Report", "Payment History 00007501 page 2");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Payment History 00007501 page 3"), 0);
    // The text comes back from the PDF with the spacing of its columns; simplified() reduces that
    // to single blanks so the lines can be compared.
    QStringList one = testsupport::pdfLines(testsupport::jobBytes("Report", first));
    for (QString& l : one)
        l = l.simplified();
    ASSERT_FALSE(one.isEmpty());
    EXPECT_EQ(one.first(), "Member Payment History : 00007501");
    EXPECT_TRUE(one[1].startsWith("Printed on : 15/03/2024")) << one[1].toStdString();
    EXPECT_TRUE(one[1].endsWith("Page : 1"));
    EXPECT_EQ(one.last(), "End of page : 1, Continued on page : 2");
    EXPECT_TRUE(one[3].endsWith("Cancelled !")) << one[3].toStdString();
    // Three heading lines, 36 receipts and the footer make 40. The 37th receipt therefore goes
    // alone to page 2, which has 3 + 1 + 1 = 5 lines.
    EXPECT_EQ(one.size(), 3 + 36 + 1);
    QStringList two = testsupport::pdfLines(testsupport::jobBytes("Report", second));
    for (QString& l : two)
        l = l.simplified();
    ASSERT_EQ(two.size(), 3 + 1 + 1);
    EXPECT_TRUE(two[1].endsWith("Page : 2"));
    EXPECT_TRUE(two[3].startsWith(QString::number(m_firstNumber + 36)));
    EXPECT_EQ(two.last(), "End ...");
}

// The workstation's queues, counting the raw jobs (the drawer's kick) this
// program sends: the other test programs print to the same test server at
// the same time, so the server's own count of drawer jobs says nothing.
class CountingQueues final : public print::PrintQueues
{
public:
    explicit CountingQueues(std::unique_ptr<print::PrintQueues> real)
        : m_real(std::move(real))
    {
    }
    QStringList names() const override { return m_real->names(); }
    QString systemDefault() const override { return m_real->systemDefault(); }
    // Page jobs pass through uncounted, so the copy really prints and can be read back from the
    // server.
    std::unique_ptr<print::PageJob> startPageJob(const QString& queue, const QString& title,
                                                 const print::PageFormat& format) override
    {
        return m_real->startPageJob(queue, title, format);
    }
    // Counts before forwarding, so an attempt shows even if the real queue fails to send it.
    int sendRaw(const QString& queue, const QString& title, const QByteArray& bytes) override
    {
        ++raw;
        return m_real->sendRaw(queue, title, bytes);
    }
    int raw = 0;

private:
    std::unique_ptr<print::PrintQueues> m_real;
};

TEST_F(ReceiptHistoryTest, ACopyGoesToTheSlipPrinterWithoutOpeningTheDrawer)
{
    today(QDate(2024, 3, 15));
    // The wrapper takes over the form's real queues and is then put in their place. Printers is
    // given the queues when it is built, so it must be rebuilt after the swap; the old one would
    // send past the counter.
    auto counting = std::make_unique<CountingQueues>(std::move(form.printQueues));
    // Stays valid after the move below, since moving a unique_ptr hands over ownership without
    // moving the object.
    CountingQueues& queues = *counting;
    form.printQueues = std::move(counting);
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    ASSERT_TRUE(form.printers->SetPrinter2());
    // Leaves the report printer as the current one on purpose: the copy has to go to the Receipt
    // queue regardless, and the last check finds no such job on Report.
    form.printers->PrinterSetTo = "Report";
    policy("00007601", QDate(2024, 3, 31));
    receipt("00007601", number(), QDateTime(QDate(2024, 3, 15), QTime(8, 0)), "150");
    open("00007601");
    grid().selectCell(0, 1);
    ASSERT_TRUE(history().RePrint.visible());
    history().Button32.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // With printing on, a finished copy closes the panel and writes an audit row; with printing
    // off neither happens.
    EXPECT_FALSE(history().RePrint.visible());
    EXPECT_EQ(audits().last(), "Receipt Re-Printed : " + number());
    const int copy = testsupport::jobNumberByTitle("Receipt", "Receipt Copy " + number());
    ASSERT_GT(copy, 0);
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", copy));
    for (QString& l : printed)
        l = l.simplified();
    EXPECT_TRUE(printed.contains("***** Receipt Copy *****")) << printed.join("\n").toStdString();
    EXPECT_TRUE(printed.contains("Receipt Number : " + number()));
    EXPECT_EQ(queues.raw, 0) << "a copy never opens the drawer";
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Receipt Copy " + number()), 0);
}

TEST_F(ReceiptHistoryTest, TheReceiptLookup)
{
    policy("00007701", QDate(2024, 3, 31));
    insert("lededata", {{"lidno", "00007702"}, {"branch", "Dravell"}, {"status", "3"}});
    // Both members have a receipt 950, and this one, of the Dravell member, is inserted first.
    // Without a lock it is the one found; the lock to Korvash passes it over and finds the -150
    // row of 00007701.
    receipt("00007702", "950", QDateTime(QDate(2024, 3, 1), QTime(8, 0)), "80");
    receipt("00007701", "950", QDateTime(QDate(2024, 3, 2), QTime(8, 0)), "-150", "Cancelled Receipt");
    receipt("00007701", "951", QDateTime(QDate(2024, 3, 3), QTime(8, 0)), "150");
    open("00007701");
    receipts::ReceiptHistory& h = history();
    form.get<ui::MenuItem>("ReceiptLookup1").click();
    EXPECT_TRUE(members().RecLookUp.visible());
    h.lookRec.type("950");
    h.lookNow.click();
    EXPECT_EQ(h.lookmem.text(), "00007702") << "the first row returned";
    EXPECT_EQ(h.lookdate.text(), "01/03/2024");
    EXPECT_EQ(h.lookam.text(), "80");
    h.lookRec.type("999");
    h.lookNow.click();
    EXPECT_EQ(h.lookmem.text(), "00007702") << "no match keeps the fields";

    // A branch-locked operator finds only the receipts of the branch's members.
    form.login.UserLock = "Korvash";
    h.lookRec.type("950");
    h.lookNow.click();
    EXPECT_EQ(h.lookmem.text(), "00007701");
    EXPECT_EQ(h.lookam.text(), "-150");

    // Opening the lookup from the menu again empties all four fields, unlike a search without a
    // match, which leaves the earlier result standing.
    form.get<ui::MenuItem>("ReceiptLookup1").click();
    for (ui::Edit* e : {&h.lookRec, &h.lookmem, &h.lookdate, &h.lookam})
        EXPECT_EQ(e->text(), "");
    h.CloseLook.click();
    EXPECT_FALSE(members().RecLookUp.visible());
}

TEST_F(ReceiptHistoryTest, TheReceiptLookupOpensFromTheMenuWithNoMemberShown)
{
    policy("00007701", QDate(2024, 3, 31));
    receipt("00007701", "951", QDateTime(QDate(2024, 3, 3), QTime(8, 0)), "150");
    ASSERT_FALSE(members().ReceiptsTab.showing()) << "no member: the tabs are not shown";
    form.get<ui::MenuItem>("ReceiptLookup1").click();
    EXPECT_TRUE(members().RecLookUp.showing());
    receipts::ReceiptHistory& h = history();
    h.lookRec.type("951");
    h.lookNow.click();
    EXPECT_EQ(h.lookmem.text(), "00007701");
    EXPECT_EQ(h.lookam.text(), "150");
    // The lookup must leave the normal pointer behind, not a busy one, when it ends.
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
}

} // namespace
