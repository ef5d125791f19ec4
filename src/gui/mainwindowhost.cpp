/*
 * Keeps a QMainWindow in step with a ui::Form. The constructor gives a client widget to a Renderer
 * and observes the form: visibility and order changes act on the window directly, and the rest go
 * through formChanged, which copies the form's state again. A window with an anchor is also fitted
 * to the screen: room() takes the display's area less the window to keep clear of, and fitInRoom()
 * moves the client into a scroll area when it is larger than that. The client is either the
 * central widget itself, with m_scroll null, or the widget inside m_scroll.
 */
#include "gui/mainwindowhost.h"

#include "gui/renderer.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <functional>

namespace gui {

MainWindowHost::MainWindowHost(ui::Form& form, QWidget* parent) : QMainWindow(parent), m_form(form)
{
    setObjectName(form.name());
    m_client = new QWidget;
    setCentralWidget(m_client);
    m_renderer = std::make_unique<Renderer>(form, m_client);
    // The renderer observes the form; wrap its observer to also follow the window's own properties.
    form.observe([this](ui::Control&, ui::Change w) {
        switch (w) {
        case ui::Change::Destroyed:
            return;
        case ui::Change::Visible: // a second window is shown and hidden by the program
            if (m_form.visible() && !isVisible()) {
                // Fitted before it is centred, because centreOn works from the window's size.
                fitInRoom();
                if (m_anchor)
                    centreOn(*this, *m_anchor);
            }
        {
            // Read before the window is hidden, since a hidden window is no longer the active one.
            const bool wasActive = isActiveWindow();
            setVisible(m_form.visible());
            if (isVisible())
                fitInRoom();
            // Closed: the window beneath is the active one again, its focus where it was.
            else if (m_anchor && m_anchor->isVisible() && (wasActive || !QApplication::activeWindow()))
                const_cast<QWidget*>(m_anchor.data())->activateWindow();
            return;
        }
        case ui::Change::Order: // brought to the front
            if (isVisible()) {
                raise();
                activateWindow();
            }
            return;
        default:
            formChanged();
        }
    });
    // The observer hears only of later changes, so the form's present state is taken over here.
    formChanged();
}

MainWindowHost::~MainWindowHost()
{
    // The observer holds this window's address and must not be called after it is gone. The form
    // has to outlive the window for this call.
    m_form.observe({});
}

QWidget* MainWindowHost::widgetOf(const QString& controlName) const
{
    if (ui::Control* c = m_form.findControl(controlName))
        return m_renderer->widget(*c);
    return nullptr;
}

void centreOn(QWidget& window, const QWidget& anchor)
{
    const QRect over = anchor.frameGeometry();
    const QSize size = window.frameGeometry().size();
    QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen* screen = anchor.screen()) {
        const QRect room = screen->availableGeometry();
        // QRect's right edge is inclusive, hence the + 1: in a room from 0 to 1023 a window 400
        // wide goes no further right than 624. For one 1200 wide the limit would be -176; the
        // inner max raises it to the room's left, so the upper bound never falls below the lower
        // one.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width() + 1)));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1)));
    }
    window.move(at);
}

void MainWindowHost::formChanged()
{
    setWindowTitle(m_form.caption());
    if (m_form.hasPosition()) {
        m_client->setFixedSize(m_form.width(), m_form.height());
        adjustSize();
        fitInRoom();
    }
    // Requests are counted, so each new count moves the window once and other changes leave it
    // where the operator put it.
    if (m_centred != m_form.centreRequests()) {
        m_centred = m_form.centreRequests();
        if (const QScreen* s = screen()) {
            const QRect room = s->availableGeometry();
            move(room.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
    }
    if (bool(windowFlags() & Qt::WindowCloseButtonHint) != m_form.closeEnabled()) {
        // Qt hides a window whose flags change, so one that was showing has to be shown again.
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowCloseButtonHint, m_form.closeEnabled());
        if (shown)
            show();
    }
    // m_shownMenu starts as null, the same as a form without a menu; m_menuShown tells the first
    // call apart from that.
    if (!m_menuShown || m_shownMenu != m_form.menu()) {
        // A window with no menu yet makes no bar: a hidden one still cost the style's icons at start-up.
        if (m_form.menu() || menuWidget())
            m_renderer->showMenu(m_form.menu(), menuBar());
        m_shownMenu = m_form.menu();
        m_menuShown = true;
    }
    if (m_form.cursor() == ui::Cursor::HourGlass)
        m_client->setCursor(Qt::WaitCursor);
    else
        m_client->unsetCursor();
    QFont f = font();
    if (!m_form.fontName().isEmpty())
        f.setFamily(m_form.fontName());
    f.setPointSize(m_form.effectiveFontSize());
    m_client->setFont(f);
}

void MainWindowHost::keepClearOf(const QWidget* other)
{
    m_clearOf = other;
}

int MainWindowHost::textBottom() const
{
    int bottom = 0;
    const std::function<void(const ui::Control&, int)> walk = [&](const ui::Control& parent, int top) {
        for (const ui::Control* c : parent.children()) {
            if (!c->visible() || !c->hasPosition())
                continue;
            // Tops are relative to the parent and are added up on the way down: a label at 10, 13
            // high, in a container at 40 reaches 63. A hidden container is skipped with everything
            // in it.
            if (dynamic_cast<const ui::Label*>(c) && !c->caption().trimmed().isEmpty())
                bottom = std::max(bottom, top + c->top() + c->height());
            walk(*c, top + c->top());
        }
    };
    walk(m_form, 0);
    return bottom;
}

QRect MainWindowHost::room() const
{
    QRect area = displayRoom();
    if (m_clearOf && m_clearOf->isVisible() && area.isValid()) {
        const QRect other = m_clearOf->frameGeometry();
        // With the room from 0 to 767 and the other window at 500, the room ends at 499. A window
        // that starts at or above the room's top leaves nothing over it, so the room then stays
        // whole.
        if (other.top() > area.top())
            area.setBottom(std::min(area.bottom(), other.top() - 1));
    }
    return area;
}

QRect MainWindowHost::displayRoom() const
{
    const QScreen* s = m_anchor && m_anchor->screen() ? m_anchor->screen() : screen();
    if (!s)
        return {};
    const QSize display = m_form.desktop().displaySize();
    if (display.isValid() && display != s->geometry().size())
        return QRect(s->geometry().topLeft(), display); // a desktop that names a display of its own
    return s->availableGeometry();
}

void MainWindowHost::fitInRoom()
{
    // The main window is laid out for the display by the program itself; a second window is fitted here.
    const QRect area = room();
    if (!m_anchor || !area.isValid())
        return;
    // The frame the window manager adds; before the first show, a title bar and borders' worth.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        frame = QSize(8, 31);
    // isHidden rather than isVisible: before the first show the bar is not yet visible, but its
    // height must already count.
    const int menu = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    const QSize fits(area.width() - frame.width(), area.height() - frame.height() - menu);
    const QSize want = m_client->size();
    const bool scroll = want.width() > fits.width() || want.height() > fits.height();
    if (scroll && !m_scroll) {
        // Taken out first, because setCentralWidget deletes the widget it replaces and the client
        // must live on.
        takeCentralWidget();
        m_scroll = new QScrollArea;
        m_scroll->setObjectName(m_form.name() + QStringLiteral("_scroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidget(m_client);
        setCentralWidget(m_scroll);
    } else if (!scroll && m_scroll) {
        // The client is taken back before the scroll area is deleted, which would delete its
        // widget too.
        m_scroll->takeWidget();
        setCentralWidget(m_client); // the scroll area goes
        m_scroll = nullptr;
    }
    if (m_scroll) {
        // Room for the scroll bar of one direction, where the other then needs none.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // With 792 x 569 free and a bar of 16, a form of 700 x 700 gets an area of 716 x 569: the
        // extra 16 keep the upright bar from covering the form and calling up a sideways one.
        QSize size = want;
        if (want.height() > fits.height())
            size.rwidth() += bar;
        if (want.width() > fits.width())
            size.rheight() += bar;
        m_scroll->setFixedSize(size.boundedTo(fits));
    }
    adjustSize();
    if (!isVisible())
        return;
    // Shown: wholly within the room.
    const QRect now = frameGeometry();
    QPoint at = now.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - now.width() + 1)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - now.height() + 1)));
    if (at != now.topLeft())
        move(at);
}

void MainWindowHost::closeEvent(QCloseEvent* event)
{
    if (!m_form.closeEnabled()) {
        event->ignore(); // the close box does nothing
        return;
    }
    m_form.desktop().dispatcher().operatorInput([this] {
        if (m_form.onClose)
            m_form.onClose();
    });
    event->accept();
}

void setupApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Brannock"));
    QApplication::setApplicationVersion(QStringLiteral("1.8.1.5"));
    // formChanged starts from the window's font, so a form that names no font is shown in this
    // one.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    app.setFont(f);
    // The signature window's font.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

} // namespace gui
