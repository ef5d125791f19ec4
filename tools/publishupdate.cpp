// brannock-publish-update DATABASE SECRET-KEY-FILE --system-file FILE VERSION
// brannock-publish-update DATABASE SECRET-KEY-FILE --program FILE VERSION
//
// Publishes an update: signs the file with the publisher's secret key (made
// by brannock-keygen) and stores it in the database's update rows, where
// every workstation's Check for Updates and Exit find it. "--system-file"
// stores a file of the program folder under its own file name; "--program"
// stores the new program as "Ver " + VERSION. VERSION (dotted numbers,
// "1.8.1.6") is the program release the file belongs to: it is signed with
// the file, with the name the file is written as, and a workstation whose
// program is newer refuses it.
//
// The server comes from BRANNOCK_DB_SOCKET or BRANNOCK_DB_PORT,
// BRANNOCK_DB_USER and BRANNOCK_DB_PASSWORD_FILE, as scripts/dbserver env
// prints them.
#include "app/programversion.h"
#include "app/updaterows.h"
#include "app/updatesignature.h"
#include "data/data.h"
#include "data/serverenvironment.h"

#include <QFile>
#include <QFileInfo>

#include <iostream>

namespace {

int fail(const QString& message)
{
    std::cerr << "brannock-publish-update: " << message.toStdString() << '\n';
    return 1;
}

QByteArray readAll(const QString& name, bool& ok)
{
    QFile f(name);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool systemFile = args.size() == 5 && args[2] == QLatin1String("--system-file");
    const bool program = args.size() == 5 && args[2] == QLatin1String("--program");
    if (!systemFile && !program)
        return fail(QStringLiteral("usage: brannock-publish-update DATABASE SECRET-KEY-FILE "
                                   "(--system-file | --program) FILE VERSION"));
    const app::ProgramVersion v = app::ProgramVersion::fromText(args[4]);
    if (v.isEmpty() || v.toString() != args[4])
        return fail(QStringLiteral("the version must be dotted numbers, such as 1.8.1.6"));

    bool ok = false;
    const QByteArray secret = readAll(args[1], ok).trimmed();
    if (!ok)
        return fail(QStringLiteral("cannot read the secret key file"));
    app::updaterows::Row row;
    row.bytes = readAll(args[3], ok);
    if (!ok)
        return fail(QStringLiteral("cannot read ") + args[3]);
    row.version = v.toString();
    QString fileName;
    if (systemFile) {
        row.kind = QString::fromLatin1(app::updaterows::SystemFile);
        row.description = QFileInfo(args[3]).fileName();
        if (!app::updaterows::IsPlainFileName(row.description))
            return fail(QStringLiteral("not a plain file name: ") + row.description);
        fileName = row.description;
    } else {
        row.kind = QString::fromLatin1(app::updaterows::SystemUpdate);
        row.description = QStringLiteral("Ver ") + v.toString();
        fileName = QString::fromLatin1(app::updaterows::NewProgramFile);
    }
    try {
        row.signature =
            app::updatesignature::sign(secret, {row.kind, row.description, row.version, fileName, row.bytes});
        data::Connection db(data::privateServerParams(args[0]));
        const qint64 id = app::updaterows::Store(db, row);
        std::cout << "stored " << row.kind.toStdString() << " \"" << row.description.toStdString() << "\" as row "
                  << id << '\n';
    } catch (const std::exception& e) {
        return fail(QString::fromStdString(e.what()));
    }
    return 0;
}
