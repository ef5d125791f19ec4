/*
 * Turns each work list of tombstone orders into an SQL condition and a complete SELECT, and sorts
 * branch names into towns and offices that work for every branch. Nothing is run here: the caller
 * chooses narrowed and binds :branch when it is set, and :cutoff for ReturnToWorkshop.
 */
#include "tombstones/stonelists.h"

namespace tombstones {

QString stoneListCondition(StoneList list)
{
    switch (list) {
    case StoneList::NotClaimed: return QStringLiteral("Claimed = 'None'");
    // Orders made by the screen store "None" for a step not taken, but
    // older ones left the authorisation empty: both wait for it.
    case StoneList::WaitingAuth: return QStringLiteral("AuthName IN ('None', '') AND Claimed <> 'None'");
    case StoneList::ToCut: return QStringLiteral("AuthName NOT IN ('None', '') AND StoneCut = 'None'");
    case StoneList::ToFinish: return QStringLiteral("StoneCut <> '' AND stonedone = 'N'");
    // "N" and "None" are at most four characters long, so only a longer entry counts as done.
    case StoneList::ToTransport: return QStringLiteral("CHAR_LENGTH(stonedone) > 4 AND transname = 'None'");
    case StoneList::ToErect:
        return QStringLiteral("transname <> 'None' AND StoneErect = 'None' AND Destination = 'Erection'");
    case StoneList::ToCollect:
        // A NULL retname equals nothing in SQL and needs its own test. The brackets keep the OR
        // together when the branch condition is appended.
        return QStringLiteral("transname <> 'None' AND StoneErect = 'None' AND Destination = 'Branch' "
                              "AND (retname = 'None' OR retname IS NULL)");
    case StoneList::Erected: return QStringLiteral("StoneErect <> 'None'");
    case StoneList::ReturnToWorkshop:
        return QStringLiteral("StoneErect = 'None' AND Destination = 'Branch' AND transname <> 'None' "
                              "AND ErectDate < :cutoff");
    case StoneList::BackAtWorkshop:
        return QStringLiteral("retname <> 'None' AND Destination = 'Branch' AND transname <> 'None'");
    }
    // Reached only by a value outside the cases; it selects no rows.
    return QStringLiteral("FALSE");
}

bool branchApplies(StoneList list) { return list != StoneList::NotClaimed; }

// 31 August 2024 gives 29 February, the day being clamped to the shorter month.
QDate returnCutoff(const QDate& today) { return today.addMonths(-6); }

QString stoneListSelect(StoneList list, bool narrowed)
{
    return QStringLiteral("SELECT tranid, Deceased, DateDeath, StoneNr, ErectDate, Branch, AuthNo FROM tombstone WHERE ")
           + stoneListCondition(list) + (narrowed ? QStringLiteral(" AND Branch = :branch") : QString())
           + QStringLiteral(" ORDER BY tranid");
}

} // namespace tombstones

namespace tombstones {

// Matched exactly, case and blanks included.
bool isBranchTown(const QString& branch)
{
    static const QStringList towns = {QStringLiteral("Korvash"), QStringLiteral("Dravell"), QStringLiteral("Fenrock"),
                                      QStringLiteral("Saltrey"), QStringLiteral("Brimhollow")};
    return towns.contains(branch);
}

bool worksForEveryBranch(const QString& branch)
{
    return branch == QLatin1String("Head Office") || branch == QLatin1String("Workshop")
           || branch == QLatin1String("Finance");
}

} // namespace tombstones
