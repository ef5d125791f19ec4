#pragma once
// A desktop that shows nothing and never waits: a benchmark measures its
// work, not a window.

#include "platform/clock.h"
#include "ui/desktop.h"

#include <QSize>

namespace bench {

class QuietDesktop final : public ui::Desktop
{
public:
    void message(ui::MessageKind, const QString&, const QString&) override {}
    ui::Answer ask(ui::MessageKind, const QString&, const QString&, ui::Buttons) override { return ui::Answer::Ok; }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return {}; }
    void processMessages() override {}
    void pause(int milliseconds) override
    {
        ++m_pauses;
        m_pausedMs += milliseconds;
    }
    /** The pauses asked for, and their milliseconds as the caller asked them (none waited). */
    int pauses() const { return m_pauses; }
    qint64 pausedMs() const { return m_pausedMs; }
    platform::Clock& clock() override { return m_clock; }
    void openWithProgram(const QString&) override {}
    void openUrl(const QString&) override {}
    void quit() override {}
    void timerChanged(ui::Timer&) override {}
    void timerRemoved(ui::Timer&) override {}
    /** A display of the design layout: the benchmarks measure the screens as they are drawn at 800 x 600. */
    QSize displaySize() const override { return {800, 600}; }

private:
    platform::SystemClock m_clock;
    int m_pauses = 0;
    qint64 m_pausedMs = 0;
};

} // namespace bench
