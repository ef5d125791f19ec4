#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

/**
 * A print server of the test's own (scripts/printserver) in a folder of its
 * own, never the suite's, which every other test program prints on: for a
 * test that stops it, stalls it or fills it. Stopped when it goes.
 */
class PrivatePrintServer
{
public:
    PrivatePrintServer();
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    bool started() const { return m_started; }
    QString folder() const { return m_folder.path(); }
    /** Its socket, as CUPS_SERVER names it. */
    QString socket() const { return QDir(m_folder.path()).filePath(QStringLiteral("cups.sock")); }
    /** The folder the queue's jobs land in. */
    QString outFolder(const QString& queue) const { return QDir(m_folder.path()).filePath("out/" + queue); }

private:
    QTemporaryDir m_folder;
    bool m_started = false;
};

} // namespace testsupport
