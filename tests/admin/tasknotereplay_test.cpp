// The task-note tools of the System Admin panel against the real server: the
// replay that writes only bound notes (a note holding statement text stays
// text), refuses a bad file whole, stops at the first missing file and
// records old and new notes; the extraction from a change-log dump and its
// list of statements not taken; the count of signed declarations; one
// workstation at a time.
#include "admin/adminrun.h"
#include "admin/tasknotefile.h"
#include "admin/tasknotereplay.h"
#include "adminpanelfixture.h"
#include "support/atonce.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the two admin buttons against real files and tables. The prefixes in the constructor's
// settings are the same ones replayFile() and the dump names use, so both folders must exist
// before a test writes a file there. A test lays out tasks and files, clicks, then reads back the
// notes, the files, the counter boxes and the change records.
class TaskNoteReplayTest : public testsupport::AdminPanelTest
{
protected:
    TaskNoteReplayTest()
        : AdminPanelTest(QStringLiteral("ReplayFilePrefix=c:\\temp1\\tn.\nBinlogDumpPrefix=c:\\dumps\\bin.\n"))
    {
    }
    void SetUp() override
    {
        AdminPanelTest::SetUp();
        form.paths().makeFolder(QStringLiteral("c:\\temp1"));
        form.paths().makeFolder(QStringLiteral("c:\\dumps"));
    }

    // Clears earlier messages first, so that onlyError() and the message list afterwards hold only
    // what this click raised.
    void click(const char* button)
    {
        desktop.clearMessages();
        s().control<ui::Button>(button).click();
    }
    QString local(const QString& windowsName) const { return form.paths().toLocal(windowsName); }
    void writeFile(const QString& windowsName, const QByteArray& bytes)
    {
        QFile f(local(windowsName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened reads as "<missing>", which keeps it apart from a file that
    // exists but is empty.
    QByteArray readFile(const QString& windowsName)
    {
        QFile f(local(windowsName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The number is padded to six digits: 2 gives c:\temp1\tn.000002.
    static QString replayFile(int n) { return admin::NumberedFileName(QStringLiteral("c:\\temp1\\tn."), n); }
    // A null note leaves the column out of the insert, so the row takes the column's default
    // instead of an empty text.
    void task(qint64 id, const char* note)
    {
        if (note)
            insert("tasks", {{"tranid", id}, {"tasknote", note}});
        else
            insert("tasks", {{"tranid", id}});
    }
    QString note(qint64 id)
    {
        data::Query q(db(), QStringLiteral("SELECT IFNULL(tasknote, '-') AS v FROM tasks WHERE tranid = :id"));
        q.bind("id", id).open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    // With no error or several it returns the count, such as "0 errors", so a failed comparison
    // says what happened instead of indexing an empty list.
    QString onlyError()
    {
        const QStringList errors = desktop.errors();
        return errors.size() == 1 ? errors[0] : QStringLiteral("%1 errors").arg(errors.size());
    }
};

TEST_F(TaskNoteReplayTest, StatementTextInANoteIsRestoredAsTextAndTheRunStopsAtTheFirstMissingFile)
{
    task(1, "old one");
    task(2, "keep~");
    task(3, nullptr);
    // Four lines out of id order: one with SQL in the note, one for a task that does not exist,
    // and one with a written-out \n that must become a real line break.
    writeFile(replayFile(1), "BRANNOCK TASKNOTE REPLAY 1\r\n"
                             "2\tsecond~\r\n"
                             "1\tx'; DROP TABLE tasks; --\r\n"
                             "999\tno such task\r\n"
                             "3\tline\\none\r\n");
    click("Button712");

    // Nothing but a missing file ends this run, so the error about file 2 appears although file 1
    // went through completely.
    EXPECT_TRUE(onlyError().contains(QLatin1String("c:\\temp1\\tn.000002"))) << onlyError().toStdString();
    EXPECT_EQ(note(1), "x'; DROP TABLE tasks; --");
    EXPECT_EQ(note(2), "second~");
    EXPECT_EQ(note(3), "line\none");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM tasks"), "3") << "tasks stays whole";
    EXPECT_EQ(s().Edit7.text(), "2");
    EXPECT_EQ(s().Edit8.text(), "4") << "every line counts";
    EXPECT_EQ(s().Edit6.text(), "1") << "the task that does not exist is counted";
    // The records follow the order of the file, task 2 before task 1. Task 999 leaves none, and
    // the NULL note of task 3 is recorded as an empty old value.
    EXPECT_EQ(records(), "tasks:2:tasknote:keep~:second~|tasks:1:tasknote:old one:x'; DROP TABLE tasks; --|"
                         "tasks:3:tasknote::line\none");
    EXPECT_EQ(runs(), "insert:Failed:3:-");
}

TEST_F(TaskNoteReplayTest, AFileWithABadLineAppliesNoneOfItsLinesAndTheFilesBeforeStayApplied)
{
    task(1, "a");
    task(2, "b");
    task(3, "c");
    writeFile(replayFile(1), "BRANNOCK TASKNOTE REPLAY 1\n1\tfirst\n");
    writeFile(replayFile(2), "BRANNOCK TASKNOTE REPLAY 1\n2\tfine\n3\tfine\n2\tbad \\x escape\n3\tlater\n");
    click("Button712");

    EXPECT_EQ(onlyError(), "c:\\temp1\\tn.000002 line 4 : the escape \\x is not one of \\\\ \\t \\r \\n");
    EXPECT_EQ(note(1), "first");
    EXPECT_EQ(note(2), "b");
    EXPECT_EQ(note(3), "c");
    EXPECT_EQ(records(), "tasks:1:tasknote:a:first");
    // The box holds the number of the file that was refused, not of the last one applied.
    EXPECT_EQ(s().Edit7.text(), "2");
}

TEST_F(TaskNoteReplayTest, AFileOfTheOldStatementFormatIsRefusedByItsFirstLine)
{
    task(1, "a");
    writeFile(replayFile(1), "update tasks set tasknote = 'x' where tranid = \"1\"\r\n");
    click("Button712");
    EXPECT_EQ(onlyError(), "c:\\temp1\\tn.000001 line 1 : the first line is not \"BRANNOCK TASKNOTE REPLAY 1\"");
    EXPECT_EQ(note(1), "a");
    EXPECT_TRUE(records().isEmpty()) << "nothing written";
}

TEST_F(TaskNoteReplayTest, ExtractionWritesTheTaskNoteFileAndListsTheStatementsNotTaken)
{
    task(7, "before");
    task(9, "before");
    writeFile(QStringLiteral("c:\\dumps\\bin.005864"),
              "# at 4\r\n"
              "update tasks set tasknote='it''s \\'done\\'' where tranid='7'; update tasks set tasknote=\"x\" where tranid=8\r\n"
              "UPDATE tasks SET tasknote='one~\r\n"
              "two~' WHERE tranid=\"9\"\r\n"
              "/*!*/;\r\n"
              "update tasks set tasknote='x', taskstat='Completed' where tranid=7\r\n");
    click("Button586");

    EXPECT_TRUE(desktop.errors().isEmpty()) << onlyError().toStdString();
    // Doubled and backslashed quotes both come out as one quote. The CRLF inside the note of task
    // 9 is written as the two characters \n, which keeps every note on a single line of the file.
    EXPECT_EQ(readFile(replayFile(5864)), "BRANNOCK TASKNOTE REPLAY 1\r\n"
                                          "7\tit's 'done'\r\n"
                                          "8\tx\r\n"
                                          "9\tone~\\ntwo~\r\n");
    EXPECT_EQ(readFile(replayFile(5864) + QStringLiteral(".rejected")), "6\r\n");
    EXPECT_EQ(s().Edit7.text(), "5864");
    EXPECT_EQ(s().Edit6.text(), "6");
    EXPECT_EQ(s().Edit8.text(), "done");

    // The file it wrote is what the replay takes: the note over two dump lines keeps its break.
    QFile::copy(local(replayFile(5864)), local(replayFile(1)));
    // The replay starts at file 1, hence the copy under that number.
    click("Button712");
    EXPECT_EQ(note(7), "it's 'done'");
    EXPECT_EQ(note(9), "one~\ntwo~");
    EXPECT_EQ(s().Edit6.text(), "1") << "task 8 does not exist";
}

TEST_F(TaskNoteReplayTest, ExtractionReadsAtMostTheFirst9999DumpLines)
{
    QByteArray dump;
    for (int i = 1; i < admin::DumpMaxLines; ++i)
        dump += "-- filler\n";
    dump += "update tasks set tasknote='last read' where tranid=1\n";
    dump += "update tasks set tasknote='never read' where tranid=2\n";
    writeFile(QStringLiteral("c:\\dumps\\bin.005864"), dump);
    click("Button586");
    EXPECT_EQ(readFile(replayFile(5864)), "BRANNOCK TASKNOTE REPLAY 1\r\n1\tlast read\r\n");
    EXPECT_EQ(s().Edit6.text(), "9999");
}

TEST_F(TaskNoteReplayTest, AMissingDumpEndsTheExtractionWithNothingWritten)
{
    // A replay file from an earlier extraction is already there. It must survive, so the output
    // may not be opened for writing before the dump has been found.
    writeFile(replayFile(5864), "BRANNOCK TASKNOTE REPLAY 1\r\n5\tkept\r\n");
    click("Button586");
    EXPECT_TRUE(onlyError().contains(QLatin1String("c:\\dumps\\bin.005864"))) << onlyError().toStdString();
    EXPECT_EQ(readFile(replayFile(5864)), "BRANNOCK TASKNOTE REPLAY 1\r\n5\tkept\r\n");
}

TEST_F(TaskNoteReplayTest, DeclarationCountTakesTheDeclarationsFiledAfterOneMinutePastMidnightInEveryTable)
{
    const QDate day(2016, 2, 1);
    const struct
    {
        const char* table;
        const char* description;
        QDateTime filed;
    } rows[] = {
        {"imagelibrary00", "Client Declaration", {day, QTime(0, 0)}}, // before: not counted
        {"imagelibrary00", "Client Declaration", {day, QTime(0, 1)}}, // not after: not counted
        {"imagelibrary00", "Client Declaration", {day, QTime(0, 2)}},
        {"imagelibrary37", "Client Declaration signed", {QDate(2017, 1, 9), QTime(10, 0)}},
        {"imagelibrary99", "Client Dec", {QDate(2016, 3, 1), QTime(8, 0)}},
        {"imagelibrary99", "Old Client Declaration", {QDate(2016, 3, 1), QTime(8, 0)}}, // does not begin so
        {"imagelibrary", "Client Declaration", {QDate(2016, 3, 1), QTime(8, 0)}},      // not one of the hundred
    };
    // Three rows count: 00:02 in table 00, one in table 37 and "Client Dec" in table 99, which
    // shows that those ten letters at the start are enough.
    for (const auto& r : rows)
        insert(r.table, {{"LidNo", "00001234"}, {"Description", r.description}, {"Datemod", r.filed}});
    const std::vector<Repaint> totals = repaintsDuring(s().Edit6, [&] { click("Button31"); });
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_EQ(s().Edit6.text(), "3");
    // An ASSERT, because the lines below index up to 99. The running total goes from 1 to 2 at
    // table 37 and reaches 3 at the last table.
    ASSERT_EQ(totals.size(), 100u) << "one repaint a table";
    EXPECT_EQ(totals[0].first, "1");
    EXPECT_EQ(totals[36].first, "1");
    EXPECT_EQ(totals[37].first, "2");
    EXPECT_EQ(totals[99].first, "3");
}

TEST_F(TaskNoteReplayTest, OneWorkstationReplaysAtATime)
{
    task(1, "a");
    writeFile(replayFile(1), "BRANNOCK TASKNOTE REPLAY 1\n1\tb\n");
    // Both connections ask for the same kind of run at once, and only the one that gets a run id
    // counts as started. That run is never ended here, so it still blocks the click below.
    const int started = testsupport::CountAtOnce(params(), 2, [](data::Connection& c, int i) {
        return admin::StartAdminRun(c, QStringLiteral("insert"), "op", QStringLiteral("mac-%1").arg(i)).runId.has_value();
    });
    EXPECT_EQ(started, 1);
    click("Button712");
    ASSERT_EQ(desktop.messages().size(), 1u);
    // Either mac-0 or mac-1 may have won, so the text is compared only up to the number.
    EXPECT_TRUE(desktop.messages()[0].text.startsWith(QStringLiteral("insert is already running on mac-")));
    EXPECT_EQ(note(1), "a");
}

} // namespace
