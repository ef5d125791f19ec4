#pragma once

#include "shell/tform1.h"

#include <memory>
#include <utility>
#include <vector>

namespace program {

class WindowNavigation;
class TaskReminders;
class TwoMinuteTick;
class SevenSecondTick;

/**
 * The composition root: the main window with every screen made, in the one
 * order their controls' names and Tab order follow, the menu items bound to
 * them and the navigation, the task reminders and the ticks, which reach every
 * screen. Only the program's entry (program::Program) and the test support
 * include it; a screen knows the window as shell::TForm1.
 */
class MainWindow : public shell::TForm1
{
public:
    explicit MainWindow(shell::Services services);
    ~MainWindow() override;

    /** Settings > "Tasks" and "My Task Reminders". */
    TaskReminders* reminders = nullptr;
    /** The two-minute tick `Timer1`, made last: it reaches every screen. */
    TwoMinuteTick* twoMinuteTick = nullptr;
    /** The seven-second tick `Timer2`: very urgent tasks not yet seen, the task manager and the alert tune. */
    SevenSecondTick* sevenSecondTick = nullptr;

private:
    /** Makes a screen (or any part of the window) and keeps it until the window goes. */
    template <class T, class... Args>
    T* own(Args&&... args)
    {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T* screen = made.get();
        m_owned.push_back(std::shared_ptr<void>(std::move(made)));
        return screen;
    }

    std::vector<std::shared_ptr<void>> m_owned; // in the order made
    WindowNavigation* m_navigation = nullptr;
};

} // namespace program
