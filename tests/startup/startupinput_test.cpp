// The program started again and again on a real X display while the machine
// is loaded: each time its login window must take a key. The model of the
// screens is built on a thread of its own while the toolkit starts; had that
// thread been the first to use the toolkit's object model, the toolkit would
// take it for the main thread and the window would take no input at all.
//
// Runs under xvfb-run (no window manager: a top-level window's map is seen
// on the root window). BRANNOCK_STARTS sets the number of starts (40 in the
// suite; a few hundred by hand), BRANNOCK_STARTUP_PROGRAM another program.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/select.h>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

class Display
{
public:
    Display()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_key = keycodeOf(0x77); // keysym "w": a wide letter
        xcb_flush(m_c);
    }
    ~Display() { xcb_disconnect(m_c); }

    bool open() const { return !xcb_connection_has_error(m_c) && m_key != 0; }

    void drain()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            std::free(e);
    }

    /** The first top-level window mapped, or none when the process ended or the time ran out. */
    std::optional<xcb_window_t> waitForMap(QProcess& process, Clock::time_point deadline)
    {
        const int fd = xcb_get_file_descriptor(m_c);
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                std::optional<xcb_window_t> mapped;
                if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                    if (m->event == m_root && !m->override_redirect)
                        mapped = m->window;
                }
                std::free(e);
                if (mapped)
                    return mapped;
            }
            if (process.state() == QProcess::NotRunning)
                return std::nullopt;
            fd_set in;
            FD_ZERO(&in);
            FD_SET(fd, &in);
            timeval tick{0, 20000}; // the process's end is looked at between events
            select(fd + 1, &in, nullptr, nullptr, &tick);
        }
        return std::nullopt;
    }

    /** The window's pixels (four bytes each, rows of `width`), empty when they cannot be read. */
    std::vector<uint8_t> pixels(xcb_window_t w, int* width = nullptr)
    {
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr), &std::free);
        if (!g)
            return {};
        if (width)
            *width = g->width;
        Reply<xcb_get_image_reply_t> image(
            xcb_get_image_reply(m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, g->width, g->height, ~0u),
                                nullptr),
            &std::free);
        if (!image)
            return {};
        const uint8_t* data = xcb_get_image_data(image.get());
        return std::vector<uint8_t>(data, data + xcb_get_image_data_length(image.get()));
    }

    /** A click of the left button at a point of the window, through the display as a mouse's come. */
    void click(xcb_window_t w, int x, int y)
    {
        for (const uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
            xcb_button_press_event_t e;
            std::memset(&e, 0, sizeof e);
            e.response_type = type;
            e.detail = 1;
            e.time = XCB_CURRENT_TIME;
            e.root = m_root;
            e.event = w;
            e.event_x = int16_t(x);
            e.event_y = int16_t(y);
            e.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
            e.same_screen = 1;
            xcb_send_event(m_c, 0, w,
                           type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                           reinterpret_cast<const char*>(&e));
        }
        xcb_flush(m_c);
    }

    /** A key typed at the window, through the display as a keyboard's keys come. */
    void typeKey(xcb_window_t w)
    {
        for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            xcb_key_press_event_t e;
            std::memset(&e, 0, sizeof e);
            e.response_type = type;
            e.detail = m_key;
            e.time = XCB_CURRENT_TIME;
            e.root = m_root;
            e.event = w;
            e.event_x = e.event_y = 1;
            e.same_screen = 1;
            xcb_send_event(m_c, 0, w, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&e));
        }
        xcb_flush(m_c);
    }

    /** Lets the display's answers come for a moment (a wait for a picture drawn by another process). */
    void settle()
    {
        const int fd = xcb_get_file_descriptor(m_c);
        fd_set in;
        FD_ZERO(&in);
        FD_SET(fd, &in);
        timeval tick{0, 15000};
        select(fd + 1, &in, nullptr, nullptr, &tick);
        drain();
    }

private:
    xcb_keycode_t keycodeOf(uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Reply<xcb_get_keyboard_mapping_reply_t> map(
            xcb_get_keyboard_mapping_reply(m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, count), nullptr),
            &std::free);
        if (!map)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < map->keysyms_per_keycode; ++i)
                if (syms[k * map->keysyms_per_keycode + i] == keysym)
                    return xcb_keycode_t(setup->min_keycode + k);
        return 0;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_key = 0;
};

/** The inside of a box of the picture, in pixels of a row of `width`. */
struct Box
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

bool white(const std::vector<uint8_t>& p, int width, int x, int y)
{
    const size_t i = (size_t(y) * width + x) * 4;
    return p[i] == 0xff && p[i + 1] == 0xff && p[i + 2] == 0xff;
}

/** The topmost white box at least 120 pixels wide: the login panel's first box, the login name. */
Box firstBox(const std::vector<uint8_t>& p, int width)
{
    const int height = width > 0 ? int(p.size() / 4 / width) : 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int end = x;
            while (end < width && white(p, width, end, y))
                ++end;
            if (end - x >= 120) {
                Box b{x, y, end, y};
                while (b.bottom < height && white(p, width, x, b.bottom) && white(p, width, end - 1, b.bottom))
                    ++b.bottom;
                return b;
            }
            x = end;
        }
    return {};
}

int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, const Box& box)
{
    if (a.size() != b.size())
        return 0;
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += std::memcmp(&a[(size_t(y) * width + x) * 4], &b[(size_t(y) * width + x) * 4], 3) != 0;
    return n;
}

/** Busy threads while it lives, one a processor up to four (BRANNOCK_LOAD_THREADS sets another count). */
class Load
{
public:
    explicit Load(unsigned threads)
    {
        for (unsigned i = 0; i < threads; ++i)
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~Load()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

enum class Outcome { Took, NoWindow, NoInput };

/** One start: the window mapped and drawn, keys typed, the typed letters drawn in the login box. */
Outcome startOnce(Display& display, const QString& program, const QProcessEnvironment& env, QString& log)
{
    display.drain();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, {});
    p.waitForStarted(-1);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    Outcome outcome = Outcome::NoWindow;
    if (const std::optional<xcb_window_t> window = display.waitForMap(p, deadline)) {
        // Drawn and still: two reads alike (the caret blinks about twice a second).
        std::vector<uint8_t> before, again;
        int width = 0;
        Box box;
        do {
            before = display.pixels(*window, &width);
            display.settle();
            again = display.pixels(*window);
            box = before == again ? firstBox(before, width) : Box{};
        } while (box.empty() && Clock::now() < deadline);
        outcome = Outcome::NoInput;
        // The box is clicked as an operator does: the login panel gives no box the focus.
        display.click(*window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
        const Clock::time_point typed = Clock::now() + std::chrono::seconds(8);
        for (int i = 0; i < 6; ++i)
            display.typeKey(*window);
        // Six letters are well over a hundred pixels inside the box; the caret is a column of about fifteen.
        while (Clock::now() < std::min(deadline, typed) && p.state() == QProcess::Running) {
            if (differing(before, display.pixels(*window), width, box) > 60) {
                outcome = Outcome::Took;
                break;
            }
            display.settle();
        }
    }
    const bool ended = p.state() == QProcess::NotRunning;
    p.kill();
    p.waitForFinished(-1);
    log = QString::fromLocal8Bit(p.readAll());
    if (ended)
        log += QStringLiteral("(the program ended by itself, status %1)").arg(p.exitCode());
    return outcome;
}

TEST(StartUpInput, EveryStartOfTheProgramTakesAKeyInItsLoginBox)
{
    Display display;
    if (!display.open())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    const QString program = qEnvironmentVariable("BRANNOCK_STARTUP_PROGRAM", QStringLiteral(BRANNOCK_PROGRAM));
    const int starts = std::max(1, qEnvironmentVariableIntValue("BRANNOCK_STARTS") > 0
                                       ? qEnvironmentVariableIntValue("BRANNOCK_STARTS")
                                       : 40);
    QTemporaryDir drive;
    ASSERT_TRUE(QDir(drive.path()).mkpath(QStringLiteral("c/brannock")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRANNOCK_DRIVE_ROOT"), drive.path());
    env.insert(QStringLiteral("BRANNOCK_PROGRAM_DIR"), drive.filePath(QStringLiteral("c/brannock")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the display, not the offscreen platform

    const int loadThreads = qEnvironmentVariableIntValue("BRANNOCK_LOAD_THREADS");
    const Load load(loadThreads > 0 ? unsigned(loadThreads) : std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    int took = 0;
    for (int i = 0; i < starts; ++i) {
        QString log;
        const Outcome o = startOnce(display, program, env, log);
        EXPECT_EQ(o, Outcome::Took) << "start " << i + 1 << (o == Outcome::NoWindow ? ": no window" : ": no input")
                                    << "\n" << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("not created in the main() thread"))) << log.toStdString();
        took += o == Outcome::Took;
        if (i + 1 - took >= 5)
            break; // enough said
    }
    std::printf("%d of %d starts took the key\n", took, starts);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
