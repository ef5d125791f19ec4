/*
 * Turns an operator's branch into the audiences whose documents that operator reads, branch names
 * compared exactly.
 */
#include "office/audience.h"

namespace office {

bool IsHeadOfficeStaff(const QString& branch)
{
    return branch == QLatin1String("Finance") || branch == QLatin1String("Head Office")
           || branch == QLatin1String("Workshop");
}

QStringList ReaderAudiences(ReadingStore store, const QString& branch, const QString& databaseName)
{
    const bool headOffice = IsHeadOfficeStaff(branch)
                            || (store == ReadingStore::Procedures && databaseName == QLatin1String("KDV"));
    // Branch "Workshop" gives "Workshop", "All", "Admin"; an unlisted branch outside "KDV" ends in
    // "Funeral".
    return {branch, QStringLiteral("All"), headOffice ? QStringLiteral("Admin") : QStringLiteral("Funeral")};
}

} // namespace office
