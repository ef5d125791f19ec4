/*
 * Moves rows of `generat` and `genserv` between the database and plain record values. A caller
 * loads a record, keeps it as `loaded`, edits a copy, and hands both back to a save, which
 * compares them column by column. Service rows are read, inserted and updated through one shared
 * column walk, so the three cannot drift apart. A load that finds no row gives nullopt, which the
 * caller must test.
 */
#include "fleet/generatorrecord.h"

#include "data/data.h"
#include "data/changedcolumns.h"
#include "fleet/gridlist.h"

#include <QStringList>

namespace fleet {

namespace {

QString zeroWhenEmpty(const QString& total) { return total.isEmpty() ? QStringLiteral("0") : total; }

// A NULL time becomes an invalid QDateTime, so that "not signed" stays apart from a real time.
QDateTime timeOrNone(const data::Field& f) { return f.isNull() ? QDateTime() : f.asDateTime(); }

/** Every column of a service or repair with its member: the one list of `genserv`'s columns. */
template <class Record, class Visit>
void forEachServiceColumn(Record& r, Visit&& visit)
{
    // The order of these visits must not depend on the record's content: SaveGeneratorService
    // walks two records and pairs their columns by position.
    visit(QStringLiteral("servdate"), r.servdate);
    visit(QStringLiteral("servby"), r.servby);
    visit(QStringLiteral("loangen"), r.loangen);
    visit(QStringLiteral("retdate"), r.retdate);
    // Slots count from 0 and columns from 1: k = 0 visits `part1` and `am1`, k = 9 visits `part10`
    // and `am10`.
    for (int k = 0; k < GeneratorServiceParts; ++k) {
        visit(QStringLiteral("part%1").arg(k + 1), r.parts[std::size_t(k)]);
        visit(QStringLiteral("am%1").arg(k + 1), r.amounts[std::size_t(k)]);
    }
}

// The overload is chosen by the member's type, so a column of a type other than QString or QDate
// needs its own `read`.
void read(const data::Field& f, QString& text) { text = f.asString(); }

void read(const data::Field& f, QDate& date) { date = f.asDate(); }

} // namespace

std::optional<GeneratorRecord> LoadGeneratorRecord(data::Connection& db, const QString& generator)
{
    data::Query q(db, QStringLiteral(
        "SELECT tranid, fuelatbr, fuelingen, runmin, lastinsp, irnr2, nextserv, servdate, laststart, lastnote, "
        "sauser, satime, sawuser, sawtime, manconf FROM generat WHERE tranid = :id"));
    q.bind("id", generator).open();
    if (q.eof())
        return std::nullopt;
    GeneratorRecord r;
    r.tranid = q.field("tranid").asString();
    r.fuelatbr = q.field("fuelatbr").asString();
    r.fuelingen = zeroWhenEmpty(q.field("fuelingen").asString());
    r.runmin = zeroWhenEmpty(q.field("runmin").asString());
    // A generator never inspected shows no date (not the zero date).
    r.lastinsp = GridListDate(q.field("lastinsp"));
    r.irnr2 = q.field("irnr2").asString();
    r.nextserv = q.field("nextserv").asString();
    r.servdate = q.field("servdate").isNull() ? QDate() : q.field("servdate").asDate();
    // A row made outside the system without a start counts as no open run.
    if (!q.field("laststart").isNull())
        r.laststart = q.field("laststart").asDateTime();
    r.lastnote = q.field("lastnote").asString();
    r.manconf = q.field("manconf").asString();
    r.sauser = q.field("sauser").asString();
    r.satime = timeOrNone(q.field("satime"));
    r.sawuser = q.field("sawuser").asString();
    r.sawtime = timeOrNone(q.field("sawtime"));
    return r;
}

int SaveNextService(data::Connection& db, const GeneratorRecord& loaded, const GeneratorRecord& edited)
{
    // The row is found by the key in `loaded`; the one in `edited` is not looked at, so both must
    // stem from the same generator.
    return data::UpdateChangedColumns(db, QStringLiteral("generat"), loaded.tranid,
                                      {{QStringLiteral("nextserv"), loaded.nextserv, edited.nextserv},
                                       {QStringLiteral("servdate"), loaded.servdate, edited.servdate}});
}

std::optional<GeneratorServiceRecord> LoadGeneratorService(data::Connection& db, const QString& id)
{
    // Columns are picked by name afterwards, so one added to forEachServiceColumn needs no change
    // to this query.
    data::Query q(db, QStringLiteral("SELECT * FROM genserv WHERE tranid = :id"));
    q.bind("id", id).open();
    if (q.eof())
        return std::nullopt;
    GeneratorServiceRecord r;
    r.tranid = q.field("tranid").asString();
    forEachServiceColumn(r, [&](const QString& name, auto& member) { read(q.field(name), member); });
    return r;
}

void InsertGeneratorService(data::Connection& db, const GeneratorServiceRecord& r, const QString& kind,
                            const QString& generator, const QString& user, const QString& runMinutes)
{
    QStringList sets;
    std::vector<data::Value> values;
    forEachServiceColumn(r, [&](const QString& name, const auto& member) {
        // The placeholder takes its number before the value is added, so it equals the value's
        // index: `servdate` is `:c0`, `part1` is `:c4` and `am10` is `:c23`.
        sets << QStringLiteral("`%1` = :c%2").arg(name).arg(values.size());
        values.emplace_back(member);
    });
    // Only column names from the fixed walk and placeholders enter the SQL text; what the operator
    // typed is bound below. `r.tranid` is not written, and NOW() takes the database server's clock
    // rather than the workstation's.
    data::Query q(db, QStringLiteral("INSERT INTO genserv SET servrep = :kind, generat = :gen, `user` = :user, "
                                     "donedate = NOW(), runmin = :runmin, %1")
                          .arg(sets.join(QStringLiteral(", "))));
    q.bind("kind", kind).bind("gen", generator).bind("user", user).bind("runmin", runMinutes);
    for (std::size_t k = 0; k < values.size(); ++k)
        q.bind(QStringLiteral("c%1").arg(k), values[k]);
    q.execSql();
}

void SaveGeneratorService(data::Connection& db, const GeneratorServiceRecord& loaded,
                          const GeneratorServiceRecord& edited, const QString& user)
{
    std::vector<data::ColumnEdit> columns;
    // The first walk sets each column's name and loaded value, with the edited value left blank.
    // The second fills those blanks by counting `k` along in the same order, so `columns[4]` is
    // `part1` in both.
    forEachServiceColumn(loaded, [&](const QString& name, const auto& member) { columns.push_back({name, member, {}}); });
    std::size_t k = 0;
    forEachServiceColumn(edited, [&](const QString&, const auto& member) { columns[k++].edited = member; });
    // `user` names who saved last, on every Save: one that changed nothing
    // else writes the name alone, and what another desk stored stands.
    data::UpdateChangedColumns(db, QStringLiteral("genserv"), loaded.tranid, columns, {{QStringLiteral("user"), user}},
                               data::Stamps::Always);
}

} // namespace fleet
