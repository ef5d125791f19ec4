/*
 * Carries out the program's desktop requests with Qt: message boxes, file choosers, pauses,
 * opening files and addresses, and timers. The calls here that run Qt events themselves first put
 * a Waiting on the dispatcher, which lasts until they return. Each ui::Timer is matched by a
 * QTimer in m_timers, which timerChanged() brings in line with the control's settings. Between
 * holdTimers() and releaseTimers() the controls are only collected in m_held, and the release
 * replays them in order.
 */
#include "gui/guidesktop.h"

#include "ui/controls.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace gui {

namespace {
QMessageBox::Icon icon(ui::MessageKind k)
{
    switch (k) {
    case ui::MessageKind::Information: return QMessageBox::Information;
    case ui::MessageKind::Warning: return QMessageBox::Warning;
    case ui::MessageKind::Error: return QMessageBox::Critical;
    case ui::MessageKind::Question: return QMessageBox::Question;
    }
    // Reached only by a value that is none of the kinds above.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(ui::Buttons b)
{
    switch (b) {
    case ui::Buttons::Ok: return QMessageBox::Ok;
    case ui::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case ui::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case ui::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case ui::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case ui::Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(ui::Answer a)
{
    switch (a) {
    case ui::Answer::Ok: return QMessageBox::Ok;
    case ui::Answer::Cancel: return QMessageBox::Cancel;
    case ui::Answer::Yes: return QMessageBox::Yes;
    case ui::Answer::No: return QMessageBox::No;
    case ui::Answer::Retry: return QMessageBox::Retry;
    case ui::Answer::Abort: return QMessageBox::Abort;
    case ui::Answer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

// Takes an int because that is what exec() returns; a result not listed counts as Ok.
ui::Answer answerOf(int b)
{
    switch (b) {
    case QMessageBox::Yes: return ui::Answer::Yes;
    case QMessageBox::No: return ui::Answer::No;
    case QMessageBox::Cancel: return ui::Answer::Cancel;
    case QMessageBox::Retry: return ui::Answer::Retry;
    case QMessageBox::Abort: return ui::Answer::Abort;
    case QMessageBox::Ignore: return ui::Answer::Ignore;
    default: return ui::Answer::Ok;
    }
}
} // namespace

GuiDesktop::GuiDesktop() = default;

GuiDesktop::~GuiDesktop()
{
    // The QTimers have no parent, so nothing else deletes them.
    qDeleteAll(m_timers);
}

void GuiDesktop::message(ui::MessageKind kind, const QString& caption, const QString& text)
{
    ask(kind, caption, text, ui::Buttons::Ok);
}

ui::Answer GuiDesktop::ask(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons)
{
    return show(kind, caption, text, buttons, std::nullopt);
}

ui::Answer GuiDesktop::askWithDefault(ui::MessageKind kind, const QString& caption, const QString& text,
                                      ui::Buttons buttons, ui::Answer enterPresses)
{
    return show(kind, caption, text, buttons, enterPresses);
}

ui::Answer GuiDesktop::show(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons,
                            std::optional<ui::Answer> enterPresses)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    // The box belongs to the window active now, or to none when no window of the program is
    // active.
    QMessageBox box(icon(kind), caption.isEmpty() ? title() : caption, text, buttonsOf(buttons),
                    QApplication::activeWindow());
    // Qt ignores a default that is not among the box's buttons.
    if (enterPresses)
        box.setDefaultButton(buttonOf(*enterPresses));
    return answerOf(box.exec());
}

std::optional<QString> GuiDesktop::openFile(const QString& caption, const QString& filter, const QString& folder)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
    // Qt reports a cancelled dialog as an empty name; callers get no value instead.
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> GuiDesktop::saveFile(const QString& caption, const QString& filter, const QString& folder)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

void GuiDesktop::processMessages()
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    QCoreApplication::sendPostedEvents();
    // Handles what is pending and returns without waiting for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void GuiDesktop::pause(int milliseconds)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    QEventLoop loop;
    // A negative time counts as zero, which still gives the loop a turn. The timer can be set
    // before exec() because it fires only once the loop runs.
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

void GuiDesktop::openWithProgram(const QString& path)
{
    // fromLocalFile() keeps characters such as "#" or "%" in a path from being read as parts of an
    // address.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw std::runtime_error(("Cannot open " + path.toStdString()));
}

void GuiDesktop::openUrl(const QString& url)
{
    // In strict mode a malformed address gives an invalid QUrl, which openUrl() refuses, so it
    // ends in the exception too.
    if (!QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)))
        throw std::runtime_error(("Cannot open " + url.toStdString()));
}

void GuiDesktop::quit()
{
    // exit(), not quit(): quit() first asks every window to close, and the
    // main window, whose close box does nothing, would refuse and keep the
    // program running.
    m_quit = true;
    // Queued, so the caller finishes its work first, and a request made before the application's
    // loop starts is not lost. quitRequested() is already true meanwhile.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void GuiDesktop::holdTimers()
{
    m_holding = true;
}

void GuiDesktop::releaseTimers()
{
    // Cleared before the replay, or timerChanged() would only note the timers again.
    m_holding = false;
    const std::vector<ui::Timer*> held = std::move(m_held);
    m_held.clear();
    for (ui::Timer* timer : held)
        timerChanged(*timer);
}

void GuiDesktop::timerChanged(ui::Timer& timer)
{
    if (m_holding) {
        // One note per timer is enough, at the place of its first change: the interval and enabled
        // state are read at the release, so later changes are included.
        if (std::find(m_held.begin(), m_held.end(), &timer) == m_held.end())
            m_held.push_back(&timer);
        return;
    }
    // A reference into the hash: an unknown timer gets a null entry, and the assignment below
    // fills that entry.
    QTimer*& q = m_timers[&timer];
    if (!q) {
        q = new QTimer;
        q->setObjectName(timer.name());
        // The connection refers to the control itself, so timerRemoved() must be called before the
        // control is destroyed; deleting the QTimer ends the connection.
        QObject::connect(q, &QTimer::timeout, [&timer] { timer.tick(); });
    }
    // Every change restarts the count from zero, even when the settings are the same.
    q->stop();
    q->setInterval(timer.interval());
    // A zero interval means a stopped timer here, whereas a QTimer at 0 would fire on each turn of
    // the event loop.
    if (timer.enabled() && timer.interval() > 0)
        q->start();
}

void GuiDesktop::timerRemoved(ui::Timer& timer)
{
    // Otherwise releaseTimers() would use a pointer to a control that is gone.
    if (m_holding)
        m_held.erase(std::remove(m_held.begin(), m_held.end(), &timer), m_held.end());
    // take() gives null for a timer that never got a QTimer, and deleting null does nothing.
    delete m_timers.take(&timer);
}

QSize GuiDesktop::displaySize() const
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return {};
}

} // namespace gui
