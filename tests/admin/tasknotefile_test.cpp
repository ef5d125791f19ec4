// The task-note file and the change-log dump scan as tables of cases: what
// is taken, what is refused and why, and the notes that carry quotes,
// backslashes, line breaks or the statement's own words.
#include "admin/tasknotefile.h"

#include <gtest/gtest.h>

namespace {

using admin::TaskNote;

QByteArray file(const QByteArray& body)
{
    return QByteArray(admin::TaskNoteFileHeader) + "\r\n" + body;
}

TEST(TaskNoteFile, LinesTaken)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::vector<TaskNote> notes;
    };
    // The C++ literals double the backslashes: the escape case holds x\\y\tz\r\nw as plain
    // characters in the file and reads back with one backslash, a real TAB and a real line break.
    // A CR right before the LF belongs to the line end and not to the note.
    const Case cases[] = {
        {"LF and CR LF line ends", file("1\ta\n2\tb\r\n"), {{1, "a"}, {2, "b"}}},
        {"no line end after the last line", file("7\tz"), {{7, "z"}}},
        {"the four escapes", file("3\tx\\\\y\\tz\\r\\nw\n"), {{3, "x\\y\tz\r\nw"}}},
        {"an empty note", file("4\t\n"), {{4, ""}}},
        {"the highest id", file("2147483647\tn\n"), {{2147483647, "n"}}},
        {"UTF-8 text", file("5\t\xc3\xa9t\xc3\xa9\n"), {{5, QStringLiteral(u"été")}}},
        {"statement text is only text", file("1\tx'; DROP TABLE tasks; --\n"), {{1, "x'; DROP TABLE tasks; --"}}},
        {"no lines after the header", file(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const admin::TaskNoteReading r = admin::ReadTaskNoteFile(c.bytes);
        // The reason is read only when the check fails, and then the refusal is there to be read.
        ASSERT_FALSE(r.refusal) << r.refusal->reason.toStdString();
        EXPECT_EQ(r.notes, c.notes);
    }
}

TEST(TaskNoteFile, FilesRefusedAtTheirFirstBadLineWithNothingTaken)
{
    struct Case
    {
        QByteArray bytes;
        int line;
        const char* reason;
    };
    // The order of the checks shows in the reasons: 2147483648 has ten digits and fails on the
    // bound, while 12345678901 has eleven and fails on the digit count before its value matters. A
    // lone 0 falls under the leading zero, so ids start at 1.
    const Case cases[] = {
        {"UPDATE tasks SET tasknote = 'x' WHERE tranid = 1\r\n", 1,
         "the first line is not \"BRANNOCK TASKNOTE REPLAY 1\""},
        {"", 1, "the first line is not \"BRANNOCK TASKNOTE REPLAY 1\""},
        {"BRANNOCK TASKNOTE REPLAY 2\n1\tx\n", 1, "the first line is not \"BRANNOCK TASKNOTE REPLAY 1\""},
        {file("1\tok\nx1\tbad\n"), 3, "the task id is not 1 to 10 digits"},
        {file("1\tok\n\tno id\n"), 3, "the task id is not 1 to 10 digits"},
        {file("012\tx\n"), 2, "the task id has a leading zero"},
        {file("0\tx\n"), 2, "the task id has a leading zero"},
        {file("2147483648\tx\n"), 2, "the task id is above 2147483647"},
        {file("12345678901\tx\n"), 2, "the task id is not 1 to 10 digits"},
        {file("+5\tx\n"), 2, "the task id is not 1 to 10 digits"},
        {file("5 x\n"), 2, "no TAB after the task id"},
        {file("5\tx\ty\n"), 2, "a second TAB in the line"},
        {file("5\tx\\xy\n"), 2, "the escape \\x is not one of \\\\ \\t \\r \\n"},
        {file("5\tx\\'\n"), 2, "the escape \\' is not one of \\\\ \\t \\r \\n"},
        {file("5\tx\\\n"), 2, "a backslash at the end of the note"},
        {file("5\ta\rb\n"), 2, "a CR inside the line"},
        {file("1\tok\n\n2\tok\n"), 3, "an empty line"},
        {file("1\t\xc3(\n"), 2, "the line is not UTF-8"},
        {file("1\t" + QByteArray(65536, 'a') + "\n"), 2, "the note is longer than 65535 bytes"},
    };
    for (const Case& c : cases) {
        // Cut to 60 bytes because one case carries a note of 65536.
        SCOPED_TRACE(c.bytes.left(60).toStdString());
        const admin::TaskNoteReading r = admin::ReadTaskNoteFile(c.bytes);
        // Must stop the test here, since the next lines read the refusal.
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->line, c.line);
        EXPECT_EQ(r.refusal->reason.toStdString(), c.reason);
        // Holds also for the cases whose first note was good.
        EXPECT_TRUE(r.notes.empty());
    }
    // The longest note still goes: the bound is on the decoded bytes, an escape counting once.
    EXPECT_FALSE(admin::ReadTaskNoteFile(file("1\t" + QByteArray(65534, 'a') + "\\n\n")).refusal);
}

TEST(TaskNoteFile, WrittenNotesReadBackTheSame)
{
    // Each note but the first tries one risk: a TAB, a line break with backslashes, no text, and a
    // backslash at the very end, which the reader would refuse if it were not doubled. The null
    // string comes back empty, and Qt compares the two as equal.
    const std::vector<TaskNote> notes{
        {1, "plain"}, {2, "tab\there"}, {3, "lines\r\nand\\back\\slashes"}, {4, QString()}, {5, "end \\"}};
    const QByteArray bytes = admin::WriteTaskNoteFile(notes);
    EXPECT_TRUE(bytes.startsWith("BRANNOCK TASKNOTE REPLAY 1\r\n"));
    // The header and five notes make six line ends. The line break inside the third note is
    // written as an escape and so is not among them.
    EXPECT_EQ(bytes.count("\r\n"), 6);
    const admin::TaskNoteReading back = admin::ReadTaskNoteFile(bytes);
    ASSERT_FALSE(back.refusal);
    EXPECT_EQ(back.notes, notes);
}

TEST(ChangeLogDump, StatementsTakenAndNotTaken)
{
    struct Case
    {
        const char* name;
        QList<QByteArray> lines;
        std::vector<TaskNote> notes;
        // Line numbers count from 1, and a statement spread over several lines is listed under the
        // line where it begins.
        std::vector<int> rejected;
    };
    // A statement gives a note only if it has exactly one quoted note and one id and nothing more.
    // Words such as where inside the quotes do not end it, and a doubled quote stands for one. A
    // note may run on into a second dump line, joined by a line break, but not into a third. The
    // escape case passes its length, 13, because the zero character would otherwise end the text
    // early. In the last case the taskstat line leaves no trace, while the tasknotes line is
    // listed as rejected.
    const Case cases[] = {
        {"two statements on one dump line, in the order found",
         {"update tasks set tasknote='first' where tranid=1; update tasks set tasknote='second' where tranid=2;"},
         {{1, "first"}, {2, "second"}},
         {}},
        {"a note over two dump lines keeps its line break",
         {"# at 123", "update tasks set tasknote='one~", "two~' where tranid=9", "/*!*/;"},
         {{9, "one~\ntwo~"}},
         {}},
        {"a single-quoted id", {"update tasks set tasknote='n' where tranid='123'"}, {{123, "n"}}, {}},
        {"a double-quoted id", {"update tasks set tasknote='n' where tranid=\"123\";"}, {{123, "n"}}, {}},
        {"a bare id with blanks around", {"update tasks set tasknote = 'n' where tranid = 123 ;"}, {{123, "n"}}, {}},
        {"an id with leading zeros is the number", {"update tasks set tasknote='n' where tranid='0042'"}, {{42, "n"}}, {}},
        {"any case", {"UPDATE Tasks SET TaskNote='n' WHERE TranId=5"}, {{5, "n"}}, {}},
        {"the statement's own words, quotes and backslashes in the note",
         {R"(update tasks set tasknote='see where tranid = 7; it''s \'here\' \"x\" a\\b "q"' where tranid=8)"},
         {{8, R"(see where tranid = 7; it's 'here' "x" a\b "q")"}},
         {}},
        {"a double-quoted note with a doubled quote", {R"(update tasks set tasknote="say ""hi"" '" where tranid=3)"},
         {{3, R"(say "hi" ')"}}, {}},
        {"the server's escapes", {R"(update tasks set tasknote='a\nb\rc\td\0e\bf\Zg' where tranid=4)"},
         {{4, QString::fromLatin1("a\nb\rc\td\0e\bf\x1ag", 13)}}, {}},
        {"a second SET column is not taken",
         {"update tasks set tasknote='x', taskstat='Completed' where tranid=1;"}, {}, {1}},
        {"a subquery is not taken", {"x", "update tasks set tasknote=(select taskfull from tasks) where tranid=1"}, {}, {2}},
        {"more in the WHERE is not taken", {"update tasks set tasknote='x' where tranid=1 or 1=1"}, {}, {1}},
        {"a quote that does not match is not taken", {"update tasks set tasknote='x' where tranid='1\""}, {}, {1}},
        {"no id is not taken", {"update tasks set tasknote='x' where tranid=''"}, {}, {1}},
        {"another escape is not taken", {R"(update tasks set tasknote='\x' where tranid=1)"}, {}, {1}},
        {"a note open over three lines is not taken; the lines after are scanned",
         {"update tasks set tasknote='a", "b", "c' where tranid=1", "update tasks set tasknote='d' where tranid=2"},
         {{2, "d"}},
         {1}},
        {"a bad statement, then a good one on the same line",
         {"update tasks set tasknote=1 where tranid=1; update tasks set tasknote='ok' where tranid=2"},
         {{2, "ok"}},
         {1}},
        {"other statements and other columns are left alone",
         {"update tasks set taskstat='x' where tranid=1", "update tasks set tasknotes='x' where tranid=1"}, {}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const admin::DumpScan scan = admin::ScanChangeLogDump(c.lines);
        EXPECT_EQ(scan.notes, c.notes);
        // Compared along with the notes, because one dump line can give both: a rejected statement
        // does not keep the scan from taking a good one after it.
        EXPECT_EQ(scan.rejectedLines, c.rejected);
    }
}

} // namespace
