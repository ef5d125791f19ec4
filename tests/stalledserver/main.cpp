// A test program with a database server of its own, which its tests stop
// (SIGSTOP) in the middle of a save: the suite's shared server, which every
// other program uses at the same time, is never stopped. The server is
// started before the first test, its settings exported as scripts/test
// exports the shared one's, and stopped (woken first) at the end. The
// shared server's settings are kept for the tests that need a second
// server (secondserver.h).
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/serverenvironment.h"
#include "secondserver.h"
#include "support/stoppedserver.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

std::optional<data::ConnectionParams> g_suiteServer;

bool run(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(BRANNOCK_SOURCE_DIR "/scripts/dbserver"), arguments);
    const bool ok = p.waitForFinished(10 * 60 * 1000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = p.readAllStandardOutput();
    if (!ok)
        std::fprintf(stderr, "scripts/dbserver %s failed: %s\n", qPrintable(arguments.join(' ')),
                     p.readAllStandardError().constData());
    return ok;
}

} // namespace

const data::ConnectionParams* stalledtest::SuiteServer()
{
    return g_suiteServer ? &*g_suiteServer : nullptr;
}

int main(int argc, char** argv)
{
    // Fonts and the print queues need the GUI application (offscreen in tests).
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    try {
        g_suiteServer = data::privateServerParams(QString());
    } catch (const std::runtime_error&) {
        // No shared server exported: the tests that need a second one say so.
    }
    QTemporaryDir server;
    QByteArray settings;
    if (!server.isValid() || !run({QStringLiteral("start"), server.path(), QStringLiteral("--throwaway")})
        || !run({QStringLiteral("env"), server.path()}, &settings))
        return 1;
    for (const QByteArray& line : settings.split('\n')) {
        const qsizetype is = line.indexOf('=');
        if (is > 0)
            qputenv(line.left(is).constData(), line.mid(is + 1));
    }
    qputenv("BRANNOCK_STALLED_SERVER_PID", server.filePath(QStringLiteral("mysqld.pid")).toUtf8());
    const int status = RUN_ALL_TESTS();
    testsupport::WakeServer(server.filePath(QStringLiteral("mysqld.pid")));
    run({QStringLiteral("stop"), server.path()});
    return status;
}
