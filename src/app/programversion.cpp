/*
 * Turns a text into a list of whole numbers and compares two such lists from the left.
 * captionNumber and rowNumber take another way: they run the digits of a text together into one
 * number for display, which plays no part in comparing.
 */
#include "app/programversion.h"

#include <QRegularExpression>
#include <QStringList>

namespace app {

ProgramVersion ProgramVersion::fromText(const QString& text)
{
    static const QRegularExpression dotted(QStringLiteral("\\d+(?:\\.\\d+)*"));
    const qsizetype ver = text.indexOf(QLatin1String("Ver"));
    QRegularExpressionMatch m = dotted.match(text, ver < 0 ? 0 : ver);
    // When no digits follow "Ver", those before it count: "1.2 Ver" gives 1.2. With "Ver" at the
    // start the first search has already covered the whole text.
    if (!m.hasMatch() && ver > 0)
        m = dotted.match(text);
    ProgramVersion v;
    if (!m.hasMatch())
        return v;
    for (const QString& part : m.captured(0).split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        // A part too long to be a number makes the whole text no version.
        if (!ok)
            return ProgramVersion();
        v.m_parts.append(n);
    }
    return v;
}

namespace {
/** The digits of text in order, as a whole number's text: without leading zeros, "0" when none. */
QString wholeNumber(const QString& text, qsizetype maxDigits)
{
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < maxDigits)
            digits.append(c);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}
} // namespace

QString ProgramVersion::captionNumber(const QString& caption)
{
    return wholeNumber(caption.left(44), 4);
}

QString ProgramVersion::rowNumber(const QString& description)
{
    return wholeNumber(description, description.size());
}

QString ProgramVersion::toString() const
{
    if (m_parts.isEmpty())
        return QStringLiteral("0");
    QStringList parts;
    for (qint64 p : m_parts)
        parts.append(QString::number(p));
    return parts.join(QLatin1Char('.'));
}

int ProgramVersion::compare(const ProgramVersion& a, const ProgramVersion& b)
{
    const qsizetype n = std::max(a.m_parts.size(), b.m_parts.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = i < a.m_parts.size() ? a.m_parts[i] : 0;
        const qint64 y = i < b.m_parts.size() ? b.m_parts[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace app
