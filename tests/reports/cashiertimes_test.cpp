// "Cashier Times" of the Financial run: the hour slots, the town form by
// the receipt number's first digit and the operator form by name, a line for
// every day of the month, the list of towns and operators the box fills, and
// the file read back by Calc. Against the real server, on the fake clock.

#include "reports/cashiertimes.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using reports::ReportScreen;
using reports::RunKind;

const QString kSlotHeader = QStringLiteral(
    " , 07:00 to 08:00 , 08:00 to 09:00 , 09:00 to 10:00 , 10:00 to 11:00 , 11:00 to 12:00 , 12:00 to 13:00 , "
    "13:00 to 14:00 , 14:00 to 15:00 , 15:00 to 16:00 , 16:00 to 17:00, 17:00 to 19:00");
/** The file of a run at 14:05:07. */
constexpr char kTimesFile[] = "c:\\reports\\br_5_7.csv";
const QStringList kTowns{"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow"};

/** A row as Calc gives it back, without the empty cells it pads every row with to the widest. */
QStringList TimesCalcRow(QStringList fields)
{
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

TEST(CashierTimeSlots, each_time_falls_in_the_slots_whose_bounds_hold_it)
{
    const struct
    {
        QTime time;
        QList<int> held;
    } cases[] = {
        {QTime(6, 0, 0), {}},          {QTime(6, 30), {1}},         {QTime(7, 0, 1), {1}},
        {QTime(7, 59, 59), {1}},       {QTime(8, 0, 0), {2}},       {QTime(12, 30), {6}},
        {QTime(16, 59, 59), {10}},     {QTime(17, 0, 0), {11}},     {QTime(18, 30), {11}},
        {QTime(18, 59, 59), {11}},     {QTime(19, 0, 0), {}},       {QTime(19, 15), {}},
        // Within the second that two slots share, both count it.
        {QTime(7, 59, 59, 500), {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::CashierTimeSlots(c.time), c.held) << c.time.toString("hh:mm:ss.zzz").toStdString();
}

/**
 * "ann" of Head Office holding every right at 14:05:07 on 20 March 2024
 * with "c:\reports\" made; the operators "bob" of Saltrey, "cid" of
 * Korvash and "Mary-Ann" of Fenrock may log in, "old" of Dravell may not.
 */
class CashierTimesTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 20), QTime(14, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        const std::pair<const char*, const char*> users[] = {
            {"cid", "Korvash"}, {"Mary-Ann", "Fenrock"}, {"bob", "Saltrey"}};
        for (const auto& [name, branch] : users)
            insert("users", {{"Name", name}, {"Code", name}, {"Branch", branch}, {"LidNo", "1011"}});
        insert("users", {{"Name", "old"}, {"Code", "old"}, {"Branch", "Dravell"}, {"LidNo", "0111"}});
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabFin);
        s.dt300.setDate(QDate(2024, 3, 20));
    }

    void addReceipt(const char* kwitno, const char* op, const QDateTime& issued)
    {
        insert("lidkwit", {{"KWITNO", kwitno}, {"Operator", op}, {"DATUM", issued}, {"BEDRAG", "100"}});
    }
    /** Chooses the list entry and runs the Financial tab with "Cashier Times" alone ticked. */
    void runFor(const QString& entry)
    {
        for (const reports::RunRow& row : reports::RunTable(RunKind::Financial))
            (s.*row.box).setChecked(false);
        s.CheckBox559.setChecked(true); // fills the list, as the operator's tick does
        if (!entry.isEmpty())
            s.ComboBox312.choose(entry);
        desktop.clearMessages();
        s.Button138.click();
    }
    QStringList lines() const { return testsupport::TextFileLines(paths, QString::fromLatin1(kTimesFile)); }
    /** A day's line with the counts given by slot (1 to 11), the others 0. */
    static QString dayLine(int day, std::initializer_list<std::pair<int, int>> counts = {})
    {
        QList<int> c(reports::CashierTimeSlotCount, 0);
        for (const auto& [slot, n] : counts)
            c[slot - 1] = n;
        QString line = QString::number(day);
        for (int n : c)
            line += ',' + QString::number(n);
        return line;
    }

    ReportScreen& s = *form.Report;
};

TEST_F(CashierTimesTest, a_town_counts_every_receipt_numbered_with_its_digit_per_day_and_slot)
{
    addReceipt("4000101", "bob", QDateTime(QDate(2024, 3, 1), QTime(7, 59, 59)));
    addReceipt("4000102", "cid", QDateTime(QDate(2024, 3, 1), QTime(8, 0, 0)));    // whoever issued it
    addReceipt("4000103", "bob", QDateTime(QDate(2024, 3, 1), QTime(8, 30, 0)));
    addReceipt("4000104", "bob", QDateTime(QDate(2024, 3, 1), QTime(18, 30, 0)));
    addReceipt("4000105", "bob", QDateTime(QDate(2024, 3, 1), QTime(19, 15, 0)));  // selected, in no slot
    addReceipt("4000106", "bob", QDateTime(QDate(2024, 3, 1), QTime(6, 30, 0)));   // not selected
    addReceipt("4000107", "bob", QDateTime(QDate(2024, 3, 1), QTime(20, 0, 0)));   // not selected
    addReceipt("4000108", "bob", QDateTime(QDate(2024, 3, 31), QTime(12, 0, 0)));
    addReceipt("4000109", "bob", QDateTime(QDate(2024, 4, 1), QTime(12, 0, 0)));   // next month
    addReceipt("1000110", "bob", QDateTime(QDate(2024, 3, 1), QTime(9, 0, 0)));    // Korvash's number
    addReceipt("34000111", "bob", QDateTime(QDate(2024, 3, 2), QTime(9, 0, 0)));   // a 4, not first

    runFor(QStringLiteral("Saltrey"));
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    QStringList want{"Cashier Times", "Saltrey Branch", kSlotHeader, "2024-3", dayLine(1, {{1, 1}, {2, 2}, {11, 1}})};
    for (int d = 2; d <= 30; ++d)
        want << dayLine(d);
    want << dayLine(31, {{6, 1}});
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(QDir(paths.toLocal("c:\\reports")).entryList(QDir::Files), QStringList{"br_5_7.csv"});
    EXPECT_EQ(rowCount("accesslog"), 0);

    // Korvash is "1".
    runFor(QStringLiteral("Korvash"));
    EXPECT_EQ(lines().mid(1, 1), QStringList{"Korvash Branch"});
    EXPECT_EQ(lines()[4], dayLine(1, {{3, 1}}));
}

TEST_F(CashierTimesTest, an_operator_is_searched_by_the_name_before_the_branch_a_dash_in_the_name_kept)
{
    addReceipt("5000101", "Mary", QDateTime(QDate(2024, 3, 4), QTime(10, 15)));
    addReceipt("5000102", "Mary-Ann", QDateTime(QDate(2024, 3, 4), QTime(11, 15)));
    addReceipt("3000103", "bob", QDateTime(QDate(2024, 3, 4), QTime(12, 15)));
    runFor(QStringLiteral("Mary-Ann-Fenrock"));
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // Mary-Ann of Fenrock, with her own receipt and not Mary's.
    const QStringList got = lines();
    ASSERT_EQ(got.size(), 35);
    EXPECT_EQ(got.mid(0, 5), (QStringList{"Cashier Times", "Mary-Ann Fenrock", "2024-3", kSlotHeader, dayLine(1)}));
    EXPECT_EQ(got[7], dayLine(4, {{5, 1}}));
    EXPECT_EQ(s.ComboBox312.text(), "Mary-Ann");

    // An operator of any number's branch, with the branch of the first row of that name.
    runFor(QStringLiteral("bob-Saltrey"));
    EXPECT_EQ(lines().mid(1, 1), QStringList{"bob Saltrey"});
    EXPECT_EQ(lines()[7], dayLine(4, {{6, 1}}));
    EXPECT_EQ(s.ComboBox312.text(), "bob");

    // The box's text alone now, nothing chosen: a run does nothing.
    QFile::remove(paths.toLocal(QString::fromLatin1(kTimesFile)));
    desktop.clearMessages();
    s.Button138.click();
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_FALSE(paths.exists(QString::fromLatin1(kTimesFile)));
    EXPECT_EQ(s.Label364.caption(), "Done ...");
}

TEST_F(CashierTimesTest, every_day_of_the_month_has_its_line_29_february_included)
{
    addReceipt("4000101", "bob", QDateTime(QDate(2024, 2, 29), QTime(9, 30)));
    const struct
    {
        QDate anyDay;
        int days;
    } months[] = {{QDate(2024, 2, 10), 29}, {QDate(2023, 2, 28), 28}, {QDate(2024, 4, 30), 30},
                  {QDate(2024, 12, 1), 31}, {QDate(2024, 1, 31), 31}};
    for (const auto& m : months) {
        s.dt300.setDate(m.anyDay);
        runFor(QStringLiteral("Saltrey"));
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        const QStringList got = lines();
        ASSERT_EQ(got.size(), 4 + m.days) << m.anyDay.toString().toStdString();
        EXPECT_EQ(got[3], QStringLiteral("%1-%2").arg(m.anyDay.year()).arg(m.anyDay.month()));
        EXPECT_EQ(got.last(), dayLine(m.days, m.days == 29 ? std::initializer_list<std::pair<int, int>>{{3, 1}}
                                                           : std::initializer_list<std::pair<int, int>>{}));
    }
}

TEST_F(CashierTimesTest, the_operators_join_the_towns_while_the_list_holds_fewer_than_9)
{
    EXPECT_EQ(s.ComboBox312.items(), kTowns);
    const QStringList operators{"bob-Saltrey", "cid-Korvash", "Mary-Ann-Fenrock"};
    s.CheckBox559.click();
    EXPECT_EQ(s.ComboBox312.items(), kTowns + operators);
    s.CheckBox559.click(); // unticking fills too
    EXPECT_EQ(s.ComboBox312.items(), kTowns + operators + operators);
    s.CheckBox559.click();
    s.CheckBox559.click();
    EXPECT_EQ(s.ComboBox312.count(), 11);
    EXPECT_EQ(rowCount("accesslog"), 0);
}

TEST_F(CashierTimesTest, the_progress_shows_each_day_at_its_repaint)
{
    addReceipt("4000101", "bob", QDateTime(QDate(2024, 4, 2), QTime(9, 30)));
    addReceipt("4000102", "bob", QDateTime(QDate(2024, 4, 2), QTime(9, 40)));
    s.dt300.setDate(QDate(2024, 4, 2));
    QStringList seen;
    bool watching = true;
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        seen << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    s.CheckBox559.setChecked(true);
    s.ComboBox312.choose(QStringLiteral("Saltrey"));
    desktop.duringRepaint(watch);
    s.Button138.click();
    watching = false;
    desktop.processMessages();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The run's own repaint, then one as each day begins, with the lines so far.
    ASSERT_GE(seen.size(), 32);
    EXPECT_EQ(seen[1], "Cashier Times : day 1 of 30 : 0 read, 4 lines");
    EXPECT_EQ(seen[3], "Cashier Times : day 3 of 30 : 0 read, 6 lines");
    EXPECT_EQ(seen[30], "Cashier Times : day 30 of 30 : 0 read, 33 lines");
}

TEST_F(CashierTimesTest, calc_reads_the_file_line_for_line)
{
    addReceipt("2000101", "cid", QDateTime(QDate(2024, 3, 5), QTime(16, 45)));
    runFor(QStringLiteral("Brimhollow"));
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc({paths.toLocal(kTimesFile)});
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].size(), 35u);
    EXPECT_EQ(TimesCalcRow(back[0][0]), QStringList{"Cashier Times"});
    EXPECT_EQ(TimesCalcRow(back[0][1]), QStringList{"Brimhollow Branch"});
    EXPECT_EQ(TimesCalcRow(back[0][2]), kSlotHeader.split(','));
    EXPECT_EQ(back[0][2].size(), 12);
    EXPECT_EQ(TimesCalcRow(back[0][3]), QStringList{"2024-3"});
    EXPECT_EQ(TimesCalcRow(back[0][8]), dayLine(5, {{10, 1}}).split(','));
}

} // namespace
