#pragma once
// A program's statement as the mysql client is sent it: the values written
// in as quoted literals (values made by the benchmark, never an operator's).

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>

namespace bench {

/** A date and time as the lists write it for the server: "2018/2/5 9:5:7". */
inline QString stampText(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(h.hour())
        .arg(h.minute())
        .arg(h.second());
}

/** The statement with its values written in as quoted literals, ending in ";" and a new line. */
inline QByteArray literal(const QString& sql, const QHash<QString, QString>& values)
{
    QString out = sql;
    for (auto it = values.begin(); it != values.end(); ++it)
        out.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(it.key())),
                    QLatin1Char('\'') + it.value() + QLatin1Char('\''));
    return out.toUtf8() + ";\n";
}

} // namespace bench
