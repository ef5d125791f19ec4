#pragma once

#include <QDateTime>
#include <QString>

namespace data {
class Connection;
}
namespace platform {
class EditionSettings;
}

/**
 * What the generator screen shows of a generator beside its runs: the
 * consumption lines of the details, and the four safety sign-offs with the
 * rule of who may give each.
 */
namespace fleet {

/** The next-service date before this year shows as today. */
inline constexpr int FirstServiceYear = 2001;
/** A stored sign-off name shorter than this counts as not given. */
inline constexpr int SignOffNameLength = 5;

/**
 * "Minutes / Litre : " and the run minutes div the litres, a point and the
 * hundredths of the remainder in two digits ("33.33"); empty while either
 * total is empty or "0". Throws DatabaseError when a total is no whole number.
 */
QString MinutesPerLitreLine(const QString& runmin, const QString& fuelingen);

/**
 * "Litre / Hour : " and the litres per hour of running in general notation
 * of at most 15 significant digits, cut to five characters ("9.983"); empty
 * and throwing as MinutesPerLitreLine.
 */
QString LitresPerHourLine(const QString& runmin, const QString& fuelingen);

/** The four sign-off boxes of the generator screen. */
enum class SafetyBox {
    Operator,   ///< `CheckBox500`: the operator was told the safety instructions (`sauser`, `satime`)
    Official,   ///< `CheckBox502`: the workshop official told them (`sawuser`, `sawtime`)
    Explained,  ///< `CheckBox496`: "Safety procedures explained" on a past run (`safeuser`, `safedate`)
    Closed,     ///< `CheckBox497`: "Closed by sm / pa" on a past run (`smuser`, `smdate`)
};

/** Who is at work, as the rule of the sign-offs asks. */
struct SafetySigner
{
    QString name;
    QString branch;
    const platform::EditionSettings& settings;
};

/**
 * Whether this operator may give the sign-off: the operator's box anyone;
 * the official's box, before a run is open, the operators of "Workshop" and
 * "Head Office" (anyone once the run is open); "Safety procedures explained"
 * those and the operators of GeneratorAuthOperators; "Closed by sm / pa" the
 * operators of GenRunClosers.
 */
bool MaySignSafety(SafetyBox box, const SafetySigner& who, bool runOpen);

/** A stored sign-off as its box's line shows it: the name, the date "dd/mm/yyyy" and the time; empty when not given. */
QString SignOffLine(const QString& name, const QDateTime& when);

/**
 * Records a sign-off: on the generator (Operator, Official) only while its
 * name and time are still those the screen read (`seenName`, `seenTime`: a
 * sign-off left from the last run may be given anew), on the event (Explained,
 * Closed) only while its name is not given. One statement: of two
 * workstations ticking one box at once, one name is recorded. Returns whether
 * this one was.
 */
bool SignSafety(data::Connection& db, SafetyBox box, const QString& key, const QString& user,
                const QString& seenName = {}, const QDateTime& seenTime = {});

} // namespace fleet
