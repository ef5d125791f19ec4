/*
 * Reads the rows of one or more groups from generics with a single SELECT. The number of groups
 * shapes the IN list, the order picks the ORDER BY text, and each record is copied into a CodeRow
 * in the order the server returned it.
 */
#include "data/codegroup.h"

#include "data/query.h"

namespace data {

std::vector<CodeRow> LoadCodeGroup(Connection& db, std::initializer_list<int> groups, CodeOrder order)
{
    return LoadCodeGroup(db, std::vector<int>(groups), order);
}

std::vector<CodeRow> LoadCodeGroup(Connection& db, const std::vector<int>& groups, CodeOrder order)
{
    std::vector<CodeRow> rows;
    // An empty list would give "IN ()", a syntax error in MySQL, so no groups means no rows and no
    // query.
    if (groups.empty())
        return rows;

    // One placeholder per group; the values themselves are bound.
    QStringList placeholders;
    // Groups {32, 33} give "IN (:g0, :g1)"; the binding loop below must number them the same way.
    for (size_t i = 0; i < groups.size(); ++i)
        placeholders << QStringLiteral(":g%1").arg(i);
    QString orderBy;
    // A sort column cannot be a bound value, so it comes from these fixed texts.
    switch (order) {
    case CodeOrder::ByGenericId: orderBy = QStringLiteral("GenericID, tranid"); break;
    case CodeOrder::ByDescription: orderBy = QStringLiteral("GenericDescriptionENG, tranid"); break;
    case CodeOrder::TableOrder: orderBy = QStringLiteral("tranid"); break;
    }

    Query q(db, QStringLiteral("SELECT tranid, GenGroupID, GenericID, GenericDescriptionENG, GenericDescriptionAFR, "
                               "BranchDesc, origkey FROM generics WHERE GenGroupID IN (%1) ORDER BY %2")
                    .arg(placeholders.join(QStringLiteral(", ")), orderBy));
    for (size_t i = 0; i < groups.size(); ++i)
        q.bind(QStringLiteral("g%1").arg(i), groups[i]);
    q.open();
    rows.reserve(static_cast<size_t>(q.recordCount()));
    for (Query& r : q.rows()) {
        CodeRow row;
        row.tranid = r.field("tranid").asInt64();
        row.group = r.field("GenGroupID").asInt();
        row.id = r.field("GenericID").asInt();
        row.description = r.field("GenericDescriptionENG").asString();
        row.descriptionAfr = r.field("GenericDescriptionAFR").asString();
        row.branchDesc = r.field("BranchDesc").asString();
        row.origkey = r.field("origkey").asString();
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace data
