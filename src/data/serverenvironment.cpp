#include "data/serverenvironment.h"

#include <QFile>

#include <stdexcept>

namespace data {

ConnectionParams privateServerParams(const QString& database)
{
    ConnectionParams p;
    p.unixSocket = qEnvironmentVariable("BRANNOCK_DB_SOCKET");
    p.host = QStringLiteral("127.0.0.1");
    p.port = qEnvironmentVariable("BRANNOCK_DB_PORT").toUInt();
    p.user = qEnvironmentVariable("BRANNOCK_DB_USER");
    const QString passwordFile = qEnvironmentVariable("BRANNOCK_DB_PASSWORD_FILE");
    if ((p.unixSocket.isEmpty() && p.port == 0) || p.user.isEmpty() || passwordFile.isEmpty())
        throw std::runtime_error(
            "The database server is not set: BRANNOCK_DB_SOCKET or BRANNOCK_DB_PORT, BRANNOCK_DB_USER and "
            "BRANNOCK_DB_PASSWORD_FILE are missing. Start a server with 'scripts/dbserver start DIR' and export "
            "what 'scripts/dbserver env DIR' prints (scripts/test does this for the tests).");
    QFile account(passwordFile);
    if (!account.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read the server's password file %1 (BRANNOCK_DB_PASSWORD_FILE)")
                .arg(passwordFile)
                .toStdString());
    p.password = QString::fromUtf8(account.readLine()).trimmed();
    p.database = database;
    p.compressed = false; // a server on this machine
    return p;
}

} // namespace data
