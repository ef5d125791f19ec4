#pragma once
// Values operators really store that a careless writer lets move the fields
// of a file: commas, double quotes, line breaks, accents and a long name.

#include <QString>
#include <QStringList>

#include <vector>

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

/**
 * Values a spreadsheet would run as formulas when a file is opened, as a
 * name, a reason or a description may be typed: a sum, a live link, a
 * leading sign, "@", a tab or a line break first, a comma inside.
 */
inline QStringList FormulaValues()
{
    return {QStringLiteral("=1+2"),
            QStringLiteral("=HYPERLINK(\"http://x.example/\",\"Pay\")"),
            QStringLiteral("+1+2"),
            QStringLiteral("-1+2"),
            QStringLiteral("@SUM(1)"),
            QStringLiteral("\t=1+2"),
            QStringLiteral("\r\n=1+2"),
            QStringLiteral("=1,2"),
            QStringLiteral("-Dube, Nomsa")};
}

/** A value beyond Latin-1 and what a file in the workstations' code page (Windows-1252) carries of it. */
struct CodePageValue
{
    QString stored;
    QString inFile; ///< each character the code page holds kept, any other "?"
};

/** Names as operators type them today: a curly apostrophe and the euro sign (both Windows-1252), and others. */
inline std::vector<CodePageValue> CodePageValues()
{
    return {{QStringLiteral("Ntombi\u2019s Trust \u20ac"), QStringLiteral("Ntombi\u2019s Trust \u20ac")},
            {QStringLiteral("\u0141ukasz \u015eahin"), QStringLiteral("?ukasz ?ahin")},
            {QStringLiteral("\u738b\u5c0f\u660e, Soweto"), QStringLiteral("???, Soweto")},
            {QStringLiteral("Smile \U0001F600 end"), QStringLiteral("Smile ? end")}};
}

/** The awkward values and then the code-page values, each as stored and as a Windows-1252 file carries it. */
inline std::vector<CodePageValue> FileValues()
{
    std::vector<CodePageValue> all;
    for (const QString& v : AwkwardValues())
        all.push_back({v, v});
    for (const CodePageValue& v : CodePageValues())
        all.push_back(v);
    return all;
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
