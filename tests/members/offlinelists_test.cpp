// The offline member lists against the real server: the eight files read
// back byte for byte, the branch rules and marks, and the run's pacing on
// the fake clock.
#include "memberfixture.h"

#include "members/offlinelists.h"
#include "shell/pleasewait.h"
#include "support/awkwardvalues.h"
#include "support/csvreadback.h"

#include <QDir>
#include <QFile>

namespace {

// The files that get a heading even without policies. all_Offline.csv is not among them, as it is
// written empty, and is checked separately.
const char* const kListFiles[] = {"Kor_Offline.csv",     "Dra_Offline.csv",    "Bri_Offline.csv",
                                  "Slt_Offline.csv",     "Fen_Offline.csv",    "Qel_Offline.csv",
                                  "Kor_Pen_Offline.csv", "Slt_Pen_Offline.csv"};
// Compared byte for byte, so the spaces around the commas count. It names ten fields.
constexpr char kHeading[] = "Member No, Id No., Initials, Surname, Member Tipe, Paid Until, Pay Amount, Cards Printed, "
                            "Man Receipt , HOD / Sup Sign";

// Payment methods of the fixture: 1 "Cash", 3 "Debit Order", 6 "Stop Order".
class OfflineListsTest : public memberstest::MemberFixture
{
protected:
    /** A policy in force of this branch paying by this method; more: other columns. */
    void offline(const QString& lidno, const QString& branch, const QString& method, const QString& flags,
                 std::initializer_list<testsupport::Cell> more = {})
    {
        // The last five digits of the member number complete the ID number: "00000002" gives
        // "7001015000002". A test can thus predict it without passing it in.
        const qint64 id = insert("lededata", {{"lidno", lidno}, {"idno", "70010150" + lidno.right(5)},
                                              {"ini", "T"}, {"sur", "Mokoena"}, {"shortname", "Thabo"},
                                              {"status", "3"}, {"branch", branch}, {"betmet", method},
                                              {"lidtipe", "2"}, {"bettot", QDate(2024, 3, 31)},
                                              {"initialpayment", "150"}, {"cardsprinted", "1"},
                                              {"newprelidno", flags}});
        // Applied after the insert, so a cell in more overrides the default of the same column, as
        // {"status", "9"} does with the "3" above.
        update("lededata", id, more);
    }
    void run() { form.get<ui::MenuItem>("PrintOfflineLists1").click(); }
    /** The file's bytes as text; "(no file)" when it is missing. */
    QString file(const QString& name)
    {
        // Opened without text mode, so CR LF arrives as two characters and a wrong line end fails
        // the comparison; Latin-1 maps every byte to one character.
        QFile f(local("c/reports/" + name));
        // A marker instead of an empty text, since a file that exists but holds nothing is a
        // result of its own, expected of all_Offline.csv.
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(no file)");
        return QString::fromLatin1(f.readAll());
    }
    /** The heading and these lines, each ended by CR LF. */
    static QString lines(const QStringList& body)
    {
        // With an empty body the heading line alone remains, which is the whole file when no
        // policy is selected.
        QString out = QString::fromLatin1(kHeading) + "\r\n";
        for (const QString& l : body)
            out += l + "\r\n";
        return out;
    }
};

// Each policy varies one or two columns, so a wrong line or a missing one points at a single rule.
// The expected lists below show which policies are kept: a number found in none of them was left
// out by its status, method or branch.
TEST_F(OfflineListsTest, EachBranchListHoldsItsPoliciesWithTheirMarks)
{
    // Y in the first and third place gives the marks "AC" at the end of the line; the unreceived
    // post inserted below adds the star in front.
    offline("00000001", "Korvash", "1", "YNYNNNNNN", {{"idno", "7001015009087"}});
    offline("00000002", "Korvash", "1", "NNY", {{"status", "9"}, {"lidtipe", "5"}});
    // Status 4 keeps this policy out, as 6 and 7 do further down, while 3, 8 and 9 are listed.
    offline("00000003", "Korvash", "1", "YNY", {{"status", "4"}});
    // Two flags give no mark although the first is Y; the next policy, with "YNN", gets its "A".
    offline("00000004", "Korvash", "1", "YN", {{"status", "8"}, {"cardsprinted", "3"}});
    offline("00000005", "Korvash Pensioners", "1", "YNN");
    offline("00000006", "Dravell House", "1", "NNN", {{"initialpayment", "95"}});
    // Pensioner lists take methods 1, 3 and 6 alike, whereas the branch lists drop number 8 for
    // method 3 and number 9 for an empty method.
    offline("00000007", "Saltrey Pensioners", "6", "");
    offline("00000008", "Korvash", "3", "YNY");
    offline("00000009", "Korvash", "", "YNY");
    offline("00000010", "F", "1", "YNY");
    // The branch is matched without regard to case: this one lands in the Bri list. "F" above and
    // "Head Office" below match no list at all.
    offline("00000011", "brimhollow", "1", "");
    // A null paid-until date is not left blank in the line but printed as 30/12/1899.
    offline("00000012", "Saltrey", "1", "NNNNNNNNN", {{"bettot", data::null}});
    offline("00000013", "Fenrock", "1", "");
    // Surname and short name are joined by a space that stays when the short name is empty, hence
    // the two spaces after "van Wyk".
    offline("00000014", "Quellmar", "1", "", {{"sur", "van Wyk"}, {"shortname", ""}});
    offline("00000015", "Korvash Pensioners", "3", "NNN");
    offline("00000016", "Head Office", "1", "");
    offline("00000017", "Korvash", "1", "", {{"status", "6"}});
    offline("00000018", "Korvash", "1", "", {{"status", "7"}});
    // Post nobody has received yet marks the branch lists; received post does not, nor a pensioner line.
    insert("postsend", {{"lidno", "00000001"}, {"whatsend", "Card"}, {"recby", "Nobody"}});
    insert("postsend", {{"lidno", "00000004"}, {"whatsend", "Card"}, {"recby", "Thabo"}});
    insert("postsend", {{"lidno", "00000005"}, {"whatsend", "Card"}, {"recby", "Nobody"}});
    // A failed pension deduction marks the pensioner line; other notes do not.
    insert("tblcomments", {{"LidNo", "00000005"}, {"TranDescr", "Failed pension authority"}});
    insert("tblcomments", {{"LidNo", "00000007"}, {"TranDescr", "Pension query"}});
    // The word "Fail" is not enough: number 15 gets a blank where number 5, with its failed
    // deduction, gets "Y".
    insert("tblcomments", {{"LidNo", "00000015"}, {"TranDescr", "No Fail"}});

    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    EXPECT_EQ(file("Kor_Offline.csv"),
              lines({"*00000001 , 7001015009087 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 150 , 1,AC",
                     "00000002 , 7001015000002 , T , Mokoena Thabo , Plan 5 , 31/03/2024 , 150 , 1,C",
                     "00000004 , 7001015000004 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 150 , 3,"}));
    EXPECT_EQ(file("Dra_Offline.csv"),
              lines({"00000006 , 7001015000006 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 95 , 1,"}));
    EXPECT_EQ(file("Bri_Offline.csv"),
              lines({"00000011 , 7001015000011 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 150 , 1,"}));
    EXPECT_EQ(file("Slt_Offline.csv"),
              lines({"00000012 , 7001015000012 , T , Mokoena Thabo , Plan 2 , 30/12/1899 , 150 , 1,"}));
    EXPECT_EQ(file("Fen_Offline.csv"),
              lines({"00000013 , 7001015000013 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 150 , 1,"}));
    EXPECT_EQ(file("Qel_Offline.csv"),
              lines({"00000014 , 7001015000014 , T , van Wyk  , Plan 2 , 31/03/2024 , 150 , 1,"}));
    EXPECT_EQ(file("Kor_Pen_Offline.csv"),
              lines({"00000005 , 7001015000005 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 150 , 1 , Y,A",
                     "00000015 , 7001015000015 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 150 , 1 , ,"}));
    EXPECT_EQ(file("Slt_Pen_Offline.csv"),
              lines({"00000007 , 7001015000007 , T , Mokoena Thabo , Plan 2 , 31/03/2024 , 150 , 1 , ,"}));
    // An empty text means the file was created with no heading; a missing one would read "(no
    // file)".
    EXPECT_EQ(file("all_Offline.csv"), "");
    EXPECT_EQ(auditCount("Report, Policies : All active policies addresses."), 1);
    // The entry concerns the whole selection, so it names no member.
    EXPECT_EQ(value("SELECT Member AS v FROM accesslog WHERE Description LIKE 'Report, Policies%'"), "");
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    EXPECT_FALSE(form.OfflineLists->Progress.visible());
}

TEST_F(OfflineListsTest, AwkwardNamesStayOneFieldEachInTheBranchAndPensionerListsForBothReaders)
{
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString& v = values[i].stored;
        // branch[7] is the terminating zero of "Korvash" but the space in "Korvash Pensioners", so
        // value 3 becomes policy 00000003 in the branch and 00010003 among the pensioners. The
        // short name is cut to 60 characters here, and the expected field below is cut alike.
        for (const char* branch : {"Korvash", "Korvash Pensioners"})
            offline(QStringLiteral("%1%2").arg(branch[7] ? "0001" : "0000").arg(i, 4, 10, QLatin1Char('0')),
                    QString::fromLatin1(branch), "1", "YNY", {{"sur", v}, {"shortname", v.left(60)}, {"ini", v}});
    }
    // Marks the first branch policy alone, so one line also has a star before its number.
    insert("postsend", {{"lidno", "00000000"}, {"whatsend", "Card"}, {"recby", "Nobody"}});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    const auto back = testsupport::readBackWithBoth({local("c/reports/Kor_Offline.csv"), local("c/reports/Kor_Pen_Offline.csv")});
    // Fatal, because the loop below indexes both files.
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f)
        for (const testsupport::ReaderRows& read : back[f]) {
            SCOPED_TRACE((f == 0 ? "branch list, " : "pensioner list, ") + read.reader.toStdString());
            // One row per value and one for the heading. A line break or comma that escaped its
            // field would change the rows or their fields; the check is fatal because rows[i + 1]
            // is read below.
            ASSERT_EQ(read.rows.size(), values.size() + 1);
            EXPECT_EQ(read.rows[0].size(), 10);
            for (std::size_t i = 0; i < values.size(); ++i) {
                const QString v = read.value(values[i].inFile);
                const QString lidno = QStringLiteral("%1%2").arg(f == 0 ? "0000" : "0001").arg(i, 4, 10, QLatin1Char('0'));
                // The spaces beside the commas belong to the fields, so they are part of what the
                // readers must return. The branch row comes to nine fields under ten headings, the
                // pensioner row to ten.
                QStringList row{(f == 0 && i == 0 ? "*" : "") + lidno + ' ',
                                QStringLiteral(" 70010150%1 ").arg(lidno.right(5)),
                                ' ' + v + ' ',
                                ' ' + v + ' ' + read.value(values[i].inFile.left(60)) + ' ',
                                " Plan 2 ",
                                " 31/03/2024 ",
                                " 150 "};
                // The branch lists leave "HOD / Sup Sign" without a field; the pensioner lists give it the marks.
                row << (f == 0 ? QStringList{" 1", "AC"} : QStringList{" 1 ", " ", "AC"});
                // Row 0 is the heading, and the policies follow in the order of their numbers, so
                // value i stands in row i + 1.
                EXPECT_EQ(read.rows[i + 1], row) << "policy " << i;
            }
        }
}

TEST_F(OfflineListsTest, AnEmptySelectionReplacesEveryFileWithItsHeadingOnly)
{
    // The one policy has a status that is not listed, so the run selects nothing.
    offline("00000001", "Korvash", "1", "", {{"status", "6"}});
    // Older content shows that the run truly replaces the file; a run that skipped empty lists
    // would leave these lines standing.
    writeFile("c/reports/Kor_Offline.csv", {"an older list", "with lines"});
    writeFile("c/reports/all_Offline.csv", {"older"});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    for (const char* name : kListFiles)
        EXPECT_EQ(file(name), lines({})) << name;
    EXPECT_EQ(file("all_Offline.csv"), "");
}

TEST_F(OfflineListsTest, WithoutRight103NothingIsWritten)
{
    offline("00000001", "Korvash", "1", "");
    withoutRights({103});
    // Calls the handler itself and not the menu item, so the refusal must come from the handler.
    form.OfflineLists->PrintOfflineLists1Click();
    // A reports folder that was never created also counts as nothing written.
    EXPECT_FALSE(QDir(local("c/reports")).exists() && QFile::exists(local("c/reports/Kor_Offline.csv")));
    EXPECT_EQ(auditCount("Report, Policies : All active policies addresses."), 0);
}

TEST_F(OfflineListsTest, TheRunPausesAfterEvery91stPolicyFromThreeAndAfterEachPensionerLine)
{
    for (int n = 1; n <= 90; ++n) {
        // The pensioners at 5 and 89 lie on both sides of the long pause. Policy 30 has no method
        // and is in no list, yet it counts as done: the caption still reads 89 at policy 89.
        const bool pensioner = n == 5 || n == 89;
        offline(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), pensioner ? "Saltrey Pensioners" : "Korvash",
                n == 30 ? "" : "1", "");
    }
    // At every repaint and pause: the time, what the notice says, whether it shows.
    struct Stop
    {
        QDateTime at;
        QString shown;
        bool noticeShown;
    };
    std::vector<Stop> stops;
    bool recording = true;
    // Declared as std::function because the lambda registers itself again by name on each call,
    // which auto would not allow. A registration serves for one repaint, so without the renewal
    // there would be a single stop.
    std::function<void()> record = [&] {
        if (!recording)
            return;
        stops.push_back({desktop.clock().now(), form.OfflineLists->Progress.caption(),
                         form.PleaseWait->PleaseWait.visible() && form.OfflineLists->Progress.visible()});
        desktop.duringRepaint(record);
    };
    desktop.duringRepaint(record);
    const QDateTime start = desktop.clock().now();
    run();
    // The recorder now returns before it registers again, and the following processMessages uses
    // up the last registration. It refers to locals of this test and must not outlive them.
    recording = false;
    desktop.processMessages(); // lets the last recorder go
    // Closes the last interval: each stop is measured against the next one, and the loop leaves
    // this entry itself unchecked.
    stops.push_back({desktop.clock().now(), QString(), true});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    std::vector<std::pair<QString, qint64>> pauses;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        EXPECT_TRUE(stops[i].noticeShown) << i;
        // Stops with no time between them are plain repaints and are dropped. A pause is named by
        // the caption standing when it began.
        if (const qint64 ms = stops[i].at.msecsTo(stops[i + 1].at))
            pauses.emplace_back(stops[i].shown, ms);
    }
    // The counter starts at three, so it reaches 91 after 88 policies, and the long pause of 200
    // ms falls there. The pensioner lines at 5 and 89 take 80 ms each.
    EXPECT_EQ(pauses, (std::vector<std::pair<QString, qint64>>{
                          {"Policies done : 5", 80}, {"Policies done : 88", 200}, {"Policies done : 89", 80}}));
    // 80 + 200 + 80: no further time passed, not even before the first stop, which the intervals
    // above do not cover.
    EXPECT_EQ(start.msecsTo(desktop.clock().now()), 360);
    // The heading and two pensioners. The branch list holds the rest, 90 less the 2 pensioners and
    // policy 30, which makes 87 lines under its heading.
    EXPECT_EQ(file("Slt_Pen_Offline.csv").count("\r\n"), 3);
    EXPECT_EQ(file("Kor_Offline.csv").count("\r\n"), 1 + 87);
}

} // namespace
