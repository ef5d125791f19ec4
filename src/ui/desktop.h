#pragma once

#include "platform/clock.h"
#include "ui/control.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class BalloonHint;
class Desktop;
class Timer;

/**
 * Runs every event. The outermost event is an "action": a failure inside it
 * (any std::exception, such as a failing statement or file operation) ends
 * the action and shows the standard error message (the exception's message
 * in an error box). Effects made before the failure stay. An action is
 * started by operator input, by a timer's tick or by code.
 *
 * - Events raised by code inside an action run inline (failures propagate to
 *   the action).
 * - Operator input can arrive during an action only while it lets the
 *   window repaint, pauses or shows a dialog. During an operator's action (or
 *   one started by code) it is refused: a second click on a running button
 *   does nothing.
 * - During a timer's action it is kept instead, in arrival order: the
 *   control (guarded: a control destroyed meanwhile drops it) and a copy of
 *   the input's values. When the timer's action ends, the kept inputs run one
 *   by one, each as an operator's action of its own, with the top-level
 *   checks made then (a control the tick hid or disabled refuses its input).
 *   Once the desktop has been asked to quit (a forced log-off), kept input is
 *   dropped.
 * - A timer tick that falls due while an action runs waits until the action
 *   (and the input kept during it) has ended, then runs once. A tick never
 *   runs inside an action.
 * - Activity: the hook (empty by default) is called when text is typed or
 *   a key is pressed in a text box (an edit box, a memo or rich edit, a
 *   drop-down list's text), whether the input runs or is kept, and when any
 *   other input is kept. The main window resets its idle counter there.
 */
class Dispatcher
{
public:
    explicit Dispatcher(Desktop& desktop) : m_desktop(desktop) {}

    /**
     * Operator input on a control: runs it, keeps it (see the class comment)
     * or refuses it. At top level, input on a hidden or disabled control is
     * refused when `needsEnabled`; called by code inside an action it runs
     * inline, as the toolkit's Click() does. `typing`: text typed or a key
     * pressed in a text box, which counts as activity.
     */
    Input operatorInput(Control& control, std::function<void()> fn, bool needsEnabled, bool typing);
    /** Runs operator input on no control; false when it was refused because an action is waiting in a nested loop. */
    bool operatorInput(const std::function<void()>& fn);
    /** Runs an event raised by code: inline within an action, else as an action. */
    void fire(const std::function<void()>& fn);
    /**
     * Runs an event the toolkit raises to ask for an answer (a calendar's
     * month information), inline within an action, else as an action. A
     * failure shows the standard error message there and then, also within
     * an action, which goes on: false.
     */
    bool answer(const std::function<void()>& fn);
    /** A timer falls due. */
    void tick(Timer& timer);
    /** A timer is going away: forget its pending tick. */
    void forget(Timer& timer);

    /** Called for the operator's activity (see the class comment); empty for none. */
    void setActivityHook(std::function<void()> hook) { m_activity = std::move(hook); }

    /** True while an action runs. */
    bool busy() const { return m_depth > 0; }
    /** True while a running action lets the window repaint, pauses or shows a dialog. */
    bool waiting() const { return m_waiting > 0; }
    /** Operator inputs kept during the running timer's action, still to run. */
    int keptInputs() const { return int(m_kept.size()); }

    /** Held by the desktop around processMessages, pauses and dialogs. */
    class Waiting
    {
    public:
        explicit Waiting(Dispatcher& d) : m_d(d) { ++m_d.m_waiting; }
        ~Waiting() { --m_d.m_waiting; }
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        Dispatcher& m_d;
    };

private:
    enum class Origin { Operator, Timer, Code };
    struct Kept
    {
        std::weak_ptr<const void> life;
        Control* control;
        std::function<void()> run;
        bool needsEnabled;
    };
    void action(Origin origin, const std::function<void()>& fn);
    /** Runs fn; a failure shows the standard error message: false. */
    bool guarded(const std::function<void()>& fn);
    /** After the outermost action: the kept inputs, then the ticks that fell due. */
    void drain();
    void runKept(const Kept& k);
    void activity();
    Desktop& m_desktop;
    int m_depth = 0, m_waiting = 0;
    Origin m_origin = Origin::Code;
    bool m_draining = false;
    std::vector<Timer*> m_pending;
    std::deque<Kept> m_kept;
    std::function<void()> m_activity;
};

enum class MessageKind { Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

/**
 * The desktop service: everything the screens ask of the window system other
 * than their controls. The GUI shows Qt dialogs and runs on the system clock;
 * tests use HeadlessDesktop (tests/support), which records and scripts.
 */
class Desktop
{
public:
    Desktop() : m_dispatcher(*this) {}
    virtual ~Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    Dispatcher& dispatcher() { return m_dispatcher; }

    /** The caption of plain messages and of the standard error message. */
    const QString& title() const { return m_title; }
    void setTitle(const QString& t) { m_title = t; }

    /** A message box with an OK button. An empty caption shows the title. */
    virtual void message(MessageKind kind, const QString& caption, const QString& text) = 0;
    /** A message box with a choice of buttons; returns the button pressed. */
    virtual Answer ask(MessageKind kind, const QString& caption, const QString& text, Buttons buttons) = 0;
    void information(const QString& text, const QString& caption = {}) { message(MessageKind::Information, caption, text); }
    void warning(const QString& text, const QString& caption = {}) { message(MessageKind::Warning, caption, text); }
    void error(const QString& text, const QString& caption = {}) { message(MessageKind::Error, caption, text); }
    /**
     * As ask, naming the button that Enter presses (the box's default). By
     * default as ask, whose Enter presses the first button.
     */
    virtual Answer askWithDefault(MessageKind kind, const QString& caption, const QString& text, Buttons buttons,
                                  Answer enterPresses)
    {
        (void)enterPresses;
        return ask(kind, caption, text, buttons);
    }
    /** A yes/no question; true for yes. */
    bool question(const QString& text, const QString& caption = {})
    {
        return ask(MessageKind::Question, caption, text, Buttons::YesNo) == Answer::Yes;
    }
    /** A yes/no question whose Yes loses work: Enter answers No. True for yes. */
    bool questionDefaultNo(const QString& text, const QString& caption = {})
    {
        return askWithDefault(MessageKind::Question, caption, text, Buttons::YesNo, Answer::No) == Answer::Yes;
    }
    /** The standard error message of a failed action. */
    void standardError(const QString& text) { message(MessageKind::Error, m_title, text); }

    /**
     * Open-file chooser; nullopt when cancelled. `filter` as Qt writes it
     * ("Text files (*.txt *.csv)"), `folder` the starting folder.
     */
    virtual std::optional<QString> openFile(const QString& caption, const QString& filter = {},
                                            const QString& folder = {}) = 0;
    virtual std::optional<QString> saveFile(const QString& caption, const QString& filter = {},
                                            const QString& folder = {}) = 0;

    /** "Let the window repaint": the window redraws and the clock moves; no operator input is taken. */
    virtual void processMessages() = 0;
    /** Waits so long while the window keeps repainting (the one- and two-second pauses of long actions). */
    virtual void pause(int milliseconds) = 0;
    virtual platform::Clock& clock() = 0;
    /** Opens a file with its program (the shell's "open"). */
    virtual void openWithProgram(const QString& path) = 0;
    /** Opens a web address with the workstation's browser (never through a command line). */
    virtual void openUrl(const QString& url) = 0;
    /** Ends the program once the current action has ended. */
    virtual void quit() = 0;
    /** True once quit() has been called: input kept during the running tick is dropped. */
    virtual bool quitRequested() const { return false; }

    /** A timer's interval or enabled state changed (or it was made): (re)start its count. */
    virtual void timerChanged(Timer& timer) = 0;
    /** A timer is being destroyed. */
    virtual void timerRemoved(Timer& timer) = 0;

    /**
     * The primary display's full size in pixels (the whole screen, not its
     * work area), read afresh at each call: the screen layout follows it.
     */
    virtual QSize displaySize() const = 0;

    /** A balloon hint was shown (the GUI draws it from the control; tests record it). */
    virtual void balloonShown(const BalloonHint& balloon) { (void)balloon; }

private:
    Dispatcher m_dispatcher;
    QString m_title = QStringLiteral("Brannock");
};

} // namespace ui
