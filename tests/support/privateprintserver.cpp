/*
 * Runs the printserver script with "start" on a temporary folder at construction, and with "stop"
 * at destruction if the start succeeded.
 */
#include "support/privateprintserver.h"

#include <QProcess>

namespace testsupport {

namespace {

bool printServer(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(BRANNOCK_SOURCE_DIR "/scripts/printserver"), arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// m_folder is declared before m_started, so the folder exists when the script is given its path.
PrivatePrintServer::PrivatePrintServer()
    : m_started(m_folder.isValid() && printServer({QStringLiteral("start"), m_folder.path()}))
{
}

PrivatePrintServer::~PrivatePrintServer()
{
    if (m_started)
        printServer({QStringLiteral("stop"), m_folder.path()});
}

} // namespace testsupport
