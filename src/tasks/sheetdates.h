#pragma once

#include "ui/controls.h"

#include <array>
#include <functional>

namespace tasks {

/** The new task form and the task editor lie over the task manager from here. */
inline constexpr int SheetLeft = 8, SheetTop = 8;
/** Their Task To pages: the slot boxes one a row below the page's title. */
inline constexpr int SlotTop = 34, SlotStep = 24, SlotWidth = 180;
/** Their nine recurrence options' captions, "Every Day" first. */
inline constexpr const char* OptionCaptions[] = {"Every Day", "Every Weekday", "Every Day Except Sunday", " Day",
                                                 "Last day of every month", "Every", "Every", "Weekly", "Monthly"};

/**
 * The date rows that the new task form and the task editor share: "Start
 * Date", "Review Date" and "End Date" from firstTop, step pixels apart, each
 * its caption (made by `caption` at that top) and then its date picker and
 * its time picker from boxLeft. The pickers come as start date, start time,
 * review date, review time, end date, end time.
 */
void PlaceTaskDates(const std::array<ui::DateTimePicker*, 6>& pickers, int boxLeft, int firstTop, int step,
                    const std::function<void(const char* text, int top)>& caption);

} // namespace tasks
