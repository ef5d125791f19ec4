#pragma once

#include "platform/clock.h"
#include "ui/desktop.h"

#include <QHash>

#include <optional>
#include <vector>

class QTimer;

namespace gui {

/**
 * The desktop of the real program: Qt message boxes and file dialogs, the
 * system clock, pauses and repaints that process Qt's events (during which
 * the dispatcher refuses operator input and holds timer ticks), and one
 * QTimer per ui::Timer.
 */
class GuiDesktop final : public ui::Desktop
{
public:
    GuiDesktop();
    ~GuiDesktop() override;

    void message(ui::MessageKind kind, const QString& caption, const QString& text) override;
    ui::Answer ask(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons) override;
    ui::Answer askWithDefault(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons,
                              ui::Answer enterPresses) override;
    std::optional<QString> openFile(const QString& caption, const QString& filter, const QString& folder) override;
    std::optional<QString> saveFile(const QString& caption, const QString& filter, const QString& folder) override;
    void processMessages() override;
    void pause(int milliseconds) override;
    platform::Clock& clock() override { return m_clock; }
    void openWithProgram(const QString& path) override;
    void openUrl(const QString& url) override;
    void quit() override;
    bool quitRequested() const override { return m_quit; }
    void timerChanged(ui::Timer& timer) override;
    void timerRemoved(ui::Timer& timer) override;
    /** The primary screen's geometry. */
    QSize displaySize() const override;

    /**
     * From now until releaseTimers(), the timers that tell of themselves are
     * only noted, not given a QTimer: the model of the screens is built on a
     * thread of its own while the application starts, and a QTimer belongs to
     * the thread that makes it. Only that one thread may tell of timers
     * meanwhile.
     */
    void holdTimers();
    /** On the GUI thread, once the model is built: every noted timer gets its QTimer, as it would have. */
    void releaseTimers();

    /** The QTimer that runs this control's ticks, or null before the control has told of itself. */
    const QTimer* qtTimerOf(const ui::Timer& timer) const { return m_timers.value(const_cast<ui::Timer*>(&timer)); }

private:
    /** The message box, its default button the one named, or the style's choice. */
    ui::Answer show(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons,
                    std::optional<ui::Answer> enterPresses);
    platform::SystemClock m_clock;
    QHash<ui::Timer*, QTimer*> m_timers;
    bool m_holding = false;
    std::vector<ui::Timer*> m_held; // in the order they told of themselves
    bool m_quit = false;
};

} // namespace gui
