// The insurer's files of the System Admin panel against the real server:
// the member list "aa.csv" ("tarvik new") and the load file "test1.csv"
// ("sample csv tarvik") with the one cover table, the lives selected, the
// per-member bank details and the refusal without a scheme code; the
// all-active export with dependant types ("depen types") and where its rule
// differs from the report's; one run at a time; the files read back by Calc.
#include "admin/adminrun.h"
#include "admin/insurerextracts.h"
#include "adminpanelfixture.h"
#include "data/reportfile.h"
#include "reports/allactivemembers.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/reportlines.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

using admin::InsuredLife;

// These are Windows names, as the program uses them. They mean nothing to the local file system,
// so every helper passes them through form.paths().toLocal before it opens a file or looks for
// one.
constexpr char kList[] = "c:\\reports\\aa.csv";
constexpr char kLoad[] = "c:\\reports\\test1.csv";
/** The export of 14:05:09 on 7 March 2018. */
constexpr char kExport[] = "c:\\reports\\AllActive_3_7_14-5-9.csv";
// The uneven blanks around the commas are part of the expected text, because the header is
// compared whole. It names eleven columns, which is the field count the list's lines are held to
// further down.
const QString kListHeader = QStringLiteral("Policy Nr, Relation, Policy Plan, name , Id Nr , Date of birth, Gender, "
                                           "premium, Cover, Payment Method, Policy paid until");

// Cover is looked up by the exact text of the type. " 17" and "017" both give "0" although "17"
// gives "6000", so a type must reach the lookup without blanks or padding. A type outside the
// table gives "0" and not an empty text. The answer is text, ready to be written into a line.
TEST(InsurerCover, TakesTheLifeAndThePensionersColumnOfTheTypeAndZeroOutsideTheTable)
{
    struct Case
    {
        const char* type;
        InsuredLife life;
        const char* cover;
    } cases[] = {
        {"17", InsuredLife::Main, "6000"},      {"17", InsuredLife::MainPensioner, "5000"},
        {"17", InsuredLife::Spouse, "6000"},    {"17", InsuredLife::Other, "3000"},
        {"54", InsuredLife::Main, "10000"},     {"54", InsuredLife::Spouse, "11000"},
        {"54", InsuredLife::Other, "4000"},     {"26", InsuredLife::MainPensioner, "3000"},
        {"31", InsuredLife::Other, "2000"},     {"73", InsuredLife::Spouse, "8000"},
        {"99", InsuredLife::Main, "0"},         {"99", InsuredLife::Spouse, "0"},
        {" 17", InsuredLife::Main, "0"},        {"017", InsuredLife::Main, "0"},
        {"", InsuredLife::Other, "0"},
    };
    // The message prints the life as a number because an enum class has no stream output of its
    // own; together with the type it tells which row of the table failed.
    for (const Case& c : cases)
        EXPECT_EQ(admin::InsurerCover(c.type, c.life), c.cover) << c.type << " life " << int(c.life);

    // The relation codes 1, 3 and 4 all count as the spouse's life.
    for (const char* spouse : {"1", "3", "4"})
        EXPECT_EQ(admin::DependantLife(spouse), InsuredLife::Spouse) << spouse;
    // Every other code tried falls to the other life, the empty one included. "10" is there to
    // show that the whole code is compared: a test of the first character alone would take it for
    // code 1, a spouse.
    for (const char* other : {"2", "5", "6", "7", "8", "9", "", "10"})
        EXPECT_EQ(admin::DependantLife(other), InsuredLife::Other) << other;

    // The initial is the first letter of the initials, and empty initials must give an empty text
    // instead of a read past the end. The load file depends on that for a member or dependant
    // without initials.
    EXPECT_EQ(admin::InsurerInitial("JP"), "J");
    EXPECT_EQ(admin::InsurerInitial("J"), "J");
    EXPECT_EQ(admin::InsurerInitial(""), "");
}

// Shared ground for the tests of all three files. A test inserts rows, presses a button of the
// panel and reads back the file that the run left: Button713 writes the member list, Button720 the
// load file and Button711 the all-active export. Nothing is written unless a button is pressed or
// a run is started directly, so rows must be in place before that.
class InsurerExtractsTest : public testsupport::AdminPanelTest
{
protected:
    // The scheme code comes from the ini text and is fixed when the fixture is built, so a test
    // that needs another value derives a class and passes its own text, as
    // InsurerWithoutSchemeTest does.
    explicit InsurerExtractsTest(const QString& ini = QStringLiteral("InsurerSchemeCode=SCH-7\n"))
        : AdminPanelTest(ini)
    {
    }

    // Sets the clock and the code texts that the expected lines spell out. insertCodes takes a
    // list, the first code and the texts that follow on from it: in list 3, starting at 1, "Debit
    // Order" is third and so is payment method 3.
    void SetUp() override
    {
        AdminPanelTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this test the
        // inserts below would go on against a desktop or database that was not set up.
        if (HasFatalFailure())
            return;
        // The export's file name is built from this time, with no leading zeros: 7 March at
        // 14:05:09 becomes 3_7_14-5-9. A change here must be made in kExport too, and in the name
        // with -2 that a later test expects.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 7), QTime(14, 5, 9)));
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order", "Cheque", "Salary", "Stop Order"});
        insertCodes(3, 10, {"Pensioners"});
        insertCodes(32, 1, {"Mine Workers"});
        // Plans 1 to 3, 17 and 54 have a text. Types 4 and 99, used further down, have none on
        // purpose, to show what is written for a plan without a name.
        insertCodes(33, 1, {"AA Plan A Economy", "BB Plan B Luxury", "Express"});
        insertCodes(33, 17, {"Family 17"});
        insertCodes(33, 54, {"Family 54"});
    }

    /** An active cash member of type 17 who joined in 2015. */
    static std::vector<testsupport::Cell> memberCells(const QString& lidno)
    {
        // The defaults matter to the expected lines: the premium of 150 comes from initialpayment,
        // and the join day of 1 May 2015 lies before both the list's limit and the export's
        // period. aantafh says 3 whatever dependants a test inserts, so a count read from the
        // member can be told from one made over the dependants' rows.
        return {{"lidno", lidno},
                {"status", "3"},
                {"lidtipe", "17"},
                {"betmet", "1"},
                {"orgid", "1"},
                {"initialpayment", "150"},
                {"joindat", QDate(2015, 5, 1)},
                {"datadr", QDate(2015, 5, 1)},
                {"bettot", QDate(2018, 2, 28)},
                {"ini", "JP"},
                {"sur", "Mokoena"},
                {"idno", "8001015009087"},
                {"sex", "1"},
                {"gebdat", QDate(1980, 1, 9)},
                {"aanstdat", QDate(2015, 5, 1)},
                {"pobox", "PO Box 12"},
                {"street", "12 Long St"},
                {"city", "Korvash"},
                {"zip", "0157"},
                {"telh", "0111"},
                {"telw", "0112"},
                {"aantafh", "3"}};
    }
    /** That member; the cells given replace its own. */
    void member(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        // Goes through MergedCells so that a column named in `more` takes the place of the default
        // instead of appearing twice in the insert.
        insertAll("lededata", testsupport::MergedCells(memberCells(lidno), more));
    }
    /** A dependant named by its first name `ini`, a child joined in 2016 unless told. */
    void dependant(const QString& lidno, const char* ini, const char* relation = "2", const char* status = "ACTIVE",
                   const QDate& joined = QDate(2016, 1, 1))
    {
        // The premium of 20 differs from the member's 150, so a line shows whose premium it
        // carries. StatusDate stays at 1 January 2016 whatever join day is given.
        insert("afhank", {{"lidno", lidno}, {"ini", ini}, {"sur", "Dube"}, {"idno", "1001015009081"},
                          {"sex", "2"}, {"gebdat", QDate(2010, 1, 5)}, {"verwskap", relation}, {"status", status},
                          {"premie", "20"}, {"joindate", joined}, {"StatusDate", QDate(2016, 1, 1)}});
    }

    void press(const char* button)
    {
        // Messages of an earlier press are dropped first, so what a test finds in errors() or
        // messages() afterwards belongs to this press alone.
        desktop.clearMessages();
        s().control<ui::Button>(button).click();
    }
    QByteArray bytes(const QString& windowsName) const
    {
        // A file that cannot be opened gives the same empty bytes as an empty one. Tests that care
        // about the difference ask exists(), or check the number of lines before they index into
        // them.
        QFile f(form.paths().toLocal(windowsName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const char* windowsName) const { return QFile::exists(form.paths().toLocal(windowsName)); }
    /** The file's lines, CR LF each. */
    QStringList lines(const char* windowsName) const
    {
        return testsupport::ReportBytesLines(bytes(windowsName), windowsName);
    }
    /** The member list's lines after the header, split into fields. */
    std::vector<QStringList> listLines() const
    {
        // The lines are split at every comma with no regard for quoting, which holds only while
        // the inserted values have no commas of their own. The test with awkward values uses real
        // CSV readers instead. The header is checked here, so each test that reads the list checks
        // it as well.
        std::vector<QStringList> out;
        const QStringList all = lines(kList);
        EXPECT_EQ(all.value(0), kListHeader);
        for (const QString& l : all.mid(1))
            out.push_back(l.split(','));
        return out;
    }
    std::vector<QStringList> loadLines() const
    {
        // The load file has no header: its first line is already a member, so nothing is skipped.
        std::vector<QStringList> out;
        for (const QString& l : lines(kLoad))
            out.push_back(l.split(','));
        return out;
    }
    /** A list line as "lidno:relation:name:cover". */
    static QString listed(const QStringList& f) { return f.value(0) + ':' + f.value(1) + ':' + f.value(3) + ':' + f.value(8); }
    /** A load line as "lidno:relation:ini:cover", each field's blanks dropped. */
    static QString loaded(const QStringList& f)
    {
        // Counted from zero, field 13 is the number, 17 the relation letter, 16 the initials and
        // 22 the cover. Trimming keeps the tests that compare this form free of the blanks, which
        // the test of the forty-five fields pins exactly.
        return f.value(13).trimmed() + ':' + f.value(17).trimmed() + ':' + f.value(16).trimmed() + ':'
               + f.value(22).trimmed();
    }
};

// Statuses 3, 8 and 9 put a member in both files; 4, 6 and 7 keep it out of both. The join day
// matters to the list alone: 31 October 2017 is the last day let in and 1 November the first left
// out, while the load file takes even a member of January 2018.
TEST_F(InsurerExtractsTest, BothFilesTakeTheInForceMembersAndTheListOnlyThoseJoinedBeforeNovember2017)
{
    struct Case
    {
        const char* lidno;
        const char* status;
        QDate joined;
        bool inList, inLoad;
    } cases[] = {
        {"00000101", "3", {2015, 5, 1}, true, true},
        {"00000102", "8", {2015, 5, 1}, true, true},
        {"00000103", "9", {2015, 5, 1}, true, true},
        {"00000104", "4", {2015, 5, 1}, false, false},
        {"00000105", "6", {2015, 5, 1}, false, false},
        {"00000106", "7", {2015, 5, 1}, false, false},
        {"00000107", "3", {2017, 10, 31}, true, true},
        {"00000108", "3", {2017, 11, 1}, false, true},
        {"00000109", "3", {2018, 1, 5}, false, true},
    };
    // Inserted out of number order: the list is by number, the load file in the table's order.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        member(it->lidno, {{"status", it->status}, {"joindat", it->joined}});
        // Every dependant joined in 2016 and is active, so where one is absent it is the member's
        // own status or join day that kept it out.
        dependant(it->lidno, "Kid");
    }
    press("Button713");
    press("Button720");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // The two expectations are built in opposite directions over the same table, forwards for the
    // list and backwards for the load file, as the rows went in backwards. A list that kept the
    // table's order, or a load file that sorted, would fail here.
    QStringList expectList, expectLoad;
    for (const Case& c : cases)
        if (c.inList)
            expectList << QStringLiteral("%1:Main Member:JP Mokoena:6000").arg(c.lidno)
                       << QStringLiteral("%1:CHILD:Kid Dube:3000").arg(c.lidno);
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
        if (it->inLoad)
            expectLoad << QStringLiteral("%1:M:JP:6000").arg(it->lidno) << QStringLiteral("%1:C:Kid:3000").arg(it->lidno);
    QStringList gotList, gotLoad;
    for (const QStringList& f : listLines())
        gotList << listed(f);
    for (const QStringList& f : loadLines())
        gotLoad << loaded(f);
    EXPECT_EQ(gotList, expectList);
    EXPECT_EQ(gotLoad, expectLoad);
    // The order of the two entries is the order of the presses above; swapping the presses would
    // change this text.
    EXPECT_EQ(runs(), "tarvik new:Finished:0:-|sample csv tarvik:Finished:0:-");
    EXPECT_EQ(rowCount("accesslog"), 0) << "the extracts write no audit row";
}

// For a dependant the list wants the status ACTIVE or RE-JOINED and a join day before 1 November
// 2017. The load file applies neither rule, so all seven appear there, even the deceased one, and
// in the order they were inserted.
TEST_F(InsurerExtractsTest, TheListLeavesOutDependantsNotInForceOrJoinedLaterAndTheLoadFileWritesThemAll)
{
    struct Case
    {
        const char* ini;
        const char* status;
        QDate joined;
        bool inList;
    } cases[] = {
        {"Active", "ACTIVE", {2016, 1, 1}, true},
        {"Rejoined", "RE-JOINED", {2017, 10, 31}, true},
        {"Late", "ACTIVE", {2017, 11, 1}, false},
        {"Paidup", "FULLY PAID UP", {2016, 1, 1}, false},
        {"Suspended", "SUSPENDED", {2016, 1, 1}, false},
        {"Cancelled", "CANCELLED", {2016, 1, 1}, false},
        {"Deceased", "DECEASED", {2016, 1, 1}, false},
    };
    member("00000201");
    for (const Case& c : cases)
        dependant("00000201", c.ini, "2", c.status, c.joined);
    press("Button713");
    press("Button720");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    QStringList expectList{"00000201:Main Member:JP Mokoena:6000"}, expectLoad{"00000201:M:JP:6000"};
    for (const Case& c : cases) {
        if (c.inList)
            expectList << QStringLiteral("00000201:CHILD:%1 Dube:3000").arg(c.ini);
        expectLoad << QStringLiteral("00000201:C:%1:3000").arg(c.ini);
    }
    QStringList gotList, gotLoad;
    for (const QStringList& f : listLines())
        gotList << listed(f);
    for (const QStringList& f : loadLines())
        gotLoad << loaded(f);
    EXPECT_EQ(gotList, expectList);
    EXPECT_EQ(gotLoad, expectLoad);
}

// Three types are taken through main member, spouse and other. Payment method 10 moves the first
// main member to the pensioner's column, 5000 instead of 6000, but leaves the wife at 6000. Type
// 99 is not in the table, so all its lives get 0 and are still written.
TEST_F(InsurerExtractsTest, EveryLifeTakesItsCoverFromTheTableInBothFiles)
{
    member("00000301", {{"lidtipe", "17"}, {"betmet", "10"}});
    dependant("00000301", "Wife", "1");
    dependant("00000301", "Kid", "2");
    member("00000302", {{"lidtipe", "54"}});
    dependant("00000302", "Husband", "4");
    dependant("00000302", "Kid", "2");
    member("00000303", {{"lidtipe", "99"}});
    dependant("00000303", "Wife", "3");
    dependant("00000303", "Kid", "7");
    press("Button713");
    press("Button720");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // The list spells each relation out, while the load file has only S for codes 1, 3 and 4 and C
    // for the others used here. So WIFE and HUSBAND both become S, and CHILD - EXTRA becomes C.
    const QStringList expectList{"00000301:Main Member:JP Mokoena:5000", "00000301:SPOUSE:Wife Dube:6000",
                                 "00000301:CHILD:Kid Dube:3000",         "00000302:Main Member:JP Mokoena:10000",
                                 "00000302:HUSBAND:Husband Dube:11000",  "00000302:CHILD:Kid Dube:4000",
                                 "00000303:Main Member:JP Mokoena:0",    "00000303:WIFE:Wife Dube:0",
                                 "00000303:CHILD - EXTRA:Kid Dube:0"};
    const QStringList expectLoad{"00000301:M:JP:5000",    "00000301:S:Wife:6000",    "00000301:C:Kid:3000",
                                 "00000302:M:JP:10000",   "00000302:S:Husband:11000", "00000302:C:Kid:4000",
                                 "00000303:M:JP:0",       "00000303:S:Wife:0",        "00000303:C:Kid:0"};
    QStringList gotList, gotLoad;
    for (const QStringList& f : listLines())
        gotList << listed(f);
    for (const QStringList& f : loadLines())
        gotLoad << loaded(f);
    EXPECT_EQ(gotList, expectList);
    EXPECT_EQ(gotLoad, expectLoad);
}

// The ten dependants differ only in their relation code, so each line can differ from the next
// only in its relation text. An empty code reads OTHER, the same as code 9.
TEST_F(InsurerExtractsTest, TheListWritesElevenFieldsWithTheCodeTextsAndDates)
{
    member("00000401", {{"lidtipe", "1"}, {"betmet", "3"}, {"sex", "2"}});
    struct Dependant
    {
        const char* relation;
        const char* text;
    } relations[] = {{"1", "SPOUSE"},  {"2", "CHILD"},   {"3", "WIFE"},          {"4", "HUSBAND"},
                     {"5", "PARENT"},  {"6", "STUDENT"}, {"7", "CHILD - EXTRA"}, {"8", "CHILD - DISABLED"},
                     {"9", "OTHER"},   {"", "OTHER"}};
    for (const Dependant& d : relations)
        dependant("00000401", "K", d.relation);
    press("Button713");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList all = lines(kList);
    // One header, one member and ten dependants make twelve lines. The check is an ASSERT because
    // the lines are indexed directly below.
    ASSERT_EQ(all.size(), 2 + int(std::size(relations)));
    EXPECT_EQ(all[0], kListHeader);
    // Plan 1 has a name but no row in the cover table, so the plan text stands beside a cover of
    // 0. Dates are written day first: 9 January 1980 is 09/01/1980.
    EXPECT_EQ(all[1], "00000401,Main Member,AA Plan A Economy,JP Mokoena,8001015009087,09/01/1980,FEM,150,0,"
                      "Debit Order,28/02/2018");
    // A dependant's line mixes two sources: name, identity number, birth date, sex and the premium
    // of 20 are its own, while plan, payment method and paid-until date are the member's.
    EXPECT_EQ(all[2], "00000401,SPOUSE,AA Plan A Economy,K Dube,1001015009081,05/01/2010,FEM,20,0,Debit Order,"
                      "28/02/2018");
    // The dependants come out in the order they were inserted, so relation i stands on line i + 2,
    // after the header and the member.
    for (std::size_t i = 0; i < std::size(relations); ++i)
        EXPECT_EQ(all[int(i) + 2].split(',').value(1), relations[i].text) << "verwskap " << relations[i].relation;
    // When the run ends, Edit6 shows the number of the last member written and Edit8 the lines
    // written without the header: here one member and ten dependants, 11.
    EXPECT_EQ(s().Edit6.text(), "00000401");
    EXPECT_EQ(s().Edit8.text(), QString::number(1 + std::size(relations)));
}

// Pins one member and one dependant character for character, blanks included, since the fields are
// told apart by position alone. Any field added, dropped or trimmed shifts or changes what follows
// it.
TEST_F(InsurerExtractsTest, TheLoadFileLineHasFortyFiveFieldsWithTheirBlanks)
{
    member("00000501", {{"betmet", "3"}, {"email", "jp@example.com"}, {"opmaak", "0821234567"}});
    insert("tbldebitorder", {{"lidno", "00000501"}, {"Kere", "25"}, {"PayerID", "7001015009083"}, {"SalNr", "S77"},
                             {"Tipe_Rek", "Cheque"}, {"TakKode", "250655"}, {"Rek_No", "62001234567"},
                             {"Rek_Naam", "JP Mokoena"}});
    // A second bank row for the same number. The row inserted first supplies the details on both
    // lines, and neither the 999 nor the day 1 of this one may show.
    insert("tbldebitorder", {{"lidno", "00000501"}, {"Kere", "1"}, {"Rek_No", "999"}});
    dependant("00000501", "Anna", "3");
    press("Button720");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList all = lines(kLoad);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0], "1 , Debit Order,25, SCH-7 , , 8001015009087 ,7001015009083 , , , ,S77 , , SCH-7 , 00000501 , "
                      "Mokoena,J,JP , M , 09/01/1980,8001015009087,MAL, VlmRiskId ,6000 , 150 , ,  01/05/2015, ,"
                      "PO Box 12,12 Long St,Korvash,0157,0821234567,0111,0112,jp@example.com,  , EMail,Cheque,250655,"
                      "62001234567,JP Mokoena , , 01/05/2015 , , ");
    // The dependant's line repeats the member's bank details, address, contact numbers and
    // identity number in the payer's part. Its own are the name, initial, birth date, sex, cover
    // and join day. The premium stays the member's 150 and not the dependant's 20, unlike in the
    // member list.
    EXPECT_EQ(all[1], "2 , Debit Order,25, SCH-7 , , 8001015009087 ,7001015009083 , , , ,S77 , , SCH-7 , 00000501 , "
                      "Dube,A,Anna , S , 05/01/2010,1001015009081,FEM, VlmRiskId ,6000 , 150 , ,  01/01/2016, ,"
                      "PO Box 12,12 Long St,Korvash,0157,0821234567,0111,0112,jp@example.com,  , EMail,Cheque,250655,"
                      "62001234567,JP Mokoena , , 01/01/2016 , , ");
    // Forty-four commas make forty-five fields; this holds only because no value here contains a
    // comma.
    for (const QString& l : all)
        EXPECT_EQ(l.count(','), 44);
}

// Commas and line breaks inside a value must not split a field or a line. Each such character
// becomes one blank: the comma in "Dube, Flat 4" leaves two blanks with the one that followed it,
// and CR LF in the city also leaves two.
TEST_F(InsurerExtractsTest, AwkwardNamesAddressesAndHoldersKeepBothFilesFieldsForAStrictReader)
{
    const QStringList awkward = testsupport::AwkwardValues();
    for (qsizetype i = 0; i < awkward.size(); ++i) {
        // The numbers are padded to four digits behind 0000, so they rise with i: 00000601,
        // 00000602 and so on. The order by number and the order of insertion are then the same,
        // and one index serves for both files.
        const QString lidno = QStringLiteral("0000%1").arg(601 + i, 4, 10, QLatin1Char('0'));
        member(lidno, {{"sur", awkward[i]},
                       {"betmet", "3"},
                       {"pobox", "c/o Dube, Flat 4"},
                       {"street", "12 Long St, Orlando East"},
                       {"city", "Orlando\r\nEast"}});
        insert("tbldebitorder", {{"lidno", lidno},
                                 {"Kere", "25"},
                                 {"Tipe_Rek", "Cheque"},
                                 {"TakKode", "250655"},
                                 {"Rek_No", "62001234567"},
                                 {"Rek_Naam", awkward[i]}});
    }
    press("Button713");
    press("Button720");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList local = {form.paths().toLocal(kList), form.paths().toLocal(kLoad)};
    // The outer index is the file, in the order of `local`, and the inner one the reader. Each
    // file is thus checked as each reader sees it, and SCOPED_TRACE names the reader that
    // disagrees.
    const auto back = testsupport::readBackWithBoth(local);
    ASSERT_EQ(back.size(), 2u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), std::size_t(awkward.size() + 1)) << "the header, then a line a member";
        for (std::size_t r = 0; r < read.rows.size(); ++r)
            EXPECT_EQ(read.rows[r].size(), 11) << "line " << r;
        for (qsizetype i = 0; i < awkward.size(); ++i)
            EXPECT_EQ(read.rows[std::size_t(i + 1)].value(3), "JP " + testsupport::Plain(awkward[i]));
    }
    for (const testsupport::ReaderRows& read : back[1]) {
        SCOPED_TRACE(read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), std::size_t(awkward.size()));
        for (qsizetype i = 0; i < awkward.size(); ++i) {
            const QStringList& f = read.rows[std::size_t(i)];
            ASSERT_EQ(f.size(), 45) << "line " << i + 1;
            // The blank before the surname and the one after the account holder belong to the
            // line's fixed layout and are not part of the value, so they are added to the expected
            // text here.
            EXPECT_EQ(f[14], " " + testsupport::Plain(awkward[i]));
            EXPECT_EQ(f[27], "c/o Dube  Flat 4");
            EXPECT_EQ(f[28], "12 Long St  Orlando East");
            EXPECT_EQ(f[29], "Orlando  East");
            EXPECT_EQ(f[40], testsupport::Plain(awkward[i]) + " ");
        }
    }
}

// Guards against details carried over from one member to the next. A debit order member without a
// bank row comes first, and a cash member follows one whose row is filled in; neither may show
// another's day, payer or account. The number at the start counts lines, not members, so the last
// member's two dependants get 6 and 7.
TEST_F(InsurerExtractsTest, TheBankDetailsChannelInitialAndLineNumberAreEachMembersOwn)
{
    // In table order: a debit order without its row, a debit order, a cash member after it with a row of
    // its own, a stop order whose row has no payer, a member without initials.
    member("00000601", {{"betmet", "3"}, {"opmaak", "0821234567"}});
    member("00000602", {{"betmet", "3"}, {"idno", "6001015009082"}, {"opmaak", "0"}});
    insert("tbldebitorder", {{"lidno", "00000602"}, {"Kere", "15"}, {"PayerID", "P-2"}, {"SalNr", "S2"},
                             {"Tipe_Rek", "Savings"}, {"TakKode", "632005"}, {"Rek_No", "4055"}, {"Rek_Naam", "Two"}});
    member("00000603", {{"betmet", "1"}, {"email", "x@example.com"}});
    // A cash member's bank row is ignored: its line shows day 0 and no account. Its payer is its
    // own identity number, not P-3.
    insert("tbldebitorder", {{"lidno", "00000603"}, {"Kere", "20"}, {"PayerID", "P-3"}, {"Rek_No", "5055"}});
    member("00000604", {{"betmet", "6"}, {"idno", "5001015009084"}});
    // Payment method 6 does use the bank row, so day 7 and account 6055 appear. The row names no
    // payer, and the member's own identity number stands in for it.
    insert("tbldebitorder", {{"lidno", "00000604"}, {"Kere", "7"}, {"Rek_No", "6055"}});
    member("00000605", {{"ini", ""}});
    dependant("00000605", "");
    dependant("00000605", "MK");

    press("Button720");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    struct Expect
    {
        const char* number;
        const char* day;
        const char* payer;
        const char* salary;
        const char* bank; // account type, branch code, account number, holder
        // An e-mail address gives EMail, a number in opmaak gives Mobile, and without either it is
        // Post. An opmaak of "0" counts as no number.
        const char* channel;
        const char* initial;
    } expect[] = {
        {"1 ", "0", "8001015009087 ", " ", ",,,", " Mobile", "J"},
        {"2 ", "15", "P-2 ", "S2 ", "Savings,632005,4055,Two", " Post", "J"},
        {"3 ", "0", "8001015009087 ", " ", ",,,", " EMail", "J"},
        {"4 ", "7", "5001015009084 ", " ", ",,6055,", " Post", "J"},
        {"5 ", "0", "8001015009087 ", " ", ",,,", " Post", ""},
        {"6 ", "0", "8001015009087 ", " ", ",,,", " Post", ""},
        {"7 ", "0", "8001015009087 ", " ", ",,,", " Post", "M"},
    };
    const std::vector<QStringList> got = loadLines();
    ASSERT_EQ(got.size(), std::size(expect));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const QStringList& f = got[i];
        const Expect& e = expect[i];
        ASSERT_EQ(f.size(), 45) << i;
        EXPECT_EQ(f[0], e.number) << i;
        EXPECT_EQ(f[2], e.day) << i;
        EXPECT_EQ(f[6], e.payer) << i;
        EXPECT_EQ(f[10], e.salary) << i;
        // Fields 37 to 40 are joined into one text for comparison. The holder in field 40 ends in
        // a blank of the layout, which chopped(1) removes; with no bank details this leaves ",,,".
        EXPECT_EQ(QStringList(f.mid(37, 3)).join(',') + ',' + f[40].chopped(1), e.bank) << i;
        EXPECT_EQ(f[36], e.channel) << i;
        EXPECT_EQ(f[15], e.initial) << i;
    }
    EXPECT_EQ(s().Edit6.text(), "00000605");
    EXPECT_EQ(s().Edit8.text(), "7");
}

class InsurerWithoutSchemeTest : public InsurerExtractsTest
{
protected:
    InsurerWithoutSchemeTest()
        : InsurerExtractsTest(QStringLiteral("InsurerSchemeCode=\n"))
    {
    }
};

// The refusal must come before the run is recorded and before the file is opened, so neither a row
// in adminrun nor a file may be left behind.
TEST_F(InsurerWithoutSchemeTest, TheLoadFileIsRefusedBeforeAnythingIsMade)
{
    member("00000701");
    press("Button720");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, admin::SchemeCodeMissing);
    EXPECT_FALSE(exists(kLoad));
    // This has to be checked before the next press, since the member list records a run of its
    // own.
    EXPECT_EQ(rowCount("adminrun"), 0);
    // The member list needs no scheme code.
    press("Button713");
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(lines(kList).size(), 2);
}

// Writes both files with the buttons, then again with several chunk sizes, and compares the bytes.
// Where one chunk ends and the next begins must not show in the numbering, the order, the bank
// details or the dependants.
TEST_F(InsurerExtractsTest, EachRunReplacesItsFileAndReadsMembersAChunkAtATimeAsAtOnce)
{
    QFile old(form.paths().toLocal(kLoad));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file, longer than the new one will be, and then some more\r\n"
              "another line of it\r\nand a third\r\n");
    old.close();
    for (int i = 1; i <= 7; ++i) {
        const QString lidno = QStringLiteral("0000080%1").arg(i);
        // Odd members pay by debit order and even ones in cash, and i % 3 gives them 1, 2, 0, 1,
        // 2, 0, 1 dependants. Neighbours therefore differ, and details or dependants matched to
        // the wrong member would change the files.
        member(lidno, {{"betmet", i % 2 ? "3" : "1"}});
        insert("tbldebitorder", {{"lidno", lidno}, {"Kere", QString::number(i)}});
        for (int k = 0; k < i % 3; ++k)
            dependant(lidno, "K");
    }
    // One number twice: both members take its dependants, as a lookup by number gives.
    member("00000803 ", {{"ini", "Twin"}});
    dependant("00000803", "Dep");
    dependant("00000803", "Dep");
    press("Button713");
    press("Button720");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QByteArray list = bytes(kList), load = bytes(kLoad);
    EXPECT_FALSE(load.contains("older"));
    // With chunks of 1 every member is read alone. With 3, the list's first chunk ends between the
    // two members numbered 00000803, so both must find the dependants although they are read
    // apart. 5000 exceeds the eight members, so a single chunk holds them all.
    for (int chunk : {1, 2, 3, 5000}) {
        // The runs are started directly because the buttons offer no chunk size. The scheme code
        // has to be the one in the fixture's ini text, or the load file would differ for that
        // reason alone.
        admin::AdminRun::execute(form, s(), "chunked", [chunk](admin::AdminRun& run) {
            admin::RunInsurerMemberList(run, chunk);
            admin::RunInsurerLoadFile(run, QStringLiteral("SCH-7"), chunk);
        });
        EXPECT_EQ(bytes(kList), list) << "chunks of " << chunk;
        EXPECT_EQ(bytes(kLoad), load) << "chunks of " << chunk;
    }
    int twins = 0;
    for (const QStringList& f : loadLines())
        twins += f.value(13).trimmed().startsWith("00000803") ? 1 : 0;
    EXPECT_EQ(twins, 2 * 3) << "each of the two members and the number's two dependants";
}

// ---- The all-active export with dependant types ----

class DependantTypesTest : public InsurerExtractsTest
{
protected:
    // The export takes its period from the report screen's date pickers, not from the panel. The
    // time of 09:00 on the end day matters: a change dated that day stands at midnight and so does
    // not count as after the end.
    void SetUp() override
    {
        InsurerExtractsTest::SetUp();
        if (HasFatalFailure())
            return;
        reports::ReportScreen& r = *form.Report;
        r.ActiveFrom.setDateTime(QDateTime(QDate(2017, 1, 1), QTime(9, 0)));
        r.ActiveTo.setDateTime(QDateTime(QDate(2017, 1, 31), QTime(9, 0)));
    }
    void move(const QString& lidno, const char* kind, const QDate& day, const char* prev, const char* premium)
    {
        // A movement keeps what held before it: kind 2 is a change of plan with the old plan in
        // Prev, kind 3 a change of status with the old status there. currprem is the premium the
        // rule may take from it.
        insert("lidbeweeg", {{"LidNo", lidno}, {"LidBeweegKode", kind}, {"BeweegDatum", day}, {"Prev", prev},
                             {"currprem", premium}, {"user", "bob"}});
    }
    /** A member of plan 1 ("AA Plan A Economy"); the cells given replace the member's. */
    void policy(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        // The inner merge sets plan 1 and the outer one applies the test's cells last, so a test
        // can still give another plan.
        insertAll("lededata",
                  testsupport::MergedCells(testsupport::MergedCells(memberCells(lidno), {{"lidtipe", "1"}}), more));
    }
    void claim(const QString& lidno, const QDate& day) { insert("claims", {{"LidNo", lidno}, {"ClaimDate", day}}); }
    /** The export's line of the member split into its 29 fields; empty without one. */
    static QStringList fields(const QString& line)
    {
        // The line uses two separators: " , " between the first fifteen fields and a bare comma
        // from there on. Splitting at " , " leaves fifteen pieces, the last holding fields 15 to
        // 29, so 14 and 15 make 29. Any other number of pieces gives an empty list, which the
        // count in exported() then reports.
        QStringList f = line.split(QStringLiteral(" , "));
        if (f.size() != 15)
            return {};
        const QStringList rest = f.takeLast().split(',');
        return f + rest;
    }
    std::map<QString, QStringList> exported(const char* windowsName = kExport)
    {
        // Keyed by the member's number, so a test can ask for one policy whatever the order. If a
        // number came twice only its last line would be kept; tests that care about the number of
        // lines count them with lines().
        std::map<QString, QStringList> out;
        const QStringList all = lines(windowsName);
        EXPECT_EQ(all.value(0), reports::AllActiveHeader());
        for (const QString& l : all.mid(1)) {
            const QStringList f = fields(l);
            EXPECT_EQ(f.size(), 29) << l.toStdString();
            out[f.value(0)] = f;
        }
        return out;
    }
};

// Each case sets today's status, the day of the last change and the movements, and expects the
// policy as it stood on 31 January 2017. A movement after the end tells what held then through its
// Prev: 3 there means active and the policy is listed, 4 means fully paid up and it is not.
TEST_F(DependantTypesTest, ListsThePoliciesInForceAtTheEndAsTheyThenStood)
{
    struct Case
    {
        const char* lidno;
        const char* why;
        const char* line; // plan:status:premium:claims:dependants, or null for no line
    };
    const Case cases[] = {
        {"00000901", "joined on the end day", nullptr},
        {"00000902", "cancelled on 2008/06/01, a change after the end", nullptr},
        {"00000903", "cancelled on 2008/06/02, active before a change after the end", "AA Plan A Economy:ACTIVE:130:1:1"},
        {"00000904", "steady: today's plan and premium, every claim", "AA Plan A Economy:ACTIVE:150:2:1"},
        {"00000905", "steady, plan changes after the end: the oldest one's", "AA Plan A Economy:ACTIVE:100:2:1"},
        {"00000906", "changed, every change inside the period: today's status", "AA Plan A Economy:ACTIVE:140:1:3"},
        {"00000907", "cancelled, fully paid up before a change after the end", nullptr},
        {"00000908", "cancelled, every change inside the period", nullptr},
        {"00000909", "cancelled on the end day, picker at 09:00: not after it", nullptr},
        {"00000910", "cancelled the day after the end", "AA Plan A Economy:ACTIVE:130:1:1"},
        {"00000911", "an unknown plan: its code", "4:RE-JOINED:150:2:1"},
    };
    policy("00000901", {{"joindat", QDate(2017, 1, 31)}});
    policy("00000902", {{"status", "6"}, {"datadr", QDate(2008, 6, 1)}});
    move("00000902", "3", {2017, 3, 1}, "3", "130");
    policy("00000903", {{"status", "6"}, {"datadr", QDate(2008, 6, 2)}});
    move("00000903", "3", {2017, 3, 1}, "3", "130");
    policy("00000904", {{"lidtipe", "1"}});
    policy("00000905", {{"lidtipe", "2"}});
    move("00000905", "2", {2017, 3, 1}, "3", "120");
    // The later movement was inserted first. The one nearest after the end decides, so 10 February
    // gives plan 1 and premium 100, not the 120 of 1 March nor today's plan 2.
    move("00000905", "2", {2017, 2, 10}, "1", "100");
    policy("00000906", {{"lidtipe", "1"}});
    move("00000906", "3", {2017, 1, 15}, "9", "140");
    policy("00000907", {{"status", "6"}, {"datadr", QDate(2017, 3, 1)}});
    move("00000907", "3", {2017, 3, 1}, "4", "130");
    policy("00000908", {{"status", "6"}, {"datadr", QDate(2017, 1, 20)}});
    move("00000908", "3", {2017, 1, 20}, "3", "130");
    policy("00000909", {{"status", "6"}, {"datadr", QDate(2017, 1, 31)}});
    move("00000909", "3", {2017, 1, 31}, "3", "130");
    policy("00000910", {{"status", "6"}, {"datadr", QDate(2017, 2, 1)}});
    move("00000910", "3", {2017, 2, 1}, "3", "130");
    policy("00000911", {{"status", "8"}, {"lidtipe", "4"}});
    // All the policies get the same two claims and one dependant, so different counts come from
    // the rule. Steady policies show both claims and the others one; the policy changed inside the
    // period shows 3 dependants, which is the member's aantafh and not the single row inserted
    // here.
    for (const Case& c : cases) {
        const QString lidno = QString::fromLatin1(c.lidno);
        claim(lidno, {2014, 6, 1});
        claim(lidno, {2016, 6, 1});
        dependant(lidno, "Kid", "2", "ACTIVE", {2016, 1, 1});
    }
    press("Button711");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const std::map<QString, QStringList> got = exported();
    for (const Case& c : cases) {
        const auto it = got.find(c.lidno);
        // The unlisted cases must be passed over before the iterator is used, as it points at no
        // line for them.
        if (!c.line) {
            EXPECT_TRUE(it == got.end()) << c.why;
            continue;
        }
        ASSERT_TRUE(it != got.end()) << c.why;
        const QStringList& f = it->second;
        EXPECT_EQ(QStringList({f[1], f[2], f[16], f[17], f[6]}).join(':'), c.line) << c.why;
    }
    // Unlike the two insurer files, which leave the access log empty, this export writes one audit
    // row.
    EXPECT_EQ(auditCount("Report, Policies : All Active Members."), 1);
    EXPECT_EQ(s().Edit6.text(), "00000911");
    // Eleven policies were inserted and six are listed, so the nine shown is neither: it counts
    // the policies read, some of which the rule then drops.
    EXPECT_EQ(s().Edit8.text(), "9 of 9");
    EXPECT_EQ(runs(), "depen types:Finished:0:-");
}

// Takes the fields that the test before leaves out: cover, dates, entry age and the eight counts
// at the end of the line.
TEST_F(DependantTypesTest, WritesTheCoverDatesEntryAgeAndTheDependantsByRelation)
{
    policy("00001001", {{"lidtipe", "2"}, {"betmet", "10"}});
    policy("00001002", {{"lidtipe", "4"}});
    // gebdat and datadr are the same day, yet the line shows that day in two forms, 05/03/1960 and
    // 5/3/1960. The entry age of 55 is the whole years from then to 1 May 2015, when the member
    // joined.
    policy("00001003", {{"gebdat", QDate(1960, 3, 5)}, {"datadr", QDate(1960, 3, 5)}});
    dependant("00001003", "One", "2");
    dependant("00001003", "Two", "2", "RE-JOINED");
    dependant("00001003", "Wife", "1", "CANCELLED");
    dependant("00001003", "Mother", "5", "ACTIVE", {2017, 6, 1});
    dependant("00001003", "Cousin", "9");
    press("Button711");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList all = lines(kExport);
    ASSERT_EQ(all.size(), 4);
    // The last eight fields count dependants by relation, codes 1 to 8 in order. 0,2,0,0,1,0,0,0
    // means no spouse, as she is cancelled, two children, one of them re-joined, and one parent,
    // counted although she joined after the end. Relation 9 has no field of its own.
    EXPECT_EQ(all[3], "00001003 , AA Plan A Economy , ACTIVE , JP , Mokoena , 8001015009087 , 3 , Mine Workers , "
                      "PO Box 12 , 12 Long St , Korvash , 0157 ,  , Cash , 05/03/1960,28/02/2018,150,0,6000,5/3/1960,"
                      "55,0,2,0,0,1,0,0,0");
    std::map<QString, QStringList> got = exported();
    EXPECT_EQ(got["00001001"].value(13), "Pensioners");
    EXPECT_EQ(got["00001001"].value(18), "10000") << "BB Plan B Luxury paid by pensioners";
    EXPECT_EQ(got["00001002"].value(1), "4");
    // A plan without a text also has no cover amount; the field then holds twenty-four zeros, not
    // a single 0 or nothing.
    EXPECT_EQ(got["00001002"].value(18), QString(24, '0'));
    EXPECT_EQ(QStringList(got["00001002"].mid(21)).join(','), "0,0,0,0,0,0,0,0");
}

/** The all-active rule's output as a test sees it: the lines, and the member read before each pause. */
class RecordedOutput final : public reports::AllActiveOutput
{
public:
    void total(qint64) override {}
    // Remembers the policy being read, so that a later pause can be put down to it. This works
    // because the rule reports a policy before it pauses on it.
    void policyRead(const QString& lidno) override { m_last = lidno; }
    void line(const QString& text) override { lines << text; }
    // Only notes the pause, as in "00001114:1000", and returns at once, so the test does not wait
    // the seconds a real run would.
    void pause(int milliseconds) override { pausedAt << QStringLiteral("%1:%2").arg(m_last).arg(milliseconds); }
    void keepAwake() override {}
    void repaint() override {}

    QStringList lines, pausedAt;

private:
    QString m_last;
};

TEST_F(DependantTypesTest, TheExportIsTheReportsRuleWithItsOwnPausesAndEightMoreFields)
{
    // Twelve steady policies, then (counter 25) one not listed, a changed one whose status test lands on 29,
    // one not listed, and three changed ones, the last landing on 39; then two fully paid up on the end day
    // by their movements, which only the report lists.
    for (int i = 1; i <= 12; ++i)
        policy(QStringLiteral("000011%1").arg(i, 2, 10, QLatin1Char('0')));
    // Cancelled a year before the period with no movement, so neither the report nor the export
    // lists it. It still takes its turn in the reading, which is why it stands between the changed
    // policies.
    const auto ended = [&](const char* lidno) { policy(lidno, {{"status", "6"}, {"datadr", QDate(2016, 1, 1)}}); };
    // Active today with a single movement inside the period, which makes it a changed policy and
    // not a steady one.
    const auto changed = [&](const char* lidno) {
        policy(lidno);
        move(lidno, "3", {2017, 1, 15}, "9", "140");
    };
    ended("00001113");
    changed("00001114");
    ended("00001115");
    changed("00001116");
    changed("00001117");
    changed("00001118");
    // Fully paid up on the end day by their movements: one cancelled today, one changed.
    policy("00001119", {{"status", "6"}, {"datadr", QDate(2017, 3, 1)}});
    move("00001119", "3", {2017, 3, 1}, "4", "130");
    policy("00001120");
    move("00001120", "3", {2017, 2, 10}, "4", "140");

    struct Case
    {
        const char* why;
        reports::AllActiveRule rule;
        QStringList pausedAt;
        int fields;
        int listed;
        QString lastListed;
    } cases[] = {
        {"the report", {}, {"00001114:1000", "00001118:1000"}, 21, 18, "00001120"},
        {"the export", {29, true, false, 5000}, {"00001114:1000", "00001114:1000"}, 29, 16, "00001118"},
        {"the export in chunks of 4", {29, true, false, 4}, {"00001114:1000", "00001114:1000"}, 29, 16, "00001118"},
    };
    const reports::ReportScreen& r = *form.Report;
    for (const Case& c : cases) {
        RecordedOutput out;
        // The rule is called directly with the recorder as its output, so no file or button is
        // involved. The start is passed as a date but the end with its time, as the 09:00 on the
        // end day counts.
        reports::WriteAllActive(db(), form.login.aformat, r.ActiveFrom.date(), r.ActiveTo.dateTime(), out, c.rule);
        EXPECT_EQ(out.pausedAt, c.pausedAt) << c.why;
        ASSERT_EQ(out.lines.size(), 1 + c.listed) << c.why;
        EXPECT_EQ(out.lines[0], reports::AllActiveHeader()) << c.why;
        EXPECT_TRUE(out.lines.last().startsWith(c.lastListed + " , ")) << c.why << out.lines.last().toStdString();
        for (const QString& l : out.lines.mid(1)) {
            // Fifteen fields joined by " , ", the fifteenth and the rest by ",".
            const QStringList first = l.split(QStringLiteral(" , "));
            // An ASSERT, because the sum below relies on these fifteen pieces: the last one splits
            // into 7 for the report's 21 fields and into 15 for the export's 29.
            ASSERT_EQ(first.size(), 15) << c.why << l.toStdString();
            EXPECT_EQ(14 + first.last().split(',').size(), c.fields) << c.why << l.toStdString();
        }
    }
}

// The file name goes no finer than the second, so another all-active file may already hold it. The
// file there must keep its bytes, and the export goes to the same name with -2 before the
// extension. The insurer's two files, in contrast, have fixed names and are replaced.
TEST_F(DependantTypesTest, NeverReplacesAnAllActiveFileOfTheSameSecond)
{
    QFile bordereau(form.paths().toLocal(kExport));
    ASSERT_TRUE(bordereau.open(QIODevice::WriteOnly));
    bordereau.write("the bordereau of this second\r\n");
    bordereau.close();
    policy("00001201");
    press("Button711");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(bytes(kExport), "the bordereau of this second\r\n");
    EXPECT_EQ(lines("c:\\reports\\AllActive_3_7_14-5-9-2.csv").size(), 2);
}

// Covers two ways of colliding, for each of the three kinds: a start from another machine while a
// run is under way, and two starts at the same moment.
TEST_F(DependantTypesTest, ASecondWorkstationsStartOfAnyOfTheRunsIsRefusedWhileItRuns)
{
    policy("00001301");
    struct Case
    {
        const char* button;
        const char* kind;
    } cases[] = {{"Button711", "depen types"}, {"Button713", "tarvik new"}, {"Button720", "sample csv tarvik"}};
    for (const Case& c : cases) {
        QStringList refusals;
        // The callback fires from inside the press, when the run repaints the screen, so the
        // second start meets a run still going. It opens a connection of its own, as a second
        // workstation would.
        desktop.duringRepaint([&] {
            data::Connection other(params());
            refusals << admin::StartAdminRun(other, c.kind, "bob", testsupport::kOtherMac).refusal;
        });
        press(c.button);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        ASSERT_EQ(refusals.size(), 1) << c.kind;
        // The refusal names the machine holding the run, this form's mymac and not the one asking.
        // The time after "since" is left out of the comparison.
        EXPECT_TRUE(refusals[0].startsWith(
            QStringLiteral("%1 is already running on %2 since ").arg(c.kind, form.login.mymac)))
            << refusals[0].toStdString();

        const QString kind = QString::fromLatin1(c.kind);
        // By now the button's run has ended and no longer blocks the kind, so one of the two
        // starts must succeed, and only one. The test does not finish the run that wins; the next
        // case is not held up, as it uses another kind.
        const int started = testsupport::CountAtOnce(params(), 2, [&kind](data::Connection& db, int i) {
            return admin::StartAdminRun(db, kind, "op", QStringLiteral("mac-%1").arg(i)).runId.has_value();
        });
        EXPECT_EQ(started, 1) << c.kind;
    }
}

// A spreadsheet may trim blanks or change dates on loading, so this checks what a user would see
// in the cells.
TEST_F(DependantTypesTest, CalcReadsEachFileWithItsFieldsAndBlanksIntact)
{
    policy("00001401", {{"betmet", "3"}, {"email", "jp@example.com"}});
    dependant("00001401", "Kid");
    press("Button713");
    press("Button720");
    press("Button711");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const std::vector<testsupport::CalcRows> read = testsupport::readBackWithCalc(
        {form.paths().toLocal(kList), form.paths().toLocal(kLoad), form.paths().toLocal(kExport)});
    ASSERT_EQ(read.size(), 3u);
    // Empty cells at the end of a row are dropped before counting, so that a row padded to the
    // width of a longer one is measured by what it holds. The load file's last field is a blank,
    // not empty, and so still counts towards the forty-five.
    const auto used = [](QStringList row) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        return row;
    };
    ASSERT_EQ(read[0].size(), 3u);
    for (const QStringList& row : read[0])
        EXPECT_EQ(used(row).size(), 11) << row.join('|').toStdString();
    EXPECT_EQ(read[0][1][1], "Main Member");
    ASSERT_EQ(read[1].size(), 2u);
    for (const QStringList& row : read[1]) {
        ASSERT_EQ(used(row).size(), 45) << row.join('|').toStdString();
        EXPECT_EQ(row[3], " SCH-7 ");
        EXPECT_EQ(row[21], " VlmRiskId ");
        EXPECT_EQ(row[35], "  ");
        EXPECT_EQ(row[44], " ");
    }
    EXPECT_EQ(read[1][0][17], " M ");
    EXPECT_EQ(read[1][1][17], " C ");
    ASSERT_EQ(read[2].size(), 2u);
    // The header has eight names fewer than the lines have fields: the counts by relation at the
    // end have no heading.
    EXPECT_EQ(used(read[2][0]).size(), 21) << "the header names 21 fields";
    EXPECT_EQ(used(read[2][1]).size(), 29);
    // The export's " , " is split at the comma alone here, so its blanks stay in the cells: one
    // after the number, and one before the date in the fifteenth field.
    EXPECT_EQ(read[2][1][0], "00001401 ");
    EXPECT_EQ(read[2][1][14], " 01/05/2015");
}

} // namespace
