/*
 * Ties the columns of a `tombstone` row to the members of TombstoneOrder through one table, and
 * reads a row by walking that table. Each entry holds a column name, a pointer to either a text or
 * a date member, and the rule for when the column is written. ReadTombstoneOrder uses the name and
 * the pointer and ignores the writing rule, so columns marked Never are read like the rest. A
 * column added to the struct but not to the table would stay empty after reading.
 */
#include "tombstones/tombstoneorder.h"

#include "data/data.h"

namespace tombstones {

// The table is built at the first call and kept for the life of the program, so callers may hold
// the reference.
const std::vector<TombstoneOrderColumn>& TombstoneOrderColumns()
{
    using O = TombstoneOrder;
    using W = Written;
    // A date column must put nullptr in the text place, as in {"DateDeath", nullptr,
    // &O::DateDeath}. An entry that names no rule is Written::Always, so a column the update must
    // not touch needs its rule spelt out.
    static const std::vector<TombstoneOrderColumn> columns = {
        {"Deceased", &O::Deceased},
        {"BranchClaim", &O::BranchClaim},
        {"AuthNo", &O::AuthNo},
        {"StoneNr", &O::StoneNr},
        {"TombStoneOrder", &O::TombStoneOrder},
        {"JobNo", &O::JobNo},
        {"DateDeath", nullptr, &O::DateDeath},
        {"DateFun", nullptr, &O::DateFun},
        {"DateRec", nullptr, &O::DateRec},
        {"Branch", &O::Branch},
        {"BranchRef", &O::BranchRef},
        {"Purchaser", &O::Purchaser},
        {"PurTelW", &O::PurTelW},
        {"PurTelH", &O::PurTelH},
        {"PurTelC", &O::PurTelC},
        {"ErectionAddress", &O::ErectionAddress},
        {"ErectDate", nullptr, &O::ErectDate},
        {"UnVeilDate", nullptr, &O::UnVeilDate},
        {"GraveCleaned", &O::GraveCleaned},
        {"GraveCover", &O::GraveCover},
        {"StoneName", &O::StoneName},
        {"StoneDate1", nullptr, &O::StoneDate1},
        {"StoneDate2", nullptr, &O::StoneDate2},
        {"StoneMess", &O::StoneMess},
        {"stonemess2", &O::stonemess2},
        {"ArrangeName", &O::ArrangeName},
        {"ArrangeContact", &O::ArrangeContact},
        {"InvAmount", &O::InvAmount},
        {"InvNr", &O::InvNr},
        {"Destination", &O::Destination},
        {"Comment", &O::Comment},
        {"decid", &O::decid},
        {"curb", &O::curb},
        {"ledger", &O::ledger},
        {"yard", &O::yard},
        {"bass", &O::bass},
        {"osize", &O::osize},
        {"layb", &O::layb},
        {"gpse", &O::gpse},
        {"gpss", &O::gpss},
        {"stoneam", &O::stoneam},
        {"curbam", &O::curbam},
        {"ledgeam", &O::ledgeam},
        {"erecam", &O::erecam},
        {"wordam", &O::wordam},
        {"transam", &O::transam},
        {"obsam", &O::obsam},
        {"angam", &O::angam},
        {"odoest", &O::odoest},
        {"roadacc", &O::roadacc},
        {"coldate", nullptr, &O::coldate},
        {"ledger2", &O::ledger2},
        {"ledger3", &O::ledger3},
        {"ledgeam2", &O::ledgeam2},
        {"ledgeam3", &O::ledgeam3},
        {"bass2", &O::bass2},
        {"baseam2", &O::baseam2},
        {"addwork", &O::addwork},
        {"addworkam", &O::addworkam},
        {"wordbase", &O::wordbase},
        {"wordpill", &O::wordpill},
        {"wordledg", &O::wordledg},
        {"baseam", &O::baseam, nullptr, W::OnInsert},
        {"laybdate1", nullptr, &O::laybdate1, W::OnInsert},
        {"laybdate2", nullptr, &O::laybdate2, W::OnInsert},
        {"stnostauth", &O::stnostauth, nullptr, W::OnInsert},
        // A new order owes its whole total; the update leaves the balance to the receipts.
        {"balance", &O::balance, nullptr, W::OnInsert},
        {"latefee", &O::latefee, nullptr, W::OnUpdate},
        // The TR number's update writes `hotnr`; the others are the policy's and the arrangement's.
        {"hotnr", &O::hotnr, nullptr, W::Never},
        {"ismemb", &O::ismemb, nullptr, W::Never},
        {"membstone", &O::membstone, nullptr, W::Never},
        {"funname", &O::funname, nullptr, W::Never},
    };
    return columns;
}

TombstoneOrder ReadTombstoneOrder(const data::Query& row)
{
    TombstoneOrder o;
    // The text pointer is tested first and the date pointer is then used without a test, so each
    // entry must have one of the two set. The names must also be among the row's columns, which is
    // why the row comes from a `SELECT *`.
    for (const TombstoneOrderColumn& c : TombstoneOrderColumns()) {
        if (c.text)
            o.*c.text = row.field(c.name).asString();
        else
            o.*c.date = row.field(c.name).asDate();
    }
    return o;
}

} // namespace tombstones
