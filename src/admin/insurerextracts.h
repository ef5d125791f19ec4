#pragma once

// The insurer's files of the System Admin panel: the member list
// "c:\reports\aa.csv" ("tarvik new") and the load file
// "c:\reports\test1.csv" ("sample csv tarvik"), each life of an in-force
// policy with its cover from one table; and the all-active export with the
// dependant types ("depen types"), the all-active report's rule with eight
// more fields. They only read, except the export's audit row.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace admin {

class AdminRun;

/** Whose cover a life of a policy takes. */
enum class InsuredLife {
    Main,          ///< the main member
    MainPensioner, ///< the main member paying by method "10" (pensioners)
    Spouse,        ///< a dependant of relation "1" spouse, "3" wife or "4" husband
    Other,         ///< any other dependant
};

/** The life of a dependant by its relation `verwskap`. */
InsuredLife DependantLife(const QString& relation);

/** The cover in whole rands of a life under the policy type `lidtipe` (exact text); "0" for a type outside the table. */
QString InsurerCover(const QString& policyType, InsuredLife life);

/** The initial written for the initials: their first character (empty initials give none). */
QString InsurerInitial(const QString& initials);

/** What "sample csv tarvik" shows instead of running while edition.ini has no `InsurerSchemeCode`. */
inline constexpr char SchemeCodeMissing[] = "InsurerSchemeCode is not set in edition.ini";

/** The member list "c:\reports\aa.csv", replaced, through the run frame. */
void RunInsurerMemberList(AdminRun& run, int chunkSize = 5000);

/** The load file "c:\reports\test1.csv", replaced, with the scheme code on every line. */
void RunInsurerLoadFile(AdminRun& run, const QString& schemeCode, int chunkSize = 5000);

/**
 * The all-active file with the dependant types for the period of the report
 * screen's `ActiveFrom` and `ActiveTo`: its audit row, then the file
 * "c:\reports\AllActive_<m>_<d>_<h>-<m>-<s>.csv" under a free name.
 */
void RunDependantTypes(AdminRun& run, const QDate& activeFrom, const QDateTime& activeTo, int chunkSize = 5000);

} // namespace admin
