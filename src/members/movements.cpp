/*
 * Keeps the movements of a member in lidbeweeg: adds them, lists them with their codes described,
 * and removes them after copying them to histrem. The tranid read by the listing, together with
 * the member number, is what identifies a movement for removal. All functions work on the caller's
 * connection and hold no state between calls.
 */
#include "members/movements.h"

#include "data/data.h"

namespace members {

// Nine of the ten columns are bound from the movement; datestamp comes from the database server's
// clock. An empty beweegDatum is stored as NULL, not as empty text. The new id is read from the
// same query right after the insert.
qint64 WriteMovement(data::Connection& db, const Movement& m)
{
    data::Query q(db, QStringLiteral(
                          "INSERT INTO lidbeweeg (LidBeweegKode, LidNo, `now`, prev, `blank`, BeweegDatum, `user`, "
                          "datestamp, currprem, currdep) "
                          "VALUES (:code, :lidno, :now, :prev, :blank, :datum, :user, CURRENT_TIMESTAMP, :prem, :dep)"));
    q.bind("code", m.code)
        .bind("lidno", m.lidno)
        .bind("now", m.now)
        .bind("prev", m.prev)
        .bind("blank", m.blank)
        .bind("datum", m.beweegDatum.isEmpty() ? data::Value(data::null) : data::Value(m.beweegDatum))
        .bind("user", m.user)
        .bind("prem", m.currprem)
        .bind("dep", m.currdep);
    q.execSql();
    return q.lastInsertId();
}

std::vector<HistoryRow> MovementHistory(data::Connection& db, const QString& lidno)
{
    // The codes are text; the code table's ids are numbers: compared as text,
    // so that no stored text matches a code by a numeric conversion.
    const auto describe = [](const char* column, int group) {
        // Builds one scalar subquery: describe("prev", 33) looks up b.prev in group 33. A stored
        // "3" matches id 3, but "03" does not. If several rows match, the lowest g.tranid wins, so
        // the choice is stable.
        return QStringLiteral("(SELECT g.GenericDescriptionENG FROM generics g WHERE g.GenGroupID = %1 "
                              "AND CAST(g.GenericID AS CHAR) = b.%2 ORDER BY g.tranid LIMIT 1)")
            .arg(group)
            .arg(QLatin1String(column));
    };
    // The same now and prev codes are looked up both as plan (group 33) and as status (group 10),
    // giving four descriptions per row. The order of the arguments must follow %1 to %4. The
    // highest tranid comes first.
    data::Query q(db, QStringLiteral("SELECT b.tranid, b.lidno, b.lidbeweegkode, b.`now`, b.prev, "
                                     "%1 AS nowplan, %2 AS prevplan, %3 AS nowstatus, %4 AS prevstatus, "
                                     "b.beweegdatum, b.datestamp, b.`user` FROM lidbeweeg b "
                                     "WHERE b.lidno = :lidno ORDER BY b.tranid DESC")
                          .arg(describe("`now`", 33), describe("prev", 33), describe("`now`", 10),
                               describe("prev", 10)));
    q.bind("lidno", lidno);
    q.open();
    std::vector<HistoryRow> rows;
    for (data::Query& r : q.rows()) {
        HistoryRow h;
        h.tranid = r.field("tranid").asInt64();
        h.code = r.field("lidbeweegkode").asString();
        h.now = r.field("now").asString();
        h.prev = r.field("prev").asString();
        h.nowPlan = r.field("nowplan").asString();
        h.prevPlan = r.field("prevplan").asString();
        h.nowStatus = r.field("nowstatus").asString();
        h.prevStatus = r.field("prevstatus").asString();
        // A NULL date is not converted; the field keeps the value a new HistoryRow starts with.
        if (!r.field("beweegdatum").isNull())
            h.beweegDatum = r.field("beweegdatum").asDate();
        if (!r.field("datestamp").isNull())
            h.datestamp = r.field("datestamp").asDateTime();
        h.user = r.field("user").asString();
        rows.push_back(h);
    }
    return rows;
}

// Both statements require tranid and member number to match, so an id belonging to another member
// copies and deletes nothing and returns false. The copy keeps only the date part of datestamp and
// adds the remover's name.
bool RemoveMovement(data::Connection& db, qint64 tranid, const QString& lidno, const QString& remover)
{
    // One statement reads the movement and writes its copy, so that nothing
    // is copied for a movement that is no longer there.
    data::Query copy(db, QStringLiteral(
                             "INSERT INTO histrem (LidBeweegKode, Lidno, `Blank`, `Now`, Prev, BeweegDatum, `User`, "
                             "datestamp, CurrPrem, CurrDep, remuser) "
                             "SELECT LidBeweegKode, LidNo, `blank`, `now`, prev, BeweegDatum, `user`, DATE(datestamp), "
                             "currprem, currdep, :remuser FROM lidbeweeg WHERE tranid = :id AND LidNo = :lidno"));
    copy.bind("remuser", remover).bind("id", tranid).bind("lidno", lidno);
    if (copy.execSql() == 0)
        return false;
    // Reached only once the copy has been written; deleting first would leave the copy nothing to
    // select.
    data::Query del(db, QStringLiteral("DELETE FROM lidbeweeg WHERE tranid = :id AND LidNo = :lidno"));
    del.bind("id", tranid).bind("lidno", lidno);
    del.execSql();
    return true;
}

} // namespace members
