#pragma once

#include "ui/controls.h"

#include <QString>

#include <vector>

namespace data {
class Connection;
}

namespace program {

class MainWindow;


/** The tick's interval: seven seconds. */
inline constexpr int SevenSecondTickMs = 7000;
/** The tick counter polls once raised above this, and then starts again at 0: a cycle of 11 ticks. */
inline constexpr int UrgentPollAbove = 10;
/** The counter value at which the task manager is brought up. */
inline constexpr int TaskManagerAt = 5;

/**
 * The ids of the operator's urgent tasks not yet seen: "Very Urgent" or
 * marked urgent, with a slot of the operator whose task is new to them or
 * changed since they last opened it. Neither status nor dates count, and the
 * creator is not an assignee here.
 */
std::vector<qint64> UrgentUnseenTasks(data::Connection& db, const QString& userName);

/** UrgentUnseenTasks' statement: binds `:me`. */
QString UrgentUnseenSql();

/**
 * The main window's seven-second tick `Timer2`: while an operator is logged
 * in and Settings > "Tasks" is ticked, it asks for very urgent tasks the
 * operator has not seen every eleventh tick, plays the alert tune three
 * times a cycle while there are any and brings up the task manager once a
 * cycle when it is closed. It runs as a timer's action, like the two-minute
 * tick; the tune is handed to the main window's tune device, which plays it
 * while the window goes on.
 */
class SevenSecondTick
{
public:
    explicit SevenSecondTick(MainWindow& form);

    ui::Timer Timer2;

    void Timer2Timer();

    /** `tasknoti`: the ids the last poll read; they stand until the next poll. */
    std::vector<qint64> tasknoti;

private:
    void openTaskManager();

    MainWindow& m_form;
};

} // namespace program
