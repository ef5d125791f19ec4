#pragma once

#include "fakeclock.h"
#include "ui/desktop.h"

#include <deque>
#include <map>

namespace testsupport {

/** One message box or question that the headless desktop was asked to show. */
struct ShownMessage
{
    ui::MessageKind kind;
    QString caption;
    QString text;
    std::optional<ui::Answer> answer; // for questions
    std::optional<ui::Answer> enterPresses; // the default button, when the question named one
};

/** One balloon hint shown: over which control, its title and lines, and when (on the fake clock). */
struct ShownBalloon
{
    QString control;
    QString title;
    QStringList lines;
    QDateTime at;
};

/**
 * The desktop of tests: no display. It records every message and question,
 * answers questions and file choosers from scripted queues (a question or
 * chooser with nothing scripted fails the test and answers No / Cancel),
 * runs on a FakeClock and runs the timers when that clock is advanced
 * (pauses advance it). "Let the window repaint" runs the scripted operator
 * input of `duringRepaint` and nothing else; that input goes through the
 * dispatcher like any other (refused during an operator's action, kept
 * during a timer's).
 */
class HeadlessDesktop final : public ui::Desktop
{
public:
    HeadlessDesktop();
    ~HeadlessDesktop() override;

    FakeClock& fakeClock() { return m_clock; }

    // Scripts.
    void answer(ui::Answer a) { m_answers.push_back(a); }
    void answerYes() { answer(ui::Answer::Yes); }
    void answerNo() { answer(ui::Answer::No); }
    /** The next question is answered with Enter: its default button (the first button when it names none). */
    void answerEnter() { m_answers.push_back(std::nullopt); }
    /** The next open or save chooser returns this path; nullopt cancels it. */
    void chooseFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    /** Runs once at the next processMessages or pause (operator input arriving mid-action). */
    void duringRepaint(std::function<void()> f) { m_repaintScript.push_back(std::move(f)); }
    /** The display the screen layout reads; by default one that keeps the design layout. */
    void setDisplaySize(QSize size) { m_display = size; }

    // What was shown.
    const std::vector<ShownMessage>& messages() const { return m_messages; }
    std::vector<ShownMessage> messagesOf(ui::MessageKind kind) const;
    /** The texts of the error boxes shown (standard error messages among them). */
    QStringList errors() const;
    /** The error messages' texts, one a line: what a test prints when it expected none. */
    QString errorsText() const { return errors().join(QLatin1Char('\n')); }
    /** The texts of every box shown, of any kind, in order. */
    QStringList messageTexts() const;
    void clearMessages() { m_messages.clear(); }
    /** Every balloon hint shown, in order. */
    const std::vector<ShownBalloon>& balloons() const { return m_balloons; }
    const QStringList& openedFiles() const { return m_opened; }
    /** Every web address opened, in order. */
    const QStringList& openedUrls() const { return m_urls; }
    int repaints() const { return m_repaints; }

    // ui::Desktop
    void message(ui::MessageKind kind, const QString& caption, const QString& text) override;
    ui::Answer ask(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons) override;
    ui::Answer askWithDefault(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons,
                              ui::Answer enterPresses) override;
    std::optional<QString> openFile(const QString& caption, const QString& filter, const QString& folder) override;
    std::optional<QString> saveFile(const QString& caption, const QString& filter, const QString& folder) override;
    void processMessages() override;
    void pause(int milliseconds) override;
    platform::Clock& clock() override { return m_clock; }
    void openWithProgram(const QString& path) override { m_opened.append(path); }
    void openUrl(const QString& url) override { m_urls.append(url); }
    void quit() override { m_quit = true; }
    bool quitRequested() const override { return m_quit; }
    void timerChanged(ui::Timer& timer) override;
    void timerRemoved(ui::Timer& timer) override;
    void balloonShown(const ui::BalloonHint& balloon) override;
    QSize displaySize() const override { return m_display; }

private:
    ui::Answer asked(ui::MessageKind kind, const QString& caption, const QString& text, ui::Buttons buttons,
                     std::optional<ui::Answer> enterPresses);
    void advanceTo(const QDateTime& target);
    void runRepaintScript();
    FakeClock m_clock;
    std::vector<ShownMessage> m_messages;
    std::vector<ShownBalloon> m_balloons;
    std::deque<std::optional<ui::Answer>> m_answers; // nullopt: Enter
    std::deque<std::optional<QString>> m_files;
    std::vector<std::function<void()>> m_repaintScript;
    std::map<ui::Timer*, QDateTime> m_due; // enabled timers and when they fall due next
    QStringList m_opened;
    QStringList m_urls;
    int m_repaints = 0;
    bool m_quit = false;
    QSize m_display{1280, 720};
};

} // namespace testsupport
