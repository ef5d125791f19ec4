#pragma once

#include <QString>

namespace platform {
class Paths;
}

namespace reports {

/**
 * The folder of the branch cash reports: "c:\reports\Korvash\",
 * "c:\reports\Dravell\", "c:\reports\Fenrock\", "c:\reports\Saltrey\" or
 * "c:\reports\Brimhollow\" for an operator of that branch, the name compared
 * exactly (letter case included); "c:\reports\" for every other branch.
 */
QString BranchReportFolder(const QString& userBranch);

/**
 * The branch's folder as the start of a report file's prefix for
 * data::ReportFileName ("Dravell\", or "" for "c:\reports\" itself), once
 * the folder is found in any letter case. The branch folders are made by
 * nobody: a missing one throws platform::FileError naming it.
 */
QString ExistingBranchReportPrefix(const platform::Paths& paths, const QString& userBranch);

} // namespace reports
