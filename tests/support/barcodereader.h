#pragma once
// Bar codes read back as a scanner would: zbarimg (zbar-tools) decodes a
// picture, pdftoppm (poppler-utils) renders a printed job's PDF first.
// Header only: include it from test programs that link QtGui.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

/**
 * Every bar code zbarimg finds in the picture, as its symbology and text
 * ("CODE-39:P00000123"); a failure to run it fails the test.
 */
inline QStringList readBarCodes(const QImage& picture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    if (!picture.save(file, "PNG")) {
        ADD_FAILURE() << "the picture could not be saved for zbarimg";
        return {};
    }
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), file});
    // zbarimg ends with 4 when it finds no code: that is an answer, not a failure.
    if (!p.waitForFinished(30000) || (p.exitCode() != 0 && p.exitCode() != 4)) {
        ADD_FAILURE() << "zbarimg failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList codes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    codes.removeAll(QString());
    return codes;
}

/** The first page of a PDF as pdftoppm renders it at this resolution. */
inline QImage renderPdfPage(const QByteArray& pdf, int dotsPerInch)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-")});
    p.write(pdf);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

} // namespace testsupport
