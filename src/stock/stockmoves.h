#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** The journal row of a unit taken out of stock: its reason, day, branch and operator. */
struct StockMoveOut
{
    QString description;
    QDate date;
    QString branch;
    QString user;
};

/**
 * Takes one unit of the code out of stock: the on-hand figure of the first
 * row with the code (whatever its branch; empty counts as 0) less one is
 * written to every row of the code, and a `stockmove` row of "-1" records
 * it with the new figure. Returns the new figure; nothing is written and
 * nothing returned when no row has the code.
 */
std::optional<qint64> MoveOneOut(data::Connection& db, const QString& code, const StockMoveOut& move);

/**
 * Puts one unit of the code back: the first row's on-hand figure (empty
 * counts as 0) plus one, written to every row of the code, without a
 * journal row. False, and nothing written, when no row has the code.
 */
bool PutOneBack(data::Connection& db, const QString& code);

} // namespace stock
