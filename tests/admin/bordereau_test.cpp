// The underwriter's policy bordereau ("Export VLM") against the real server:
// the quarter's bounds and labels, the plan and status as they stood at the
// quarter's end, the sums insured, the dependants and the spouse, the second
// pass, the file's name and stamp, the refusal of a bad quarter, the pauses
// on the fake clock, one run at a time, and the file read back by Calc.
#include "admin/adminrun.h"
#include "admin/bordereau.h"
#include "adminpanelfixture.h"
#include "data/reportfile.h"
#include "support/atonce.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/reportlines.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

/** Plan 4's description, with its en dash. */
const QString kPlanF = QStringLiteral("Plan F \u2013 Fixed");
/** The run of 14:05:09 on 7 March 2018. */
constexpr char kFile[] = "c:\\reports\\AllActive_3_7_14-5-9.csv";

/** Where each field of a line stands, counted from 1 as the underwriter counts them. */
namespace fld {
// The enumerators run without gaps to SpouseBirth = 39, so 39 is also the zero-based index where
// the dependants' fields begin. That is why the tests below use mid(39) and sizes such as 39 + 4 *
// 3. A field added in the middle shifts every later one, and those literal 39s must be changed
// with it.
enum Field {
    Stamp = 1, PeriodStart, PeriodEnd, Company, Insurer, Client, Division, Risk, SubScheme, Plan, Number,
    Commenced, Status, StatusDate, NewBusiness, Term, Premium, Payable, Frequency, SumInsured, Surname,
    FirstName, Initials, Id, Gender, Birth, Address, Postal, Phone, SpouseFlag, Adults, Children, Extended,
    SpouseSurname, SpouseFirst, SpouseInitials, SpouseId, SpouseGender, SpouseBirth
};
} // namespace fld

// Each test fills the tables through policy(), move() and dependant(), presses the form's button
// through exportVlm(), and reads the resulting file back through linesOf() and at(). Expectations
// are thus made on the written file, not on values inside the export.
class BordereauTest : public testsupport::AdminPanelTest
{
protected:
    // The client id given here is what the header test expects in field 6 of the line.
    BordereauTest()
        : AdminPanelTest(QStringLiteral("UnderwriterClientId=BRN-77\n"))
    {
    }

    void SetUp() override
    {
        AdminPanelTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The fixed clock decides both the stamp field, 20180307, and the file name in kFile,
        // whose parts carry no leading zeros: 14:05:09 becomes 14-5-9. It also stands well after
        // the first quarter of 2017, which leaves room for movements after the quarter's end.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 7), QTime(14, 5, 9)));
        // Codes count up from the second argument, so orgid 2 is "Teachers" here and lidtipe 4
        // below is kPlanF. Tests that add codes of their own start at the next free number, 3 in
        // group 32 and 6 in group 33.
        insertCodes(32, 1, {"Mine Workers", "Teachers"});
        insertCodes(33, 1, {"AA Plan A Economy", "BB Plan B Luxury", "DD Plan D Old Age", kPlanF, "Express"});
    }

    /** An active policy on plan 1 that joined in 2015; the cells given replace these. */
    void policy(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        // A braced list at the call binds to this overload, and the default argument allows
        // policy(lidno) alone. The vector is built by name so that the call goes to the other
        // overload instead of back to this one.
        policy(lidno, std::vector<testsupport::Cell>(more));
    }
    void policy(const QString& lidno, const std::vector<testsupport::Cell>& more)
    {
        // Left as they are, these cells give a policy in force in any 2017 quarter: status 3 is
        // written as "A", and lidtipe 1 is "AA Plan A Economy" with a sum insured of 12000.
        std::vector<testsupport::Cell> cells{{"lidno", lidno},
                                             {"status", "3"},
                                             {"lidtipe", "1"},
                                             {"orgid", "1"},
                                             {"initialpayment", "150"},
                                             {"joindat", QDate(2015, 5, 1)},
                                             {"datadr", QDate(2015, 5, 1)},
                                             {"sur", "Mokoena"},
                                             {"ini", "Thabo"},
                                             {"idno", "8001015009087"},
                                             {"sex", "1"},
                                             {"gebdat", QDate(1980, 1, 9)}};
        for (const testsupport::Cell& c : more) {
            // Column names are matched without regard to case, as the server does, so that a
            // replaced cell never leaves the same column named twice in the INSERT.
            const auto same = std::find_if(cells.begin(), cells.end(), [&c](const testsupport::Cell& had) {
                return had.column.compare(c.column, Qt::CaseInsensitive) == 0;
            });
            if (same != cells.end())
                *same = c;
            else
                cells.push_back(c);
        }
        insertAll("lededata", cells);
    }
    // Kind "2" is a change of plan and kind "3" a change of status. Prev holds the code that
    // applied before the change, while the policy row holds today's, so a history is told
    // backwards: today's value in policy(), the earlier ones here.
    void move(const QString& lidno, const char* kind, const QDate& day, const char* prev)
    {
        insert("lidbeweeg", {{"LidNo", lidno}, {"LidBeweegKode", kind}, {"BeweegDatum", day}, {"Prev", prev}});
    }
    // The relation decides the type letter in the file: in the tests below 1, 3 and 4 come out as
    // A, and 2, 5 and 8 as C. The default joining date lies before the 2017 quarters, so a
    // dependant is left out for its date only where a test passes a later one.
    void dependant(const QString& lidno, const char* relation, const char* sex, const QDate& birth,
                   const char* status = "ACTIVE", const QDate& joined = QDate(2016, 1, 1))
    {
        insert("afhank", {{"lidno", lidno}, {"verwskap", relation}, {"sex", sex}, {"gebdat", birth},
                          {"status", status}, {"joindate", joined}});
    }

    void exportVlm(const QString& quarter = QStringLiteral("1"), const QString& year = QStringLiteral("2017"))
    {
        s().control<ui::Edit>("Edit850").setText(quarter);
        s().control<ui::Edit>("Edit851").setText(year);
        // Messages are cleared after the edits are filled and before the click, so what a test
        // finds afterwards comes from this press alone, even when it exports several times.
        desktop.clearMessages();
        s().control<ui::Button>("Button231").click();
    }
    /** The report files made so far. */
    QByteArray bytes(const QString& windowsName = QString::fromLatin1(kFile)) const
    {
        // A file that is missing or can't be opened gives the same empty array as an empty file.
        // Tests that need to know the difference look at ReportFiles.
        QFile f(form.paths().toLocal(windowsName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /** The file's lines, CR LF each. */
    QStringList lines(const QString& windowsName = QString::fromLatin1(kFile)) const
    {
        return testsupport::ReportBytesLines(bytes(windowsName), windowsName.toStdString());
    }
    /** The fields of every line of the policy, in file order. */
    std::vector<QStringList> linesOf(const QString& lidno) const
    {
        std::vector<QStringList> out;
        // The header is skipped, since its titles are not a policy's fields.
        for (const QString& line : lines().mid(1)) {
            // A plain split is enough because the export replaces commas inside values with
            // spaces, which the awkward names test proves with strict readers.
            const QStringList f = line.split(',');
            // A line shorter than the 39 fixed fields is dropped without a failure, so tests check
            // how many lines came back before they trust their contents.
            if (f.size() >= fld::SpouseBirth && f[fld::Number - 1] == lidno)
                out.push_back(f);
        }
        return out;
    }
    static QString at(const QStringList& fields, int field) { return fields.value(field - 1, "<none>"); }
};

TEST(BordereauQuarter, GivesTheQuartersBoundsAndLabelsAndRefusesAnythingElse)
{
    struct Case
    {
        const char* quarter;
        const char* year;
        // The end bound is exclusive, the first day after the quarter, while the end label names
        // the last day in it. Quarter 1 of 2017 has the bound 1 April and the label 20170331;
        // quarter 4 has its bound in the next year.
        QDate start, endBound;
        const char* startLabel;
        const char* endLabel;
    };
    const Case cases[] = {
        {"1", "2017", {2017, 1, 1}, {2017, 4, 1}, "20170101", "20170331"},
        {"2", "2017", {2017, 4, 1}, {2017, 7, 1}, "20170401", "20170630"},
        {"3", "2017", {2017, 7, 1}, {2017, 10, 1}, "20170701", "20170930"},
        {"4", "2017", {2017, 10, 1}, {2018, 1, 1}, "20171001", "20171231"},
        {" 4 ", " 2017", {2017, 10, 1}, {2018, 1, 1}, "20171001", "20171231"},
    };
    for (const Case& c : cases) {
        const std::optional<admin::BordereauPeriod> p = admin::BordereauQuarter(c.quarter, c.year);
        // Must be fatal, since the lines below dereference the optional.
        ASSERT_TRUE(p) << c.quarter;
        EXPECT_EQ(p->start, c.start) << c.quarter;
        EXPECT_EQ(p->endBound, c.endBound) << c.quarter;
        EXPECT_EQ(p->startLabel, c.startLabel) << c.quarter;
        EXPECT_EQ(p->endLabel, c.endLabel) << c.quarter;
    }
    // Each pair fails for its own reason: "12" starts with a valid digit, "2O17" holds a letter O,
    // "-017" has four characters but not four digits, and "0000" has four digits and is still
    // refused. Surrounding spaces, by contrast, were accepted above.
    const std::pair<const char*, const char*> refused[] = {
        {"0", "2017"}, {"5", "2017"}, {"", "2017"}, {"12", "2017"}, {"Q1", "2017"}, {"1", "17"},
        {"1", "20170"}, {"1", ""}, {"1", "2O17"}, {"1", "0000"}, {"1", "-017"},
    };
    for (const auto& [quarter, year] : refused)
        EXPECT_FALSE(admin::BordereauQuarter(quarter, year)) << quarter << "/" << year;
}

TEST(BordereauSumInsured, ByTheExactPlanTextWithTheLowerOldAgeCoverAndZerosOutsideTheTable)
{
    struct Case
    {
        // The text is matched whole, so a different case or one trailing space already falls
        // outside the table. "Express Plan" is in it, but the bare "Express" of the fixture's code
        // 5 is not, which a later test relies on.
        QString plan;
        // Lowers the cover of the old age plan from 3500 to 2000.
        bool reduced;
        // The sum is compared as text. A plan outside the table yields a string of 24 zeros, not
        // "0" or an empty field.
        const char* sum;
    };
    const QString zeros(24, '0');
    const Case cases[] = {
        {"Express Plan", false, "3000"},
        {"BB Plan B Luxury", false, "17000"},
        {"GG Plan G Golden", true, "23000"},
        {"DD Plan D Old Age", false, "3500"},
        {"DD Plan D Old Age", true, "2000"},
        {kPlanF, false, "10000"},
        {"Plan F - Fixed", false, "000000000000000000000000"}, // a hyphen is not the en dash
        {"bb plan b luxury", false, "000000000000000000000000"},
        {"BB Plan B Luxury ", false, "000000000000000000000000"},
        {"Vintage AU", false, "2000"},
        {"", false, "000000000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(admin::BordereauSumInsured(c.plan, c.reduced), c.sum) << c.plan.toStdString() << c.reduced;
}

TEST_F(BordereauTest, WritesTheHeaderAndEveryFieldOfAPolicyInForce)
{
    // Two cells differ from the defaults so that their sources can be told apart in the line:
    // orgid 2 selects "Teachers", and datadr supplies the status date 20160203, which would
    // otherwise equal the commencement date.
    policy("00000101", {{"orgid", "2"}, {"datadr", QDate(2016, 2, 3)}});
    // Counted before the export, because building the fixture may already have left rows; only the
    // difference matters.
    const QString auditRows = value("SELECT COUNT(*) AS v FROM accesslog");
    exportVlm();
    ASSERT_TRUE(desktop.messages().empty()) << "no message: " << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFiles(form.paths()), QStringList{"AllActive_3_7_14-5-9.csv"});
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], admin::BordereauHeader());
    // The spaces around the titles are uneven and are part of the expected text. The header also
    // ends in a comma, which the data lines don't.
    EXPECT_TRUE(l[0].startsWith("Time Stamp , Period start, Period end, Administrator identifier,"));
    EXPECT_TRUE(l[0].contains("Policy commencement date,Policy status, Policy status date,"));
    EXPECT_TRUE(l[0].contains("Dependant 2 date of birth,Dependant 2 type,Dependant 3 gender,"));
    EXPECT_TRUE(l[0].endsWith("Dependant 4 date of birth, Dependant 4 type,"));
    // Fields without a value hold a single space, not nothing. With no dependants the line stops
    // at field 39, the spouse's gender reads " U" with its leading space, and the missing birth
    // date is eight zeros.
    EXPECT_EQ(l[1], "20180307,20170101,20170331,Teachers,Brannock Life Limited,BRN-77,VLM,501, ,AA Plan A Economy,"
                    "00000101,20150501,A,20160203,N,999,150,150,12,12000,Mokoena,Thabo,Thabo,8001015009087,M,"
                    "19800109, , , , N,0,0,0, , , , , U,00000000");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog"), auditRows) << "no audit row";
    EXPECT_EQ(runs(), "Export VLM:Finished:0:-");
    // After the run the form still shows the last policy handled and the count reached.
    EXPECT_EQ(s().Edit6.text(), "00000101");
    EXPECT_EQ(s().Edit8.text(), "1 of 1");
}

TEST_F(BordereauTest, ThePlanAndStatusAreThoseAtTheQuartersEnd)
{
    struct Case
    {
        const char* why;
        const char* lidno;
        std::vector<testsupport::Cell> cells;
        struct Move
        {
            const char* kind;
            QDate day;
            const char* prev;
        };
        // May be given in any order of date; the case with two plan changes lists August before
        // May to show that the earliest one after the bound is found by date.
        std::vector<Move> moves;
        /** Plan, sum insured and status of the first pass's line; nullptr: no line. */
        const char* plan;
        const char* sum;
        const char* status;
    };
    // The value at the quarter's end is the Prev of the earliest movement later than 1 April 2017,
    // or today's value if there is none. For 00000206 the February movement is too early, so
    // June's Prev of 9 gives SUSPENDED although the policy is at 8 today. For 00000204 May's Prev
    // of 3 wins over August's 2.
    const std::vector<Case> cases = {
        {"changed from BB to AA after the quarter", "00000201", {}, {{"2", {2017, 5, 10}, "2"}},
         "BB Plan B Luxury", "17000", "A"},
        {"changed from BB to AA within it", "00000202", {}, {{"2", {2017, 2, 10}, "2"}}, "AA Plan A Economy", "12000",
         "A"},
        {"changed on the first day after it: not later than the bound", "00000203", {}, {{"2", {2017, 4, 1}, "2"}},
         "AA Plan A Economy", "12000", "A"},
        {"changed twice after it: the earliest change's Prev", "00000204", {{"lidtipe", "4"}},
         {{"2", {2017, 8, 1}, "2"}, {"2", {2017, 5, 1}, "3"}}, "DD Plan D Old Age", "3500", "A"},
        {"changed before the quarter began", "00000205", {}, {{"2", {2016, 12, 31}, "2"}}, "AA Plan A Economy",
         "12000", "A"},
        {"suspended within, re-joined after", "00000206", {{"status", "8"}},
         {{"3", {2017, 2, 1}, "3"}, {"3", {2017, 6, 1}, "9"}}, "AA Plan A Economy", "12000", "SUSPENDED"},
        {"re-joined within and unchanged since", "00000207", {{"status", "8"}}, {{"3", {2017, 2, 1}, "6"}},
         "AA Plan A Economy", "12000", "R"},
        {"fully paid up", "00000208", {{"status", "4"}}, {}, "AA Plan A Economy", "12000", "A"},
        {"suspended throughout", "00000209", {{"status", "9"}}, {}, "AA Plan A Economy", "12000", "SUSPENDED"},
        {"cancelled within, nothing since", "00000210", {{"status", "6"}, {"datadr", QDate(2017, 2, 15)}},
         {{"3", {2017, 2, 15}, "3"}}, nullptr, nullptr, nullptr},
        {"cancelled in 2008 before the bound of 1 September", "00000211",
         {{"status", "6"}, {"datadr", QDate(2008, 7, 1)}}, {{"3", {2017, 5, 1}, "3"}}, nullptr, nullptr, nullptr},
        {"deceased after the quarter from suspended", "00000212", {{"status", "7"}, {"datadr", QDate(2017, 5, 1)}},
         {{"3", {2017, 5, 1}, "9"}}, "AA Plan A Economy", "12000", "SUSPENDED"},
        {"a plan group 33 lacks", "00000213", {{"lidtipe", "9"}}, {}, "9", "000000000000000000000000", "A"},
        {"a plan outside the table", "00000214", {{"lidtipe", "5"}}, {}, "Express", "000000000000000000000000", "A"},
        {"the en dash of plan F", "00000215", {{"lidtipe", "4"}}, {}, "Plan F \u2013 Fixed", "10000", "A"},
        {"old age, no status movement", "00000216", {{"lidtipe", "3"}}, {}, "DD Plan D Old Age", "3500", "A"},
        {"old age, in force with a status movement since the start", "00000217", {{"lidtipe", "3"}},
         {{"3", {2017, 1, 20}, "9"}}, "DD Plan D Old Age", "2000", "A"},
        {"old age, a status movement before the start only", "00000218", {{"lidtipe", "3"}},
         {{"3", {2016, 11, 20}, "9"}}, "DD Plan D Old Age", "3500", "A"},
        {"joined on the first day after the quarter", "00000219", {{"joindat", QDate(2017, 4, 1)}}, {}, nullptr,
         nullptr, nullptr},
        {"active, another status", "00000220", {{"status", "5"}}, {}, nullptr, nullptr, nullptr},
    };
    // The whole table is inserted before a single export, so the cases also show that one policy's
    // movements don't leak into its neighbours' lines.
    for (const Case& c : cases) {
        policy(c.lidno, c.cells);
        for (const Case::Move& m : c.moves)
            move(c.lidno, m.kind, m.day, m.prev);
    }
    exportVlm();
    ASSERT_TRUE(desktop.messages().empty()) << desktop.errorsText().toStdString();
    for (const Case& c : cases) {
        const std::vector<QStringList> found = linesOf(c.lidno);
        // Lines of the second pass carry status C or D and come after those of the first. If the
        // first line found already has such a status, the policy had no line in the first pass,
        // and the case counts as empty.
        const std::vector<QStringList> first =
            found.empty() || at(found[0], fld::Status) == "C" || at(found[0], fld::Status) == "D" ? std::vector<QStringList>{}
                                                                                        : std::vector{found[0]};
        if (!c.plan) {
            EXPECT_TRUE(first.empty()) << c.why;
            continue;
        }
        // Guards the indexing below; where it fails, the remaining cases are not checked.
        ASSERT_EQ(first.size(), 1u) << c.why;
        EXPECT_EQ(at(first[0], fld::Plan), c.plan) << c.why;
        EXPECT_EQ(at(first[0], fld::SumInsured), c.sum) << c.why;
        EXPECT_EQ(at(first[0], fld::Status), c.status) << c.why;
    }
}

TEST_F(BordereauTest, NewBusinessFromThePeriodStartOn)
{
    // The three joining dates sit on the edges: the first day of the quarter counts as new
    // business, the day before it doesn't, and the last day still does.
    policy("00000301", {{"joindat", QDate(2017, 1, 1)}});
    policy("00000302", {{"joindat", QDate(2016, 12, 31)}});
    policy("00000303", {{"joindat", QDate(2017, 3, 31)}});
    exportVlm();
    ASSERT_EQ(linesOf("00000301").size(), 1u);
    EXPECT_EQ(at(linesOf("00000301")[0], fld::NewBusiness), "Y");
    EXPECT_EQ(at(linesOf("00000301")[0], fld::Commenced), "20170101");
    EXPECT_EQ(at(linesOf("00000302")[0], fld::NewBusiness), "N");
    EXPECT_EQ(at(linesOf("00000303")[0], fld::NewBusiness), "Y");
}

TEST_F(BordereauTest, QuarterFourSelectsThePoliciesJoinedBeforeTheNewYear)
{
    // The pair straddles the exclusive bound of 1 January 2018, which falls in the year after the
    // one typed in.
    policy("00000311", {{"joindat", QDate(2017, 12, 31)}});
    policy("00000312", {{"joindat", QDate(2018, 1, 1)}});
    exportVlm("4", "2017");
    ASSERT_EQ(lines().size(), 2) << lines().join('\n').toStdString();
    const QStringList f = linesOf("00000311").at(0);
    EXPECT_EQ(at(f, fld::PeriodStart), "20171001");
    EXPECT_EQ(at(f, fld::PeriodEnd), "20171231");
    EXPECT_EQ(at(f, fld::NewBusiness), "Y");
}

TEST_F(BordereauTest, ListsEveryCoveredDependantWithTheSpouseAmongTheAdults)
{
    // A wife, two children and a parent; not listed:
    // a cancelled child, a suspended one, and one joined after the quarter.
    const QString family = "00000401";
    policy(family);
    dependant(family, "2", "1", {2010, 6, 1});
    dependant(family, "3", "2", {1982, 2, 3});
    dependant(family, "2", "2", {2012, 7, 8}, "RE-JOINED");
    dependant(family, "5", "2", {1950, 1, 1}, "FULLY PAID UP");
    dependant(family, "2", "1", {2014, 1, 1}, "CANCELLED");
    dependant(family, "2", "1", {2014, 1, 2}, "SUSPENDED");
    // This child joins on the bound itself, 1 April, and is left out; the three under the next
    // policy join on 31 March and are listed.
    dependant(family, "2", "1", {2017, 4, 1}, "ACTIVE", {2017, 4, 1});
    // Five listed under a header of four; the first of the adults is the spouse,
    // status words compared as the server compares them.
    const QString five = "00000402";
    policy(five);
    // Relation 4 comes before relation 1, so the spouse fields below must show this man born in
    // 1979. His status in lower case with a trailing space must still match ACTIVE.
    dependant(five, "4", "1", {1979, 5, 6}, "active ");
    dependant(five, "1", "2", {1981, 1, 1});
    for (int i = 0; i < 3; ++i)
        dependant(five, "8", "", {2015, 1, 1 + i}, "ACTIVE", {2017, 3, 31});
    // Only dependants not listed.
    const QString single = "00000403";
    policy(single);
    dependant(single, "3", "2", {1982, 2, 3}, "DECEASED");

    exportVlm();
    // at(0) throws if the policy has no line, which fails the test; plain indexing of an empty
    // vector would be undefined.
    const QStringList f = linesOf(family).at(0);
    ASSERT_EQ(f.size(), 39 + 4 * 3) << f.join(',').toStdString();
    EXPECT_EQ(at(f, fld::SpouseFlag), " Y");
    EXPECT_EQ(at(f, fld::Adults), "1");
    EXPECT_EQ(at(f, fld::Children), "3");
    EXPECT_EQ(at(f, fld::Extended), "0");
    EXPECT_EQ(at(f, fld::SpouseGender), " F");
    EXPECT_EQ(at(f, fld::SpouseBirth), "19820203");
    // Each dependant adds gender, birth date and type, here 4 * 3 fields after the 39. The spouse
    // is repeated among them, and the child type C covers the two children and the relation 5 row,
    // which makes the children count 3.
    EXPECT_EQ(f.mid(39).join(','), "M,20100601,C,F,19820203,A,F,20120708,C,F,19500101,C");

    const QStringList g = linesOf(five).at(0);
    ASSERT_EQ(g.size(), 39 + 5 * 3) << g.join(',').toStdString();
    EXPECT_EQ(at(g, fld::SpouseFlag), " Y");
    EXPECT_EQ(at(g, fld::Adults), "2");
    EXPECT_EQ(at(g, fld::Children), "3");
    EXPECT_EQ(at(g, fld::SpouseGender), " M");
    EXPECT_EQ(at(g, fld::SpouseBirth), "19790506");
    // An empty sex is written as F. Five groups appear although the header names only four, so a
    // reader can't rely on the header for the width of a line.
    EXPECT_EQ(g.mid(39).join(','), "M,19790506,A,F,19810101,A,F,20150101,C,F,20150102,C,F,20150103,C");
    // A comma at the end of the line would split off one more, empty field.
    EXPECT_FALSE(g.last().isEmpty()) << "no comma after the last field";

    const QStringList h = linesOf(single).at(0);
    EXPECT_EQ(h.size(), 39);
    EXPECT_EQ(h.mid(fld::SpouseFlag - 1, 3).join(','), " N,0,0");
    EXPECT_EQ(h.mid(fld::SpouseGender - 1).join(','), " U,00000000");
}

TEST_F(BordereauTest, APolicyCancelledOrDeceasedAfterTheQuarterIsListedAgainWithItsPlanToday)
{
    // Cancelled after the quarter from active, its plan changed after it too.
    policy("00000501", {{"status", "6"}, {"datadr", QDate(2017, 5, 2)}, {"lidtipe", "2"}});
    // Read backwards from today's status 6 and plan 2, these two movements give status 3 and plan
    // 1 at the quarter's end. The first pass therefore writes A with plan AA, and the second
    // writes C with plan BB and the sum of BB.
    move("00000501", "3", {2017, 5, 2}, "3");
    move("00000501", "2", {2017, 4, 20}, "1");
    dependant("00000501", "3", "2", {1982, 2, 3});
    // Deceased after the quarter without a movement: the second pass only.
    policy("00000502", {{"status", "7"}, {"datadr", QDate(2017, 6, 1)}});
    // Cancelled within it: neither.
    policy("00000503", {{"status", "6"}, {"datadr", QDate(2017, 3, 31)}});
    policy("00000504");
    exportVlm();
    const QStringList l = lines();
    // Four lines after the header: 00000501 twice, 00000504 in the first pass and 00000502 in the
    // second.
    ASSERT_EQ(l.size(), 1 + 4) << l.join('\n').toStdString();
    const std::vector<QStringList> cancelled = linesOf("00000501");
    ASSERT_EQ(cancelled.size(), 2u);
    EXPECT_EQ(at(cancelled[0], fld::Status), "A");
    EXPECT_EQ(at(cancelled[0], fld::Plan), "AA Plan A Economy");
    EXPECT_EQ(at(cancelled[1], fld::Status), "C");
    EXPECT_EQ(at(cancelled[1], fld::Plan), "BB Plan B Luxury");
    EXPECT_EQ(at(cancelled[1], fld::SumInsured), "17000");
    EXPECT_EQ(at(cancelled[1], fld::StatusDate), "20170502");
    EXPECT_EQ(cancelled[1].mid(39).join(','), "F,19820203,A") << "its dependants as in the first pass";
    // With no movement after the quarter the first pass takes today's status 7, which is not in
    // force, so only the line with D remains.
    const std::vector<QStringList> deceased = linesOf("00000502");
    ASSERT_EQ(deceased.size(), 1u);
    EXPECT_EQ(at(deceased[0], fld::Status), "D");
    EXPECT_TRUE(linesOf("00000503").empty());
    // The second pass comes after the first.
    EXPECT_EQ(at(l[3].split(','), fld::Number), "00000501");
    // The header is l[0] and the first pass fills l[1] and l[2], so the second pass starts at
    // l[3].
    EXPECT_EQ(at(l[4].split(','), fld::Number), "00000502");
}

TEST_F(BordereauTest, AQuarterOrYearOutOfShapeIsRefusedBeforeAnyFile)
{
    policy("00000601");
    for (const auto& [quarter, year] : {std::pair{"5", "2017"}, std::pair{"", "2017"}, std::pair{"1", "17"}}) {
        exportVlm(quarter, year);
        ASSERT_EQ(desktop.messages().size(), 1u) << quarter << "/" << year;
        EXPECT_EQ(desktop.messages()[0].text, "Quarter 1 to 4 and a four-digit year !");
    }
    // Checked once after all three refusals, as neither a file nor a run row may be left by any of
    // them.
    EXPECT_TRUE(testsupport::ReportFiles(form.paths()).isEmpty());
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrun"), "0") << "no run row";
}

TEST_F(BordereauTest, TheFileIsTheSameHoweverManyPoliciesAreReadAtATime)
{
    // Two policies of one number share its rows, as a read per policy gives them.
    for (const char* lidno : {"00000701", "00000702", "00000701", "00000703"})
        policy(lidno);
    // Today's status is 8 and the movement below has Prev 9, so this policy must read SUSPENDED.
    // If its movements were lost at the edge of a chunk, it would not.
    exec("UPDATE lededata SET `status` = '8' WHERE lidno = '00000703'");
    move("00000701", "2", {2017, 5, 1}, "2");
    move("00000703", "3", {2017, 6, 1}, "9");
    dependant("00000701", "3", "2", {1982, 2, 3});
    dependant("00000702", "2", "1", {2011, 2, 3});
    policy("00000704", {{"status", "7"}, {"datadr", QDate(2017, 6, 1)}});
    dependant("00000704", "2", "1", {2012, 2, 3});

    QStringList names;
    // 5000 takes all the policies in one read, 1 reads them singly, and 2 puts edges between some
    // of them.
    for (int chunk : {5000, 1, 2}) {
        // The run is started directly because the button offers no way to pass a chunk size.
        const bool ran = admin::AdminRun::execute(form, s(), QStringLiteral("Export VLM"), [&](admin::AdminRun& run) {
            admin::RunBordereau(run, *admin::BordereauQuarter("1", "2017"), chunk);
        });
        ASSERT_TRUE(ran);
    }
    const QStringList files = testsupport::ReportFiles(form.paths());
    // The file name carries the time to the second, so three files mean that no run wrote over
    // another. The stamp inside the lines is only a date, which lets their contents be compared
    // whole.
    ASSERT_EQ(files.size(), 3) << files.join(' ').toStdString();
    const QStringList whole = lines(QStringLiteral("c:\\reports\\") + files[0]);
    // The header, four rows in the first pass (00000701 twice, 00000702 and 00000703) and 00000704
    // in the second.
    EXPECT_EQ(whole.size(), 1 + 4 + 1);
    EXPECT_EQ(whole.filter("SUSPENDED").size(), 1);
    // Both rows numbered 00000701 must get the plan from the shared movement, whether or not they
    // are read together.
    EXPECT_EQ(whole.filter(",BB Plan B Luxury,00000701,").size(), 2);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(lines(QStringLiteral("c:\\reports\\") + files[i]), whole) << files[i].toStdString();
}

TEST_F(BordereauTest, ThePausesFallWhereTheCounterReachesAMultipleOf21Or59)
{
    struct Case
    {
        const char* why;
        // Chosen so that exactly one pause falls in each case. Ten policies in force bring the
        // counter to 3 * 10 + 1 = 31, past 21 but short of 42; sixty cancelled ones bring it to
        // 61, past 59 only.
        int policies;
        bool inForce;
        QStringList pausedAt;
    };
    // In force: the counter is 3k and then 3k + 1 at the k-th policy's two
    // later rises, so it first reaches 21 at the seventh's. Cancelled within
    // the quarter: one rise a policy, never tested for 21, so the first pause
    // is at 59, the end of the 58th.
    const Case cases[] = {
        {"in force", 10, true, {"00000007"}},
        {"cancelled within", 60, false, {"00000058"}},
    };
    for (const Case& c : cases) {
        // The second case reuses the numbers from 00000001 on, so the policies and movements of
        // the first must go.
        exec("DELETE FROM lededata");
        exec("DELETE FROM lidbeweeg");
        for (int i = 1; i <= c.policies; ++i) {
            const QString lidno = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            if (c.inForce) {
                policy(lidno);
            } else {
                // Cancelled inside the quarter, the policy gets no line in either pass, yet it is
                // still stepped through and counted, as the "60 of 60" below shows.
                policy(lidno, {{"status", "6"}, {"datadr", QDate(2017, 2, 1)}});
                move(lidno, "3", {2017, 2, 1}, "3");
            }
        }
        // Every repaint notes Edit6 and then stands for two seconds of work;
        // a pause adds its own time after it.
        const std::vector<Repaint> seen = repaintsDuring(s().Edit6, [&] { exportVlm(); });
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        QStringList paused;
        // Written as i + 1 < size() because size() - 1 would wrap round to a huge number if
        // nothing had been repainted.
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
            // The gap is credited to the earlier repaint, so the name noted is the policy on show
            // when the pause began.
            const qint64 gap = seen[i].second.msecsTo(seen[i + 1].second);
            if (gap != 2000) {
                EXPECT_EQ(gap, 3000) << c.why << ": a pause of a second";
                paused << seen[i].first;
            }
        }
        EXPECT_EQ(paused, c.pausedAt) << c.why;
        EXPECT_EQ(s().Edit8.text(), QStringLiteral("%1 of %1").arg(c.policies)) << c.why;
    }
}

TEST_F(BordereauTest, OneWorkstationRunsItAtATime)
{
    policy("00000801");
    policy("00000802");
    QStringList refusals;
    // The hook runs inside the export, while its run is still open, which is the only moment when
    // a second start can be refused.
    desktop.duringRepaint([&] {
        // Another workstation asks while this one runs.
        data::Connection other(params());
        const admin::RunStart start =
            admin::StartAdminRun(other, "Export VLM", "bob", testsupport::kOtherMac);
        refusals << start.refusal;
    });
    exportVlm();
    // Also proves that the hook ran; without it there would be no refusal to compare.
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].startsWith(QStringLiteral("Export VLM is already running on %1 since ").arg(form.login.mymac)))
        << refusals[0].toStdString();
    // The refused start adds no run of its own and doesn't disturb the one under way.
    EXPECT_EQ(runs(), "Export VLM:Finished:0:-");

    // Two workstations pressing at once: one of them runs.
    const int started = testsupport::CountAtOnce(params(), 2, [](data::Connection& c, int i) {
        // Each contender has its own connection and its own mac, so they count as two
        // workstations. The finished run from above must not block them, or the count would be 0.
        return admin::StartAdminRun(c, "Export VLM", "op", QStringLiteral("mac-%1").arg(i)).runId.has_value();
    });
    EXPECT_EQ(started, 1);
}

TEST_F(BordereauTest, AFailingStatementEndsTheRunWithTheLinesBeforeItKept)
{
    policy("00000901");
    // With the table gone, the statement that reads the dependants fails while the run is already
    // under way.
    exec("RENAME TABLE afhank TO afhank_away");
    exportVlm();
    // Renamed back before the first assertion, so a failing ASSERT can't leave the database
    // without the table.
    exec("RENAME TABLE afhank_away TO afhank");
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errors()[0].contains("afhank")) << desktop.errorsText().toStdString();
    // The dependants are read before the policy's line is written, so only the header had reached
    // the file. The file stays, and the run is recorded as Failed.
    EXPECT_EQ(lines(), QStringList{admin::BordereauHeader()});
    EXPECT_EQ(value("SELECT state AS v FROM adminrun"), "Failed");
}

TEST_F(BordereauTest, AwkwardNamesCompaniesAndPlansNeverMoveAFieldForAStrictReader)
{
    insertCodes(32, 3, {"Teachers, Soweto"});
    insertCodes(33, 6, {"Plan \"Q\", Gold"});
    const QStringList awkward = testsupport::AwkwardValues();
    for (qsizetype i = 0; i < awkward.size(); ++i) {
        // Four zeros and a number from 2001 up keep the policy numbers at eight digits and in the
        // order of the awkward values, which the row index below depends on.
        const QString lidno = QStringLiteral("0000%1").arg(2001 + i);
        policy(lidno,
               {{"sur", awkward[i]}, {"ini", "N, M"}, {"idno", "8001,015009087"}, {"orgid", "3"}, {"lidtipe", "6"}});
        dependant(lidno, "2", "1", {2010, 6, 1});
    }
    exportVlm();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QString local = form.paths().toLocal(QString::fromLatin1(kFile));
    const auto back = testsupport::readBackWithBoth({local});
    ASSERT_EQ(back.size(), 1u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        // One row for each value and one for the header. A line break let through from a surname
        // would add a row and shift all those after it.
        ASSERT_EQ(read.rows.size(), std::size_t(awkward.size() + 1)) << "a line break ends no line";
        for (qsizetype i = 0; i < awkward.size(); ++i) {
            const QStringList& row = read.rows[std::size_t(i + 1)];
            ASSERT_EQ(row.size(), 39 + 3) << "39 fields and one dependant's three, line " << i + 1;
            EXPECT_EQ(at(row, fld::Surname), testsupport::Plain(awkward[i]));
            // The comma turns into a space and the space after it stays, hence two spaces. Double
            // quotes become single ones in the plan below, so no field needs quoting.
            EXPECT_EQ(at(row, fld::FirstName), "N  M");
            EXPECT_EQ(at(row, fld::Id), "8001 015009087");
            EXPECT_EQ(at(row, fld::Company), "Teachers  Soweto");
            EXPECT_EQ(at(row, fld::Plan), "Plan 'Q'  Gold");
            EXPECT_EQ(at(row, fld::Number), QStringLiteral("0000%1").arg(2001 + i));
            // The only dependant is a child, so there is no spouse to give a date.
            EXPECT_EQ(at(row, fld::SpouseBirth), "00000000");
        }
    }
}

TEST_F(BordereauTest, CalcReadsTheHeaderAndEachLinesFieldsWithTheEnDashIntact)
{
    policy("00001001", {{"lidtipe", "4"}});
    dependant("00001001", "3", "2", {1982, 2, 3});
    dependant("00001001", "2", "1", {2010, 6, 1});
    policy("00001002");
    exportVlm();
    // 0x96 is the en dash in Windows-1252; in UTF-8 it would take three bytes and this search
    // would fail.
    ASSERT_TRUE(bytes().contains("Plan F \x96 Fixed")) << "the en dash in the workstations' code page";
    const std::vector<testsupport::CalcRows> read =
        testsupport::readBackWithCalc({form.paths().toLocal(QString::fromLatin1(kFile))});
    ASSERT_EQ(read.size(), 1u);
    const testsupport::CalcRows& rows = read[0];
    ASSERT_EQ(rows.size(), 3u);
    // Rows read from a sheet can be padded with empty cells, and the header's closing comma adds
    // one too, so trailing empty cells are removed before the widths are compared.
    const auto used = [](QStringList row) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        return row;
    };
    const QStringList header = used(rows[0]);
    ASSERT_EQ(header.size(), 39 + 4 * 3);
    EXPECT_EQ(header.first(), "Time Stamp ");
    EXPECT_EQ(header[fld::Plan - 1], " Funeral plan option");
    // Dependants start at index 39 with three columns each: 39 + 3 + 2 = 44 is the type of the
    // second, and 45 the gender of the third.
    EXPECT_EQ(header[39 + 5], "Dependant 2 type");
    EXPECT_EQ(header[39 + 6], "Dependant 3 gender");
    EXPECT_EQ(header.last(), " Dependant 4 type");
    EXPECT_EQ(used(rows[1]).size(), 39 + 2 * 3);
    EXPECT_EQ(rows[1][fld::Plan - 1], kPlanF);
    EXPECT_EQ(rows[1][fld::SpouseGender - 1], " F");
    EXPECT_EQ(rows[1][fld::Stamp - 1], "20180307") << "taken as text, its digits as written";
    EXPECT_EQ(used(rows[2]).size(), 39);
    // The eight zeros survive only as text; read as a number they would shrink to 0.
    EXPECT_EQ(rows[2][fld::SpouseBirth - 1], "00000000");
}

} // namespace
