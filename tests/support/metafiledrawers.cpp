/*
 * Gives tests a metafile drawer to start: the one whose path the build compiles in, or a shell
 * script that plays back bytes the test chose.
 */
#include "support/metafiledrawers.h"

#include "platform/metafiles.h"

#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

QString BuiltMetafileDrawer()
{
    return QStringLiteral(BRANNOCK_METAFILE_DRAWER);
}

void UseBuiltMetafileDrawer()
{
    platform::UseMetafileDrawer(BuiltMetafileDrawer());
}

QString StandInMetafileDrawer(const QTemporaryDir& dir, const QByteArray& answer, const QByteArray& said,
                              int exitCode)
{
    const QString answerFile = dir.filePath(QStringLiteral("answer"));
    const QString saidFile = dir.filePath(QStringLiteral("said"));
    const QString script = dir.filePath(QStringLiteral("stand-in-drawer"));
    for (const auto& [path, bytes] : {std::pair{answerFile, answer}, std::pair{saidFile, said}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
    }
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // Whole paths: the drawer's environment has no PATH.
    f.write(QStringLiteral("#!/bin/sh\n/bin/cat '%1'\n/bin/cat '%2' >&2\nexit %3\n")
                .arg(answerFile, saidFile)
                .arg(exitCode)
                .toUtf8());
    // Closing flushes the buffered script to disk before a caller can start it.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

} // namespace testsupport
