/*
 * Reads and writes settings files as lines, with Paths turning the Windows path into a local one.
 * read() decodes the bytes and splits them into lines, while replaceAfter() works on the raw
 * bytes, so that the kept lines survive whatever their encoding. Both writers build the whole
 * content in memory before writeBytes() replaces the file.
 */
#include "platform/textfile.h"

#include "platform/fileerror.h"
#include "platform/paths.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {

TextFile::TextFile(QStringList lines)
    : m_lines(std::move(lines))
{
}

namespace {

QByteArray readBytes(const Paths& paths, const QString& windowsPath)
{
    QFile file(paths.toLocal(windowsPath));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(windowsPath, QStringLiteral("Cannot open file"), file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even after an error, so a partial read shows only here.
    if (file.error() != QFileDevice::NoError)
        throw FileError(windowsPath, QStringLiteral("Cannot read file"), file.errorString());
    return bytes;
}

void writeBytes(const Paths& paths, const QString& windowsPath, const QByteArray& bytes)
{
    // Written whole to a temporary file and then renamed, so a failure never
    // leaves a settings file half written.
    QSaveFile file(paths.toLocal(windowsPath));
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(windowsPath, QStringLiteral("Cannot create file"), file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(windowsPath, QStringLiteral("Cannot write file"), file.errorString());
}

} // namespace

TextFile TextFile::read(const Paths& paths, const QString& windowsPath)
{
    const QByteArray bytes = readBytes(paths, windowsPath);

    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // The fallback covers the whole file: a single invalid byte makes every line Latin-1,
    // including those that were valid UTF-8.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return TextFile(splitLines(text));
}

void TextFile::write(const Paths& paths, const QString& windowsPath, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
    writeBytes(paths, windowsPath, bytes);
}

void TextFile::replaceAfter(const Paths& paths, const QString& windowsPath, int keep, const QStringList& lines)
{
    // The old content is completely in memory before the same path is written.
    const QList<QByteArray> old = readBytes(paths, windowsPath).split('\n');
    QByteArray bytes;
    for (int i = 0; i < keep; ++i) {
        QByteArray l = i < old.size() ? old.at(i) : QByteArray();
        // Without this a CR LF line would come out with two CRs.
        if (l.endsWith('\r'))
            l.chop(1);
        bytes += l + "\r\n";
    }
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
    writeBytes(paths, windowsPath, bytes);
}

QStringList TextFile::splitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    // "a\r\n\r\nb\r\n" splits into four pieces, the last one empty; dropping that and the CRs
    // leaves "a", "" and "b". Empty lines in the middle stay, since line numbers depend on them.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end does not start another line.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    return lines;
}

QString TextFile::line(int n) const
{
    // Numbers below 1 are answered with an empty string too.
    return n >= 1 && n <= m_lines.size() ? m_lines.at(n - 1) : QString();
}

} // namespace platform
