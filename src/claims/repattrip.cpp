/*
 * Keeps the trips of repatriation claims in `repattrip` and finds them by key, by claim number or
 * by status. Saving and reading share the same column lists, and both ways of reading a whole trip
 * go through `tripRow`. Two small helpers turn typed text into a claim key and a distance without
 * touching the database.
 */
#include "claims/repattrip.h"

#include "data/data.h"
#include "ui/wholenumber.h"

#include <QStringList>

namespace claims {

namespace {

// In the order of TripText: the insert, the update and the read all go
// through this list.
constexpr const char* TripTextColumns[TripTextCount] = {
    "ClaimNr", "RegNr", "EstDist", "RouteToColl", "RouteToDest", "RouteToRet", "Driver",
    "Accom1Town", "Accom1Name", "Accom1Address", "Accom1Cont", "Accom1Cost",
    "Accom2Town", "Accom2Name", "Accom2Address", "Accom2Cont", "Accom2Cost",
    "Accom3Town", "Accom3Name", "Accom3Address", "Accom3Cont", "Accom3Cost",
    "KmDisp", "KmPreColl", "KmColl", "KmOver", "KmDest", "KmRetOver", "KmHome",
    "Status",
};
// Kept apart from the texts because these columns are bound and read as dates; the index is the
// number of the stay, from 0.
constexpr const char* StayDateColumns[TripStayCount] = {"Accom1Date", "Accom2Date", "Accom3Date"};

/** Every column a save writes, each with its placeholder (its name in lower case). */
QStringList tripSavedColumns()
{
    QStringList columns;
    for (const char* c : TripTextColumns)
        columns << QLatin1String(c);
    for (const char* c : StayDateColumns)
        columns << QLatin1String(c);
    // These three are in neither list, so `bindTrip` and `tripRow` name them one by one; a column
    // added here must be added there as well.
    columns << QStringLiteral("CollDate") << QStringLiteral("CollTown") << QStringLiteral("Deceased");
    return columns;
}

void bindTrip(data::Query& q, const TripValues& v, const TripClaimShown& shown)
{
    for (std::size_t i = 0; i < TripTextCount; ++i)
        q.bind(QString::fromLatin1(TripTextColumns[i]).toLower(), v.texts[i]);
    for (int i = 0; i < TripStayCount; ++i)
        q.bind(QString::fromLatin1(StayDateColumns[i]).toLower(), v.stayDates[i]);
    q.bind("colldate", v.collDate).bind("colltown", shown.collTown).bind("deceased", shown.deceased);
}

// Reads the row the query stands on and does not move it, so the caller must have checked `eof`
// first.
RepatTripRow tripRow(const data::Query& q)
{
    RepatTripRow t;
    t.tranid = q.field("tranid").asInt64();
    for (std::size_t i = 0; i < TripTextCount; ++i)
        t.values.texts[i] = q.field(TripTextColumns[i]).asString();
    // An empty date stays invalid rather than becoming the zero date.
    if (!q.field("CollDate").isNull())
        t.values.collDate = q.field("CollDate").asDateTime();
    for (int i = 0; i < TripStayCount; ++i)
        if (!q.field(StayDateColumns[i]).isNull())
            t.values.stayDates[i] = q.field(StayDateColumns[i]).asDate();
    t.shown = {q.field("CollTown").asString(), q.field("Deceased").asString()};
    return t;
}

} // namespace

// The placeholders are made from the same list as the columns, in the same order, so the two
// halves of the statement match pair by pair.
qint64 InsertRepatTrip(data::Connection& db, const TripValues& v, const TripClaimShown& shown)
{
    const QStringList columns = tripSavedColumns();
    QStringList values;
    for (const QString& c : columns)
        values << QLatin1Char(':') + c.toLower();
    data::Query q(db, QStringLiteral("INSERT INTO repattrip (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    bindTrip(q, v, shown);
    q.execSql();
    return q.lastInsertId();
}

// Rewrites all the saved columns, `ClaimNr`, `CollTown` and `Deceased` among them, and returns
// what `execSql` reports.
qint64 UpdateRepatTrip(data::Connection& db, qint64 tranid, const TripValues& v, const TripClaimShown& shown)
{
    QStringList sets;
    for (const QString& c : tripSavedColumns())
        sets << c + QStringLiteral(" = :") + c.toLower();
    data::Query q(db, QStringLiteral("UPDATE repattrip SET %1 WHERE tranid = :tranid").arg(sets.join(QStringLiteral(", "))));
    bindTrip(q, v, shown);
    q.bind("tranid", tranid);
    return q.execSql();
}

std::optional<RepatTripRow> ReadRepatTrip(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT * FROM repattrip WHERE tranid = :tranid"));
    q.bind("tranid", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    return tripRow(q);
}

std::optional<qint64> FindTripOfClaim(data::Connection& db, const QString& claimNr)
{
    // When several trips carry the claim number, the one with the lowest `tranid` is taken, so
    // repeated calls agree.
    data::Query q(db, QStringLiteral("SELECT tranid FROM repattrip WHERE ClaimNr = :claimnr ORDER BY tranid LIMIT 1"));
    q.bind("claimnr", claimNr);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field("tranid").asInt64();
}

// Gives the trips in ascending `tranid`, or an empty vector when none has the status.
std::vector<RepatTripRow> TripsWithStatus(data::Connection& db, const QString& status)
{
    data::Query q(db, QStringLiteral("SELECT * FROM repattrip WHERE Status = :status ORDER BY tranid"));
    q.bind("status", status);
    q.open();
    std::vector<RepatTripRow> trips;
    for (; !q.eof(); q.next())
        trips.push_back(tripRow(q));
    return trips;
}

std::optional<qint64> TripClaimKey(const QString& claimNr)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 42 " gives 42. An empty text, "42a" or a number
    // too large for 64 bits clears `ok` and gives no key.
    const qint64 key = claimNr.trimmed().toLongLong(&ok);
    return ok ? std::optional(key) : std::nullopt;
}

// The distance from the dispatch reading to the last filled reading in `later`. There is none when
// the dispatch reading or all the later ones are empty.
std::optional<qint64> TripDistance(const QString& dispatch, std::span<const QString> later)
{
    if (dispatch.isEmpty())
        return std::nullopt;
    std::optional<qint64> total;
    for (const QString& reading : later)
        if (!reading.isEmpty()) {
            const qint64 km = ui::wholeNumber(reading), dispatched = ui::wholeNumber(dispatch);
            // Replaces the earlier result and does not add to it. With dispatch "1000" and later
            // readings "1040", "" and "1325", the result is first 40, stays so over the empty one
            // and ends at 325. The order of `later` therefore matters.
            total = km - dispatched;
        }
    return total;
}

} // namespace claims
