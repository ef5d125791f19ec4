/*
 * Picks the report folder of an operator's branch from a fixed list of names. Both public
 * functions use the same lookup, so a name added to the list changes the two together.
 */
#include "reports/branchfolders.h"

#include "data/reportfile.h"
#include "platform/fileerror.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace reports {

namespace {

/** The branches whose cash reports have a folder of their own under "c:\reports\". */
const char* const BranchFolderNames[] = {"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow"};

QString BranchFolderPrefix(const QString& userBranch)
{
    for (const char* branch : BranchFolderNames)
        if (userBranch == QLatin1String(branch))
            return userBranch + QLatin1Char('\\');
    return QString();
}

} // namespace

QString BranchReportFolder(const QString& userBranch)
{
    return QLatin1String(data::ReportsFolder) + BranchFolderPrefix(userBranch);
}

QString ExistingBranchReportPrefix(const platform::Paths& paths, const QString& userBranch)
{
    const QString prefix = BranchFolderPrefix(userBranch);
    // An empty prefix stands for the common reports folder, which is not checked here.
    if (prefix.isEmpty())
        return prefix;
    const QString folder = BranchReportFolder(userBranch);
    // The last backslash is cut so that the path names the folder itself: "c:\reports\Dravell\" is
    // looked up as "c:\reports\Dravell". A plain file of that name fails the test too.
    if (!QFileInfo(paths.toLocal(folder.chopped(1))).isDir())
        throw platform::FileError(folder, QStringLiteral("Folder not found"),
                                  QStringLiteral("the branch's report folder has to be made first"));
    return prefix;
}

} // namespace reports
