// The task-note file reader and the change-log dump scan fed seeded random,
// cut and mangled input. Built alone with the address and undefined-behaviour
// sanitizers: any read beyond a line stops the program. Every input is either
// taken or refused with a reason, and whatever is taken survives being
// written to a task-note file and read back.
#include "admin/tasknotefile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const QByteArray GoodFile = QByteArray("BRANNOCK TASKNOTE REPLAY 1\r\n"
                                       "1\tCalled the family~\n"
                                       "42\tTwo lines\\nof note, a \\\\ and a \\t tab\r\n"
                                       "2147483647\t\xc3\xa9t\xc3\xa9\n");

const QByteArray GoodDump = QByteArray("#201701 server id 1\n"
                                       "update tasks set tasknote='a \\'b\\' ''c'' \\\\' where tranid='12';"
                                       " UPDATE TASKS SET TASKNOTE = \"x\" WHERE TRANID = 7\n"
                                       "update tasks set tasknote='over\n"
                                       "two lines' where tranid=\"3\"\n"
                                       "/*!*/;\n");

/** The characters the parsers look for, and the words they take. */
const char Alphabet[] = "'\"\\\t\r\n ;=0123456789abnrtZ0x";
const char* const Words[] = {"update tasks set tasknote", "where tranid =", "BRANNOCK TASKNOTE REPLAY 1", "\\",
                             "''", "\xc3", "\xe9", "2147483648", "0"};

QByteArray mangle(std::mt19937& random, const QByteArray& good)
{
    QByteArray out;
    switch (random() % 5) {
    case 0:
        out.resize(qsizetype(random() % 200));
        for (char& c : out)
            c = char(random() % 256);
        return out;
    case 1:
        for (int n = int(random() % 120); n > 0; --n)
            out += random() % 6 == 0 ? QByteArray(Words[random() % std::size(Words)])
                                     : QByteArray(1, Alphabet[random() % (sizeof Alphabet - 1)]);
        return out;
    case 2:
        out = good;
        for (int m = int(random() % 5); m >= 0; --m)
            out[qsizetype(random() % std::size_t(out.size()))] = Alphabet[random() % (sizeof Alphabet - 1)];
        return out;
    case 3:
        out = good;
        out.insert(qsizetype(random() % std::size_t(out.size() + 1)), Words[random() % std::size(Words)]);
        return out;
    default:
        return good.left(qsizetype(random() % std::size_t(good.size() + 1)));
    }
}

void checkNotes(const std::vector<admin::TaskNote>& notes)
{
    for (const admin::TaskNote& n : notes) {
        EXPECT_GE(n.id, 1);
        EXPECT_LE(n.id, admin::TaskIdMax);
        EXPECT_LE(n.note.toUtf8().size(), admin::TaskNoteMaxBytes);
    }
    const admin::TaskNoteReading back = admin::ReadTaskNoteFile(admin::WriteTaskNoteFile(notes));
    EXPECT_FALSE(back.refusal) << back.refusal->line << " " << back.refusal->reason.toStdString();
    EXPECT_EQ(back.notes, notes);
}

TEST(TaskNoteFileFuzz, every_file_is_read_whole_or_refused_with_a_line_and_a_reason)
{
    std::mt19937 random(20261218u);
    for (int k = 0; k < 10000; ++k) {
        const QByteArray bytes = mangle(random, GoodFile);
        const admin::TaskNoteReading r = admin::ReadTaskNoteFile(bytes);
        if (r.refusal) {
            EXPECT_TRUE(r.notes.empty());
            EXPECT_GE(r.refusal->line, 1);
            EXPECT_LE(r.refusal->line, std::max<qsizetype>(1, admin::TextFileLines(bytes).size()));
            EXPECT_FALSE(r.refusal->reason.isEmpty());
        } else {
            EXPECT_EQ(qsizetype(r.notes.size()) + 1, admin::TextFileLines(bytes).size());
            checkNotes(r.notes);
        }
    }
}

TEST(TaskNoteFileFuzz, every_dump_statement_is_taken_or_its_line_listed)
{
    std::mt19937 random(20261219u);
    for (int k = 0; k < 10000; ++k) {
        const QList<QByteArray> lines = admin::TextFileLines(mangle(random, GoodDump));
        const admin::DumpScan scan = admin::ScanChangeLogDump(lines);
        int last = 0;
        for (int line : scan.rejectedLines) {
            EXPECT_GE(line, last); // in the order met
            EXPECT_GE(line, 1);
            EXPECT_LE(line, lines.size());
            last = line;
        }
        checkNotes(scan.notes);
        // Each statement met is taken or listed: never one passed over in silence.
        qsizetype met = 0;
        for (const QByteArray& line : lines)
            met += line.toLower().count("update tasks set tasknote");
        EXPECT_LE(qsizetype(scan.notes.size() + scan.rejectedLines.size()), met);
        if (met > 0) {
            EXPECT_GE(scan.notes.size() + scan.rejectedLines.size(), 1u);
        }
    }
}

} // namespace
