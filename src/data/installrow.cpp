/*
 * Reads the installation settings with one query, taking the row with the lowest tranid so that
 * the choice stays the same between calls.
 */
#include "data/installrow.h"

#include "data/query.h"

namespace data {

std::optional<InstallRow> ReadInstallRow(Connection& db)
{
    Query q(db, QStringLiteral("SELECT Inst_Id, canrecauth, Km_Rate, LongName, inst_naam, inst_naam2, inst_tel, "
                               "inst_fax FROM install ORDER BY tranid LIMIT 1"));
    q.open();
    if (q.eof())
        return std::nullopt;
    InstallRow row;
    // A NULL column reads as empty text, or as 0 for the rate; a rate that is not a number throws
    // DatabaseError.
    row.instId = q.field("Inst_Id").asString();
    row.canrecauth = q.field("canrecauth").asString();
    row.kmRate = q.field("Km_Rate").asInt();
    row.longName = q.field("LongName").asString();
    row.instNaam = q.field("inst_naam").asString();
    row.instNaam2 = q.field("inst_naam2").asString();
    row.instTel = q.field("inst_tel").asString();
    row.instFax = q.field("inst_fax").asString();
    return row;
}

} // namespace data
