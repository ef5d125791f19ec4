/*
 * Creates temporary files under numbered names, claiming a name by creating its file exclusively.
 * The shorter overload draws a random starting number; the other walks the 65536 numbers from
 * there until a creation succeeds, then writes the bytes and closes the file. A failure after
 * creation unlinks the file before FileError is thrown.
 */
#include "platform/tempfile.h"

#include "platform/fileerror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

QString UserTempFolder()
{
    return QDir(QDir::tempPath()).absolutePath();
}

namespace {
constexpr int TempNumbers = 0x10000;
}

QString WriteNewTempFile(const QString& folder, const QString& prefix, const QString& suffix, const QByteArray& bytes)
{
    // The unique number starts anywhere and counts up, as the service's does.
    return WriteNewTempFile(folder, prefix, suffix, bytes, int(QRandomGenerator::global()->bounded(TempNumbers)));
}

QString WriteNewTempFile(const QString& folder, const QString& prefix, const QString& suffix, const QByteArray& bytes,
                         int start)
{
    // O_EXCL makes "free" and "mine" one step, so two programs never share a
    // file; O_NOFOLLOW refuses a link planted under the name.
    constexpr int Numbers = TempNumbers;
    for (int i = 0; i < Numbers; ++i) {
        // Wraps round at the end: from a start of 0xFFFF the second number tried is 0.
        const int n = (start + i) % Numbers;
        // Only the number is upper-cased, so 26 gives "001A" while prefix and suffix keep their
        // case.
        const QString path = QDir(folder).filePath(prefix + QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0')).toUpper()
                                                   + QStringLiteral(".tmp") + suffix);
        const QByteArray local = QFile::encodeName(path);
        const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a taken name is worth another number; other errors, such as a missing folder,
            // end the search at once.
            if (errno == EEXIST)
                continue;
            throw FileError(path, QStringLiteral("Cannot create file"), QString::fromLocal8Bit(std::strerror(errno)));
        }
        qint64 done = 0;
        // write() may accept fewer bytes than asked, so the loop goes on from where it stopped.
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                // The reason is read first because close() and unlink() may change errno.
                const QString why = QString::fromLocal8Bit(std::strerror(errno));
                ::close(fd);
                ::unlink(local.constData());
                throw FileError(path, QStringLiteral("Cannot write file"), why);
            }
            done += w;
        }
        // Some file systems report a failed write only on closing.
        if (::close(fd) != 0) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            ::unlink(local.constData());
            throw FileError(path, QStringLiteral("Cannot write file"), why);
        }
        return path;
    }
    throw FileError(folder, QStringLiteral("Cannot create file"), QStringLiteral("no free temporary file name"));
}

} // namespace platform
