#include "gui/mainwindowhost.h"

#include "gui/renderer.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace gui {

MainWindowHost::MainWindowHost(ui::Form& form, QWidget* parent) : QMainWindow(parent), m_form(form)
{
    setObjectName(form.name());
    auto* client = new QWidget;
    setCentralWidget(client);
    m_renderer = std::make_unique<Renderer>(form, client);
    // The renderer observes the form; wrap its observer to also follow the window's own properties.
    form.observe([this](ui::Control&, ui::Change w) {
        switch (w) {
        case ui::Change::Destroyed:
            return;
        case ui::Change::Visible: // a second window is shown and hidden by the program
            if (m_form.visible() && !isVisible() && m_anchor)
                centreOn(*this, *m_anchor);
            setVisible(m_form.visible());
            return;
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
    formChanged();
}

MainWindowHost::~MainWindowHost()
{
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
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width() + 1)));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1)));
    }
    window.move(at);
}

void MainWindowHost::formChanged()
{
    setWindowTitle(m_form.caption());
    if (m_form.hasPosition()) {
        centralWidget()->setFixedSize(m_form.width(), m_form.height());
        adjustSize();
    }
    if (m_centred != m_form.centreRequests()) {
        m_centred = m_form.centreRequests();
        if (const QScreen* s = screen()) {
            const QRect room = s->availableGeometry();
            move(room.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
    }
    if (bool(windowFlags() & Qt::WindowCloseButtonHint) != m_form.closeEnabled()) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowCloseButtonHint, m_form.closeEnabled());
        if (shown)
            show();
    }
    if (!m_menuShown || m_shownMenu != m_form.menu()) {
        // A window with no menu yet makes no bar: a hidden one still cost the style's icons at start-up.
        if (m_form.menu() || menuWidget())
            m_renderer->showMenu(m_form.menu(), menuBar());
        m_shownMenu = m_form.menu();
        m_menuShown = true;
    }
    if (m_form.cursor() == ui::Cursor::HourGlass)
        centralWidget()->setCursor(Qt::WaitCursor);
    else
        centralWidget()->unsetCursor();
    QFont f = font();
    if (!m_form.fontName().isEmpty())
        f.setFamily(m_form.fontName());
    f.setPointSize(m_form.effectiveFontSize());
    centralWidget()->setFont(f);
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
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    app.setFont(f);
    // The signature window's font.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

} // namespace gui
