// The SMS export: the three ways of reading a line, the cell numbers, the
// brand words and the twelve kinds' wording as tables; then runs of the
// screen against the real server (members looked up, audit rows, the export
// and error files, two kinds in one second, pauses and progress on the fake
// clock) and a file read back by LibreOffice.
#include "admin/smsexport.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/dbfixture.h"
#include "support/mainwindowfixture.h"
#include "support/reportlines.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using admin::SmsLayout;

// The same number stands in the settings text given to the SmsExportTest constructor. Expected
// lines built with kContact match the run's files only while the two agree.
const QString kContact = QStringLiteral("0861 000 111");

// ---- reading lines, cell numbers, brands ----

struct ReadCase
{
    // The text columns are plain literals, turned into QString inside the test. An expected ""
    // also matches a null QString, since Qt's comparison treats null and empty alike.
    const char* line;
    SmsLayout layout;
    const char* policy;
    // The number after NormaliseCellNumber, not the cell field as it was read.
    const char* normalised;
    // What UsableCellNumber says of the normalised number, not of the raw field. In this table
    // only the eleven-digit 27821234567 is usable.
    bool usable;
    const char* amount;
    const char* date;
};

class SmsReadTest : public testing::TestWithParam<ReadCase>
{
};

// Runs the chain on one line: ReadSmsRecord splits it by layout, NormaliseCellNumber works on the
// cell field it found, and UsableCellNumber judges the result. A failure in the number alone can
// therefore come from the reading or from the normalising.
TEST_P(SmsReadTest, ReadsTheLineAndNormalisesItsCellNumber)
{
    const ReadCase& c = GetParam();
    const admin::SmsRecord r = admin::ReadSmsRecord(QString::fromLatin1(c.line), c.layout);
    const QString number = admin::NormaliseCellNumber(r.cell);
    EXPECT_EQ(r.policy, QString::fromLatin1(c.policy));
    EXPECT_EQ(number, QString::fromLatin1(c.normalised));
    EXPECT_EQ(admin::UsableCellNumber(number), c.usable);
    EXPECT_EQ(r.amount, QString::fromLatin1(c.amount));
    EXPECT_EQ(r.date, QString::fromLatin1(c.date));
}

// 0821234567 has ten characters, so its first is dropped, and the nine that remain get 27 in
// front: 27821234567. The two-field line ending in ",99" gives 0821234567 followed by 99, twelve
// digits, which no step shortens. The four-field "082 123 4567" also counts twelve characters,
// because its blanks are kept, and so it stays as it is. "Cell Nr" holds no digit and leaves an
// empty number.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SmsReadTest,
    testing::Values(
        // The local number with its 0 and without it come to the same international number.
        ReadCase{"1234,0821234567", SmsLayout::TwoFields, "1234", "27821234567", true, "", ""},
        ReadCase{"1234,821234567", SmsLayout::TwoFields, "1234", "27821234567", true, "", ""},
        ReadCase{"1234,27821234567", SmsLayout::TwoFields, "1234", "27821234567", true, "", ""},
        // Ten characters lose the first whatever it is.
        ReadCase{"1234,1821234567", SmsLayout::TwoFields, "1234", "27821234567", true, "", ""},
        // Blanks and other characters are dropped from the two- and three-field numbers...
        ReadCase{"1234, 082 123-4567", SmsLayout::TwoFields, "1234", "27821234567", true, "", ""},
        ReadCase{"1234,082 123 4567,R 1 50", SmsLayout::ThreeFields, "1234", "27821234567", true, "150", ""},
        // ... but every digit after the first comma is the two-field number's.
        ReadCase{"1234,0821234567,99", SmsLayout::TwoFields, "1234", "082123456799", false, "", ""},
        // The four-field number is taken as it stands: blanks inside refuse it.
        ReadCase{"1234,082 123 4567,150,1/4/2017", SmsLayout::FourFields, "1234", "082 123 4567", false, "150",
                 "1/4/2017"},
        ReadCase{"1234,0821234567,150,1/4/2017,more", SmsLayout::FourFields, "1234", "27821234567", true, "150",
                 "1/4/2017"},
        // Missing fields are empty.
        ReadCase{"1234,0821234567", SmsLayout::FourFields, "1234", "27821234567", true, "", ""},
        ReadCase{"1234,0821234567", SmsLayout::ThreeFields, "1234", "27821234567", true, "", ""},
        // No comma: all of it the policy number, no cell number.
        ReadCase{"1234 0821234567", SmsLayout::TwoFields, "1234 0821234567", "", false, "", ""},
        ReadCase{"1234 0821234567", SmsLayout::FourFields, "1234 0821234567", "", false, "", ""},
        // Too short, too long.
        ReadCase{"1234,12345", SmsLayout::TwoFields, "1234", "12345", false, "", ""},
        ReadCase{"1234,278212345678", SmsLayout::TwoFields, "1234", "278212345678", false, "", ""},
        // A header line is a record like any other.
        ReadCase{"Policy Nr,Cell Nr", SmsLayout::TwoFields, "Policy Nr", "", false, "", ""}));

// The two lookups fall back to the same word, VLM, but differ in what they let through: the code
// picks one of two fixed words, while a name other than VORNIDAL is returned in its own spelling.
TEST(SmsBrand, ByCodeAndByName)
{
    EXPECT_EQ(admin::BrandByCode(QStringLiteral("2")), "QUOREL");
    EXPECT_EQ(admin::BrandByCode(QStringLiteral("1")), "VLM");
    // The whole code is compared: "12" contains a 2 and is still not brand 2.
    EXPECT_EQ(admin::BrandByCode(QStringLiteral("12")), "VLM");
    EXPECT_EQ(admin::BrandByCode(QString()), "VLM");
    // A missing value takes the same path as an empty code. The run depends on this for a policy
    // without a member, such as 9999 in the tests below.
    EXPECT_EQ(admin::BrandByCode(std::nullopt), "VLM");
    EXPECT_EQ(admin::BrandByName(QStringLiteral("Quorel Funerals")), "Quorel Funerals");
    EXPECT_EQ(admin::BrandByName(QStringLiteral("VORNIDAL")), "VLM");
    EXPECT_EQ(admin::BrandByName(std::nullopt), "VLM");
}

// Padding adds zeros on the left up to eight characters and never cuts: nine characters come back
// unchanged, and an empty policy becomes eight zeros. The member lookup relies on this form, since
// lidno is stored as "00001234".
TEST(SmsPolicy, PaddedToEightOnly)
{
    EXPECT_EQ(admin::PaddedPolicy(QStringLiteral("1234")), "00001234");
    EXPECT_EQ(admin::PaddedPolicy(QStringLiteral("00001234")), "00001234");
    EXPECT_EQ(admin::PaddedPolicy(QStringLiteral("123456789")), "123456789");
    EXPECT_EQ(admin::PaddedPolicy(QString()), "00000000");
}

TEST(SmsPause, BeforeEveryThirtyFirstLine)
{
    std::vector<int> before;
    // Lines are counted from 1 here, as the expected 31 requires. Counting from 0 would move each
    // pause by one line.
    for (int line = 1; line <= 100; ++line)
        if (admin::SmsPauseBefore(line))
            before.push_back(line);
    EXPECT_EQ(before, (std::vector<int>{31, 62, 93}));
}

// ---- the twelve messages ----

admin::SmsDates someDates()
{
    // Each field gets a different date, so a message that takes the wrong one fails its
    // comparison. Several days and months are below ten, which shows whether a kind writes
    // 09/03/2017 or 1/4/2017. shortDateFormat keeps its default, and the message for kind 11
    // depends on that.
    admin::SmsDates d;
    d.arrears = QDate(2017, 3, 9);
    d.weekendWas = QDate(2017, 4, 1);
    d.weekendWillBe = QDate(2017, 3, 31);
    d.weekendNext = QDate(2017, 5, 1);
    d.holidayOn = QDate(2017, 4, 14);
    d.holidayWillBe = QDate(2017, 4, 13);
    d.holidayNext = QDate(2017, 5, 12);
    d.cancelled = QDate(2017, 2, 28);
    d.doubleDeduction = QDate(2017, 6, 7);
    return d;
}

struct MessageCase
{
    // Counted from 0, as in SmsExportLine and tick(). Some comments and the failure texts count
    // from 1, so "kind 6" there is 5 here.
    int kind;
    // Passed on as the finished brand word, with no lookup. It is empty for kinds 9 to 11, whose
    // wording opens with a fixed "Tarvik:" instead.
    const char* brand;
    // The complete line including the cell number, compared character by character, so doubled and
    // trailing blanks count.
    const char* line;
};

class SmsMessageTest : public testing::TestWithParam<MessageCase>
{
};

TEST_P(SmsMessageTest, WordsTheKindsMessage)
{
    const MessageCase& c = GetParam();
    // The cell field stays empty because SmsExportLine takes the normalised number as an argument
    // of its own. The policy is unpadded, so the expected line shows whether a kind pads it.
    admin::SmsRecord r;
    r.policy = QStringLiteral("1234");
    r.amount = QStringLiteral("150");
    r.date = QStringLiteral("1/4/2017");
    EXPECT_EQ(admin::SmsExportLine(c.kind, QStringLiteral("27821234567"), r, QString::fromLatin1(c.brand),
                                   someDates(), kContact),
              QString::fromLatin1(c.line));
}

// The kinds differ in small ways that must be kept. Kinds 2 to 4 put blanks around the comma, kind
// 7 has one after it, and kind 2 ends in a blank. Kinds 5 and 7 show the policy as read, the
// others pad it. Kind 1 writes 09/03/2017 with zeros, kind 5 writes 31/3/2017 without, and kind 7
// writes one of its dates with dots. The 1/6/12 and 25/05/12 of kind 3 are fixed text: no field of
// someDates() holds them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SmsMessageTest,
    testing::Values(
        MessageCase{0, "QUOREL",
                    "27821234567,QUOREL POL 00001234 A PREMIUM OF R150 WILL BE DEDUCTED 1/4/2017 FOR RDS AT PRESENT "
                    "YOUR FUNERAL BENEFITS ARE SUSPENDED DUE TO NON PAYMENT TEL 0861 000 111"},
        MessageCase{1, "QUOREL",
                    "27821234567,QUOREL POLICY 00001234 IS IN ARREARS PLEASE PAY ON OR BEFORE THE 09/03/2017 AT "
                    "PRESENT YOUR FUNERAL BENEFITS ARE SUSPENDED DUE TO NON PAYMENT TEL 0861 000 111"},
        MessageCase{2, "Quorel Funerals",
                    "27821234567 , Quorel Funerals  Policy 00001234 IF DEBIT ORDER DEDUCT DATE FALLS ON A WEEKEND OR "
                    "PUBLIC HOLIDAY THE PREMIUM WILL BE DEDUCTED ON THE PREVIOUS WORKING DAY CONTACT 0861 000 111 "},
        MessageCase{3, "VLM",
                    "27821234567 , VLM  Policy 00001234 Due to multidata error the debit order premium will be "
                    "deducted on 1/6/12 as 25/05/12 deduction was missed. Contact 0861 000 111"},
        MessageCase{4, "VLM",
                    "27821234567 , VLM 00001234 POL Please note in future should the deduction date fall on a "
                    "weekend the debit order premiums will be deducted on the working day before collection date "
                    "Contact 0861 000 111"},
        MessageCase{5, "QUOREL",
                    "27821234567,POL 1234 QUOREL Collection date 1/4/2017 falls on a weekend debit collection will "
                    "be 31/3/2017 Next debit order date is 1/5/2017 Contact tel: 0861 000 111"},
        MessageCase{6, "QUOREL",
                    "27821234567,POL 00001234 QUOREL PLEASE NOTE THERE ARE DEPENDANTS OVER 21YRS THEY ARE NOT "
                    "COVERED CONTACT VLM BRANCHES URGENTLY OR 0861 000 111."},
        MessageCase{7, "VLM",
                    "27821234567, VLM POL 1234 Due public holiday on 14/4/2017 debit collection will be 13.4.2017. "
                    "Next debit order date is 12/5/2017. Contact tel: 0861 000 111"},
        MessageCase{8, "QUOREL",
                    "27821234567,POL 00001234 QUOREL REGRET TO INFORM U DUE TO NON PAYMENT YOUR POLICY WAS "
                    "CANCELLED 28/2/2017 CONTACT YOUR NEAREST BRANCH FOR MORE INFO 0861 000 111"},
        MessageCase{9, "",
                    "27821234567,Tarvik: Your funeral policy 00001234 is in arrears. You have 30 days to pay or the "
                    "policy will lapse. Please urgently call 0861 000 111 to make payment."},
        MessageCase{10, "",
                    "27821234567,Tarvik: Your funeral policy 00001234 has lapsed due to non-receipt of premiums. For "
                    "info please call 0861 000 111"},
        MessageCase{11, "",
                    "27821234567,Tarvik: Reminder that your premium of R 150 for policy 00001234 will be deducted on "
                    "the 07/06/2017. Please call 0861 000 111 if you have any queries"}));

// Kind 11 writes its date in shortDateFormat, so 7 June comes out as 2017-06-07 here and as
// 07/06/2017 in the table above. The contact "012" shows that the telephone number comes from the
// argument.
TEST(SmsMessage, DoubleDeductionInTheWorkstationsShortDate)
{
    admin::SmsDates d = someDates();
    d.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    admin::SmsRecord r;
    r.policy = QStringLiteral("77");
    r.amount = QStringLiteral("90");
    EXPECT_EQ(admin::SmsExportLine(11, QStringLiteral("27821234567"), r, QString(), d, QStringLiteral("012")),
              "27821234567,Tarvik: Reminder that your premium of R 90 for policy 00000077 will be deducted on the "
              "2017-06-07. Please call 012 if you have any queries");
}

// ---- runs of the screen ----

/** What one kind of a run wrote. */
struct Written
{
    // Full Windows names as run() works them out from the clock, not names reported by the screen.
    // If the naming of the files changes, run() must change with it.
    QString exportName, errorName;
    QStringList lines, errors;
};

// DbTest supplies the database, MainWindow the form and the simulated desktop with its clock. Each
// test starts with the screen already open and two members stored.
class SmsExportTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    SmsExportTest()
        : MainWindow(QStringLiteral("SmsContactNumber=0861 000 111\n"))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so after a failed base SetUp
        // control still comes back here. Without this check the sign-in and the inserts would go
        // on without a working database.
        if (HasFatalFailure())
            return;
        // The name is checked again in the audit rows, which must carry "Anna".
        signIn(params(), QStringLiteral("Anna"), QStringLiteral("Head Office"));
        // Has to come before the screen is opened, because opening sets most of its dates to
        // today: the tests expect 5/3/2017 in the messages. It also fixes the file names, as the
        // first run() a second later is stamped 9_0_1.
        desktop.fakeClock().set(QDateTime(QDate(2017, 3, 5), QTime(9, 0)));
        form.paths().makeFolder(QStringLiteral("c:\\reports"));
        // The names are numbered from 1, so "VORNIDAL" is organisation 1 and "Quorel Funerals"
        // organisation 2. The orgid values of the members below refer to these numbers.
        insertCodes(32, 1, {QStringLiteral("VORNIDAL"), QStringLiteral("Quorel Funerals")});
        // lidno is stored with its eight digits while the input lines say 1234, so the member is
        // found only if the run pads before it looks.
        insert("lededata", {{"lidno", "00001234"}, {"orgid", "2"}});
        insert("lededata", {{"lidno", "00005678"}, {"orgid", "1"}});
        s().SMS1Click();
        ASSERT_TRUE(s().smsexport.showing());
    }

    admin::SmsExportScreen& s() { return *form.SmsExport; }

    /** The input file under its Windows name. */
    QString inputFile(const QStringList& lines)
    {
        writeFile(QStringLiteral("c/temp1/sms.csv"), lines);
        return QStringLiteral("c:\\temp1\\sms.csv");
    }

    /** Ticks exactly these kinds (0 to 11). */
    void tick(std::initializer_list<int> kinds)
    {
        // Unticks as well as ticks, because ticks survive from one run to the next and even when
        // the screen is reopened. A kind left ticked would write files of its own and shift the
        // suffixes that run() expects.
        for (int k = 0; k < admin::SmsKindCount; ++k)
            s().kind(k).setChecked(std::find(kinds.begin(), kinds.end(), k) != kinds.end());
    }

    /**
     * One press of "Run" with the kinds ticked over the lines, a second on
     * from the last run: what each kind wrote, in order (the files of the
     * second kind in that second carry "-2", and so on).
     */
    std::vector<Written> run(std::initializer_list<int> kinds, const QStringList& lines)
    {
        // A new second gives each run a stamp of its own, so a test that runs twice does not meet
        // the files of its first run.
        desktop.fakeClock().advance(1000);
        // Taken before the click, so it equals the stamp of the run only while the fake clock
        // stands still until the run has named its files.
        const QString stamp = data::StampText(desktop.fakeClock().now(), data::Stamp::HourMinuteSecond);
        tick(kinds);
        s().Edit172.setText(inputFile(lines));
        s().RunSms.click();
        std::vector<Written> out;
        // Pairs the files with the kinds by position: the first has no suffix, the second "-2",
        // the third "-3". List the kinds in ascending order, as the tests do, because the suffix
        // follows the order in which the screen works through them.
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const QString suffix = i == 0 ? QString() : QStringLiteral("-%1").arg(i + 1);
            Written w;
            w.exportName = QStringLiteral("c:\\reports\\ExSMS_") + stamp + suffix + QStringLiteral(".csv");
            w.errorName = QStringLiteral("c:\\reports\\ExSMS_Err_") + stamp + suffix + QStringLiteral(".csv");
            w.lines = testsupport::ReportLines(form.paths(), w.exportName);
            w.errors = testsupport::ReportLines(form.paths(), w.errorName);
            out.push_back(w);
        }
        return out;
    }

    /** The dates of the screen, as the run reads them. */
    admin::SmsDates screenDates()
    {
        // Pairs each picker with the field the messages use. shortDateFormat is not read from the
        // screen and keeps its default, so the comparison for kind 11 rests on the run using that
        // same format.
        admin::SmsDates d;
        d.arrears = s().DateTimePicker34.date();
        d.weekendWas = s().dt58.date();
        d.weekendWillBe = s().dt59.date();
        d.weekendNext = s().dt60.date();
        d.holidayOn = s().SMS2.date();
        d.holidayWillBe = s().SmS3.date();
        d.holidayNext = s().sms4.date();
        d.cancelled = s().sms5.date();
        d.doubleDeduction = s().dt306.date();
        return d;
    }

    // Lists plain files only, so its size can be compared directly with the number of files
    // expected.
    QStringList reportFiles() { return QDir(form.paths().toLocal(QStringLiteral("c:\\reports"))).entryList(QDir::Files); }
};

// Compares the files with lines built by SmsExportLine itself. The wording is settled by the table
// above; what this test adds is the member lookup, the choice between code and name, the dates of
// the screen and the order of the lines.
TEST_F(SmsExportTest, EachKindFindsItsMembersBrand)
{
    // 1234 is organisation 2, 5678 organisation 1 ("VORNIDAL"), 9999 no member.
    const QStringList twoFields{QStringLiteral("1234,0821234567"), QStringLiteral("5678,0821234568"),
                                QStringLiteral("9999,0821234569")};
    // One entry for each input line. The last two are both VLM for different reasons: 5678 has
    // organisation 1, and 9999 has no member at all.
    const QStringList byCode{QStringLiteral("QUOREL"), QStringLiteral("VLM"), QStringLiteral("VLM")};
    const QStringList byName{QStringLiteral("Quorel Funerals"), QStringLiteral("VLM"), QStringLiteral("VLM")};
    // Kind 0 is left out because its message needs an amount and a date from the line; it has its
    // own run below.
    const std::vector<Written> all = run({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, twoFields);
    ASSERT_EQ(all.size(), 11u);
    for (int k = 1; k < admin::SmsKindCount; ++k) {
        // Kind 0 is not in this run, so kind k is found at k - 1.
        const Written& w = all[std::size_t(k - 1)];
        ASSERT_EQ(w.lines.size(), 3) << k;
        EXPECT_TRUE(w.errors.isEmpty()) << k;
        for (int i = 0; i < 3; ++i) {
            const admin::SmsRecord r = admin::ReadSmsRecord(twoFields[i], admin::SmsKinds()[std::size_t(k)].layout);
            const admin::SmsBrand rule = admin::SmsKinds()[std::size_t(k)].brand;
            // A kind with neither rule gets an empty brand, as kinds 9 to 11 do in the wording
            // table.
            const QString brand = rule == admin::SmsBrand::ByCode   ? byCode[i]
                                  : rule == admin::SmsBrand::ByName ? byName[i]
                                                                    : QString();
            EXPECT_EQ(w.lines[i], admin::SmsExportLine(k, admin::NormaliseCellNumber(r.cell), r, brand, screenDates(),
                                                       kContact))
                << "kind " << k + 1 << " line " << i + 1;
        }
    }
    // Kinds 3 to 5 by name, the others by code.
    EXPECT_TRUE(all[1].lines[0].contains(QStringLiteral("Quorel Funerals")));
    EXPECT_TRUE(all[0].lines[0].contains(QStringLiteral("QUOREL POLICY")));

    // Both lines carry the same cell number with different policies, and each gets its message: a
    // repeated number is not dropped.
    const std::vector<Written> first = run({0}, {QStringLiteral("1234,0821234567,150,1/4/2017"),
                                                 QStringLiteral("9999,0821234567,150,1/4/2017")});
    ASSERT_EQ(first[0].lines.size(), 2);
    EXPECT_TRUE(first[0].lines[0].startsWith(QStringLiteral("27821234567,QUOREL POL 00001234 A PREMIUM OF R150")));
    EXPECT_TRUE(first[0].lines[1].startsWith(QStringLiteral("27821234567,VLM POL 00009999 A PREMIUM OF R150")));
}

TEST_F(SmsExportTest, PolicyShownPaddedOrAsReadButLookedUpPadded)
{
    // The results are indexed by position in this list: w[0] is kind 1, w[1] is kind 5 and w[2] is
    // kind 7.
    const std::vector<Written> w = run({1, 5, 7}, {QStringLiteral("1234,0821234567")});
    ASSERT_EQ(w.size(), 3u);
    EXPECT_TRUE(w[0].lines.value(0).contains(QStringLiteral("QUOREL POLICY 00001234 IS")));
    // As read in kinds 6 and 8, yet the member of 00001234 was found: "QUOREL".
    EXPECT_TRUE(w[1].lines.value(0).startsWith(QStringLiteral("27821234567,POL 1234 QUOREL Collection date 5/3/2017")));
    // The brand proves the lookup: 1234 as read matches no lidno, and a policy without a member
    // would have given VLM.
    EXPECT_TRUE(w[2].lines.value(0).startsWith(QStringLiteral("27821234567, QUOREL POL 1234 Due public holiday on ")));
    EXPECT_TRUE(w[2].lines.value(0).contains(QStringLiteral("will be 5.3.2017. Next")));
}

TEST_F(SmsExportTest, AuditRowsOfTheKindsThatHaveThem)
{
    // Indexed by kind from 0. A null entry means that the kind writes no audit row at all. Several
    // kinds share the text "Sms Export : Arrears.", which is why the counts below are compared
    // with those taken just before the run.
    const char* expected[admin::SmsKindCount] = {
        "Sms Export : Double Premium2.", "Sms Export : Arrears.", nullptr, nullptr, nullptr, nullptr, nullptr,
        "Sms Export : collection date.", "Sms Export : Cancelled Pol.", "Sms Export : Arrears.",
        "Sms Export : Arrears.", "Sms Export : Arrears."};
    for (int k = 0; k < admin::SmsKindCount; ++k) {
        const qint64 before = rowCount("accesslog");
        const qint64 described = expected[k] ? auditCount(QString::fromLatin1(expected[k])) : 0;
        // One good line and one with an unusable number, yet a single row is expected: the audit
        // is written once for the kind, not for each line.
        run({k}, {QStringLiteral("1234,0821234567"), QStringLiteral("1,2")});
        // Counts the whole table, so a row with an unexpected text is caught too, also for the
        // kinds that should write none.
        EXPECT_EQ(rowCount("accesslog"), before + (expected[k] ? 1 : 0)) << "kind " << k + 1;
        if (expected[k]) {
            EXPECT_EQ(auditCount(QString::fromLatin1(expected[k])), described + 1) << "kind " << k + 1;
        }
    }
    // The newest row, which comes from the last kind of the loop, kind 11.
    data::Query q(db(), QStringLiteral("SELECT `User`, `Member`, mac FROM accesslog ORDER BY tranid DESC LIMIT 1"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("User").asString(), "Anna");
    // The row describes a run over a file and names no member.
    EXPECT_EQ(q.field("Member").asString(), "");
    EXPECT_EQ(q.field("mac").asString(), kWorkstationId);
}

TEST_F(SmsExportTest, HundredLinesWithThreeBadNumbers)
{
    QStringList lines;
    for (int i = 1; i <= 100; ++i) {
        // Builds 0821000001 for the first line and so on, which normalises to 27821000001. The
        // numbers differ, so each output line can be traced to its input.
        QString cell = QStringLiteral("082%1").arg(1000000 + i);
        if (i == 10)
            cell = QStringLiteral("12345");
        else if (i == 50)
            cell = QStringLiteral("278212345678");
        else if (i == 100)
            cell.clear();
        lines << QStringLiteral("%1,%2").arg(i).arg(cell);
    }
    const std::vector<Written> w = run({9}, lines);
    EXPECT_EQ(w[0].lines.size(), 97);
    // The errors keep the order of the input and show the policy as read, "10" and not "00000010",
    // joined by " , " to the number. An empty number leaves nothing after the separator.
    EXPECT_EQ(w[0].errors, (QStringList{QStringLiteral("10 , 12345"), QStringLiteral("50 , 278212345678"),
                                        QStringLiteral("100 , ")}));
    EXPECT_TRUE(w[0].lines.value(0).startsWith(QStringLiteral("27821000001,Tarvik: Your funeral policy 00000001 ")));

    // Nothing bad: the error file is there, empty.
    const std::vector<Written> good = run({9}, {QStringLiteral("1,0821234567")});
    EXPECT_TRUE(QFile::exists(form.paths().toLocal(good[0].errorName)));
    EXPECT_TRUE(good[0].errors.isEmpty());
    EXPECT_EQ(good[0].lines.size(), 1);
}

TEST_F(SmsExportTest, TwoKindsInOneSecondKeepBothPairsOfFiles)
{
    // "bad" has no comma, so it is all policy and no number, and it lands in the error file of
    // both kinds as "bad , ".
    const std::vector<Written> w = run({9, 10}, {QStringLiteral("1234,0821234567"), QStringLiteral("bad")});
    ASSERT_EQ(w.size(), 2u);
    EXPECT_TRUE(w[0].lines.value(0).contains(QStringLiteral("is in arrears")));
    EXPECT_TRUE(w[1].lines.value(0).contains(QStringLiteral("has lapsed")));
    EXPECT_EQ(w[0].errors, QStringList{QStringLiteral("bad , ")});
    EXPECT_EQ(w[1].errors, QStringList{QStringLiteral("bad , ")});
    // Two exports and two error files. Without the "-2" suffix the second kind would use the names
    // of the first, as both start in the same second.
    EXPECT_EQ(reportFiles().size(), 4);
}

TEST_F(SmsExportTest, MissingFileOrNoFileWritesNothing)
{
    // Kinds 1 and 9 each write an audit row when they run, so an unchanged count at the end shows
    // that neither got that far.
    const qint64 audits = rowCount("accesslog");
    tick({1, 9});
    // An empty name ends the run quietly, with no message and no files, unlike the missing file
    // below.
    s().Edit172.setText(QString());
    s().RunSms.click();
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_TRUE(reportFiles().isEmpty());

    s().Edit172.setText(QStringLiteral("c:\\temp1\\none.csv"));
    s().RunSms.click();
    // Two kinds are ticked but one message is expected, so the missing file is reported once for
    // the press and not once for each kind.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QStringLiteral("c:\\temp1\\none.csv"))) << desktop.errors()[0].toStdString();
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_EQ(rowCount("accesslog"), audits);
}

TEST_F(SmsExportTest, WithoutRight74NothingRuns)
{
    // Taken away after SetUp has opened the screen, so the first half tests the check behind the
    // Run button and the second half the one behind the menu entry.
    form.login.SecureString = testsupport::rightsWithout({74});
    // A ticked kind and a readable file, so that the lack of the right is the one thing left to
    // stop the run.
    tick({9});
    s().Edit172.setText(inputFile({QStringLiteral("1,0821234567")}));
    s().RunSms.click();
    EXPECT_TRUE(reportFiles().isEmpty());
    // The screen has to be hidden first, or it would still be showing from SetUp and the check
    // after the click would mean nothing.
    s().smsexport.hide();
    s().SMS1Click();
    EXPECT_FALSE(s().smsexport.showing());
}

TEST_F(SmsExportTest, OpeningResetsTheFileAndMostDates)
{
    const QDate earlier(2016, 12, 1);
    for (ui::DateTimePicker* p : {&s().DateTimePicker34, &s().dt58, &s().SmS3, &s().sms5, &s().dt306})
        p->setDate(earlier);
    s().Edit172.setText(QStringLiteral("c:\\x.csv"));
    s().kind(3).setChecked(true);
    // Moves to the next day, so a date reset to today can be told both from the earlier date set
    // here and from the 5 March of the first opening.
    desktop.fakeClock().set(QDateTime(QDate(2017, 3, 6), QTime(8, 0)));
    s().SMS1Click();
    EXPECT_EQ(s().Edit172.text(), "");
    EXPECT_EQ(s().dt58.date(), QDate(2017, 3, 6));
    EXPECT_EQ(s().SmS3.date(), QDate(2017, 3, 6));
    EXPECT_EQ(s().sms5.date(), QDate(2017, 3, 6));
    // "Arrears 2" and the double deduction keep their dates; the ticks stay.
    EXPECT_EQ(s().DateTimePicker34.date(), earlier);
    EXPECT_EQ(s().dt306.date(), earlier);
    EXPECT_TRUE(s().kind(3).checked());
}

TEST_F(SmsExportTest, WeekendKindPausesBeforeEveryThirtyFirstLineShortenedToTheWork)
{
    QStringList lines;
    for (int i = 1; i <= 62; ++i)
        lines << QStringLiteral("%1,0821234567").arg(i);
    const QDateTime start = desktop.fakeClock().now().addSecs(1); // run() moves on a second first
    // Each pause or repaint notes the lines on disk so far, then stands for 700 ms of work.
    QList<int> onDisk;
    // A std::function, so that it can name itself: it registers itself anew on each call to be
    // there for the next repaint. It captures by reference, so the locals it uses must live until
    // the run is over.
    std::function<void()> note = [&] {
        // The name is fixed by the clock: 9:00:00 from SetUp plus the second that run() adds.
        QFile f(form.paths().toLocal(QStringLiteral("c:\\reports\\ExSMS_9_0_1.csv")));
        // Counts line ends in the file itself, so the expected 30 and 61 also require that the
        // lines written so far have reached the disk before a pause begins. A file that cannot be
        // opened is noted as -1 and fails the comparison.
        onDisk << (f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : -1);
        desktop.fakeClock().advance(700);
        desktop.duringRepaint(note);
    };
    desktop.duringRepaint(note);
    const std::vector<Written> w = run({2}, lines);
    EXPECT_EQ(w[0].lines.size(), 62);
    // Two pauses (before lines 31 and 62) and the repaint at the end.
    EXPECT_EQ(onDisk, (QList<int>{30, 61, 62}));
    // Reading took no time on the clock, so neither pause waited: only the work of the three repaints passed.
    EXPECT_EQ(start.msecsTo(desktop.fakeClock().now()), 3 * 700);
}

TEST_F(SmsExportTest, CountRepaintedEveryHundredLines)
{
    QStringList lines;
    for (int i = 1; i <= 250; ++i)
        lines << QStringLiteral("%1,0821234567").arg(i);
    QStringList shown;
    std::function<void()> note = [&] {
        shown << s().LabelSmsCount.caption();
        desktop.duringRepaint(note);
    };
    // The run has 250 lines and eight multiples of 31, yet only three notes are expected: two at
    // full hundreds and one at the end. So kind 1 does not make the pauses that kind 2 makes.
    desktop.duringRepaint(note);
    run({1}, lines);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Arrears 2 : 100"), QStringLiteral("Arrears 2 : 200"),
                                  QStringLiteral("Arrears 2 : 250")}));
}

TEST_F(SmsExportTest, ABrandPolicyOrAmountHoldingACommaOrQuoteNeverCutsTheMessage)
{
    // A third organisation whose name holds a comma, which copied unchanged would split the
    // message into a further field.
    insertCodes(32, 3, {QStringLiteral("Teachers, Soweto")});
    insert("lededata", {{"lidno", "00004321"}, {"orgid", "3"}});
    // The first line tests the brand, the second a policy with quotes. The third has the number
    // 12, too short to use, so it goes to the error file. Each kind thus writes two export rows
    // and one error row.
    const QStringList input
        = {QStringLiteral("4321,0821234567"), QStringLiteral("\"12\"34,0821234568"), QStringLiteral("\"TJ\" 1,12")};
    // Kinds 3 to 5 by the organisation's name, joined by " , "; kinds 1 and 12 joined by ",".
    const std::vector<Written> w = run({0, 2, 3, 4, 11}, input);
    QStringList local;
    for (const Written& k : w)
        local << form.paths().toLocal(k.exportName) << form.paths().toLocal(k.errorName);
    const auto back = testsupport::readBackWithBoth(local);
    ASSERT_EQ(back.size(), std::size_t(local.size()));
    for (qsizetype f = 0; f < local.size(); ++f) {
        SCOPED_TRACE(local[f].toStdString());
        const bool errors = f % 2 == 1;
        // Each file is checked as more than one reader sees it, because readers may treat quotes
        // and blanks around a comma differently.
        for (const testsupport::ReaderRows& read : back[std::size_t(f)]) {
            ASSERT_EQ(read.rows.size(), errors ? 1u : 2u) << read.reader.toStdString();
            for (const QStringList& row : read.rows)
                EXPECT_EQ(row.size(), 2) << read.reader.toStdString() << ": " << row.join('|').toStdString();
        }
        const testsupport::CalcRows& rows = back[std::size_t(f)][0].rows; // Python's
        if (errors) {
            EXPECT_EQ(rows[0][0], "\"TJ\" 1 ") << "the policy as read, quotes and all";
            continue;
        }
        // Trimmed because kinds 2 to 4 write a blank between the number and the comma.
        EXPECT_EQ(rows[0][0].trimmed(), "27821234567");
        EXPECT_FALSE(rows[1][1].contains('"')) << rows[1][1].toStdString();
        // Searched for inside the message, because the six characters of the policy are padded to
        // eight and zeros stand before the first quote.
        EXPECT_TRUE(rows[1][1].contains("'12'34 ")) << "the policy as read, its quotes single";
        const int kind = std::vector<int>{0, 2, 3, 4, 11}[std::size_t(f / 2)];
        if (kind >= 2 && kind <= 4) {
            // The comma of "Teachers, Soweto" becomes a blank and the one after it stays, hence
            // two blanks. The leading blank belongs to the " , " that joins these kinds.
            EXPECT_TRUE(rows[0][1].startsWith(" Teachers  Soweto ")) << rows[0][1].toStdString();
        }
    }
}

// Reads two export files back through Calc and joins the fields again, so both the split and the
// content are checked.
TEST_F(SmsExportTest, CalcReadsTwoFieldsALine)
{
    const std::vector<Written> w =
        run({1, 9}, {QStringLiteral("1234,0821234567"), QStringLiteral("5678,0821234568")});
    const std::vector<testsupport::CalcRows> read = testsupport::readBackWithCalc(
        {form.paths().toLocal(w[0].exportName), form.paths().toLocal(w[1].exportName)});
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f) {
        ASSERT_EQ(read[f].size(), 2u) << f;
        for (std::size_t i = 0; i < 2; ++i) {
            ASSERT_EQ(read[f][i].size(), 2) << f << ":" << i;
            // Joining the two cells with a comma must give back the written line exactly, so the
            // eleven-digit number has to return digit for digit and not in a shortened number
            // format.
            EXPECT_EQ(read[f][i][0] + u',' + read[f][i][1], w[f].lines[int(i)]);
        }
    }
    EXPECT_EQ(read[0][0][0], "27821234567");
    EXPECT_EQ(read[1][1][0], "27821234568");
}

} // namespace
