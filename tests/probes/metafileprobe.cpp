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
//   x32 PATH     reads a file through the x32 calls (x86-64's call numbers
//                with the x32 bit)
//   i386 PATH    reads a file through the 32-bit calls (int 0x80)
//   worker ORDER does one of the above on the toolkit's worker thread,
//                which the drawer starts before it is confined
//
// and exits 3. A call the confinement kills never comes back. And
//
//   refused wmf|emf   (the metafile on the lines after it)
//
// draws that metafile as the drawer does on a kernel that refuses each
// layer of the confinement (its calls answered as a kernel without them
// answers), the picture on standard output.
#include "platform/metafiledrawer/confinement.h"
#include "platform/metafiledrawer/drawing.h"

#include <QFile>
#include <QGuiApplication>
#include <QSemaphore>
#include <QThreadPool>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <asm/unistd.h>
#endif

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

/** From here on, the calls of each layer are answered as a kernel without it answers them. */
bool refuseConfinement()
{
    // A filter of its own needs no new privileges: set first, then refused to the confinement.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    const scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ALLOW);
    bool ok = ctx && seccomp_attr_set(ctx, SCMP_FLTATR_CTL_NNP, 0) == 0
              && seccomp_rule_add(ctx, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(seccomp), 0) == 0
              && seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1,
                                  SCMP_A0(SCMP_CMP_EQ, PR_SET_NO_NEW_PRIVS)) == 0
              && seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1,
                                  SCMP_A0(SCMP_CMP_EQ, PR_SET_SECCOMP)) == 0
              && seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(setrlimit), 0) == 0
              && seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(prlimit64), 0) == 0
              && seccomp_load(ctx) == 0;
    seccomp_release(ctx);
    return ok;
}

/** What came of an open that gave fd or failed with error: the file's first bytes, or why not. */
QString opened(int fd, int error, const char* call)
{
    if (fd < 0) {
        errno = error;
        return failed(call);
    }
    char bytes[256] = {};
    const ssize_t n = ::read(fd, bytes, sizeof bytes - 1);
    return QStringLiteral("opened: ") + QString::fromLocal8Bit(bytes, n > 0 ? int(n) : 0);
}

#if defined(__x86_64__)
/** open(path, O_RDONLY) through the 32-bit calls: their open is 5, its path below 4 GB. */
QString openAsI386(const QByteArray& path)
{
    void* low = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (low == MAP_FAILED || path.size() >= 4096)
        return failed("mmap");
    std::memcpy(low, path.constData(), size_t(path.size()) + 1);
    long result = 5;
    asm volatile("int $0x80"
                 : "+a"(result)
                 : "b"(quint32(reinterpret_cast<quintptr>(low))), "c"(O_RDONLY), "d"(0)
                 : "r8", "r9", "r10", "r11", "memory");
    return result < 0 ? opened(-1, int(-result), "i386 open") : opened(int(result), 0, "i386 open");
}
#endif

/** Does what one order says; what came of it, or nothing when the order is unknown. */
QString obey(const QStringList& order)
{
    const QString what = order.value(0);
    const QByteArray path = order.value(1).toLocal8Bit();
    if (what == QLatin1String("open")) {
        const int fd = ::open(path.constData(), O_RDONLY);
        return opened(fd, errno, "open");
    }
    if (what == QLatin1String("write")) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
            (void)!::write(fd, "written", 7);
        return fd < 0 ? failed("write") : QStringLiteral("written");
    }
    if (what == QLatin1String("unlink"))
        return ::unlink(path.constData()) != 0 ? failed("unlink") : QStringLiteral("unlinked");
    if (what == QLatin1String("socket")) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return failed("socket");
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(quint16(order.value(1).toUInt()));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ? failed("connect")
                                                                               : QStringLiteral("connected");
    }
    if (what == QLatin1String("exec")) {
        const QByteArray command = "echo started > '" + path + "'";
        ::execl("/bin/sh", "sh", "-c", command.constData(), static_cast<char*>(nullptr));
        return failed("exec");
    }
    if (what == QLatin1String("fork")) {
        const pid_t child = ::fork();
        if (child == 0)
            _exit(0);
        return child < 0 ? failed("fork") : QStringLiteral("forked");
    }
#if defined(__x86_64__)
    if (what == QLatin1String("x32")) {
        const long fd = ::syscall(__X32_SYSCALL_BIT | SYS_openat, AT_FDCWD, path.constData(), O_RDONLY);
        return opened(int(fd), errno, "x32 openat");
    }
    if (what == QLatin1String("i386"))
        return openAsI386(path);
#else
    if (what == QLatin1String("x32") || what == QLatin1String("i386"))
        return QStringLiteral("no such calls on this machine");
#endif
    if (what == QLatin1String("worker")) {
        // On the thread the drawer started before its confinement, waited for here.
        QString said;
        QSemaphore done;
        QThreadPool::globalInstance()->start([&] {
            said = obey(order.mid(1));
            done.release();
        });
        done.acquire();
        return said;
    }
    return {};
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
    const QByteArray input = in.readAll();
    const qsizetype lineEnd = input.contains('\n') ? input.indexOf('\n') : input.size();
    const QStringList order = QString::fromUtf8(input.left(lineEnd)).trimmed().split(QLatin1Char(' '));
    const QString what = order.value(0);
    if (what == QLatin1String("refused") && !refuseConfinement()) {
        tell(QStringLiteral("the layers could not be refused"));
        return 1;
    }
    // As for the kind it was started for: "wmf" or "emf".
    const QString kind = app.arguments().value(1);
    metafiledrawer::PrepareToDraw(platform::MetafileKindOf(kind).value_or(platform::MetafileKind::Emf));
    tell(metafiledrawer::Confine().said());

    if (what == QLatin1String("refused")) {
        const std::optional<platform::MetafileKind> kind = platform::MetafileKindOf(order.value(1));
        QString error;
        const QByteArray png =
            kind ? metafiledrawer::Draw(input.mid(lineEnd + 1), *kind, QSize(401, 405), error) : QByteArray();
        QFile out;
        if (png.isEmpty() || !out.open(stdout, QIODevice::WriteOnly) || out.write(png) != png.size() || !out.flush())
            _exit(2);
        _exit(0);
    }

    if (what == QLatin1String("report")) {
        tell(QStringLiteral("descriptors: ") + descriptors.join(QLatin1Char(' ')));
        tell(QStringLiteral("environment: ") + environment.join(QLatin1Char(' ')));
    } else if (const QString said = obey(order); !said.isEmpty()) {
        tell(said);
    } else {
        tell(QStringLiteral("unknown order: ") + what);
    }
    _exit(3);
}
