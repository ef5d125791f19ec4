#pragma once
// The Qt values of the tests printed readably in a failed expectation: the
// test framework would otherwise print a text character by character as
// byte dumps, and a size or date as its bytes. Part of the tests'
// precompiled header, so every test has them. They stand in the global
// namespace, the namespace of the Qt types, where the framework's lookup
// finds them by the argument's type.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdio>
#include <ostream>

namespace qtprint {

/**
 * Bytes in double quotes, a quote, backslash or control character escaped
 * so that a line break shows as "\r\n"; the bytes from 0x80 as well when
 * asked (bytes of a code page, not UTF-8).
 */
inline void Quoted(const QByteArray& bytes, std::ostream& os, bool highAsHex)
{
    os << '"';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': os << "\\\""; break;
        case '\\': os << "\\\\"; break;
        case '\r': os << "\\r"; break;
        case '\n': os << "\\n"; break;
        case '\t': os << "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7f || (highAsHex && u >= 0x80)) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(u));
                os << hex;
            } else {
                os << c;
            }
        }
    }
    os << '"';
}

} // namespace qtprint

/** A text as UTF-8 in double quotes, its control characters escaped. */
inline void PrintTo(const QString& text, std::ostream* os)
{
    qtprint::Quoted(text.toUtf8(), *os, false);
}

/** One text a line, so that two lists compare by eye. */
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{\n";
    for (const QString& t : texts) {
        *os << "  ";
        PrintTo(t, os);
        *os << '\n';
    }
    *os << '}';
}

/** Bytes in double quotes, each below 0x20 or from 0x7F in hex (a Windows-1252 "Ñ" is "\xD1"). */
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    qtprint::Quoted(bytes, *os, true);
}

inline void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << 'x' << size.height();
}

inline void PrintTo(const QDate& date, std::ostream* os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("(no date)"));
}

inline void PrintTo(const QTime& time, std::ostream* os)
{
    *os << (time.isValid() ? time.toString(Qt::ISODateWithMs).toStdString() : std::string("(no time)"));
}

inline void PrintTo(const QDateTime& moment, std::ostream* os)
{
    *os << (moment.isValid() ? moment.toString(Qt::ISODateWithMs).toStdString() : std::string("(no date and time)"));
}
