// Start-up to the first window: the program against a bare Qt window built
// beside it (bench_barewindow), each timed from its start to the first map
// of a top-level window on the display, in pairs that take turns at going
// first; the medians and the median of the pairs' ratios are printed.
//
// Run on an X display with no window manager (the map of a top-level window
// is then seen on the root window), for example:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_startup [pairs] [program]
//
// The program is started with BRANNOCK_DRIVE_ROOT and BRANNOCK_PROGRAM_DIR
// pointing at a fresh folder of no edition unless they are set, so it shows
// its login window as on a new install; each run is ended once it has shown
// its window.
//
// Beside the wall time it prints the processor time each process had used
// (all its threads, from /proc/<pid>/task/*/schedstat) when its window was
// mapped: on a machine shared with other work that figure moves far less
// with the load than the wall time does.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

class Display
{
public:
    Display()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) {
            std::fprintf(stderr, "bench_startup: no X display (run it under xvfb-run)\n");
            std::exit(2);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
    }
    ~Display() { xcb_disconnect(m_c); }

    /** Drops what was seen before a run. */
    void drain()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            std::free(e);
    }

    /** Waits for the map of a top-level window; its time, or none when the process ended first. */
    std::optional<Clock::time_point> waitForMap(QProcess& process)
    {
        const int fd = xcb_get_file_descriptor(m_c);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY
                                    && reinterpret_cast<xcb_map_notify_event_t*>(e)->event == m_root;
                std::free(e);
                if (mapped)
                    return Clock::now();
            }
            if (process.state() == QProcess::NotRunning)
                return std::nullopt;
            fd_set in;
            FD_ZERO(&in);
            FD_SET(fd, &in);
            timeval tick{0, 20000}; // the process's end is looked at between events
            select(fd + 1, &in, nullptr, nullptr, &tick);
            if (xcb_connection_has_error(m_c))
                return std::nullopt;
        }
    }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
};

/** Seconds of processor time the process's threads have used so far. */
double processorTime(qint64 pid)
{
    double total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().split(' ').value(0).toDouble() / 1e9; // nanoseconds on the processor
    }
    return total;
}

struct Run
{
    double wall = 0;
    double processor = 0;
};

/** From the start of the program to the first map of its window: the wall time and the processor time. */
Run timeToWindow(Display& display, const QString& program, const QProcessEnvironment& env)
{
    display.drain();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const Clock::time_point start = Clock::now();
    p.start(program, {});
    const std::optional<Clock::time_point> mapped = display.waitForMap(p);
    const double processor = mapped ? processorTime(p.processId()) : 0;
    p.kill();
    p.waitForFinished(-1);
    if (!mapped) {
        std::fprintf(stderr, "bench_startup: %s ended without showing a window\n", qPrintable(program));
        std::exit(1);
    }
    return {std::chrono::duration<double>(*mapped - start).count(), processor};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString here = QCoreApplication::applicationDirPath();
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : here + QStringLiteral("/../src/brannock");
    const QString bare = here + QStringLiteral("/bench_barewindow");
    for (const QString& f : {program, bare})
        if (!QFileInfo(f).isExecutable()) {
            std::fprintf(stderr, "bench_startup: %s is not built\n", qPrintable(f));
            return 2;
        }

    QTemporaryDir drive;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("BRANNOCK_DRIVE_ROOT"))) {
        QDir(drive.path()).mkpath(QStringLiteral("c/brannock"));
        env.insert(QStringLiteral("BRANNOCK_DRIVE_ROOT"), drive.path());
        env.insert(QStringLiteral("BRANNOCK_PROGRAM_DIR"), drive.filePath(QStringLiteral("c/brannock")));
    }

    Display display;
    timeToWindow(display, bare, env); // the first start of each reads the libraries from disk
    timeToWindow(display, program, env);
    std::vector<double> ours, theirs, ratios, oursCpu, theirsCpu, cpuRatios;
    for (int i = 0; i < pairs; ++i) {
        Run a, b;
        if (i % 2 == 0) {
            b = timeToWindow(display, bare, env);
            a = timeToWindow(display, program, env);
        } else {
            a = timeToWindow(display, program, env);
            b = timeToWindow(display, bare, env);
        }
        ours.push_back(a.wall);
        theirs.push_back(b.wall);
        ratios.push_back(a.wall / b.wall);
        oursCpu.push_back(a.processor);
        theirsCpu.push_back(b.processor);
        cpuRatios.push_back(a.processor / b.processor);
    }
    const auto print = [](const char* what, const std::vector<double>& a, const std::vector<double>& b,
                          const std::vector<double>& r) {
        std::printf("%s\n", what);
        std::printf("program      %8.1f ms\n", median(a) * 1000);
        std::printf("bare window  %8.1f ms\n", median(b) * 1000);
        std::printf("ratio        %8.2f (median of the pairs; %.2f to %.2f)\n", median(r),
                    *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()));
    };
    std::printf("%d pairs, start to the first map of the window (medians)\n", pairs);
    print("wall time", ours, theirs, ratios);
    print("processor time", oursCpu, theirsCpu, cpuRatios);
    return 0;
}
