#include "platform/metafiles.h"

#include "platform/oneline.h"
#include "platform/paths.h"
#include "platform/pngcheck.h"

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QtEndian>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char DrawerName[] = "brannock-metafile";
/** The environment the drawer is given of the program's: where the fonts and the toolkit's plugins are found. */
constexpr const char* PassedVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                           "XDG_DATA_DIRS", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "LANG",
                                           "LC_ALL", "LC_CTYPE", "QT_PLUGIN_PATH", "LD_LIBRARY_PATH"};

/** The drawer UseMetafileDrawer names; empty: the one beside the program. */
QString& drawerInstead()
{
    static QString program;
    return program;
}

/** What is kept of the drawer's words for the log. */
constexpr qsizetype LongestReason = 2000;

void limit(int resource, rlim_t value)
{
    const rlimit l{value, value};
    setrlimit(resource, &l);
}

/**
 * Runs in the drawer's process between fork and exec: only system calls.
 * The limits hold before any of the drawer's code runs.
 */
void limitDrawer(const MetafileLimits& limits)
{
    // With AddressSanitizer (the sanitizer build) the drawer reserves
    // terabytes of address space for its shadow: its memory is limited by
    // the sanitizer's own options instead (see the constructor).
#if !defined(__SANITIZE_ADDRESS__)
    limit(RLIMIT_AS, rlim_t(limits.memoryBytes));
#endif
    // The soft limit sends SIGXCPU, the hard one a second later SIGKILL.
    const rlimit cpu{rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, rlim_t(limits.pictureBytes));
    // None of the program's files (the database's socket, the reports it
    // writes) reach the drawer.
#if defined(SYS_close_range)
    if (syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */) == 0)
        return;
#endif
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const int last = files.rlim_cur == RLIM_INFINITY || files.rlim_cur > 65536 ? 65536 : int(files.rlim_cur);
    for (int fd = 3; fd < last; ++fd) {
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0)
            fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

QString signalName(int signal)
{
    switch (signal) {
    case SIGXCPU:
        return QStringLiteral("it used up its processor time");
    case SIGXFSZ:
        return QStringLiteral("it wrote too much");
    case SIGSYS:
        return QStringLiteral("it tried what a drawing never does (a file, a program or the network)");
    case SIGSEGV:
    case SIGBUS:
        return QStringLiteral("it crashed");
    case SIGABRT:
        return QStringLiteral("it gave up, most likely out of memory");
    case SIGKILL:
        return QStringLiteral("it was stopped");
    default:
        return QStringLiteral("it stopped on signal %1").arg(signal);
    }
}

/** The environment of the drawer: what drawing needs, nothing of the program's own. */
QProcessEnvironment drawerEnvironment(const MetafileLimits& limits)
{
    const QProcessEnvironment mine = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env;
    for (const char* name : PassedVariables)
        if (mine.contains(QLatin1String(name)))
            env.insert(QLatin1String(name), mine.value(QLatin1String(name)));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Its messages on its error pipe, not to a journal it would need a socket for.
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    // One heap: each further one reserves 64 MB of the address space limited below.
    env.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
#if defined(__SANITIZE_ADDRESS__)
    // The leak check at its end traces the process from a child, which the confinement forbids.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               QStringLiteral("allocator_may_return_null=0:max_allocation_size_mb=%1:hard_rss_limit_mb=%1:"
                              "detect_leaks=0")
                   .arg(limits.memoryBytes >> 20));
#else
    Q_UNUSED(limits);
#endif
    return env;
}

} // namespace

QString MetafileDrawerProgram()
{
    if (!drawerInstead().isEmpty())
        return drawerInstead();
    return QDir(Paths::runningProgramFolder()).filePath(QLatin1String(DrawerName));
}

void UseMetafileDrawer(const QString& program)
{
    drawerInstead() = program;
}

std::optional<QSize> PngPictureSize(const QByteArray& bytes)
{
    // The signature, then the first chunk: IHDR, 13 bytes, width and height first.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 33 || !bytes.startsWith(signature) || bytes.mid(12, 4) != "IHDR"
        || qFromBigEndian<quint32>(bytes.constData() + 8) != 13)
        return std::nullopt;
    const quint32 width = qFromBigEndian<quint32>(bytes.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(bytes.constData() + 20);
    if (width == 0 || height == 0 || width > 0x7fffffffU || height > 0x7fffffffU)
        return std::nullopt;
    return QSize(int(width), int(height));
}

MetafileDrawing::MetafileDrawing(const QString& file, MetafileKind kind, QSize box, const MetafileLimits& limits,
                                 Done done)
    : m_limits(limits)
    , m_kind(kind)
    , m_box(box)
    , m_done(std::move(done))
    , m_process(std::make_unique<QProcess>())
    , m_wall(std::make_unique<QTimer>())
{
    QProcess& p = *m_process;
    p.setProgram(MetafileDrawerProgram());
    p.setArguments({kind == MetafileKind::Wmf ? QStringLiteral("wmf") : QStringLiteral("emf"),
                    QStringLiteral("%1x%2").arg(box.width()).arg(box.height())});
    // Its input is the file itself: the drawer opens nothing, and is not told where the file lies.
    p.setStandardInputFile(file);
    p.setProcessEnvironment(drawerEnvironment(limits));
    const MetafileLimits copied = limits;
    p.setChildProcessModifier([copied] { limitDrawer(copied); });

    QObject::connect(&p, &QProcess::readyReadStandardOutput, m_wall.get(), [this] {
        m_picture += m_process->readAllStandardOutput();
        if (m_picture.size() > m_limits.pictureBytes && m_killedFor.isEmpty()) {
            m_killedFor = QStringLiteral("its picture was larger than %1 bytes").arg(m_limits.pictureBytes);
            m_process->kill();
        }
    });
    QObject::connect(&p, &QProcess::readyReadStandardError, m_wall.get(), [this] {
        const QByteArray more = m_process->readAllStandardError();
        m_why += more.left(std::max<qsizetype>(0, LongestReason - m_why.size()));
    });
    QObject::connect(&p, &QProcess::finished, m_wall.get(), [this](int exitCode, QProcess::ExitStatus status) {
        finished(exitCode, status == QProcess::CrashExit);
    });
    QObject::connect(&p, &QProcess::errorOccurred, m_wall.get(), [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end({{}, QStringLiteral("The metafile drawer (%1) cannot be started: %2")
                         .arg(QLatin1String(DrawerName), m_process->errorString())});
    });

    m_wall->setSingleShot(true);
    QObject::connect(m_wall.get(), &QTimer::timeout, m_wall.get(), [this] {
        if (m_killedFor.isEmpty())
            m_killedFor = QStringLiteral("it took longer than %1 seconds").arg(m_limits.wallMilliseconds / 1000.0);
        m_process->kill();
    });
    m_wall->start(limits.wallMilliseconds);
    p.start(QIODevice::ReadOnly);
    m_pid = p.processId();
}

MetafileDrawing::~MetafileDrawing()
{
    m_wall->stop();
    QObject::disconnect(m_process.get(), nullptr, m_wall.get(), nullptr);
    if (m_process->state() != QProcess::NotRunning) {
        // SIGKILL ends it at once; the wait only collects it.
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

void MetafileDrawing::finished(int exitCode, bool crashed)
{
    m_picture += m_process->readAllStandardOutput();
    m_why += m_process->readAllStandardError().left(std::max<qsizetype>(0, LongestReason - m_why.size()));
    // What the drawer said is for the log: its libraries' and the toolkit's
    // notes come first, and a drawer taken over says what it likes.
    const QString said = OneLine(QString::fromUtf8(m_why).trimmed());
    if (!said.isEmpty())
        qWarning().noquote() << QStringLiteral("%1 (exit %2%3): %4")
                                    .arg(QLatin1String(DrawerName))
                                    .arg(exitCode)
                                    .arg(crashed ? QStringLiteral(", signal") : QString())
                                    .arg(said);
    const QString kindName = m_kind == MetafileKind::Wmf ? QStringLiteral("a Windows metafile")
                                                         : QStringLiteral("an enhanced Windows metafile");
    if (!m_killedFor.isEmpty())
        end({{}, QStringLiteral("The metafile drawer was stopped: %1.").arg(m_killedFor)});
    else if (crashed)
        end({{}, QStringLiteral("The metafile drawer failed: %1.").arg(signalName(exitCode))});
    else if (exitCode == 2)
        end({{}, QStringLiteral("It is not %1 that can be drawn.").arg(kindName)});
    else if (exitCode != 0)
        end({{}, QStringLiteral("The metafile drawer failed (exit code %1).").arg(exitCode)});
    else if (const QString refused = refusedPicture(); !refused.isEmpty())
        end({{}, refused});
    else
        end({m_picture, {}});
}

QString MetafileDrawing::refusedPicture() const
{
    if (m_picture.isEmpty())
        return QStringLiteral("The metafile drawer gave no picture.");
    const std::optional<QSize> size = PngPictureSize(m_picture);
    if (!size)
        return QStringLiteral("What the metafile drawer gave back is not a picture.");
    if (size->width() > m_box.width() || size->height() > m_box.height())
        return QStringLiteral("The metafile drawer's picture is %1 x %2 pixels, larger than the %3 x %4 asked for.")
            .arg(size->width())
            .arg(size->height())
            .arg(m_box.width())
            .arg(m_box.height());
    // Checked whole before anything decodes it: its image data inflates no further than its size needs.
    switch (CheckPngImageData(m_picture)) {
    case PngImageData::Sound:
        return {};
    case PngImageData::TooMuch:
        return QStringLiteral("The metafile drawer's picture holds more image data than its %1 x %2 pixels need.")
            .arg(size->width())
            .arg(size->height());
    case PngImageData::TooLittle:
    case PngImageData::Damaged:
        break;
    }
    return QStringLiteral("The metafile drawer's picture cannot be read.");
}

void MetafileDrawing::end(DrawnMetafile outcome)
{
    if (m_ended)
        return;
    m_ended = true;
    m_pid = 0;
    m_wall->stop();
    m_picture.clear();
    // Called from the event loop afresh, not from inside the process's own signal.
    QMetaObject::invokeMethod(
        m_wall.get(), [this, outcome = std::move(outcome)] { m_done(outcome); }, Qt::QueuedConnection);
}

} // namespace platform
