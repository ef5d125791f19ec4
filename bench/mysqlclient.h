#pragma once

// Runs scripts of statements through the `mariadb` command-line client on
// the benchmark's server, so that the program's statements can be compared
// with the client's on the same data.

#include "data/connection.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace bench {

/** A script in a file of its own: a client reads it all from its standard input without waiting on anyone. */
inline std::unique_ptr<QTemporaryFile> scriptFile(const QByteArray& script)
{
    auto f = std::make_unique<QTemporaryFile>();
    if (!f->open() || f->write(script) != script.size() || !f->flush())
        throw std::runtime_error("cannot write the client's script");
    return f;
}

/**
 * Starts a client on the server reading the script file; its output goes
 * to outputFile (or nowhere). Extra arguments come before the database.
 */
inline std::unique_ptr<QProcess> startClient(const data::ConnectionParams& p, const QString& script,
                                             const QStringList& extra = {}, const QString& outputFile = {})
{
    auto client = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("MYSQL_PWD"), p.password); // not on the command line
    client->setProcessEnvironment(e);
    client->setStandardInputFile(script);
    client->setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    client->setStandardErrorFile(QProcess::nullDevice());
    QStringList args = {QStringLiteral("--no-defaults"), QStringLiteral("-S"), p.unixSocket, QStringLiteral("-u"),
                        p.user};
    if (p.compressed) // the client on the same terms as the program
        args << QStringLiteral("--compress");
    client->start(QStringLiteral("mariadb"), args << extra << p.database);
    if (!client->waitForStarted())
        throw std::runtime_error("the mariadb client does not start");
    return client;
}

/** The wall time of one client running the script, from its start to its end. */
inline double mysqlClientSeconds(const data::ConnectionParams& p, const QByteArray& script)
{
    const auto file = scriptFile(script);
    const auto start = std::chrono::steady_clock::now();
    const auto client = startClient(p, file->fileName());
    client->waitForFinished(-1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
