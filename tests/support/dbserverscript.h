#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace testsupport {

/**
 * Runs scripts/dbserver (script: its path in this checkout, which the
 * program's own file names) with the arguments: its standard output, or
 * std::runtime_error with what it said.
 */
inline QString runDbserver(const QString& script, const QStringList& arguments)
{
    QProcess p;
    p.start(script, arguments);
    if (!p.waitForFinished(15 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("scripts/dbserver %1 failed: %2")
                                     .arg(arguments.join(' '), QString::fromUtf8(p.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
