#pragma once

#include "data/value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace funerals {

/** One column a statement of the save writes: its bound value, or none for the server's current time. */
struct StatementValue
{
    QString column;
    std::optional<data::Value> value;
};

/**
 * Whether "Save >>" is kept for holders of right 26 "Edit After Authorize":
 * an arrangement with an authorisation number of more than three
 * characters, or with one and a workshop vehicle booking of three or more.
 * Page 2's Next hides the button by this rule and the save tests it again.
 */
bool savedOnlyAfterAuthoriseRight(const QString& authNo, const QString& workshopVehicleBooking);

/** What the save knows of the lowering device when it checks it. */
struct LoweringDeviceCheck
{
    /** The device box `LowerDev` as chosen or typed. */
    QString device;
    /** The device's uses since its last service (`LastServ`); none when the register has no such device. */
    std::optional<qint64> uses;
    /** "Funeral / Cremate" (`ComboBox34`). */
    QString kind;
    /** The plan (`PolTipe`). */
    QString plan;
    /** "StillBorn", "0-5 Years" or "6-13 Years" ticked. */
    bool childCoffin = false;
};

/**
 * Whether the device must be confirmed on the warning `DevProb`: never for a
 * cremation; otherwise when it has 30 uses or more since its service, or
 * when it is not in the register, unless a child is buried on the "Golden",
 * "Luxury", "Economy" or "Executive" plan.
 */
bool loweringDeviceProblem(const LoweringDeviceCheck& check);

/**
 * The expected end of the lowering (`lowerfin`): the lowering moment's hour
 * and minute plus the first estimate that is neither empty nor "0" (church
 * to grave, home to church, mortuary to home, in minutes) plus 60 minutes,
 * as the statements write a moment, with ":00" seconds. Past midnight it is
 * the next day, so that the device is held until then. None without an
 * estimate. An estimate that is no whole number throws ui::NotWholeNumber.
 */
std::optional<QString> loweringEnd(const QDateTime& lowering, const QString& churchToGrave,
                                   const QString& homeToChurch, const QString& mortuaryToHome);

/**
 * The grocery money when the tombstone money goes to the groceries: both
 * amounts read as the invoice reads them ("1500" is R 1500, "500.00" is
 * R 500), summed, and written as whole rands, or with its cents when it
 * has any. An amount that is no amount throws ui::NotWholeNumber.
 */
QString groceriesWithTombstone(const QString& tombstone, const QString& groceries);

} // namespace funerals
