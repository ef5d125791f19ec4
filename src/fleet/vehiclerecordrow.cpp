/*
 * Reads a vehicle row into a VehicleRecord and writes back what differs between two such records.
 * Both directions walk VehicleRecordColumns, whose entries tie a column name to a record member.
 */
#include "fleet/vehiclerecordrow.h"

#include "data/data.h"
#include "data/changedcolumns.h"
#include "fleet/gridlist.h"

#include <QStringList>

namespace fleet {

std::optional<VehicleRecord> LoadVehicleRecord(data::Connection& db, const QString& registration)
{
    // Should several rows share a registration, the one with the lowest tranid is taken.
    data::Query q(db, QStringLiteral("SELECT * FROM vehicle WHERE RegNr = :reg ORDER BY tranid LIMIT 1"));
    q.bind("reg", registration);
    q.open();
    if (q.eof())
        return std::nullopt;
    VehicleRecord r;
    r.tranid = q.field("tranid").asString();
    for (const VehicleColumn& c : VehicleRecordColumns()) {
        const data::Field f = q.field(c.name);
        // Tested before c.text, because a shown date is also stored through that member.
        if (c.shownDate) {
            r.*c.text = GridListDate(f);
        } else if (c.text) {
            r.*c.text = f.asString();
        } else if (c.date) {
            const QDate d = f.isNull() ? QDate() : f.asDate();
            // Null and the zero date both become an invalid QDate, so either one reads as no date.
            r.*c.date = d.isValid() && d != data::Field::zeroDate() ? d : QDate();
        } else {
            r.*c.moment = f.asDateTime();
        }
    }
    return r;
}

int SaveChangedColumns(data::Connection& db, const QString& vehicleId, const VehicleRecord& loaded,
                       const VehicleRecord& edited)
{
    std::vector<data::ColumnEdit> columns;
    for (const VehicleColumn& c : VehicleRecordColumns()) {
        // These two kinds are loaded but never written back.
        if (c.shownDate || c.moment)
            continue;
        if (c.text)
            columns.push_back({QLatin1String(c.name), loaded.*c.text, edited.*c.text});
        else if (c.date)
            columns.push_back({QLatin1String(c.name), loaded.*c.date, edited.*c.date});
    }
    return data::UpdateChangedColumns(db, QStringLiteral("vehicle"), vehicleId, columns);
}

} // namespace fleet
