/*
 * Writes the three consumables reports: one vehicle's journal rows, the journal rows of a date
 * range and a branch's stock on hand. The two journal reports differ in their WHERE clause and
 * file prefix; both hand an unopened query to one shared writer, which runs it, creates the file,
 * writes heading and rows, and closes it. The on-hand report takes the same steps with its own two
 * columns.
 */
#include "fleet/consumables.h"

#include "data/data.h"
#include "data/reportfile.h"

namespace fleet {

namespace {

/** The stock codes of vehicle consumables, as a LIKE pattern. */
constexpr char ConsumableCodes[] = "ve%";

/** The journal's columns as the vehicle and movement reports give them, each as text. */
constexpr char ConsumableMoveColumns[] =
    "SELECT COALESCE(vehreg, '') AS vehreg, description, moveamount, "
    "COALESCE(DATE_FORMAT(movedate, '%d/%m/%Y'), '') AS movedate, `user`, COALESCE(stockaft, '') AS stockaft "
    "FROM stockmove ";

/** A report of journal rows: its heading, then one line a row, the six columns joined by ",". */
QString writeConsumableMoves(data::Query& q, const platform::Paths& paths, const platform::Clock& clock,
                             const QString& prefix)
{
    // Run before the file is created, so an exception thrown by the query leaves no file behind.
    q.open();
    data::ReportFile file(paths, data::ReportFileName(clock, prefix, data::Stamp::HourMinuteSecondDash),
                          data::ReportFile::New);
    file.bufferLines(); // a line for each of a year's moves
    file.line(QString::fromLatin1(ConsumablesMovesHeading));
    data::ReportLine line;
    for (data::Query& r : q.rows()) {
        line.clear();
        // The fields are read by position, so the 6 must match the columns of
        // ConsumableMoveColumns and the order of the heading. Column 0 goes straight onto the line
        // and columns 1 to 5 put a comma first, which leaves none at either end.
        for (int c = 0; c < 6; ++c)
            (c ? line.text(QLatin1String(",")) : line).value(r.field(c));
        file.line(line);
    }
    file.close();
    return file.windowsName();
}

} // namespace

QString WriteVehicleConsumablesReport(data::Connection& db, const platform::Paths& paths, const platform::Clock& clock,
                                      const QString& registration)
{
    data::Query q(db, QLatin1String(ConsumableMoveColumns) + QStringLiteral("WHERE vehreg = :reg ORDER BY tranid"));
    q.bind("reg", registration);
    return writeConsumableMoves(q, paths, clock, QStringLiteral("veh_cons_"));
}

QString WriteConsumablesMovementReport(data::Connection& db, const platform::Paths& paths,
                                       const platform::Clock& clock, const QDate& from, const QDate& to)
{
    // A row without a movedate fails both comparisons and is left out here; the blank date that
    // COALESCE supplies can show only in the vehicle report.
    data::Query q(db, QLatin1String(ConsumableMoveColumns) +
                          QStringLiteral("WHERE stockcode LIKE :codes AND movedate > :after AND movedate < :before "
                                         "ORDER BY tranid"));
    q.bind("codes", ConsumableCodes)
        .bind("after", QDateTime(from, QTime(0, 0)))
        .bind("before", QDateTime(to, QTime(23, 59)));
    return writeConsumableMoves(q, paths, clock, QStringLiteral("veh_cons_move_"));
}

QString WriteConsumablesOnHandReport(data::Connection& db, const platform::Paths& paths,
                                     const platform::Clock& clock, const QString& branch)
{
    // The tranid settles the order of rows that share a stock code.
    data::Query q(db, QStringLiteral("SELECT description, onhand FROM stock WHERE stockcode LIKE :codes "
                                     "AND branch = :branch ORDER BY stockcode, tranid"));
    q.bind("codes", ConsumableCodes).bind("branch", branch);
    q.open();
    data::ReportFile file(paths, data::ReportFileName(clock, QStringLiteral("veh_cons_onhand_"),
                                                      data::Stamp::HourMinuteSecondDash),
                          data::ReportFile::New);
    file.bufferLines(); // a line for each of a branch's consumables
    file.line(QString::fromLatin1(ConsumablesOnHandHeading));
    data::ReportLine line;
    for (data::Query& r : q.rows()) {
        // One line object serves all rows, so it must be emptied before each.
        line.clear();
        file.line(line.value(r.field(0)).text(QLatin1String(",")).value(r.field(1)));
    }
    file.close();
    return file.windowsName();
}

} // namespace fleet
