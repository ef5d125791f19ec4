#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace data {
class Connection;
}

/**
 * The repatriation transport trips `repattrip`: one row per journey of the
 * vehicle that carries the body of a repatriation claim, written and read as
 * the transport panel holds it. Every value is bound; a trip is found by its
 * `tranid`.
 */
namespace claims {

/** The text columns of a trip that the panel writes, each the text of one box as typed. */
enum class TripText {
    ClaimNr, RegNr, EstDist, RouteToColl, RouteToDest, RouteToRet, Driver,
    Accom1Town, Accom1Name, Accom1Address, Accom1Cont, Accom1Cost,
    Accom2Town, Accom2Name, Accom2Address, Accom2Cont, Accom2Cost,
    Accom3Town, Accom3Name, Accom3Address, Accom3Cont, Accom3Cost,
    KmDisp, KmPreColl, KmColl, KmOver, KmDest, KmRetOver, KmHome,
    Status,
};
inline constexpr std::size_t TripTextCount = std::size_t(TripText::Status) + 1;

/** The three overnight stays: before the collection, during the transfer, on the return trip. */
inline constexpr int TripStayCount = 3;

/** The columns of a trip that the panel writes: every text, the collection date and time, the stay dates. */
struct TripValues
{
    std::array<QString, TripTextCount> texts;
    QDateTime collDate;
    std::array<QDate, TripStayCount> stayDates;

    QString& operator[](TripText t) { return texts[std::size_t(t)]; }
    const QString& operator[](TripText t) const { return texts[std::size_t(t)]; }
};

/** What a trip shows of its claim in the trip list. */
struct TripClaimShown
{
    QString collTown; ///< the claim's `CurrCity`
    QString deceased; ///< the claim's `DecName`
};

/** A stored trip: its key, the panel's columns and what the list shows of its claim. */
struct RepatTripRow
{
    qint64 tranid = 0;
    TripValues values;
    TripClaimShown shown;
};

/** Stores a new trip. Returns its `tranid`. */
qint64 InsertRepatTrip(data::Connection& db, const TripValues& v, const TripClaimShown& shown);

/** Writes the panel's columns and the claim's town and deceased to this one trip. Returns the rows matched. */
qint64 UpdateRepatTrip(data::Connection& db, qint64 tranid, const TripValues& v, const TripClaimShown& shown);

/** The trip with this key, if there is one. */
std::optional<RepatTripRow> ReadRepatTrip(data::Connection& db, qint64 tranid);

/** The key of the first trip of this claim number (compared as text), if there is one. */
std::optional<qint64> FindTripOfClaim(data::Connection& db, const QString& claimNr);

/** The trips whose status is exactly this text, in the order of their keys. */
std::vector<RepatTripRow> TripsWithStatus(data::Connection& db, const QString& status);

/**
 * The claim number of a trip's box as the key of a repatriation claim: a
 * whole number, blanks around it allowed; nothing for any other text.
 */
std::optional<qint64> TripClaimKey(const QString& claimNr);

/**
 * The odometer readings of a trip in the journey's order: dispatch, then the
 * pre-collection venue, the collection point, the overnight venue, the
 * destination, the return venue and the home base.
 */
inline constexpr TripText TripReadings[] = {TripText::KmDisp, TripText::KmPreColl, TripText::KmColl,
                                            TripText::KmOver, TripText::KmDest,    TripText::KmRetOver,
                                            TripText::KmHome};

/**
 * The distance driven: the last later reading that is not empty less the
 * dispatch reading. Nothing when the dispatch or every later reading is
 * empty. A reading needed that is not a whole number throws
 * ui::NotWholeNumber, the standard conversion error.
 */
std::optional<qint64> TripDistance(const QString& dispatch, std::span<const QString> later);

} // namespace claims
