// test_metafile_probe: started as the metafile drawer is (platform::
// MetafileDrawing, `wmf|emf WIDTHxHEIGHT` and the input on standard input),
// it does what the drawer does up to drawing: the toolkit started, the input
// read, what drawing needs loaded, the same confinement. Then, in place of a
// reader taken over by its input, it does what the input's one line says
// and tells on standard error what came of it (which the client logs):
//
//   report       the descriptors and environment it was started with
//   open PATH    reads a file            write PATH   creates one
//   unlink PATH  deletes one             socket PORT  connects to 127.0.0.1:PORT
//   exec PATH    starts a shell that creates PATH   fork   starts a process
//
// and exits 3. A call the confinement kills never comes back.
#include "platform/metafiledrawer/confinement.h"

#include <QFile>
#include <QGuiApplication>
#include <QThreadPool>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

extern char** environ;

namespace {

void tell(const QString& what)
{
    std::fprintf(stderr, "%s\n", what.toUtf8().constData());
}

QString failed(const char* call)
{
    return QStringLiteral("%1 refused: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

int main(int argc, char** argv)
{
    // As started, before the toolkit opens anything of its own.
    QStringList descriptors;
    for (int fd = 3; fd < 1024; ++fd)
        if (fcntl(fd, F_GETFD) != -1)
            descriptors << QString::number(fd);
    QStringList environment;
    for (char** e = environ; e && *e; ++e)
        environment << QString::fromLocal8Bit(*e).section(QLatin1Char('='), 0, 0);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QStringList order = QString::fromUtf8(in.readAll()).trimmed().split(QLatin1Char(' '));
    const QString what = order.value(0);
    const QByteArray path = order.value(1).toLocal8Bit();
    metafiledrawer::PrepareToDraw();
    tell(metafiledrawer::Confine().said());

    if (what == QLatin1String("report")) {
        tell(QStringLiteral("descriptors: ") + descriptors.join(QLatin1Char(' ')));
        tell(QStringLiteral("environment: ") + environment.join(QLatin1Char(' ')));
    } else if (what == QLatin1String("open")) {
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0) {
            tell(failed("open"));
        } else {
            char bytes[256] = {};
            const ssize_t n = ::read(fd, bytes, sizeof bytes - 1);
            tell(QStringLiteral("opened: ") + QString::fromLocal8Bit(bytes, n > 0 ? int(n) : 0));
        }
    } else if (what == QLatin1String("write")) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        tell(fd < 0 ? failed("write") : QStringLiteral("written"));
        if (fd >= 0)
            (void)!::write(fd, "written", 7);
    } else if (what == QLatin1String("unlink")) {
        tell(::unlink(path.constData()) != 0 ? failed("unlink") : QStringLiteral("unlinked"));
    } else if (what == QLatin1String("socket")) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) {
            tell(failed("socket"));
        } else {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(quint16(order.value(1).toUInt()));
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            tell(::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ? failed("connect")
                                                                                 : QStringLiteral("connected"));
        }
    } else if (what == QLatin1String("exec")) {
        const QByteArray command = "echo started > '" + path + "'";
        ::execl("/bin/sh", "sh", "-c", command.constData(), static_cast<char*>(nullptr));
        tell(failed("exec"));
    } else if (what == QLatin1String("fork")) {
        const pid_t child = ::fork();
        if (child == 0)
            _exit(0);
        tell(child < 0 ? failed("fork") : QStringLiteral("forked"));
    } else {
        tell(QStringLiteral("unknown order: ") + what);
    }
    _exit(3);
}
