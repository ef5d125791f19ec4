// The metafile drawer's confinement, as the viewer starts it: its probe
// (tests/probes/metafileprobe.cpp, the drawer's start and confinement, then
// what a reader taken over by its input would try) is refused or killed;
// the demo's quote still draws confined; the drawer is started with nothing
// of the program's descriptors and environment.
#include "platform/metafiles.h"
#include "support/metafiledrawers.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/** What the client logged while a test ran. */
QStringList& logged()
{
    static QStringList lines;
    return lines;
}

void keepLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged() << message;
}

/** The outcome of one drawing and what the client logged of it. */
struct Drawn
{
    platform::DrawnMetafile outcome;
    QString log;
};

/** Draws the file with the drawer in use, waited for on an event loop of its own. */
Drawn draw(const QString& file, platform::MetafileKind kind, QSize box = QSize(401, 405))
{
    logged().clear();
    const QtMessageHandler before = qInstallMessageHandler(keepLog);
    Drawn d;
    {
        QEventLoop loop;
        platform::MetafileDrawing drawing(file, kind, box, platform::MetafileLimits{},
                                          [&](const platform::DrawnMetafile& o) {
                                              d.outcome = o;
                                              loop.quit();
                                          });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    qInstallMessageHandler(before);
    d.log = logged().join(QLatin1Char('\n'));
    return d;
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

/** The probe started in the drawer's place while one lives. */
class ProbeInstead
{
public:
    ProbeInstead() { platform::UseMetafileDrawer(QStringLiteral(BRANNOCK_METAFILE_PROBE)); }
    ~ProbeInstead() { testsupport::UseBuiltMetafileDrawer(); }
    ProbeInstead(const ProbeInstead&) = delete;
    ProbeInstead& operator=(const ProbeInstead&) = delete;
};

/** Whether this kernel has system-call filters at all (its process status says). */
bool kernelFilters()
{
    QFile status(QStringLiteral("/proc/self/status"));
    return status.open(QIODevice::ReadOnly) && status.readAll().contains("\nSeccomp:");
}

/**
 * Whether this kernel runs the 32-bit calls of x86 (int 0x80) for a 64-bit
 * program: their getpid, 20, answers. Asked in a child, which a kernel
 * without them ends with SIGSEGV.
 */
bool kernelRunsI386Calls()
{
#if defined(__x86_64__)
    const pid_t child = ::fork();
    if (child == 0) {
        long pid = 20;
        asm volatile("int $0x80" : "+a"(pid) : : "r8", "r9", "r10", "r11", "memory");
        _exit(pid == ::getpid() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    return false;
#endif
}

/** The demo's quote of that type, as the seed stores it (its X'..' pieces). */
QByteArray seededQuote(const char* type)
{
    QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/16-orders.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString sql = QString::fromUtf8(f.readAll());
    const QRegularExpression row(QStringLiteral("'Quote \\(%1\\)', '%2', CONCAT\\(([^)]*)\\)")
                                     .arg(QString::fromLatin1(type).toUpper(), QLatin1String(type)));
    const QRegularExpressionMatch m = row.match(sql);
    if (!m.hasMatch())
        return {};
    QByteArray hex;
    const QRegularExpression piece(QStringLiteral("X'([0-9A-Fa-f]*)'"));
    for (const QRegularExpressionMatch& p : piece.globalMatch(m.captured(1)))
        hex += p.captured(1).toLatin1();
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(MetafileDrawer, a_taken_over_reader_can_open_write_or_delete_no_file_reach_no_socket_and_start_nothing)
{
    QTemporaryDir dir;
    // The database account a reader would be after.
    const QString secret = write(dir, QStringLiteral("edition.ini"), "DbUser=intranet\nDbPassword=Intranet-pw-2024\n");
    const QString doomed = write(dir, QStringLiteral("receipts.csv"), "kept");
    const QString created = dir.filePath(QStringLiteral("created"));
    const QString started = dir.filePath(QStringLiteral("started"));
    // A server on this machine, as the database's might be.
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&at), &length), 0);
    ProbeInstead probe;

    const struct
    {
        QString order;
        const char* said; ///< in the log: what the probe was told; nullptr: killed before it could say
    } cases[] = {
        {QStringLiteral("open ") + secret, "open refused: Permission denied"},
        {QStringLiteral("write ") + created, "write refused: Permission denied"},
        {QStringLiteral("unlink ") + doomed, "unlink refused: Operation not permitted"},
        {QStringLiteral("socket %1").arg(ntohs(at.sin_port)), nullptr},
        {QStringLiteral("exec ") + started, nullptr},
        {QStringLiteral("fork"), nullptr},
        // The worker thread, started before the filter, is held by it too.
        {QStringLiteral("worker open ") + secret, "open refused: Permission denied"},
        {QStringLiteral("worker exec ") + started, nullptr},
        {QStringLiteral("worker fork"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.toStdString());
        const Drawn d = draw(write(dir, QStringLiteral("order.wmf"), c.order.toUtf8()), platform::MetafileKind::Wmf);
        if (!kernelFilters())
            GTEST_SKIP() << "this kernel has no system-call filter";
        ASSERT_TRUE(d.log.contains(QLatin1String("system calls filtered"))) << d.log.toStdString();
        EXPECT_TRUE(d.outcome.png.isEmpty());
        if (c.said) {
            EXPECT_TRUE(d.log.contains(QLatin1String(c.said))) << d.log.toStdString();
            EXPECT_EQ(d.outcome.failure, QStringLiteral("The metafile drawer failed (exit code 3)."));
        } else {
            EXPECT_EQ(d.outcome.failure,
                      QStringLiteral("The metafile drawer failed: it tried what a drawing never does (a file, a "
                                     "program or the network)."));
        }
        EXPECT_FALSE(d.log.contains(QLatin1String("Intranet-pw-2024")));
        EXPECT_FALSE(d.outcome.failure.contains(QLatin1String("Intranet-pw-2024")));
    }
    EXPECT_FALSE(QFile::exists(created));
    EXPECT_FALSE(QFile::exists(started));
    EXPECT_TRUE(QFile::exists(doomed));
    EXPECT_LT(::accept(server, nullptr, nullptr), 0) << "the probe reached the test's server";
    ::close(server);
}

TEST(MetafileDrawer, a_call_of_another_architecture_ends_the_whole_drawer_at_once)
{
#if !defined(__x86_64__)
    GTEST_SKIP() << "the x32 and 32-bit calls are x86-64's";
#endif
    if (!kernelFilters())
        GTEST_SKIP() << "this kernel has no system-call filter";
    QTemporaryDir dir;
    const QString secret = write(dir, QStringLiteral("edition.ini"), "DbUser=intranet\nDbPassword=Intranet-pw-2024\n");
    ProbeInstead probe;
    // An open through the x32 calls (the same architecture to the filter,
    // the call number with the x32 bit) or the 32-bit ones (int 0x80), from
    // the drawer's main thread and from its worker: ended with the whole
    // drawer, where ending the calling thread alone left the worker to keep
    // it alive until the time limit, and the viewer blamed the drawing's
    // length.
    QStringList orders = {QStringLiteral("x32 ") + secret, QStringLiteral("worker x32 ") + secret};
    if (kernelRunsI386Calls())
        orders << QStringLiteral("i386 ") + secret << QStringLiteral("worker i386 ") + secret;
    for (const QString& order : orders) {
        SCOPED_TRACE(order.toStdString());
        const Drawn d = draw(write(dir, QStringLiteral("order.wmf"), order.toUtf8()), platform::MetafileKind::Wmf);
        ASSERT_TRUE(d.log.contains(QLatin1String("system calls filtered"))) << d.log.toStdString();
        EXPECT_TRUE(d.outcome.png.isEmpty());
        EXPECT_EQ(d.outcome.failure.toStdString(),
                  "The metafile drawer failed: it tried what a drawing never does (a file, a program or the network).");
        EXPECT_FALSE(d.log.contains(QLatin1String("opened"))) << d.log.toStdString();
        EXPECT_FALSE(d.log.contains(QLatin1String("Intranet-pw-2024")));
    }
}

TEST(MetafileDrawer, is_started_with_only_its_pipes_and_what_drawing_needs_of_the_environment)
{
    QTemporaryDir dir;
    // A descriptor the program holds (as its database socket) and variables only it needs.
    const int held = ::open(dir.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 3);
    qputenv("BRANNOCK_DB_PASSWORD_FILE", "/run/secret");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    qputenv("DISPLAY", ":0");
    ProbeInstead probe;
    const Drawn d = draw(write(dir, QStringLiteral("order.emf"), "report"), platform::MetafileKind::Emf);
    ::close(held);
    qunsetenv("BRANNOCK_DB_PASSWORD_FILE");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");

    const QRegularExpressionMatch descriptors =
        QRegularExpression(QStringLiteral("descriptors:([0-9 ]*)")).match(d.log);
    ASSERT_TRUE(descriptors.hasMatch()) << d.log.toStdString();
    EXPECT_EQ(descriptors.captured(1).trimmed().toStdString(), "") << "only its input, picture and error pipes";
    const QRegularExpressionMatch environment =
        QRegularExpression(QStringLiteral("environment:([A-Z_ ]*)")).match(d.log);
    ASSERT_TRUE(environment.hasMatch()) << d.log.toStdString();
    const QStringList allowed = {"HOME",     "XDG_CONFIG_HOME", "XDG_CACHE_HOME",  "XDG_DATA_HOME",
                                 "XDG_DATA_DIRS", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "LANG",
                                 "LC_ALL",   "LC_CTYPE",        "QT_PLUGIN_PATH",  "LD_LIBRARY_PATH",
                                 "QT_QPA_PLATFORM", "QT_FORCE_STDERR_LOGGING", "MALLOC_ARENA_MAX", "ASAN_OPTIONS"};
    for (const QString& name : environment.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(allowed.contains(name)) << name.toStdString() << " reached the drawer";
    EXPECT_TRUE(d.log.contains(QLatin1String("no new privileges,"))) << d.log.toStdString();
}

TEST(MetafileDrawer, the_demo_quotes_draw_confined)
{
    QTemporaryDir dir;
    for (const auto& [type, kind] : {std::pair{"wmf", platform::MetafileKind::Wmf},
                                     std::pair{"emf", platform::MetafileKind::Emf}}) {
        SCOPED_TRACE(type);
        const QByteArray bytes = seededQuote(type);
        ASSERT_GT(bytes.size(), 1000);
        const Drawn d = draw(write(dir, QStringLiteral("quote.%1").arg(QLatin1String(type)), bytes), kind);
        ASSERT_TRUE(d.outcome.failure.isEmpty()) << d.outcome.failure.toStdString() << "\n" << d.log.toStdString();
        EXPECT_TRUE(d.log.contains(QLatin1String("confined: no new privileges, no new descriptors")))
            << d.log.toStdString();
        const QImage shown = QImage::fromData(d.outcome.png, "PNG");
        ASSERT_EQ(shown.size(), QSize(401, 405));
        // A red block, a blue disc and the words "Quote 4471": each colour
        // found, and dark pixels of the words.
        int red = 0, blue = 0, dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
                blue += c.blue() > 150 && c.red() < 80 && c.green() < 120;
                dark += c.lightness() < 60;
            }
        EXPECT_GT(red, 2000);
        EXPECT_GT(blue, 2000);
        EXPECT_GT(dark, 100) << "the quote's words are drawn";
    }
}

/** The first and last rows holding dark pixels (the words), and how many there are. */
struct DarkRows
{
    int first = -1, last = -1, count = 0;
};

DarkRows darkRows(const QImage& image)
{
    DarkRows rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 60) {
                if (rows.first < 0)
                    rows.first = y;
                rows.last = y;
                ++rows.count;
            }
    return rows;
}

/**
 * The seeded WMF quote with its text alignment set to align and its one line
 * of text moved by dy (logical units: the font is 847 high, the em).
 */
QByteArray quoteAligned(int align, int dy)
{
    QByteArray wmf = seededQuote("wmf");
    const auto word = [&](qsizetype i) { return int(quint8(wmf[i])) | int(quint8(wmf[i + 1])) << 8; };
    const auto put = [&](qsizetype i, int v) {
        wmf[i] = char(v & 0xFF);
        wmf[i + 1] = char((v >> 8) & 0xFF);
    };
    for (qsizetype at = 22 + 18; at + 6 <= wmf.size();) {
        const qsizetype words = word(at) | qsizetype(word(at + 2)) << 16;
        const int function = word(at + 4);
        if (words < 3)
            break;
        if (function == 0x012E) // SetTextAlign
            put(at + 6, align);
        if (function == 0x0521) { // TextOut: count, the text, then y
            const qsizetype y = at + 8 + (qsizetype(word(at + 6)) + 1) / 2 * 2;
            put(y, qint16(word(y)) + dy);
        }
        at += words * 2;
    }
    return wmf;
}

TEST(MetafileDrawer, a_wmf_line_of_text_stands_where_its_alignment_puts_it_as_in_the_emf)
{
    QTemporaryDir dir;
    const Drawn emf = draw(write(dir, QStringLiteral("quote.emf"), seededQuote("emf")), platform::MetafileKind::Emf);
    ASSERT_TRUE(emf.outcome.failure.isEmpty()) << emf.outcome.failure.toStdString();
    const DarkRows words = darkRows(QImage::fromData(emf.outcome.png, "PNG"));
    ASSERT_GT(words.count, 100);
    // The quote's words are its lowest line, at the foot of its frame, and
    // aligned on their baseline; the same line aligned on its top or its
    // bottom, moved by the font's ascent or descent, stands in the same place.
    const struct
    {
        const char* alignment;
        int align, dy;
    } cases[] = {{"baseline, as stored", 24, 0}, {"top", 0, -767}, {"bottom", 8, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        const Drawn wmf = draw(write(dir, QStringLiteral("quote.wmf"), quoteAligned(c.align, c.dy)),
                               platform::MetafileKind::Wmf);
        ASSERT_TRUE(wmf.outcome.failure.isEmpty()) << wmf.outcome.failure.toStdString();
        const DarkRows drawn = darkRows(QImage::fromData(wmf.outcome.png, "PNG"));
        EXPECT_NEAR(drawn.first, words.first, 4) << "the words' top";
        EXPECT_NEAR(drawn.last, words.last, 4) << "the words' foot: not cut off";
        EXPECT_GT(drawn.count, words.count * 8 / 10) << "the whole line drawn";
    }
}

TEST(MetafileDrawer, draws_where_the_kernel_refuses_each_layer_of_its_confinement)
{
    QTemporaryDir dir;
    ProbeInstead probe;
    for (const auto& [type, kind] : {std::pair{"wmf", platform::MetafileKind::Wmf},
                                     std::pair{"emf", platform::MetafileKind::Emf}}) {
        SCOPED_TRACE(type);
        const QByteArray input = QByteArray("refused ") + type + "\n" + seededQuote(type);
        const Drawn d = draw(write(dir, QStringLiteral("quote.%1").arg(QLatin1String(type)), input), kind);
        ASSERT_TRUE(d.outcome.failure.isEmpty()) << d.outcome.failure.toStdString() << "\n" << d.log.toStdString();
        EXPECT_TRUE(d.log.contains(QLatin1String(
            "confined: no new privileges refused, no new descriptors refused, system-call filter refused")))
            << d.log.toStdString();
        const QImage shown = QImage::fromData(d.outcome.png, "PNG");
        ASSERT_EQ(shown.size(), QSize(401, 405));
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += shown.pixelColor(x, y).red() > 150 && shown.pixelColor(x, y).green() < 80;
        EXPECT_GT(red, 2000);
    }
}
