#pragma once

#include "fleet/tripscreen.h"

#include <QDate>
#include <QString>

namespace fleet {

/** Right 130 "Ex Mun Auth": authorises a trip out of the municipal area. */
inline constexpr int TripExMunicipalRight = 130;
/** Right 140 "Auth Trips": authorises the other trips, every trip from the completed view, and cancels. */
inline constexpr int TripAuthRight = 140;

/** What of a stored trip decides what opening it offers. */
struct TripOpeningState
{
    QString authby;     ///< three characters or more: authorised
    QString canauth;    ///< "1": out of the municipal area
    QString tripcanwho; ///< more than four characters: cancelled
};

/** What the trip form offers for an opened trip. */
struct TripOffer
{
    bool authorised = false;     ///< "Trip Authorized by :" with the authoriser shown
    bool okEnabled = false;
    bool authorizeShown = false;
    bool reprintShown = false;
    bool routeLocked = true;
    bool cancelled = false;      ///< "Cancel Trip" ticked, disabled and red, with who and when
    bool cancelEnabled = false;
    bool vigilShown = false;
    int authoriseRight = 0;      ///< the right "Authorize" then asks for
    bool operator==(const TripOffer&) const = default;
};

/**
 * What opening a trip from that list offers an operator of that branch
 * with those rights. The vigil list offers OK, "Authorize" and the
 * authoriser as the trips not completed do, so nothing of the trip opened
 * before stays on the form; its "Re-Print" has a rule of its own.
 */
TripOffer OfferOnOpening(TripList list, const TripOpeningState& trip, const QString& rights, const QString& branch);

/** The first day of the month eighteen months before `today`: the completed view starts after it. */
QDate CompletedViewFrom(const QDate& today);

/** The completed view's trips, newest first: binds `:from`, and `:reg` when byVehicle. */
QString CompletedTripsSql(bool byVehicle);

} // namespace fleet
