#pragma once
// The save of a record a screen loaded: only the columns the operator
// changed since the loading are written, so that what another workstation
// wrote meanwhile to the others stands.

#include "data/value.h"

#include <QString>

#include <utility>
#include <vector>

namespace data {

class Connection;

/** One column of a loaded record: its value as loaded and as the boxes now hold it. */
struct ColumnEdit
{
    QString name;
    data::Value loaded;
    data::Value edited;
};

/** When a save writes its stamps: only with a changed column, or on every save. */
enum class Stamps { WithChanges, Always };

/**
 * One update of the row `tranid` = `id` of `table`: the columns whose edited
 * value differs from the loaded one, and with them the `stamps` (who saved,
 * when). When no column changed, no statement runs and the row keeps its
 * stamps, unless `when` is Always: then the stamps alone are written (a
 * record that names who saved it last whatever the Save changed), which
 * overwrites no column another workstation wrote. Returns the number of
 * changed columns written.
 */
int UpdateChangedColumns(data::Connection& db, const QString& table, const QString& id,
                         const std::vector<ColumnEdit>& columns,
                         const std::vector<std::pair<QString, data::Value>>& stamps = {},
                         Stamps when = Stamps::WithChanges);

} // namespace data
