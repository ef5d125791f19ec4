// brannock-upgrade-db [--dry-run] [--schema DIR] [--ssl-ca FILE] [--host HOST] DATABASE
// brannock-upgrade-db [--dry-run] [--schema DIR] [--ssl-ca FILE] --user USER [--host HOST] [--port PORT]
//                     [--socket PATH] DATABASE
// brannock-upgrade-db [--dry-run] [--schema DIR] [--ssl-ca FILE] --private DATABASE
//
// Brings a database up to date in one step: creates the tables of schema/
// it lacks and applies each step of schema/upgrade/ it still needs, in
// order, telling each step applied and each skipped. Whether a step is
// needed is read from the database itself, so running it twice changes
// nothing. It stops at the first failure with the server's message and
// exits with 1; "--dry-run" tells what it would do and changes nothing, and
// exits with 1 where the run would stop: a difference no step brings level,
// or a right the account lacks for what the run would do. A right the
// account lacks, and a table to move to InnoDB on a Galera node, stop the
// run too before it changes anything.
//
// The connection is the program's: edition.ini of the program folder
// (BRANNOCK_PROGRAM_DIR, else the current folder), with the host of
// LanDbHost or HOST, and DATABASE as the login's database box names it
// ("demo" is qdm). "--user" connects with that account instead, the password
// read from standard input (asked for without echo at a terminal); "--private"
// connects to the private server of scripts/dbserver (BRANNOCK_DB_SOCKET or
// BRANNOCK_DB_PORT, BRANNOCK_DB_USER, BRANNOCK_DB_PASSWORD_FILE). DIR is the
// schema folder (default: schema in the current folder). "--ssl-ca" names
// the CA file the server's certificate must be signed by (instead of the
// edition's DbSslCa, or BRANNOCK_DB_SSL_CA): a server reached over TCP is
// then reached over TLS, its certificate and name verified. Without a CA the
// password is handed over only in the answer to a challenge, as the
// program's login does: an account whose method needs the password itself
// is refused (docs/settings.md).
#include "data/connection.h"
#include "data/error.h"
#include "data/schemaupgrade.h"
#include "data/serverenvironment.h"
#include "editionconnection.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <optional>

namespace {

constexpr char kUsage[] =
    "usage: brannock-upgrade-db [--dry-run] [--schema DIR] [--ssl-ca FILE] [--host HOST] DATABASE\n"
    "       brannock-upgrade-db [--dry-run] [--schema DIR] [--ssl-ca FILE] --user USER [--host HOST] [--port PORT] "
    "[--socket PATH] DATABASE\n"
    "       brannock-upgrade-db [--dry-run] [--schema DIR] [--ssl-ca FILE] --private DATABASE";

int fail(const QString& message)
{
    std::cerr << "brannock-upgrade-db: " << message.toStdString() << '\n';
    return 1;
}

/** One line of standard input, without echo when it is a terminal. */
QString readPassword()
{
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios was{};
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        tcgetattr(STDIN_FILENO, &was);
        termios quiet = was;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    QTextStream in(stdin);
    QString line = in.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &was);
        std::cerr << '\n';
    }
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

struct Arguments
{
    bool dryRun = false;
    bool privateServer = false;
    QString schema = QStringLiteral("schema");
    std::optional<QString> host;
    std::optional<QString> user;
    std::optional<unsigned> port;
    std::optional<QString> socket;
    std::optional<QString> sslCa;
    QString database;
};

/** The arguments, or the message that they are wrong. */
std::optional<Arguments> parse(const QStringList& args, QString& error)
{
    Arguments a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        std::optional<QString> v;
        if (arg == QLatin1String("--dry-run"))
            a.dryRun = true;
        else if (arg == QLatin1String("--private"))
            a.privateServer = true;
        else if (arg == QLatin1String("--schema") && (v = value()))
            a.schema = *v;
        else if (arg == QLatin1String("--host") && (v = value()))
            a.host = *v;
        else if (arg == QLatin1String("--user") && (v = value()))
            a.user = *v;
        else if (arg == QLatin1String("--socket") && (v = value()))
            a.socket = *v;
        else if (arg == QLatin1String("--ssl-ca") && (v = value()))
            a.sslCa = *v;
        else if (arg == QLatin1String("--port") && (v = value())) {
            bool ok = false;
            a.port = v->toUInt(&ok);
            if (!ok || *a.port == 0 || *a.port > 65535) {
                error = QStringLiteral("the port must be a number from 1 to 65535");
                return std::nullopt;
            }
        } else if (!arg.startsWith(QLatin1String("--")) && a.database.isEmpty())
            a.database = arg;
        else {
            error = QString::fromLatin1(kUsage);
            return std::nullopt;
        }
    }
    const bool account = a.user || a.port || a.socket;
    if (a.database.isEmpty() || (a.privateServer && (account || a.host)) || ((a.port || a.socket) && !a.user)) {
        error = QString::fromLatin1(kUsage);
        return std::nullopt;
    }
    return a;
}

/** The server and account the arguments name. */
data::ConnectionParams serverOf(const Arguments& a)
{
    if (a.privateServer)
        return data::privateServerParams(a.database);
    if (a.user) {
        data::ConnectionParams p;
        p.host = a.host.value_or(QStringLiteral("localhost"));
        p.port = a.port.value_or(3306);
        p.unixSocket = a.socket.value_or(QString());
        p.user = *a.user;
        p.database = a.database;
        p.password = readPassword();
        return p;
    }
    return tools::editionConnection(a.host, a.database);
}

data::ConnectionParams connectionOf(const Arguments& a)
{
    data::ConnectionParams p = serverOf(a);
    if (a.sslCa)
        p.sslCa = *a.sslCa;
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<Arguments> a = parse(args, error);
    if (!a)
        return fail(error);
    try {
        // Every file is read and checked before anything runs.
        const auto steps = data::schemaupgrade::readSchemaFolder(a->schema);
        const data::ConnectionParams p = connectionOf(*a);
        data::Connection db(p);
        const QString database = p.database;
        const auto outcome = data::schemaupgrade::upgrade(db, steps, {.dryRun = a->dryRun}, [](const QString& line) {
            std::cout << line.toStdString() << '\n' << std::flush;
        });
        const auto n = outcome.renamed.size();
        std::string renamed =
            n == 0 ? std::string() : ", " + std::to_string(n) + (n == 1 ? " table renamed" : " tables renamed");
        const auto e = outcome.engines.size();
        if (e > 0)
            renamed += ", " + std::to_string(e) + (e == 1 ? " table" : " tables") + (a->dryRun ? " to move" : " moved")
                       + " to InnoDB";
        if (a->dryRun) {
            std::cout << database.toStdString() << ": " << outcome.applied.size() << " to apply, "
                      << outcome.skipped.size() << " already there" << renamed << " (dry run: nothing changed)\n";
            // A difference no step brings level, or a right the account lacks, would stop the real run:
            // the dry run fails with it.
            QStringList stops;
            if (!outcome.differences.isEmpty())
                stops << QStringLiteral("%1 way(s) in which the database differs from a new one, which no step "
                                        "brings level (the \"differs\" lines above)")
                             .arg(outcome.differences.size());
            if (!outcome.missingRights.isEmpty())
                stops << QStringLiteral("the account lacks %1, which the run needs (the \"missing\" lines above)")
                             .arg(outcome.missingRights.join(QStringLiteral(", ")));
            if (!stops.isEmpty()) {
                std::cout << std::flush;
                return fail(stops.join(QStringLiteral("; ")));
            }
        } else {
            std::cout << database.toStdString() << " is up to date: " << outcome.applied.size() << " applied, "
                      << outcome.skipped.size() << " already there" << renamed << "\n";
        }
    } catch (const data::DatabaseError& e) {
        return fail(e.message());
    } catch (const std::exception& e) {
        return fail(QString::fromStdString(e.what()));
    }
    return 0;
}
