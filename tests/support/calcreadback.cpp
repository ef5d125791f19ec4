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

/**
 * Calc's own output (UTF-8, fields quoted where they need it, a line break
 * inside a quoted field kept) split into rows of fields.
 */
CalcRows splitCalcText(const QString& text)
{
    CalcRows rows;
    QStringList fields;
    QString field;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = any = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            if (any || !field.isEmpty()) {
                fields << field;
                rows.push_back(fields);
            }
            fields.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        fields << field;
        rows.push_back(fields);
    }
    return rows;
}

/** Runs soffice headless on this program's profile with the arguments, writing into out; false (and a failure) when it fails. */
bool runSoffice(const QStringList& arguments, const QTemporaryDir& out)
{
    if (!calcProfile().isValid() || !out.isValid()) {
        ADD_FAILURE() << "no folder for the LibreOffice read-back";
        return false;
    }
    QStringList args{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                     QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(calcProfile().path()).toString()};
    args += arguments;
    args << QStringLiteral("--outdir") << out.path();
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), args);
    // The machine may be busy: a start of LibreOffice can take a minute or more.
    if (!soffice.waitForFinished(300000) || soffice.exitCode() != 0) {
        ADD_FAILURE() << "soffice failed: " << soffice.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

} // namespace

std::vector<CalcRows> readBackWithCalc(const QStringList& localFiles)
{
    std::vector<CalcRows> result(localFiles.size());
    QTemporaryDir out;
    if (!runSoffice(QStringList{QStringLiteral("--infilter=") + importOptions(), QStringLiteral("--convert-to"),
                                QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76")}
                        + localFiles,
                    out))
        return result;
    for (qsizetype i = 0; i < localFiles.size(); ++i) {
        QFile converted(QDir(out.path()).filePath(QFileInfo(localFiles[i]).completeBaseName() + QStringLiteral(".csv")));
        if (!converted.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "Calc wrote nothing for " << localFiles[i].toStdString();
            continue;
        }
        result[i] = splitCalcText(QString::fromUtf8(converted.readAll()));
    }
    return result;
}

QStringList openAsAPersonDoesWithCalc(const QStringList& localFiles)
{
    static QTemporaryDir kept; // the workbooks outlive the call, for the readers after it
    QTemporaryDir out;
    // Separator ",", quote '"', Windows-1252, from line 1, no column formats,
    // English (1033), quoted fields not forced to text, special numbers
    // detected, no other options, formulas evaluated.
    if (!runSoffice(QStringList{QStringLiteral("--infilter=CSV:44,34,1,1,,1033,false,true,false,false,false,-1,true"),
                                QStringLiteral("--convert-to"), QStringLiteral("xlsx")}
                        + localFiles,
                    out))
        return {};
    QStringList books;
    for (const QString& file : localFiles) {
        const QString name = QFileInfo(file).completeBaseName() + QStringLiteral(".xlsx");
        const QString book = QDir(kept.path()).filePath(QString::number(books.size()) + QLatin1Char('-') + name);
        if (!QFile::rename(QDir(out.path()).filePath(name), book)) {
            ADD_FAILURE() << "Calc wrote no workbook for " << file.toStdString();
            return {};
        }
        books << book;
    }
    return books;
}

QByteArray convertWithLibreOffice(const QString& localFile, const QString& filter, const QString& extension)
{
    QTemporaryDir out;
    if (!runSoffice({QStringLiteral("--convert-to"), filter, localFile}, out))
        return {};
    QFile converted(QDir(out.path()).filePath(QFileInfo(localFile).completeBaseName() + QLatin1Char('.') + extension));
    if (!converted.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "LibreOffice wrote nothing for " << localFile.toStdString();
        return {};
    }
    return converted.readAll();
}

QStringList readBackWithWriter(const QString& localFile)
{
    QString text = QString::fromUtf8(
        convertWithLibreOffice(localFile, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt")));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace testsupport
