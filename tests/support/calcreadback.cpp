#include "support/calcreadback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

/** Columns 1 to this many are imported as text. */
constexpr int TextColumns = 128;

/** The profile of this test program: made at the first read-back, gone when the program ends. */
QTemporaryDir& calcProfile()
{
    static QTemporaryDir profile;
    return profile;
}

/** The import options: separator ",", quote '"', Windows-1252 (1), from line 1, every column text (2). */
QString importOptions()
{
    QStringList columns;
    for (int c = 1; c <= TextColumns; ++c)
        columns << QStringLiteral("%1/2").arg(c);
    return QStringLiteral("CSV:44,34,1,1,") + columns.join(QLatin1Char('/'));
}

/** One line of Calc's own output (UTF-8, fields quoted where they need it) split into its fields. */
QStringList splitCalcLine(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

} // namespace

std::vector<CalcRows> readBackWithCalc(const QStringList& localFiles)
{
    std::vector<CalcRows> result(localFiles.size());
    QTemporaryDir out;
    if (!calcProfile().isValid() || !out.isValid()) {
        ADD_FAILURE() << "no folder for the Calc read-back";
        return result;
    }
    QStringList args{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                     QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(calcProfile().path()).toString(),
                     QStringLiteral("--infilter=") + importOptions(), QStringLiteral("--convert-to"),
                     QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                     out.path()};
    args += localFiles;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), args);
    // The machine may be busy: a start of Calc can take a minute or more.
    if (!soffice.waitForFinished(300000) || soffice.exitCode() != 0) {
        ADD_FAILURE() << "soffice failed: " << soffice.readAllStandardError().toStdString();
        return result;
    }
    for (qsizetype i = 0; i < localFiles.size(); ++i) {
        QFile converted(QDir(out.path()).filePath(QFileInfo(localFiles[i]).completeBaseName() + QStringLiteral(".csv")));
        if (!converted.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "Calc wrote nothing for " << localFiles[i].toStdString();
            continue;
        }
        const QString text = QString::fromUtf8(converted.readAll());
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            result[i].push_back(splitCalcLine(line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line));
    }
    return result;
}

} // namespace testsupport
