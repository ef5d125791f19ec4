// The pensioner tools of the Pensioners tab: the lists they read by
// position, the files they write, the notes, start dates and receipts they
// change (each note marked once, however many workstations run at once),
// and the tab's operator list that guards them.

#include "app/loginpanel.h"
#include "data/query.h"
#include "reports/pensionertab.h"
#include "reports/pensionertools.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using reports::PensionerTab;

// Ages and the fake clock both hang on this one day. A birth date of `kToday.addDays(-23900)`
// therefore gives the same age text in the field test below and in the file the tool writes,
// whatever day the tests run on.
const QDate kToday(2024, 12, 15);

// Positions count from 1 and include both ends. In "x06000001,00150" the number stands at 2 to 9,
// the comma at 10 and the amount at 11 to 15. An end of -1 means up to the end of the line. A line
// that stops early gives the characters it has, or an empty text, and never an error.
TEST(PensionerToolFields, list_fields_are_cut_by_position_and_a_short_line_gives_what_it_has)
{
    const struct
    {
        const char* line;
        int from, to;
        const char* field;
    } cases[] = {
        {"x06000001,00150", 2, 9, "06000001"}, {"x06000001,00150", 11, 15, "00150"}, {"x0600", 2, 9, "0600"},
        {"x06000001", 11, 15, ""},             {"00012345,no pension", 10, -1, "no pension"},
        {"00012345", 10, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::ListField(QString::fromLatin1(c.line), c.from, c.to), c.field) << c.line;
}

// The expected texts follow from the days divided by 365.25, in six characters with a leading
// blank. Digits that do not fit are dropped without rounding: 2648 days are 7.2498 years and show
// as 7.249, and 3652 days are 9.9986 and show as 9.998. The pair 3652 and 3653 sits on either side
// of the ten-year change of form.
TEST(PensionerToolFields, the_tovan_age_swaps_above_ten_years_and_is_cut_below)
{
    const struct
    {
        int days;
        const char* age;
    } cases[] = {
        {23900, " 65.43"}, // 65.4346 years
        {2649, " 7.252"},  // 7.2526: characters 1 to 6 as they stand
        {2648, " 7.249"},
        {3653, " 10.00"}, // 10.0014: above ten, swapped
        {3652, " 9.998"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::TovanAgeText(kToday.addDays(-c.days), kToday), c.age) << c.days;
}

/**
 * "ann" of Head Office, one of `AdminOperators`, on the Pensioners tab at
 * 10:20:30 on 15 December 2024 with "c:\temp1\" and "c:\reports\" made; plan
 * 1 of group 33 is "Plan A".
 */
class PensionerToolsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The list spells the name "Ann", with a blank after the comma, while `SetUp` types "ANN". The
    // tools run in these tests only if the guard overlooks both the case and the blank.
    PensionerToolsTest() : MainWindow(QStringLiteral("AdminOperators=bob, Ann\n")) {}

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base `SetUp` returns from that function only, so it has to be
        // asked for here. Without this, the sign-in would go on with a database that was not set
        // up.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        // The last guard test changes this text alone to shut an operator out, so it must hold a
        // listed name before any other test clicks a button.
        form.Login->UsersName1.setText(QStringLiteral("ANN"));
        desktop.fakeClock().set(QDateTime(kToday, QTime(10, 20, 30)));
        paths.makeFolder(QStringLiteral("c:\\temp1"));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        // Each member from `addMember` has `lidtipe` 1, and the tools' files show that code by
        // this description, "Plan A".
        insertCodes(33, 1, {"Plan A"});
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabSheet6);
    }

    // The five standing cells are appended to whatever the caller passes, and nothing is replaced.
    // `more` must therefore not name `lidno`, `idno`, `lidtipe`, `sur` or `ini`, or the column
    // would be given twice. It is taken by value because it is added to here.
    void addMember(const QString& lidno, std::vector<testsupport::Cell> more = {})
    {
        more.emplace_back("lidno", lidno);
        more.emplace_back("idno", "8001015009087");
        more.emplace_back("lidtipe", "1");
        more.emplace_back("sur", "Sur" + lidno);
        more.emplace_back("ini", "T");
        insertAll("lededata", more);
    }
    // Notes are entered under "bob" while "ann" is signed in, so a test can tell a note whose text
    // was changed from one the tool wrote itself. The key returned lets a test find the same row
    // again.
    qint64 addNote(const QString& lidno, const char* description)
    {
        return insert("tblcomments", {{"LidNo", lidno}, {"TranDescr", description}, {"TranUserID", "bob"}});
    }
    // Sorting by `Tranid` gives the notes in the order they were added, so tests can compare whole
    // lists.
    QStringList notesOf(const QString& lidno)
    {
        data::Query q(form.db(), QStringLiteral("SELECT TranDescr FROM tblcomments WHERE LidNo = :l ORDER BY Tranid"));
        q.bind("l", lidno);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("TranDescr").asString();
        return out;
    }
    // The file is opened without text mode, so the CR LF is written exactly as given. Its folder
    // must exist already. A failed open ends this helper only, and the test that called it carries
    // on.
    void writeList(const char* windowsName, const QStringList& lines)
    {
        QFile f(paths.toLocal(QString::fromLatin1(windowsName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& l : lines)
            f.write(l.toLatin1() + "\r\n");
    }
    /** The file's lines; each must end in CR LF. */
    QStringList lines(const char* windowsName) const
    {
        QFile f(paths.toLocal(QString::fromLatin1(windowsName)));
        // A missing file gives the single line "missing", which keeps it apart from a file that
        // exists but is empty, for which the list is empty.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("missing")};
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << windowsName;
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // Splitting "a", CR LF, "b", CR LF gives "a", "b" and an empty rest. That rest is no line
        // and is dropped. An empty file splits into one empty text, so this also turns it into an
        // empty list.
        out.removeLast();
        return out;
    }
    void click(ui::Button& button)
    {
        desktop.clearMessages();
        // The 7 is a marker: a tool that gets past the guard sets it to 0, and a refused click
        // leaves it standing. Messages are cleared first, so `desktop.errors()` afterwards belongs
        // to this click.
        form.login.Nowlogged = 7;
        button.click();
    }

    reports::ReportScreen& s = *form.Report;
    reports::PensionerTab& tab = s.Pensioners;
};

// A member is listed when branch, status and notes all allow it, and the rows vary these one by
// one. A note with "Pens", "AUTH" or "Failed" text keeps a member out, as 00000002 to 00000004
// show. A note about something else does not, as 00000005 shows.
TEST_F(PensionerToolsTest, no_pens_note_lists_the_four_branches_pensioners_without_a_note)
{
    const struct
    {
        const char* lidno;
        const char* branch;
        const char* status;
        const char* note; // nullptr: none
        bool listed;
    } members[] = {
        {"00000001", "Korvash Pensioners", "9", nullptr, true},
        {"00000002", "Korvash Pensioners", "9", "Pens form signed", false},
        {"00000003", "Saltrey Pensioners", "3", "AUTHORITY", false},
        {"00000004", "Dravell Pensioners", "8", "Failed Pensioner", false},
        {"00000005", "Brimholow Pensioners", "3", "Other note", true},
        {"00000006", "Brimhollow Pensioners", "3", nullptr, false}, // spelled as the branch is
        {"00000007", "Korvash Pensioners", "4", nullptr, false},
        {"00000008", "Korvash", "3", nullptr, false},
        {"00000009", "Dravell Pensioners", "6", nullptr, false},
    };
    // The expected file is built from the same table in member number order, so a new row needs
    // its own `listed` flag and a number higher than the ones before it.
    QStringList expected{"Member No. , Branch , Surname , Initials, Status"};
    for (const auto& m : members) {
        const QString lidno = QString::fromLatin1(m.lidno);
        addMember(lidno, {{"branch", m.branch}, {"status", m.status}});
        if (m.note)
            addNote(lidno, m.note);
        if (m.listed)
            expected << lidno + " , " + m.branch + " , Sur" + lidno + " , T , " + m.status;
    }
    click(tab.Button60);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("c:\\reports\\Pens_Check.csv"), expected);
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(s.RepProgress.caption(), "Written in c:\\reports\\: Pens_Check.csv");
}

// The first character of each list line is skipped, whether it is "x" or ";". Notes that speak of
// AUTH or Pens get "Failed " put before them. A member whose number starts with 06 and who has no
// such note gets a new "Failed Pensioner" note. 05000003 lacks the prefix and 06000004 already has
// a failed note, so both stay as they are.
TEST_F(PensionerToolsTest, pens_failed_marks_pension_notes_once_and_notes_an_06_member_without_them)
{
    addMember("06000001");
    const qint64 auth = addNote("06000001", "AUTH signed");
    addNote("06000001", "Pens deduction");
    addNote("06000001", "Spoke to the member");
    addMember("06000002");
    addMember("05000003");
    addMember("06000004");
    addNote("06000004", "Failed earlier");
    writeList("c:\\fix_pens_now_fail.csv", {"x06000001", ";06000002", "x05000003", "x06000004", "x99999999"});

    click(tab.Pens_Fail);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // There is one "Update" line per changed note, so 06000001 appears twice, while an added note
    // writes the bare member number.
    EXPECT_EQ(lines("c:\\read_pens_fail.csv"),
              (QStringList{"Update : 06000001", "Update : 06000001", "06000002"}));
    EXPECT_EQ(notesOf("06000001"), (QStringList{"Failed AUTH signed", "Failed Pens deduction", "Spoke to the member"}));
    EXPECT_EQ(notesOf("06000002"), QStringList{"Failed Pensioner"});
    EXPECT_EQ(notesOf("05000003"), QStringList{});
    EXPECT_EQ(notesOf("06000004"), QStringList{"Failed earlier"});
    {
        data::Query q(form.db(), QStringLiteral("SELECT TranUserID, TranDate, datemod FROM tblcomments "
                                                "WHERE LidNo = '06000002'"));
        q.open();
        EXPECT_EQ(q.field("TranUserID").asString(), "ann");
        EXPECT_FALSE(q.field("TranDate").isNull());
        EXPECT_FALSE(q.field("datemod").isNull());
        data::Query untouched(form.db(), QStringLiteral("SELECT TranUserID FROM tblcomments WHERE Tranid = :t"));
        untouched.bind("t", auth);
        untouched.open();
        EXPECT_EQ(untouched.field("TranUserID").asString(), "bob") << "only the text is changed";
    }

    click(tab.Pens_Fail);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("c:\\read_pens_fail.csv"), QStringList{}) << "a second run marks nothing";
    // Four notes were entered above and the first run added one for 06000002, which makes 5. The
    // second run must leave that count alone.
    EXPECT_EQ(rowCount("tblcomments"), 5);
}

// Both runs go through the same ten members, each on a connection of its own. Counting what every
// call reports as done shows whether a note was marked or added twice, which the final texts alone
// might hide.
TEST_F(PensionerToolsTest, two_workstations_marking_at_once_mark_each_note_once_and_add_one_failed_note)
{
    constexpr int Members = 10;
    // The index is padded to two digits: 3 gives "06000003". The 06 prefix matters, because
    // members without notes are to get the failed note.
    auto number = [](int i) { return QStringLiteral("060000%1").arg(i, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < Members; ++i) {
        if (i % 2 == 0) {
            addNote(number(i), "Auth");
            addNote(number(i), "PENS");
        }
    }
    // Both runs add to these totals at the same time, so they have to be atomic.
    std::atomic<int> marked{0}, added{0};
    testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
        for (int i = 0; i < Members; ++i) {
            marked += reports::MarkPensionNotes(own, number(i));
            if (reports::AddFailedPensionerNote(own, number(i), QStringLiteral("ann")))
                ++added;
        }
        return true;
    });
    // Five even members with two notes each make 10 marks, which happens to equal `Members`. The
    // five odd members have no notes and get one added note each.
    EXPECT_EQ(marked.load(), Members);
    EXPECT_EQ(added.load(), Members / 2);
    for (int i = 0; i < Members; ++i)
        EXPECT_EQ(notesOf(number(i)), (i % 2 == 0 ? QStringList{"Failed Auth", "Failed PENS"}
                                                  : QStringList{"Failed Pensioner"}))
            << number(i).toStdString();
}

// The amount is copied as text: "00150" keeps its zeros and "7" is not padded. A member listed
// twice gets two lines, and 00099999, who has no member row, gets none.
TEST_F(PensionerToolsTest, gettipe_copies_the_amount_as_it_stands_and_passes_unknown_members_over)
{
    addMember("00012345");
    writeList("c:\\temp1\\pol_tipe.csv", {"x00012345,00150", "x00099999,00200", "x00012345,7"});
    click(tab.GetTipe);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("c:\\temp1\\sendme.csv"),
              (QStringList{"00012345,8001015009087 , 00150,Plan A", "00012345,8001015009087 , 7,Plan A"}));
}

// A comma becomes a blank and a double quote becomes an apostrophe. The plan therefore shows two
// blanks before 'Gold', one from the comma and one that was there already, and the line needs no
// quoting to keep its four fields.
TEST_F(PensionerToolsTest, gettipe_writes_the_paymaster_a_plan_or_amount_holding_a_comma_or_quote_plainly)
{
    data::Query plan(db(), QStringLiteral("UPDATE generics SET GenericDescriptionENG = :d "
                                          "WHERE GenGroupID = 33 AND GenericID = 1"));
    plan.bind("d", QStringLiteral("Plan B, \"Gold\"")).execSql();
    addMember("00012345");
    writeList("c:\\temp1\\pol_tipe.csv", {"x00012345,1\"50"});
    click(tab.GetTipe);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("c:\\temp1\\sendme.csv"), QStringList{"00012345,8001015009087 , 1'50,Plan B  'Gold'"});
    const auto python = testsupport::readBackWithPythonCsv({paths.toLocal("c:\\temp1\\sendme.csv")});
    // The result is nested by file, then row, then field. The sizes are asserted so that the
    // indexing below cannot run past the end.
    ASSERT_EQ(python.size(), 1u);
    ASSERT_EQ(python[0].size(), 1u);
    EXPECT_EQ(python[0][0].size(), 4) << "member, ID, amount, plan: the line's four fields";
}

// The limit is 1 January 2006 itself: a start date on that day stays, and one in June 2005 becomes
// 1 January 2010. Only the moved member is written to the file. 00000003 has no member row and is
// passed over.
TEST_F(PensionerToolsTest, uplede_moves_a_start_date_before_2006_and_leaves_a_later_one)
{
    addMember("00000001", {{"firstdate", QDate(2005, 6, 1)}, {"initialpayment", "85"}, {"joindat", QDate(2004, 3, 9)}});
    addMember("00000002", {{"firstdate", QDate(2006, 1, 1)}, {"initialpayment", "60"}});
    writeList("c:\\temp1\\pens.txt", {"x00000001", "x00000002", "x00000003"});
    click(tab.uplede);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("c:\\temp1\\New.csv"), QStringList{"00000001 , 8001015009087 , 85 , 09/03/2004 , 2009/02/01 , 1"});
    data::Query q(form.db(), QStringLiteral("SELECT lidno, firstdate FROM lededata ORDER BY lidno"));
    q.open();
    EXPECT_EQ(q.field("firstdate").asDate(), QDate(2010, 1, 1));
    q.next();
    EXPECT_EQ(q.field("firstdate").asDate(), QDate(2006, 1, 1));
}

// Two of the four dependants count. The status is compared without regard to case, and "RE-JOINED"
// counts as active. A joining date of 31 December 2024 counts although the clock stands at 15
// December, while 1 January 2025 does not.
TEST_F(PensionerToolsTest, sendtov_counts_active_dependants_and_writes_the_age)
{
    addMember("00000001", {{"gebdat", kToday.addDays(-23900)}, {"datadr", QDate(2020, 2, 3)}});
    addMember("00000002", {{"gebdat", kToday.addDays(-2649)}});
    const struct
    {
        const char* status;
        QDate joined;
    } dependants[] = {{"Active", QDate(2010, 1, 1)},
                      {"RE-JOINED", QDate(2024, 12, 31)},
                      {"SUSPENDED", QDate(2010, 1, 1)},
                      {"ACTIVE", QDate(2025, 1, 1)}};
    for (const auto& d : dependants)
        insert("afhank", {{"lidno", "00000001"}, {"status", d.status}, {"joindate", d.joined}});
    writeList("c:\\temp1\\tovan.csv", {"x00000001,120", "x00000009,100", "x00000002,95"});
    click(tab.SendTov);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The second member has no `datadr`, which is written as the zero date 30/12/1899. The age
    // text brings its own leading blank, so two blanks stand after the last comma.
    EXPECT_EQ(lines("c:\\temp1\\tov_Out.Csv"),
              (QStringList{"Ini , Surname, IdNo , Memb No, Memb Type, No Depen, Payment Rec , StatusDate, Age",
                           "T , Sur00000001 , 8001015009087 , 00000001 , Plan A , 2 , 120 , 03/02/2020 ,  65.43",
                           "T , Sur00000002 , 8001015009087 , 00000002 , Plan A , 0 , 95 , 30/12/1899 ,  7.252"}));
}

// Lines of this list have no leading character: the number stands at 1 to 8 and the reason starts
// at 10. Each line is copied to `fail_2.txt`, known member or not, but only a known member gets a
// receipt.
TEST_F(PensionerToolsTest, fail_cps_records_a_receipt_of_nothing_and_leaves_the_member_alone)
{
    addMember("00012345", {{"bettot", QDate(2024, 10, 31)}, {"status", "3"}});
    writeList("c:\\temp1\\fail_imp.csv", {"00012345,no pension", "00099999,gone"});
    click(tab.Fail_Cps);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("c:\\temp1\\fail_2.txt"), (QStringList{"00012345_no pension", "00099999_gone"}));
    ASSERT_EQ(rowCount("lidkwit"), 1) << "the unknown number is passed over";
    data::Query r(form.db(), QStringLiteral("SELECT * FROM lidkwit"));
    r.open();
    EXPECT_EQ(r.field("LIDNO").asString(), "00012345");
    EXPECT_EQ(r.field("BEDRAG").asString(), "0");
    EXPECT_EQ(r.field("BETMET").asString(), "10");
    EXPECT_EQ(r.field("KWITNO").asString(), "000000");
    EXPECT_EQ(r.field("DESCR").asString(), "CPS : no pension");
    EXPECT_EQ(r.field("Operator").asString(), "ann");
    // The receipt takes over the member's own paid-up date, while `DATUM` comes from the fake
    // clock.
    EXPECT_EQ(r.field("Bettot").asDate(), QDate(2024, 10, 31));
    EXPECT_EQ(r.field("DATUM").asDate(), kToday);
    EXPECT_FALSE(r.field("datemod").isNull());
    data::Query m(form.db(), QStringLiteral("SELECT bettot, status FROM lededata"));
    m.open();
    EXPECT_EQ(m.field("bettot").asDate(), QDate(2024, 10, 31));
    EXPECT_EQ(m.field("status").asString(), "3");
}

// The messages also fix the order of opening. With the folder gone, `Fail_Cps` stops at creating
// its output, so it does that before reading its list, while `SendTov` complains about its input
// first.
TEST_F(PensionerToolsTest, a_missing_list_or_folder_ends_the_tool_with_the_message_and_changes_nothing)
{
    addMember("00012345");
    addNote("00012345", "Auth");
    const struct
    {
        const char* why;
        ui::Button PensionerTab::*button;
        bool removeTemp;
        const char* message;
    } cases[] = {
        {"no fail_imp.csv", &PensionerTab::Fail_Cps, false, "Cannot open file \"c:\\temp1\\fail_imp.csv\""},
        {"no c:\\temp1", &PensionerTab::Fail_Cps, true, "Cannot create file \"c:\\temp1\\fail_2.txt\""},
        {"no pol_tipe.csv", &PensionerTab::GetTipe, false, "Cannot open file \"c:\\temp1\\pol_tipe.csv\""},
        {"no pens.txt", &PensionerTab::uplede, false, "Cannot open file \"c:\\temp1\\pens.txt\""},
        {"no tovan.csv", &PensionerTab::SendTov, true, "Cannot open file \"c:\\temp1\\tovan.csv\""},
        {"no list to mark", &PensionerTab::Pens_Fail, false, "Cannot open file \"c:\\fix_pens_now_fail.csv\""},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh or absent folder. Otherwise files left by the case before
        // could change which message appears.
        QDir(paths.toLocal(QStringLiteral("c:\\temp1"))).removeRecursively();
        if (!c.removeTemp)
            paths.makeFolder(QStringLiteral("c:\\temp1"));
        click(tab.*c.button);
        ASSERT_EQ(desktop.errors().size(), 1) << c.why;
        // Only the start of the message is compared, so any further words after the file name do
        // not matter.
        EXPECT_TRUE(desktop.errors()[0].startsWith(QString::fromLatin1(c.message)))
            << c.why << ": " << desktop.errors()[0].toStdString();
        EXPECT_EQ(rowCount("lidkwit"), 0) << c.why;
        EXPECT_EQ(notesOf("00012345"), QStringList{"Auth"}) << c.why;
    }
}

// The member and lists give several tools something to do, so empty tables and folders at the end
// mean the guard stopped them. The refusal shows no error, and the marker 7 set by `click` stays.
TEST_F(PensionerToolsTest, an_operator_outside_the_tabs_list_runs_no_tool)
{
    addMember("00012345", {{"branch", "Korvash Pensioners"}, {"status", "3"}});
    writeList("c:\\temp1\\fail_imp.csv", {"00012345,no pension"});
    writeList("c:\\fix_pens_now_fail.csv", {"x06000001"});
    form.Login->UsersName1.setText(QStringLiteral("carol"));
    for (ui::Button* b : {&tab.Button60, &tab.Pens_Fail, &tab.GetTipe, &tab.uplede, &tab.SendTov, &tab.Fail_Cps,
                          &tab.Button137}) {
        click(*b);
        EXPECT_TRUE(desktop.errors().isEmpty()) << b->caption().toStdString();
        EXPECT_EQ(form.login.Nowlogged, 7) << b->caption().toStdString();
    }
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(rowCount("tblcomments"), 0);
    EXPECT_EQ(QDir(paths.toLocal(QStringLiteral("c:\\reports"))).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(paths.toLocal(QStringLiteral("c:\\temp1"))).entryList(QDir::Files), QStringList{"fail_imp.csv"});
}

TEST_F(PensionerToolsTest, the_tools_outputs_read_back_in_calc)
{
    addMember("00000001", {{"branch", "Korvash Pensioners"}, {"status", "9"}, {"gebdat", kToday.addDays(-23900)}});
    writeList("c:\\temp1\\tovan.csv", {"x00000001,120"});
    click(tab.Button60);
    click(tab.SendTov);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // Calc is given the second file under a ".csv" name of its own.
    QTemporaryDir copies;
    const QString tovan = copies.filePath(QStringLiteral("tov_Out.csv"));
    ASSERT_TRUE(QFile::copy(paths.toLocal(QStringLiteral("c:\\temp1\\tov_Out.Csv")), tovan));
    const std::vector<testsupport::CalcRows> back =
        testsupport::readBackWithCalc({paths.toLocal(QStringLiteral("c:\\reports\\Pens_Check.csv")), tovan});
    ASSERT_EQ(back.size(), 2u);
    ASSERT_EQ(back[0].size(), 2u);
    // The files separate fields by blank, comma, blank. Calc keeps those blanks as part of the
    // fields, so they are expected here too.
    EXPECT_EQ(back[0][1], (QStringList{"00000001 ", " Korvash Pensioners ", " Sur00000001 ", " T ", " 9"}));
    ASSERT_EQ(back[1].size(), 2u);
    EXPECT_EQ(back[1][1].size(), 9);
    EXPECT_EQ(back[1][1].value(3), " 00000001 ");
    EXPECT_EQ(back[1][1].value(8), "  65.43");
}

} // namespace
