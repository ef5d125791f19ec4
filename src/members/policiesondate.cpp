/*
 * Walks the policies that joined before an end day and are either in force or ended after a given
 * day, one policy per call of next(). Policies are read in chunks in the order of `tranid`; for
 * each chunk, readChunk collects the movements, dependants, claims and relation counts of its
 * member numbers into `m_rows`, through statements that rowsFor picks and prepareRows builds.
 * next() then joins a policy's own row with its entry there into `m_past`, which the following
 * call overwrites. count() may be called before the first next() and shares the chunk it reads
 * with it.
 */
#include "members/policiesondate.h"

#include "members/memberrules.h"
#include "members/movements.h"

#include <algorithm>

namespace members {

// The key under which rows of different tables meet in `m_rows`. Trailing blanks and case are
// dropped, so "AB12  " and "ab12" share one entry; leading blanks stay. Each store and lookup must
// go through this function, or a policy would miss its rows.
QString MemberNumberKey(const QString& lidno)
{
    qsizetype end = lidno.size();
    while (end > 0 && lidno[end - 1] == QLatin1Char(' '))
        --end;
    return lidno.left(end).toCaseFolded();
}

// The statement texts come from policyColumns() and selection(), which read `m_reading`, so that
// member has to be initialised before the three queries. A chunk size of 0 or less becomes 1,
// since LIMIT 0 would read nothing and end the walk at once.
PoliciesOnDateReader::PoliciesOnDateReader(data::Connection& db, const QDate& startDay, const QDate& endDay,
                                           int chunkSize, const OnDateReading& reading)
    : m_db(db)
    , m_start(startDay)
    , m_end(endDay)
    , m_chunk(std::max(1, chunkSize))
    , m_reading(reading)
    , m_policies(db, QStringLiteral("SELECT %1 FROM lededata l WHERE l.tranid > :after AND %2 "
                                    "ORDER BY l.tranid LIMIT :chunk")
                         .arg(policyColumns(), selection()))
    , m_bounds(db, QStringLiteral("SELECT MIN(l.lidno) AS lo, MAX(l.lidno) AS hi FROM lededata l "
                                  "WHERE l.tranid BETWEEN :first AND :last AND %1")
                       .arg(selection()))
    , m_spread(db, QStringLiteral("SELECT COUNT(*) AS n FROM "
                                  "(SELECT 1 FROM lededata l WHERE l.lidno BETWEEN :lo AND :hi LIMIT :most) x"))
{
    // These values hold for the whole walk and are bound once; later only `:after`, and `:first`
    // and `:last` for the bounds, change from chunk to chunk.
    bindSelection(m_policies);
    m_policies.bind("chunk", m_chunk);
    bindSelection(m_bounds);
}

PoliciesOnDateReader::~PoliciesOnDateReader() = default;

// Picks the statements for the chunk whose `tranid` runs from `first` to `last` and binds its
// limits, leaving them unopened. It uses the record count of `m_policies`, so the chunk must still
// be open.
PoliciesOnDateReader::Rows& PoliciesOnDateReader::rowsFor(qint64 first, qint64 last)
{
    // The chunk's numbers lie between its smallest and its largest. Where few other policies hold numbers in that
    // range (numbers given in the order the policies were made), the other tables are read by the range, along
    // their number keys, which costs far less than a lookup per number; otherwise (series of numbers interleaved,
    // say) they are joined to the chunk's numbers. Either way what is read stays within a few chunks' rows.
    // A reading may ask for the join alone, without the two statements that weigh the range.
    bool byRange = false;
    QString lo, hi;
    if (m_reading.byNumberRange) {
        m_bounds.bind("first", first).bind("last", last).open();
        const data::Field low = m_bounds.field("lo"), high = m_bounds.field("hi");
        // MIN and MAX give null when no row meets the selection any more, as when policies changed
        // since the chunk was read; the join is used then.
        if (!low.isNull() && !high.isNull()) {
            lo = low.asString();
            hi = high.asString();
            const qint64 most = qint64(RangeSpread) * m_policies.recordCount();
            // The limit of one more than `most` stops the server's count as soon as the answer is
            // known: with `most` at 400 it counts to 401 at the furthest, and 401 means the range
            // is too crowded.
            m_spread.bind("lo", lo).bind("hi", hi).bind("most", most + 1).open();
            byRange = m_spread.field("n").asInt64() <= most;
            m_spread.close();
        }
        m_bounds.close();
    }
    // Each of the two forms is prepared on its first use and kept, so a walk that switches between
    // them prepares each only once.
    std::unique_ptr<Rows>& rows = byRange ? m_byRange : m_joined;
    if (!rows)
        rows = prepareRows(byRange);
    // Movements, claims and relations are null when the reading did not ask for them. The range
    // form may also fetch rows of numbers that belong to no policy of the chunk; they get entries
    // in `m_rows` that next() never looks up.
    for (data::Query* q : {rows->moves.get(), rows->dependants.get(), rows->claims.get(), rows->relations.get()})
        if (q && byRange)
            q->bind("lo", lo).bind("hi", hi);
        else if (q)
            q->bind("first", first).bind("last", last);
    return *rows;
}

std::unique_ptr<PoliciesOnDateReader::Rows> PoliciesOnDateReader::prepareRows(bool byRange) const
{
    // A table's rows for the chunk's members: joined to the chunk's numbers, or those in its range of numbers.
    const auto from = [&](const char* table, const char* alias, const char* number) {
        // Both forms end where a further condition must follow, so each statement below has to add
        // one. STRAIGHT_JOIN makes the server start from the chunk's few numbers and look up the
        // other table for each, not the reverse.
        return byRange ? QStringLiteral("%1 %2 WHERE %2.%3 BETWEEN :lo AND :hi AND ")
                             .arg(QLatin1String(table), QLatin1String(alias), QLatin1String(number))
                       : QStringLiteral("%1 STRAIGHT_JOIN %2 %3 ON %3.%4 = c.lidno WHERE ")
                             .arg(chunkNumbers(), QLatin1String(table), QLatin1String(alias), QLatin1String(number));
    };
    const auto make = [&](const QString& sql) {
        auto q = std::make_unique<data::Query>(m_db, sql);
        // Only the joined form contains the selection, inside chunkNumbers(), and so needs its
        // parameters.
        if (!byRange)
            bindSelection(*q);
        return q;
    };
    auto rows = std::make_unique<Rows>();
    rows->dependants = make(QStringLiteral("SELECT d.lidno, d.`status`, d.StatusDate, d.verwskap, d.sex, d.gebdat "
                                           "FROM %1d.joindate < :endday")
                                .arg(from("afhank", "d", "lidno")));
    // The joined form already got `:endday` from bindSelection; in the range form it occurs only
    // in the dependants' own condition.
    if (byRange)
        rows->dependants->bind("endday", m_end);
    if (m_reading.movements) {
        // Newest first, with `tranid` deciding between movements of the same date. readChunk
        // appends in this order, so the lists in `m_past` run from the latest change back towards
        // the start day.
        rows->moves = make(QStringLiteral("SELECT m.LidNo, m.LidBeweegKode, m.BeweegDatum, m.Prev, m.currprem FROM %1"
                                          "m.LidBeweegKode IN (:plankind, :statuskind) AND m.BeweegDatum > :startday "
                                          "ORDER BY m.BeweegDatum DESC, m.tranid DESC")
                               .arg(from("lidbeweeg", "m", "LidNo")));
        rows->moves->bind("plankind", movement::PlanChanged)
            .bind("statuskind", movement::StatusChanged)
            .bind("startday", m_start);
    }
    if (m_reading.claims) {
        // SUM over a comparison counts the claims dated before the cut-off. A claim without a date
        // is in `allclaims` but not in `early`, and COALESCE gives 0 where no claim of the number
        // has a date. TRUE is there because the text before it ends in WHERE or AND.
        rows->claims = make(QStringLiteral("SELECT k.LidNo, COUNT(*) AS allclaims, "
                                           "CAST(COALESCE(SUM(k.ClaimDate < :cutoff), 0) AS SIGNED) AS early FROM %1"
                                           "TRUE GROUP BY k.LidNo")
                                .arg(from("claims", "k", "LidNo")));
        rows->claims->bind("cutoff", ClaimsCutOff());
    }
    if (m_reading.relations) {
        // Counts dependants by their present status and, unlike the dependants' statement, sets no
        // limit on their join date.
        rows->relations = make(QStringLiteral("SELECT r.lidno, r.verwskap, COUNT(*) AS n FROM %1"
                                              "r.`status` IN (:depactive, :deprejoined) GROUP BY r.lidno, r.verwskap")
                                   .arg(from("afhank", "r", "lidno")));
        rows->relations->bind("depactive", word::Active).bind("deprejoined", word::ReJoined);
    }
    return rows;
}

// Both days are exclusive: a policy that joined on the end day, or ended on the `endedAfter` day
// itself, is left out. With `endedOnly` the in-force statuses drop out, and bindSelection must
// then leave their parameters unbound.
QString PoliciesOnDateReader::selection() const
{
    // A condition on `lededata` l; bound by bindSelection.
    const QString ended = QStringLiteral("l.`status` IN (:cancelled, :deceased) AND l.datadr > :endedafter");
    if (m_reading.endedOnly)
        return QStringLiteral("l.joindat < :endday AND %1").arg(ended);
    return QStringLiteral("l.joindat < :endday AND (l.`status` IN (:active, :paidup, :rejoined, :suspended) OR (%1))")
        .arg(ended);
}

QString PoliciesOnDateReader::policyColumns() const
{
    // A policy row is wide: only what is read of it crosses the wire.
    if (m_reading.columns.isEmpty())
        return QStringLiteral("l.*");
    // The reader needs these six itself, `tranid` to page and the rest to fill `m_past`, so they
    // are listed whatever the caller asks for.
    QStringList names = {QStringLiteral("tranid"), QStringLiteral("lidno"), QStringLiteral("status"),
                         QStringLiteral("lidtipe"), QStringLiteral("initialpayment"), QStringLiteral("aantafh")};
    // Compared without case, so that asking for "LidNo" does not list `lidno` twice. The names go
    // into the statement's text, so they must be column names of `lededata`.
    for (const QString& c : m_reading.columns)
        if (!names.contains(c, Qt::CaseInsensitive))
            names.append(c);
    QStringList listed;
    for (const QString& c : names)
        listed.append(QStringLiteral("l.`%1`").arg(c));
    return listed.join(QStringLiteral(", "));
}

// DISTINCT matters: two policies with the same number in a chunk would otherwise double the joined
// rows, and with them the claim and relation counts.
QString PoliciesOnDateReader::chunkNumbers() const
{
    // The distinct member numbers of a chunk's policies, to join the other tables to.
    return QStringLiteral("(SELECT DISTINCT l.lidno FROM lededata l WHERE l.tranid BETWEEN :first AND :last AND %1) c")
        .arg(selection());
}

// Binds exactly the parameters that selection() writes; a change to one needs the same change in
// the other.
void PoliciesOnDateReader::bindSelection(data::Query& q) const
{
    q.bind("endday", m_end)
        .bind("cancelled", status::Cancelled)
        .bind("deceased", status::Deceased)
        .bind("endedafter", m_reading.endedAfter);
    if (!m_reading.endedOnly)
        q.bind("active", status::Active)
            .bind("paidup", status::FullyPaidUp)
            .bind("rejoined", status::ReJoined)
            .bind("suspended", status::Suspended);
}

// Meant to be asked before the walk: once it has moved on, a short last chunk would give only its
// own size, and a finished walk 0.
qint64 PoliciesOnDateReader::count()
{
    // The first chunk is read now: when it is the only one, its size is the count.
    if (!m_started && !m_done && !m_policies.isOpen())
        readChunk();
    if (m_done)
        return 0;
    // With chunks of 500, a first chunk of 120 is the whole selection and gives 120; a full 500
    // may have more behind it, so the server counts.
    if (m_policies.recordCount() < m_chunk)
        return m_policies.recordCount();
    data::Query q(m_db, QStringLiteral("SELECT COUNT(*) AS n FROM lededata l WHERE %1").arg(selection()));
    bindSelection(q);
    q.open();
    return q.field("n").asInt64();
}

// Reads the next chunk after `m_after` and everything that belongs to it, leaving `m_policies` on
// its first row, or sets `m_done` when nothing is left.
void PoliciesOnDateReader::readChunk()
{
    m_rows.clear();
    m_policies.bind("after", m_after);
    m_policies.open();
    if (m_policies.eof()) {
        m_done = true;
        return;
    }
    m_columns = {m_policies.fieldIndex("lidno"), m_policies.fieldIndex("status"), m_policies.fieldIndex("lidtipe"),
                 m_policies.fieldIndex("initialpayment"), m_policies.fieldIndex("aantafh")};
    // Rows come sorted by `tranid`, so the first and last row give the chunk's limits. The cursor
    // must go back to the first row afterwards, because next() serves the policies from there.
    const qint64 first = m_policies.field("tranid").asInt64();
    m_policies.seek(m_policies.recordCount() - 1);
    const qint64 last = m_policies.field("tranid").asInt64();
    m_policies.first();
    // The next chunk starts after this `tranid` and not at a row offset, so policies added or
    // removed during the walk do not shift the ones still to come.
    m_after = last;
    m_rows.reserve(m_policies.recordCount()); // about a number a policy

    Rows& rows = rowsFor(first, last);
    if (rows.moves) {
        data::Query& moves = *rows.moves;
        moves.open();
        // Each column found by its name once, not on every row.
        const int lidno = moves.fieldIndex("LidNo"), date = moves.fieldIndex("BeweegDatum"),
                  prev = moves.fieldIndex("Prev"), premium = moves.fieldIndex("currprem"),
                  code = moves.fieldIndex("LidBeweegKode");
        for (; !moves.eof(); moves.next()) {
            // The entry is created on a number's first row, whichever table that comes from; a
            // number without any rows gets none.
            NumberRows& number = m_rows[MemberNumberKey(moves.field(lidno).asString())];
            PastMovement m{moves.field(date).asDate(), moves.field(prev).asString(), moves.field(premium).asString()};
            const QString kind = moves.field(code).asString();
            (kind == QLatin1String(movement::PlanChanged) ? number.planMoves : number.statusMoves).push_back(std::move(m));
        }
        moves.close();
    }
    {
        data::Query& d = *rows.dependants;
        d.open();
        const int lidno = d.fieldIndex("lidno"), status = d.fieldIndex("status"), since = d.fieldIndex("StatusDate"),
                  relation = d.fieldIndex("verwskap"), sex = d.fieldIndex("sex"), born = d.fieldIndex("gebdat");
        for (; !d.eof(); d.next())
            m_rows[MemberNumberKey(d.field(lidno).asString())].dependants.push_back(
                {d.field(status).asString(), d.field(since).asDate(), d.field(relation).asString(),
                 d.field(sex).asString(), d.field(born).asDate()});
        d.close();
    }
    if (rows.claims) {
        data::Query& claims = *rows.claims;
        for (claims.open(); !claims.eof(); claims.next()) {
            NumberRows& number = m_rows[MemberNumberKey(claims.field("LidNo").asString())];
            // Added and not assigned, because groups the server keeps apart may still fold to the
            // same key.
            number.claims += claims.field("allclaims").asInt();
            number.claimsBefore += claims.field("early").asInt();
        }
        claims.close();
    }
    if (rows.relations) {
        data::Query& relations = *rows.relations;
        for (relations.open(); !relations.eof(); relations.next()) {
            // Only the codes "1" to "8" as stored; the server groups "1 " with "1".
            QString code = relations.field("verwskap").asString();
            while (code.endsWith(QLatin1Char(' ')))
                code.chop(1);
            // Code "3" counts in slot 2, and so does "3 " once its blank is cut; "10" or an empty
            // code is passed over.
            if (code.size() == 1 && code[0] >= QLatin1Char('1') && code[0] <= QLatin1Char('8'))
                m_rows[MemberNumberKey(relations.field("lidno").asString())].relations[code[0].unicode() - '1'] +=
                    relations.field("n").asInt();
        }
        relations.close();
    }
}

// Returns false at the end and on every later call, leaving `m_past` with the last policy's
// values.
bool PoliciesOnDateReader::next()
{
    if (m_done)
        return false;
    // The first call must not advance: the cursor already stands on the first row if count() has
    // read the chunk, and that policy would be skipped.
    if (m_started)
        m_policies.next();
    m_started = true;
    if (m_policies.eof()) {
        // A short chunk was the last.
        if (m_policies.isOpen() && m_policies.recordCount() < m_chunk) {
            m_done = true;
            return false;
        }
        // Reached at the start and after each full chunk. When the total is an exact multiple of
        // the chunk size, this read comes back empty and ends the walk.
        readChunk();
        if (m_done)
            return false;
    }
    const data::Query& row = m_policies;
    m_past.status = row.field(m_columns.status).asString();
    m_past.plan = row.field(m_columns.plan).asString();
    m_past.premium = row.field(m_columns.premium).asString();
    m_past.storedDependants = row.field(m_columns.dependants).asString();
    const auto it = m_rows.constFind(MemberNumberKey(row.field(m_columns.lidno).asString()));
    // `m_past` is reused from policy to policy, so a number without an entry must have each list
    // and count reset, or it would show the previous policy's.
    if (it == m_rows.constEnd()) {
        m_past.planMoves.clear();
        m_past.statusMoves.clear();
        m_past.dependants.clear();
        m_past.claims = m_past.claimsBefore = 0;
        m_past.relations = {};
    } else {
        // Copied and not moved out, since another policy of the chunk may hold the same number and
        // needs the same rows.
        m_past.planMoves = it->planMoves;
        m_past.statusMoves = it->statusMoves;
        m_past.dependants = it->dependants;
        m_past.claims = it->claims;
        m_past.claimsBefore = it->claimsBefore;
        m_past.relations = it->relations;
    }
    return true;
}

} // namespace members
