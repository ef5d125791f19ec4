#include "data/changedcolumns.h"

#include "data/data.h"

#include <QStringList>

namespace data {

int UpdateChangedColumns(data::Connection& db, const QString& table, const QString& id,
                         const std::vector<ColumnEdit>& columns,
                         const std::vector<std::pair<QString, data::Value>>& stamps, Stamps when)
{
    QStringList sets;
    std::vector<std::pair<QString, data::Value>> values;
    auto set = [&](const QString& name, const data::Value& value) {
        const QString mark = QStringLiteral("c%1").arg(values.size());
        values.emplace_back(mark, value);
        sets << QStringLiteral("`%1` = :%2").arg(name, mark);
    };
    for (const ColumnEdit& c : columns)
        if (c.loaded != c.edited)
            set(c.name, c.edited);
    const int changed = int(values.size());
    // Stamps say who changed the row and when: with nothing changed there is nothing to stamp, but
    // where the stamp names who saved last whatever the save changed.
    if (changed == 0 && (when == Stamps::WithChanges || stamps.empty()))
        return 0;
    for (const auto& [name, value] : stamps)
        set(name, value);
    data::Query up(db, QStringLiteral("UPDATE `%1` SET %2 WHERE tranid = :id").arg(table, sets.join(QStringLiteral(", "))));
    for (const auto& [mark, value] : values)
        up.bind(mark, value);
    up.bind("id", id);
    up.execSql();
    return changed;
}

} // namespace data
