// update1.exe / u1.exe --wait PID --replace PROGRAM --new NEWFILE
//
// The program updater. The client saves a verified new program as
// "new1.exe" in its program folder, starts this updater and ends at once.
// The updater waits until the client's process has ended, then puts the new
// program in the place of the client's program file: it copies it beside
// that file and renames it over it, so that the program file is never half
// written, and removes "new1.exe". It is the same program under both names.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace {

int fail(const QString& message)
{
    std::cerr << "updater: " << message.toStdString() << '\n';
    return 1;
}

bool running(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const auto option = [&](const char* name) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
    };
    const qint64 pid = option("--wait").toLongLong();
    const QString target = option("--replace");
    const QString fresh = option("--new");
    if (target.isEmpty() || fresh.isEmpty())
        return fail(QStringLiteral("usage: update1.exe --wait PID --replace PROGRAM --new NEWFILE"));
    if (!QFileInfo::exists(fresh))
        return fail(QStringLiteral("no new program at ") + fresh);

    // The client ends at once; give it a minute at most.
    for (int i = 0; i < 600 && running(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (running(pid))
        return fail(QStringLiteral("the program did not end; nothing was replaced"));

    const QString staging = target + QStringLiteral(".new");
    QFile::remove(staging);
    if (!QFile::copy(fresh, staging))
        return fail(QStringLiteral("cannot copy the new program beside ") + target);
    QFile::setPermissions(staging, QFile::permissions(target) | QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(staging);
        return fail(QStringLiteral("cannot put the new program in place of ") + target);
    }
    QFile::remove(fresh);
    return 0;
}
