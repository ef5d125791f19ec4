#pragma once

#include "platform/signaturepad.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace gui {

class MainWindowHost;

/**
 * The screen of the on-screen pad: shows the page written to the pad and
 * turns the mouse and a tablet pen into pen reports. The left button or the
 * pen touching the screen writes; a mouse writes with a fixed pressure, a
 * tablet pen with its own. It stays above the document being signed, and
 * its keys press the page's buttons, which lie along its bottom seventh.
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
    /** The window's size: the pad's screen, smaller where the area cannot hold it with the window's frame. */
    void fitWithin(const QRect& area);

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
    /** The pad's buttons by the keyboard: Enter "OK", Delete or Backspace "Clear", Escape "Cancel". */
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pen(const QPoint& at, bool touching, std::uint16_t pressure);
    /** The point of the pad's screen under a point of the window. */
    QPoint onScreen(const QPointF& at) const;
    /** The pen put down and lifted on the middle of the bottom row's button in this place (0 to 2). */
    void tapButton(int place);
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
    /**
     * The window of the document being signed (null: none). The pad then
     * never hides its text: it lies at the foot of the display, as large as
     * the room under the document's text allows (down to kSmallestScale),
     * and the document keeps clear of it above, scrolling where the rest
     * does not fit.
     */
    void setDocument(MainWindowHost* document);
    /** The smallest the pad is drawn to leave the document's text whole above it. */
    static constexpr double kSmallestScale = 0.375;

private:
    class Connection;
    std::unique_ptr<OnScreenPadWindow> m_window;
    /** Shows the pad's window, centred on the anchor when it was hidden (under the document's text), and raises it. */
    void showWindow();
    /** Sizes and places the pad under the document's text. */
    void placeUnderDocument();
    /** The signer is done: the window beneath (the document, else the anchor) has the keyboard again. */
    void giveBackKeyboard();
    QPointer<MainWindowHost> m_document;
    Connection* m_connection = nullptr;
    QPointer<const QWidget> m_anchor; ///< gone with its window
    bool m_exclusive = false;
};

} // namespace gui
