#include "data/reportfile.h"

#include "data/query.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/fileerror.h"
#include "platform/paths.h"

#include <algorithm>
#include <utility>
#include <cstring>
#include <type_traits>

namespace data {

QByteArray Windows1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            break;
        *to++ = char(c.unicode());
    }
    const qsizetype ascii = to - out.data();
    if (ascii == text.size())
        return out; // the usual line: every character the same byte
    out.truncate(ascii);
    for (char32_t c : QStringView(text).mid(ascii).toUcs4())
        out += char(platform::Cp1252Byte(c).value_or('?'));
    return out;
}

QString InCodePage(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return FromWindows1252(Windows1252(text));
    return text;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out += QChar(platform::Cp1252Char(static_cast<unsigned char>(b)));
    return out;
}

namespace {

bool NeedsQuotes(QStringView value)
{
    for (const QChar c : value)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    return false;
}

QString Quoted(QString value)
{
    value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

inline char16_t Code(QChar c) { return c.unicode(); }
inline char16_t Code(char c) { return char16_t(static_cast<unsigned char>(c)); }

/** A first character a spreadsheet may read as the start of a formula. */
bool FormulaStart(char16_t c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

/**
 * A signed figure, "-12.50" or "+1,250", or a sign alone (the "-" of an
 * amount not given): a number or a mark to every reader, never a formula.
 */
template <typename Text>
bool SignedFigure(const Text& value)
{
    if (value.isEmpty() || (Code(value[0]) != u'-' && Code(value[0]) != u'+'))
        return false;
    if (value.size() == 1)
        return true;
    bool digit = false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char16_t c = Code(value[i]);
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u'.' && c != u',')
            return false;
    }
    return digit;
}

template <typename Text>
bool FormulaLike(const Text& value)
{
    return !value.isEmpty() && FormulaStart(Code(value[0])) && !SignedFigure(value);
}

} // namespace

bool TakenAsFormula(QStringView value)
{
    return FormulaLike(value);
}

namespace {

/** FieldBlanksInsideQuotes of a line as text or as its single-byte code page's bytes. */
template <typename Line>
Line BlanksInsideQuotes(const Line& line)
{
    using Char = std::remove_cvref_t<decltype(line[0])>;
    const Char quote = Char(u'"'), comma = Char(u','), blank = Char(u' ');
    if (!line.contains(quote))
        return line;
    // The fields as a reader splits them: at the commas outside quotes.
    QList<Line> fields;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == quote)
            quoted = !quoted;
        else if (line[i] == comma && !quoted) {
            fields << line.mid(start, i - start);
            start = i + 1;
        }
    }
    if (quoted)
        return line; // a stray quote: nothing to mend with certainty
    fields << line.mid(start);
    Line out;
    out.reserve(line.size());
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const Line& field = fields[k];
        if (k > 0)
            out += comma;
        qsizetype first = 0, last = field.size();
        while (first < last && field[first] == blank)
            ++first;
        while (last > first && field[last - 1] == blank)
            --last;
        if ((first == 0 && last == field.size()) || last - first < 2 || field[first] != quote
            || field[last - 1] != quote) {
            out += field;
            continue;
        }
        out += quote;
        out += field.left(first);
        out += field.mid(first + 1, last - first - 2);
        out += field.mid(last);
        out += quote;
    }
    return out;
}

} // namespace

QString FieldBlanksInsideQuotes(const QString& line)
{
    return BlanksInsideQuotes(line);
}

QString ReportValue(const QString& value)
{
    if (TakenAsFormula(QStringView(value))) {
        // Read back as the same text by Calc, Excel and Python's csv alike.
        const QString text = QLatin1Char('\'') + value;
        return NeedsQuotes(text) ? Quoted(text) : text;
    }
    return NeedsQuotes(value) ? Quoted(value) : value;
}

QString ReportJoin(const QStringList& values, QStringView separator)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& v : values)
        quoted << ReportValue(v);
    // A separator's blanks belong to the fields on either side, as a spreadsheet reads them.
    return FieldBlanksInsideQuotes(quoted.join(separator));
}

ReportLine& ReportLine::text(QLatin1StringView latin1)
{
    // The program's separators and words are ASCII, the same bytes in the code page.
    if (std::memchr(latin1.data(), '"', size_t(latin1.size())))
        m_quoted = true;
    m_bytes.append(latin1.data(), size_t(latin1.size()));
    return *this;
}

ReportLine& ReportLine::text(QStringView text)
{
    if (text.contains(QLatin1Char('"')))
        m_quoted = true;
    append(Windows1252(text.toString()));
    return *this;
}

ReportLine& ReportLine::value(QStringView text)
{
    if (TakenAsFormula(text)) {
        if (NeedsQuotes(text))
            m_quoted = true;
        append(Windows1252(ReportValue(text.toString())));
        return *this;
    }
    if (!NeedsQuotes(text)) {
        append(Windows1252(text.toString()));
        return *this;
    }
    m_quoted = true;
    append(Windows1252(Quoted(text.toString())));
    return *this;
}

void ReportLine::appendUtf8(QByteArrayView utf8)
{
    const char* from = utf8.data();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (static_cast<unsigned char>(from[i]) >= 0x80) {
            // Past the plain characters: as the text the bytes read as.
            m_bytes.append(from, size_t(i));
            append(Windows1252(QString::fromUtf8(utf8.sliced(i))));
            return;
        }
    }
    m_bytes.append(from, size_t(utf8.size()));
}

ReportLine& ReportLine::utf8Value(QByteArrayView utf8)
{
    // A comma, quote, CR or LF is one byte in UTF-8, never part of another
    // character. The usual value, plain characters that need no quotes, is
    // looked at once and copied.
    if (FormulaLike(utf8))
        return value(QString::fromUtf8(utf8)); // rare: the guarded value made as text
    bool needs = false, plain = true;
    for (const char c : utf8) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            needs = true;
            break;
        }
        plain = plain && static_cast<unsigned char>(c) < 0x80;
    }
    if (!needs) {
        if (plain)
            m_bytes.append(utf8.data(), size_t(utf8.size()));
        else
            appendUtf8(utf8);
        return *this;
    }
    m_quoted = true;
    m_bytes += '"';
    qsizetype start = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i)
        if (utf8[i] == '"') {
            appendUtf8(utf8.sliced(start, i + 1 - start));
            m_bytes += '"';
            start = i + 1;
        }
    appendUtf8(utf8.sliced(start));
    m_bytes += '"';
    return *this;
}

ReportLine& ReportLine::value(const Field& field)
{
    if (const QByteArrayView stored = field.textBytes(); !stored.isNull())
        return utf8Value(stored);
    return value(field.asString());
}

void ReportLine::append(const QByteArray& bytes)
{
    m_bytes.append(bytes.constData(), size_t(bytes.size()));
}

QByteArrayView ReportLine::bytes() const
{
    if (!m_quoted)
        return QByteArrayView(m_bytes.data(), qsizetype(m_bytes.size()));
    m_fixed = BlanksInsideQuotes(QByteArray(m_bytes.data(), qsizetype(m_bytes.size())));
    return m_fixed;
}

void ReportLine::clear()
{
    m_bytes.clear(); // the room stays
    m_quoted = false;
}

namespace {

/** The character PeerValue writes for c. */
inline char16_t PeerChar(char16_t c)
{
    if (c == u',' || c == u'\r' || c == u'\n')
        return u' ';
    return c == u'"' ? u'\'' : c;
}

bool PeerPlain(QStringView value)
{
    for (const QChar c : value)
        if (PeerChar(c.unicode()) != c.unicode())
            return false;
    return true;
}

} // namespace

QString PeerValue(const QString& value)
{
    if (PeerPlain(value))
        return value; // shared, not copied: the usual value
    QString out = value;
    for (QChar& c : out)
        c = QChar(PeerChar(c.unicode()));
    return out;
}

QString PeerJoin(const QStringList& values, QStringView separator)
{
    // One text written once: a line of tens of values, tens of thousands of
    // lines, where a copy of each value and a list of them cost more than the line.
    qsizetype size = values.isEmpty() ? 0 : separator.size() * (values.size() - 1);
    for (const QString& v : values)
        size += v.size();
    PeerLine line(size, separator);
    for (const QString& v : values)
        line << v;
    return line.take();
}

PeerLine::PeerLine(qsizetype capacity, QStringView separator)
    : m_text(std::max<qsizetype>(capacity, 16), Qt::Uninitialized)
    , m_separator(separator)
{
}

PeerLine& PeerLine::operator<<(QStringView value)
{
    // Into the room already made: a line is tens of short values.
    const qsizetype gap = m_first ? 0 : m_separator.size();
    if (m_size + gap + value.size() > m_text.size())
        m_text.resize(std::max(2 * m_text.size(), m_size + gap + value.size()));
    char16_t* to = reinterpret_cast<char16_t*>(m_text.data()) + m_size;
    if (!m_first)
        to = std::copy(m_separator.utf16(), m_separator.utf16() + gap, to);
    m_first = false;
    for (const QChar c : value)
        *to++ = PeerChar(c.unicode());
    m_size += gap + value.size();
    return *this;
}

QString PeerLine::take()
{
    m_text.truncate(m_size);
    m_size = 0;
    m_first = true;
    return std::exchange(m_text, QString());
}

QString OpenUnderFreeName(QFile& file, const platform::Paths& paths, const QString& windowsName)
{
    const qsizetype folderEnd = windowsName.lastIndexOf(QLatin1Char('\\')) + 1;
    qsizetype dot = windowsName.lastIndexOf(QLatin1Char('.'));
    if (dot < folderEnd)
        dot = windowsName.size();
    const QString stem = windowsName.left(dot), extension = windowsName.mid(dot);
    // Names carry no year and only whole seconds: a second run may find its
    // name taken, and an earlier run's file must survive it.
    constexpr int MostTries = 1000;
    for (int n = 1; n <= MostTries; ++n) {
        const QString candidate = n == 1 ? windowsName : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(extension);
        file.setFileName(paths.toLocal(candidate));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
        if (!file.exists())
            throw platform::FileError(candidate, QStringLiteral("Cannot create file"), file.errorString());
    }
    throw platform::FileError(windowsName, QStringLiteral("Cannot create file"),
                              QStringLiteral("every name of this run is taken"));
}

ReportFile::ReportFile(const platform::Paths& paths, const QString& windowsName, Mode mode)
    : m_name(windowsName)
{
    if (mode == New) {
        m_name = OpenUnderFreeName(m_file, paths, windowsName);
        return;
    }
    m_file.setFileName(paths.toLocal(windowsName));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::FileError(m_name, QStringLiteral("Cannot create file"), m_file.errorString());
}

void ReportFile::line(const QString& text)
{
    lineBytes(Windows1252(FieldBlanksInsideQuotes(text)));
}

ReportFile::~ReportFile()
{
    // A failure unwinding: the lines before it still reach the disk.
    if (m_file.isOpen())
        m_file.write(m_pending.data(), qint64(m_pending.size()));
}

void ReportFile::lineBytes(QByteArrayView text)
{
    if (m_buffered) {
        // Gathered here and handed to the file by the chunk: a line costs a copy, not a pass through its buffer.
        m_pending.append(text.data(), size_t(text.size())).append("\r\n", 2);
        ++m_lines;
        if (m_pending.size() >= PendingChunk)
            writePending();
        return;
    }
    // The line and its end as two writes into the file's buffer: no copy of the line to join them.
    if (m_file.write(text.data(), text.size()) != text.size() || m_file.write("\r\n", 2) != 2 || (!m_buffered && !m_file.flush()))
        throw platform::FileError(m_name, QStringLiteral("Cannot write file"), m_file.errorString());
    ++m_lines;
}

void ReportFile::writePending()
{
    if (m_file.write(m_pending.data(), qint64(m_pending.size())) != qint64(m_pending.size()))
        throw platform::FileError(m_name, QStringLiteral("Cannot write file"), m_file.errorString());
    m_pending.clear();
}

void ReportFile::close()
{
    if (!m_file.isOpen())
        return;
    if (!m_pending.empty()) {
        try {
            writePending();
        } catch (...) {
            m_file.close();
            throw;
        }
    }
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed)
        throw platform::FileError(m_name, QStringLiteral("Cannot write file"), m_file.errorString());
}

QString StampText(const QDateTime& moment, Stamp stamp)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    const QString monthDay = QStringLiteral("%1_%2").arg(d.month()).arg(d.day());
    switch (stamp) {
    case Stamp::HourMinuteSecondDash:
        return QStringLiteral("%1-%2-%3").arg(t.hour()).arg(t.minute()).arg(t.second());
    case Stamp::HourMinuteSecond:
        return QStringLiteral("%1_%2_%3").arg(t.hour()).arg(t.minute()).arg(t.second());
    case Stamp::MinuteSecond:
        return QStringLiteral("%1_%2").arg(t.minute()).arg(t.second());
    case Stamp::MonthDay:
        return monthDay;
    case Stamp::MonthDayHourMinuteSecond:
        return monthDay + QStringLiteral("_%1-%2-%3").arg(t.hour()).arg(t.minute()).arg(t.second());
    case Stamp::MonthDayHourMinute:
        return monthDay + QStringLiteral("_%1_%2").arg(t.hour()).arg(t.minute());
    }
    return {};
}

QString ReportFileName(const platform::Clock& clock, const QString& prefix, Stamp stamp, const QString& rest)
{
    return QLatin1String(ReportsFolder) + prefix + StampText(clock.now(), stamp) + rest;
}

QString TypedNamePart(const QString& typed)
{
    QString out = typed;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return out;
}

} // namespace data
