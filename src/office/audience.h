#pragma once

#include <QString>
#include <QStringList>

namespace office {

/** The stores of documents staff read by branch. */
enum class ReadingStore { Procedures, Instructions, Training };

/** Head-office staff: the operators of "Finance", "Head Office" and "Workshop" (compared exactly). */
bool IsHeadOfficeStaff(const QString& branch);

/**
 * The audiences whose documents the operator reads, one of which a row's
 * `branch`, `branch1` or `branch2` must name: the operator's own branch and
 * "All", then "Admin" for head-office staff or "Funeral" for branch staff.
 * In the procedures store every operator of the database "KDV" counts as
 * head-office staff.
 */
QStringList ReaderAudiences(ReadingStore store, const QString& branch, const QString& databaseName);

} // namespace office
