/*
 * Reads the table's column lengths once, then lowers a box's limit where needed.
 */
#include "shell/columnlimits.h"

#include "data/columnlengths.h"
#include "ui/controls.h"

namespace shell {

void LimitToColumns(data::Connection& db, const QString& table, std::initializer_list<BoxColumn> boxes)
{
    const QHash<QString, int> lengths = data::TextColumnLengths(db, table);
    for (const auto& [box, column] : boxes) {
        const int most = lengths.value(QString::fromLatin1(column).toLower(), 0);
        // A column not found gives 0 and is skipped; for a length of 30, a limit of 50 becomes 30
        // and 20 stays.
        if (most > 0 && (box->maxLength() <= 0 || box->maxLength() > most))
            box->setMaxLength(most);
    }
}

} // namespace shell
