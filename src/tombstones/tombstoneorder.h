#pragma once
// The tombstone order as its two pages show it: one value the opening reads,
// the pages fill their boxes from and write their boxes into, and Save
// writes back. A column of the pages is named here and nowhere else.

#include <QDate>
#include <QString>

#include <vector>

namespace data {
class Query;
}

namespace tombstones {

/** The columns of one `tombstone` row that the order pages and the additional wording show. */
struct TombstoneOrder
{
    // Page 1: deceased, numbers and branch.
    QString decid, Deceased, BranchClaim, AuthNo, hotnr, StoneNr, TombStoneOrder, JobNo, InvNr, Branch, BranchRef;
    QDate DateDeath, DateFun, DateRec;
    /** Shown only: the policy's membership mark and stone, the funeral undertaker. */
    QString ismemb, membstone, funname;
    // Page 1: purchaser, arrangements and the stone's money.
    QString Purchaser, PurTelW, PurTelH, PurTelC, ArrangeName, ArrangeContact, stoneam, InvAmount, balance;
    /** The two Municipal confirmations, "0" or "1" each. */
    QString osize;
    // Page 1: place and dates.
    QString Destination, baseam, ErectionAddress, yard, GraveCleaned, GraveCover, gpse, gpss, odoest, roadacc;
    QDate ErectDate, coldate, UnVeilDate;
    /** The no-stock authorisation number spent by a new order. */
    QString stnostauth;

    // Page 2: wording, parts, charges, layby and comments.
    QString StoneName, StoneMess, stonemess2;
    QDate StoneDate1, StoneDate2;
    QString curb, curbam, ledger2, ledgeam2, ledger3, ledgeam3, ledger, ledgeam, bass, erecam, bass2, baseam2;
    QString wordam, transam, obsam, angam, addwork, addworkam, latefee, Comment;
    /** "Y" for a layby. */
    QString layb;
    QDate laybdate1, laybdate2;

    // The additional wording.
    QString wordbase, wordpill, wordledg;
};

/** When Save writes a column of TombstoneOrder. */
enum class Written {
    Always,   ///< by the insert of a new order and the update of an open one
    OnInsert, ///< by the insert only: the update keeps the stored value
    OnUpdate, ///< by the update only
    Never,    ///< shown, written elsewhere or not at all
};

/** One column of TombstoneOrder: its name in `tombstone`, its member and when Save writes it. */
struct TombstoneOrderColumn
{
    const char* name;
    QString TombstoneOrder::*text = nullptr;
    QDate TombstoneOrder::*date = nullptr;
    Written written = Written::Always;
};

/** Every column of TombstoneOrder: a new column of the pages is one line here. */
const std::vector<TombstoneOrderColumn>& TombstoneOrderColumns();

/** The order from a `SELECT *` of its `tombstone` row: text as stored (NULL as empty), dates as the field reads them. */
TombstoneOrder ReadTombstoneOrder(const data::Query& row);

} // namespace tombstones
