#pragma once

#include "platform/signaturepad.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

namespace gui {

/**
 * The screen of the on-screen pad: shows the page written to the pad and
 * turns the mouse and a tablet pen into pen reports. The left button or the
 * pen touching the screen writes; a mouse writes with a fixed pressure, a
 * tablet pen with its own.
 */
class OnScreenPadWindow final : public QWidget
{
public:
    OnScreenPadWindow();

    /** Shows a page as the pad shows it. */
    void showPage(const platform::PadPage& page);
    /** Blanks the screen (white), ink included. */
    void clearScreen();
    /** Whether the pen's ink is drawn on the screen while it writes. */
    void setInking(bool on) { m_inking = on; }
    /** What the screen shows. */
    const QImage& screen() const { return m_screen; }

    /** Receives every pen report. */
    std::function<void(const platform::PenData&)> onReport;

    /** The pressure of a mouse press, out of kMaxPressure. */
    static constexpr std::uint16_t kMousePressure = 512;
    static constexpr std::uint16_t kMaxPressure = 1023;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    void pen(const QPoint& at, bool touching, std::uint16_t pressure);
    QImage m_screen;
    QPoint m_last;
    bool m_down = false, m_inking = false;
};

/**
 * A signature pad drawn in a window of its own, for a desk without a pad: one
 * device of product id 0x00 (buttons along the bottom), a screen of 800 x 480
 * pixels and a tablet of 9600 x 5760. The window appears when the pad is
 * connected and when a page is written to it.
 */
class OnScreenPad final : public platform::PadDriver
{
public:
    static constexpr std::uint16_t kProductId = 0x00;
    static constexpr platform::PadCapability kCapability{800, 480, 9600, 5760};

    OnScreenPad();
    ~OnScreenPad() override;

    std::vector<platform::PadUsbDevice> usbDevices() override;
    std::unique_ptr<platform::PadConnection> usbConnect(const platform::PadUsbDevice& device,
                                                        bool exclusiveLock) override;

    /** The pad's window, made on first use. */
    OnScreenPadWindow& window();
    /** The window the pad opens centred on, each time it appears (null: where it was). */
    void setPlacedOver(const QWidget* anchor) { m_anchor = anchor; }

private:
    class Connection;
    std::unique_ptr<OnScreenPadWindow> m_window;
    /** Shows the pad's window, centred on the anchor when it was hidden, and raises it. */
    void showWindow();
    Connection* m_connection = nullptr;
    const QWidget* m_anchor = nullptr;
    bool m_exclusive = false;
};

} // namespace gui
