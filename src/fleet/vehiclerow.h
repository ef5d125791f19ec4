#pragma once
// The vehicle's row as the forms of many workstations share it: the lock
// under which a form decides what a vehicle may have only once (an open
// trip, the day's wash without a reason), and the odometer that only rises.

#include "data/value.h"

#include <QString>

#include <functional>
#include <optional>

namespace data {
class Connection;
}

namespace fleet {

/**
 * Runs `decide` in a short transaction that first holds the vehicle's row
 * (`SELECT ... FOR UPDATE` by registration), read committed, so that what
 * another workstation committed while this one waited for the row is seen
 * by the checks `decide` makes. What `decide` wrote is committed when it
 * returns true and undone when it returns false; a transaction the server
 * refuses at once runs again (data::RunRefusedAgain). Returns what the last
 * run of `decide` returned. A registration of no vehicle runs `decide`
 * without a row to hold.
 */
bool DecideUnderVehicleLock(data::Connection& db, const QString& registration, const std::function<bool()>& decide);

/**
 * An odometer reading as a form gives it: a whole number of up to 18 digits
 * (blanks around it allowed), else nothing.
 */
std::optional<qint64> OdometerReadingOf(const QString& text);

/** The highest odometer reading a form takes, in kilometres: seven digits, as far as any odometer counts. */
inline constexpr qint64 LargestOdometerReading = 9'999'999;

/**
 * An odometer reading typed on a form: whole kilometres from 0 to
 * LargestOdometerReading, blanks around allowed; nothing for other text.
 */
std::optional<qint64> TypedOdometerReading(const QString& text);

/**
 * What a form says of a reading TypedOdometerReading refuses: 'The odometer
 * reading "-100" is not a whole number of kilometres from 0 to 9999999: '
 * and what is not stored ("the wash is not stored"). `name` is what the
 * form calls the reading ("odometer", "km").
 */
QString ReadingRefused(const QString& typed, const QString& notStored, const char* name = "odometer");

/** The reading of OdometerReadingOf as a value to bind to OdometerRaisedTo's mark: NULL for none. */
data::Value OdometerValue(const QString& text);

/** The condition that the stored odometer is no reading or one below the whole number bound to `mark`. */
QString OdometerBelow(const char* mark);

/**
 * The SET expression of an odometer that only rises: the reading bound to
 * `mark` (a whole number, or NULL for none) when the stored odometer is no
 * reading or a lower one, else the stored odometer. So a form loaded before
 * another workstation raised the odometer never moves it back.
 */
QString OdometerRaisedTo(const char* mark);

/**
 * Raises the odometer of the vehicle with this registration to the reading
 * (OdometerRaisedTo, one statement); a text that is no reading
 * (OdometerReadingOf) leaves it.
 */
void RaiseOdometer(data::Connection& db, const QString& registration, const QString& reading);

} // namespace fleet
