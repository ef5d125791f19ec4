#include "fleet/vehiclerow.h"

#include "data/data.h"

namespace fleet {

bool DecideUnderVehicleLock(data::Connection& db, const QString& registration, const std::function<bool()>& decide)
{
    bool decided = false;
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        data::Query lock(db, QStringLiteral("SELECT tranid FROM vehicle WHERE RegNr = :reg FOR UPDATE"));
        lock.bind("reg", registration).open();
        decided = decide();
        if (decided)
            t.commit();
        else
            t.rollback();
    });
    return decided;
}

std::optional<qint64> OdometerReadingOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

data::Value OdometerValue(const QString& text)
{
    const std::optional<qint64> km = OdometerReadingOf(text);
    return km ? data::Value(*km) : data::Value(data::null);
}

QString OdometerRaisedTo(const char* mark)
{
    const QString m = QLatin1Char(':') + QLatin1String(mark);
    return QStringLiteral("IF(%1 IS NOT NULL AND (COALESCE(odometer, '') NOT REGEXP '^[0-9]{1,18}$' "
                          "OR CAST(odometer AS UNSIGNED) < %1), %1, odometer)")
        .arg(m);
}

void RaiseOdometer(data::Connection& db, const QString& registration, const QString& reading)
{
    const std::optional<qint64> km = OdometerReadingOf(reading);
    if (!km)
        return;
    data::Query up(db, QStringLiteral("UPDATE vehicle SET odometer = %1 WHERE RegNr = :reg").arg(OdometerRaisedTo("km")));
    up.bind("km", *km).bind("reg", registration).execSql();
}

} // namespace fleet
