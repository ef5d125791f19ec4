// The Letters tab's "Print" on a signed-in main window against the test
// server: the list letters for the members of a list file (printed and
// filed), the welcome and amendment letters for the member shown, and the
// post register's entry of what was sent, delivered at once when ticked.

#include "data/query.h"
#include "memberdocs/letterrun.h"
#include "members/memberfixture.h"
#include "platform/editionsettings.h"
#include "print/printers.h"
#include "support/recordedqueues.h"

#include <QFileInfo>

namespace {

using memberdocs::LetterRun;

// Runs the Letters tab's print action with recorded print queues in place of a server, and checks
// the jobs, the filed copies, the post register and the audit log. Tests set the boxes and fields,
// call press() and compare; a run that fails shows up among the desktop's errors. Printing and
// filing come first and the post entry after all letters, so an error on the way leaves earlier
// jobs but no entry. Both the program's clock and the database session start at this moment.
const QDateTime kRunNow(QDate(2024, 3, 5), QTime(9, 5, 7));

TEST(MemberListLines, FieldsPaddingAndShortLines)
{
    struct Case
    {
        const char* line;
        const char* lidno; ///< nullptr: no member
        QStringList fields;
    };
    // Numbers are padded with zeros to eight digits but not cut when longer, and at most four
    // fields after the number are kept. "12" is no member while "7,a,b,c,d,e,f" is one, so it is
    // the length of the whole line that counts, not that of the number.
    const Case cases[] = {
        {"12345", "00012345", {}},
        {"1234,1 March,February,15 March,March", "00001234", {"1 March", "February", "15 March", "March"}},
        {"00000101,1 May", "00000101", {"1 May"}},
        {"7,a,b,c,d,e,f", "00000007", {"a", "b", "c", "d"}},
        {"123456789,x", "123456789", {"x"}},
        {"12", nullptr, {}},
        {"", nullptr, {}},
    };
    for (const Case& c : cases) {
        const std::optional<memberdocs::MemberListLine> parsed = memberdocs::ParseMemberListLine(c.line);
        if (!c.lidno) {
            EXPECT_FALSE(parsed) << c.line;
            continue;
        }
        // Fatal, because the value is dereferenced right after.
        ASSERT_TRUE(parsed) << c.line;
        EXPECT_EQ(parsed->lidno, c.lidno);
        EXPECT_EQ(parsed->fields, c.fields) << c.line;
    }
}

// Gives the run its surroundings: a share, two pictures the letters draw, recorded queues, two
// branches with their next post numbers, three members whose copies go to table 01 and one,
// 00012345, for table 45.
class LetterRunTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The share is a network path here and no FTP mirror. In the test's folders it lies under
        // "unc/fileserver/scans", which onShare() relies on.
        settings = platform::EditionSettings::parse(
            QStringLiteral("ScansShare=\\\\fileserver\\scans\nLetterSlogan=Caring for your family since 1952\n"
                           "LetterheadPostal=PO Box 77|Korvash|1201\n"));
        form.Login->DataName.setText(QStringLiteral("demo"));
        desktop.fakeClock().set(kRunNow);
        writePicture("c/brannock/test15.BMP", Qt::darkBlue, QSize(60, 40));
        writePicture("c/brannock/quorel1.bmp", Qt::darkGreen, QSize(40, 60));
        auto queues = std::make_unique<testsupport::RecordedQueues>();
        // The plain pointer is taken before ownership moves to the form; afterwards the local one
        // is empty. The printers are then built anew from the new queues, so that no job goes to
        // the old ones.
        recorded = queues.get();
        form.printQueues = std::move(queues);
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        insert("branch", {{"branchname", "Korvash"}, {"nextpostref", "41"}});
        insert("branch", {{"branchname", "Dravell"}, {"nextpostref", "7"}});
        for (const char* lidno : {"00000101", "00000201", "00000301"})
            policy(lidno, {{"shortname", "Mr"}, {"betmet", "1"}, {"bettot", QDate(2024, 1, 31)}});
        // The recruiter is a branch name as well, which the test with a short member branch uses.
        policy("00012345", {{"shortname", "Mrs"}, {"ini", "N"}, {"sur", "Dlamini"}, {"pobox", "PO Box 5"},
                            {"betmet", "3"}, {"recruiter", "Dravell"}});
        // Fixes the server's NOW() for this session, so rows written in a test carry the same
        // second as the program's clock at the start.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(kRunNow.toSecsSinceEpoch()));
    }

    LetterRun& run() { return *form.Letters; }

    void writeList(const QStringList& lines) { writeFile("c/lists/members.txt", lines); }

    void press()
    {
        // Goes through the dispatcher as a real click does, so that a failing run ends in
        // desktop.errors() and the test can go on checking.
        desktop.dispatcher().fire([this] { run().PrintMembClick(); });
    }

    void show(const QString& lidno)
    {
        // The box is emptied first, so the number typed does not join one left by an earlier call.
        screen().EditFind.setText(QString());
        screen().EditFind.type(lidno);
    }

    QStringList jobTitles() const
    {
        QStringList titles;
        // An unfinished job gets a suffix. Comparing with plain titles therefore also proves that
        // every job was closed.
        for (const auto& job : recorded->jobs)
            titles << job->title + (job->finished ? QString() : QStringLiteral(" (unfinished)"));
        return titles;
    }

    QStringList column(const QString& sql)
    {
        // One string per row, its columns joined by bars; no rows give an empty list. Callers that
        // expect an order have to ask for it in the SQL.
        data::Query q(db(), sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.field(i).asString();
            out << cells.join(" | ");
        }
        return out;
    }

    QString onShare(const QString& relative) { return local("unc/fileserver/scans/demo/" + relative); }

    // Owned by form.printQueues; valid as long as the form keeps those queues.
    testsupport::RecordedQueues* recorded = nullptr;
};

TEST_F(LetterRunTest, TwoListKindsPrintAndFileEachMemberInTurnAndRegisterNoPost)
{
    // A short line, an unknown member and a member of the list pass in any order.
    writeList({"101,1 March 2024", "12", "99999999,1 March 2024", "201,1 March 2024", "301,1 March 2024"});
    screen().Edit819.setText("c:\\lists\\members.txt");
    // Two kinds of list letter are ticked. The run goes through the whole list for the first kind
    // and then again for the second, so the titles come in two blocks of three.
    run().CheckBox606.setChecked(true);
    run().CheckBox615.setChecked(true);
    press();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    EXPECT_EQ(jobTitles(), (QStringList{"Cancellation 00000101", "Cancellation 00000201", "Cancellation 00000301",
                                        "Arrears2 00000101", "Arrears2 00000201", "Arrears2 00000301"}));
    // The date in the description is not padded: 5 March 2024 gives "2024-3-5".
    EXPECT_EQ(column("SELECT LidNo, `Description` FROM imagelibrary01 ORDER BY tranid"),
              (QStringList{"00000101 | Cancel Letter-2024-3-5", "00000201 | Cancel Letter-2024-3-5",
                           "00000301 | Cancel Letter-2024-3-5", "00000101 | Arrears Letter-2024-3-5",
                           "00000201 | Arrears Letter-2024-3-5", "00000301 | Arrears Letter-2024-3-5"}));
    EXPECT_TRUE(QFileInfo::exists(onShare("01/00000201 Arrears Letter-2024-3-5.pdf")));
    EXPECT_EQ(column("SELECT tranid FROM postsend"), QStringList{});
    // The run's second, then one second before each of the six copies.
    EXPECT_EQ(desktop.clock().now(), kRunNow.addSecs(7));
}

TEST_F(LetterRunTest, ANumberAloneIsPaddedAndDontPrintFilesWithoutAJob)
{
    writeList({"12345"});
    screen().Edit819.setText("c:\\lists\\members.txt");
    run().CheckBox616.setChecked(true);
    press();
    // Fatal, since the first job's texts are read next.
    ASSERT_EQ(recorded->jobs.size(), 1u);
    bool lastLine = false;
    // The line has two spaces because the field between the words is empty in a list of bare
    // numbers.
    for (const print::CanvasOp& op : recorded->jobs[0]->canvas.texts())
        lastLine = lastLine || (op.at.topLeft() == QPoint(300, 5770) && op.text == "IN YOUR  PREMIUM.");
    EXPECT_TRUE(lastLine) << "fields 2 to 5 empty";

    // Box 623 suppresses printing but not filing. The second copy of the day has the same
    // description and is numbered "01".
    run().CheckBox623.setChecked(true);
    press();
    EXPECT_EQ(recorded->jobs.size(), 1u) << "no second job";
    EXPECT_EQ(column("SELECT `Description` FROM imagelibrary45 ORDER BY tranid"),
              (QStringList{"Double-deduct-2024-3-5", "Double-deduct-2024-3-5 01"}));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

TEST_F(LetterRunTest, AListPathNamingNoFileDoesNothing)
{
    for (const char* path : {"c:\\lists\\none.txt", "c:\\lists", ""}) {
        // The list is written each time so that "c:\lists" exists as a folder. Otherwise the
        // second path would merely repeat the first case.
        writeList({"101"});
        screen().Edit819.setText(path);
        run().CheckBox615.setChecked(true);
        press();
        EXPECT_TRUE(desktop.errors().isEmpty()) << path;
    }
    EXPECT_EQ(jobTitles(), QStringList{});
}

TEST_F(LetterRunTest, WhatWasSentByTheBoxesTicked)
{
    struct Case
    {
        const char* name;
        bool card, include, amend;
        const char* amendText;
        bool quorel;
        const char* quorelText;
        QStringList jobs;
        const char* post; ///< nullptr: no entry
    };
    // The card box is what prints the welcome letter; the welcome box alone prints nothing and
    // just adds words to the entry. An amendment with an empty text is skipped. With both
    // amendments the quorel one comes first, and they share one entry. When a card goes along, the
    // entry names the card and not the amendment.
    const Case cases[] = {
        {"card and welcome", true, true, false, "", false, "", {"Welcome Letter 00012345"},
         "welcome letter and membership card"},
        {"card", true, false, false, "", false, "", {"Welcome Letter 00012345"}, "membership card"},
        {"welcome alone", false, true, false, "", false, "", {}, nullptr},
        {"empty amendment, quorel", false, false, true, "", true, "418", {"Quorel Amend 00012345"}, "amend letter"},
        {"both amendments", false, false, true, "417", true, "418",
         {"Quorel Amend 00012345", "Amendment 00012345"}, "amend letter"},
        {"amendment and card", true, false, true, "417", false, "",
         {"Welcome Letter 00012345", "Amendment 00012345"}, "membership card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries and jobs are cleared so each case sees its own. The audit log is left to grow
        // and is counted after the loop.
        db().exec("DELETE FROM postsend");
        recorded->jobs.clear();
        show("00012345");
        members::MemberScreen& m = screen();
        // Every box and text is set in each case, off as well as on, so nothing carries over from
        // the case before.
        m.CheckBox296.setChecked(c.card);
        m.CheckBox445.setChecked(c.include);
        m.CheckBox59.setChecked(c.amend);
        m.Edit237.setText(c.amendText);
        m.CheckBox212.setChecked(c.quorel);
        m.Edit327.setText(c.quorelText);
        press();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        EXPECT_EQ(jobTitles(), c.jobs);
        const QStringList posts =
            column("SELECT lidno, lidbranch, sendby, whatsend, BINARY recby, brref FROM postsend");
        if (!c.post) {
            EXPECT_EQ(posts, QStringList{});
            continue;
        }
        ASSERT_EQ(posts.size(), 1);
        // Compared up to the last column, because the branch's post number moves on with each
        // entry.
        EXPECT_TRUE(posts[0].startsWith(QStringLiteral("00012345 | Korvash | ann | %1 | Nobody | ").arg(c.post)))
            << posts[0].toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(onShare("45/00012345 Welcome Letter.pdf")));
    // Three of the cases tick the card, and those are the three copies filed. The amendments are
    // printed without a copy.
    EXPECT_EQ(column("SELECT `Description` FROM imagelibrary45 ORDER BY tranid").size(), 3);
    // Five of the six cases make an entry. BINARY makes the comparison exact in case, and the
    // member column stays empty.
    EXPECT_EQ(column("SELECT BINARY `Description`, `Member` FROM accesslog WHERE `Description` LIKE 'Post send%'"),
              QStringList(5, QStringLiteral("Post send  | ")));
}

TEST_F(LetterRunTest, AShortMemberBranchTakesTheRecruiterAndItsPostNumber)
{
    // A branch as short as "Fenro" is not used; the recruiter, "Dravell", takes its place. The
    // entry gets that branch's number 7 and raises its counter to 8, while Korvash stays at 41.
    db().exec("UPDATE lededata SET branch = 'Fenro' WHERE lidno = '00012345'");
    show("00012345");
    screen().CheckBox296.setChecked(true);
    press();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(column("SELECT lidbranch, brref FROM postsend"), QStringList{"Dravell | 7"});
    EXPECT_EQ(column("SELECT nextpostref FROM branch WHERE branchname = 'Dravell'"), QStringList{"8"});
    EXPECT_EQ(column("SELECT nextpostref FROM branch WHERE branchname = 'Korvash'"), QStringList{"41"});
}

TEST_F(LetterRunTest, DeliveredMarksTheNewRowOnlyAndNotesTheMember)
{
    // Another item of the member waits, stamped in the same second.
    insert("postsend", {{"lidno", "00012345"}, {"whatsend", "Policy documents"}, {"recby", "Nobody"},
                        {"datesend", kRunNow}});
    show("00012345");
    screen().CheckBox59.setChecked(true);
    screen().Edit237.setText("417");
    screen().CheckBox557.setChecked(true);
    press();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    // Sorted by number, so the item that was already waiting comes first. It has the same member
    // and second as the new one, so marking by those two alone would change both.
    const QStringList rows = column("SELECT tranid, whatsend, recby, recbranch, formback, scanby, "
                                    "recdate IS NOT NULL FROM postsend ORDER BY tranid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].section(" | ", 1), "Policy documents | Nobody |  |  |  | 0");
    EXPECT_EQ(rows[1].section(" | ", 1), "amend letter | Post send | Head Office | Post send | Post send | 1");
    // The note to the member quotes the number of the new entry, which is known only after the
    // run.
    const QString newRow = rows[1].section(" | ", 0, 0);
    EXPECT_EQ(column("SELECT LidNo, TranDescr, TranComment, TranUserID, datemod IS NOT NULL FROM tblcomments"),
              QStringList{QStringLiteral("00012345 | Post send | Post %1 send to member. | ann | 1").arg(newRow)});
}

TEST_F(LetterRunTest, TheAuditRowIsWrittenBeforeTheDeliveredMarks)
{
    // A note that cannot be added ends the run after the entry, its audit row and the marks.
    show("00012345");
    screen().CheckBox296.setChecked(true);
    screen().CheckBox557.setChecked(true);
    // With the table renamed, adding the note fails. What was written before that step stays,
    // which shows the order of the steps.
    db().exec("RENAME TABLE tblcomments TO tblcomments_away");
    press();
    // Renamed back before anything is checked, so the table is in place again whatever the checks
    // find.
    db().exec("RENAME TABLE tblcomments_away TO tblcomments");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(column("SELECT whatsend, recby FROM postsend"), QStringList{"membership card | Post send"});
    EXPECT_EQ(column("SELECT BINARY `Description` FROM accesslog WHERE `Description` LIKE 'Post send%'"),
              QStringList{"Post send "});
}

TEST_F(LetterRunTest, WithoutTheRightNothingPrintsAndNothingIsWritten)
{
    writeList({"101"});
    show("00012345");
    screen().Edit819.setText("c:\\lists\\members.txt");
    run().CheckBox615.setChecked(true);
    screen().CheckBox296.setChecked(true);
    // Right 57 is taken away after the member is shown, so only the print action is affected. Both
    // a list letter and a card are ticked, to cover both halves of the run.
    form.login.SecureString = testsupport::rightsWithout({57});
    press();
    EXPECT_EQ(jobTitles(), QStringList{});
    EXPECT_EQ(column("SELECT tranid FROM postsend"), QStringList{});
    EXPECT_EQ(column("SELECT tranid FROM imagelibrary01"), QStringList{});
    EXPECT_EQ(desktop.clock().now(), kRunNow) << "no wait";
}

TEST_F(LetterRunTest, AWelcomeLetterWithNoMemberShownPrintsThenFails)
{
    show("77777777");
    ASSERT_TRUE(form.member.CurrentMem.isEmpty());
    screen().CheckBox296.setChecked(true);
    press();
    // The title ends in a space because there is no number to follow it. Printing comes before
    // filing, and it is filing that fails, as an empty number names no table.
    EXPECT_EQ(jobTitles(), QStringList{"Welcome Letter "});
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("no document table")) << desktop.errors()[0].toStdString();
    EXPECT_EQ(column("SELECT tranid FROM postsend"), QStringList{});
}

TEST_F(LetterRunTest, AMissingQuorelPictureEndsTheRunAfterTheLettersBefore)
{
    // The picture is removed after SetUp() wrote it. The welcome letter, printed earlier in the
    // run, stays; the post entry would follow the last letter and is not reached.
    QFile::remove(local("c/brannock/quorel1.bmp"));
    show("00012345");
    screen().CheckBox296.setChecked(true);
    screen().CheckBox212.setChecked(true);
    screen().Edit327.setText("418");
    press();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("quorel1.bmp")) << desktop.errors()[0].toStdString();
    EXPECT_EQ(jobTitles(), QStringList{"Welcome Letter 00012345"});
    EXPECT_EQ(column("SELECT tranid FROM postsend"), QStringList{});
}

TEST_F(LetterRunTest, TheChooserPutsThePathIntoTheListBox)
{
    // The chooser answers with a local path, and the box must receive it in its Windows form, the
    // one the print run reads.
    desktop.chooseFile(local("c/lists/members.txt"));
    run().Button675Click();
    EXPECT_EQ(screen().Edit819.text(), "c:\\lists\\members.txt");
}

} // namespace
