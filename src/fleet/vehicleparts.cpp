// Who decides on repairs of damage, and the receipt of an ordered part.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclescreen.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

namespace fleet {

namespace {

} // namespace

bool IsRepairDecider(const platform::EditionSettings& settings, const QString& userName)
{
    // An empty user name is turned down before the list is consulted.
    return !userName.isEmpty() && settings.listContains(platform::EditionKey::RepairDeciders, userName);
}

bool ReceiveVehiclePart(data::Connection& db, const QString& key, const QString& registration, const QString& user,
                        const QString& odometer)
{
    // The key arrives as caption text, so it is checked before toLongLong turns it into a number.
    if (!GridListKey(key))
        return false;
    // The test on partrec lets a part be received once: a second call matches no row, returns
    // false and keeps the first user, time and km.
    data::Query up(db, QStringLiteral(
        "UPDATE vehpart SET partrec = 'Y', partrecwho = :user, partrecwhen = current_timestamp, partkm = :km "
        "WHERE tranid = :key AND vehreg = :reg AND partrec = 'N'"));
    up.bind("user", user).bind("km", odometer).bind("key", key.toLongLong()).bind("reg", registration);
    return up.execSql() == 1;
}

} // namespace fleet
