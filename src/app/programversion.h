#pragma once

#include <QList>
#include <QString>

namespace app {

/**
 * A program version as dotted whole numbers ("1.8.1.10"). Versions compare
 * part by part as numbers, a missing part counting as 0, so "1.8.1.10" is
 * newer than "1.8.1.9" and equal to "1.8.1.10.0".
 */
class ProgramVersion
{
public:
    ProgramVersion() = default;

    /**
     * The first dotted number in text after "Ver" (or anywhere, when text has
     * no "Ver"): "VLM - INTRANET   Ver : 1.8.1.5" and "Ver 1.8.1.5" both give
     * 1.8.1.5. The workstation id that login appends to the window caption
     * comes after the version and is never read. Empty when there is no digit.
     */
    static ProgramVersion fromText(const QString& text);

    /**
     * The program's number as the update texts show it: the digits of the
     * first 44 characters of the window caption, only the first four of them,
     * read as a whole number ("VLM - INTRANET   Ver : 1.8.1.5" gives "1815").
     */
    static QString captionNumber(const QString& caption);
    /** An update row's number as the update texts show it: every digit of its description as one whole number; "0" without digits. */
    static QString rowNumber(const QString& description);

    /** No digits were found. */
    bool isEmpty() const { return m_parts.isEmpty(); }
    /** The dotted form ("1.8.1.10"); "0" when empty. */
    QString toString() const;

    /** Compares part by part; an empty version counts as 0. */
    friend bool operator<(const ProgramVersion& a, const ProgramVersion& b) { return compare(a, b) < 0; }
    friend bool operator==(const ProgramVersion& a, const ProgramVersion& b) { return compare(a, b) == 0; }

private:
    static int compare(const ProgramVersion& a, const ProgramVersion& b);
    QList<qint64> m_parts;
};

} // namespace app
