#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

namespace data {

class Connection;

/** One row of the code table `generics`. */
struct CodeRow
{
    qint64 tranid = 0;
    int group = 0;          ///< `GenGroupID`
    int id = 0;             ///< `GenericID`: the code stored in other tables
    QString description;    ///< `GenericDescriptionENG`: the text shown in lists
    QString descriptionAfr; ///< `GenericDescriptionAFR`: a second value, by group
    QString branchDesc;     ///< `BranchDesc`: a third value, by group
    QString origkey;        ///< `origkey` (company keys only)
};

/** The order in which LoadCodeGroup returns the rows. */
enum class CodeOrder {
    ByGenericId,   ///< by `GenericID` (as login reads its lists)
    ByDescription, ///< by `GenericDescriptionENG` (groups 37, 39, 41, 42)
    TableOrder,    ///< in the order the rows were added
};

/** The rows of the given code groups, in one read, in the given order (ties in table order). */
std::vector<CodeRow> LoadCodeGroup(Connection& db, std::initializer_list<int> groups, CodeOrder order);
/** The same for a list of groups built at run time. */
std::vector<CodeRow> LoadCodeGroup(Connection& db, const std::vector<int>& groups, CodeOrder order);

/** The groups login loads into the member screens' lists. */
inline const std::vector<int> LoginCodeGroups{32, 33, 12, 11, 10, 14, 3, 35};

} // namespace data
