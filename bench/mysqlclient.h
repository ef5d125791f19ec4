#pragma once

// Runs a script of statements through the `mariadb` command-line client on
// the benchmark's server and returns the wall time it took, so that the
// program's statements can be compared with the client's on the same data.

#include "data/connection.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>

namespace bench {

/**
 * The same, the client's rows written to a file: tab-separated, raw and
 * without column names ("-N -r") when outputFile is given.
 */
inline double mysqlClientSeconds(const data::ConnectionParams& p, const QByteArray& script, const QString& outputFile);

inline double mysqlClientSeconds(const data::ConnectionParams& p, const QByteArray& script)
{
    return mysqlClientSeconds(p, script, QString());
}

inline double mysqlClientSeconds(const data::ConnectionParams& p, const QByteArray& script, const QString& outputFile)
{
    QProcess client;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("MYSQL_PWD"), p.password); // not on the command line
    client.setProcessEnvironment(e);
    client.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    QStringList args = {QStringLiteral("--no-defaults"), QStringLiteral("-S"), p.unixSocket, QStringLiteral("-u"),
                        p.user};
    if (!outputFile.isEmpty())
        args << QStringLiteral("-N") << QStringLiteral("-r") << QStringLiteral("--default-character-set=utf8mb4");
    if (p.compressed) // the client on the same terms as the program
        args << QStringLiteral("--compress");
    const auto start = std::chrono::steady_clock::now();
    client.start(QStringLiteral("mariadb"), args << p.database);
    client.waitForStarted();
    client.write(script);
    client.closeWriteChannel();
    client.waitForFinished(-1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
