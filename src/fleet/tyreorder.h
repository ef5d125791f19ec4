#pragma once

#include <QString>

namespace data {
class Connection;
}

namespace fleet {

/** What fitting one tyre of a vehicle's open order left. */
struct TyreFitting
{
    /** Whether the fitting was counted against the order. */
    bool counted = false;
    /** The tyres still to fit as stored after it ("0" once the order is used up). */
    QString toFit;
};

/**
 * One tyre of the vehicle's open order fitted: `tyreorddone` lowered by one
 * and, for the last tyre, `tyreord` set to one blank, by one update made only
 * while the stored count is a whole number above 0. Two workstations fitting
 * the order's last tyre at once count it once; a count used up, or not a
 * number, is left as it is. The stored count is read back for the panel.
 */
TyreFitting FitOrderedTyre(data::Connection& db, const QString& vehicleId);

} // namespace fleet
