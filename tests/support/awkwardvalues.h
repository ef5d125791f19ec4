#pragma once
// Values operators really store that a careless writer lets move the fields
// of a file: commas, double quotes, line breaks, accents and a long name.

#include <QString>
#include <QStringList>

namespace testsupport {

/** The values, each as a name, address, place or holder would hold it. */
inline QStringList AwkwardValues()
{
    return {QStringLiteral("Mkhize, Nomsa"),
            QStringLiteral("12 Long St, Orlando East"),
            QStringLiteral("c/o Dube, Flat 4"),
            QStringLiteral("\"TJ\" Dube"),
            QStringLiteral("Teachers, Soweto"),
            QStringLiteral("Nomvula\r\nDlamini"),
            QStringLiteral("Sipho\nNdlovu"),
            QStringLiteral("Zo\u00eb O'Brien"),
            QStringLiteral("Thembeka Nokuthula Mavimbela-Khumalo ").repeated(3).left(100)};
}

/** The value as a file without quoting carries it: commas and line breaks blanks, a double quote a single one. */
inline QString Plain(QString value)
{
    value.replace(QLatin1Char(','), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('"'), QLatin1Char('\''));
    return value;
}

} // namespace testsupport
