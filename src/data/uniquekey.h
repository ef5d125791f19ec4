#pragma once
// "Already there" as the server decides it: a unique key refusing a second
// row, however many workstations write at once.

#include "data/error.h"
#include "data/query.h"

namespace data {

/** ER_DUP_ENTRY: a unique key refused the value. */
inline constexpr unsigned KeyTaken = 1062;

/**
 * Runs the INSERT or UPDATE; false, with nothing written, when a unique key
 * refuses it because another row (perhaps another workstation's, a moment
 * ago) holds the value. Any other failure is thrown.
 */
inline bool ExecUnlessKeyTaken(Query& q)
{
    try {
        q.execSql();
    } catch (const DatabaseError& e) {
        if (e.errorNumber() != KeyTaken)
            throw;
        return false;
    }
    return true;
}

} // namespace data
