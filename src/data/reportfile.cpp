#include "data/reportfile.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/fileerror.h"
#include "platform/paths.h"

#include <algorithm>
#include <utility>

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

} // namespace

QString FieldBlanksInsideQuotes(const QString& line)
{
    if (!line.contains(QLatin1Char('"')))
        return line;
    // The fields as a reader splits them: at the commas outside quotes.
    QStringList fields;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char(',') && !quoted) {
            fields << line.mid(start, i - start);
            start = i + 1;
        }
    }
    if (quoted)
        return line; // a stray quote: nothing to mend with certainty
    fields << line.mid(start);
    for (QString& field : fields) {
        qsizetype first = 0, last = field.size();
        while (first < last && field[first] == QLatin1Char(' '))
            ++first;
        while (last > first && field[last - 1] == QLatin1Char(' '))
            --last;
        if ((first == 0 && last == field.size()) || last - first < 2 || field[first] != QLatin1Char('"')
            || field[last - 1] != QLatin1Char('"'))
            continue;
        field = QLatin1Char('"') + field.left(first) + field.mid(first + 1, last - first - 2) + field.mid(last)
                + QLatin1Char('"');
    }
    return fields.join(QLatin1Char(','));
}

QString ReportValue(const QString& value)
{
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

void ReportFile::lineBytes(const QByteArray& text)
{
    // The line and its end as two writes into the file's buffer: no copy of the line to join them.
    if (m_file.write(text) != text.size() || m_file.write("\r\n", 2) != 2 || (!m_buffered && !m_file.flush()))
        throw platform::FileError(m_name, QStringLiteral("Cannot write file"), m_file.errorString());
    ++m_lines;
}

void ReportFile::close()
{
    if (!m_file.isOpen())
        return;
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
