#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

/**
 * Policy movements: the `lidbeweeg` row that every change of a policy's
 * type, status or grocery benefit leaves, the history read of one policy,
 * and the removal of a movement with its copy in `histrem`.
 */
namespace members {

/** Movement codes (`LidBeweegKode`). */
namespace movement {
inline constexpr const char* PlanChanged = "2";
inline constexpr const char* StatusChanged = "3";
inline constexpr const char* GroceryChanged = "4";
} // namespace movement

/**
 * One movement as its writer gives it; every value is written as it stands.
 * Writers that record no plan or no dependant count leave `blank` or
 * `currdep` empty.
 */
struct Movement
{
    QString code;        ///< `LidBeweegKode`: one of movement::*
    QString lidno;       ///< the policy's member number
    QString now;         ///< the new plan code, status code or grocery add-on
    QString prev;        ///< the previous one, coded as `now`
    QString blank;       ///< the grocery add-on for "4"; otherwise the plan code where the writer records it
    QString beweegDatum; ///< the date from which it counts, as the writer writes it: year/month/day ("2018/2/01")
    QString user;        ///< the operator's name
    QString currprem;    ///< the policy premium at the time, whole rands
    QString currdep;     ///< the writer's count of dependants
};

/** Inserts the movement; `datestamp` is the server's current time. Returns the row's `tranid`. */
qint64 WriteMovement(data::Connection& db, const Movement& m);

/** One movement of a policy's history, with the code descriptions its From and To show. */
struct HistoryRow
{
    qint64 tranid = 0;
    QString code, now, prev;
    QString nowStatus, prevStatus; ///< group 10 descriptions of `now` and `prev`; empty without one
    QString nowPlan, prevPlan;     ///< group 33 descriptions
    QDate beweegDatum;
    QDateTime datestamp;
    QString user;
};

/** The movements of a member number, newest first (by `tranid`). */
std::vector<HistoryRow> MovementHistory(data::Connection& db, const QString& lidno);

/**
 * Removes one movement of the member: copies it into `histrem` with the
 * remover's name (its two dates without time of day, its own key not kept),
 * then deletes it. The movement is found by its key and the member number
 * together, so the copy and the delete concern the same row; a movement no
 * longer there (removed at another workstation) is neither copied nor
 * deleted, and false is returned. A copy already written stays when the
 * delete fails.
 */
bool RemoveMovement(data::Connection& db, qint64 tranid, const QString& lidno, const QString& remover);

} // namespace members
