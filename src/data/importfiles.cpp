/*
 * Writes import result files and reads payment files, both byte by byte in the workstations' code
 * page. Failures are thrown as FileError with the Windows name, while the local path is used only
 * to open the file. PaymentFile passes through its input twice, and both passes cut lines with the
 * same function, so the count agrees with what next() delivers.
 */
#include "data/importfiles.h"

#include "platform/fileerror.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace data {

ResultFile::ResultFile(const platform::Paths& paths, const QString& folder, const QString& name, Mode mode)
{
    paths.makeFolder(folder);
    const QString dir = folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
    if (mode == Replace) {
        m_windowsName = dir + name;
        m_file.setFileName(paths.toLocal(m_windowsName));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::FileError(m_windowsName, QStringLiteral("Cannot create file"), m_file.errorString());
        return;
    }
    m_windowsName = OpenUnderFreeName(m_file, paths, dir + name);
}

void ResultFile::writeLine(const QString& line)
{
    writeBytes(Windows1252(line));
}

void ResultFile::writeBytes(QByteArrayView bytes)
{
    // The line and its end as two writes into the file's buffer: no copy of the line to join them.
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size() || m_file.write("\r\n", 2) != 2)
        throw platform::FileError(m_windowsName, QStringLiteral("Cannot write file"), m_file.errorString());
}

void ResultFile::close()
{
    // A second close does nothing. The flush result is taken first but thrown only after the file
    // is closed, so a failure leaves no open handle.
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed)
        throw platform::FileError(m_windowsName, QStringLiteral("Cannot write file"), m_file.errorString());
}

PaymentFile::PaymentFile(const QString& localPath, const QString& windowsName)
    : m_file(localPath)
    , m_windowsName(windowsName)
{
    if (!QFileInfo(localPath).isFile() || !m_file.open(QIODevice::ReadOnly))
        throw platform::FileError(windowsName, QStringLiteral("Cannot read file"), m_file.errorString());
    // Count first, for the progress bar, then read from the top.
    while (!m_file.atEnd()) {
        readRawLine();
        ++m_lineCount;
    }
    if (!m_file.seek(0))
        throw platform::FileError(windowsName, QStringLiteral("Cannot read file"), m_file.errorString());
}

QByteArray PaymentFile::readRawLine()
{
    // The extra byte leaves room for the LF of a line of exactly 4096 bytes. With CR LF, the first
    // read ends at the CR, the loop below consumes the LF, and the CR is then dropped, leaving all
    // 4096.
    QByteArray line = m_file.readLine(LongestPaymentLine + 1);
    if (line.endsWith('\n')) {
        line.chop(1);
    } else if (!m_file.atEnd()) {
        // Longer than any payment line: keep its start, pass over the rest.
        QByteArray rest;
        // Stops at the line's LF, or on an empty read at the end of the file.
        do
            rest = m_file.readLine(LongestPaymentLine + 1);
        while (!rest.isEmpty() && !rest.endsWith('\n'));
    }
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > LongestPaymentLine)
        line.truncate(LongestPaymentLine);
    return line;
}

bool PaymentFile::next(QString& line)
{
    // At the end, neither the caller's line nor the count of lines read changes.
    if (m_file.atEnd())
        return false;
    line = FromWindows1252(readRawLine());
    ++m_read;
    return true;
}

} // namespace data
