#pragma once
// The generator row as the generator screen shows it: one value the
// selection and the details refresh load, and the panels fill their boxes
// from. A column of `generat` the screen shows is named here and nowhere
// else on the screen.

#include "fleet/generatorruns.h"

#include <QDate>
#include <QDateTime>
#include <QString>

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

} // namespace fleet
