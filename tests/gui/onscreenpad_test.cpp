// The on-screen pad under Qt's offscreen platform: the mouse and a tablet
// pen give the pen reports a real pad gives, and the window shows the page
// written to it with the ink.
#include "gui/onscreenpad.h"
#include "print/bitmap.h"
#include "support/scriptedpad.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>

#include <gtest/gtest.h>

namespace {

using platform::PenData;

/** A tablet connected to a driver, recording every report it is given. */
struct Recorder
{
    // Connects to the driver's first device and keeps it exclusively, so the driver must already
    // list one. The callback is set after connecting and holds this object's address, so a
    // Recorder must stay where it was built.
    explicit Recorder(platform::PadDriver& driver) : tablet(driver)
    {
        tablet.usbConnect(driver.usbDevices().at(0), true);
        tablet.onPenData = [this](platform::PadTablet&, const PenData& d) { reports.push_back(d); };
    }
    platform::PadTablet tablet;
    // In order of arrival, so two recordings of the same path can be compared whole.
    std::vector<PenData> reports;
};

void mouse(QWidget& w, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    // A move names no changed button, while press and release name the left one; held says what is
    // down after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

/** The operator drags the mouse along the path and lets go at its end. */
void dragAcross(QWidget& w, const std::vector<QPoint>& path)
{
    // The path must not be empty. A path of n points gives one press, n - 1 moves and a release at
    // the last point, n + 1 events in all.
    mouse(w, QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
    for (std::size_t i = 1; i < path.size(); ++i)
        mouse(w, QEvent::MouseMove, path[i], Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
}

TEST(OnScreenPad, IsOnePadOfModel0x00WithAn800By480Screen)
{
    gui::OnScreenPad pad;
    const auto devices = pad.usbDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].idProduct, 0x00);
    Recorder r(pad);
    // The tablet grid is twelve times as fine as the screen both ways: 9600 / 800 and 5760 / 480.
    EXPECT_EQ(r.tablet.getCapability(), (platform::PadCapability{800, 480, 9600, 5760}));
    EXPECT_TRUE(pad.window().isVisible());
    platform::PadTablet second(pad);
    // Recorder r still holds the pad, so a second tablet on the same driver is refused.
    EXPECT_THROW(second.usbConnect(devices[0], true), platform::PadError) << "the pad is held exclusively";
}

// The scripted pad serves as the reference: the same path goes through both drivers and the
// recorded reports must be equal one by one.
TEST(OnScreenPad, AMouseDragGivesTheReportsOfAPadForTheSamePath)
{
    const std::vector<QPoint> path = {{100, 100}, {150, 120}, {151, 121}, {400, 300}, {799, 479}};
    gui::OnScreenPad pad;
    Recorder onScreen(pad);
    dragAcross(pad.window(), path);

    testsupport::ScriptedPad scripted;
    // The device has to be added before the Recorder is built, since its constructor connects to
    // the first one listed.
    scripted.addDevice(0x00);
    Recorder reference(scripted);
    // A mouse has no pressure of its own, so the reference stroke uses the constant the pad window
    // gives to mouse input.
    scripted.stroke(path, gui::OnScreenPadWindow::kMousePressure);

    ASSERT_EQ(onScreen.reports.size(), path.size() + 1);
    EXPECT_EQ(onScreen.reports, reference.reports);
    // Pixel 100 times 12 tablet units.
    EXPECT_EQ(onScreen.reports.front().x, 1200);
    EXPECT_EQ(onScreen.reports.back().sw, 0);
}

TEST(OnScreenPad, ADragLeavingTheScreenReportsItsEdge)
{
    gui::OnScreenPad pad;
    Recorder r(pad);
    dragAcross(pad.window(), {{700, 400}, {900, 600}});
    ASSERT_EQ(r.reports.size(), 3u);
    // Report 1 is the move to 900,600, held to the last pixel of the 800 x 480 screen, 799,479.
    EXPECT_EQ(r.reports[1].x, platform::screenToTablet(799, 800, 9600));
    EXPECT_EQ(r.reports[1].y, platform::screenToTablet(479, 480, 5760));
}

TEST(OnScreenPad, ATabletPenPassesItsPressureOn)
{
    gui::OnScreenPad pad;
    Recorder r(pad);
    // The events keep a pointer to this device, so it has to live until the last one is sent.
    QPointingDevice pen(QStringLiteral("pen"), 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 1);
    QWidget& w = pad.window();
    const auto send = [&](QEvent::Type type, QPoint at, double pressure, Qt::MouseButtons held) {
        QTabletEvent e(type, &pen, QPointF(at), w.mapToGlobal(QPointF(at)), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                       type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, held);
        QApplication::sendEvent(&w, &e);
    };
    send(QEvent::TabletPress, {200, 200}, 0.25, Qt::LeftButton);
    send(QEvent::TabletMove, {210, 205}, 0.75, Qt::LeftButton);
    send(QEvent::TabletRelease, {210, 205}, 0.0, Qt::NoButton);
    ASSERT_EQ(r.reports.size(), 3u);
    EXPECT_EQ(r.reports[0].pressure, 256); // 0.25 of 1023
    // 0.75 of 1023 is 767.25, rounded to the nearest whole number, just as 255.75 became 256
    // above.
    EXPECT_EQ(r.reports[1].pressure, 767);
    EXPECT_EQ(r.reports[1].sw, 1);
    EXPECT_EQ(r.reports[2].sw, 0);
    EXPECT_EQ(r.reports[2].pressure, 0);
}

TEST(OnScreenPad, OpensCentredOnTheMainWindowAndClosesWhenTheSignerIsDone)
{
    // Room on the screen around the pad: the window is kept on the screen.
    QWidget main;
    const QRect room = main.screen()->availableGeometry();
    // At most 820 x 560, and smaller where the screen has less room, so the main window starts
    // within the available area.
    main.setGeometry(QRect(room.topLeft(), QSize(std::min(room.width(), 820), std::min(room.height(), 560))));
    main.show();
    gui::OnScreenPad pad;
    // Has to come before the Recorder, because connecting already opens the pad window.
    pad.setPlacedOver(&main);
    Recorder r(pad);
    ASSERT_TRUE(pad.window().isVisible());
    const QPoint middle = pad.window().frameGeometry().center();
    // Within a pixel or two: a main window as wide as the screen runs off it by its frame, the pad is kept on it.
    EXPECT_LE(std::abs(middle.x() - main.frameGeometry().center().x()), 2) << "not at the screen's corner";
    EXPECT_LE(std::abs(middle.y() - main.frameGeometry().center().y()), 1);

    // "OK" and "Cancel" blank the pad: no empty pad window stays on top.
    r.tablet.setClearScreen();
    EXPECT_FALSE(pad.window().isVisible());
    // The next page opens it again, in the same place.
    print::Bitmap page(800, 480);
    page.fill(0xFFFFFF);
    // Writing a page is enough to bring the window back; the tablet stays connected throughout.
    r.tablet.writeImage(platform::padencoding::Monochrome,
                        platform::resizeAndFlatten(page.toBmp(), 0, 0, 800, 480, 800, 480, false, 1, 0, 0));
    EXPECT_TRUE(pad.window().isVisible());
    // Horizontal and vertical shift are added together: one pixel each way passes, two and one
    // fails.
    EXPECT_LE((pad.window().frameGeometry().center() - middle).manhattanLength(), 2);
}

TEST(OnScreenPad, ShowsTheWrittenPageWithTheInkAndGrabsToAPng)
{
    gui::OnScreenPad pad;
    Recorder r(pad);
    print::Bitmap page(800, 480);
    page.fill(0xFFFFFF);
    const char* captions[3] = {"OK", "Clear", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        const QRect b = testsupport::ScriptedPad::buttonBounds(0x00, 800, 480, i);
        // One pixel narrower and lower than the button's bounds, with the same top left corner.
        const QRect inside(b.topLeft(), b.bottomRight() - QPoint(1, 1));
        page.rectangle(inside, 0x000000, 0xFFFFFF);
        page.drawCentred(inside, captions[i], print::Font{"Courier New", 25}, 0x000000);
    }
    page.textOut(20, 260, QString(36, QLatin1Char('_')), print::Font{"Courier New", 20}, 0x000000);
    page.textOut(50, 290, "Please sign on the above line", print::Font{"Courier New", 20}, 0x000000);
    r.tablet.writeImage(platform::padencoding::Monochrome,
                        platform::resizeAndFlatten(page.toBmp(), 0, 0, 800, 480, 800, 480, false, 1, 0, 0));
    // Switched on before the first drag, whose ink is looked for on the screen below.
    r.tablet.setInkingMode(1);
    EXPECT_EQ(pad.window().screen().pixelColor(100, 411), QColor(Qt::black)); // the outline of "OK"
    EXPECT_EQ(pad.window().screen().pixelColor(400, 100), QColor(Qt::white));

    dragAcross(pad.window(), {{100, 200}, {180, 150}, {260, 230}, {340, 160}});
    // The point 220,190 lies halfway along the segment from 180,150 to 260,230, so the line must
    // cross it.
    EXPECT_NE(pad.window().screen().pixelColor(220, 190), QColor(Qt::white)) << "no ink on the pad's screen";

    r.tablet.setClearScreen();
    // The same pixel was black with the button's outline, so white here shows that clearing
    // removes the page too.
    EXPECT_EQ(pad.window().screen().pixelColor(100, 411), QColor(Qt::white));
    // Ink is laid on the blank pad, then the page is written and the stroke repeated, so the saved
    // picture has ink drawn after the last page.
    dragAcross(pad.window(), {{100, 200}, {180, 150}, {260, 230}, {340, 160}});
    r.tablet.writeImage(platform::padencoding::Monochrome,
                        platform::resizeAndFlatten(page.toBmp(), 0, 0, 800, 480, 800, 480, false, 1, 0, 0));
    dragAcross(pad.window(), {{100, 200}, {180, 150}, {260, 230}, {340, 160}});
    QCoreApplication::processEvents();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/onscreenpad.png");
    EXPECT_TRUE(pad.window().grab().save(file)) << file.toStdString();
}

} // namespace
