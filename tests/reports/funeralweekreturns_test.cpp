// "Funerals Week Ending :" of the Branch run: the week's bounds, whose
// branches an operator sees, policy and cash funerals in their sheets and
// the policy file with every column in its place, the repatriation amount,
// an empty week and a missing folder. Against the real server on the fake
// clock; the workbook read back by openpyxl and LibreOffice, the files by
// Calc.

#include "reports/funeralweekreturns.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"
#include "support/reportlines.h"
#include "support/xlsxreadback.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace weekreturns_test {
namespace {

using reports::ReportScreen;
using reports::RunKind;

/** The run is at 10:20:30 on Monday 17 March 2025; the week chosen ends on Friday 14 March. */
const QDateTime kRunAt(QDate(2025, 3, 17), QTime(10, 20, 30));
const QDate kFriday(2025, 3, 14);
// All three names are built from kRunAt: month and day without leading zeros, and for the workbook
// also the time as 10-20-30. A change to kRunAt has to be carried into them by hand.
const QString kWorkbook = QStringLiteral("c:\\reports\\FuneralLastWeek_3_17_10-20-30.xlsx");
// Whatever its name suggests, this file takes the lines of policy funerals; a cash funeral leaves
// it with its header alone.
const QString kPolicyFile = QStringLiteral("c:\\reports\\FuneralLastWeek_cash3_17.csv");
const QString kPolFile = QStringLiteral("c:\\reports\\FuneralLastWeek_Pol3_17.csv");
const QString kPolHeader = QStringLiteral("Auth No , Member , Deceased , Date , Amount , Mortuary ,");
// SetUp stores this as inst_naam, and the tests build the policy type from it: "Aurelon Policy"
// marks a policy funeral.
const QString kInsurer = QStringLiteral("Aurelon");

// The position in the list is the column on the sheet, counted from 1: "Deceased" is 8, "Amount"
// 10 and "Repatriation" 53. The empty text holds column 44, which has no heading.
const QStringList kPolicyHeadings = {
    "User", "Date Done", "Member", "Policy Type", "Branch", "Body Nr", "Auth No", "Deceased", "Date Death",
    "Amount", "Mortuary Nr", "Transport Cost", "Funeral Veh Cost", "Vehicle", "Coffin Price", "Coffin Type",
    "Cremation", "Tent Chairs", "P/A System", "Toilet", "Mortuary Fee", "Lowering Device", "Grave Tent",
    "Programmes", "Flowers", "Flowers Desc", "Shroud", "Shroud Cost", "TombStone", "TombStone No", "Wooden Cross",
    "Body Bag", "Blanket", "Admin Fee", "Handling Fee", "Service Fee", "Grocery Money", "Cash For Tent",
    "Coffin Stand", "Vat", "Commision", "Auth By", "Auth Date", "", "Booking Vehicle", "Booking Lowering",
    "Booking Tent", "Booking Gazebo", "Booking High Stands", "Coffin Upgrade", "Coffin Upgrade Amount",
    "Upgrade Total", "Repatriation"};
// There is no "Policy Type" here, so the columns after "Member" sit one further left than on the
// policy sheet: "Deceased" is 7, not 8. The three empty texts, columns 42 to 44, bring "Booking
// Vehicle" back to column 45, the same as on the policy sheet.
const QStringList kCashHeadings = {
    "User", "Date Done", "Member", "Branch", "Body Nr", "Auth No", "Deceased", "Date Death", "Amount",
    "Mortuary Nr", "Transport Cost", "Funeral Veh Cost", "Vehicle", "Coffin Price", "Coffin Type", "Cremation",
    "Tent Chairs", "P/A System", "Toilet", "Mortuary Fee", "Lowering Device", "Grave Tent", "Programmes",
    "Flowers", "TombStone", "Shroud", "Shroud Cost", "Wooden Cross", "Body Bag", "Blanket", "Telephone",
    "Admin Fee", "Handling Fee", "Service Fee", "After Hours", "Body Preperation", "Coffin Stand", "Vat",
    "Commision", "Auth By", "Auth Date", "", "", "", "Booking Vehicle", "Booking Lowering", "Booking Tent",
    "Booking Gazebo", "Booking High Stands", "Coffin Upgrade", "Coffin Upgrade Amount", "Upgrade Total"};

/** The text columns of a funeral, each holding a value of its own: "v-" and the column's name. */
const QStringList kTextColumns = {
    "user", "lidno", "memtype", "bodytag", "AuthNo", "Rec1Nr", "decname", "mortno", "transAmount", "vehcost",
    "VehReg", "Cofcost", "coffin", "cremfee", "tentchaircost", "publiccost", "ToiletCost", "MortCost",
    "LowerCost", "Gravetentcost", "ProgCost", "FlowerCost", "FlowerDesc", "Shroud", "ShroudCost", "StoneCost",
    "StoneDesc", "crosscost", "bodybagcost", "blanketcost", "admincost", "handlingcost", "ServiceCost",
    "groceryCost", "ahInCost", "ahOutCost", "PrepareCost", "preparebody", "Cofstandcost", "vat", "funcomm",
    "Authby", "bnveh", "bnlow", "bntent", "bngaz", "bnhig", "cofupname", "cofupam", "upgradetot"};

// v("vat") gives "v-vat". As no two columns share a value, two columns swapped in the report show
// up as a mismatch instead of passing unnoticed.
QString v(const char* column) { return QStringLiteral("v-") + QString::fromLatin1(column); }

/**
 * "ann" of Head Office with every right, on the Branch tab at kRunAt,
 * "c:\reports\" made, the insurer "Aurelon", the week ending kFriday,
 * only "Funerals Week Ending :" ticked.
 */
class FuneralWeekTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the rest would go on without a usable database.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        // The table is emptied first so that the insurer's row is the only one and the name the
        // report reads is certain.
        exec("DELETE FROM install");
        insert("install", {{"inst_naam", kInsurer}});
        // The clock has to be set before a run, because the file names the tests look for come
        // from this moment.
        desktop.fakeClock().set(kRunAt);
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabBranch);
        s.FunDay2.setDate(kFriday);
        // Each row of the table points to its check box as a member of the screen. All are cleared
        // first and the one wanted is ticked afterwards; the other way round, the loop could clear
        // it again.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Branch))
            (s.*row.box).setChecked(false);
        s.FunLastWeek.setChecked(true);
    }

    /** A funeral buried at this moment ("yyyy/M/d H:m:s"); the other values the test's own. */
    qint64 funeral(const QString& lowered, std::vector<testsupport::Cell> cells = {})
    {
        // By default a funeral is a cash one of Dravell, so a test that names no funtype finds its
        // rows on the second sheet.
        std::vector<testsupport::Cell> all = {{"branch", "Dravell"}, {"funtype", "Cash Funeral"},
                                              {"lowerdate", QDateTime::fromString(lowered, "yyyy/M/d H:m:s")}};
        // A cell of the test's replaces the default of its column.
        for (testsupport::Cell& c : cells) {
            // Column names are compared without regard to case, so a test's value takes the place
            // of the default rather than naming the same column twice in one insert. A null given
            // for lowerdate replaces the date in the same way.
            bool replaced = false;
            for (testsupport::Cell& d : all)
                if (d.column.compare(c.column, Qt::CaseInsensitive) == 0) {
                    d = c;
                    replaced = true;
                }
            if (!replaced)
                all.push_back(c);
        }
        return insertAll("funeral", all);
    }
    /** A funeral whose every column the report reads holds a value of its own. */
    qint64 fullFuneral(const QString& funtype)
    {
        // These columns are dates, the type and the amount, which need real values instead of a
        // "v-" text. The amount 17000.00 is one of those that bring a repatriation, so column 53
        // of the policy sheet is filled too.
        std::vector<testsupport::Cell> cells = {{"funtype", funtype},
                                                {"datedone", "2025/3/10 9:5:7"},
                                                {"deathDate", QDate(2025, 3, 2)},
                                                {"authdate", QDateTime(QDate(2025, 3, 11), QTime(14, 30, 0))},
                                                {"invAmount", "17000.00"}};
        for (const QString& c : kTextColumns)
            cells.push_back({c, v(c.toLatin1().constData())});
        // 12 March lies well inside the week, so the row is picked up whatever the exact bounds
        // are. The branch stays the default Dravell, which a user of Head Office also sees.
        return funeral("2025/3/12 10:0:0", cells);
    }

    void run()
    {
        // Messages of an earlier run are dropped, so that the errors a test looks at afterwards
        // belong to this run alone. That matters where one test runs the report several times.
        desktop.clearMessages();
        s.Button156.click();
    }
    QStringList fileLines(const QString& windowsName) const { return testsupport::ReportLines(paths, windowsName); }
    // The sheet of policy funerals comes first, at index 0, and the cash sheet second, at index 1.
    std::vector<testsupport::ReadSheet> sheets() const { return testsupport::readBackWorkbook(paths.toLocal(kWorkbook)); }
    /** The "Deceased" cells of a sheet's funeral rows (column 8 on the policy sheet, 7 on the cash sheet). */
    static QStringList deceased(const testsupport::ReadSheet& sheet, int column)
    {
        QStringList out;
        // Row 1 holds the titles and row 3 the headings, so funerals begin in row 5. On a sheet
        // without funerals lastRow() is 3, the loop does not start and the list is empty.
        for (int r = 5; r <= sheet.lastRow(); ++r)
            out << sheet.cell(r, column);
        return out;
    }

    ReportScreen& s = *form.Report;
};

TEST_F(FuneralWeekTest, the_week_runs_from_after_00_01_seven_days_before_to_before_23_59_on_the_day)
{
    // Both bounds are exclusive: 00:01:00 on 7 March is out and 00:01:01 is in, while 23:58:00 on
    // 14 March is in and 23:59:00 is out. The last minute of the Friday therefore belongs to no
    // part of this week.
    const struct
    {
        const char* lowered;
        bool in;
    } cases[] = {
        {"2025/3/6 12:0:0", false}, {"2025/3/7 0:1:0", false},  {"2025/3/7 0:1:1", true},
        {"2025/3/7 0:5:0", true},   {"2025/3/10 8:0:0", true},  {"2025/3/14 23:58:0", true},
        {"2025/3/14 23:59:0", false}, {"2025/3/14 23:59:30", false}, {"2025/3/15 9:0:0", false},
    };
    QStringList want;
    for (const auto& c : cases) {
        // The date text doubles as the name of the deceased, so a failing comparison shows at once
        // which moment was wrongly taken or left out.
        funeral(c.lowered, {{"decname", c.lowered}});
        if (c.in)
            want << c.lowered;
    }
    // The null replaces the default lowerdate. Such a funeral falls in no week and must not
    // appear, although its other values are like those of the rest.
    funeral("2025/3/10 8:0:0", {{"decname", "no lowering"}, {"lowerdate", data::null}});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const auto got = sheets();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(deceased(got[1], 7), want);
    EXPECT_TRUE(deceased(got[0], 8).isEmpty());
}

TEST_F(FuneralWeekTest, one_branch_sees_its_own_funerals_and_head_office_finance_and_workshop_every_branch)
{
    funeral("2025/3/10 8:0:0", {{"branch", "Korvash"}, {"decname", "K"}});
    funeral("2025/3/10 9:0:0", {{"branch", "Dravell"}, {"decname", "D"}});
    funeral("2025/3/10 10:0:0", {{"branch", "Fenrock"}, {"decname", "F"}});
    // The branch names with full sight match in any case, as "head office" and "HEAD OFFICE" show,
    // but not with a trailing blank: "Head Office " counts as an ordinary branch, one that has no
    // funerals. Saltrey has none either and still gets both sheets.
    const struct
    {
        const char* branch;
        QStringList seen;
    } cases[] = {
        {"Korvash", {"K"}},           {"Dravell", {"D"}},           {"Saltrey", {}},
        {"head office", {"K", "D", "F"}}, {"HEAD OFFICE", {"K", "D", "F"}}, {"Finance", {"K", "D", "F"}},
        {"workshop", {"K", "D", "F"}}, {"Head Office ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        // Only the user's branch changes between the runs. The clock is not set again, so each run
        // writes the workbook under the same name and sheets() reads the latest one.
        form.login.UserBranch = QString::fromLatin1(c.branch);
        run();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        const auto got = sheets();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(deceased(got[1], 7), c.seen);
        // The title repeats the user's branch letter for letter, with its case and its trailing
        // blank, and not the branch of the funerals listed.
        EXPECT_EQ(got[0].cell(1, 1), QStringLiteral("Branch : ") + c.branch);
        EXPECT_EQ(got[1].cell(1, 1), QStringLiteral("Branch : ") + c.branch);
    }
}

TEST_F(FuneralWeekTest, a_policy_funeral_fills_its_53_columns_and_a_policy_line_named_value_by_value)
{
    fullFuneral(kInsurer + " Policy");
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const auto got = sheets();
    ASSERT_EQ(got.size(), 2u);
    const testsupport::ReadSheet& members = got[0];
    EXPECT_EQ(members.row(3, 53), kPolicyHeadings);
    // The list follows the headings place by place. The empty texts stand for column 38, "Cash For
    // Tent", and for the unnamed column 44; leaving one out would shift every value after it.
    const QStringList want = {
        v("user"), "10/03/2025 09:05:07", v("lidno"), v("memtype"), "Dravell", v("bodytag"), v("AuthNo"),
        v("decname"), "02/03/2025", "17000", v("mortno"), v("transAmount"), v("vehcost"), v("VehReg"),
        v("Cofcost"), v("coffin"), v("cremfee"), v("tentchaircost"), v("publiccost"), v("ToiletCost"),
        v("MortCost"), v("LowerCost"), v("Gravetentcost"), v("ProgCost"), v("FlowerCost"), v("FlowerDesc"),
        v("Shroud"), v("ShroudCost"), v("StoneCost"), v("StoneDesc"), v("crosscost"), v("bodybagcost"),
        v("blanketcost"), v("admincost"), v("handlingcost"), v("ServiceCost"), v("groceryCost"), "",
        v("Cofstandcost"), v("vat"), v("funcomm"), v("Authby"), "11/03/2025 14:30:00", "", v("bnveh"), v("bnlow"),
        v("bntent"), v("bngaz"), v("bnhig"), v("cofupname"), v("cofupam"), v("upgradetot"), "4385.97"};
    // One column more than the 53 is read, to prove that nothing is written to the right of
    // "Repatriation".
    EXPECT_EQ(members.row(5, 54), want + QStringList{""});
    // Dates as dates and amounts as numbers, so a sum over a column adds up; codes stay text.
    EXPECT_EQ(members.type(5, 2), "date");
    // Column 9, the date of death, has no time of day, yet it has to arrive as a date just as
    // column 2 does with its time.
    EXPECT_EQ(members.type(5, 9), "date");
    EXPECT_EQ(members.type(5, 10), "number");
    EXPECT_EQ(members.type(5, 53), "number");
    EXPECT_EQ(members.type(5, 3), "text");
    EXPECT_EQ(members.type(5, 12), "text") << "a cost that is no number keeps its text";
    EXPECT_EQ(members.lastRow(), 5);
    // A last row of 3 means that the sheet holds its headings and no funeral.
    EXPECT_EQ(got[1].lastRow(), 3) << "a policy funeral is not a cash one";

    // Each value of the policy line under the name of what it is.
    const QStringList lines = fileLines(kPolicyFile);
    ASSERT_EQ(lines.size(), 2);
    // Names and values are cut at the same " , " and compared as whole lists, so a value missing
    // from the middle of the line shows as a shift under the names.
    const QStringList names = lines[0].split(" , ");
    const QStringList values = lines[1].split(" , ");
    const QStringList wantNames = {
        "Auth No", "Deceased", "Date", "Amount", "Body Tag", "Transport", "Vehicle", "Coffin Price", "Coffin",
        "Cremation", "Tent Chairs", "P/A System", "Toilet", "Mortuary Fee", "Lowering Device", "Programmes",
        "Flowers", "Flowers Desc", "TombStone", "TombStone No", "Shroud", "Wooden Cross", "Bodybag", "Blanket",
        "Telephone", "Admin Fee", "Handling Fee", "Service Fee", "After Hours In", "After Hours Out",
        "Body Preparation", "Coffin Stand"};
    // The empty texts keep the places of "Cremation" and "Telephone", so that the later values
    // stay under their own names. The amount is the stored text "17000.00" here, where the sheet
    // holds the number 17000.
    const QStringList wantValues = {
        v("AuthNo"), v("decname"), "02/03/2025", "17000.00", v("mortno"), v("transAmount"), v("VehReg"),
        v("Cofcost"), v("coffin"), "", v("tentchaircost"), v("publiccost"), v("ToiletCost"), v("MortCost"),
        v("LowerCost"), v("ProgCost"), v("FlowerCost"), v("FlowerDesc"), v("StoneCost"), v("StoneDesc"),
        v("ShroudCost"), v("crosscost"), v("bodybagcost"), v("blanketcost"), "", v("admincost"),
        v("handlingcost"), v("ServiceCost"), v("ahInCost"), v("ahOutCost"), v("PrepareCost"), v("Cofstandcost")};
    EXPECT_EQ(names, wantNames);
    EXPECT_EQ(values, wantValues);
    // The literal names above fix the header once; the other tests can then compare with
    // WeekPolicyFileHeader() instead of repeating them.
    EXPECT_EQ(reports::WeekPolicyFileHeader(), lines[0]);
    EXPECT_EQ(fileLines(kPolFile), QStringList{kPolHeader}) << "the Pol file keeps its header alone";
    EXPECT_EQ(auditCount("Report, Branch : Funeral last week."), 1);
}

TEST_F(FuneralWeekTest, a_cash_funeral_fills_its_52_columns_with_the_flowers_and_the_stone_under_their_names)
{
    fullFuneral("Cash Funeral");
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const auto got = sheets();
    ASSERT_EQ(got.size(), 2u);
    const testsupport::ReadSheet& cash = got[1];
    // The 53rd cell is read as well, to show that the cash sheet has no "Repatriation" heading.
    EXPECT_EQ(cash.row(3, 53), kCashHeadings + QStringList{""});
    // "Auth No" is filled from Rec1Nr here, where the policy sheet takes AuthNo. "After Hours"
    // comes from ahOutCost and "Body Preperation" from preparebody. Column 31, "Telephone", stays
    // empty, as do the unnamed columns 42 to 44.
    const QStringList want = {
        v("user"), "10/03/2025 09:05:07", v("lidno"), "Dravell", v("bodytag"), v("Rec1Nr"), v("decname"),
        "02/03/2025", "17000", v("mortno"), v("transAmount"), v("vehcost"), v("VehReg"), v("Cofcost"),
        v("coffin"), v("cremfee"), v("tentchaircost"), v("publiccost"), v("ToiletCost"), v("MortCost"),
        v("LowerCost"), v("Gravetentcost"), v("ProgCost"), v("FlowerCost"), v("StoneCost"), v("Shroud"),
        v("ShroudCost"), v("crosscost"), v("bodybagcost"), v("blanketcost"), "", v("admincost"), v("handlingcost"),
        v("ServiceCost"), v("ahOutCost"), v("preparebody"), v("Cofstandcost"), v("vat"), v("funcomm"), v("Authby"),
        "11/03/2025 14:30:00", "", "", "", v("bnveh"), v("bnlow"), v("bntent"), v("bngaz"), v("bnhig"),
        v("cofupname"), v("cofupam"), v("upgradetot"), ""};
    EXPECT_EQ(cash.row(5, 53), want) << "no repatriation on a cash funeral";
    EXPECT_EQ(got[0].lastRow(), 3);
    EXPECT_EQ(fileLines(kPolicyFile), QStringList{reports::WeekPolicyFileHeader()})
        << "a cash funeral never reaches the policy file";
}

TEST_F(FuneralWeekTest, a_policy_funeral_is_the_insurers_name_and_policy_exactly_each_sheet_counting_its_rows)
{
    // The type must equal "Aurelon Policy" to the letter. Another case, a trailing blank, the bare
    // name or an empty type all make a cash funeral, so no row is lost between the two sheets.
    const struct
    {
        const char* funtype;
        const char* deceased;
        bool policy;
    } cases[] = {
        {"Cash Funeral", "cash 1", false},     {"Aurelon Policy", "policy 1", true},
        {"aurelon policy", "lower case", false}, {"Aurelon Policy ", "trailing blank", false},
        {"Aurelon", "name only", false},       {"Aurelon Policy", "policy 2", true},
        {"", "no type", false},
    };
    QStringList policies;
    QStringList cash;
    for (const auto& c : cases) {
        // AuthNo and the deceased get the same text, which is why a line of the policy file for
        // the first policy begins "policy 1 , policy 1 , ".
        funeral("2025/3/11 9:0:0", {{"funtype", c.funtype}, {"decname", c.deceased}, {"AuthNo", c.deceased}});
        (c.policy ? policies : cash) << c.deceased;
    }
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const auto got = sheets();
    ASSERT_EQ(got.size(), 2u);
    // deceased() also returns empty cells, so a gap would fail here. The policies are the second
    // and the sixth funeral entered, yet they stand in rows 5 and 6 of their sheet.
    EXPECT_EQ(deceased(got[0], 8), policies);
    EXPECT_EQ(deceased(got[1], 7), cash);
    const QStringList lines = fileLines(kPolicyFile);
    // The header and the two policy funerals make three lines.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("policy 1 , policy 1 , ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("policy 2 , policy 2 , ")) << lines[2].toStdString();
}

TEST(WeekRepatriation, only_the_four_exact_amount_texts_are_repatriated)
{
    // The text is compared, not its value. One leading blank is accepted, but two are not, nor is
    // a trailing one, and "17000" without its decimals gives nothing.
    const struct
    {
        const char* amount;
        const char* shown;
    } cases[] = {
        {"17000.00", "4385.97"}, {"12000.00", "4385.97"}, {" 12000.00", "4385.97"}, {" 17000.00", "4385.97"},
        {"17000", ""},           {"17000.50", ""},        {"17000.00 ", ""},        {"  17000.00", ""},
        {"12000", ""},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::WeekRepatriation(c.amount), c.shown) << '"' << c.amount << '"';
}

TEST_F(FuneralWeekTest, repatriation_shows_on_the_policy_sheet_for_the_exact_amount_texts)
{
    // The first two amounts are the same number and differ only as texts, so they show that the
    // decision cannot come from the figure on the sheet.
    funeral("2025/3/11 9:0:0", {{"funtype", "Aurelon Policy"}, {"invAmount", "17000.00"}});
    funeral("2025/3/11 9:0:0", {{"funtype", "Aurelon Policy"}, {"invAmount", "17000"}});
    funeral("2025/3/11 9:0:0", {{"funtype", "Aurelon Policy"}, {"invAmount", "17000.50"}});
    funeral("2025/3/11 9:0:0", {{"funtype", "Aurelon Policy"}, {"invAmount", " 12000.00"}});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const auto got = sheets();
    ASSERT_EQ(got.size(), 2u);
    QStringList shown;
    // Four funerals fill rows 5 to 8. Column 10 is the amount and column 53 the repatriation,
    // joined so that one comparison covers both: "17000.50" becomes "17000.5 -> " with nothing
    // after the arrow.
    for (int r = 5; r <= 8; ++r)
        shown << got[0].cell(r, 10) + " -> " + got[0].cell(r, 53);
    // The amounts are numbers on the sheet; the test of the text is made on the stored text.
    EXPECT_EQ(shown, (QStringList{"17000 -> 4385.97", "17000 -> ", "17000.5 -> ", "12000 -> 4385.97"}));
}

TEST_F(FuneralWeekTest, an_empty_week_gives_two_landscape_sheets_of_rows_1_and_3_and_two_files_of_headers)
{
    // The table is not empty, but its one funeral is lowered after the week has ended, so the test
    // covers the selection and not merely a missing row.
    funeral("2025/3/20 9:0:0", {{"decname", "next week"}});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const auto got = sheets();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].title, "Sheet1");
    EXPECT_EQ(got[1].title, "Sheet2");
    for (const testsupport::ReadSheet& sheet : got) {
        SCOPED_TRACE(sheet.title.toStdString());
        EXPECT_EQ(sheet.orientation, "landscape");
        EXPECT_EQ(sheet.lastRow(), 3);
        EXPECT_EQ(sheet.cell(1, 1), "Branch : Head Office");
        // Every filled cell is looked at, with its row and column as the key. Only row 3 and the
        // two titles, in columns 1 and 5 of row 1, may hold anything, so a stray value anywhere
        // else is reported with its place.
        for (const auto& [at, text] : sheet.cells)
            EXPECT_TRUE(at.first == 3 || (at.first == 1 && (at.second == 1 || at.second == 5)))
                << at.first << "," << at.second << " " << text.toStdString();
    }
    EXPECT_EQ(got[0].cell(1, 5), "Members Weekly Returns");
    EXPECT_EQ(got[1].cell(1, 5), "Cash Weekly Returns");
    EXPECT_EQ(got[0].row(3, 53), kPolicyHeadings);

    EXPECT_EQ(fileLines(kPolicyFile), QStringList{reports::WeekPolicyFileHeader()});
    EXPECT_EQ(fileLines(kPolFile), QStringList{kPolHeader});
    // The workbook is the only file opened for the operator; the two csv files are written without
    // being shown.
    EXPECT_EQ(desktop.openedFiles(), QStringList{paths.toLocal(kWorkbook)});
    EXPECT_EQ(auditCount("Report, Branch : Funeral last week."), 1);
    // Together with the line above, this shows that the run leaves exactly one audit row and no
    // other entry beside it.
    EXPECT_EQ(rowCount("accesslog"), 1);
}

TEST_F(FuneralWeekTest, libreoffice_reads_the_workbook_and_the_files_as_written)
{
    funeral("2025/3/11 9:0:0", {{"funtype", "Aurelon Policy"}, {"decname", "Dube"}, {"AuthNo", "A7"},
                                {"deathDate", QDate(2025, 3, 1)}, {"invAmount", "12000.00"}});
    // The second funeral is a cash one. It belongs to the second sheet, so neither the exported
    // first sheet nor the policy file may show it.
    funeral("2025/3/12 9:0:0", {{"decname", "Mokoena"}, {"Rec1Nr", "R55"}});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // Calc opens the workbook on its first sheet, the members' returns.
    const QByteArray csv =
        testsupport::convertWithLibreOffice(paths.toLocal(kWorkbook), "csv:Text - txt - csv (StarCalc):44,34,76", "csv");
    // Skipping empty parts removes only what follows the last line break. The blank rows 2 and 4
    // of the sheet are exported as lines of commas, so they survive and five rows remain.
    const QStringList rows = QString::fromUtf8(csv).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].section(',', 0, 0), "Branch : Head Office");
    EXPECT_EQ(rows[0].section(',', 4, 4), "Members Weekly Returns");
    EXPECT_EQ(QString(rows[1]).remove(','), "");
    EXPECT_EQ(rows[2].section(',', 0, 1), "User,Date Done");
    EXPECT_EQ(QString(rows[3]).remove(','), "");
    // section() counts from 0, so fields 6 to 9 are columns 7 to 10: number, deceased, date of
    // death and amount.
    EXPECT_EQ(rows[4].section(',', 6, 9), "A7,Dube,01/03/2025,12000.00") << "a number shown as it was stored";
    EXPECT_EQ(rows[4].section(',', 52, 52), "4385.97");

    const auto calc = testsupport::readBackWithCalc({paths.toLocal(kPolicyFile), paths.toLocal(kPolFile)});
    ASSERT_EQ(calc.size(), 2u);
    ASSERT_EQ(calc[0].size(), 2u);
    ASSERT_EQ(calc[0][0].size(), 32);
    ASSERT_EQ(calc[0][1].size(), 32) << "as many values as names";
    // Calc splits at the comma alone, so the blanks around it stay with the cells. The first cell
    // of a line has just a trailing blank, as in "A7 ".
    EXPECT_EQ(calc[0][0][4], " Body Tag ");
    EXPECT_EQ(calc[0][1].mid(0, 4), (QStringList{"A7 ", " Dube ", " 01/03/2025 ", " 12000.00 "}));
    ASSERT_EQ(calc[1].size(), 1u);
    // value() gives an empty text where the index is out of range, so a shorter header fails the
    // comparison instead of stopping the test program.
    EXPECT_EQ(calc[1][0].value(5), " Mortuary ");
}

TEST_F(FuneralWeekTest, without_the_reports_folder_the_run_ends_naming_the_file_and_writes_no_audit_row)
{
    funeral("2025/3/11 9:0:0");
    // SetUp has made the folder, so it is taken away again just before the run. The funeral above
    // makes sure that there would have been something to write.
    QDir(paths.toLocal("c:\\reports")).removeRecursively();
    run();
    // There is one message, not one for each file: the run stops at the policy file, opens no
    // workbook and leaves the audit table empty.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(kPolicyFile)) << desktop.errorsText().toStdString();
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_EQ(rowCount("accesslog"), 0);
}

} // namespace
} // namespace weekreturns_test
