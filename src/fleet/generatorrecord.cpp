#include "fleet/generatorrecord.h"

#include "data/data.h"
#include "fleet/gridlist.h"

namespace fleet {

namespace {

QString zeroWhenEmpty(const QString& total) { return total.isEmpty() ? QStringLiteral("0") : total; }

QDateTime timeOrNone(const data::Field& f) { return f.isNull() ? QDateTime() : f.asDateTime(); }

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

} // namespace fleet
