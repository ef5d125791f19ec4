// brannock-adminrun DATABASE RUNID
// brannock-adminrun DATABASE --last KIND
//
// Prints a run of the System Admin panel as comma-separated text on standard
// output: the run's row (its kind, state, operator, workstation, times,
// changes and message) and then every row it changed, with the column, the
// old value and the new one, in the order written. A run that stopped part
// way can so be put right by hand. KIND is the run's button caption
// ("Prem Inc quorel"); --last takes its latest run.
//
// The server comes from BRANNOCK_DB_SOCKET or BRANNOCK_DB_PORT,
// BRANNOCK_DB_USER and BRANNOCK_DB_PASSWORD_FILE, as scripts/dbserver env
// prints them.
#include "admin/adminrun.h"
#include "data/data.h"
#include "data/serverenvironment.h"

#include <iostream>

namespace {

int fail(const QString& message)
{
    std::cerr << "brannock-adminrun: " << message.toStdString() << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool last = argc == 4 && QByteArray(argv[2]) == "--last";
    if (!(argc == 3 || last))
        return fail(QStringLiteral("usage: brannock-adminrun DATABASE RUNID | brannock-adminrun DATABASE --last KIND"));
    try {
        data::Connection db(data::privateServerParams(QString::fromLocal8Bit(argv[1])));
        qint64 id = 0;
        if (last) {
            const QString kind = QString::fromLocal8Bit(argv[3]);
            const std::optional<qint64> found = admin::LastAdminRun(db, kind);
            if (!found)
                return fail(QStringLiteral("no run of the kind \"%1\"").arg(kind));
            id = *found;
        } else {
            bool ok = false;
            id = QString::fromLocal8Bit(argv[2]).toLongLong(&ok);
            if (!ok || id <= 0)
                return fail(QStringLiteral("the run id must be a whole number above 0"));
        }
        const std::optional<QString> csv = admin::AdminRunCsv(db, id);
        if (!csv)
            return fail(QStringLiteral("no run %1").arg(id));
        std::cout << csv->toStdString();
    } catch (const data::DatabaseError& e) {
        return fail(e.message());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
