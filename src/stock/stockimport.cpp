#include "stock/stockimport.h"

#include "data/data.h"
#include "data/transaction.h"
#include "stock/stockmoves.h"

#include <QRegularExpression>

#include <stdexcept>

namespace stock {

StockImportReading ReadStockImport(const QStringList& lines)
{
    static const QRegularExpression Blanks(QStringLiteral("\\s"));
    StockImportReading reading;
    for (qsizetype i = StockImportHeadingLines; i < lines.size(); i += 2) {
        const int lineNo = int(i) + 1;
        const QStringList fields = lines[i].split(QLatin1Char(','));
        if (fields.size() < 6) {
            reading.skipped << QStringLiteral("line %1: fewer than six fields (\"%2\")").arg(lineNo).arg(lines[i]);
            continue;
        }
        QString quantity = fields[4];
        quantity.remove(Blanks);
        qint64 onhand = 0;
        try {
            onhand = WholeQuantity(quantity);
        } catch (const std::runtime_error&) {
            reading.skipped << QStringLiteral("line %1: %2, the quantity \"%3\" is not a whole number")
                                   .arg(lineNo)
                                   .arg(fields[0], fields[4]);
            continue;
        }
        const QString description = lines.value(i + 1);
        reading.records << StockImportRecord{lineNo, fields[0], onhand,
                                             description.size() < 2 ? QString()
                                                                    : description.mid(1, description.size() - 2)};
    }
    return reading;
}

StockImported ImportStockRecord(data::Connection& db, const StockImportRecord& record, const QString& branch,
                                const QString& creator)
{
    // Most records name a code the branch holds: one statement.
    if (SetOnHand(db, record.code, branch, record.onhand) > 0)
        return StockImported::Replaced;
    StockImported done = StockImported::Created;
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        data::Query held(db, QStringLiteral("SELECT tranid FROM stock WHERE stockcode = :code AND branch = :branch "
                                            "FOR UPDATE"));
        held.bind("code", record.code).bind("branch", branch).open();
        if (held.eof()) {
            data::Query insert(db, QStringLiteral("INSERT INTO stock (stockcode, description, onhand, creator, "
                                                  "branch, built, SellPrice, BuyPrice) VALUES (:code, "
                                                  ":description, :onhand, :creator, :branch, 'N', '1', '1')"));
            insert.bind("code", record.code)
                .bind("description", record.description)
                .bind("onhand", QString::number(record.onhand))
                .bind("creator", creator)
                .bind("branch", branch)
                .execSql();
            done = StockImported::Created;
        } else {
            // Another workstation's import made the row meanwhile.
            SetOnHand(db, record.code, branch, record.onhand);
            done = StockImported::Replaced;
        }
        t.commit();
    });
    return done;
}

void ImportStockRecords(data::Connection& db, const QList<StockImportRecord>& records, const QString& branch,
                        const QString& creator, const std::function<void(int done, int total)>& progress)
{
    const int total = int(records.size());
    for (int i = 0; i < total; ++i) {
        ImportStockRecord(db, records[i], branch, creator);
        if (progress)
            progress(i + 1, total);
    }
}

} // namespace stock
