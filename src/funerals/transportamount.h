#pragma once

#include "shell/edition.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace funerals {

/**
 * What the transport page estimates its amount from: the four leg
 * estimates as the boxes hold them (an empty box already "0"), the starts
 * of the three legs that may fall on an evening or early weekend hour, the
 * funeral and vehicle types and whether the arrangement is a package deal.
 */
struct TransportInput
{
    shell::Edition edition = shell::Edition::Default;
    QString toMortuary, mortuaryToHome, homeToChurch, churchToGrave;
    QDateTime mortuaryToHomeStart, homeToChurchStart, churchToGraveStart;
    QString funeralType;
    /** The firm's own policy funeral: its short name followed by " Policy". */
    QString policyFuneral;
    QString vehicleType;
    bool package = false;
};

/**
 * The transport amount for `Edit194`, in rands with two decimals, "0" for
 * nothing to charge; none in the editions that estimate no amount. An
 * estimate that is not a whole number is the standard conversion error
 * (ui::NotWholeNumber).
 *
 * Harwick: a base fee by the pairs of the three later legs that are both
 * driven, 350 cents a kilometre of every leg past its first 100, and a
 * surcharge for a leg starting on a Friday evening or early on a Saturday.
 * Tarvik: a policy funeral pays past 300 km in all, a cash funeral from the
 * first kilometre, by vehicle type; any other type pays nothing. A package
 * deal replaces all of that with its own rate past 50 km.
 */
std::optional<QString> transportAmount(const TransportInput& in);

/** The funeral vehicle's cost that a vehicle type brings; none: the cost stays. */
std::optional<QString> vehicleCostDefault(const QString& type);

/**
 * The warning for a mortuary-to-home estimate against the kilometres of the
 * trips recorded to the same place: too small when the estimate and a fifth
 * of it fall short of them, too big when the estimate less a quarter of it
 * exceeds them; none within those bounds.
 */
std::optional<QString> homeDistanceWarning(qint64 estimate, qint64 recorded);

} // namespace funerals
