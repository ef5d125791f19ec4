#pragma once
// The generator row and a service or repair row as the generator screen
// shows them: values the selections load, the panels fill their boxes from
// and their saves write back. A column of `generat` or `genserv` the
// screen shows is named here and nowhere else on the screen.

#include "fleet/generatorruns.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace data {
class Connection;
}

namespace fleet {

/** The columns of one `generat` row that the generator's panels show. */
struct GeneratorRecord
{
    QString tranid;
    QString fuelatbr;   ///< as stored
    QString fuelingen;  ///< "0" when empty
    QString runmin;     ///< "0" when empty
    /** As a list shows a date ("dd/mm/yyyy"); empty when never inspected. */
    QString lastinsp;
    QString irnr2, nextserv;
    /** As stored; no date for NULL. */
    QDate servdate;
    /** The open run's start; NoRunStart for none (NULL too). */
    QDateTime laststart = NoRunStart;
    QString lastnote, manconf;
    /** The operator's and the official's sign-offs of the run; no time for none. */
    QString sauser, sawuser;
    QDateTime satime, sawtime;

    bool runOpen() const { return laststart.date().year() != NoRunYear; }
};

/** The generator's row; nullopt when there is none. */
std::optional<GeneratorRecord> LoadGeneratorRecord(data::Connection& db, const QString& generator);

/**
 * The next service of the details written to the generator's row: of
 * `nextserv` and `servdate`, those in which `edited` differs from `loaded`
 * (the row as the selection read it), so that the other one stands as
 * another workstation may have written it. Returns the columns written.
 */
int SaveNextService(data::Connection& db, const GeneratorRecord& loaded, const GeneratorRecord& edited);

/** The part slots of a service or repair (`part1`/`am1` to `part10`/`am10`). */
inline constexpr int GeneratorServiceParts = 10;

/** The columns of one `genserv` row that the service or repair entry shows and its Save writes. */
struct GeneratorServiceRecord
{
    QString tranid;
    /** As stored (NULL reads as the zero date). */
    QDate servdate, retdate;
    QString servby, loangen;
    /** The slots as stored, 1 to 10. */
    std::array<QString, GeneratorServiceParts> parts, amounts;
};

/** The service or repair of that key; nullopt when there is none. */
std::optional<GeneratorServiceRecord> LoadGeneratorService(data::Connection& db, const QString& id);

/**
 * A new service ("Serv") or repair ("Reps") of the generator: every column
 * of the record, the operator, the creation time and the generator's run
 * minutes then.
 */
void InsertGeneratorService(data::Connection& db, const GeneratorServiceRecord& r, const QString& kind,
                            const QString& generator, const QString& user, const QString& runMinutes);

/**
 * The Save of an opened service or repair: the columns in which `edited`
 * differs from `loaded` and the operator `user`, by one update of its row,
 * so that a column another workstation wrote meanwhile stands unless this
 * operator changed it too. Its kind, creation time and run minutes are kept;
 * with nothing else changed the operator alone is written (who saved last).
 */
void SaveGeneratorService(data::Connection& db, const GeneratorServiceRecord& loaded,
                          const GeneratorServiceRecord& edited, const QString& user);

} // namespace fleet
