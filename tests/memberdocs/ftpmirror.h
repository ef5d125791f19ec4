#pragma once
// The private FTP server of the test command (tests/support/ftpserver.py,
// started by scripts/test): a read-only mirror of the folder
// BRANNOCK_FTP_ROOT, which tests use as their scans share. Without it the
// helpers fail the test.

#include "platform/ftpaccount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace memberdocstest {

/** The mirror's account; the host empty (and the test failed) without the test FTP server. */
inline platform::FtpAccount mirrorAccount()
{
    platform::FtpAccount a{qEnvironmentVariable("BRANNOCK_FTP_HOST"), qEnvironmentVariable("BRANNOCK_FTP_USER"),
                           qEnvironmentVariable("BRANNOCK_FTP_PASSWORD"),
                           qEnvironmentVariableIntValue("BRANNOCK_FTP_PORT")};
    if (a.host.isEmpty() || a.port <= 0)
        ADD_FAILURE() << "BRANNOCK_FTP_HOST and BRANNOCK_FTP_PORT name no test FTP server: run the tests with scripts/test";
    return a;
}

/** The local folder the mirror serves; this test program's files go under its folder "t_memberdocs". */
inline QString mirrorRoot()
{
    const QString root = qEnvironmentVariable("BRANNOCK_FTP_ROOT");
    if (!root.isEmpty())
        return root;
    ADD_FAILURE() << "BRANNOCK_FTP_ROOT is not set: run the tests with scripts/test";
    // Never the working folder (an empty root names it): what the tests
    // write then stays in a temporary folder of their own.
    static const QTemporaryDir fallback;
    return fallback.path();
}

/** The database folder of this program on the share (the login's DataName in these tests). */
inline const QString kDataName = QStringLiteral("t_memberdocs");

/** Writes a file on the share below the database folder ("78/12345678 Form.pdf"). */
inline void putOnShare(const QString& relative, const QByteArray& bytes)
{
    const QString path = mirrorRoot() + QLatin1Char('/') + kDataName + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

/** Empties this program's folder of the share. */
inline void clearShare()
{
    QDir(mirrorRoot() + QLatin1Char('/') + kDataName).removeRecursively();
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace memberdocstest
