#pragma once

#include <QString>

namespace funerals {

/**
 * The sleep-out amount as its box keeps it once left: an empty or blank box
 * is "000.00"; anything else is read as the invoice reads amounts and shown
 * with two decimals, so typed cents stay ("150.50" stays 150.50, "R150" is
 * 150.00, "150.5" is 150.50). A text the reader refuses is the standard
 * conversion error.
 */
QString sleepOutAmount(const QString& typed);

} // namespace funerals
