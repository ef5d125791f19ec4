#pragma once

#include <QString>

namespace data {
class Connection;
}
namespace ui {
class ScrollingText;
}

namespace shell {
class TForm1;
class TaskRemindersPanel;
} // namespace shell

namespace program {

class MainWindow;


/**
 * Stores an operator's two reminder lines in their `users` row (by `Name`),
 * both in one statement; returns the rows matched (0 when there is none).
 */
qint64 SaveReminderLines(data::Connection& db, const QString& name, const QString& first, const QString& second);

/**
 * Settings > "Tasks", which shows or hides the task marquee `ALScrollingText1`
 * (and with it the urgent-task poll) until the program ends, and Settings >
 * "My Task Reminders" with its box `Panel211`, where the operator edits the
 * two reminder lines of their `users` row. Nothing here writes an audit row;
 * every handler is an operator action and resets the idle counter first.
 */
class TaskReminders
{
public:
    explicit TaskReminders(MainWindow& form);

    /** Gives the marquee its place, text, speed, direction and font as the main window has it: hidden, so disabled. */
    static void setUpMarquee(ui::ScrollingText& marquee);

    void Reminders1Click();
    void MyTaskReminders1Click();
    /** "Save": both lines as typed, then the box closes; a failing statement leaves it open. */
    void Button710Click();
    /** "Close": the box closes, nothing is written. */
    void Button709Click();

private:
    shell::TaskRemindersPanel& box() const;
    MainWindow& m_form;
};

} // namespace program
