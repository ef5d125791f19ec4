/*
 * Sets out three rows of a date picker beside a time picker, and leaves the making of each row's
 * caption to the caller's callback.
 */
#include "tasks/sheetdates.h"

#include "ui/layout.h"

namespace tasks {

void PlaceTaskDates(const std::array<ui::DateTimePicker*, 6>& pickers, int boxLeft, int firstTop, int step,
                    const std::function<void(const char* text, int top)>& caption)
{
    const char* const texts[] = {"Start Date", "Review Date", "End Date"};
    for (std::size_t row = 0; row < 3; ++row) {
        const int top = firstTop + step * int(row);
        caption(texts[row], top);
        // The review row (row 1) takes pickers 2 and 3, so each date must directly precede its
        // time.
        ui::DateTimePicker& date = *pickers[2 * row];
        ui::DateTimePicker& time = *pickers[2 * row + 1];
        date.setMode(ui::DateTimePicker::Mode::Date);
        date.setBounds(boxLeft, top, 95, ui::layout::RowHeight);
        time.setMode(ui::DateTimePicker::Mode::Time);
        time.setBounds(boxLeft + 99, top, 60, ui::layout::RowHeight);
    }
}

} // namespace tasks
