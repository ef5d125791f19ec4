#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace testsupport {

/** scripts/dbserver of this checkout, for the programs that start servers of their own. */
inline QString dbserverScript()
{
    return QStringLiteral(BRANNOCK_SOURCE_DIR "/scripts/dbserver");
}

/** Runs scripts/dbserver with the arguments: its standard output, or std::runtime_error with what it said. */
inline QString runDbserver(const QStringList& arguments)
{
    QProcess p;
    p.start(dbserverScript(), arguments);
    if (!p.waitForFinished(15 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("scripts/dbserver %1 failed: %2")
                                     .arg(arguments.join(' '), QString::fromUtf8(p.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
