#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

/**
 * What the vehicle record works out from the trip register by itself: the
 * km driven in the last three 30-day windows and the fuel-consumption table
 * of the re-fuelling trips.
 */
namespace fleet {

/** The km a vehicle was driven, by window, each starting at midnight n days before the day. */
struct KmDriven
{
    qint64 oneMonth = 0;    ///< started after D(30)
    qint64 twoMonths = 0;   ///< after D(60), before D(30)
    qint64 threeMonths = 0; ///< after D(90), before D(60)
};

/**
 * The km of the vehicle's ended, uncancelled trips (`endkm` other than 0,
 * `tripcan` null) by the window their `timestart` falls in, D(n) being
 * midnight n days before `today`; both bounds are strict, so a trip started
 * exactly at D(30) counts in no window.
 */
KmDriven KmDrivenBack(data::Connection& db, const QString& registration, const QDate& today);

/** A litre text as the Fuel tab shows it: a trailing "t", then "T", then "L", then "l" taken off, each once. */
QString FuelLitreText(const QString& stored);

/**
 * Litres in hundredths from a shown litre text, read as a decimal number:
 * "40" is 4000, "45.5" 4550, "45.50" 4550 (a comma may stand for the point;
 * digits past the second decimal are dropped). Nullopt for a text that is
 * no such number.
 */
std::optional<qint64> LitreHundredths(const QString& text);

/**
 * The economy shown for a distance on litres in hundredths: distance x 10000
 * div litres, the km a litre in hundredths, with a point before its last two
 * characters ("0.87" for 87, "8.75", "10.00", "875.00"). Empty when the
 * litres are 0 or the result has one character or more than five.
 */
QString FuelEconomyText(qint64 distance, qint64 litreHundredths);

/** One row of the Fuel tab. */
struct FuelLine
{
    QDate date;
    QString driver, litre, startKm, endKm, economy;
};

/**
 * The Fuel tab's rows: the vehicle's uncancelled trips with a litre text and
 * a re-fuel (reason "Re-Fuel", a litre text other than the form's "Edit536",
 * or a second re-fuel's litres), in the order they were captured. A row runs
 * from its trip's `endkm` ("Start Km") to the next trip's `startkm` ("End
 * Km"); its economy is that distance on the next trip's litres. The last row
 * has no "End Km" and no economy.
 */
std::vector<FuelLine> FuelLines(data::Connection& db, const QString& registration);

} // namespace fleet
