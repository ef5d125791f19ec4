// The metafile drawer's confinement: what drawing needs loaded first, then
// no new privileges, no new descriptors and a system-call filter.
#include "platform/metafiledrawer/confinement.h"

#include "platform/metafiledrawer/drawing.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QStringList>
#include <QSvgRenderer>
#include <QThreadPool>

#include <seccomp.h>

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <initializer_list>
#include <linux/sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace metafiledrawer {

namespace {

/**
 * The families a metafile most often names (the office programs' own and
 * the generic ones), each of which the font configuration maps to a file of
 * this machine. Each is loaded in every weight and slant drawn.
 */
constexpr const char* CommonFamilies[] = {
    "Sans Serif",      "Serif",          "Monospace",       "Arial",       "Helvetica",
    "Times New Roman", "Times",          "Courier",         "Courier New", "Liberation Sans",
    "Liberation Serif", "Liberation Mono", "Calibri",       "Cambria",     "Verdana",
    "Tahoma",          "DejaVu Sans",    "Symbol",          "Palatino Linotype", "Garamond",
    "Century Gothic",  "Georgia",        "Trebuchet MS",    "Comic Sans MS",
};

/**
 * The fonts loaded ahead, kept for the life of the process: while one of a
 * file's faces is alive, the toolkit draws it at any size without opening
 * the file again.
 */
std::vector<QFont>& keptFonts()
{
    static std::vector<QFont> fonts;
    return fonts;
}

void loadFonts()
{
    const QString sample = QStringLiteral("Quote 0123456789 ÀÉÎõü€");
    for (const char* family : CommonFamilies)
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                QFont font(QString::fromLatin1(family));
                font.setBold(bold);
                font.setItalic(italic);
                font.setPixelSize(12);
                QFontMetricsF(font).horizontalAdvance(sample); // opens the face
                keptFonts().push_back(font);
            }
    // Letters of other scripts, once: the fonts that stand in for a family
    // without them (the fallbacks) are loaded too.
    QFont others(QStringLiteral("Sans Serif"));
    others.setPixelSize(12);
    QFontMetricsF(others).horizontalAdvance(QStringLiteral("Ωβ Жд 报价 日本 한국"));
    keptFonts().push_back(others);
}

/** The image handlers' list and the PNG reader and writer, read from their plugin folders once. */
void loadImageHandlers()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QImage::fromData(png, "PNG");
}

/** The SVG renderer drawing text, as an EMF is drawn: its font look-ups and their configuration. */
void drawSvgText()
{
    QSvgRenderer svg(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                R"(<text x="1" y="15" font-family="Arial" font-size="12">Aa</text></svg>)"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
}

/**
 * The worker the toolkit scales and converts large pictures on, started now
 * and kept: a thread started later makes its event dispatcher's wake-up
 * descriptor, which the confinement refuses.
 */
void startWorker()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    // Waited for by a semaphore: waitForDone would end the thread.
    QSemaphore started;
    pool.start([&started] { started.release(); });
    started.acquire();
}

/** The C library's conversion tables, which it reads from a file on first use. */
void loadConversions()
{
    for (const char* from : {"UTF-16LE", "UCS-2LE", "CP1252", "ISO-8859-1"}) {
        const iconv_t cd = iconv_open("UTF-8", from);
        if (cd != iconv_t(-1))
            iconv_close(cd);
    }
}

/** The lowest descriptor not in use: with the limit there, none can be made. */
rlim_t lowestFreeDescriptor()
{
    for (int fd = 0; fd < 4096; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            return rlim_t(fd);
    return 4096;
}

bool limitDescriptors()
{
    const rlim_t lowest = lowestFreeDescriptor();
    const rlimit l{lowest, lowest};
    return setrlimit(RLIMIT_NOFILE, &l) == 0;
}

/** Adds rules; false as soon as one is refused. */
class Filter
{
public:
    explicit Filter(scmp_filter_ctx ctx) : m_ctx(ctx) {}

    Filter& allow(std::initializer_list<int> calls) { return act(SCMP_ACT_ALLOW, calls); }
    Filter& kill(std::initializer_list<int> calls) { return act(SCMP_ACT_KILL_PROCESS, calls); }
    Filter& refuse(int error, std::initializer_list<int> calls) { return act(SCMP_ACT_ERRNO(unsigned(error)), calls); }
    /** The call allowed when its argument `arg`, masked, equals value. */
    Filter& allowWhen(int call, unsigned arg, scmp_datum_t mask, scmp_datum_t value)
    {
        add(SCMP_ACT_ALLOW, call, SCMP_CMP(arg, SCMP_CMP_MASKED_EQ, mask, value));
        return *this;
    }
    /** The call allowed when its argument `arg` equals value. */
    Filter& allowIf(int call, unsigned arg, scmp_datum_t value)
    {
        add(SCMP_ACT_ALLOW, call, SCMP_CMP(arg, SCMP_CMP_EQ, value));
        return *this;
    }
    Filter& killWhen(int call, unsigned arg, scmp_datum_t mask, scmp_datum_t value)
    {
        add(SCMP_ACT_KILL_PROCESS, call, SCMP_CMP(arg, SCMP_CMP_MASKED_EQ, mask, value));
        return *this;
    }
    bool ok() const { return m_ok; }

private:
    Filter& act(uint32_t action, std::initializer_list<int> calls)
    {
        for (int call : calls)
            if (call >= 0) // a call this machine does not have is left out
                m_ok = m_ok && seccomp_rule_add(m_ctx, action, call, 0) == 0;
        return *this;
    }
    void add(uint32_t action, int call, scmp_arg_cmp cmp)
    {
        if (call >= 0)
            m_ok = m_ok && seccomp_rule_add(m_ctx, action, call, 1, cmp) == 0;
    }

    scmp_filter_ctx m_ctx;
    bool m_ok = true;
};

bool filterSystemCalls()
{
    // What is not named below is refused with EPERM: the libraries take a
    // refused call in their stride, where a killed drawer would lose the
    // picture.
    const scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!ctx)
        return false;
    // A call of another architecture (the 32-bit calls through int 0x80, the
    // x32 calls, which libseccomp counts as one) ends the whole drawer:
    // libseccomp's own default ends only the calling thread, and the worker
    // kept the drawer alive until the client's time limit.
    // The filter holds for every thread, the worker started before it too:
    // a filter of one thread alone would leave a taken-over reader the worker
    // to start a program or open a socket from.
    if (seccomp_attr_set(ctx, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) != 0
        || seccomp_attr_set(ctx, SCMP_FLTATR_CTL_TSYNC, 1) != 0) {
        seccomp_release(ctx);
        return false;
    }
    Filter f(ctx);
    // Memory, threads, time, signals, the pipes it holds: what drawing and
    // writing the picture call.
    f.allow({SCMP_SYS(read), SCMP_SYS(readv), SCMP_SYS(pread64), SCMP_SYS(write), SCMP_SYS(writev),
             SCMP_SYS(lseek), SCMP_SYS(close), SCMP_SYS(fstat), SCMP_SYS(mmap), SCMP_SYS(munmap),
             SCMP_SYS(mremap), SCMP_SYS(mprotect), SCMP_SYS(madvise), SCMP_SYS(brk), SCMP_SYS(futex),
             SCMP_SYS(set_robust_list), SCMP_SYS(rseq), SCMP_SYS(sched_yield), SCMP_SYS(sched_getaffinity),
             SCMP_SYS(getpid), SCMP_SYS(gettid), SCMP_SYS(getuid), SCMP_SYS(geteuid), SCMP_SYS(getgid),
             SCMP_SYS(getegid), SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday),
             SCMP_SYS(clock_nanosleep), SCMP_SYS(nanosleep), SCMP_SYS(exit), SCMP_SYS(exit_group),
             SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction), SCMP_SYS(sigaltstack),
             SCMP_SYS(getrandom), SCMP_SYS(restart_syscall), SCMP_SYS(membarrier), SCMP_SYS(getrlimit)});
    // fstat of a descriptor held, not of a path.
    f.allowWhen(SCMP_SYS(newfstatat), 3, AT_EMPTY_PATH, AT_EMPTY_PATH);
    f.allowWhen(SCMP_SYS(statx), 2, AT_EMPTY_PATH, AT_EMPTY_PATH);
    for (const int command : {F_GETFD, F_GETFL, F_SETFD})
        f.allowIf(SCMP_SYS(fcntl), 1, scmp_datum_t(command));
    // Limits read, not raised; a thread's name; a signal to itself (abort).
    f.allowIf(SCMP_SYS(prlimit64), 2, 0);
    f.allowIf(SCMP_SYS(prctl), 0, PR_SET_NAME);
    f.allowIf(SCMP_SYS(prctl), 0, PR_GET_NAME);
    f.allowIf(SCMP_SYS(tgkill), 0, scmp_datum_t(getpid()));
    // A thread may be started; a process may not (fork, vfork and posix_spawn
    // are clone without CLONE_THREAD). clone3's flags are out of the filter's
    // reach: refused as unknown, the C library falls back to clone.
    f.allowWhen(SCMP_SYS(clone), 0, CLONE_THREAD, CLONE_THREAD);
    f.killWhen(SCMP_SYS(clone), 0, CLONE_THREAD, 0);
    f.refuse(ENOSYS, {SCMP_SYS(clone3)});
    // A file is not opened: a font not loaded ahead is drawn without glyphs.
    f.refuse(EACCES, {SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2), SCMP_SYS(creat),
                      SCMP_SYS(open_by_handle_at), SCMP_SYS(name_to_handle_at)});
    // What only a taken-over reader would try: the drawer ends at once.
    f.kill({SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(fork), SCMP_SYS(vfork), SCMP_SYS(socket),
            SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(bind), SCMP_SYS(listen), SCMP_SYS(accept),
            SCMP_SYS(accept4), SCMP_SYS(sendto), SCMP_SYS(sendmsg), SCMP_SYS(ptrace),
            SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev), SCMP_SYS(pidfd_open), SCMP_SYS(pidfd_getfd),
            SCMP_SYS(memfd_create)});
    const bool loaded = f.ok() && seccomp_load(ctx) == 0;
    seccomp_release(ctx);
    return loaded;
}

} // namespace

QString Confinement::said() const
{
    QStringList layers;
    layers << (noNewPrivileges ? QStringLiteral("no new privileges") : QStringLiteral("no new privileges refused"));
    layers << (noNewDescriptors ? QStringLiteral("no new descriptors") : QStringLiteral("no new descriptors refused"));
    layers << (systemCalls ? QStringLiteral("system calls filtered") : QStringLiteral("system-call filter refused"));
    return QStringLiteral("confined: ") + layers.join(QStringLiteral(", "));
}

void PrepareToDraw(platform::MetafileKind kind)
{
    startWorker();
    loadImageHandlers();
    loadConversions();
    // libwmf draws a WMF's text with fonts of its own; an EMF's is the toolkit's.
    if (kind == platform::MetafileKind::Wmf) {
        PrepareWmfReader();
    } else {
        drawSvgText();
        loadFonts();
    }
}

Confinement Confine()
{
    Confinement c;
    // What is passed in the environment has been read (the toolkit's start);
    // nothing of it is left for a reader to find.
    clearenv();
    c.noNewPrivileges = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    c.noNewDescriptors = limitDescriptors();
    c.systemCalls = filterSystemCalls();
    return c;
}

} // namespace metafiledrawer
