/*
 * Reads and writes a text format that holds one task note a line, and picks the same kind of notes
 * out of a dump of SQL updates. The two readers differ in strictness: ReadTaskNoteFile gives up
 * the whole file at the first bad line, while ScanChangeLogDump lists a bad statement and goes on.
 * Both work on raw bytes, share the checks on task id and note length, and turn a note into text
 * only once it is known to be UTF-8. WriteTaskNoteFile produces the escapes that decodeNote takes
 * back.
 */
#include "admin/tasknotefile.h"

#include <QStringDecoder>

namespace admin {

namespace tasknotes {

/** The bytes as UTF-8 text; nullopt when they are not UTF-8. */
std::optional<QString> utf8(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding takes place when the result becomes a QString, so hasError() can be asked only
    // after this line.
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    return text;
}

// Compares plain ASCII, independent of any locale; the bytes of a multi-byte UTF-8 character never
// pass.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decides where a word ends, so that "tasks2" or "tasks_old" is not taken for "tasks".
bool isWordChar(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Folds ASCII letters only and leaves other bytes alone, which is enough for the SQL words
// compared with it.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

/** Whether the line holds the word (lower case given) at pos, in any case. */
bool wordAt(const QByteArray& line, qsizetype pos, const char* word)
{
    // Looks no further than the word itself; whether a longer word stands there is for
    // DumpCursor::word to check. A line that ends too early gives false.
    qsizetype i = pos;
    for (const char* w = word; *w; ++w, ++i)
        if (i >= line.size() || lower(line[i]) != *w)
            return false;
    return true;
}

/** The task id of a digit run: 1 to 10 digits, no leading zero, 1 to TaskIdMax; or why not. */
std::optional<qint64> taskId(const QByteArray& digits, QString& reason)
{
    // Besides ruling out nonsense, the limit of 10 digits keeps the number well inside a qint64,
    // so the conversion below cannot overflow.
    if (digits.isEmpty() || digits.size() > 10) {
        reason = QStringLiteral("the task id is not 1 to 10 digits");
        return std::nullopt;
    }
    for (char c : digits)
        if (!isDigit(c)) {
            reason = QStringLiteral("the task id is not 1 to 10 digits");
            return std::nullopt;
        }
    // This refuses "0" as well, so an id that gets past here is at least 1.
    if (digits[0] == '0') {
        reason = QStringLiteral("the task id has a leading zero");
        return std::nullopt;
    }
    const qint64 id = digits.toLongLong();
    if (id > TaskIdMax) {
        reason = QStringLiteral("the task id is above %1").arg(TaskIdMax);
        return std::nullopt;
    }
    return id;
}

/** The note field decoded, or why it is refused. */
std::optional<QByteArray> decodeNote(const QByteArray& field, QString& reason)
{
    QByteArray out;
    // An escape turns two bytes into one and other bytes are copied, so the result never outgrows
    // the field.
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\t') {
            reason = QStringLiteral("a second TAB in the line");
            return std::nullopt;
        }
        if (c == '\r') {
            reason = QStringLiteral("a CR inside the line");
            return std::nullopt;
        }
        // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all above
        // the ASCII range and cannot look like a TAB, CR or backslash.
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps on to the letter of the escape, so a pair is consumed as a whole. Two backslashes
        // followed by n give one backslash and an n, not a line break.
        if (++i == field.size()) {
            reason = QStringLiteral("a backslash at the end of the note");
            return std::nullopt;
        }
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        default:
            reason = QStringLiteral("the escape \\%1 is not one of \\\\ \\t \\r \\n")
                         .arg(QString::fromUtf8(QByteArray(1, field[i])));
            return std::nullopt;
        }
    }
    // The limit applies to the decoded note, not to the longer escaped form; a note of exactly the
    // limit is accepted.
    if (out.size() > TaskNoteMaxBytes) {
        reason = QStringLiteral("the note is longer than %1 bytes").arg(TaskNoteMaxBytes);
        return std::nullopt;
    }
    return out;
}

/** One note line read, or why not. */
std::optional<TaskNote> noteLine(const QByteArray& line, QString& reason)
{
    if (line.isEmpty()) {
        reason = QStringLiteral("an empty line");
        return std::nullopt;
    }
    // Checked on the whole line first, since fromUtf8 at the end would quietly replace bad bytes.
    // Undoing the escapes only touches ASCII, so the note is still UTF-8 afterwards.
    if (!utf8(line)) {
        reason = QStringLiteral("the line is not UTF-8");
        return std::nullopt;
    }
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) {
        reason = QStringLiteral("no TAB after the task id");
        return std::nullopt;
    }
    // The first TAB ends the id, and everything after it is the note. The note may be empty: "42"
    // and a TAB give task 42 an empty note.
    const std::optional<qint64> id = taskId(line.left(tab), reason);
    if (!id)
        return std::nullopt;
    const std::optional<QByteArray> note = decodeNote(line.mid(tab + 1), reason);
    if (!note)
        return std::nullopt;
    return TaskNote{*id, QString::fromUtf8(*note)};
}

/** Where a scan of the dump stands: the line and the position in it. */
struct DumpCursor
{
    // Only referred to, so the list has to outlive the cursor.
    const QList<QByteArray>& lines;
    qsizetype line;
    qsizetype pos;

    const QByteArray& text() const { return lines[line]; }
    // Means the end of the current line, not of the dump. It has to be false before at() is
    // called.
    bool atEnd() const { return pos >= text().size(); }
    char at() const { return text()[pos]; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(at()))
            ++pos;
    }
    /** Takes the word in any case when it stands here, followed by no letter or digit. */
    bool word(const char* w)
    {
        // On failure the cursor stays where it was; it moves only past a complete word.
        if (!wordAt(text(), pos, w))
            return false;
        const qsizetype end = pos + qsizetype(qstrlen(w));
        if (end < text().size() && isWordChar(text()[end]))
            return false;
        pos = end;
        return true;
    }
    bool take(char c)
    {
        if (atEnd() || at() != c)
            return false;
        ++pos;
        return true;
    }
};

/** The server's string literal at the cursor, decoded; it may go on over one line end, which it keeps. */
std::optional<QByteArray> literal(DumpCursor& c)
{
    if (c.atEnd() || (c.at() != '\'' && c.at() != '"'))
        return std::nullopt;
    const char quote = c.at();
    ++c.pos;
    QByteArray out;
    // Remembered so that only one line break can be crossed: 'ab on one line and cd' on the next
    // give "ab", a line feed and "cd", while a third line makes the literal fail.
    const qsizetype firstLine = c.line;
    for (;;) {
        if (c.atEnd()) {
            // Two dump lines at most: the break between them is part of the note.
            if (c.line != firstLine || c.line + 1 >= c.lines.size())
                return std::nullopt;
            ++c.line;
            c.pos = 0;
            out += '\n';
            continue;
        }
        const char ch = c.at();
        ++c.pos;
        if (ch == quote) {
            // A doubled quote stands for one: 'it''s' gives it's. The other kind of quote needs no
            // doubling and is copied like any character.
            if (!c.atEnd() && c.at() == quote) {
                out += quote;
                ++c.pos;
                continue;
            }
            return out;
        }
        if (ch != '\\') {
            out += ch;
            continue;
        }
        // A backslash as the last byte of a line is refused; the literal does not go on to the
        // next line after it.
        if (c.atEnd())
            return std::nullopt;
        const char e = c.at();
        ++c.pos;
        switch (e) {
        case '\\': out += '\\'; break;
        case '\'': out += '\''; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 'b': out += '\b'; break;
        case 'Z': out += '\x1a'; break;
        // An escape outside this list fails the statement, so that no note is stored with a
        // guessed character.
        default: return std::nullopt;
        }
    }
}

/** The task id after "where tranid =": bare or between matching quotes. */
std::optional<qint64> dumpTaskId(DumpCursor& c)
{
    char quote = 0;
    if (!c.atEnd() && (c.at() == '\'' || c.at() == '"'))
        quote = c.text()[c.pos++];
    const qsizetype start = c.pos;
    while (!c.atEnd() && isDigit(c.at()))
        ++c.pos;
    QByteArray digits = c.text().mid(start, c.pos - start);
    // An opening quote demands the same one after the digits: '42' passes, '42" and '42 do not.
    if (quote && !c.take(quote))
        return std::nullopt;
    // Keeps 42 from being read out of something like 42abc.
    if (!c.atEnd() && isWordChar(c.at()))
        return std::nullopt;
    // The server reads '0042' as 42: the leading zeros say nothing.
    while (digits.size() > 1 && digits[0] == '0')
        digits.remove(0, 1);
    // taskId insists on a reason, but the scan reports only line numbers, so the text is dropped.
    QString reason;
    return taskId(digits, reason);
}

/** The statement beginning at the cursor, the cursor left after it; nullopt when it is not exactly the one form. */
std::optional<TaskNote> statement(DumpCursor& c)
{
    // Blanks between the words may be of any number but stay on one line; only the note itself may
    // cross a line end.
    if (!(c.word("update") && (c.skipBlanks(), c.word("tasks")) && (c.skipBlanks(), c.word("set"))
          && (c.skipBlanks(), c.word("tasknote"))))
        return std::nullopt;
    c.skipBlanks();
    if (!c.take('='))
        return std::nullopt;
    c.skipBlanks();
    const std::optional<QByteArray> note = literal(c);
    if (!note || note->size() > TaskNoteMaxBytes)
        return std::nullopt;
    const std::optional<QString> text = utf8(*note);
    if (!text)
        return std::nullopt;
    c.skipBlanks();
    if (!c.word("where"))
        return std::nullopt;
    c.skipBlanks();
    if (!c.word("tranid"))
        return std::nullopt;
    c.skipBlanks();
    if (!c.take('='))
        return std::nullopt;
    c.skipBlanks();
    const std::optional<qint64> id = dumpTaskId(c);
    if (!id)
        return std::nullopt;
    c.skipBlanks();
    // Nothing may follow the id but a semicolon or the end of the line. A further condition such
    // as "and x = 1" makes the statement fail, since it could change which rows are meant.
    if (!c.take(';') && !c.atEnd())
        return std::nullopt;
    return TaskNote{*id, *text};
}

/** Where "update tasks set tasknote" next begins in the line from pos, in any case; -1 when nowhere. */
qsizetype findStatement(const QByteArray& line, qsizetype pos)
{
    static constexpr char Key[] = "update tasks set tasknote";
    // Written as a sum on the left so that a line shorter than the key gives no round at all;
    // sizeof counts the closing zero byte, hence the - 1.
    for (qsizetype i = pos; i + qsizetype(sizeof Key) - 1 <= line.size(); ++i)
        if (wordAt(line, i, Key))
            return i;
    return -1;
}

} // namespace tasknotes

QList<QByteArray> TextFileLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // The last line's own line feed leaves one empty piece behind, and just that one is removed.
    // An empty file thus gives no lines, while a blank line at the end remains and is refused by
    // noteLine.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

TaskNoteReading ReadTaskNoteFile(const QByteArray& bytes)
{
    using namespace tasknotes;
    const QList<QByteArray> lines = TextFileLines(bytes);
    if (lines.isEmpty() || lines[0] != TaskNoteFileHeader)
        return {{}, TaskNoteRefusal{1, QStringLiteral("the first line is not \"%1\"").arg(TaskNoteFileHeader)}};
    TaskNoteReading reading;
    reading.notes.reserve(std::size_t(lines.size() - 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString reason;
        std::optional<TaskNote> note = noteLine(lines[i], reason);
        // The index counts from 0 with the header first, so i + 1 is the line number an editor
        // shows. The notes read so far are dropped, and the caller never gets half a file.
        if (!note)
            return {{}, TaskNoteRefusal{int(i + 1), reason}};
        reading.notes.push_back(std::move(*note));
    }
    return reading;
}

// Neither ids nor note lengths are checked here; the caller has to keep them within the limits
// that ReadTaskNoteFile accepts.
QByteArray WriteTaskNoteFile(const std::vector<TaskNote>& notes)
{
    QByteArray out = QByteArray(TaskNoteFileHeader) + "\r\n";
    for (const TaskNote& n : notes) {
        out += QByteArray::number(n.id) + '\t';
        // TAB, CR and LF separate fields and lines, so they must not appear bare in a note. The
        // backslash is doubled so that text already holding \n comes back unchanged.
        for (char c : n.note.toUtf8()) {
            switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
            }
        }
        out += "\r\n";
    }
    return out;
}

// Each round moves to the next line or further along the same one, so the loop ends. Notes come
// out in the order of the dump, and a task updated twice appears twice.
DumpScan ScanChangeLogDump(const QList<QByteArray>& lines)
{
    using namespace tasknotes;
    DumpScan scan;
    qsizetype line = 0, pos = 0;
    while (line < lines.size()) {
        const qsizetype at = findStatement(lines[line], pos);
        if (at < 0) {
            ++line;
            pos = 0;
            continue;
        }
        DumpCursor c{lines, line, at};
        if (std::optional<TaskNote> note = statement(c)) {
            scan.notes.push_back(std::move(*note));
            // Go on after the statement, on the line it ended on.
            line = c.line;
            pos = c.pos;
        } else {
            // Reports the line on which the statement begins, counted from 1. A line with two bad
            // statements is listed twice.
            scan.rejectedLines.push_back(int(line + 1));
            // One byte on is enough not to find the same statement again, and a later one on this
            // line can still be read.
            pos = at + 1;
        }
    }
    return scan;
}

} // namespace admin
