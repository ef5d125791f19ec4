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

/** The records of an inventory file, and the lines skipped, each named for the operator. */
struct StockImportReading
{
    QList<StockImportRecord> records;
    QStringList skipped;
};

/**
 * Reads the lines of an inventory file: nine heading lines, then records
 * of two lines until the end, each line known by its shape: a code line
 * has at least six fields split by "," and is not enclosed in quotes; the
 * line after it is its description. A lone CR inside a line ends it too,
 * so files with CR, LF or CR LF endings read alike. Every line that is not
 * read into a record is named with why ("line 12: ..."): a line that is no
 * code line (a description whose code line is missing among them), a code
 * line with no description after it (the next line is then read on its
 * own), an empty or quoted code, and a quantity that is not a whole number
 * once its blanks are dropped (which would make every later move of the
 * code fail). Empty lines at the end are the end of the file.
 */
StockImportReading ReadStockImport(const QStringList& lines);

/**
 * The closing message of an import: how many records were imported and how
 * many lines skipped, then each skipped line named (the first `named` of
 * them, and how many more).
 */
QString StockImportSummary(const QString& file, int imported, const QStringList& skipped, int named);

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
