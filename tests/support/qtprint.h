#pragma once
// Texts and lists of texts printed readably in a failed expectation (the
// test framework would otherwise print them character by character).

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{\n";
    for (const QString& t : texts)
        *os << "  \"" << t.toStdString() << "\"\n";
    *os << '}';
}
