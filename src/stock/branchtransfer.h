#pragma once

#include "stock/stockmoves.h"

#include <QDate>
#include <QString>

namespace data {
class Connection;
}

namespace stock {

/** A direct transfer as "Transfer Stock" books it. */
struct DirectTransfer
{
    QString code;
    QString from;
    QString to;
    /** The amount as typed. */
    QString amount;
    /** The unit that moves with it; empty: none. */
    QString unit;
    QString ctnr;
    QString purord;
    QString pastnr;
    QString user;
    QDate day;
};

/** How a direct transfer ended. */
struct TransferOutcome
{
    enum class Kind {
        Booked,      ///< both figures moved, both journal rows and the unit written
        NoStockRow,  ///< a branch holds no row of the code: nothing written
        SameBranch,  ///< one branch on both sides: nothing written
        UnitNotFree, ///< the unit is no longer a free unit of the code at the sending branch: nothing written
    };
    Kind kind = Kind::Booked;
    OnHandFigures sent;
    OnHandFigures received;
};

/** The journal descriptions of the two sides. */
QString TransferredToText(const QString& to, const QString& user);
QString TransferredFromText(const QString& from, const QString& user);

/**
 * Books the transfer whole or not at all, in one short transaction: the
 * rows of the code at both branches held with SELECT ... FOR UPDATE and
 * checked, the amount a whole number (the standard conversion error
 * otherwise), the unit moved by one update conditional on it still being
 * free at the sending branch, then each side's figure changed from the row
 * as it stands (ChangeOnHand, so a move another workstation makes of either
 * row meanwhile is kept) and journalled with "999" and the references.
 */
TransferOutcome BookTransfer(data::Connection& db, const DirectTransfer& transfer);

} // namespace stock
