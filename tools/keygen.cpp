// brannock-keygen update SECRET-KEY-FILE
// brannock-keygen branchcodes
//
// "update": makes the key pair that signs program updates. The secret key is
// written to SECRET-KEY-FILE (readable by its owner only; keep it away from
// the workstations); the line for the edition settings, UpdatePublicKey=...,
// is printed.
//
// "branchcodes": prints a new BranchCodesKey=... line, the key that seals
// the branch alarm and safe codes. It is a secret: put it only in the
// edition settings file.
#include "app/branchcodes.h"
#include "app/updatesignature.h"

#include <QFile>

#include <cstdio>
#include <iostream>

namespace {

int fail(const QString& message)
{
    std::cerr << "brannock-keygen: " << message.toStdString() << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("branchcodes") && argc == 2) {
        std::cout << "BranchCodesKey=" << app::branchcodes::generateKey().toStdString() << '\n';
        return 0;
    }
    if (mode != QLatin1String("update") || argc != 3)
        return fail(QStringLiteral("usage: brannock-keygen update SECRET-KEY-FILE | brannock-keygen branchcodes"));

    const QString file = QString::fromLocal8Bit(argv[2]);
    if (QFile::exists(file))
        return fail(file + QStringLiteral(" exists; a signing key is never overwritten"));
    const app::updatesignature::KeyPair keys = app::updatesignature::generate();
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(QStringLiteral("cannot write ") + file);
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (out.write(keys.secretKey + '\n') != keys.secretKey.size() + 1 || !out.flush())
        return fail(QStringLiteral("cannot write ") + file);
    std::cout << "UpdatePublicKey=" << keys.publicKey.toStdString() << '\n';
    return 0;
}
