// The metafile drawer's fuzz target: the bytes of one file drawn as the
// drawer draws them (metafiledrawer::Draw, a WMF or, by its header, an EMF,
// into the viewer's 401 x 405 box).
//
// In the suite (ctest metafile_fuzz) it is built with a corpus runner of its
// own (below): each input of the hostile corpus (support/hostilemetafiles.h:
// the hangs, the 3.6 GB bitmap, files cut short) and of the files named on
// the command line runs in a child process under the drawer's limits, and
// the runner fails when a child outlives them or the runner itself is taken
// down. With libFuzzer, by hand, the readers' faults are looked for:
//
//   clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address -DBRANNOCK_LIBFUZZER -Isrc -Itests
//     tests/platform/fuzz/metafiledrawer_fuzzer.cpp src/platform/metafiledrawer/drawing.cpp
//     $(pkg-config --cflags --libs Qt6Gui Qt6Svg libwmf) -lemf2svg -o build/metafile_fuzzer
//   (one command)
//   build/test_metafile_fuzz --write-corpus build/metafile-corpus
//   build/metafile_fuzzer -rss_limit_mb=512 -timeout=5 build/metafile-corpus
#include "platform/metafiledrawer/drawing.h"
#include "support/hostilemetafiles.h"

#include <QGuiApplication>
#include <QThreadPool>

#include <cstddef>
#include <cstdint>

namespace {

/** An EMF begins with its header record (type 1) and says " EMF" at byte 40. */
bool looksLikeEmf(const QByteArray& bytes)
{
    return bytes.size() >= 44 && bytes.startsWith(QByteArray("\x01\0\0\0", 4)) && bytes.mid(40, 4) == " EMF";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Fonts and the painter, as in the drawer. The application is never
    // destroyed: it keeps its arguments, which must outlive it, and libFuzzer
    // ends the process with exit().
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "metafile_fuzzer";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    metafiledrawer::Draw(bytes, looksLikeEmf(bytes) ? platform::MetafileKind::Emf : platform::MetafileKind::Wmf,
                         QSize(401, 405), error);
    return 0;
}

#if !defined(BRANNOCK_LIBFUZZER)

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The drawer's limits (platform::MetafileLimits), the time ones shortened:
// the corpus's hangs are cut off, not waited for.
constexpr rlim_t MemoryBytes = rlim_t(512) << 20;
constexpr rlim_t CpuSeconds = 2;
constexpr unsigned WallSeconds = 2;

/** Runs one input in a child under the limits; true when the child ended within them. */
bool runLimited(const QString& name, const QByteArray& bytes, int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    if (child == 0) {
        const rlimit memory{MemoryBytes, MemoryBytes}, cpu{CpuSeconds, CpuSeconds + 1}, core{0, 0};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &core);
        alarm(WallSeconds); // SIGALRM ends it, as the client's kill does
        LLVMFuzzerInitialize(&argc, &argv);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        std::_Exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        std::perror("waitpid");
        return false;
    }
    const qint64 took = clock.elapsed();
    const QByteArray outcome = WIFEXITED(status) ? QByteArray("ended, exit code ") + QByteArray::number(WEXITSTATUS(status))
                                                 : QByteArray("stopped by signal ") + QByteArray::number(WTERMSIG(status));
    const bool within = took < qint64(WallSeconds) * 1000 + 1500 && kill(child, 0) == -1;
    std::printf("%-20s %-28s %5lld ms%s\n", name.toUtf8().constData(), outcome.constData(),
                static_cast<long long>(took), within ? "" : "  PAST ITS LIMITS");
    return within;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<testsupport::HostileMetafile> corpus = testsupport::HostileMetafiles();
    corpus.push_back({QStringLiteral("red block"), QStringLiteral("wmf"), testsupport::RedBlockWmf(), true});
    if (argc == 3 && QByteArray(argv[1]) == "--write-corpus") {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        for (const testsupport::HostileMetafile& h : corpus) {
            QFile f(QDir(QString::fromLocal8Bit(argv[2])).filePath(QString(h.name).replace(u' ', u'-') + u'.' + h.type));
            if (!f.open(QIODevice::WriteOnly) || f.write(h.bytes) != h.bytes.size())
                return 1;
        }
        return 0;
    }
    if (argc > 1) { // files named: those instead of the corpus
        corpus.clear();
        for (int i = 1; i < argc; ++i) {
            QFile f(QString::fromLocal8Bit(argv[i]));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 1;
            }
            corpus.push_back({QString::fromLocal8Bit(argv[i]), {}, f.readAll()});
        }
    }
    int failed = 0;
    for (const testsupport::HostileMetafile& h : corpus)
        failed += runLimited(h.name, h.bytes, argc, argv) ? 0 : 1;
    std::printf("%zu inputs, %d past their limits\n", corpus.size(), failed);
    return failed == 0 ? 0 : 1;
}

#endif
