// brannock-seed-operator [--ssl-ca FILE] [--host HOST] DATABASE [NAME]
// brannock-seed-operator [--ssl-ca FILE] --private DATABASE [NAME]
//
// Creates the head-office administrator of a new database (every right but
// 83 "Report own only"), or gives an existing operator of that login name a
// new password. Reads two lines from
// standard input: the login name and the first password (never an argument,
// so it does not show in the process list). The password is stored only as a
// hash, with an expiry in the past: the operator must choose a new one at the
// first login. NAME is the operator's name (default: the login name). The
// password must pass the program's rules for a new password (at least 5
// characters, 2 digits and 2 letters, no forbidden beginning, word or
// ending, not the login name); it prints what it made or changed.
//
// The server is reached as the program's login reaches it: edition.ini of
// the program folder (BRANNOCK_PROGRAM_DIR, else the current folder), its
// account, socket and TLS settings, the host HOST or else LanDbHost (port 84),
// DATABASE as the login's database box names it ("demo" is qdm). "--private"
// reaches the private server of scripts/dbserver instead (BRANNOCK_DB_SOCKET
// or BRANNOCK_DB_PORT, BRANNOCK_DB_USER and BRANNOCK_DB_PASSWORD_FILE, as
// scripts/dbserver env prints them). "--ssl-ca" names the CA file the
// server's certificate must be signed by, instead of the edition's DbSslCa
// (or BRANNOCK_DB_SSL_CA): a server reached over TCP is then reached over
// TLS, its certificate and name verified.
#include "app/passwordrules.h"
#include "app/rights.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "data/password.h"
#include "editionconnection.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <optional>

namespace {

int fail(const QString& message)
{
    std::cerr << "brannock-seed-operator: " << message.toStdString() << '\n';
    return 1;
}

QString readLine(QTextStream& in)
{
    QString line = in.readLine();
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

/**
 * The rights a head-office administrator holds: every right but 83 "Report
 * own only", which would keep the task reports to the operator's own tasks.
 */
QString AdministratorRights()
{
    QString rights(app::rights::Count, QLatin1Char('1'));
    rights[83 - 1] = QLatin1Char('0');
    return rights;
}

} // namespace

int main(int argc, char** argv)
{
    const QString usage = QStringLiteral("usage: brannock-seed-operator [--ssl-ca FILE] [--host HOST | --private] "
                                         "DATABASE [NAME] < login-and-password");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    bool privateServer = false;
    std::optional<QString> host;
    std::optional<QString> sslCa;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--private") && !host)
            privateServer = true;
        else if (option == QLatin1String("--host") && !privateServer && !args.isEmpty())
            host = args.takeFirst();
        else if (option == QLatin1String("--ssl-ca") && !args.isEmpty())
            sslCa = args.takeFirst();
        else
            return fail(usage);
    }
    if (args.isEmpty() || args.size() > 2)
        return fail(usage);

    data::ConnectionParams p;
    try {
        p = privateServer ? data::privateServerParams(args[0]) : tools::editionConnection(host, args[0]);
        if (sslCa)
            p.sslCa = *sslCa;
    } catch (const std::runtime_error& e) {
        return fail(QString::fromStdString(e.what()));
    }

    QTextStream in(stdin);
    const QString code = readLine(in).trimmed();
    const QString typed = readLine(in);
    if (code.isEmpty() || typed.isEmpty())
        return fail(QStringLiteral("standard input must hold the login name and the password, one a line"));
    const QString name = args.size() == 2 ? args[1] : code;
    // The rules the program holds a new password to: a first password is one an operator could choose.
    app::PasswordCandidate candidate;
    candidate.newPassword = candidate.retyped = typed;
    candidate.loginName = code;
    const app::PasswordCheck check = app::CheckNewPassword(candidate);
    if (!check.accepted)
        return fail(check.mustContain
                        ? QStringLiteral("the password must have at least 5 characters, 2 of them numbers and 2 letters "
                                         "(the program's rules): nothing was written")
                        : QStringLiteral("the program refuses that password (it holds a month's short name, \"15\", \"16\", "
                                         "\"17\" or the login name, or begins or ends as it forbids, such as \"01\" or "
                                         "\"God\"): choose another; nothing was written"));

    try {
        data::Connection db(p);
        const QString hash = data::password::hash(typed);
        const QDate expire(2013, 1, 1); // past: a new password is chosen at the first login
        data::Query reset(db, QStringLiteral("UPDATE users SET PassW = :hash, Expire = :expire WHERE `Code` = :code"));
        reset.bind("hash", hash).bind("expire", expire).bind("code", code);
        if (reset.execSql() > 0) {
            std::cout << "brannock-seed-operator: the operator " << code.toStdString()
                      << " has a new first password, to be changed at the next login\n";
        } else {
            data::Query add(db, QStringLiteral(
                "INSERT INTO users (`Name`, `Code`, PassW, LidNo, Branch, UserLock, LoggedOn, Logout, Expire) "
                "VALUES (:name, :code, :hash, :rights, :branch, '1', 'N', 10, :expire)"));
            add.bind("name", name).bind("code", code).bind("hash", hash);
            add.bind("rights", AdministratorRights());
            add.bind("branch", QStringLiteral("Head Office"));
            add.bind("expire", expire);
            add.execSql();
            std::cout << "brannock-seed-operator: made the operator " << code.toStdString() << " (\""
                      << name.toStdString() << "\") of branch Head Office, with every right but 83 \"Report own "
                                               "only\"; the first password is to be changed at the first login\n";
        }
    } catch (const data::DatabaseError& e) {
        return fail(e.message());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
