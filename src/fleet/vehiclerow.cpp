/*
 * Serialises decisions about one vehicle through a lock on its row, and reads, checks and raises
 * its odometer. The column is handled as text that may hold no number, so the helpers turn text
 * into an optional whole number and build SQL that makes the same distinction. OdometerRaisedTo
 * builds on OdometerBelow, and RaiseOdometer puts both into a single update.
 */
#include "fleet/vehiclerow.h"

#include "data/data.h"
#include "fleet/gridlist.h"

namespace fleet {

bool DecideUnderVehicleLock(data::Connection& db, const QString& registration, const std::function<bool()>& decide)
{
    // Kept outside the lambda because a refused transaction runs it again, and the last run's
    // answer counts. For the same reason `decide` should change nothing but the database, and do
    // so through `db`, or a rollback will not undo it.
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
    return GridListKey(t) ? std::optional<qint64>(t.toLongLong()) : std::nullopt;
}

std::optional<qint64> TypedOdometerReading(const QString& text)
{
    const std::optional<qint64> km = OdometerReadingOf(text);
    // "9999999" is taken and "10000000" is not, although OdometerReadingOf accepts both.
    return km && *km <= LargestOdometerReading ? km : std::nullopt;
}

QString ReadingRefused(const QString& typed, const QString& notStored, const char* name)
{
    return QStringLiteral("The %1 reading \"%2\" is not a whole number of kilometres from 0 to %3: %4.")
        .arg(QLatin1String(name), typed)
        .arg(LargestOdometerReading)
        .arg(notStored);
}

data::Value OdometerValue(const QString& text)
{
    const std::optional<qint64> km = OdometerReadingOf(text);
    return km ? data::Value(*km) : data::Value(data::null);
}

QString OdometerBelow(const char* mark)
{
    // COALESCE makes NULL an empty text, which fails the pattern and so counts as no reading. The
    // cast compares numbers: as text, '9500' would sort above '10000'.
    return QStringLiteral("(COALESCE(odometer, '') NOT REGEXP '^[0-9]{1,18}$' OR CAST(odometer AS UNSIGNED) < :%1)")
        .arg(QLatin1String(mark));
}

QString OdometerRaisedTo(const char* mark)
{
    // With 12000 stored, a bound 11500 leaves 12000 and a bound 12500 replaces it.
    return QStringLiteral("IF(:%1 IS NOT NULL AND %2, :%1, odometer)").arg(QLatin1String(mark), OdometerBelow(mark));
}

void RaiseOdometer(data::Connection& db, const QString& registration, const QString& reading)
{
    const std::optional<qint64> km = OdometerReadingOf(reading);
    if (!km)
        return;
    // The comparison happens inside the update, so no other workstation's higher reading can slip
    // in between a check and the write.
    data::Query up(db, QStringLiteral("UPDATE vehicle SET odometer = %1 WHERE RegNr = :reg").arg(OdometerRaisedTo("km")));
    up.bind("km", *km).bind("reg", registration).execSql();
}

} // namespace fleet
