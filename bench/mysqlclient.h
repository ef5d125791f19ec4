#pragma once

// Runs a script of statements through the `mariadb` command-line client on
// the benchmark's server and returns the wall time it took, so that the
// program's statements can be compared with the client's on the same data.

#include "data/connection.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <iterator>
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

/**
 * Runs the script through the client. kept: what it printed (tab-separated
 * rows with their headings). outputFile, when given: the client's rows written
 * to that file, tab-separated, raw and without column names ("-N -r").
 */
inline double runMysqlClient(const data::ConnectionParams& p, const QByteArray& script, QByteArray* kept,
                             const QString& outputFile = QString())
{
    QProcess client;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("MYSQL_PWD"), p.password); // not on the command line
    client.setProcessEnvironment(e);
    if (!outputFile.isEmpty())
        client.setStandardOutputFile(outputFile);
    else if (!kept)
        client.setStandardOutputFile(QProcess::nullDevice());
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
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (kept && outputFile.isEmpty())
        *kept = client.readAllStandardOutput();
    return seconds;
}

/**
 * The wall time of one client running the script from a file, from its
 * start to its end; outputFile, when given: the rows written to that file
 * as a report's are (tab-separated, without column names).
 */
inline double mysqlClientWallSeconds(const data::ConnectionParams& p, const QByteArray& script,
                                     const QString& outputFile = QString())
{
    const auto file = scriptFile(script);
    const QStringList extra = outputFile.isEmpty() ? QStringList()
                                                   : QStringList{QStringLiteral("-N"), QStringLiteral("-r"),
                                                                 QStringLiteral("--default-character-set=utf8mb4")};
    const auto start = std::chrono::steady_clock::now();
    const auto client = startClient(p, file->fileName(), extra, outputFile);
    client->waitForFinished(-1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/**
 * What the client's start costs on its own: a client started, signed in and
 * ended with nothing to run, the median of three (outputFile as below).
 */
inline double mysqlClientStartSeconds(const data::ConnectionParams& p, const QString& outputFile = QString())
{
    double starts[3];
    for (double& s : starts)
        s = outputFile.isEmpty() ? mysqlClientWallSeconds(p, QByteArray()) : runMysqlClient(p, QByteArray(), nullptr, outputFile);
    std::sort(std::begin(starts), std::end(starts));
    return starts[1];
}

/**
 * The client's time for the script with its start left out, as the
 * program's connection is opened before its work is timed: the client's
 * wall time less the wall time of one that runs nothing.
 */
inline double mysqlClientSeconds(const data::ConnectionParams& p, const QByteArray& script)
{
    const double start = mysqlClientStartSeconds(p);
    return std::max(0.0, mysqlClientWallSeconds(p, script) - start);
}

/** The same, the client's rows written to outputFile (see runMysqlClient). */
inline double mysqlClientSeconds(const data::ConnectionParams& p, const QByteArray& script, const QString& outputFile)
{
    const double start = mysqlClientStartSeconds(p, outputFile);
    return std::max(0.0, runMysqlClient(p, script, nullptr, outputFile) - start);
}

/**
 * The client's seconds for one run of the script: runs + 1 runs in one
 * client less one run, over runs, so that the client's start is left out.
 */
inline double mysqlClientSecondsPerRun(const data::ConnectionParams& p, const QByteArray& script, int runs = 10,
                                       const QString& outputFile = QString())
{
    const double all = mysqlClientWallSeconds(p, script.repeated(runs + 1), outputFile);
    const double one = mysqlClientWallSeconds(p, script, outputFile);
    return std::max(0.0, all - one) / runs;
}

/** What the client prints for the script: each statement's headings, then its rows, tab-separated. */
inline QByteArray mysqlClientOutput(const data::ConnectionParams& p, const QByteArray& script)
{
    QByteArray out;
    runMysqlClient(p, script, &out);
    return out;
}

} // namespace bench
