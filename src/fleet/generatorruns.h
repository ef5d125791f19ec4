#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

/**
 * A generator's run and fuel bookkeeping on `generat` and `genevent`,
 * without the screen: each change of a total is one statement on the
 * generator's row (runmin = runmin + m), so that two workstations booking on
 * one generator at once lose nothing, and an event and the change of totals
 * it stands for are written together or not at all.
 */
namespace fleet {

/** The year of `laststart` while no run is open ("1970/01/01"). */
inline constexpr int NoRunYear = 1970;
/** The `laststart` of a generator without an open run. */
inline const QDateTime NoRunStart{QDate(NoRunYear, 1, 1), QTime(0, 0)};
/** An event's `endtime` before this year shows no end ("Time 2" blank). */
inline constexpr int FirstEndYear = 1981;

/** A run as the run panel holds it; times count to the minute. */
struct GeneratorRun
{
    QString generator;  ///< `generat`.`tranid`
    /** The generator's `laststart` as the panel read it: the open run being ended, or NoRunStart for none. */
    QDateTime opened = NoRunStart;
    QDateTime start, end;
    QString note, startAuth, endAuth, irNr;
    QString user;
};

/** The minutes of a run: the end's date and time less the start's, each to the minute. */
qint64 RunMinutes(const QDateTime& start, const QDateTime& end);

/** A run's start: the open run's `laststart`, note, operator, start authorisation and IR number; returns the `laststart` written. */
QDateTime StartGeneratorRun(data::Connection& db, const GeneratorRun& run);

/**
 * A run's end, in one short transaction: `runmin` raised by the run's
 * minutes, `laststart` back to 1970, `manconf` "N", `irnr2`, and one "RUN"
 * event with the safety confirmations copied from the row (their seconds
 * kept) and `avrun` the new total div the litres put into the generator ("0"
 * while none are). Only while the generator's `laststart` is still the one
 * the panel showed (run.opened): a run ended or started anew meanwhile at
 * another workstation is not ended again. Returns false and writes nothing
 * when the end is before the start or the run changed meanwhile; throws
 * DatabaseError when the row holds a total that is no whole number or there
 * is no such generator.
 */
bool EndGeneratorRun(data::Connection& db, const GeneratorRun& run);

/** The three fuel movements of the fuel panel. */
enum class FuelMovement {
    ToGenerator,  ///< "FUEL GEN": fuelingen + litres, fuelatbr - litres
    ToBranch,     ///< "FUEL BRA": fuelatbr + litres
    Removal,      ///< "FUEL BRA" of "-litres" at the date's midnight: fuelatbr - litres
};

/** Litres typed into a fuel box: a whole number from 0, blanks around it allowed; anything else nullopt. */
std::optional<qint64> FuelLitres(const QString& text);

/**
 * One fuel movement: its event (`starttime` = when, to the minute; the
 * date alone for a removal) and the change of the generator's totals, in
 * one short transaction. Throws DatabaseError, writing nothing, when a total
 * the movement changes is no whole number or there is no such generator.
 */
void BookGeneratorFuel(data::Connection& db, const QString& generator, FuelMovement movement, qint64 litres,
                       const QDateTime& when, const QString& user);

/** The manager's confirmation of an open run: `manconf` = the name, `manconftime` = server time. */
void ConfirmGeneratorRunning(data::Connection& db, const QString& generator, const QString& user);

/**
 * Next Auth: the generator of this asset number (the first by `tranid`)
 * has its `nextauth` held, read (empty is 1) and written back raised by one
 * in one short transaction, run again when the server refuses it. Returns the
 * number handed out; nullopt, writing nothing, when no generator has the
 * asset number or its `nextauth` is no whole number.
 */
std::optional<qint64> TakeNextAuth(data::Connection& db, const QString& assetnr);

} // namespace fleet
