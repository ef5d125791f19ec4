// The underwriter's claims bordereau ("Export Claims") against the real
// server: the quarter with its first and last days, the 26 fields with their
// blanks, the status, waiting period and payment date rules, the claimant's
// name and date of birth, the progress boxes, a failing statement, and the
// file read back by Calc.
#include "admin/adminrun.h"
#include "admin/claimsbordereau.h"
#include "adminpanelfixture.h"
#include "data/reportfile.h"
#include "support/atonce.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/reportlines.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

/** Where each field of a line stands, counted from 1 as the underwriter counts them. */
namespace claimfld {
// The numbering starts at 1, so anything that indexes a QStringList must take one off, as at()
// does. The order must follow the header text expected in the first test. Stamp is 1 and Birth is
// 26, the same count as the header's names, so a field added in the middle moves every number
// after it.
enum Field {
    Stamp = 1, PeriodStart, PeriodEnd, Company, Insurer, Client, Division, Risk, SubScheme, Plan, Number,
    Commenced, Incident, Reported, Payment, Waiting, Status, StatusDate, Amount, Cause, Surname, FirstName,
    Initials, Id, Gender, Birth
};
} // namespace claimfld

// Each test puts its rows in with member() and claim(), presses the real button through
// exportClaims(), then reads the file back with lines() or claimLines(). Member and claim are
// joined only by the number given to both, so leaving out member() gives a claim without a member
// record. No rows are put in by SetUp() apart from the code lists that turn scheme and plan
// numbers into names.
class ClaimsBordereauTest : public testsupport::AdminPanelTest
{
protected:
    // The setting handed to the base fixture comes back as the sixth field of each line, so the
    // full line expected in the first test holds BRN-77.
    ClaimsBordereauTest()
        : AdminPanelTest(QStringLiteral("UnderwriterClientId=BRN-77\n"))
    {
    }

    void SetUp() override
    {
        // A fatal failure inside the base SetUp() returns only from that function. Without the
        // check below, the clock and the code lists would be touched on a fixture that is only
        // half built.
        AdminPanelTest::SetUp();
        if (HasFatalFailure())
            return;
        // The year 2018 decides the century of the birth dates. The stamp 20170111 and the quarter
        // from October to December 2016 that the first test expects do not move with this day.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 7), QTime(14, 5, 9)));
        // The second argument is the number of the first name and the rest count on from it. A
        // member with orgid 1 therefore gets "Mine Workers", and plan 2 gets "BB Plan B Luxury".
        insertCodes(32, 1, {"Mine Workers", "Teachers"});
        insertCodes(33, 1, {"AA Plan A Economy", "BB Plan B Luxury"});
    }

    void member(const QString& lidno, const char* orgid = "1", const char* plan = "2")
    {
        // The scheme number in orgid is looked up in code group 32 and the plan number in lidtipe
        // in group 33. The start date 1 May 2015 returns as the commencement date 20150501.
        insert("lededata", {{"lidno", lidno}, {"orgid", orgid}, {"lidtipe", plan}, {"aanstdat", QDate(2015, 5, 1)},
                            {"status", "7"}});
    }
    /** A natural death of a member, accepted, reported on the day given; the cells given replace these. */
    void claim(const QString& lidno, const QDate& reported, std::initializer_list<testsupport::Cell> more = {})
    {
        // CauseDeath2 is empty by default, so the waiting period comes from CauseDeath unless a
        // test fills both. The incident, reported and approval dates all differ, so a date written
        // in the wrong field shows up.
        std::vector<testsupport::Cell> cells{{"LidNo", lidno},
                                             {"ClaimDate", reported},
                                             {"DateOfDeath", QDate(2016, 11, 5)},
                                             {"Appovaldate", QDate(2016, 11, 20)},
                                             {"CauseDeath", "Natural"},
                                             {"CauseDeath2", ""},
                                             {"ClaimStatus", "Accepted"},
                                             {"ClaimAmount", "5000"},
                                             {"ClaimSur", "JOHN SMITH"},
                                             {"ClaimID", "5503125009087"}};
        // A given cell replaces the default of the same column and is never appended. A column
        // missing from the defaults above is dropped without a word, so a test that needs a new
        // one must first add it there.
        for (const testsupport::Cell& c : more)
            for (testsupport::Cell& had : cells)
                if (had.column == c.column)
                    had = c;
        insertAll("claims", cells);
    }

    void exportClaims()
    {
        // Messages of an earlier click are cleared first, so that errors() afterwards speaks of
        // this run alone, also in tests that export twice.
        desktop.clearMessages();
        s().control<ui::Button>("Button312").click();
    }
    QByteArray bytes() const
    {
        QFile f(form.paths().toLocal(QString::fromLatin1(admin::ClaimsBordereauFile)));
        // A file that cannot be opened gives the same empty bytes as an empty one. Tests that care
        // about the difference ask QFile::exists() instead.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /** The file's lines, CR LF each. */
    QStringList lines() const { return testsupport::ReportBytesLines(bytes()); }
    /** The fields of the claim lines, in file order. */
    std::vector<QStringList> claimLines() const
    {
        // The header is skipped and the rest is cut at every comma, with no regard for quotes.
        // That works only while the export keeps commas out of its values. The blanks around a
        // field stay in it, so a caller that wants the bare member number has to trim it.
        std::vector<QStringList> out;
        for (const QString& line : lines().mid(1))
            out.push_back(line.split(','));
        return out;
    }
    static QString at(const QStringList& fields, int field) { return fields.value(field - 1, "<none>"); }
};

// One ordinary claim is compared as a whole line, which pins fields that no other test looks at:
// the insurer, division and risk, the empty sub scheme, the amount and the gender "U". The later
// tests then pick out single fields by number.
TEST_F(ClaimsBordereauTest, WritesTheHeaderAndEachClaimsLineWithItsBlanks)
{
    member("00000101");
    claim("00000101", {2016, 11, 10});
    exportClaims();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    // The uneven blanks belong to the expected format: the plan has two before it, while the dates
    // from the commencement on have none. Tidying them here would make the comparison fail.
    EXPECT_EQ(lines(),
              QStringList({"Timestamp, Period Start, Period End, Admininstrator Identifier , Insurer name , client "
                           "Identifier, division identifier, risk identifier, sub scheme name, funeral plan option , "
                           "policy number, policy commencement date, claim incident date, claim reported date, claim "
                           "payment date, policy waiting period, claim status , claim status date , claim amount, "
                           "cause of claim, claimant surname , claimant first name ,claimant initials, claimant id, "
                           "claimant gender , claimant date of birth",
                           "20170111, 20161001, 20161231 ,Mine Workers , Brannock Life Limited , BRN-77 , VLM , 501 "
                           ", ,  BB Plan B Luxury , 00000101 , 20150501,20161105,20161110,20161120,6,C,20161120,5000,"
                           "Natural,SMITH,JOHN,JOHN,5503125009087,U,19550312"}));
    EXPECT_EQ(lines().first().split(',').size(), 26);
    // The progress boxes: the member number and the five steps of its line.
    EXPECT_EQ(s().Edit6.text(), "00000101");
    EXPECT_EQ(s().Edit7.text(), "12345");
}

TEST_F(ClaimsBordereauTest, TakesTheQuartersFirstAndLastDaysAndNothingOutsideIt)
{
    // Both bounds count, or claims of 1 October and 31 December would reach the underwriter in no bordereau.
    const struct
    {
        // The dates stand on each bound, one day outside it and, at the end of the year, one day
        // inside it. An exclusive comparison would lose 00000202 or 00000204, and one that reaches
        // a day too far would list 00000201 or 00000205.
        const char* lidno;
        QDate reported;
        bool listed;
    } cases[] = {
        {"00000201", {2016, 9, 30}, false}, {"00000202", {2016, 10, 1}, true},  {"00000203", {2016, 12, 30}, true},
        {"00000204", {2016, 12, 31}, true}, {"00000205", {2017, 1, 1}, false},
    };
    for (const auto& c : cases) {
        member(c.lidno);
        claim(c.lidno, c.reported);
    }
    exportClaims();
    QStringList listed;
    for (const QStringList& f : claimLines())
        listed << at(f, claimfld::Number).trimmed();
    QStringList expected;
    for (const auto& c : cases)
        if (c.listed)
            expected << c.lidno;
    // Member numbers, dates and the order of insertion all rise together here, so the lists can be
    // compared in the order of the table.
    EXPECT_EQ(listed, expected);
}

TEST_F(ClaimsBordereauTest, CodesTheStatusWaitingPeriodAndPaymentDate)
{
    // The status is matched in any case and coded R, O or C, while "Completed" goes through as it
    // is. The cause is matched exactly: "natural" gives 0 where "Natural" gives 6. An approval on
    // 1 January 2016 is still written as payment date, but one on 31 December 2015 gives 0, though
    // the status date keeps 20151231.
    const struct
    {
        const char* lidno;
        const char* status;
        const char* cause;
        QDate approved;
        const char* statusCode;
        const char* waiting;
        const char* payment;
        const char* statusDate;
    } cases[] = {
        {"00000301", "InValid", "Natural", {2016, 12, 1}, "R", "6", "20161201", "20161201"},
        {"00000302", "waiting", "UnNatural", {2016, 12, 1}, "O", "0", "20161201", "20161201"},
        {"00000303", "ACCEPTED", "natural", {2016, 1, 1}, "C", "0", "20160101", "20160101"},
        {"00000304", "Completed", "Natural", {2015, 12, 31}, "Completed", "6", "0", "20151231"},
    };
    for (const auto& c : cases) {
        member(c.lidno);
        claim(c.lidno, {2016, 11, 1}, {{"ClaimStatus", c.status}, {"CauseDeath", c.cause}, {"Appovaldate", c.approved}});
    }
    exportClaims();
    const std::vector<QStringList> got = claimLines();
    // The loop pairs line i with case i, so the counts must agree before anything is indexed. A
    // missing line would otherwise shift every later comparison to the wrong case.
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].lidno);
        EXPECT_EQ(at(got[i], claimfld::Status), cases[i].statusCode);
        EXPECT_EQ(at(got[i], claimfld::Waiting), cases[i].waiting);
        EXPECT_EQ(at(got[i], claimfld::Payment), cases[i].payment);
        EXPECT_EQ(at(got[i], claimfld::StatusDate), cases[i].statusDate);
        EXPECT_EQ(at(got[i], claimfld::Cause), cases[i].cause);
    }
}

TEST_F(ClaimsBordereauTest, TheWaitingPeriodIsReadFromTheCauseListOfTheClaimsScreen)
{
    // The screen keeps "Natural" or "UnNatural" in CauseDeath2 and the cause in words in CauseDeath.
    const struct
    {
        const char* lidno;
        const char* list;
        const char* words;
        const char* waiting;
    } cases[] = {
        {"00000311", "Natural", "Heart failure, at home", "6"},
        {"00000312", "UnNatural", "Natural", "0"},
        {"00000313", "UnNatural", "Road accident", "0"},
        {"00000314", "natural", "", "0"},
        {"00000315", "", "Natural", "6"}, // a row from before the list
        {"00000316", "", "", "0"},
    };
    for (const auto& c : cases) {
        member(c.lidno);
        claim(c.lidno, {2016, 11, 1}, {{"CauseDeath2", c.list}, {"CauseDeath", c.words}});
    }
    exportClaims();
    const std::vector<QStringList> got = claimLines();
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].lidno);
        EXPECT_EQ(at(got[i], claimfld::Waiting), cases[i].waiting);
        // The cause field shows the words and never the list value, even where the list decided
        // the waiting period. Plain() is applied to the expectation because the comma in "Heart
        // failure, at home" would otherwise open a 27th field.
        EXPECT_EQ(at(got[i], claimfld::Cause), testsupport::Plain(cases[i].words));
    }
}

TEST_F(ClaimsBordereauTest, AwkwardClaimantsAndCausesNeverMoveAFieldForAStrictReader)
{
    // The scheme name carries a comma as well, so text from the code list is tested along with
    // text typed into the claim.
    insertCodes(32, 3, {"Teachers, Soweto"});
    const QStringList awkward = testsupport::AwkwardValues();
    for (qsizetype i = 0; i < awkward.size(); ++i) {
        // The index is padded to four digits after a fixed "0000", so the first value belongs to
        // member 00000901 and the numbers rise in the order of the awkward values.
        const QString lidno = QStringLiteral("0000%1").arg(901 + i, 4, 10, QLatin1Char('0'));
        member(lidno, "3");
        claim(
            lidno, {2016, 11, 1},
            {{"ClaimSur", awkward[i]}, {"CauseDeath", "Stroke, \"sudden\"\r\nat home"}, {"ClaimID", "5503,125009087"}});
    }
    exportClaims();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const QString local = form.paths().toLocal(QString::fromLatin1(admin::ClaimsBordereauFile));
    const auto back = testsupport::readBackWithBoth({local});
    ASSERT_EQ(back.size(), 1u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        const testsupport::CalcRows& rows = read.rows;
        // Row 0 is the header and row r holds awkward value r - 1. A line break left inside a
        // value would give more rows than that and break the pairing.
        ASSERT_EQ(rows.size(), std::size_t(awkward.size() + 1)) << "a line break ends no line";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QStringList& row = rows[r];
            ASSERT_EQ(row.size(), 26) << "line " << r << " has the header's 26 names' fields";
            if (r == 0)
                continue;
            // The name is split as typed (a line break parts no words), then made plain.
            const admin::ClaimantName name = admin::SplitClaimantName(awkward[qsizetype(r - 1)]);
            EXPECT_EQ(at(row, claimfld::Surname), testsupport::Plain(name.surname));
            EXPECT_EQ(at(row, claimfld::FirstName), testsupport::Plain(name.firstName));
            // Each unwelcome character is replaced singly: the comma becomes a blank beside the
            // one already there, the double quotes become apostrophes, and CR and LF become a
            // blank each. That is why two blanks stand on either side of 'sudden'.
            EXPECT_EQ(at(row, claimfld::Cause), "Stroke  'sudden'  at home");
            EXPECT_EQ(at(row, claimfld::Id), "5503 125009087");
            EXPECT_EQ(at(row, claimfld::Company), "Teachers  Soweto ");
        }
    }
}

TEST_F(ClaimsBordereauTest, SplitsTheClaimantAndReadsTheBirthDateFromTheIdNumber)
{
    // The run is in 2018: "55" is 1955, "12" is 2012.
    const struct
    {
        const char* lidno;
        const char* name;
        const char* id;
        const char* surname;
        const char* first;
        const char* birth;
    } cases[] = {
        {"00000401", "JOHN SMITH", "5503125009087", "SMITH", "JOHN", "19550312"},
        {"00000402", "MRS MARY SMITH", "1209255009087", "SMITH", "MARY", "20120925"},
        {"00000403", "NKOSI", "12092", "NKOSI", "", "00000000"},
    };
    for (const auto& c : cases) {
        member(c.lidno);
        claim(c.lidno, {2016, 11, 1}, {{"ClaimSur", c.name}, {"ClaimID", c.id}});
    }
    exportClaims();
    const std::vector<QStringList> got = claimLines();
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].lidno);
        EXPECT_EQ(got[i].size(), 26);
        EXPECT_EQ(at(got[i], claimfld::Surname), cases[i].surname);
        EXPECT_EQ(at(got[i], claimfld::FirstName), cases[i].first);
        // The initials field repeats the whole first name, so "MARY" is expected here and not "M".
        EXPECT_EQ(at(got[i], claimfld::Initials), cases[i].first);
        EXPECT_EQ(at(got[i], claimfld::Id), cases[i].id);
        EXPECT_EQ(at(got[i], claimfld::Birth), cases[i].birth);
    }
}

TEST(ClaimantName, SplitsOffTheFirstNameAndATitleBeforeIt)
{
    // The first word is split off, and if a blank is left in the rest, a second word is split off
    // and takes its place as first name. "MRS MARY SMITH" thus loses MRS, and "MARY VAN DER MERWE"
    // loses MARY in the same way. In "MARY SMITH J" the blank left over is the last but one
    // character, so the splitting stops at "SMITH J".
    const struct
    {
        const char* typed;
        const char* surname;
        const char* first;
    } cases[] = {
        {"JOHN SMITH", "SMITH", "JOHN"},
        {"MARY SMITH", "SMITH", "MARY"},
        {"MRS MARY SMITH", "SMITH", "MARY"},
        {"MADONNA", "MADONNA", ""},
        {"", "", ""},
        // A blank among the surname's last two characters is part of it: an initial after the surname.
        {"MARY SMITH J", "SMITH J", "MARY"},
        {"MARY VAN DER MERWE", "DER MERWE", "VAN"},
    };
    for (const auto& c : cases) {
        const admin::ClaimantName name = admin::SplitClaimantName(QString::fromLatin1(c.typed));
        EXPECT_EQ(name.surname, c.surname) << c.typed;
        EXPECT_EQ(name.firstName, c.first) << c.typed;
    }
}

TEST(ClaimantBirthDate, ChoosesTheCenturyByTheRunsYearAndGivesZerosForNoDate)
{
    const QDate in2018(2018, 3, 7);
    // The first six digits are read as year, month and day. A year up to the run's own two digits
    // belongs to this century, so with 2018 "18" gives 2018 and "19" gives 1919. Too few digits,
    // letters or a day that the calendar lacks give eight zeros, so the field is never empty.
    const struct
    {
        const char* id;
        const char* birth;
    } cases[] = {
        {"5503125009087", "19550312"},
        {"1209255009087", "20120925"},
        {"1801015009087", "20180101"}, // the run's own year: this century
        {"1901015009087", "19190101"}, // one past it: the last
        {"12345", "00000000"},
        {"55AB125009087", "00000000"},
        {"5502305009087", "00000000"}, // 30 February
        {"", "00000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(admin::ClaimantBirthDate(QString::fromLatin1(c.id), in2018), c.birth) << c.id;
}

TEST_F(ClaimsBordereauTest, AClaimWithoutAMemberRecordKeepsItsClaimFields)
{
    claim("00000501", {2016, 11, 1});
    exportClaims();
    const std::vector<QStringList> got = claimLines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 26);
    // Only the blanks of the fixed format are left where the member's values would stand: one
    // after the scheme name, and one on each side of the number. The line still has its 26 fields,
    // so the claim's own values keep their places.
    EXPECT_EQ(at(got[0], claimfld::Company), " ");
    EXPECT_EQ(at(got[0], claimfld::Number), "  ");
    EXPECT_EQ(at(got[0], claimfld::Reported), "20161101");
    EXPECT_EQ(at(got[0], claimfld::Surname), "SMITH");
}

TEST_F(ClaimsBordereauTest, ReplacesTheFileOfTheRunBefore)
{
    member("00000601");
    claim("00000601", {2016, 11, 1});
    exportClaims();
    exportClaims();
    // The header and one claim make two lines. A second run that appended to the file would leave
    // more.
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(runs(), "Export Claims:Finished:0:-|Export Claims:Finished:0:-");
}

TEST_F(ClaimsBordereauTest, AFailingStatementEndsTheRunWithTheHeaderKept)
{
    member("00000701");
    claim("00000701", {2016, 11, 1});
    // With the member table gone, the export's statement fails on the server itself. The name is
    // put back straight after the click and before any assertion, because an ASSERT that leaves
    // the test early would leave the table missing.
    exec("RENAME TABLE lededata TO lededata_away");
    exportClaims();
    exec("RENAME TABLE lededata_away TO lededata");
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(lines().size(), 1);
    EXPECT_TRUE(runs().startsWith("Export Claims:Failed")) << runs().toStdString();
}

TEST_F(ClaimsBordereauTest, OneWorkstationAtATimeRunsTheExport)
{
    // Two workstations try to start the same kind of run at the same moment and only one may get a
    // run id. Nothing ends that run, so it still holds the kind when the button is pressed below.
    const int started = testsupport::CountAtOnce(params(), 2, [](data::Connection& c, int i) {
        return admin::StartAdminRun(c, "Export Claims", "op", QStringLiteral("mac-%1").arg(i)).runId.has_value();
    });
    EXPECT_EQ(started, 1);
    // This workstation is refused while the other's run holds the kind.
    exportClaims();
    EXPECT_FALSE(QFile::exists(form.paths().toLocal(QString::fromLatin1(admin::ClaimsBordereauFile))));
}

TEST_F(ClaimsBordereauTest, CalcReadsTwentySixFieldsOnEveryLine)
{
    member("00000801");
    claim("00000801", {2016, 11, 1});
    // The second member has another scheme and plan, a claim on the quarter's last day, a title in
    // the name and a status that stays a word, so the two lines differ in many fields.
    member("00000802", "2", "1");
    claim("00000802", {2016, 12, 31}, {{"ClaimSur", "MRS MARY SMITH"}, {"ClaimStatus", "Completed"}});
    exportClaims();
    const std::vector<testsupport::CalcRows> read = testsupport::readBackWithCalc(
        {form.paths().toLocal(QString::fromLatin1(admin::ClaimsBordereauFile))});
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].size(), 3u);
    // The row is taken by value because the padding is cut off it. The checks after the loop read
    // the untouched rows, where index 2 is the second claim, after the header and the first.
    for (QStringList row : read[0]) {
        // Calc pads its rows to the widest; the last field is never empty here.
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        EXPECT_EQ(row.size(), 26) << row.join('|').toStdString();
    }
    EXPECT_EQ(read[0][2][claimfld::Status - 1], "Completed");
    EXPECT_EQ(read[0][2][claimfld::FirstName - 1], "MARY");
}

} // namespace
