#include "fleet/vehiclerecordrow.h"

#include "data/data.h"
#include "fleet/gridlist.h"

#include <QStringList>

namespace fleet {

std::optional<VehicleRecord> LoadVehicleRecord(data::Connection& db, const QString& registration)
{
    data::Query q(db, QStringLiteral("SELECT * FROM vehicle WHERE RegNr = :reg ORDER BY tranid LIMIT 1"));
    q.bind("reg", registration);
    q.open();
    if (q.eof())
        return std::nullopt;
    VehicleRecord r;
    r.tranid = q.field("tranid").asString();
    for (const VehicleColumn& c : VehicleRecordColumns()) {
        const data::Field f = q.field(c.name);
        if (c.shownDate) {
            r.*c.text = GridListDate(f);
        } else if (c.text) {
            r.*c.text = f.asString();
        } else if (c.date) {
            const QDate d = f.isNull() ? QDate() : f.asDate();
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
    QStringList sets;
    std::vector<std::pair<QString, data::Value>> values;
    for (const VehicleColumn& c : VehicleRecordColumns()) {
        if (c.shownDate || c.moment)
            continue;
        const QString mark = QStringLiteral("c%1").arg(values.size());
        if (c.text && loaded.*c.text != edited.*c.text)
            values.emplace_back(mark, edited.*c.text);
        else if (c.date && loaded.*c.date != edited.*c.date)
            values.emplace_back(mark, edited.*c.date);
        else
            continue;
        sets << QStringLiteral("`%1` = :%2").arg(QLatin1String(c.name), mark);
    }
    if (sets.isEmpty())
        return 0;
    data::Query up(db, QStringLiteral("UPDATE vehicle SET %1 WHERE tranid = :id").arg(sets.join(QStringLiteral(", "))));
    for (const auto& [mark, value] : values)
        up.bind(mark, value);
    up.bind("id", vehicleId);
    up.execSql();
    return int(values.size());
}

} // namespace fleet
