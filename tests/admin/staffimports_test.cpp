// The hospital group's staff imports of the System Admin panel: the line
// parser and the number, sex, type and birth-date rules as tables, then
// "Imp_Med" and "Imp_Dep" against the real server (new, re-joined and kept
// policies, the dependant numbering, the month ends, the pauses on the fake
// clock, a failure part way, a missing list), one import at a time across
// workstations, receipt numbers beside another workstation's, and the
// results file read back by Calc.
#include "admin/adminrun.h"
#include "admin/staffimports.h"
#include "adminpanelfixture.h"
#include "data/branchcounter.h"
#include "data/reportfile.h"
#include "receipts/receiptdoubts.h"
#include "support/atonce.h"
#include "support/calcreadback.h"

#include <QFile>

#include <set>
#include <thread>

#include <gtest/gtest.h>

namespace {

using admin::StaffFields;

// Fields are cut at the commas with nothing trimmed or checked, so " 1 " keeps its spaces and an
// empty field stays empty. Six commas are the least that leave a seventh field, even an empty one;
// text past a seventh comma is dropped. A refused line comes back as nullopt, which the imports
// report as "Line not read".
TEST(StaffLine, SplitsSevenFieldsAsTheyStandAndRefusesFewerThanSixCommas)
{
    const struct
    {
        const char* line;
        std::optional<StaffFields> fields;
    } cases[] = {
        {"123456,Nkosi,Thabo,8001015000080,M,50,Korvash", StaffFields{"123456", "Nkosi", "Thabo", "8001015000080", "M", "50", "Korvash"}},
        {" 1 , Sur ,F,,m, 50 , Kor vash ", StaffFields{" 1 ", " Sur ", "F", "", "m", " 50 ", " Kor vash "}},
        {"1,2,3,4,5,6,7,8,9", StaffFields{"1", "2", "3", "4", "5", "6", "7"}}, // field 7 ends at the next comma
        {"1,2,3,4,5,6,", StaffFields{"1", "2", "3", "4", "5", "6", ""}},
        {",,,,,,", StaffFields{"", "", "", "", "", "", ""}},
        {"1,2,3,4,5,6", std::nullopt}, // five commas
        {"1,2,3,4,5,", std::nullopt},
        {"no commas", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(admin::SplitStaffLine(QString::fromLatin1(c.line)), c.fields) << c.line;
}

// These small rules build the policy columns from the raw fields. Since SplitsSevenFields shows
// that spaces survive the split, the cases with a leading space matter: " M" and " 24" are
// compared as they stand and fall to the other answer.
TEST(StaffLine, NumberSexAndTypeRules)
{
    const struct
    {
        const char* in;
        // The stem is the number padded on the left with zeros to ten characters, and a longer
        // number is left uncut. A two-digit prefix goes in front to make the policy number:
        // "123456" gives "0000123456", and with "01" the staff member's policy 010000123456.
        const char* out;
    } stems[] = {{"123456", "0000123456"}, {"12", "0000000012"}, {"", "0000000000"},
                 {"1234567890", "1234567890"}, {"123456789012", "123456789012"}};
    for (const auto& c : stems)
        EXPECT_EQ(admin::StaffStem(c.in), c.out) << c.in;

    // A single M in either case gives 1, and everything else here gives 2, including the whole
    // word "male" and an empty field.
    const struct
    {
        const char* field;
        const char* sex;
    } staffSexes[] = {{"M", "1"}, {"m", "1"}, {"F", "2"}, {"male", "2"}, {"", "2"}, {" M", "2"}};
    for (const auto& c : staffSexes)
        EXPECT_EQ(admin::StaffSex(c.field), c.sex) << '"' << c.field << '"';

    // Name and relationship share one field and are told apart by counting from the end: the last
    // character is ignored, the three before it are the code, and the rest is the name. In
    // "SiphoxMOT" the code is therefore "xMO", which is not known, so the sex is 1. An unknown
    // code gives 1 here, whereas an unknown staff sex gives 2. A field of three characters or none
    // leaves no name.
    const struct
    {
        const char* field;
        const char* name;
        const char* sex;
    } names[] = {
        {"ThandiAUNx", "Thandi", "2"}, // ten characters: 1 to 6 the name, 7 to 9 the sex
        {"ThandimOtx", "Thandi", "2"}, // any case
        {"SiphoSONx", "Sipho", "1"},
        {"SiphoxMOT", "Sipho", "1"},   // the code ends one before the last character
        {"Ann", "", "1"},
        {"", "", "1"},
    };
    for (const auto& c : names) {
        EXPECT_EQ(admin::DependantFirstName(c.field), c.name) << c.field;
        EXPECT_EQ(admin::DependantSex(c.field), c.sex) << c.field;
    }

    // The amount is compared as text and not as a number, so "24" gives type 4 while "24.00", the
    // same amount, gives type 3.
    EXPECT_EQ(admin::DependantPolicyType("24"), "4");
    EXPECT_EQ(admin::DependantPolicyType("24.00"), "3");
    EXPECT_EQ(admin::DependantPolicyType(" 24"), "3");
    EXPECT_EQ(admin::StaffPolicyType("Pension"), "2");
    EXPECT_EQ(admin::StaffPolicyType("Provident"), "1");
    EXPECT_EQ(admin::StaffPolicyType(""), "1");
}

TEST(StaffBirthDate, ReadsTheNumberOrGivesThePlaceholder)
{
    // The reference day is passed in so that the century does not depend on when the test runs. A
    // birth date equal to it stays in this century (240601 is 2024-06-01), while 250601 would lie
    // after it and becomes 1925-06-01.
    const QDate in2024(2024, 6, 1);
    const struct
    {
        const char* id;
        // Reading the date takes at least five digits, so "8001", which has a year and month but
        // no day, gives the placeholder. One letter anywhere in the number also gives it, even
        // where the date part itself can be read.
        QDate born;
    } cases[] = {
        {"8001015000080", {1980, 1, 1}},
        {"0503155000080", {2005, 3, 15}}, // this century: not 1905
        {"2406015000080", {2024, 6, 1}},
        {"2506015000080", {1925, 6, 1}},
        {"80011", {1980, 1, 1}},          // five digits: the fifth alone is the day
        {"8013015000080", admin::PlaceholderBirthDate}, // month 13
        {"8000155000080", admin::PlaceholderBirthDate}, // month 00
        {"8001005000080", admin::PlaceholderBirthDate}, // day 00
        {"8001325000080", admin::PlaceholderBirthDate}, // day 32
        {"8004315000080", admin::PlaceholderBirthDate}, // 31 April
        {"80A1015000080", admin::PlaceholderBirthDate}, // a letter
        {"800101500008X", admin::PlaceholderBirthDate}, // a letter after the date too
        {"8001", admin::PlaceholderBirthDate},
        {"", admin::PlaceholderBirthDate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(admin::StaffBirthDate(c.id, in2024), c.born) << c.id;
}

// Starts each test with the same ground: an import folder without a list, a branch counter at 500,
// February 2020 as the month and "Pension" as the fund. The helpers write the list, press the
// button and read back what the import left in the results file, the policy and receipt tables and
// the run record. Expected values in the tests lean on these settings, so a change here shifts
// receipt numbers, paid-until days and types throughout.
class StaffImportsTest : public testsupport::AdminPanelTest
{
protected:
    void SetUp() override
    {
        AdminPanelTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a form or database that may not be ready.
        if (HasFatalFailure())
            return;
        form.paths().makeFolder(QStringLiteral("c:\\temp1"));
        // NextRec is the number handed out next, so the first receipt of a test gets 500 and nine
        // receipts leave the counter at 509.
        insert("branch", {{"branchname", "Head Office"}, {"NextRec", "500"}});
        // February of a leap year: a month end worked out with a fixed 28 days would show up at
        // once against 2020-02-29.
        month(QDate(2020, 2, 10));
        s().control<ui::ComboBox>("ComboBox64").setText("Pension");
    }
    void TearDown() override
    {
        // Dropped before the base class takes its turn, and also after a test that ended early, so
        // that the refusal cannot reach the receipts of a later test. IF EXISTS is needed because
        // most tests never create the trigger.
        exec("DROP TRIGGER IF EXISTS lidkwit_refused");
        AdminPanelTest::TearDown();
    }

    void month(const QDate& d) { s().control<ui::DateTimePicker>("Dt20").setDate(d); }
    // Both imports read this one file, and opening it with WriteOnly empties it first, so a second
    // list in the same test replaces the first. The ASSERT leaves only this helper; the calling
    // test goes on.
    void list(const QByteArray& bytes)
    {
        QFile f(form.paths().toLocal(QString::fromLatin1(admin::StaffImportFile)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void click(const char* button)
    {
        // Messages from an earlier click are dropped, so the tests can count the errors or
        // messages of the latest click alone.
        desktop.clearMessages();
        s().control<ui::Button>(button).click();
    }
    void importStaff(const QByteArray& bytes)
    {
        list(bytes);
        click("Button111");
    }
    void importDependants(const QByteArray& bytes)
    {
        list(bytes);
        click("Button155");
    }

    /** The results file of an import started at this moment: its lines, each ended by CR LF. */
    QStringList results(const QString& hms = QStringLiteral("9_0_0")) const
    {
        // Three outcomes are kept apart: "<no file>" when the import never made a results file, an
        // empty list when it made one and wrote nothing, and otherwise the lines.
        QFile f(local(hms));
        if (!f.open(QIODevice::ReadOnly))
            return {"<no file>"};
        const QByteArray raw = f.readAll();
        if (raw.isEmpty())
            return {};
        EXPECT_TRUE(raw.endsWith("\r\n"));
        QStringList out = data::FromWindows1252(raw).split(QStringLiteral("\r\n"));
        // The text ends with CR LF, so the split leaves one empty string after the last line; "a
        // CR LF b CR LF" gives a, b and an empty piece, and that piece is removed here.
        out.removeLast();
        return out;
    }
    QString local(const QString& hms) const
    {
        // The file name carries the hour, minute and second of the start without leading zeros:
        // 9:05:07 gives Med_Res_9_5_7.csv.
        return form.paths().toLocal(QStringLiteral("c:\\reports\\Med_Res_%1.csv").arg(hms));
    }

    // The paid-until day is set to 2019-06-30, before the months these tests import, so a later
    // date in the row proves that the import reached it. The name in ini is what the dependant
    // import matches on, and the returned id identifies the row in the run's records.
    qint64 policy(const QString& lidno, const QString& status, const QString& ini = QStringLiteral("Thabo"))
    {
        return insert("lededata", {{"lidno", lidno}, {"status", status}, {"ini", ini}, {"bettot", QDate(2019, 6, 30)}});
    }
    /** The policy's columns as lidno:status:bettot, "<none>" without a row. */
    QString policyRow(const QString& lidno)
    {
        // CONCAT_WS leaves out NULL columns together with their separator, so a NULL would shorten
        // the text and fail the comparison rather than show as an empty place.
        data::Query q(db(), "SELECT CONCAT_WS(':', lidno, status, bettot) AS v FROM lededata WHERE lidno = :l");
        q.bind("l", lidno).open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    /** Each receipt as LIDNO:KWITNO:BEDRAG:GroupID:Bettot, in order. */
    QString receipts()
    {
        // The order by tranid is the order in which the receipts were inserted, which the tests
        // compare with the order of the lines in the list.
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', LIDNO, KWITNO, BEDRAG, GroupID, Bettot) "
                     "ORDER BY tranid SEPARATOR '|') AS v FROM lidkwit");
    }
    QString nextRec() { return value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"); }
    // Counts the run's recorded changes for one table and column. A created row is recorded under
    // the column "*", a changed one under the column's own name.
    qint64 recordsOf(const char* table, const char* col)
    {
        data::Query q(db(), "SELECT COUNT(*) AS v FROM adminrunrow WHERE tbl = :t AND col = :c");
        q.bind("t", table).bind("c", col).open();
        return q.field("v").asInt64();
    }
};

// One list takes a line through each outcome. Status 6 and 9 are re-joined and become 8, while 3,
// 7 and 8 keep their status and are reported as "not updated OK". That wording concerns the status
// only: these policies also get a receipt and the new paid-until day.
TEST_F(StaffImportsTest, StaffImportCreatesReJoinsOrKeepsEachPolicyWithAReceipt)
{
    policy("010000623456", "6");
    policy("010000723456", "7");
    policy("010000823456", "3");
    policy("010000923456", "8");
    policy("010001023456", "9");
    importStaff("12345,Short,Sam,8001015000080,M,50,Korvash\r\n"
                "123456,Nkosi,Thabo,8001015000080,m,50,Korvash\r\n"
                "223456,Dube,Lindi,8013015000080,F,60,Fenrock\r\n"
                "\r\n"
                "323456,Mokoena,Sipho,80A1015000080,male,70,Dravell\r\n"
                "423456,Zulu,Ann,0001015000080,,80,Dravell\r\n"
                "523456,Five,Commas,x,M,90\r\n"
                "623456,Cancelled,A,1,M,1,X\r\n"
                "723456,Deceased,B,1,M,1,X\r\n"
                "823456,Active,C,1,M,1,X\r\n"
                "923456,Rejoined,D,1,M,1,X\r\n"
                "1023456,Suspended,E,1,M,1,X\n");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList expected{
        "Policy Created : 010000123456",      "Policy Created : 010000223456",
        "Policy Created : 010000323456",      "Policy Created : 010000423456",
        "Line not read : 7",                  "Policy updated : 010000623456",
        "Policy not updated OK : 010000723456", "Policy not updated OK : 010000823456",
        "Policy not updated OK : 010000923456", "Policy updated : 010001023456",
    };
    EXPECT_EQ(results(), expected);
    EXPECT_EQ(policyRow("010000012345"), "<none>") << "a staff number of five characters is passed over";
    // Each line's receipt was kept in the desk's doubts while its commit was in flight, and forgotten once answered.
    EXPECT_TRUE(receipts::ReceiptDoubts::ofDesk(form.paths(), db()).all().empty());
    EXPECT_FALSE(receipts::ReceiptDoubts::ofDesk(form.paths(), db()).present());

    // The new policies as the two tables give them.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS(':', lidno, sur, ini, orgid, lidtipe, gebdat, idno, sex, "
                    "krediet, bettot, joindat, status, betmet, initialpayment, branch, cardsprinted, troustat, "
                    "taal, aanstdat, datadr) ORDER BY tranid SEPARATOR '|') AS v FROM lededata "
                    "WHERE lidno IN ('010000123456', '010000223456', '010000323456', '010000423456')"),
              "010000123456:Nkosi:Thabo:1:2:1980-01-01:8001015000080:1:0:2020-02-29:2020-02-01:3:1:50:Korvash:0:1:1:"
              "2020-02-01:2020-02-01|"
              "010000223456:Dube:Lindi:1:2:1911-11-11:8013015000080:2:0:2020-02-29:2020-02-01:3:1:60:Fenrock:0:1:1:"
              "2020-02-01:2020-02-01|"
              "010000323456:Mokoena:Sipho:1:2:1911-11-11:80A1015000080:2:0:2020-02-29:2020-02-01:3:1:70:Dravell:0:"
              "1:1:2020-02-01:2020-02-01|"
              "010000423456:Zulu:Ann:1:2:2000-01-01:0001015000080:2:0:2020-02-29:2020-02-01:3:1:80:Dravell:0:1:1:"
              "2020-02-01:2020-02-01");
    // Every row moves from 2019-06-30 to 2020-02-29 whatever its status; only the rows that began
    // as 6 and 9 show a changed status.
    const struct
    {
        const char* lidno;
        const char* row;
    } kept[] = {
        {"010000623456", "010000623456:8:2020-02-29"},
        {"010000723456", "010000723456:7:2020-02-29"}, // deceased, still paid to the month's end
        {"010000823456", "010000823456:3:2020-02-29"},
        {"010000923456", "010000923456:8:2020-02-29"},
        {"010001023456", "010001023456:8:2020-02-29"},
    };
    for (const auto& k : kept)
        EXPECT_EQ(policyRow(k.lidno), k.row);

    // One receipt a line imported, numbered on from the branch counter.
    QStringList expectedReceipts;
    // The counter steps only for lines that get a receipt. Ten result lines less the unread one
    // make nine receipts, 500 to 508. The amount is 9 in each although the lines carry 50, 60, 1
    // and so on, and the GroupID is the fund's type, 2 for "Pension".
    int kwitno = 500;
    for (const QString& line : expected)
        if (!line.startsWith("Line"))
            expectedReceipts << QStringLiteral("%1:%2:9:2:2020-02-29").arg(line.section(" : ", 1), QString::number(kwitno++));
    EXPECT_EQ(receipts(), expectedReceipts.join('|'));
    EXPECT_EQ(nextRec(), "509");
    // With DISTINCT, a single group in the answer proves that all nine receipts share these
    // values; one differing receipt would add a second group. The date comes from the fake clock.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(':', DATUM, DESCR, BETMET, InitialPayment, `Operator`, "
                    "Premium, OrgID)) AS v FROM lidkwit"),
              "2017-03-05 09:00:00:Imported Payment:1:9:Anna:9:1");
    // All twelve lines are counted on the screen, those passed over included, whereas the run
    // below counts the nine imported.
    EXPECT_EQ(s().Edit8.text(), "12");
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);

    // The record names what the results file says.
    EXPECT_EQ(runs(), "Imp_Med:Finished:9:-");
    // Four policies created, two statuses changed, and for each of the nine imported lines one
    // receipt and one paid-until day. A new policy therefore has its paid-until day recorded
    // separately from its insert.
    EXPECT_EQ(recordsOf("lededata", "*"), 4);
    EXPECT_EQ(recordsOf("lededata", "status"), 2);
    EXPECT_EQ(recordsOf("lidkwit", "*"), 9);
    EXPECT_EQ(recordsOf("lededata", "bettot"), 9);

    // Again: nobody new, another receipt each.
    desktop.fakeClock().set(QDateTime(QDate(2017, 3, 5), QTime(9, 5, 7)));
    click("Button111");
    EXPECT_EQ(results("9_5_7").filter("Created").size(), 0);
    EXPECT_EQ(rowCount("lidkwit"), 18);
    EXPECT_EQ(rowCount("lededata"), 9);
}

TEST_F(StaffImportsTest, ThePaidUntilDayIsTheTrueMonthEndAndTheFundGivesTheType)
{
    const struct
    {
        QDate chosen;
        const char* fund;
        const char* start;
        const char* end;
        const char* type;
    } cases[] = {
        {{2020, 2, 10}, "Pension", "2020-02-01", "2020-02-29", "2"},
        {{2019, 2, 28}, "Provident", "2019-02-01", "2019-02-28", "1"},
        {{2018, 4, 1}, "Provident", "2018-04-01", "2018-04-30", "1"},
        {{2018, 12, 31}, "Pension", "2018-12-01", "2018-12-31", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        // Without an empty policy table the second round would find the policy of the first and
        // update it, and joindat and the type set on creation would not be tested.
        exec("DELETE FROM lededata");
        exec("DELETE FROM lidkwit");
        // The day chosen within the month does not matter: the 1st, 10th, 28th and 31st all lead
        // to the first and last day of their month.
        month(c.chosen);
        s().control<ui::ComboBox>("ComboBox64").setText(c.fund);
        importStaff("123456,Nkosi,Thabo,8001015000080,M,50,Korvash\n");
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(value("SELECT CONCAT_WS(':', joindat, bettot, lidtipe) AS v FROM lededata"),
                  QStringLiteral("%1:%2:%3").arg(c.start, c.end, c.type));
        EXPECT_EQ(value("SELECT CONCAT_WS(':', Bettot, GroupID) AS v FROM lidkwit"),
                  QStringLiteral("%1:%2").arg(c.end, c.type));
    }
}

// The prefix in front of the stem tells the policies of one family apart: 01 is the staff member
// and dependants follow from 02. The import looks for the staff member first, then for a dependant
// with the same first name, and takes a free prefix only when there is none.
TEST_F(StaffImportsTest, DependantImportNumbersFindsAndReportsEachDependant)
{
    // Only the date moves. The time stays 9:00:00, so results() still finds the file under its
    // default name.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    policy("010000123456", "3");
    policy("020000123456", "3", "Anna");
    policy("030000123456", "3", "Ben");
    policy("010000223456", "3");
    // This family has a gap from 02 to 07. The line for Zola must find the policy at 08 by name
    // and re-join it, and not fill the gap with a new one.
    const qint64 at08 = policy("080000223456", "6", "Zola");
    // Here the fourth field is the identity number, the fifth the branch, the sixth the name with
    // its code and the seventh the amount. With 02 and 03 taken, the two new names get 04 and 05.
    // An empty identity number is stored as thirteen ones, with the placeholder as birth date.
    importDependants("123456,Nkosi,Thabo,0503155000080,Korvash,SipheMOTx,24\n"
                     "123456,Nkosi,Thabo,,Fenrock,ThandiAUNx,24.00\n"
                     "123456,Nkosi,Thabo,8001015000080,Korvash,annaxxxx,50\n"
                     "223456,Dube,Lindi,8001015000080,Korvash,Zolaxxxx,30\n"
                     "999999,No,One,8001015000080,Korvash,Nobodyxx,30\n"
                     "\n"
                     "123456,Too,Few,commas\n");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(results(), QStringList({
                             "Policy Created : 040000123456",
                             "Policy Created : 050000123456",
                             "Policy OK : 020000123456", // the first name in any case
                             "Policy updated : 080000223456",
                             "Oops ! Main member not found... 0000999999",
                             "Line not read : 7",
                         }));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS(':', lidno, sur, ini, lidtipe, gebdat, idno, sex, "
                    "initialpayment, branch, bettot, joindat, status) ORDER BY tranid SEPARATOR '|') AS v "
                    "FROM lededata WHERE lidno IN ('040000123456', '050000123456')"),
              "040000123456:Nkosi:Siphe:4:2005-03-15:0503155000080:2:24:Korvash:2020-02-29:2020-02-01:3|"
              "050000123456:Nkosi:Thandi:3:1911-11-11:1111111111111:2:24.00:Fenrock:2020-02-29:2020-02-01:3");
    // Unlike staff receipts, these carry the line's own amount as it was written, "24.00"
    // included. The GroupID is the type worked out from that amount, 4 for "24" and 3 for the
    // others.
    EXPECT_EQ(receipts(), "040000123456:500:24:4:2020-02-29|050000123456:501:24.00:3:2020-02-29|"
                          "020000123456:502:50:3:2020-02-29|080000223456:503:30:3:2020-02-29");
    EXPECT_EQ(nextRec(), "504") << "no number taken for the line without a staff member";
    EXPECT_EQ(policyRow("080000223456"), "080000223456:8:2020-02-29");
    // The two rows are the staff member at 01 and the dependant at 08.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE lidno LIKE '%0000223456'"), "2")
        << "the dependant at 08 is not made again";
    // The record holds the row's id with the old and new value, so the change from 6 to 8 can be
    // traced to this one policy.
    EXPECT_EQ(records().split('|').filter(QStringLiteral("lededata:%1:status:6:8").arg(at08)).size(), 1);
    // The dependant import's counter ends one above the seven lines of the list, whereas the staff
    // import's ends on the number of lines.
    EXPECT_EQ(s().Edit8.text(), "8");
    EXPECT_EQ(runs(), "Imp_Dep:Finished:4:-");
}

TEST_F(StaffImportsTest, TheNextFreeDependantNumberGoesPastEveryTakenOne)
{
    policy("010000123456", "3");
    // Fills 02 to 10, padded to two digits, so the search has to pass from one-digit to two-digit
    // numbers and arrive at 11. The second line of the list then finds Kid10 at 10, which shows
    // that the search by name reaches that far too.
    for (int prefix : {2, 3, 4, 5, 6, 7, 8, 9, 10})
        policy(QStringLiteral("%1").arg(prefix, 2, 10, QLatin1Char('0')) + "0000123456", "3",
               QStringLiteral("Kid%1").arg(prefix));
    importDependants("123456,Nkosi,Thabo,8001015000080,Korvash,Newxxxxx,30\n"
                     "123456,Nkosi,Thabo,8001015000080,Korvash,Kid10xxxx,30\n");
    EXPECT_EQ(results(), QStringList({"Policy Created : 110000123456", "Policy OK : 100000123456"}));
}

TEST_F(StaffImportsTest, TheImportsPauseWhereTheirCountersSayOnTheFakeClock)
{
    struct Case
    {
        const char* button;
        int lines;
        std::vector<std::pair<QString, qint64>> pauses; // Edit8 after the pause, its length
    };
    // The staff import stops for a second at every 31st count, so 63 lines give two pauses. The
    // dependant import stops first at 22 and then every 21 counts up to 316, and has a half-second
    // pause of its own at 321; 330 lines are enough to reach that one and too few for the next
    // long pause at 337.
    const Case cases[] = {
        {"Button111", 63, {{"31", 1000}, {"62", 1000}}},
        {"Button155", 330, {{"22", 1000}, {"43", 1000}, {"64", 1000}, {"85", 1000}, {"106", 1000},
                            {"127", 1000}, {"148", 1000}, {"169", 1000}, {"190", 1000}, {"211", 1000},
                            {"232", 1000}, {"253", 1000}, {"274", 1000}, {"295", 1000}, {"316", 1000},
                            {"321", 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        exec("DELETE FROM adminrun");
        // Empty lines: counted and passed over.
        list(QByteArray(c.lines, '\n'));
        const std::vector<Repaint> seen = repaintsDuring(s().Edit8, [&] { click(c.button); });
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        std::vector<std::pair<QString, qint64>> paused;
        // Each repaint costs RepaintWorkMs on the fake clock, so a longer gap between two
        // neighbouring repaints is a pause, and its length is the gap less that cost. Writing i +
        // 1 < size() keeps the loop from running when nothing was painted, where size() - 1 would
        // wrap round.
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
            const qint64 gap = seen[i].second.msecsTo(seen[i + 1].second);
            if (gap != RepaintWorkMs)
                paused.emplace_back(seen[i + 1].first, gap - RepaintWorkMs);
        }
        EXPECT_EQ(paused, c.pauses);
        EXPECT_EQ(results(), QStringList()) << "no line imported";
    }
}

TEST_F(StaffImportsTest, AFailingStatementEndsTheImportKeepingTheLinesBefore)
{
    // The refusal comes at the receipt, after the policy of the third line has been inserted, so
    // the test shows that both belong to one transaction.
    exec("CREATE TRIGGER lidkwit_refused BEFORE INSERT ON lidkwit FOR EACH ROW "
         "IF NEW.LIDNO = '010000323456' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    policy("010000223456", "6");
    importStaff("123456,Nkosi,Thabo,8001015000080,M,50,Korvash\n"
                "223456,Dube,Lindi,8001015000080,F,60,Fenrock\n"
                "323456,Mokoena,Sipho,8001015000080,M,70,Dravell\n"
                "423456,Zulu,Ann,8001015000080,F,80,Dravell\n");
    EXPECT_EQ(desktop.errors(), QStringList{"refused"});
    EXPECT_EQ(results(), QStringList({"Policy Created : 010000123456", "Policy updated : 010000223456"}));
    EXPECT_EQ(policyRow("010000323456"), "<none>") << "the line's policy goes with its receipt";
    EXPECT_EQ(policyRow("010000423456"), "<none>");
    EXPECT_EQ(receipts(), "010000123456:500:9:2:2020-02-29|010000223456:501:9:2:2020-02-29");
    EXPECT_EQ(runs(), "Imp_Med:Failed:2:-");
    // The stored message puts the line number of the list in front of the database's text, while
    // the desktop shows the text alone.
    EXPECT_EQ(value("SELECT message AS v FROM adminrun"), "line 3: refused");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrunrow"), "6") << "insert, receipt, paid-until; status, receipt, paid-until";
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
}

TEST_F(StaffImportsTest, AMissingListIsNamedAndNothingIsWritten)
{
    // The folder exists but no list was written. Both imports still leave a failed run with no
    // lines done, and the second button gets as far as the missing file, so the failed first run
    // does not hold the lock against it.
    for (const char* button : {"Button111", "Button155"}) {
        SCOPED_TRACE(button);
        click(button);
        ASSERT_EQ(desktop.errors().size(), 1u);
        EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("\"c:\\temp1\\med_Imp.csv\"")))
            << desktop.errors()[0].toStdString();
        EXPECT_FALSE(QFile::exists(local("9_0_0")));
    }
    EXPECT_EQ(runs(), "Imp_Med:Failed:0:-|Imp_Dep:Failed:0:-");
    EXPECT_EQ(nextRec(), "500");
}

TEST_F(StaffImportsTest, OneImportAtATimeAcrossWorkstations)
{
    // Two workstations start the two imports at once: one starts, the other is refused.
    const int started = testsupport::CountAtOnce(params(), 2, [](data::Connection& c, int i) {
        return admin::StartAdminRun(c, i == 0 ? admin::StaffImportKind : admin::DependantImportKind, "op",
                                    QStringLiteral("mac-%1").arg(i), admin::StaffImportsLock)
            .runId.has_value();
    });
    EXPECT_EQ(started, 1);
    // The list is a good one, so the empty tables at the end come from the refusal and not from a
    // lack of input.
    list("123456,Nkosi,Thabo,8001015000080,M,50,Korvash\n");
    for (const char* button : {"Button111", "Button155"}) {
        click(button);
        ASSERT_EQ(desktop.messages().size(), 1u);
        // Either of the two workstations may have won, so the check stops before the number after
        // "mac-".
        EXPECT_TRUE(desktop.messages()[0].text.contains(" is already running on mac-")) << desktop.messages()[0].text.toStdString();
    }
    EXPECT_FALSE(QFile::exists(local("9_0_0")));
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(rowCount("lededata"), 0);
}

TEST_F(StaffImportsTest, ReceiptNumbersStayDistinctBesideAnotherWorkstationsReceipts)
{
    constexpr int Lines = 40, OtherTakes = 40;
    QByteArray input;
    // Starting at 100000 gives six-character staff numbers that are all different, so each of the
    // 40 lines is imported as a new policy with its own receipt.
    for (int i = 0; i < Lines; ++i)
        input += QByteArray::number(100000 + i) + ",Sur,First,8001015000080,M,50,Korvash\n";
    list(input);
    std::vector<qint64> other;
    {
        // The cashier of another workstation takes numbers from the same counter meanwhile.
        std::jthread cashier([&] {
            // The thread opens its own connection because the form's is in use by the import at
            // the same time.
            data::Connection own(params());
            for (int i = 0; i < OtherTakes; ++i)
                other.push_back(data::TakeBranchCounter(own, data::BranchCounter::NextRec, "Head Office"));
        });
        // The closing brace after this click joins the cashier's thread, so the vector it fills is
        // complete and no longer written to when it is read below.
        click("Button111");
    }
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // Both sides' numbers go into one set. A size of 80 rules out duplicates, and with 500 as the
    // lowest and 579 as the highest, 80 different whole numbers leave no room for a gap. The
    // counter must then stand at 580.
    std::set<qint64> all(other.begin(), other.end());
    data::Query q(db(), "SELECT KWITNO FROM lidkwit ORDER BY tranid");
    qint64 previous = 0;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 n = q.field("KWITNO").asInt64();
        EXPECT_GT(n, previous) << "the import's numbers rise";
        previous = n;
        all.insert(n);
    }
    EXPECT_EQ(all.size(), std::size_t(Lines + OtherTakes)) << "no number given twice";
    EXPECT_EQ(*all.begin(), 500);
    EXPECT_EQ(*all.rbegin(), 500 + Lines + OtherTakes - 1) << "none skipped";
    EXPECT_EQ(nextRec(), QString::number(500 + Lines + OtherTakes));
}

TEST_F(StaffImportsTest, CalcReadsTheResultsFileLineByLineAsTheRecordHasIt)
{
    policy("010000223456", "6");
    importStaff("123456,Nkosi,Thabo,8001015000080,M,50,Korvash\n"
                "223456,Dube,Lindi,8001015000080,F,60,Fenrock\n"
                "1,2,3\n");
    const std::vector<testsupport::CalcRows> read = testsupport::readBackWithCalc({local("9_0_0")});
    ASSERT_EQ(read.size(), 1u);
    QStringList lines;
    // Empty cells at the end of a row carry no text of the results line and are taken off. The
    // remaining cells are joined with commas again, since a comma in a line would have been read
    // as a cell boundary.
    for (QStringList row : read[0]) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        lines << row.join(',');
    }
    EXPECT_EQ(lines, QStringList({"Policy Created : 010000123456", "Policy updated : 010000223456", "Line not read : 3"}));
    // The unread third line appears in the results file but does not count as done.
    EXPECT_EQ(value("SELECT rowsdone AS v FROM adminrun"), "2") << "one change a line imported";
}

} // namespace
