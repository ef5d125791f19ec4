// The post and alert reports of the Policies run against the real server on
// the fake clock: the periods at their edges, the three readings of an
// undelivered item, the branch filter, the receipts cut-off two calendar
// months back, the alert kinds, the documents of the hundred tables by a
// literal operator prefix, and the files read back by Calc.

#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using reports::ReportScreen;
using reports::RunKind;

// Eleven fields, the fifth with a blank for a heading. Code that picks fields by position, here
// and in the tool, has to count that one too.
const QString kPeriodHeader = QStringLiteral(
    "Date, Ref Nr, Policy, Branch, , Slip Signed, Sign Date, Received HO, Date Rec HO, Scan, Date Scan");
const QString kBranchHeader = QStringLiteral(
    "Ref, Member, Date Send, What, To Client, To Client Date, Last Rec, Rec Date, Pol MOP, Status");
const QString kBackHeader = QStringLiteral("Ref, Member, Date Send, What, To Client, To Client Date, Back To HO, "
                                           "BackDate, Last Rec, Rec Date, Pol MOP, Status");
// Three groups of four fields follow the first six, one group for each receipt the report can
// show.
const QString kReceiptsHeader = QStringLiteral(
    "Member , Branch, Send By , Date Send , What Send , Received by , Rec Operator 1, Rec Date 1, Rec Amount 1, "
    "Branch 1, Rec Operator 2 , Rec Date 2 , Rec Amount 2 , Branch 2, Rec Operator 3, Rec date 3, Rec Amount3, "
    "Branch 3");
// The blank at the end belongs to the heading as written, so it must not be trimmed.
const QString kAlertsHeader = QStringLiteral("Member, Branch, Date, Alert ");
const QString kDocumentsHeader = QStringLiteral("Member , Date, Description");
const QString kAckHeader = QStringLiteral("Member, User, Date, Alert, Comments");

// Files of runs at 09:05:07 on 15 March 2024.
constexpr char kPeriodFile[] = "c:\\reports\\post_send_5_7.csv";
// The numbers are hour, minute and second without leading zeros. Some names leave out the hour. On
// a clock that stands still each run gets the same name again, so a test that runs a report
// several times must read the file after each run.
constexpr char kBranchFile[] = "c:\\reports\\Mail_Branch_9_5_7.csv";
constexpr char kBackFile[] = "c:\\reports\\Mail_Branch_9_5_7_HO.csv";
constexpr char kReceiptsFile[] = "c:\\reports\\Post_Except_9_5_7.csv";
constexpr char kAlertsFile[] = "c:\\reports\\alerts_5_7.csv";
constexpr char kDocumentsFile[] = "c:\\reports\\Images_Scanned_9_5_7.csv";
constexpr char kAckFile[] = "c:\\reports\\alert_2024-3-15_9-5-7.csv";

/** "ann" of Head Office with every right, at 09:05:07 on 15 March 2024, on the Policies tab. */
class PostReportsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An assertion that fails in the base `SetUp` leaves only that function, so the state is
        // checked before the database is used.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
    }

    void setNow(const QDateTime& now) { desktop.fakeClock().set(now); }

    // The default status and `betmet` of "3" come out as "Active" and "Debit Order" in the branch
    // files. Tests that do not care about those words rely on this.
    void addMember(const QString& lidno, const char* branch, const char* status = "3", const char* betmet = "3")
    {
        insert("lededata", {{"lidno", lidno}, {"branch", branch}, {"status", status}, {"betmet", betmet}});
    }
    /** An item sent to the member, undelivered unless the cells say otherwise. */
    qint64 addPost(const QString& lidno, const QDateTime& sent, std::initializer_list<testsupport::Cell> more = {})
    {
        // These are the standing cells of an item. `recby` is not among them, so an item is
        // undelivered here either by leaving it to the table or by a spelling of "nobody" the
        // caller gives.
        std::vector<testsupport::Cell> cells{{"lidno", lidno}, {"datesend", sent}, {"sendby", "ann"},
                                             {"whatsend", "Card"}};
        // A cell the caller names replaces the standing one of the same column, and others are
        // appended. Without the replacement a call with its own `whatsend` would name that column
        // twice in one insert.
        for (const testsupport::Cell& c : more) {
            const auto same = std::find_if(cells.begin(), cells.end(),
                                           [&c](const testsupport::Cell& had) { return had.column == c.column; });
            if (same != cells.end())
                *same = c;
            else
                cells.push_back(c);
        }
        return insertAll("postsend", cells);
    }
    void addReceipt(const QString& lidno, const char* op, const QDateTime& at, const char* amount)
    {
        // `DATUM` and `datemod` get the same moment, so these tests do not tell which of the two a
        // report goes by.
        insert("lidkwit", {{"LIDNO", lidno}, {"Operator", op}, {"DATUM", at}, {"datemod", at}, {"BEDRAG", amount}});
    }

    /** Ticks these boxes alone and presses "Run" on the Policies tab. */
    void run(std::initializer_list<ui::CheckBox ReportScreen::*> boxes)
    {
        // Each box of the Policies run table is cleared first, because a test may call this
        // several times and a box left ticked would run its report again, adding files and audit
        // lines.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
            (s.*row.box).setChecked(false);
        for (auto box : boxes)
            (s.*box).setChecked(true);
        // Messages go before the press, so that the errors checked afterwards are those of this
        // run.
        desktop.clearMessages();
        s.RunRep.click();
    }

    QStringList lines(const char* windowsName) const
    {
        return testsupport::TextFileLines(paths, QString::fromLatin1(windowsName));
    }

    ReportScreen& s = *form.Report;
};

// The year is fixed at 2024. A moment in another year has to be built by hand, as the receipts
// cut-off and alert tests do.
QDateTime at(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second));
}

// --- Post of a period --------------------------------------------------------

TEST_F(PostReportsTest, period_runs_from_six_in_the_morning_of_the_first_day_to_23_59_of_the_last)
{
    addMember("00000001", "Korvash");
    addPost("00000001", at(3, 3, 5, 30));                 // before 06:00: out
    addPost("00000001", at(3, 3, 6, 0));                  // 06:00 itself: out
    const qint64 in1 = addPost("00000001", at(3, 3, 6, 1));
    const qint64 in2 = addPost("00000002", at(3, 5, 23, 58)); // no member row: no branch
    addPost("00000001", at(3, 5, 23, 59));                // 23:59: out
    testsupport::SetDays(s.dt3, s.dt4, QDate(2024, 3, 3), QDate(2024, 3, 5));

    run({&ReportScreen::CheckBox446});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kPeriodFile),
              (QStringList{kPeriodHeader, QStringLiteral("03/03/2024 06:01:00,%1,00000001,Korvash, , ,,,,,").arg(in1),
                           QStringLiteral("05/03/2024 23:58:00,%1,00000002,, , ,,,,,").arg(in2)}));
    // The blank at the end is part of the audit text that is matched.
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : post gen, new ")), 1);
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"post_send_5_7.csv"});
}

// The six-character rule is for the form and scan steps only: "Thabo" has five letters and still
// shows its receiving date. "Desk" and "Sam" are named without a date, while "Frontd" and
// "Scan01", with exactly six, get theirs. The form's date is written alone, the scan's with its
// time.
TEST_F(PostReportsTest, period_shows_each_later_step_with_its_date_only_for_a_name_of_six_characters_or_more)
{
    struct Case
    {
        const char* recby;
        const char* formback;
        const char* scanby;
        const char* expected; // the fields after the empty fifth
    };
    const Case cases[] = {
        {"NoBody", "", "", ",,,,,"},                                              // undelivered in any case
        {"Thabo", "", "", "Thabo,10/03/2024 14:30:05,,,,"},                       // delivered: name, date and time
        {"nobody", "Desk", "Sam", ",,Desk,,Sam,"},                                // short names: no dates
        {"nobody", "Frontd", "Scan01", ",,Frontd,11/03/2024,Scan01,12/03/2024 08:00:09"}, // six characters
        {"Thabo", "System Scan", "System Scan",
         "Thabo,10/03/2024 14:30:05,System Scan,11/03/2024,System Scan,12/03/2024 08:00:09"},
    };
    addMember("00000001", "Korvash");
    QStringList expected{kPeriodHeader};
    for (const Case& c : cases) {
        // Each item carries all three dates, so a date absent from the expected line is held back
        // by the rule and not by a lack of data. "NoBody" shows this for the receiving date.
        const qint64 id = addPost("00000001", at(3, 4, 9, 0),
                                  {{"recby", c.recby},
                                   {"recdate", at(3, 10, 14, 30, 5)},
                                   {"formback", c.formback},
                                   {"formbackdate", at(3, 11, 9, 0)},
                                   {"scanby", c.scanby},
                                   {"scandate", at(3, 12, 8, 0, 9)}});
        expected << QStringLiteral("04/03/2024 09:00:00,%1,00000001,Korvash, , ").arg(id) + QString::fromLatin1(c.expected);
    }
    // Delivered without a date: the zero date and time.
    const qint64 undated = addPost("00000001", at(3, 4, 9, 0), {{"recby", "Thabo"}, {"recdate", data::null}});
    expected << QStringLiteral("04/03/2024 09:00:00,%1,00000001,Korvash, , Thabo,30/12/1899 00:00:00,,,,").arg(undated);
    // First and last day are the same, which still leaves the span from 06:00 to 23:59 of that
    // day. The items at 09:00 fall inside it.
    testsupport::SetDays(s.dt3, s.dt4, QDate(2024, 3, 4), QDate(2024, 3, 4));

    run({&ReportScreen::CheckBox446});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kPeriodFile), expected);
}

// --- Post at branch and back at head office ----------------------------------

TEST_F(PostReportsTest, branch_reports_list_by_reference_with_the_latest_receipt_and_the_policy_words)
{
    struct Member
    {
        const char* lidno;
        const char* status;
        const char* betmet;
        const char* words;
    };
    const Member members[] = {
        {"00000001", "3", "1", "Cash,Active"},         {"00000002", "4", "3", "Debit Order,Unknown"},
        {"00000003", "6", "6", "Stop Order,Cancelled"}, {"00000004", "7", "10", "Pensioners,Deceased"},
        {"00000005", "8", "2", ",Re-Joined"},          {"00000006", "9", "", ",Suspended"},
        {"00000007", "", "", ",Unknown"},
    };
    QStringList expected{kBranchHeader};
    // Registered in reverse, listed by reference.
    std::vector<qint64> ids;
    for (const Member& m : members) {
        addMember(m.lidno, "Korvash", m.status, m.betmet);
        // The references are kept as the database gave them, because the expected lines are built
        // from them further down.
        ids.push_back(addPost(m.lidno, at(2, 20, 11, 0), {{"recby", "Nobody"}, {"whatsend", "Letter"}}));
    }
    // The latest receipt is the one with the latest date, not the one entered last. Dave's receipt
    // of 1 February is inserted after carol's of 9 March and must not be shown.
    addReceipt("00000001", "bob", at(3, 1, 10, 0), "100");
    addReceipt("00000001", "carol", at(3, 9, 10, 0), "120"); // the latest
    addReceipt("00000001", "dave", at(2, 1, 10, 0), "90");
    for (std::size_t i = 0; i < std::size(members); ++i) {
        // Only the first member has receipts. The others show an empty operator and the zero date
        // 30/12/1899.
        const QString receipt = i == 0 ? QStringLiteral("carol,09/03/2024") : QStringLiteral(",30/12/1899");
        expected << QStringLiteral("%1,%2,20/02/2024,Letter,30/12/1899,Nobody,").arg(ids[i]).arg(members[i].lidno)
                        + receipt + QLatin1Char(',') + QString::fromLatin1(members[i].words);
    }
    // Delivered items are not waiting.
    addPost("00000001", at(2, 20, 11, 0), {{"recby", "Thabo"}});

    run({&ReportScreen::CheckBox349});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kBranchFile), expected);
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Post at branch ")), 1);
}

// The three items spell "nobody" in different cases and all have their form back, so each belongs
// in both reports and one expected list serves both. With no branch chosen, even the item without
// a member row is listed. A chosen branch drops it, as there is nothing to match, and an unknown
// branch leaves the heading alone.
TEST_F(PostReportsTest, branch_reports_keep_the_chosen_branch_and_every_branch_when_none_is_chosen)
{
    addMember("00000001", "Korvash");
    addMember("00000002", "Dravell");
    // 00000003 has no member row.
    const qint64 k = addPost("00000001", at(3, 1, 8, 0), {{"recby", "NOBODY"}, {"formback", "Frontdesk"},
                                                           {"formbackdate", at(3, 2, 8, 0)}});
    const qint64 d = addPost("00000002", at(3, 1, 8, 0), {{"recby", "nobody"}, {"formback", "Frontdesk"},
                                                           {"formbackdate", at(3, 2, 8, 0)}});
    const qint64 none = addPost("00000003", at(3, 1, 8, 0), {{"recby", "Nobody"}, {"formback", "Frontdesk"},
                                                              {"formbackdate", at(3, 2, 8, 0)}});
    addPost("00000001", at(3, 1, 8, 0), {{"recby", "Thabo"}}); // delivered, no form back: in neither

    struct Case
    {
        const char* combo;
        std::vector<qint64> listed;
    };
    const Case cases[] = {{"", {k, d, none}}, {"Korvash", {k}}, {"Dravell", {d}}, {"Elsewhere", {}}};
    for (const Case& c : cases) {
        s.ComboBox78.setText(QString::fromLatin1(c.combo));
        run({&ReportScreen::CheckBox349, &ReportScreen::CheckBox350});
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        QStringList atBranch, back;
        // The heading is skipped and the first field, the reference, is enough to tell the items
        // apart.
        for (const QString& line : lines(kBranchFile).mid(1))
            atBranch << line.section(QLatin1Char(','), 0, 0);
        for (const QString& line : lines(kBackFile).mid(1))
            back << line.section(QLatin1Char(','), 0, 0);
        QStringList want;
        for (qint64 id : c.listed)
            want << QString::number(id);
        EXPECT_EQ(atBranch, want) << c.combo;
        EXPECT_EQ(back, want) << c.combo;
    }
    // Both reports of one second: two files.
    EXPECT_EQ(testsupport::ReportFiles(paths), (QStringList{"Mail_Branch_9_5_7.csv", "Mail_Branch_9_5_7_HO.csv"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Post not at branch")), 4);
}

// What counts here is a name under `formback`. The item is listed although "Thabo" received it,
// and the second item is left out because nobody took its form. "Desk" shows its date in spite of
// its four letters, so the six-character rule of the period report does not apply in this file.
TEST_F(PostReportsTest, back_at_head_office_adds_who_took_the_form_and_when)
{
    addMember("00000001", "Korvash", "3", "3");
    const qint64 id = addPost("00000001", at(3, 1, 8, 0),
                              {{"recby", "Thabo"}, {"recdate", at(3, 4, 15, 0)}, {"formback", "Desk"},
                               {"formbackdate", at(3, 6, 12, 0)}});
    addPost("00000001", at(3, 1, 8, 0), {{"recby", "Thabo"}}); // form not back: empty name
    addReceipt("00000001", "bob", at(3, 7, 10, 0), "100");

    run({&ReportScreen::CheckBox350});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kBackFile),
              (QStringList{kBackHeader, QStringLiteral("%1,00000001,01/03/2024,Card,04/03/2024,Thabo,Desk , "
                                                       "06/03/2024,bob,07/03/2024,Debit Order,Active")
                                            .arg(id)}));
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"Mail_Branch_9_5_7_HO.csv"});
}

// Each test value goes into the free-text columns of two items, one delivered and one waiting, and
// into the branch and the receipt's operator. A separator or quote that got out of its field would
// change the field count, which is checked for each row against the heading.
TEST_F(PostReportsTest, awkward_branches_and_names_stay_one_field_each_in_the_period_and_branch_files_for_both_readers)
{
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    std::vector<qint64> delivered, waiting;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // `stored` is what goes into the database and `inFile` what the file should hold for it.
        // The comparisons below must use `inFile`.
        const QString& v = values[i].stored;
        const QString lidno = QStringLiteral("000000%1").arg(i, 2, 10, QLatin1Char('0'));
        insert("lededata", {{"lidno", lidno}, {"branch", v.left(50)}, {"status", "3"}, {"betmet", "1"}});
        // The index serves as the minute and as the last two digits of the member number, so each
        // value gets its own moment and member. It has to stay below 60 for the time to be valid.
        delivered.push_back(addPost(lidno, at(3, 14, 10, int(i)),
                                    {{"recby", v}, {"recdate", at(3, 14, 11, 0)}, {"formback", v},
                                     {"formbackdate", at(3, 14, 12, 0)}, {"scanby", v}, {"scandate", at(3, 14, 13, 0)}}));
        // The waiting item has the same moment as the delivered one and is inserted after it. The
        // period file therefore alternates: value i stands in row 1 + 2i as delivered and in row 2
        // + 2i as waiting, counting the heading as row 0.
        waiting.push_back(addPost(lidno, at(3, 14, 10, int(i)),
                                  {{"recby", "Nobody"}, {"formback", v}, {"formbackdate", at(3, 14, 12, 0)}}));
        insert("lidkwit", {{"LIDNO", lidno}, {"Operator", v.left(50)}, {"DATUM", at(3, 14, 11, 0)},
                           {"datemod", at(3, 14, 11, 0)}, {"BEDRAG", "100"}});
    }
    testsupport::SetDays(s.dt3, s.dt4, QDate(2024, 3, 14), QDate(2024, 3, 15));
    run({&ReportScreen::CheckBox446, &ReportScreen::CheckBox349, &ReportScreen::CheckBox350});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const auto back = testsupport::readBackWithBoth({paths.toLocal(QString::fromLatin1(kPeriodFile)),
                                                     paths.toLocal(QString::fromLatin1(kBranchFile)),
                                                     paths.toLocal(QString::fromLatin1(kBackFile))});
    // The outer list follows the order of the files passed above: period, branch, head office.
    // Within each there is one entry per reader.
    ASSERT_EQ(back.size(), 3u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE("period, " + read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), 2 * values.size() + 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // `read.value` gives the expected text as this reader returns it, so the same checks
            // serve both readers.
            const QString v = read.value(values[i].inFile);
            const QStringList& row = read.rows[1 + 2 * i];
            ASSERT_EQ(row.size(), 11) << "the heading's fields, item " << i;
            EXPECT_EQ(row[1], QString::number(delivered[i]));
            // Branch and operator were cut to 50 characters when they were inserted, so the
            // expected text is cut in the same way.
            EXPECT_EQ(row[3], read.value(values[i].inFile.left(50)));
            EXPECT_EQ(row[5], ' ' + v) << "the blank after the separator is the name's";
            EXPECT_EQ(row[7], v);
            EXPECT_EQ(row[9], v);
            EXPECT_EQ(read.rows[2 + 2 * i].size(), 11) << "the waiting item " << i;
        }
    }
    for (const testsupport::ReaderRows& read : back[1]) {
        SCOPED_TRACE("at branch, " + read.reader.toStdString());
        // Only the waiting items appear here, one for each value, since the delivered ones carry a
        // receiver's name.
        ASSERT_EQ(read.rows.size(), values.size() + 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const QStringList& row = read.rows[1 + i];
            ASSERT_EQ(row.size(), 10) << "the heading's fields, item " << i;
            EXPECT_EQ(row[0], QString::number(waiting[i]));
            EXPECT_EQ(row[6], read.value(values[i].inFile.left(50))) << "the receipt's operator";
        }
    }
    for (const testsupport::ReaderRows& read : back[2]) {
        SCOPED_TRACE("back at head office, " + read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), 2 * values.size() + 1) << "both items have their form back";
        for (std::size_t i = 0; i < 2 * values.size(); ++i) {
            const QStringList& row = read.rows[1 + i];
            ASSERT_EQ(row.size(), 12) << "the heading's fields, line " << i;
            // Even rows after the heading are the delivered items and odd ones the waiting items,
            // so row i belongs to value i / 2. For example, i = 5 is the waiting item of value 2.
            EXPECT_EQ(row[0], QString::number(i % 2 == 0 ? delivered[i / 2] : waiting[i / 2]));
            // The blank after the name comes from the separator this file writes behind it, as in
            // "Desk , ".
            EXPECT_EQ(row[6], read.value(values[i / 2].inFile) + ' ');
            EXPECT_EQ(row[8], read.value(values[i / 2].inFile.left(50))) << "the receipt's operator";
        }
    }
}

// --- Post with receipts issued ------------------------------------------------

TEST_F(PostReportsTest, receipts_report_shows_the_first_three_receipts_since_the_day_sent_with_the_operators_branch)
{
    insert("users", {{"Name", "bob"}, {"Code", "bob"}, {"Branch", "Korvash"}});
    insert("users", {{"Name", "carol"}, {"Code", "carol"}, {"Branch", "Dravell"}});
    addMember("00000001", "Korvash");
    addPost("00000001", at(3, 1, 16, 0), {{"sendby", "ann"}, {"whatsend", "Card"}});
    addReceipt("00000001", "bob", at(2, 29, 23, 59), "50");   // the day before: not since
    addReceipt("00000001", "bob", at(3, 1, 0, 1), "100");     // the sending day, before the item: since
    addReceipt("00000001", "carol", at(3, 5, 9, 0), "110");
    addReceipt("00000001", "zed", at(3, 6, 9, 0), "120");     // no users row: no branch
    addReceipt("00000001", "bob", at(3, 7, 9, 0), "130");
    addReceipt("00000001", "bob", at(3, 8, 9, 0), "140");
    // Other readings of undelivered, and a member without receipts: no line.
    addMember("00000002", "Dravell");
    // Here "Nobody" with a capital does not count as undelivered, unlike in the branch reports, so
    // the member gets no line in spite of a fitting receipt.
    addPost("00000002", at(3, 1, 16, 0), {{"recby", "Nobody"}});
    addReceipt("00000002", "bob", at(3, 5, 9, 0), "100");
    addPost("00000002", at(3, 1, 16, 0), {{"recby", "Thabo"}});
    addMember("00000003", "Dravell");
    // This item is undelivered and recent enough. It is left out only because the member has no
    // receipt.
    addPost("00000003", at(3, 1, 16, 0));

    run({&ReportScreen::CheckBox67});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kReceiptsFile),
              (QStringList{kReceiptsHeader, "00000001,Korvash , ann,01/03/2024,Card,nobody,bob,01/03/2024,100 , "
                                            "Korvash,carol,05/03/2024,110 , Dravell,zed,06/03/2024,120 , "}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : All post with rec")), 1);
}

// The month is counted on the calendar and the day is pulled back where the month is too short:
// two months before 30 April is 29 February in 2024 and 28 February in 2023. The cut-off is
// midnight of that day and is itself left out, so of the three items only the one sent a second
// later appears.
TEST_F(PostReportsTest, receipts_report_takes_post_sent_after_two_calendar_months_back_at_midnight)
{
    struct Case
    {
        QDate today;
        QDateTime cutOff;
    };
    const Case cases[] = {
        {QDate(2024, 5, 31), QDateTime(QDate(2024, 3, 31), QTime(0, 0))},
        {QDate(2024, 4, 30), QDateTime(QDate(2024, 2, 29), QTime(0, 0))}, // February is shorter
        {QDate(2023, 4, 30), QDateTime(QDate(2023, 2, 28), QTime(0, 0))},
        {QDate(2024, 1, 15), QDateTime(QDate(2023, 11, 15), QTime(0, 0))},
    };
    addMember("00000001", "Korvash");
    for (const Case& c : cases) {
        // The tables are emptied for each case. An item of the first case, sent on 31 March 2024,
        // would otherwise also pass the 29 February cut-off of the second.
        exec(QStringLiteral("DELETE FROM postsend"));
        exec(QStringLiteral("DELETE FROM lidkwit"));
        addPost("00000001", c.cutOff, {{"whatsend", "at"}});
        addPost("00000001", c.cutOff.addSecs(1), {{"whatsend", "after"}});
        addPost("00000001", c.cutOff.addSecs(-1), {{"whatsend", "before"}});
        // The receipt is dated today, after all three items, so only the sending moment decides
        // which of them are listed.
        addReceipt("00000001", "bob", QDateTime(c.today, QTime(8, 0)), "100");
        setNow(QDateTime(c.today, QTime(9, 5, 7)));
        run({&ReportScreen::CheckBox67});
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        QStringList what;
        // Field 4, counted from 0, is what was sent. The items carry "at", "after" and "before"
        // there to name themselves.
        for (const QString& line : lines(kReceiptsFile).mid(1))
            what << line.section(QLatin1Char(','), 4, 4);
        EXPECT_EQ(what, QStringList{"after"}) << c.today.toString(Qt::ISODate).toStdString();
    }
}

// --- Branch alerts -------------------------------------------------------------

TEST_F(PostReportsTest, branch_alerts_list_each_switched_on_alert_in_its_own_run_of_lines)
{
    insert("lededata", {{"lidno", "00000001"}, {"branch", "Korvash"}, {"aldate1", at(3, 1, 0, 0)},
                        {"aldate6", at(3, 2, 10, 30)}, {"aldate3", QDateTime(QDate(1960, 1, 1), QTime(0, 0))}});
    insert("lededata", {{"lidno", "00000002"}, {"branch", "Dravell"}, {"aldate1", at(3, 3, 0, 0)},
                        {"aldate7", QDateTime(QDate(2010, 1, 1), QTime(0, 0))}}); // 2010/01/01 itself is off
    insert("lededata", {{"lidno", "00000003"}, {"branch", "Dravell"}, {"aldate4", at(1, 9, 0, 0)}});

    run({&ReportScreen::CheckBox464});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kAlertsFile), (QStringList{kAlertsHeader, "00000001,Korvash,01/03/2024, Postal address incorrect. ",
                                               "00000002,Dravell,03/03/2024, Postal address incorrect. ",
                                               "00000003,Dravell,09/01/2024, Contact Head Office. ",
                                               "00000001,Korvash,02/03/2024 10:30:00, Check premium. "}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : alerts ")), 1);
}

// --- Documents filed by an operator -------------------------------------------

TEST_F(PostReportsTest, documents_filed_by_an_operator_match_the_typed_text_as_a_literal_prefix_in_every_table)
{
    const QDate first(2024, 3, 4), last(2024, 3, 6);
    auto file = [&](const char* table, const char* lidno, const char* user, const QDateTime& when) {
        insert(QString::fromLatin1(table), {{"LidNo", lidno}, {"Description", "ID copy"}, {"user", user},
                                            {"Datemod", when}});
    };
    // Tables 00 and 99 are the first and last of the hundred, so a loop that stopped one short at
    // either end would lose one of these two.
    file("imagelibrary00", "00000100", "abel", at(3, 4, 0, 0));     // 00:00 of the first day: in
    file("imagelibrary99", "00000199", "abby", at(3, 6, 23, 59));   // 23:59 of the last: in
    file("imagelibrary37", "00000137", "a_bc", at(3, 5, 12, 0));
    file("imagelibrary37", "00000237", "carl", at(3, 5, 12, 0));
    file("imagelibrary50", "00000150", "a%z", at(3, 5, 12, 0));
    file("imagelibrary50", "00000250", "abel", at(3, 3, 23, 59));   // the day before: out
    file("imagelibrary50", "00000350", "abel", at(3, 6, 23, 59, 30)); // after 23:59: out
    file("imagelibrary", "00000001", "abel", at(3, 5, 12, 0));       // the plain table is not read
    testsupport::SetDays(s.dt41, s.dt42, first, last);

    struct Case
    {
        const char* typed;
        QStringList members;
    };
    const Case cases[] = {
        {"ab", {"00000100", "00000199"}},
        {"", {"00000100", "00000137", "00000237", "00000150", "00000199"}},
        {"a_", {"00000137"}},
        {"a%", {"00000150"}},
        {"abel", {"00000100"}},
        {"zz", {}},
    };
    for (const Case& c : cases) {
        s.Edit326.setText(QString::fromLatin1(c.typed));
        run({&ReportScreen::CheckBox211});
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        const QStringList written = lines(kDocumentsFile);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_EQ(written[0], kDocumentsHeader);
        QStringList found;
        for (const QString& line : written.mid(1))
            found << line.section(QStringLiteral(" , "), 0, 0);
        EXPECT_EQ(found, c.members) << c.typed;
        // The audit line ends with the typed text. Since each case types something different, one
        // line per case is expected.
        EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Images scan ") + QString::fromLatin1(c.typed)), 1)
            << c.typed;
    }

    // A repaint after each line, the progress naming the table being read (its lines counted with the header).
    QStringList seen;
    bool watching = true;
    // The watcher notes the progress text and then puts itself forward again for the next repaint.
    // Otherwise it would not see the later tables.
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        seen << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    s.Edit326.setText(QStringLiteral("ab"));
    desktop.duringRepaint(watch);
    run({&ReportScreen::CheckBox211});
    // The flag is cleared and the messages are processed so that a watcher still waiting runs out
    // without putting itself forward again. It holds references to locals of this test and must
    // not be left behind when they are gone.
    watching = false;
    desktop.processMessages();
    EXPECT_EQ(lines(kDocumentsFile), (QStringList{kDocumentsHeader, "00000100 , 04/03/2024  00:00:00 , ID copy",
                                                  "00000199 , 06/03/2024  23:59:00 , ID copy"}));
    // The number read starts again with each table, while the lines run on: at table 1 there are
    // the heading and one document, and at table 100 there is one more.
    EXPECT_TRUE(seen.contains("Images scanned by : table 1 of 100 : 1 read, 2 lines")) << seen.join('\n').toStdString();
    EXPECT_TRUE(seen.contains("Images scanned by : table 100 of 100 : 1 read, 3 lines")) << seen.join('\n').toStdString();
}

// --- Alerts acknowledged --------------------------------------------------------

TEST_F(PostReportsTest, alerts_acknowledged_in_the_period_with_their_user_and_comments)
{
    auto ack = [&](const char* lidno, const QDateTime& when) {
        insert("alert", {{"lidno", lidno}, {"user", "bob"}, {"what", "Check premium"}, {"comments", "phoned"},
                         {"whena", when}});
    };
    ack("00000001", at(3, 4, 0, 0));      // 00:00 of the first day: out
    ack("00000002", at(3, 4, 0, 0, 1));
    ack("00000003", at(3, 6, 23, 58, 59));
    ack("00000004", at(3, 6, 23, 59));    // 23:59 of the last: out
    testsupport::SetDays(s.dt115, s.dt111, QDate(2024, 3, 4), QDate(2024, 3, 6));

    run({&ReportScreen::CheckBox64});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kAckFile), (QStringList{kAckHeader, "00000002,bob,04/03/2024 00:00:01,Check premium,phoned",
                                            "00000003,bob,06/03/2024 23:58:59,Check premium,phoned"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Alert updated ")), 1);
}

// --- Read back ------------------------------------------------------------------

TEST_F(PostReportsTest, every_file_of_one_run_reads_back_in_calc_field_for_field)
{
    insert("users", {{"Name", "bob"}, {"Code", "bob"}, {"Branch", "Korvash"}});
    insert("lededata", {{"lidno", "00000001"}, {"branch", "Korvash"}, {"status", "3"}, {"betmet", "1"},
                        {"aldate2", at(3, 1, 0, 0)}});
    addPost("00000001", at(3, 14, 10, 0),
            {{"recby", "nobody"}, {"formback", "Frontdesk"}, {"formbackdate", at(3, 14, 12, 0)},
             {"scanby", "Scanner1"}, {"scandate", at(3, 14, 13, 0)}});
    addReceipt("00000001", "bob", at(3, 14, 11, 0), "100");
    insert("imagelibrary01", {{"LidNo", "00000001"}, {"Description", "Form"}, {"user", "bob"},
                              {"Datemod", at(3, 14, 9, 0)}});
    insert("alert", {{"lidno", "00000001"}, {"user", "bob"}, {"what", "Id number incorrect"}, {"comments", "seen"},
                     {"whena", at(3, 14, 9, 0)}});
    // The pickers stand at 10:00, but the document and the acknowledged alert are from 09:00 of
    // the first day and must still be listed. Only the day of a picker counts, not its time.
    for (auto* p : {&s.dt3, &s.dt41, &s.dt115})
        p->setDateTime(at(3, 14, 10, 0));
    for (auto* p : {&s.dt4, &s.dt42, &s.dt111})
        p->setDateTime(at(3, 15, 10, 0));
    s.Edit326.setText(QStringLiteral("bo"));

    run({&ReportScreen::CheckBox464, &ReportScreen::CheckBox446, &ReportScreen::CheckBox349,
         &ReportScreen::CheckBox350, &ReportScreen::CheckBox211, &ReportScreen::CheckBox67, &ReportScreen::CheckBox64});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // The checks at the end pick files by their place in this list, 1 for the period and 5 for the
    // receipts, so a change of order has to be made there as well.
    const char* files[] = {kAlertsFile, kPeriodFile, kBranchFile, kBackFile, kDocumentsFile, kReceiptsFile, kAckFile};
    QStringList local;
    for (const char* f : files)
        local << paths.toLocal(QString::fromLatin1(f));
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(local);
    ASSERT_EQ(back.size(), std::size(files));
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const QStringList written = lines(files[i]);
        ASSERT_EQ(back[i].size(), std::size_t(written.size())) << files[i];
        // A file with its heading alone would pass the comparison below without testing any data,
        // so a second line is required.
        ASSERT_GE(written.size(), 2) << files[i];
        const qsizetype columns = back[i][0].size();
        for (qsizetype r = 0; r < written.size(); ++r) {
            // Splitting at each comma is enough because no value in this test holds a comma or a
            // quote.
            QStringList fields = written[r].split(QLatin1Char(','));
            // A line may have fewer fields than the heading, for example with one receipt where
            // three fit. It is filled up with empty fields to the heading's width, which is how
            // Calc returns the row.
            while (fields.size() < columns)
                fields << QString();
            EXPECT_EQ(back[i][std::size_t(r)].join('|'), fields.join('|')) << files[i] << " row " << r;
        }
    }
    // Under "Scan" the scanner, under the fifth heading nothing but its blank.
    const QStringList& periodHeading = back[1][0];
    // The column is found by its heading, whose leading blank is part of the field: `indexOf`
    // compares whole texts, so " Scan" does not hit " Date Scan".
    EXPECT_EQ(back[1][1].value(periodHeading.indexOf(" Scan")), "Scanner1");
    EXPECT_EQ(back[1][1].value(4), " ");
    EXPECT_EQ(back[5][1].value(back[5][0].indexOf(" Rec Amount 1")), "100 ");
}

} // namespace
