#pragma once
// A desktop that shows nothing and never waits: a benchmark measures its
// work, not a window.

#include "platform/clock.h"
#include "ui/desktop.h"

namespace bench {

class QuietDesktop final : public ui::Desktop
{
public:
    void message(ui::MessageKind, const QString&, const QString&) override {}
    ui::Answer ask(ui::MessageKind, const QString&, const QString&, ui::Buttons) override { return ui::Answer::Ok; }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return {}; }
    void processMessages() override {}
    void pause(int) override {}
    platform::Clock& clock() override { return m_clock; }
    void openWithProgram(const QString&) override {}
    void openUrl(const QString&) override {}
    void quit() override {}
    void timerChanged(ui::Timer&) override {}
    void timerRemoved(ui::Timer&) override {}

private:
    platform::SystemClock m_clock;
};

} // namespace bench
