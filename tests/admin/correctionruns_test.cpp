// The policy correction runs of the System Admin panel against the real
// server: "Paid Ahead 10" (its selection bounds, the months rule, the payment
// method and reversal fields, the total, a receipt that is not a whole
// number), "add age" (padding, ages on the fake clock, unknown members, the
// lines copied byte for byte, a missing folder or file) and "Fix Pens
// Branch" (the three newest receipts, a member already there, a failure part
// way with its record and list), one workstation at a time, and the two
// report files read back by Calc.
#include "admin/adminrun.h"
#include "admin/correctionruns.h"
#include "adminpanelfixture.h"
#include "data/reportfile.h"
#include "support/atonce.h"
#include "support/calcreadback.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The tests share one pattern: rows go in through receipt(), described() and member(), click()
// presses a tool's button, and the result is read from the report file, the member records, the
// run records and the progress boxes. The three tools read the same two tables, so the dates and
// keys that the helpers choose decide which tool sees a row. The pure calculations on months, ages
// and member numbers are tested apart, without the server.
class CorrectionRunsTest : public testsupport::AdminPanelTest
{
protected:
    void TearDown() override
    {
        // The trigger is dropped here and not at the end of the test that makes it, so it goes
        // even when an assertion leaves that test early. IF EXISTS lets the other tests pass
        // through.
        exec("DROP TRIGGER IF EXISTS lededata_refused");
        AdminPanelTest::TearDown();
    }

    /** A receipt row; its key counts up from 1800001, among the rows the paid-ahead report reads. */
    qint64 receipt(const QString& lidno, const QString& kwitno, const QDateTime& paid, const QString& amount,
                   const QString& premium, const QDate& paidUntil, const QString& descr = QStringLiteral("Cash"))
    {
        return insert("lidkwit", {{"tranid", m_nextReceipt++}, {"LIDNO", lidno}, {"KWITNO", kwitno}, {"DATUM", paid},
                                  {"BEDRAG", amount}, {"Premium", premium}, {"Bettot", paidUntil}, {"DESCR", descr}});
    }
    /** A receipt that only its description matters for, taken at this moment. */
    qint64 described(const QString& lidno, const QString& descr,
                     const QDateTime& paid = {QDate(2016, 5, 3), QTime(9, 0)})
    {
        // The receipt number is built before receipt() counts the key up, so the row with key
        // 1800001 is numbered R1800001. The default day is after October 2015, which the branch
        // run needs, and the paid-until date of May 2016 keeps the row out of the paid-ahead
        // report.
        return receipt(lidno, QStringLiteral("R%1").arg(m_nextReceipt), paid, "50", "50", {2016, 5, 31}, descr);
    }
    qint64 member(const QString& lidno, const QString& branch = QStringLiteral("Dravell"),
                  const QString& betmet = QStringLiteral("1"), const QDate& born = {})
    {
        // The birth date is added only when one is given, so a member without it has the column
        // left out of the insert, which is what the empty age in the "add age" test relies on.
        std::vector<testsupport::Cell> cells{{"lidno", lidno}, {"branch", branch}, {"betmet", betmet}};
        if (born.isValid())
            cells.push_back({"gebdat", born});
        return insertAll("lededata", cells);
    }

    void click(const char* button)
    {
        desktop.clearMessages();
        s().control<ui::Button>(button).click();
    }
    QString local(const char* windowsName) const { return form.paths().toLocal(QString::fromLatin1(windowsName)); }
    QByteArray bytes(const char* windowsName) const
    {
        QFile f(local(windowsName));
        // A missing file gives "<no file>" and not empty bytes, because an empty file is a proper
        // result of two of the tools.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    /** The file's lines, each ended by CR LF. */
    QStringList lines(const char* windowsName) const
    {
        const QByteArray raw = bytes(windowsName);
        if (raw.isEmpty())
            return {};
        // The last line must be ended as well. The split then leaves one empty piece after the
        // final CR LF, which removeLast() takes off. For a missing file, that call removes the
        // "<no file>" text, so it is this check that reports it.
        EXPECT_TRUE(raw.endsWith("\r\n")) << raw.toStdString();
        QStringList out = data::FromWindows1252(raw).split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    }
    /** The column of the member's record, "<none>" without one. */
    QString memberColumn(const QString& lidno, const char* column = "branch")
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text and
        // must come from the test itself. The member number is bound.
        data::Query q(db(), QStringLiteral("SELECT %1 AS v FROM lededata WHERE lidno = :lidno").arg(column));
        q.bind("lidno", lidno).open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    QString branchOf(const QString& lidno) { return memberColumn(lidno); }

    // The paid-ahead report leaves out key 1800000, as its bounds test shows, so the count must
    // start above it.
    qint64 m_nextReceipt = 1800001;
};

const QString kHeading = QString::fromLatin1(admin::PaidAheadHeading);
// A payment time well before the report's limit on 1 October 2017, so that a receipt using it is
// judged by its other columns.
const QDateTime kSeptember(QDate(2017, 9, 15), QTime(10, 30));

TEST(PaidAheadAfterSeptember, CountsTheMonthsFromOctoberCappedAtTheAmount)
{
    // The days are counted from 1 October 2017. To 31 December there are 91, which make 2 whole
    // months and not 3, so a month is a little longer than 30 days. One is added and the sum
    // multiplied by the premium: 3 x 50 = 150. With the premium of 30, 15 x 30 = 450 is cut to the
    // amount of 100. Premium 0 must be caught before any division.
    const struct
    {
        qint64 amount, premium;
        QDate paidUntil;
        qint64 after;
    } cases[] = {
        {200, 50, {2017, 12, 31}, 150}, // 91 days: 2 months, plus one
        {50, 50, {2017, 12, 31}, 50},   // one premium: wholly
        {90, 50, {2018, 6, 30}, 90},    // less than two premiums: wholly
        {120, 0, {2018, 6, 30}, 120},   // premium 0 takes the amount
        {150, 50, {2017, 11, 1}, 100},  // 31 days: 1 month, plus one
        {150, 50, {2017, 10, 31}, 50},  // 30 days: no whole month
        {100, 30, {2018, 12, 31}, 100}, // 14 months and one, capped at the amount
        {0, 0, {2018, 1, 31}, 0},       // nothing to divide by
    };
    for (const auto& c : cases)
        EXPECT_EQ(admin::PaidAheadAfterSeptember(c.amount, c.premium, c.paidUntil), c.after)
            << c.amount << "/" << c.premium << " to " << c.paidUntil.toString(Qt::ISODate).toStdString();
}

TEST_F(CorrectionRunsTest, PaidAheadWritesEachReceiptsLineAndTheTotal)
{
    // The method names are numbered from 1, so the members' codes 2 and 3 become "Debit Order" and
    // "Stop Order". Code 9 has no name, and receipts 00000104 and 00000105 have no member record.
    // In each of these cases the line is kept with an empty method field.
    insertCodes(3, 1, {"Cash", "Debit Order", "Stop Order"});
    member("00000101", "Dravell", "2");
    member("00000102", "Dravell", "3");
    member("00000106", "Dravell", "9"); // a code group 3 lacks
    const struct
    {
        const char* lidno;
        const char* amount;
        const char* premium;
        QDate paidUntil;
    } receipts[] = {
        {"00000101", "200", "50", {2017, 12, 31}}, // the worked example
        {"00000102", "50", "50", {2017, 12, 31}},  // one premium
        {"00000103", "0", "50", {2017, 12, 31}},   // amount 0: no line
        {"00000104", "120", "0", {2018, 6, 30}},   // premium 0
        {"00000105", "150", "50", {2017, 11, 1}},  // three premiums to 1 November
        {"00000106", "80", "20", {2018, 1, 31}},
    };
    int n = 0;
    for (const auto& r : receipts)
        receipt(r.lidno, QStringLiteral("K%1").arg(++n), kSeptember, r.amount, r.premium, r.paidUntil);
    // A reversal carries the number of the second receipt; an older row, not reported itself.
    insert("lidkwit",
           {{"tranid", 17}, {"LIDNO", "00000102"}, {"KWITNO", "K2"}, {"BEDRAG", "-50"}, {"DESCR", "-Reversed"}});
    // A minus at the end of the description marks no reversal. The first receipt therefore ends in
    // an empty last field, while the second, matched by K2, ends in Y.
    insert("lidkwit", {{"tranid", 18}, {"LIDNO", "00000101"}, {"KWITNO", "K1"}, {"DESCR", "Cash -"}});

    click("Button724");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    // The total adds the sixth field and not the amounts paid: 150 + 50 + 120 + 100 + 80 = 500.
    // The receipt of amount 0 gives no line, so K3 is missing from the list.
    EXPECT_EQ(lines(admin::PaidAheadFile), QStringList({
                                               kHeading,
                                               "00000101,K1,15/09/2017 10:30:00,200,31/12/2017,150,Debit Order,",
                                               "00000102,K2,15/09/2017 10:30:00,50,31/12/2017,50,Stop Order,Y",
                                               "00000104,K4,15/09/2017 10:30:00,120,30/06/2018,120,,",
                                               "00000105,K5,15/09/2017 10:30:00,150,01/11/2017,100,,",
                                               "00000106,K6,15/09/2017 10:30:00,80,31/01/2018,80,,",
                                               "Total , 500",
                                           }));
    EXPECT_EQ(s().Edit8.text(), "6") << "every receipt read, the one of amount 0 too";
    EXPECT_EQ(s().Edit6.text(), "00000106");
    EXPECT_EQ(runs(), "Paid Ahead 10:Finished:0:-");
    EXPECT_EQ(records(), "") << "a report changes no row";
}

TEST_F(CorrectionRunsTest, PaidAheadTakesOnlyReceiptsWithinItsBounds)
{
    // Each row left out breaks exactly one bound, so a failure names the bound at fault. Payment
    // counts up to 00:59 on 1 October 2017 but not at 01:00, the paid-until date counts from 3
    // October, and the key must be above 1800000.
    const struct
    {
        const char* lidno;
        qint64 tranid;
        QDateTime paid;
        QDate paidUntil;
        bool reported;
    } cases[] = {
        {"00000201", 1800001, {{2017, 10, 1}, {0, 59}}, {2017, 12, 31}, true},
        {"00000202", 1800002, {{2017, 10, 1}, {1, 0}}, {2017, 12, 31}, false},
        {"00000203", 1800003, kSeptember, {2017, 10, 2}, false},
        {"00000204", 1800004, kSeptember, {2017, 10, 3}, true},
        {"00000205", 1800000, kSeptember, {2017, 12, 31}, false},
    };
    // The rows go in directly and not through receipt(), which would number them itself and could
    // not place one on the key's bound.
    for (const auto& c : cases)
        insert("lidkwit", {{"tranid", c.tranid}, {"LIDNO", c.lidno}, {"KWITNO", "K"}, {"DATUM", c.paid},
                           {"BEDRAG", "100"}, {"Premium", "50"}, {"Bettot", c.paidUntil}});
    click("Button724");
    QStringList reported;
    // The heading is skipped here, while the total line goes through the loop like a receipt,
    // which is why the last entry is removed afterwards.
    for (const QString& line : lines(admin::PaidAheadFile).mid(1, -1))
        reported << line.section(',', 0, 0);
    reported.removeLast(); // the total
    QStringList expected;
    for (const auto& c : cases)
        if (c.reported)
            expected << c.lidno;
    EXPECT_EQ(reported, expected);
}

TEST_F(CorrectionRunsTest, PaidAheadWritesTheTotalAlsoWithoutReceipts)
{
    click("Button724");
    EXPECT_EQ(lines(admin::PaidAheadFile), QStringList({kHeading, "Total , 0"}));
    // Replaced on the next run.
    receipt("00000301", "K1", kSeptember, "100", "50", {2017, 12, 31});
    click("Button724");
    // The heading, one receipt and the total make three lines. Lines kept from the first run would
    // raise the count.
    EXPECT_EQ(lines(admin::PaidAheadFile).size(), 3);
}

TEST_F(CorrectionRunsTest, PaidAheadEndsOnAReceiptThatIsNotAWholeNumber)
{
    // An empty premium is an error, although a premium of "0" is accepted and takes the whole
    // amount. Amounts with decimals are refused and not rounded.
    const struct
    {
        const char* amount;
        const char* premium;
        const char* message;
    } cases[] = {
        {"100", "", "'' is not a valid integer value"},
        {"100", "abc", "'abc' is not a valid integer value"},
        {"12.5", "50", "'12.5' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Both tables are emptied for each case, so that runs() and the message query below find
        // the one run of this case and the keys of earlier cases play no part.
        exec("DELETE FROM lidkwit");
        exec("DELETE FROM adminrun");
        receipt("00000401", "K1", kSeptember, "100", "50", {2017, 12, 31});
        receipt("00000402", "K2", kSeptember, c.amount, c.premium, {2017, 12, 31});
        click("Button724");
        EXPECT_EQ(desktop.errors(), QStringList{c.message});
        EXPECT_EQ(lines(admin::PaidAheadFile),
                  QStringList({kHeading, "00000401,K1,15/09/2017 10:30:00,100,31/12/2017,100,,"}))
            << "the lines before it kept, no total";
        EXPECT_EQ(runs(), "Paid Ahead 10:Failed:0:-");
        // The operator sees the bare conversion message, while the run record puts the receipt and
        // member in front of it, so that the faulty row can be found later.
        EXPECT_EQ(value("SELECT message AS v FROM adminrun"),
                  QStringLiteral("receipt K2 of member 00000402: ") + c.message);
    }
}

TEST_F(CorrectionRunsTest, AddAgeCopiesEachLineWithTheMembersAgeOnTheDay)
{
    form.paths().makeFolder(QStringLiteral("c:\\temp1"));
    member("00000123", "Dravell", "1", {1950, 1, 1});
    member("00000124", "Dravell", "1"); // no birth date
    member("123456789", "Dravell", "1", {1990, 6, 15});
    // The heading is dropped and each other line gets a comma and the age, which stays empty for
    // an unknown member, a missing birth date or a line without a comma. The number 123 is looked
    // up as 00000123 but copied as typed. The last line ends in LF alone and is still written with
    // CR LF.
    QByteArray input = "Number,Name,Amount\r\n"
                       "123,Jones,R50\r\n"
                       "00000124,M\xfcller\x81,R40\r\n" // a u-umlaut and a byte the code page leaves unused
                       "999,Nobody,R10\r\n"
                       "no comma here\r\n"
                       "123456789,Long,R5\n";
    // The two days lie on either side of the 68th birthday of Jones, born on 1 January 1950, so
    // the age must follow the clock. The other member's birthday is in June and the age stays 27
    // on both.
    const struct
    {
        QDate today;
        const char* jonesAge;
        const char* longAge;
    } days[] = {{{2017, 12, 31}, "67", "27"}, {{2018, 1, 1}, "68", "27"}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.today.toString(Qt::ISODate).toStdString());
        QFile in(local(admin::PayPointFile));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(input);
        // The file is closed before the click so that its bytes are on disk when the tool opens
        // it.
        in.close();
        desktop.fakeClock().set(QDateTime(d.today, QTime(8, 0)));
        click("Button725");
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        // The output is compared as raw bytes, since byte 0x81 stands for no character in the code
        // page and a decoded comparison could hide a change to it.
        EXPECT_EQ(bytes(admin::PayPointAgesFile), QByteArray("123,Jones,R50,") + d.jonesAge +
                                                      "\r\n00000124,M\xfcller\x81,R40,\r\n999,Nobody,R10,\r\n"
                                                      "no comma here,\r\n123456789,Long,R5," +
                                                      d.longAge + "\r\n");
        EXPECT_EQ(s().Edit8.text(), "5");
        EXPECT_EQ(s().Edit6.text(), "123456789");
    }
    EXPECT_EQ(runs(), "add age:Finished:0:-|add age:Finished:0:-");
}

TEST(AgeInYears, TruncatesDaysOverAQuarterDayYear)
{
    // The days between the dates are divided by 365.25 and the fraction is cut off. From 1 March
    // 2000 to 1 March 2001 there are 365 days, just short of one, so the age is 0 on the birthday
    // and becomes 1 a day later. The 730 days before a birth in 2020 come to -1.998, which gives
    // -1 and not -2.
    const struct
    {
        QDate born, today;
        int age;
    } cases[] = {
        {{1950, 1, 1}, {2017, 12, 31}, 67},
        {{1950, 1, 1}, {2018, 1, 1}, 68},
        {{2000, 2, 29}, {2001, 2, 28}, 0},
        {{2000, 3, 1}, {2001, 3, 1}, 0},  // 365 days fall short of a year of 365.25
        {{2000, 3, 1}, {2001, 3, 2}, 1},
        {{2020, 1, 1}, {2018, 1, 1}, -1}, // a birth date after the day, truncated towards 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(admin::AgeInYears(c.born, c.today), c.age) << c.born.toString(Qt::ISODate).toStdString();
    // The text before the first comma is padded with zeros to eight characters and never
    // shortened. No text at all still gives a number of zeros, while a line without a comma gives
    // no number.
    EXPECT_EQ(admin::PayPointMember("123,x"), "00000123");
    EXPECT_EQ(admin::PayPointMember(",x"), "00000000");
    EXPECT_EQ(admin::PayPointMember("123456789,x"), "123456789");
    EXPECT_EQ(admin::PayPointMember("123"), std::nullopt);
}

TEST_F(CorrectionRunsTest, AddAgeOfAHeadingAloneGivesAnEmptyFile)
{
    form.paths().makeFolder(QStringLiteral("c:\\temp1"));
    QFile in(local(admin::PayPointFile));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write("Number,Name\r\n");
    in.close();
    click("Button725");
    EXPECT_TRUE(desktop.errors().isEmpty());
    // Empty bytes and not "<no file>": the file is made even when no line follows the heading.
    EXPECT_EQ(bytes(admin::PayPointAgesFile), QByteArray());
}

TEST_F(CorrectionRunsTest, AddAgeWithoutItsFolderOrFileNamesTheMissingOneAndWritesNothing)
{
    click("Button725");
    ASSERT_EQ(desktop.errors().size(), 1u);
    // The message names the folder with its closing backslash, which tells it apart from the
    // message about the file in the second half of the test.
    EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("\"c:\\temp1\\\""))) << desktop.errors()[0].toStdString();
    EXPECT_FALSE(form.paths().exists(QStringLiteral("c:\\temp1"))) << "the folder is never made";

    form.paths().makeFolder(QStringLiteral("c:\\temp1"));
    click("Button725");
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("\"c:\\temp1\\paypoint.csv\"")))
        << desktop.errors()[0].toStdString();
    // The missing input must be noticed before the output is opened, or an empty result would be
    // left behind that looks like a finished run.
    EXPECT_FALSE(QFile::exists(local(admin::PayPointAgesFile)));
    EXPECT_EQ(runs(), "add age:Failed:0:-|add age:Failed:0:-");
}

TEST_F(CorrectionRunsTest, FixPensBranchMovesTheMembersWhoseNewestReceiptsArePaidByHand)
{
    const QDateTime before(QDate(2015, 10, 31), QTime(12, 0));
    // Up to three of a member's newest receipts are looked at, and each must begin with "man" in
    // any case. In 00000304 the Cash receipt is the fourth newest and no longer counts, while in
    // 00000301 it is the second and stops the move. An empty branch stands for a member without a
    // record.
    const struct
    {
        const char* lidno;
        const char* branch;
        std::vector<const char*> oldestFirst;
        bool moved;
    } cases[] = {
        {"00000301", "Dravell", {"Manual", "Cash", "MANUAL"}, false}, // the second newest is not
        {"00000302", "Dravell", {"man at counter"}, true},            // one receipt, any case
        {"00000303", "Fenrock", {"Manual", "MA"}, false},             // two characters fail
        {"00000304", "Fenrock", {"Cash", "Manual", "mAn", "Manual"}, true}, // three newest looked at
        {"00000305", "Korvash Pensioners", {"Manual"}, false},        // already there
        {"00000307", "", {"Manual"}, false},                          // no member record
    };
    for (const auto& c : cases) {
        if (*c.branch)
            member(c.lidno, c.branch);
        // The receipts of a member share one payment time, so it is their rising keys and numbers
        // that make the last one in the list the newest.
        for (const char* d : c.oldestFirst)
            described(c.lidno, d);
    }
    member("00000306", "Saltrey");
    described("00000306", "Manual", before); // only before November 2015

    click("Button659");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    QStringList listed, records;
    for (const auto& c : cases) {
        if (*c.branch) {
            EXPECT_EQ(branchOf(c.lidno), c.moved ? "Korvash Pensioners" : c.branch) << c.lidno;
        }
        if (c.moved) {
            listed << QStringLiteral("%1,%2").arg(c.lidno, c.branch);
            // A record reads table, key, column, old value, new value. The key is the member's
            // tranid, which the server gives, so it is looked up and not written out.
            records << QStringLiteral("lededata:%1:branch:%2:Korvash Pensioners")
                           .arg(memberColumn(c.lidno, "tranid"), c.branch);
        }
    }
    EXPECT_EQ(branchOf("00000306"), "Saltrey");
    EXPECT_EQ(lines(admin::PensionersMovedFile), listed);
    // The local list hides the fixture's method of the same name, hence the this->.
    EXPECT_EQ(this->records(), records.join('|'));
    EXPECT_EQ(runs(), "Fix Pens Branch:Finished:2:-");
    // The six are the members of the table. The one without a record counts as examined, and
    // 00000306 is not counted because its only receipt is from before November 2015.
    EXPECT_EQ(s().Edit8.text(), "6") << "each member found examined";
    EXPECT_EQ(s().Edit6.text(), "00000307");

    // Again: nobody left to move, an empty list.
    click("Button659");
    EXPECT_EQ(bytes(admin::PensionersMovedFile), QByteArray());
}

TEST_F(CorrectionRunsTest, FixPensBranchFailingOnTheSecondMoveListsAndRecordsOnlyTheFirst)
{
    for (const char* lidno : {"00000401", "00000402", "00000403"}) {
        member(lidno, "Brimhollow");
        described(lidno, "Manual");
    }
    // The trigger makes the server refuse the update of the middle member only, so the run fails
    // with one move behind it and one still to come.
    exec("CREATE TRIGGER lededata_refused BEFORE UPDATE ON lededata FOR EACH ROW "
         "IF OLD.lidno = '00000402' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    click("Button659");
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(branchOf("00000401"), "Korvash Pensioners");
    EXPECT_EQ(branchOf("00000402"), "Brimhollow");
    EXPECT_EQ(branchOf("00000403"), "Brimhollow");
    // The branch, the list and the run's row records must tell the same story after a failure.
    // Only the first member stands in all three, the refused one in none, and the third is never
    // reached.
    EXPECT_EQ(lines(admin::PensionersMovedFile), QStringList{"00000401,Brimhollow"});
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrunrow"), "1");
    EXPECT_EQ(runs(), "Fix Pens Branch:Failed:1:-");
    EXPECT_TRUE(value("SELECT message AS v FROM adminrun").startsWith("member 00000402: "));
}

TEST_F(CorrectionRunsTest, EachToolRunsOnOneWorkstationAtATime)
{
    // The folder is made so that "add age" has no missing folder to stumble over before the
    // refusal is tested.
    form.paths().makeFolder(QStringLiteral("c:\\temp1"));
    member("00000501", "Dravell");
    described("00000501", "Manual");
    const struct
    {
        const char* kind;
        const char* button;
        const char* file;
    } tools[] = {
        {"Paid Ahead 10", "Button724", admin::PaidAheadFile},
        {"add age", "Button725", admin::PayPointAgesFile},
        {"Fix Pens Branch", "Button659", admin::PensionersMovedFile},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.kind);
        exec("DELETE FROM adminrun");
        const int started = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
            return admin::StartAdminRun(c, t.kind, "op", QStringLiteral("mac-%1").arg(i)).runId.has_value();
        });
        // The winning run is never ended, so it still holds the kind when the button is clicked
        // below. That click must end in one message naming the other workstation and not in an
        // error from the tool.
        EXPECT_EQ(started, 1);
        // Another workstation's run holds the kind: this one's click is refused and writes nothing.
        click(t.button);
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_TRUE(desktop.messages()[0].text.startsWith(QStringLiteral("%1 is already running on mac-").arg(t.kind)));
        EXPECT_FALSE(QFile::exists(local(t.file)));
    }
    // Checked after the loop because a refused branch run must leave the member where he was, and
    // this member would be moved by a run that got through.
    EXPECT_EQ(branchOf("00000501"), "Dravell");
}

TEST_F(CorrectionRunsTest, CalcReadsTheFieldsOfEachReportLine)
{
    insertCodes(3, 1, {"Cash", "Debit Order"});
    member("00000601", "Dravell", "2");
    receipt("00000601", "K1", kSeptember, "200", "50", {2017, 12, 31});
    member("00000602", "Fenrock");
    // This receipt moves the second member to the pensioners' branch but is paid only until May
    // 2016, so it adds no line to the paid-ahead report and three rows are expected there.
    described("00000602", "Manual");
    click("Button724");
    click("Button659");
    const std::vector<testsupport::CalcRows> read =
        testsupport::readBackWithCalc({local(admin::PaidAheadFile), local(admin::PensionersMovedFile)});
    ASSERT_EQ(read.size(), 2u);
    // The empty fields at the end are cut off, whether they come from Calc's padding or from the
    // report itself. The first receipt is no reversal and its last field is empty, so seven values
    // are expected and not eight.
    const auto trimmed = [](QStringList row) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        return row;
    };
    ASSERT_EQ(read[0].size(), 3u);
    // Calc keeps the blank that follows a comma, so it belongs to the expected heading, and
    // likewise to " 150" in the total line.
    EXPECT_EQ(trimmed(read[0][0]),
              QStringList({"Member", " Receipt", " Date paid", " Amount paid", " Paid untill", " After 30/09/2017"}));
    EXPECT_EQ(trimmed(read[0][1]),
              QStringList({"00000601", "K1", "15/09/2017 10:30:00", "200", "31/12/2017", "150", "Debit Order"}));
    EXPECT_EQ(trimmed(read[0][2]), QStringList({"Total ", " 150"}));
    ASSERT_EQ(read[1].size(), 1u);
    EXPECT_EQ(trimmed(read[1][0]), QStringList({"00000602", "Fenrock"}));
}

} // namespace
