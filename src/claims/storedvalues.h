#pragma once

#include "data/query.h"

namespace claims {

/** A stored date, or an invalid date when the column is empty (NULL). */
inline QDate dateOrNone(const data::Field& f)
{
    return f.isNull() ? QDate() : f.asDate();
}

/** A stored moment, or an invalid one when the column is empty (NULL). */
inline QDateTime momentOrNone(const data::Field& f)
{
    return f.isNull() ? QDateTime() : f.asDateTime();
}

} // namespace claims
