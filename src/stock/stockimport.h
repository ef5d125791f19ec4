#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace data {
class Connection;
}

namespace stock {

/** The inventory file the import reads. */
inline constexpr char StockImportFile[] = "c:\\korinv.txt";

/** The heading lines at the top of the inventory file, skipped unread. */
inline constexpr int StockImportHeadingLines = 9;

/** One record of the inventory file. */
struct StockImportRecord
{
    /** The number of its first line in the file, counted from 1. */
    int line = 0;
    /** Field 1, as it stands. */
    QString code;
    /** Field 5 as a whole number. */
    qint64 onhand = 0;
    /** The second line without its first and last character. */
    QString description;
};

/** The records of an inventory file, and those skipped, each named for the operator. */
struct StockImportReading
{
    QList<StockImportRecord> records;
    QStringList skipped;
};

/**
 * Reads the lines of an inventory file: nine heading lines, then records
 * of two lines until the end. A first line with fewer than five "," is
 * outside the format, and a quantity that is not a whole number once its
 * blanks are dropped would make every later move of the code fail: both
 * are skipped and named ("line 12: ...").
 */
StockImportReading ReadStockImport(const QStringList& lines);

/** How a record was stored. */
enum class StockImported { Replaced, Created };

/**
 * Stores one record at the branch: the figure of the branch's rows of the
 * code replaced, with no journal row (SetOnHand); a code the branch lacks
 * gets a new row there, `built` "N" and both prices "1", made only while
 * the branch still has none (a short SELECT ... FOR UPDATE transaction), so
 * two imports at once make one row.
 */
StockImported ImportStockRecord(data::Connection& db, const StockImportRecord& record, const QString& branch,
                                const QString& creator);

/** Stores every record in file order; progress(done, total) after each. */
void ImportStockRecords(data::Connection& db, const QList<StockImportRecord>& records, const QString& branch,
                        const QString& creator, const std::function<void(int done, int total)>& progress = {});

} // namespace stock
