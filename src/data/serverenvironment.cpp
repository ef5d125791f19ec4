/*
 * Builds connection parameters for private database servers out of environment variables, opening
 * no connection itself. Both builders read the variables anew at every call, check that an
 * endpoint, a user and a password file are given, and only then read the password from that file.
 * The cluster builder first checks its node number against the configured node count.
 */
#include "data/serverenvironment.h"

#include <QFile>

#include <stdexcept>

namespace data {

namespace {

// Only the first line counts, stripped of surrounding whitespace, so a trailing newline does no
// harm but a password cannot begin or end with a space. An empty file gives an empty password, not
// an error.
QString readPassword(const QString& passwordFile, const char* variable)
{
    QFile account(passwordFile);
    if (!account.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read the server's password file %1 (%2)")
                                     .arg(passwordFile, QLatin1String(variable))
                                     .toStdString());
    return QString::fromUtf8(account.readLine()).trimmed();
}

} // namespace

ConnectionParams privateServerParams(const QString& database)
{
    ConnectionParams p;
    p.unixSocket = qEnvironmentVariable("BRANNOCK_DB_SOCKET");
    p.host = QStringLiteral("127.0.0.1");
    // An unset or non-numeric port becomes 0, which the check below treats as missing unless a
    // socket is given.
    p.port = qEnvironmentVariable("BRANNOCK_DB_PORT").toUInt();
    p.user = qEnvironmentVariable("BRANNOCK_DB_USER");
    const QString passwordFile = qEnvironmentVariable("BRANNOCK_DB_PASSWORD_FILE");
    if ((p.unixSocket.isEmpty() && p.port == 0) || p.user.isEmpty() || passwordFile.isEmpty())
        throw std::runtime_error(
            "The database server is not set: BRANNOCK_DB_SOCKET or BRANNOCK_DB_PORT, BRANNOCK_DB_USER and "
            "BRANNOCK_DB_PASSWORD_FILE are missing. Start a server with 'scripts/dbserver start DIR' and export "
            "what 'scripts/dbserver env DIR' prints (scripts/test does this for the tests).");
    p.password = readPassword(passwordFile, "BRANNOCK_DB_PASSWORD_FILE");
    p.database = database;
    p.sslCa = qEnvironmentVariable("BRANNOCK_DB_SSL_CA");
    p.compressed = false; // a server on this machine
    return p;
}

int privateClusterNodes()
{
    // Unset or non-numeric text gives 0, and privateClusterParams then refuses every node.
    return qEnvironmentVariableIntValue("BRANNOCK_CLUSTER_NODES");
}

ConnectionParams privateClusterParams(int node, const QString& database)
{
    if (node < 1 || node > privateClusterNodes())
        throw std::runtime_error(
            QStringLiteral("The private cluster has no node %1: start one with 'scripts/dbserver cluster-start DIR N' "
                           "and export what 'scripts/dbserver cluster-env DIR' prints.")
                .arg(node)
                .toStdString());
    // Node 2 reads BRANNOCK_CLUSTER_NODE2_SOCKET and BRANNOCK_CLUSTER_NODE2_PORT; the user and
    // password file are shared by all nodes.
    const QByteArray prefix = "BRANNOCK_CLUSTER_NODE" + QByteArray::number(node);
    ConnectionParams p;
    p.unixSocket = qEnvironmentVariable(prefix + "_SOCKET");
    p.host = QStringLiteral("127.0.0.1");
    p.port = qEnvironmentVariable(prefix + "_PORT").toUInt();
    p.user = qEnvironmentVariable("BRANNOCK_CLUSTER_USER");
    const QString passwordFile = qEnvironmentVariable("BRANNOCK_CLUSTER_PASSWORD_FILE");
    if ((p.unixSocket.isEmpty() && p.port == 0) || p.user.isEmpty() || passwordFile.isEmpty())
        throw std::runtime_error("The private cluster's node settings are incomplete (scripts/dbserver cluster-env).");
    p.password = readPassword(passwordFile, "BRANNOCK_CLUSTER_PASSWORD_FILE");
    p.database = database;
    p.compressed = false;
    return p;
}

} // namespace data
