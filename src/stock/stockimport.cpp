/*
 * Turns the lines of a stock list into records and stores each as a branch's on hand, creating the
 * stock row where the branch has none. Reading touches no database: it pairs a code line with the
 * description line after it and notes a reason for what it skips. The records then go one at a
 * time to the database, where a plain update is tried first and a transaction opened only when
 * that changed nothing. The summary text is built from the counts and the noted reasons.
 */
#include "stock/stockimport.h"

#include "data/data.h"
#include "data/transaction.h"
#include "stock/stockmoves.h"

#include <QRegularExpression>

#include <stdexcept>

namespace stock {

namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

/** Enclosed in the same quote at each end, as the descriptions are. */
bool isQuoted(const QString& line)
{
    return line.size() >= 2 && isQuote(line.front()) && line.back() == line.front();
}

bool isCodeLine(const QString& line)
{
    // Five commas make six fields; the quote test keeps a description that itself holds five
    // commas from passing as a code line.
    return line.count(QLatin1Char(',')) >= 5 && !isQuoted(line);
}

bool isBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

} // namespace

StockImportReading ReadStockImport(const QStringList& lines)
{
    static const QRegularExpression Blanks(QStringLiteral("\\s"));
    // A lone CR ends a line as LF and CR LF do.
    QStringList all;
    for (const QString& l : lines)
        all << l.split(QLatin1Char('\r'));
    qsizetype end = all.size();
    // Blank lines at the end are dropped here, so they are not reported as skipped; the heading
    // lines are left out of this.
    while (end > StockImportHeadingLines && isBlank(all[end - 1]))
        --end;

    StockImportReading reading;
    const auto skip = [&](qsizetype i, const QString& why) {
        reading.skipped << QStringLiteral("line %1: %2").arg(i + 1).arg(why);
    };
    // The loop has no step of its own: each path moves i on, by one line or by a pair.
    for (qsizetype i = StockImportHeadingLines; i < end;) {
        const QString& line = all[i];
        if (isBlank(line)) {
            skip(i++, QStringLiteral("an empty line"));
            continue;
        }
        if (!isCodeLine(line)) {
            skip(i++, isQuoted(line) ? QStringLiteral("a description without its code line (%1)").arg(line)
                                     : QStringLiteral("fewer than six fields, and no description in quotes (\"%1\")")
                                           .arg(line));
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(','));
        const QString& code = fields[0];
        // Only the code line is passed over, so the line after it is still read as a possible
        // start of the next pair.
        if (i + 1 >= end || isBlank(all[i + 1]) || isCodeLine(all[i + 1])) {
            skip(i++, QStringLiteral("the code line of \"%1\" has no description line after it").arg(code));
            continue;
        }
        const QString& description = all[i + 1];
        // Blanks within the number go too, so "1 200" is read as 1200; the messages below show the
        // field as it stood.
        QString quantity = fields[4];
        quantity.remove(Blanks);
        // This test comes first because front() and back() need a code that is not empty.
        if (isBlank(code)) {
            skip(i, QStringLiteral("the code is empty (\"%1\")").arg(line));
        } else if (isQuote(code.front()) || isQuote(code.back())) {
            skip(i, QStringLiteral("the code %1 is in quotes").arg(code));
        } else {
            try {
                reading.records << StockImportRecord{int(i) + 1, code, MoveQuantity(quantity),
                                                     description.mid(1, description.size() - 2)};
            } catch (const QuantityOutOfRange&) {
                skip(i, QStringLiteral("%1, the quantity \"%2\" is more than one move can carry (at most %3)")
                            .arg(code, fields[4])
                            .arg(LargestMoveQuantity));
            } catch (const std::runtime_error&) {
                skip(i, QStringLiteral("%1, the quantity \"%2\" is not a whole number").arg(code, fields[4]));
            }
        }
        // The pair is used up even when it was refused, or its description would be reported again
        // as one without a code line.
        i += 2;
    }
    return reading;
}

QString StockImportSummary(const QString& file, int imported, const QStringList& skipped, int named)
{
    const auto count = [](qsizetype n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    // All three texts go in by one arg call, so a "%2" within the file name is not replaced.
    QString text = QStringLiteral("%1: %2 imported, %3 skipped.")
                       .arg(file, count(imported, "record", "records"), count(skipped.size(), "line", "lines"));
    if (skipped.isEmpty())
        return text;
    // With 12 skipped and named 10, ten reasons are listed, then "and 2 more".
    QStringList lines = skipped.mid(0, named);
    if (skipped.size() > named)
        lines << QStringLiteral("and %1 more").arg(skipped.size() - named);
    return text + QStringLiteral("\n\nNot imported:\n") + lines.join(QLatin1Char('\n'));
}

StockImported ImportStockRecord(data::Connection& db, const StockImportRecord& record, const QString& branch,
                                const QString& creator)
{
    // Most records name a code the branch holds: one statement.
    if (SetOnHand(db, record.code, branch, record.onhand) > 0)
        return StockImported::Replaced;
    StockImported done = StockImported::Created;
    // The block may run more than once, so the transaction starts inside it and both branches set
    // the result afresh.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        data::Query held(db, QStringLiteral("SELECT tranid FROM stock WHERE stockcode = :code AND branch = :branch "
                                            "FOR UPDATE"));
        held.bind("code", record.code).bind("branch", branch).open();
        if (held.eof()) {
            // Description, prices of 1 and creator are written only for a new row; the other
            // branch passes on just the quantity.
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

// No transaction is opened around the list: an exception ends the loop at its record, and the
// later ones are not tried.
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
