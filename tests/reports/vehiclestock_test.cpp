// The fleet, stock and stocktake reports of the Other run and the card-use
// report: the periods at their edges, the branch texts of the two kinds of
// count, the funerals and coffin receipts set against a count, the sums,
// the card counts by receipt digit, the rights, a bad stored amount, and the
// files read back by Calc. Against the real server on the fake clock.

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "reports/vehiclestockreports.h"
#include "shell/tform1.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/reportlines.h"
#include "support/xlsxreadback.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vehiclestock_test {
namespace {

using reports::ReportScreen;
using reports::RunKind;

/** The run is at 09:05:07 on 6 May 2024 on the workstation's clock. */
const QDateTime kRunAt(QDate(2024, 5, 6), QTime(9, 5, 7));
/** The day counted by the stocktakes. */
const QDate kCountDay(2024, 5, 3);

// The names carry the time of kRunAt without leading zeros, so 09:05:07 becomes 9_5_7. Changing
// kRunAt means changing these names as well.
const QString kStocktakeFile = QStringLiteral("c:\\reports\\stocktake_9_5_7.csv");
const QString kDemoFile = QStringLiteral("c:\\reports\\stocktakedemo_9_5_7.csv");
const QString kUnitsFile = QStringLiteral("c:\\reports\\stock_take2-9-5-7.csv");
const QString kCardFile = QStringLiteral("c:\\reports\\card_used_9_5_7.csv");
const QString kWashFile = QStringLiteral("c:\\reports\\Veh_wash_9_5_7.csv");
// This name carries month and day, 5_6 for 6 May, and no time. Runs on the same day therefore
// share one file name.
const QString kMoveFile = QStringLiteral("c:\\reports\\StockMove_5_6.csv");
// The uneven spaces are part of the expected text, because the header is compared character by
// character.
const QString kMoveHeader = QStringLiteral("Stock Code ,Description, Movement Amount , Comments , Date , Branch , "
                                           "Stock On Hand , Operator, CT Nr, Order, Pastel");
const QString kStocktakeHeader = QStringLiteral("Branch , User, Code, Description, On Hand, Must Have");
const QString kUnitsHeader = QStringLiteral("User,Branch, Date, Item, Answer 1, Answer 2, Answer 3, Real Item");

QDateTime At(const QDate& day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

/** "ann" of Head Office with every right, on the Other tab at kRunAt, "c:\reports\" made, no box ticked. */
class VehicleStockTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The clock is set before any run because the file names are built from it. The screen is
    // shown and the Other tab brought forward so that its Run button can be clicked.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked again here before the database is used.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        desktop.fakeClock().set(kRunAt);
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabOther);
        // Goes through the real run table instead of a fixed list, so a box added to the Other run
        // is cleared too and can't add a file or an audit row to a test that did not tick it.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Other))
            (s.*row.box).setChecked(false);
        // Both dates are set to the count day, and the stocktake tests rely on this instead of
        // setting them again.
        s.dt80.setDate(kCountDay);
        s.dt81.setDate(kCountDay);
    }

    // The vehicle schedule counts its days from the date of the server and not from the fake
    // clock, so its test has to ask the server for today.
    QDate serverToday()
    {
        data::Query q(db(), QStringLiteral("SELECT CURDATE() AS today"));
        q.open();
        return q.field("today").asDate();
    }
    // Clears earlier messages first, so that errors() holds those of this run alone. Tests that
    // click Run several times depend on it.
    void run()
    {
        desktop.clearMessages();
        s.Button197.click();
    }
    // The assertion ends this helper and not the test that called it, so after a failed run the
    // caller goes on and its file checks may fail as well.
    void runClean()
    {
        run();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }
    QStringList fileLines(const QString& windowsName) const { return testsupport::ReportLines(paths, windowsName); }
    bool fileExists(const QString& windowsName) const { return QFile::exists(paths.toLocal(windowsName)); }

    // Serves both stocktake and stocktakedemo, which take the same columns. In the reports tot1
    // comes out under On Hand and actonhand under Must Have, and a row where the two differ is
    // marked Not Correct.
    void count(const char* table, const QString& branch, const QDateTime& done, const QString& coffin, qint64 tot1,
               qint64 actonhand, const char* user = "Thabo", const char* code = "CF001")
    {
        insert(table, {{"branch", branch},
                       {"user", user},
                       {"datedone", done},
                       {"code1", code},
                       {"desc1", coffin},
                       {"tot1", tot1},
                       {"actonhand", actonhand}});
    }
    // The four answer columns are fixed, so each unit line ends in Good,1,Y,Y and the tests vary
    // just the branch, time, user and item.
    void unitCount(const QString& branch, const QDateTime& done, const char* user, const char* item)
    {
        insert("stocktake2", {{"branch", branch},
                              {"user", user},
                              {"datedone", done},
                              {"item", item},
                              {"icond", "Good"},
                              {"nron", "1"},
                              {"ton", "Y"},
                              {"itemr", "Y"}});
    }

    ReportScreen& s = *form.Report;
};

// The two reports treat a short branch text differently. The stocktake reads all branches for up
// to two characters, and Stocktake 2 does so for up to one. "Ko" therefore lists both branches in
// the first file and none in the second, and "Kor" matches no branch in either.
TEST_F(VehicleStockTest, a_short_branch_text_reads_every_branch_in_the_stocktake_but_only_its_own_in_stocktake_2)
{
    count("stocktake", "Korvash", At(kCountDay, 9, 0), "Pine", 2, 2);
    count("stocktake", "Dravell", At(kCountDay, 10, 0), "Oak", 1, 1);
    unitCount("Korvash", At(kCountDay, 9, 0), "Thabo", "CF1001");
    unitCount("Dravell", At(kCountDay, 10, 0), "Sipho", "CF2001");
    // The three commas at the end are an empty marker, since 2 equals 2, and empty lists of
    // funerals and receipts.
    const QString korvash = "Korvash,Thabo,CF001,Pine,2,2,,,";
    const QString dravell = "Dravell,Thabo,CF001,Oak,1,1,,,";
    const QString korvashUnit = "Thabo,Korvash,03/05/2024 09:00:00,CF1001,Good,1,Y,Y";
    const QString dravellUnit = "Sipho,Dravell,03/05/2024 10:00:00,CF2001,Good,1,Y,Y";
    const struct
    {
        const char* branchText;
        QStringList counts;
        QStringList units;
    } cases[] = {
        {"", {dravell, korvash}, {dravellUnit, korvashUnit}}, // by user: Sipho, then Thabo
        {"K", {dravell, korvash}, {dravellUnit, korvashUnit}},
        {"Ko", {dravell, korvash}, {}},
        {"Kor", {}, {}},
        {"Korvash", {korvash}, {korvashUnit}},
    };
    s.CheckBox489.setChecked(true);
    s.CheckBox604.setChecked(true);
    // The fake clock gives each of the five runs the same file names. The exact comparison
    // therefore also shows that a run replaces the file of the run before it and does not add to
    // it.
    for (const auto& c : cases) {
        s.ComboBox190.setText(c.branchText);
        runClean();
        // The totals follow from the rows: 2 and 1 give 3 when both branches are listed, 2 remains
        // for Korvash alone, and a file without rows still gets a total line of 0,0.
        const bool both = c.counts.size() == 2;
        EXPECT_EQ(fileLines(kStocktakeFile),
                  QStringList{kStocktakeHeader} + c.counts
                      + QStringList{both ? "Total , , , , 3,3" : c.counts.isEmpty() ? "Total , , , , 0,0"
                                                                                     : "Total , , , , 2,2"})
            << '"' << c.branchText << '"';
        EXPECT_EQ(fileLines(kUnitsFile), QStringList{kUnitsHeader} + c.units) << '"' << c.branchText << '"';
    }
    // Five runs leave five rows of each text. The shorter text is also the start of the longer
    // one, so 5 and not 10 shows that the whole description is matched.
    EXPECT_EQ(auditCount("Report other : stocktake"), 5);
    EXPECT_EQ(auditCount("Report other : stocktake 3"), 5);
}

// Both ends of the day are left out. A count at exactly 00:01 or 23:59 is missing from the
// stocktake, and 00:02 and 23:58 are in. Stocktake 2 starts later, so 01:00 is out and 01:01 is
// in.
TEST_F(VehicleStockTest, the_counts_of_the_day_only_and_the_unit_counts_from_one_oclock)
{
    const struct
    {
        QDateTime done;
        bool counted; ///< in the stocktake (after 00:01)
        bool unit;    ///< in "Stocktake 2" (after 01:00)
    } cases[] = {
        {At(kCountDay, 0, 1), false, false},   {At(kCountDay, 0, 2), true, false},
        {At(kCountDay, 1, 0), true, false},    {At(kCountDay, 1, 1), true, true},
        {At(kCountDay, 23, 58), true, true},   {At(kCountDay, 23, 59), false, false},
        {At(kCountDay.addDays(1), 9, 0), false, false},
    };
    QStringList counted, units;
    int n = 0;
    for (const auto& c : cases) {
        // The number is raised for each case, listed or not, and is also used as the quantity. The
        // total then tells which rows were read: 2 + 3 + 4 + 5 = 14.
        const QString coffin = QStringLiteral("Coffin %1").arg(++n);
        count("stocktake", "Fenrock", c.done, coffin, n, n);
        // Held in a variable so that the pointer handed to unitCount stays valid for the whole
        // call.
        const QByteArray item = QStringLiteral("CF%1").arg(n).toLatin1();
        unitCount("Fenrock", c.done, "Ann", item.constData());
        if (c.counted)
            counted << QStringLiteral("Fenrock,Thabo,CF001,%1,%2,%2,,,").arg(coffin).arg(n);
        if (c.unit)
            units << QStringLiteral("Ann,Fenrock,03/05/2024 %1,CF%2,Good,1,Y,Y")
                         .arg(c.done.time().toString("hh:mm:ss"))
                         .arg(n);
    }
    s.ComboBox190.setText("Fenrock");
    s.CheckBox489.setChecked(true);
    s.CheckBox604.setChecked(true);
    runClean();
    const QStringList lines = fileLines(kStocktakeFile);
    // Cuts off the header and the total line, leaving the counts in between.
    EXPECT_EQ(lines.mid(1, lines.size() - 2), counted);
    EXPECT_EQ(lines.last(), "Total , , , , 14,14");
    EXPECT_EQ(fileLines(kUnitsFile), QStringList{kUnitsHeader} + units);
}

// The rows go in so that neither the order of insertion nor the time gives the expected result.
// Ann's CF2 was counted a minute after her CF9 and still comes first.
TEST_F(VehicleStockTest, stocktake_2_orders_by_user_then_item)
{
    unitCount("Saltrey", At(kCountDay, 9, 0), "Zodwa", "CF1");
    unitCount("Saltrey", At(kCountDay, 9, 1), "Ann", "CF9");
    unitCount("Saltrey", At(kCountDay, 9, 2), "Ann", "CF2");
    s.CheckBox604.setChecked(true);
    runClean();
    const QStringList lines = fileLines(kUnitsFile);
    // Fatal, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("Ann,Saltrey,03/05/2024 09:02:00,CF2,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Ann,Saltrey,03/05/2024 09:01:00,CF9,")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("Zodwa,")) << lines[3].toStdString();
}

// Each funeral and receipt that should be left out breaks a single condition, so an extra entry in
// the result line points to the condition that failed. What remains is three funerals and two
// receipts, printed on the line of the one count.
TEST_F(VehicleStockTest, a_count_lists_the_funerals_authorised_in_the_week_before_and_the_coffin_receipts_from_eight)
{
    const QDate d = kCountDay;
    // 5 against 6 makes the row carry the Not Correct marker, so the marker and both lists are
    // checked on the same line.
    count("stocktake", "Korvash", At(d, 9, 0), "Pine", 5, 6);
    // A1 falls on the count day and A2 at the very start of the week, so both are out. A6 is
    // cancelled, A7 is of another branch and A8 has another coffin. A3, A4 and A5 stay, each with
    // its coffin name in a different column, which shows that all three columns are searched.
    const struct
    {
        const char* authno;
        QDateTime authorised;
        const char* branch;
        const char* coffinColumn;
        const char* coffin;
        bool cancelled;
        const char* receiptOfDeceased; ///< nullptr: none by the funeral's ID number
    } funerals[] = {
        {"A1", At(d, 9, 0), "Korvash", "Coffin", "Pine", false, nullptr},          // on D itself
        {"A2", At(d.addDays(-7), 0, 0), "Korvash", "Coffin", "Pine", false, nullptr}, // D-7 at 00:00
        {"A3", At(d.addDays(-7), 10, 0), "Korvash", "Coffin", "Pine", false, "701"},
        {"A4", At(d.addDays(-1), 23, 59), "Korvash", "actcof", "Pine", false, nullptr},
        {"A5", At(d.addDays(-2), 12, 0), "Korvash", "cofupname", "Pine", false, "702"},
        {"A6", At(d.addDays(-2), 12, 0), "Korvash", "Coffin", "Pine", true, nullptr},
        {"A7", At(d.addDays(-2), 12, 0), "Dravell", "Coffin", "Pine", false, nullptr},
        {"A8", At(d.addDays(-2), 12, 0), "Korvash", "Coffin", "Oak", false, nullptr},
    };
    int n = 0;
    for (const auto& f : funerals) {
        // Each funeral gets an ID number of its own, because the receipt of the deceased is found
        // through it. A shared number would give one funeral the receipt of another.
        const QString id = QStringLiteral("ID%1").arg(++n);
        // The coffin's column name comes from the case, so the other two coffin columns are not
        // filled by this insert.
        insert("funeral", {{"authno", f.authno},
                           {"authdate", f.authorised},
                           {"Branch", f.branch},
                           {f.coffinColumn, f.coffin},
                           {"authcan", f.cancelled ? data::Value(QStringLiteral("Y")) : data::Value(data::null)},
                           {"DecId", id}});
        if (f.receiptOfDeceased) {
            // The first receipt of the ID number is the one shown.
            insert("funrec", {{"RecNr", QString::fromLatin1(f.receiptOfDeceased).toInt()}, {"decid", id},
                              {"branch", "Elsewhere"}, {"DateMod", At(d.addDays(-30), 9, 0)}});
            // A second receipt for the same ID number, with a higher number and a later date. If
            // it were chosen, the line would show 999 instead of 701 or 702. Neither receipt has a
            // coffin name, and the branch is another one, so they stay out of the coffin list.
            insert("funrec", {{"RecNr", 999}, {"decid", id}, {"branch", "Elsewhere"}, {"DateMod", At(d, 9, 0)}});
        }
    }
    // The period runs from 08:00 seven days before to 08:00 on the count day, with both ends left
    // out. 801 and 804 sit exactly on the ends, 805 has another branch and 806 another coffin,
    // which leaves 802 and 803.
    const struct
    {
        int recnr;
        QDateTime recorded;
        const char* branch;
        const char* cofname;
    } receipts[] = {
        {801, At(d.addDays(-7), 8, 0), "Korvash", "Pine"},  // the first bound is left out
        {802, At(d.addDays(-7), 8, 1), "Korvash", "Pine"},
        {803, At(d, 7, 59), "Korvash", "Pine"},
        {804, At(d, 8, 0), "Korvash", "Pine"},             // and the last
        {805, At(d.addDays(-3), 12, 0), "Dravell", "Pine"},
        {806, At(d.addDays(-3), 12, 0), "Korvash", "Oak"},
    };
    for (const auto& r : receipts)
        insert("funrec", {{"RecNr", r.recnr}, {"DateMod", r.recorded}, {"branch", r.branch}, {"cofname", r.cofname}});
    s.ComboBox190.setText("Korvash");
    s.CheckBox489.setChecked(true);
    runClean();
    // Each entry is followed by " / ", the last one too. A4 has no receipt by its ID number, so it
    // stands without a dash and number.
    EXPECT_EQ(fileLines(kStocktakeFile),
              (QStringList{kStocktakeHeader,
                           "Korvash,Thabo,CF001,Pine,5,6 , Not Correct,A3 - 701 / A4 / A5 - 702 / ,802 / 803 / ",
                           "Total , , , , 5,6"}));
    EXPECT_EQ(auditCount("Report other : stocktake"), 1);
}

// The two reports have their own table, branch box and file. Different branches, users and
// quantities are used so that a report reading the wrong table or box would show at once.
TEST_F(VehicleStockTest, both_stocktakes_ticked_leave_two_files_the_practice_one_dated)
{
    count("stocktake", "Korvash", At(kCountDay, 9, 0), "Pine", 4, 4);
    count("stocktakedemo", "Dravell", At(kCountDay, 14, 30, 5), "Oak", 3, 1, "Sipho", "CF009");
    count("stocktakedemo", "Dravell", At(kCountDay, 15, 0), "Oak", 2, 2, "Sipho", "CF009");
    s.ComboBox190.setText("Korvash");
    s.ComboBox192.setText("Dravell");
    s.CheckBox489.setChecked(true);
    s.CheckBox492.setChecked(true);
    runClean();
    EXPECT_EQ(fileLines(kStocktakeFile),
              (QStringList{kStocktakeHeader, "Korvash,Thabo,CF001,Pine,4,4,,,", "Total , , , , 4,4"}));
    // The practice file has a date and time in front, down to the second, so its total line has
    // one more empty field. The sums are 3 + 2 = 5 and 1 + 2 = 3.
    EXPECT_EQ(fileLines(kDemoFile),
              (QStringList{"Date Time , Branch , User, Code, Description, On Hand, Must Have",
                           "03/05/2024 14:30:05,Dravell,Sipho,CF009,Oak,3,1 , Not Correct,,",
                           "03/05/2024 15:00:00,Dravell,Sipho,CF009,Oak,2,2,,,", "Total , , , , , 5,3"}));
    // Two rows under one text, since both reports audit with the same description.
    EXPECT_EQ(auditCount("Report other : stocktake"), 2);

    // Calc reads both files back to show that values and totals land in the intended columns. The
    // spaces written next to the commas stay in the cells, as in "1 " and " Not Correct".
    const auto calc = testsupport::readBackWithCalc({paths.toLocal(kStocktakeFile), paths.toLocal(kDemoFile)});
    ASSERT_EQ(calc.size(), 2u);
    ASSERT_EQ(calc[0].size(), 3u);
    EXPECT_EQ(calc[0][1].mid(0, 6), (QStringList{"Korvash", "Thabo", "CF001", "Pine", "4", "4"}));
    ASSERT_EQ(calc[1].size(), 4u);
    EXPECT_EQ(calc[1][1].mid(0, 8),
              (QStringList{"03/05/2024 14:30:05", "Dravell", "Sipho", "CF009", "Oak", "3", "1 ", " Not Correct"}));
    // The extra empty field puts the sums in the sixth and seventh cells, below the quantities of
    // the rows.
    EXPECT_EQ(calc[1][3].mid(0, 7), (QStringList{"Total ", " ", " ", " ", " ", " 5", "3"}));
}

// The percentage is cut off and not rounded: 7 of 9 is 77.7 and gives 77%, and 2 of 3 is 66.6 and
// gives 66%. With no receipts the field is left out, as there is nothing to divide by, while 0
// used of 3 still prints 0%.
TEST(CardUseLine, the_whole_percentage_only_above_no_receipts)
{
    const struct
    {
        qint64 used, notUsed;
        const char* line;
    } cases[] = {
        {0, 0, "X : , 0,0,0"}, {7, 2, "X : , 9,7,2,77%"}, {0, 3, "X : , 3,0,3,0%"},
        {3, 0, "X : , 3,3,0,100%"}, {2, 1, "X : , 3,2,1,66%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::CardUseLine("X : , ", c.used, c.notUsed), c.line) << c.used << " of " << c.notUsed;
}

TEST_F(VehicleStockTest, card_use_counts_each_branchs_receipts_by_their_first_digit_in_the_period)
{
    const QDate from(2024, 4, 1), to(2024, 4, 30);
    // The first digit of the receipt number selects the branch, from 1 for Korvash to 5 for
    // Fenrock in the order of the file. Of the four receipts starting with 2, the first and last
    // lie on the bounds, so Brimhollow has one used and one not used.
    const struct
    {
        const char* kwitno;
        QDateTime taken;
        const char* cardused;
    } receipts[] = {
        {"200001", At(from, 0, 0), "Y"},    // the first bound is left out
        {"200002", At(from, 0, 1), "Y"},    {"200003", At(to, 23, 58), "N"},
        {"200004", At(to, 23, 59), "Y"},    // and the last
        {"300001", At(from, 12, 0), "X"},   {"300002", At(from, 12, 0), ""}, // neither: in no count
        {"400001", At(from, 12, 0), "N"},   {"130001", At(from, 12, 0), "N"},
        {"612345", At(from, 12, 0), "Y"},   // no branch of the five
    };
    for (const auto& r : receipts)
        insert("lidkwit", {{"KWITNO", r.kwitno}, {"DATUM", r.taken}, {"cardused", r.cardused}});
    // Seven used and two not used give Fenrock its 9 receipts and 77%. The second loop repeats the
    // numbers 50 and 51 on another day, and they are counted again, so rows are counted and not
    // distinct numbers.
    for (int i = 0; i < 7; ++i)
        insert("lidkwit", {{"KWITNO", QStringLiteral("5%1").arg(i)}, {"DATUM", At(from, 10, i)}, {"cardused", "Y"}});
    for (int i = 0; i < 2; ++i)
        insert("lidkwit", {{"KWITNO", QStringLiteral("5%1").arg(i)}, {"DATUM", At(to, 10, i)}, {"cardused", "N"}});
    s.dt63.setDate(from);
    s.dt62.setDate(to);
    s.CheckBox351.setChecked(true);
    runClean();
    // The last line adds up the five branches: 1 + 2 + 0 + 1 + 9 = 13 receipts, 8 of them used,
    // which is 61%. The receipt starting with 6 is missing from this sum as well.
    EXPECT_EQ(fileLines(kCardFile), (QStringList{"Branch, Total, Card Used , Card Not Used, Usage %",
                                                 "Korvash : , 1,0,1,0%", "Brimhollow : , 2,1,1,50%",
                                                 "Dravell : , 0,0,0", "Saltrey : , 1,0,1,0%",
                                                 "Fenrock : , 9,7,2,77%", "All Branches : , 13,8,5,61%"}));
    EXPECT_EQ(auditCount("Report other : Card used"), 1);

    const auto calc = testsupport::readBackWithCalc({paths.toLocal(kCardFile)});
    ASSERT_EQ(calc.size(), 1u);
    ASSERT_EQ(calc[0].size(), 7u);
    EXPECT_EQ(calc[0][3].mid(0, 4), (QStringList{"Dravell : ", " 0", "0", "0"}));
    // The percentage reaches Calc as a fifth field of its own, and the space after the comma stays
    // in front of the 9.
    EXPECT_EQ(calc[0][5], (QStringList{"Fenrock : ", " 9", "7", "2", "77%"}));
}

// Also covers the All Branches line, whose sum is 0 and which must leave out its percentage in the
// same way as the branches.
TEST_F(VehicleStockTest, no_receipts_at_all_give_no_percentage_on_any_line)
{
    s.CheckBox351.setChecked(true);
    runClean();
    EXPECT_EQ(fileLines(kCardFile), (QStringList{"Branch, Total, Card Used , Card Not Used, Usage %",
                                                 "Korvash : , 0,0,0", "Brimhollow : , 0,0,0", "Dravell : , 0,0,0",
                                                 "Saltrey : , 0,0,0", "Fenrock : , 0,0,0",
                                                 "All Branches : , 0,0,0"}));
}

// The wash date is stored as text, so the report has to turn it into a date before it can compare
// it. Text that is no date is passed over without ending the run, which runClean confirms. The
// date is written day first in the file.
TEST_F(VehicleStockTest, every_vehicle_is_listed_with_its_washes_of_the_period_and_a_blank_line)
{
    insert("vehicle", {{"RegNr", "KV 101"}, {"description", "Hearse"}});
    insert("vehicle", {{"RegNr", "DR 202"}, {"description", "Bus"}});
    const struct
    {
        const char* washdate;
        const char* user;
        bool listed;
    } washes[] = {
        {"2024/04/01 01:00", "At one", false}, // the first bound is left out
        {"2024/04/01 01:01", "Just after", true},
        {"2024/04/15 12:30", "Middle", true},
        {"2024/04/30 23:58", "Late", true},
        {"2024/04/30 23:59", "Last bound", false},
        {"2024/05/01 08:00", "After", false},
        {"not a date", "Unreadable", false},
    };
    for (const auto& w : washes)
        insert("vehwash", {{"vehreg", "KV 101"}, {"washdate", w.washdate}, {"user", w.user}, {"branch", "Korvash"}});
    s.dt140.setDate(QDate(2024, 4, 1));
    s.dt141.setDate(QDate(2024, 4, 30));
    s.CheckBox466.setChecked(true);
    runClean();
    // DR 202 has no washes but still gets its heading and its separator. The blank line holds one
    // space and is not empty.
    EXPECT_EQ(fileLines(kWashFile),
              (QStringList{"KV 101,Hearse", "01/04/2024 01:01:00,Just after,Korvash", "15/04/2024 12:30:00,Middle,Korvash",
                           "30/04/2024 23:58:00,Late,Korvash", " ", "DR 202,Bus", " "}));
    EXPECT_EQ(auditCount("Report vehicle washes"), 1);
}

// Unlike the stocktakes, this period includes both ends: 00:00 on the first day and 23:59 on the
// last are listed. A movement 30 seconds after 23:59 is already out.
TEST_F(VehicleStockTest, stock_movements_of_both_end_days_to_2359_with_the_description_of_the_first_stock_row)
{
    // Two stock rows share the code. The movement must still appear once, with the description of
    // the first, and not once for each stock row.
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine coffin"}, {"branch", "Korvash"}});
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine (Dravell)"}, {"branch", "Dravell"}});
    const QDate from(2024, 4, 1), to(2024, 4, 30);
    const struct
    {
        const char* code;
        const char* amount;
        QDateTime moved;
        bool listed;
    } moves[] = {
        {"CF001", "-1", At(from.addDays(-1), 23, 59, 59), false},
        {"CF001", "-1", At(from, 0, 0), true},
        {"ZZ999", "+3", At(from, 12, 0), true},   // no stock row: no description
        {"CF001", "2", At(to, 23, 59), true},
        {"CF001", "5", At(to, 23, 59, 30), false},
    };
    QStringList expected{kMoveHeader};
    for (const auto& m : moves) {
        insert("stockmove", {{"stockcode", m.code},
                             {"moveamount", m.amount},
                             {"description", "Sold"},
                             {"movedate", m.moved},
                             {"branch", "Korvash"},
                             {"stockonhand", "7"},
                             {"user", "Ann"},
                             {"ctnr", "CT1"},
                             {"purord", "PO2"},
                             {"pastnr", "P3"}});
        // The amount goes through an integer on its way to the file, so "+3" comes out as 3. The
        // code without a stock row keeps its place in the line with an empty description.
        if (m.listed)
            expected << QStringLiteral("%1,%2 , %3 , Sold , %4 , Korvash , 7 , Ann , CT1 , PO2 , P3")
                            .arg(QString::fromLatin1(m.code),
                                 QString::fromLatin1(m.code) == "CF001" ? QStringLiteral("Pine coffin") : QString(),
                                 QString::number(QString::fromLatin1(m.amount).toInt()),
                                 m.moved.date().toString("dd/MM/yyyy"));
    }
    s.StockMov1.setDate(from);
    s.StockMov2.setDate(to);
    s.StockMovement.setChecked(true);
    runClean();
    EXPECT_EQ(fileLines(kMoveFile), expected);
    EXPECT_EQ(auditCount("Report other : stock movement"), 1);
}

// The first movement is written before the second, with its amount of 1.5, stops the run. The file
// therefore stays with its header and one line.
TEST_F(VehicleStockTest, a_movement_amount_that_is_no_whole_number_ends_the_run_naming_it_and_keeps_the_lines)
{
    const QDate day(2024, 4, 10);
    insert("stockmove", {{"stockcode", "CF001"}, {"moveamount", "1"}, {"movedate", At(day, 9, 0)}});
    insert("stockmove", {{"stockcode", "CF001"}, {"moveamount", "1.5"}, {"movedate", At(day, 10, 0)}});
    insert("vehicle", {{"RegNr", "KV 101"}});
    s.StockMov1.setDate(day);
    s.StockMov2.setDate(day);
    s.StockMovement.setChecked(true);
    // Stands below StockMovement in the run table, so its missing file shows that the run ended at
    // the fault and did not go on to the next report.
    s.AllVeh.setChecked(true); // after it in the run: not made
    // Uses run and not runClean, because an error is what this test expects.
    run();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("'1.5' is not a valid integer value")) << desktop.errors()[0].toStdString();
    EXPECT_EQ(fileLines(kMoveFile).size(), 2) << "the header and the line before the fault stay";
    // The audit row of the stock movements comes after their lines, so a report that fails on the
    // way leaves none.
    EXPECT_EQ(rowCount("accesslog"), 0);
    EXPECT_FALSE(fileExists("c:\\reports\\AllVehicle_5_6.csv"));
}

// Three lists without a header line are made in one run. The schedule covers tomorrow at 00:00 up
// to the sixth day at 23:59, so a funeral later today and one on the seventh day are both left
// out.
TEST_F(VehicleStockTest, the_register_lists_and_the_schedule_of_the_servers_next_six_days)
{
    insert("vehicle", {{"RegNr", "KV 101"}, {"branch", "Korvash"}, {"Available", "Y"}, {"funeral", "Y"},
                       {"description", "Hearse"}, {"type", "Hearse"}});
    insert("vehicle", {{"RegNr", "DR 202"}, {"branch", "Dravell"}, {"Available", "N"}, {"funeral", "N"},
                       {"type", "Bus"}});
    // Inserted in the opposite order to the one expected. The list puts Dravell before Korvash, so
    // neither the order of insertion nor the stock code decides.
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine"}, {"onhand", "3"}, {"branch", "Korvash"}});
    insert("stock", {{"stockcode", "SH001"}, {"description", "Shroud"}, {"onhand", "9"}, {"branch", "Dravell"}});
    // Read once and used for all the cases, so that the dates inserted and the dates expected
    // start from the same day.
    const QDate today = serverToday();
    const struct
    {
        int days;
        QTime time;
        bool listed;
    } lowerings[] = {
        {0, QTime(23, 59), false}, {1, QTime(0, 0), true}, {6, QTime(23, 59), true}, {7, QTime(0, 0), false},
        {-1, QTime(12, 0), false},
    };
    QStringList schedule;
    int n = 0;
    for (const auto& l : lowerings) {
        const QString name = QStringLiteral("Deceased %1").arg(++n);
        const QDateTime lowered(today.addDays(l.days), l.time);
        insert("funeral", {{"VehReg", "KV 101"}, {"LowerDate", lowered}, {"LowerPlace", "Grave 4"}, {"DecName", name}});
        if (l.listed)
            schedule << "KV 101 , " + lowered.date().toString("dd/MM/yyyy") + " , Grave 4 , " + name;
    }
    s.AllVeh.setChecked(true);
    s.VehSche.setChecked(true);
    s.StockOnHand.setChecked(true);
    runClean();
    // DR 202 has no description, and its field stays in place as two spaces between the commas.
    // The vehicles come in the order they were inserted.
    EXPECT_EQ(fileLines("c:\\reports\\AllVehicle_5_6.csv"),
              (QStringList{"KV 101 , Korvash , Y , Y , Hearse , Hearse", "DR 202 , Dravell , N , N ,  , Bus"}));
    EXPECT_EQ(fileLines("c:\\reports\\VehSchedule_5_6.csv"), schedule);
    EXPECT_EQ(fileLines("c:\\reports\\StockOnHand_5_6.csv"),
              (QStringList{"SH001 , Shroud , 9 , Dravell", "CF001 , Pine , 3 , Korvash"}));
    for (const char* audit : {"Report other : All veh", "Report other : Veh schedule", "Report other : stock on hand"})
        EXPECT_EQ(auditCount(audit), 1) << audit;
}

// Puts each awkward value in several columns at once and reads the files back with two readers. A
// comma, quote or line break that was not quoted would shift the fields or split a record, and the
// comparison of whole rows would show it.
TEST_F(VehicleStockTest, awkward_vehicles_and_stock_stay_one_field_each_in_the_register_lists_for_both_readers)
{
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    insert("vehicle", {{"RegNr", "KV 101"}, {"branch", "Korvash"}, {"Available", "Y"}, {"funeral", "N"},
                       {"description", "Hearse, in the workshop"}, {"type", "Hearse"}});
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString& v = values[i].stored;
        // The values are cut to a length for each column, and the expected fields below are cut to
        // the same lengths. Both places have to change together.
        insert("vehicle", {{"RegNr", v.left(20)}, {"branch", v.left(50)}, {"Available", "Y"}, {"funeral", "Y"},
                           {"description", v}, {"type", v.left(30)}});
        // The number has two digits because the stock list is ordered by branch. Without the
        // leading zero, branch 10 would sort before branch 2 and the rows would no longer match
        // the index.
        insert("stock", {{"stockcode", v.left(30)}, {"description", v}, {"onhand", "3"},
                         {"branch", QStringLiteral("Korvash %1").arg(i, 2, 10, QLatin1Char('0'))}});
    }
    s.AllVeh.setChecked(true);
    s.StockOnHand.setChecked(true);
    runClean();
    const auto back = testsupport::readBackWithBoth({paths.toLocal(QStringLiteral("c:\\reports\\AllVehicle_5_6.csv")),
                                                     paths.toLocal(QStringLiteral("c:\\reports\\StockOnHand_5_6.csv"))});
    ASSERT_EQ(back.size(), 2u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE("vehicles, " + read.reader.toStdString());
        // One more than the values, for KV 101 in front. Fatal, since the rows are read by index,
        // and a line break that split a record would already show here.
        ASSERT_EQ(read.rows.size(), values.size() + 1);
        EXPECT_EQ(read.rows[0], (QStringList{"KV 101 ", " Korvash ", " Y ", " N ", " Hearse, in the workshop ", " Hearse"}));
        for (std::size_t i = 0; i < values.size(); ++i) {
            const QString& v = values[i].inFile;
            // What is expected depends on the reader, so the value is passed through read.value
            // first. The spaces are added afterwards, because they are written around the
            // separators and are not part of the stored value.
            EXPECT_EQ(read.rows[i + 1], (QStringList{read.value(v.left(20)) + ' ', ' ' + read.value(v.left(50)) + ' ',
                                                     " Y ", " Y ", ' ' + read.value(v) + ' ', ' ' + read.value(v.left(30))}))
                << "vehicle " << i;
        }
    }
    for (const testsupport::ReaderRows& read : back[1]) {
        SCOPED_TRACE("stock, " + read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const QString& v = values[i].inFile;
            EXPECT_EQ(read.rows[i], (QStringList{read.value(v.left(30)) + ' ', ' ' + read.value(v) + ' ', " 3 ",
                                                 QStringLiteral(" Korvash %1").arg(i, 2, 10, QLatin1Char('0'))}))
                << "stock row " << i;
        }
    }
}

// Refusing 39 removes the schedule alone, since that is the one of the three that asks it.
// Refusing 40 closes the whole run, so the washes, which ask nothing of their own, are not made
// either.
TEST_F(VehicleStockTest, each_list_asks_its_own_position_and_the_others_none)
{
    const struct
    {
        int position; ///< the one refused
        bool allVehicles, schedule, washes;
    } cases[] = {
        {39, true, false, true},
        {40, false, true, true},
    };
    insert("vehicle", {{"RegNr", "KV 101"}});
    // Kept so that each case starts again from full rights. Otherwise the position refused in the
    // first case would still be refused in the second.
    const QString everyRight = form.login.SecureString;
    for (const auto& c : cases) {
        form.login.SecureString = everyRight;
        // Positions count from 1 and the string from 0, so position 39 is the character at index
        // 38.
        form.login.SecureString[c.position - 1] = QLatin1Char('0');
        // The clock stands still, so both cases use the same names. A file left by the first case
        // would look as if the second had made it.
        for (const QString& name : {QStringLiteral("AllVehicle_5_6.csv"), QStringLiteral("VehSchedule_5_6.csv"),
                                    QStringLiteral("Veh_wash_9_5_7.csv")})
            QFile::remove(paths.toLocal("c:\\reports\\" + name));
        s.AllVeh.setChecked(true);
        s.VehSche.setChecked(true);
        s.CheckBox466.setChecked(true);
        // The Other tab itself needs 40: without it nothing runs.
        runClean();
        // The flags in the cases speak of each list's own position, and this adds the right of the
        // tab on top. In the case of 40 the schedule and washes are flagged true and are still
        // expected to be missing.
        const bool tabOpen = c.position != 40;
        EXPECT_EQ(fileExists("c:\\reports\\AllVehicle_5_6.csv"), tabOpen && c.allVehicles) << c.position;
        EXPECT_EQ(fileExists("c:\\reports\\VehSchedule_5_6.csv"), tabOpen && c.schedule) << c.position;
        EXPECT_EQ(fileExists(kWashFile), tabOpen && c.washes) << c.position;
    }
}

// The list takes codes that begin with CF, so SH001 is out, and so is XCF01, which has CF further
// on.
TEST_F(VehicleStockTest, coffin_stock_lists_the_cf_codes_with_their_unused_unit_numbers)
{
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine"}, {"onhand", "2"}, {"branch", "Korvash"}});
    insert("stock", {{"stockcode", "CF002"}, {"description", "Oak"}, {"onhand", "0"}, {"branch", "Dravell"}});
    insert("stock", {{"stockcode", "SH001"}, {"description", "Shroud"}, {"onhand", "5"}, {"branch", "Dravell"}});
    insert("stock", {{"stockcode", "XCF01"}, {"description", "Not a coffin code"}, {"branch", "Dravell"}});
    // P2 is used and P4 is in another branch, so the Korvash row names P1 and P3. Units are
    // matched on both the code and the branch.
    const struct
    {
        const char* itemnr;
        const char* code;
        const char* branch;
        const char* used; ///< nullptr: in stock
    } units[] = {
        {"P1", "CF001", "Korvash", nullptr}, {"P2", "CF001", "Korvash", "Dube funeral"},
        {"P3", "CF001", "Korvash", nullptr}, {"P4", "CF001", "Dravell", nullptr},
    };
    for (const auto& u : units)
        insert("stockitem", {{"itemnr", u.itemnr}, {"stockcode", u.code}, {"branch", u.branch},
                             {"used", u.used ? data::Value(QString::fromLatin1(u.used)) : data::Value(data::null)}});
    s.CheckBox600.setChecked(true);
    runClean();
    const QString name = "c:\\reports\\cofin_stock_-9-5-7.csv";
    // A coffin without units keeps its last comma, so its row has the same number of fields as the
    // others. Each unit number is written with a space in front, which gives " P1 P3".
    EXPECT_EQ(fileLines(name), (QStringList{"Branch, Stock Nr, Description, Items", "Dravell,CF002,Oak,0,",
                                            "Korvash,CF001,Pine,2, P1 P3"}));
    EXPECT_EQ(auditCount("Report other : Coffin Stock 2"), 1);

    const auto calc = testsupport::readBackWithCalc({paths.toLocal(name)});
    ASSERT_EQ(calc.size(), 1u);
    ASSERT_EQ(calc[0].size(), 3u);
    EXPECT_EQ(calc[0][2], (QStringList{"Korvash", "CF001", "Pine", "2", " P1 P3"}));
}


// Branch, user and coffin each carry text that could break a row or be read as a formula. The
// files are read twice: as plain CSV, to check the fields, and as a workbook opened with Calc, to
// check that no cell became a formula.
TEST_F(VehicleStockTest, awkward_branches_and_coffins_keep_every_stocktake_row_at_its_fields_and_run_no_formula)
{
    // A formula-like, a comma, quotes, a line break and a character beyond the code page.
    const QStringList coffins{QStringLiteral("=1+2"), QStringLiteral("Pine, 2m"), QStringLiteral("\"Royal\" Oak"),
                              QStringLiteral("Oak\r\nlined"), QStringLiteral("\u738b Teak"),
                              QStringLiteral("=HYPERLINK(\"http://x.example/\",\"Pay\")")};
    const QString branch = QStringLiteral("Korvash, East");
    int minute = 0;
    for (const QString& coffin : coffins) {
        // Both tables get the same minute, which is raised in the second call alone. The rising
        // minutes keep the rows in the order of coffins, which the index below depends on. The
        // users begin with - and @ to cover two more ways a formula can start.
        count("stocktake", branch, At(kCountDay, 9, minute), coffin, 4, 3, "-Thabo");
        count("stocktakedemo", branch, At(kCountDay, 9, minute++), coffin, 2, 2, "@Sipho");
    }
    s.ComboBox190.setText(branch);
    s.ComboBox192.setText(branch);
    s.CheckBox489.setChecked(true);
    s.CheckBox492.setChecked(true);
    runClean();
    const QStringList local{paths.toLocal(kStocktakeFile), paths.toLocal(kDemoFile)};
    const std::vector<testsupport::CalcRows> python = testsupport::readBackWithPythonCsv(local);
    ASSERT_EQ(python.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f) {
        SCOPED_TRACE(local[qsizetype(f)].toStdString());
        const bool dated = f == 1;
        // One record for each coffin, plus the heading and the total.
        ASSERT_EQ(python[f].size(), std::size_t(coffins.size() + 2)) << "one record a count, a line break kept inside";
        for (qsizetype i = 0; i < coffins.size(); ++i) {
            const QStringList& row = python[f][std::size_t(i + 1)];
            // The heading's fields, then the marker, the funerals and the receipts.
            ASSERT_EQ(row.size(), dated ? 10 : 9) << i;
            // The practice file has the date in front, so all its fields sit one place further
            // right.
            const qsizetype at = dated ? 1 : 0;
            EXPECT_EQ(row[at], branch);
            // An apostrophe is put before text that starts like a formula, and it is part of the
            // field when the file is read as plain CSV.
            EXPECT_EQ(row[at + 1], dated ? "'@Sipho" : "'-Thabo");
            // The character outside the code page is written as a question mark, so the fifth
            // coffin is expected as "? Teak".
            const QString inFile = i == 4 ? QStringLiteral("? Teak") : coffins[i];
            // TakenAsFormula decides whether the apostrophe is expected, so "=1+2" comes back with
            // it and "Pine, 2m" comes back unchanged.
            EXPECT_EQ(row[at + 3], data::TakenAsFormula(inFile) ? QLatin1Char('\'') + inFile : inFile);
            EXPECT_EQ(row[at + 4], dated ? "2" : "4");
        }
    }
    // The files are opened with Calc as a person would and the resulting workbooks are searched.
    // An empty list of formulas on each sheet means that the values beginning with an equals sign
    // arrived as text.
    const QStringList books = testsupport::openAsAPersonDoesWithCalc(local);
    ASSERT_EQ(books.size(), 2);
    for (const QString& book : books)
        for (const testsupport::ReadSheet& sheet : testsupport::readBackWorkbook(book))
            EXPECT_EQ(sheet.formulas(), QStringList()) << book.toStdString();
}

} // namespace
} // namespace vehiclestock_test
