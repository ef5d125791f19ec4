#include "gui/onscreenpad.h"

#include "gui/mainwindowhost.h"
#include "ui/form.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTabletEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace gui {

namespace {
const QString kDevicePath = QStringLiteral("onscreen:0");
} // namespace

OnScreenPadWindow::OnScreenPadWindow()
    : m_screen(OnScreenPad::kCapability.screenWidth, OnScreenPad::kCapability.screenHeight, QImage::Format_RGB888)
{
    setObjectName(QStringLiteral("OnScreenPad"));
    setWindowTitle(QStringLiteral("Signature pad"));
    setFixedSize(m_screen.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Over the document window, which the launchers bring to the front after the pad.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFocusPolicy(Qt::StrongFocus);
    m_screen.fill(Qt::white);
}

void OnScreenPadWindow::showPage(const platform::PadPage& page)
{
    QImage img(reinterpret_cast<const uchar*>(page.rgb.constData()), page.width, page.height, page.width * 3,
               QImage::Format_RGB888);
    m_screen = img.copy();
    update();
}

void OnScreenPadWindow::clearScreen()
{
    m_screen.fill(Qt::white);
    update();
}

void OnScreenPadWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (size() == m_screen.size()) {
        p.drawImage(0, 0, m_screen);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_screen);
    }
}

void OnScreenPadWindow::fitWithin(const QRect& area)
{
    // The frame the window manager adds; before the first show, a title bar and borders' worth.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty())
        frame = QSize(8, 31);
    const double scale = std::min({1.0, double(area.width() - frame.width()) / m_screen.width(),
                                   double(area.height() - frame.height()) / m_screen.height()});
    setFixedSize(QSize(int(m_screen.width() * scale), int(m_screen.height() * scale)).expandedTo(QSize(1, 1)));
}

QPoint OnScreenPadWindow::onScreen(const QPointF& at) const
{
    return QPoint(int(at.x() * m_screen.width() / width()), int(at.y() * m_screen.height() / height()));
}

void OnScreenPadWindow::pen(const QPoint& at, bool touching, std::uint16_t pressure)
{
    // A pad reports only points on its own screen.
    const QPoint q(std::clamp(at.x(), 0, m_screen.width() - 1), std::clamp(at.y(), 0, m_screen.height() - 1));
    if (touching && m_inking && m_down) {
        QPainter p(&m_screen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 128), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m_last, q);
        update();
    }
    m_last = q;
    m_down = touching;
    const auto& cap = OnScreenPad::kCapability;
    platform::PenData d;
    d.rdy = true;
    d.sw = touching ? 1 : 0;
    d.pressure = touching ? pressure : 0;
    d.x = platform::screenToTablet(q.x(), cap.screenWidth, cap.tabletMaxX);
    d.y = platform::screenToTablet(q.y(), cap.screenHeight, cap.tabletMaxY);
    if (onReport)
        onReport(d);
}

void OnScreenPadWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_down)
        pen(onScreen(event->position()), true, kMousePressure);
}

void OnScreenPadWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_down && (event->buttons() & Qt::LeftButton))
        pen(onScreen(event->position()), true, kMousePressure);
}

void OnScreenPadWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_down)
        pen(onScreen(event->position()), false, 0);
}

void OnScreenPadWindow::tapButton(int place)
{
    const QPoint middle((2 * place + 1) * m_screen.width() / 6, m_screen.height() - m_screen.height() / 14);
    pen(middle, true, kMousePressure);
    pen(middle, false, 0);
}

void OnScreenPadWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_down) // the pen is writing
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: tapButton(0); break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: tapButton(1); break;
    case Qt::Key_Escape: tapButton(2); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void OnScreenPadWindow::tabletEvent(QTabletEvent* event)
{
    // Taken here, so that Qt makes no mouse events of it as well.
    event->accept();
    const auto pressure = std::uint16_t(std::lround(std::clamp(event->pressure(), 0.0, 1.0) * kMaxPressure));
    switch (event->type()) {
    case QEvent::TabletPress:
        pen(onScreen(event->position()), true, pressure);
        break;
    case QEvent::TabletMove:
        if (m_down)
            pen(onScreen(event->position()), true, pressure);
        break;
    case QEvent::TabletRelease:
        if (m_down)
            pen(onScreen(event->position()), false, 0);
        break;
    default:
        break;
    }
}

class OnScreenPad::Connection final : public platform::PadConnection
{
public:
    explicit Connection(OnScreenPad& pad) : m_pad(pad)
    {
        m_pad.window().onReport = [this](const platform::PenData& d) {
            if (penData)
                penData(d);
        };
    }
    ~Connection() override
    {
        if (m_pad.m_connection != this)
            return;
        m_pad.window().onReport = {};
        m_pad.m_connection = nullptr;
    }

    platform::PadCapability getCapability() override { return kCapability; }
    platform::PadInformation getInformation() override
    {
        return {QStringLiteral("On-screen pad"), QStringLiteral("1.0")};
    }
    bool supportsWrite() override { return true; }
    void writeImage(std::uint8_t mode, const QByteArray& data) override
    {
        m_pad.window().showPage(
            platform::decodePadImage(mode, data, kCapability.screenWidth, kCapability.screenHeight));
        m_pad.showWindow();
    }
    void setInkingMode(std::uint8_t mode) override { m_pad.window().setInking(mode != 0); }
    // The program blanks the pad when the signer is done ("OK", "Cancel"): a
    // blank on-screen pad has nothing more to offer, so its window closes.
    void setClearScreen() override
    {
        m_pad.window().clearScreen();
        m_pad.window().hide();
        m_pad.giveBackKeyboard();
    }

private:
    OnScreenPad& m_pad;
};

OnScreenPad::OnScreenPad() = default;

OnScreenPadWindow& OnScreenPad::window()
{
    // Made when a signature first needs it: most desks never show it, and
    // its screen (a pad-sized picture) is no part of the program's start.
    if (!m_window)
        m_window = std::make_unique<OnScreenPadWindow>();
    return *m_window;
}

OnScreenPad::~OnScreenPad() = default;

std::vector<platform::PadUsbDevice> OnScreenPad::usbDevices()
{
    return {{0x0000, kProductId, kDevicePath}};
}

std::unique_ptr<platform::PadConnection> OnScreenPad::usbConnect(const platform::PadUsbDevice& device,
                                                                 bool exclusiveLock)
{
    if (device.path != kDevicePath)
        throw platform::PadError(QStringLiteral("No such pad is attached."));
    if (m_connection && (m_exclusive || exclusiveLock))
        throw platform::PadError(QStringLiteral("The signature pad is in use."));
    auto c = std::make_unique<Connection>(*this);
    m_connection = c.get();
    m_exclusive = exclusiveLock;
    showWindow();
    return c;
}

void OnScreenPad::setDocument(MainWindowHost* document)
{
    m_document = document;
    if (document)
        document->keepClearOf(&window());
}

void OnScreenPad::giveBackKeyboard()
{
    if (m_document && m_document->isVisible())
        m_document->activateWindow();
    else if (m_anchor && m_anchor->isVisible())
        const_cast<QWidget*>(m_anchor.data())->activateWindow();
}

void OnScreenPad::placeUnderDocument()
{
    OnScreenPadWindow& w = window();
    const QRect room = m_document->displayRoom();
    if (!room.isValid())
        return;
    // The frames the window manager adds; before the first show, a title bar and borders' worth.
    const auto frameOf = [](const QWidget& window) {
        const QSize frame = window.frameGeometry().size() - window.size();
        return frame.isEmpty() ? QSize(8, 31) : frame;
    };
    const QSize padFrame = frameOf(w), documentFrame = frameOf(*m_document);
    // The document's text whole above the pad: its frame, its lines and, when
    // the document is wider than the display, the scroll bar under them.
    const int bar = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool sideways = m_document->form().width() + documentFrame.width() + bar > room.width();
    const int scrollBar = sideways ? bar : 0;
    const int text = documentFrame.height() + m_document->textBottom() + 2 + scrollBar;
    const auto& cap = kCapability;
    const double across = double(room.width() - padFrame.width()) / cap.screenWidth;
    const double down = double(room.height() - text - padFrame.height()) / cap.screenHeight;
    const double scale = std::clamp(std::min(across, down), std::min(kSmallestScale, across), 1.0);
    w.setFixedSize(QSize(int(cap.screenWidth * scale), int(cap.screenHeight * scale)).expandedTo(QSize(1, 1)));
    // At the foot of the display, under the middle of the main window.
    const QSize outer = w.size() + padFrame;
    const int middle = m_anchor ? m_anchor->frameGeometry().center().x() : room.center().x();
    const int x = std::clamp(middle - outer.width() / 2, room.left(),
                             std::max(room.left(), room.right() + 1 - outer.width()));
    w.move(x, std::max(room.top(), room.bottom() + 1 - outer.height()));
}

void OnScreenPad::showWindow()
{
    OnScreenPadWindow& w = window();
    if (m_document) {
        placeUnderDocument();
        const bool first = !w.isVisible();
        w.show();
        if (first)
            placeUnderDocument(); // the frame is known once shown
        m_document->refit();
    } else if (!w.isVisible() && m_anchor) {
        // A screen smaller than the pad's shows the whole pad smaller.
        const QScreen* s = m_anchor->screen();
        if (s)
            w.fitWithin(s->availableGeometry());
        centreOn(w, *m_anchor);
        w.show();
        if (const QSize was = w.size(); s && (w.fitWithin(s->availableGeometry()), w.size() != was))
            centreOn(w, *m_anchor); // the frame is known once shown
    }
    w.show();
    w.raise();
    w.activateWindow();
    // The launcher brings the document to the front next: the pad comes back above it, with the keyboard,
    // and under the document's text as the page operation left it.
    QTimer::singleShot(0, &w, [this, &w] {
        if (!w.isVisible())
            return;
        if (m_document && m_document->isVisible()) {
            placeUnderDocument();
            m_document->refit();
        }
        w.raise();
        w.activateWindow();
    });
}

} // namespace gui
