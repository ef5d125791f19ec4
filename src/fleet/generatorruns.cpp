/*
 * Books runs and fuel on a generator's row in `generat` and logs them as events in `genevent`. An
 * open run lives on the row; ending it adds its minutes to the total and copies it into an event.
 * The totals are handled as text, so an update casts them and tests in its WHERE that they are
 * whole; when no row matches, refuseTotals finds the reason and throws. Ending a run, booking fuel
 * and taking a number each use a transaction inside RunRefusedAgain, whose lambda may run more
 * than once and so must clear any result it leaves outside.
 */
#include "fleet/generatorruns.h"

#include "data/data.h"

#include <algorithm>

namespace fleet {

namespace {

/** A total as a number in SQL: empty or NULL is 0. */
QString wholeOf(const char* column)
{
    return QStringLiteral("CAST(COALESCE(NULLIF(TRIM(%1), ''), '0') AS SIGNED)").arg(QLatin1String(column));
}

/** The row's total is empty or a whole number: tested in the statement, so a server that is not strict changes no total it would cut. */
QString isWhole(const char* column)
{
    // A minus sign is accepted because fuelatbr is lowered without a lower limit, and a total
    // below zero must stay bookable.
    return QStringLiteral("COALESCE(TRIM(%1), '') REGEXP '^(-?[0-9]+)?$'").arg(QLatin1String(column));
}

// Cuts, never rounds: 10:05:59 becomes 10:05:00.
QDateTime toMinute(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

/** An update of the generator's totals found no row it may change: which fault it is. */
[[noreturn]] void refuseTotals(data::Connection& db, const QString& generator)
{
    // Looks the row up by key alone, without the whole-number test. No row means an unknown
    // generator; a row found means the test is what stopped the update.
    data::Query q(db, QStringLiteral("SELECT assetnr FROM generat WHERE tranid = :id"));
    q.bind("id", generator).open();
    if (q.eof())
        throw data::DatabaseError(QStringLiteral("There is no generator %1; nothing was written.").arg(generator));
    throw data::DatabaseError(QStringLiteral("A fuel or run total of generator \"%1\" is not a whole number; "
                                             "nothing was written.")
                                  .arg(q.field("assetnr").asString()));
}

} // namespace

qint64 RunMinutes(const QDateTime& start, const QDateTime& end)
{
    // Both times are cut before the subtraction, so 10:00:50 to 10:01:10 counts as 1 minute
    // although only 20 seconds passed.
    return toMinute(start).secsTo(toMinute(end)) / 60;
}

QDateTime StartGeneratorRun(data::Connection& db, const GeneratorRun& run)
{
    data::Query q(db, QStringLiteral("UPDATE generat SET laststart = :start, lastnote = :note, lastuser = :user, "
                                     "lastir = :auth, irnr2 = :ir WHERE tranid = :id"));
    q.bind("start", toMinute(run.start))
        .bind("note", run.note)
        .bind("user", run.user)
        .bind("auth", run.startAuth)
        .bind("ir", run.irNr)
        .bind("id", run.generator)
        .execSql();
    // The cut time goes back, not run.start: EndGeneratorRun compares `opened` with `laststart`
    // for equality, and 10:05:30 would not match a stored 10:05:00.
    return toMinute(run.start);
}

bool EndGeneratorRun(data::Connection& db, const GeneratorRun& run)
{
    const qint64 minutes = RunMinutes(run.start, run.end);
    // An end within the start's own minute gives 0 and passes; one in an earlier minute is refused
    // before the database is touched.
    if (minutes < 0)
        return false;
    // Only the run the panel showed: one ended (or started anew) meanwhile at
    // another workstation is not ended, nor counted, a second time.
    const bool noneOpen = run.opened.date().year() == NoRunYear;
    // Without an open run the row may hold NULL or any moment of 1970, so the year is compared; an
    // open run must match exactly. The same text serves as the update's guard and as the column
    // `shown` below, and `:opened` may be bound only when it occurs in it.
    const QString asShown = noneOpen ? QStringLiteral("(laststart IS NULL OR YEAR(laststart) = %1)").arg(NoRunYear)
                                     : QStringLiteral("laststart = :opened");
    bool ended = false;
    data::RunRefusedAgain(db, [&] {
        // A repeated try must not inherit the outcome of the one before.
        ended = false;
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        // Guard and change are one statement: once it has put an open run's `laststart` back, a
        // second workstation that waited for the row no longer matches. 'N' in `manconf` is the
        // value ConfirmGeneratorRunning looks for.
        data::Query raise(db, QStringLiteral("UPDATE generat SET runmin = CAST(%1 + :m AS CHAR), laststart = :none, "
                                             "manconf = 'N', irnr2 = :ir WHERE tranid = :id AND %2 AND %3")
                                  .arg(wholeOf("runmin"), isWhole("runmin"), asShown));
        raise.bind("m", minutes).bind("none", NoRunStart).bind("ir", run.irNr).bind("id", run.generator);
        if (!noneOpen)
            raise.bind("opened", run.opened);
        raise.execSql();
        if (raise.rowsAffected() == 0) {
            // No row matched, so the guard is now selected as a value to tell the causes apart: 0
            // means the run changed, which is no error; otherwise the total or the key is at fault
            // and refuseTotals throws.
            data::Query still(db, QStringLiteral("SELECT %1 AS shown FROM generat WHERE tranid = :id").arg(asShown));
            still.bind("id", run.generator);
            if (!noneOpen)
                still.bind("opened", run.opened);
            still.open();
            if (!still.eof() && still.field("shown").asInt() == 0)
                return; // the run changed meanwhile: nothing written
            refuseTotals(db, run.generator);
        }

        // The row stays held by the update: the total read is the one this run made.
        data::Query row(db, QStringLiteral("SELECT runmin, fuelingen FROM generat WHERE tranid = :id"));
        row.bind("id", run.generator).open();
        const qint64 total = row.field("runmin").asInt64();
        const qint64 litres = row.field("fuelingen").asInt64();
        // Taken over the totals, this run included, and cut to whole minutes per litre: 1000
        // minutes on 30 litres give 33. The test for 0 keeps an unfuelled generator from dividing
        // by zero.
        const qint64 average = litres == 0 ? 0 : total / litres;

        // The event's `irnr` takes the start authorisation, while the IR number goes to `irnr2`.
        // The sign-offs are copied by the server and also stay on the generator's row, where
        // SignSafety can replace them.
        data::Query event(db, QStringLiteral(
            "INSERT INTO genevent (generat, genwhat, starttime, endtime, gennote, curtime, genuser, avrun, irnr, "
            "endauth, irnr2, sauser, satime, sawuser, sawtime) "
            "SELECT tranid, 'RUN', :start, :end, :note, NOW(), :user, :avrun, :auth, :endauth, :ir, sauser, satime, "
            "sawuser, sawtime FROM generat WHERE tranid = :id"));
        event.bind("start", toMinute(run.start))
            .bind("end", toMinute(run.end))
            .bind("note", run.note)
            .bind("user", run.user)
            .bind("avrun", QString::number(average))
            .bind("auth", run.startAuth)
            .bind("endauth", run.endAuth)
            .bind("ir", run.irNr)
            .bind("id", run.generator)
            .execSql();
        t.commit();
        // Set only after the commit, so true means that both total and event are written.
        ended = true;
    });
    return ended;
}

std::optional<qint64> FuelLitres(const QString& text)
{
    const QString t = text.trimmed();
    // Tested before the conversion because toLongLong would also take a sign; here "-5", "+5" and
    // "2.5" are all refused.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Digits alone can still be too large for 64 bits: twenty nines give nullopt.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

void BookGeneratorFuel(data::Connection& db, const QString& generator, FuelMovement movement, qint64 litres,
                       const QDateTime& when, const QString& user)
{
    QString change, whole, what = QStringLiteral("FUEL BRA"), quan = QString::number(litres);
    QDateTime start = toMinute(when);
    switch (movement) {
    // The litres move from the branch to the generator: 20 litres turn fuelingen 100 and fuelatbr
    // 50 into 120 and 30. Both columns change, so both are tested.
    case FuelMovement::ToGenerator:
        what = QStringLiteral("FUEL GEN");
        change = QStringLiteral("fuelingen = CAST(%1 + :n AS CHAR), fuelatbr = CAST(%2 - :n2 AS CHAR)")
                     .arg(wholeOf("fuelingen"), wholeOf("fuelatbr"));
        whole = isWhole("fuelingen") + QStringLiteral(" AND ") + isWhole("fuelatbr");
        break;
    case FuelMovement::ToBranch:
        change = QStringLiteral("fuelatbr = CAST(%1 + :n AS CHAR)").arg(wholeOf("fuelatbr"));
        whole = isWhole("fuelatbr");
        break;
    case FuelMovement::Removal:
        change = QStringLiteral("fuelatbr = CAST(%1 - :n AS CHAR)").arg(wholeOf("fuelatbr"));
        whole = isWhole("fuelatbr");
        // Removal and delivery to the branch share "FUEL BRA"; the sign in `quan` tells them
        // apart. `litres` itself comes in positive, so 20 is logged as "-20".
        quan = QLatin1Char('-') + quan;
        start = QDateTime(when.date(), QTime(0, 0));
        break;
    }
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        data::Query totals(db, QStringLiteral("UPDATE generat SET %1 WHERE tranid = :id AND %2").arg(change, whole));
        totals.bind("n", litres).bind("id", generator);
        if (movement == FuelMovement::ToGenerator)
            totals.bind("n2", litres);
        totals.execSql();
        // refuseTotals throws, so no event is inserted without its change of totals.
        if (totals.rowsAffected() == 0)
            refuseTotals(db, generator);

        data::Query event(db, QStringLiteral("INSERT INTO genevent (generat, genwhat, quan, starttime, curtime, "
                                             "genuser) VALUES (:id, :what, :quan, :start, NOW(), :user)"));
        event.bind("id", generator)
            .bind("what", what)
            .bind("quan", quan)
            .bind("start", start)
            .bind("user", user)
            .execSql();
        t.commit();
    });
}

void ConfirmGeneratorRunning(data::Connection& db, const QString& generator, const QString& user)
{
    // Only a run still waiting for it: of two managers confirming at once, the first one's name stands.
    data::Query q(db, QStringLiteral(
        "UPDATE generat SET manconf = :user, manconftime = NOW() WHERE tranid = :id AND manconf = 'N'"));
    // When `manconf` is no longer 'N' nothing changes, and the caller is not told.
    q.bind("user", user).bind("id", generator).execSql();
}

std::optional<qint64> TakeNextAuth(data::Connection& db, const QString& assetnr)
{
    std::optional<qint64> taken;
    data::RunRefusedAgain(db, [&] {
        taken.reset();
        // Read committed: a workstation that waited for the row reads the number the other one raised.
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        // FOR UPDATE holds the row until the commit, so two workstations cannot read the same
        // number.
        data::Query counter(db, QStringLiteral(
            "SELECT tranid, nextauth FROM generat WHERE assetnr = :asset ORDER BY tranid LIMIT 1 FOR UPDATE"));
        counter.bind("asset", assetnr).open();
        if (counter.eof())
            return;
        const QString stored = counter.field("nextauth").asString().trimmed();
        qint64 number = 1;
        if (!stored.isEmpty()) {
            // FuelLitres serves here as a digits-only parser. A stored "41" hands out 41 and
            // leaves 42; an empty one hands out 1 and leaves 2.
            const std::optional<qint64> n = FuelLitres(stored);
            if (!n)
                return;
            number = *n;
        }
        data::Query raise(db, QStringLiteral("UPDATE generat SET nextauth = :next WHERE tranid = :id"));
        raise.bind("next", QString::number(number + 1)).bind("id", counter.field("tranid").asInt64()).execSql();
        t.commit();
        taken = number;
    });
    return taken;
}

} // namespace fleet
