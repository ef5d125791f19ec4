/*
 * Replaces the display in tests: boxes and balloons become list entries, and questions and file
 * choosers take the next reply from a queue. Calls that would show or wait for something on a
 * display hold a ui::Dispatcher::Waiting until they return. Time stands still until a test or
 * pause() advances the fake clock, which then calls advanceTo() to run the timers held in m_due.
 * Scripts must be queued before the action that uses them, in the order it asks.
 */
#include "headlessdesktop.h"

#include "ui/balloon.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

namespace testsupport {

HeadlessDesktop::HeadlessDesktop()
{
    m_clock.setListener([this](const QDateTime& target) { advanceTo(target); });
}

HeadlessDesktop::~HeadlessDesktop()
{
    // m_due is destroyed before m_clock, so the listener is dropped first, while everything it
    // reaches still exists.
    m_clock.setListener({});
}

std::vector<ShownMessage> HeadlessDesktop::messagesOf(ui::MessageKind kind) const
{
    std::vector<ShownMessage> out;
    for (const auto& m : m_messages)
        if (m.kind == kind)
            out.push_back(m);
    return out;
}

QStringList HeadlessDesktop::messageTexts() const
{
    QStringList out;
    for (const auto& m : m_messages)
        out.append(m.text);
    return out;
}

QStringList HeadlessDesktop::errors() const
{
    QStringList out;
    for (const auto& m : m_messages)
        if (m.kind == ui::MessageKind::Error)
            out.append(m.text);
    return out;
}

void HeadlessDesktop::balloonShown(const ui::BalloonHint& balloon)
{
    m_balloons.push_back({balloon.target() ? balloon.target()->name() : QString(), balloon.title(), balloon.lines(),
                          m_clock.now()});
}

void HeadlessDesktop::message(ui::MessageKind kind, const QString& caption, const QString& text)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    // The two nullopt mark a plain message: nothing was answered and no default button was named.
    m_messages.push_back({kind, caption.isEmpty() ? title() : caption, text, std::nullopt, std::nullopt});
}

ui::Answer HeadlessDesktop::ask(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons)
{
    return asked(kind, caption, text, buttons, std::nullopt);
}

ui::Answer HeadlessDesktop::askWithDefault(ui::MessageKind kind, const QString& caption, const QString& text,
                                           ui::Buttons buttons, ui::Answer enterPresses)
{
    return asked(kind, caption, text, buttons, enterPresses);
}

namespace {

/** The button a box of these buttons gives Enter when it is told none: its first. */
ui::Answer firstButton(ui::Buttons buttons)
{
    switch (buttons) {
    case ui::Buttons::Ok:
    case ui::Buttons::OkCancel: return ui::Answer::Ok;
    case ui::Buttons::YesNo:
    case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
    case ui::Buttons::RetryCancel: return ui::Answer::Retry;
    case ui::Buttons::AbortRetryIgnore: return ui::Answer::Abort;
    }
    return ui::Answer::Ok;
}

} // namespace

ui::Answer HeadlessDesktop::asked(ui::MessageKind kind, const QString& caption, const QString& text,
                                  ui::Buttons buttons, std::optional<ui::Answer> enterPresses)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    // Without a script the test fails but the code under test still gets a reply: Ok for a lone Ok
    // button, Cancel for OkCancel and RetryCancel, otherwise No.
    ui::Answer a = buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    if (m_answers.empty()) {
        ADD_FAILURE() << "HeadlessDesktop: question with no scripted answer: " << text.toStdString();
        if (buttons == ui::Buttons::OkCancel || buttons == ui::Buttons::RetryCancel)
            a = ui::Answer::Cancel;
    } else {
        // An empty entry means Enter. On a YesNo box Enter gives Yes when no default was named,
        // and No when askWithDefault named No.
        a = m_answers.front().value_or(enterPresses.value_or(firstButton(buttons)));
        m_answers.pop_front();
    }
    m_messages.push_back({kind, caption.isEmpty() ? title() : caption, text, a, enterPresses});
    return a;
}

std::optional<QString> HeadlessDesktop::openFile(const QString& caption, const QString&, const QString&)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    if (m_files.empty()) {
        ADD_FAILURE() << "HeadlessDesktop: file chooser \"" << caption.toStdString() << "\" with no scripted file";
        return std::nullopt;
    }
    const bool cancelled = !m_files.front().has_value();
    // The path is copied before pop_front() destroys the entry it sits in.
    const QString path = cancelled ? QString() : *m_files.front();
    m_files.pop_front();
    if (cancelled)
        return std::nullopt;
    return path;
}

std::optional<QString> HeadlessDesktop::saveFile(const QString& caption, const QString& filter, const QString& folder)
{
    // Open and save choosers share one queue, so chooseFile() calls must follow the order in which
    // choosers of either kind appear.
    return openFile(caption, filter, folder);
}

void HeadlessDesktop::runRepaintScript()
{
    // The list is emptied before it runs: a function that repaints again does not start the script
    // over, and one that calls duringRepaint() queues for the next repaint without disturbing this
    // loop.
    auto script = std::move(m_repaintScript);
    m_repaintScript.clear();
    for (auto& f : script)
        f();
}

void HeadlessDesktop::processMessages()
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    ++m_repaints;
    runRepaintScript();
}

void HeadlessDesktop::pause(int milliseconds)
{
    ui::Dispatcher::Waiting waiting(dispatcher());
    ++m_repaints;
    runRepaintScript();
    // The scripted input has already run at the old time; the timers due within the pause run now.
    m_clock.advance(milliseconds);
}

void HeadlessDesktop::timerChanged(ui::Timer& timer)
{
    // Each call counts a full interval from now. An interval of 0 is kept out because such a timer
    // would stay due forever in advanceTo().
    if (timer.enabled() && timer.interval() > 0)
        m_due[&timer] = m_clock.now().addMSecs(timer.interval());
    else
        m_due.erase(&timer);
}

void HeadlessDesktop::timerRemoved(ui::Timer& timer)
{
    m_due.erase(&timer);
}

void HeadlessDesktop::advanceTo(const QDateTime& target)
{
    for (;;) {
        // The earliest timer is searched for afresh each round, since a tick may add, change or
        // remove entries. Timers of 2 and 3 seconds started together and advanced by 6 tick at 2,
        // 3, 4, 6 and 6.
        auto next = m_due.end();
        for (auto it = m_due.begin(); it != m_due.end(); ++it)
            if (it->second <= target && (next == m_due.end() || it->second < next->second))
                next = it;
        if (next == m_due.end())
            return;
        ui::Timer* t = next->first;
        m_clock.set(next->second);
        // The next due time is stored before the tick, which may erase this entry or pause and
        // re-enter this loop; next must not be used afterwards.
        next->second = next->second.addMSecs(t->interval());
        t->tick();
    }
}

} // namespace testsupport
