#pragma once

#include <span>

namespace funerals {

/**
 * One leg of the tracker-km panel: the controls the kilometres and times
 * that the vehicle tracker reported are typed into, and the `funeral`
 * columns Save writes them to. A leg without a date picker of its own names
 * the date picker of the earlier leg whose date it takes.
 */
struct TrackerRow
{
    const char* caption;
    const char *odometer1, *odometer2; ///< edit boxes
    const char* date;                  ///< date picker
    const char *left, *arrived;        ///< time pickers: "Time left", "Time Arrived"
    const char* filled;                ///< check box
    const char *odometer1Column, *odometer2Column, *leftColumn, *arrivedColumn;
};

/** The nine legs in the panel's order, which is also the order of the flags in `netfilled`. */
std::span<const TrackerRow> trackerRows();

/** The order Save writes the ticked legs in: indexes into trackerRows(), "Back to branch" first. */
std::span<const int> trackerSaveOrder();

} // namespace funerals
