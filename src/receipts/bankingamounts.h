#pragma once

#include "receipts/wrongamount.h"

#include <QString>

#include <optional>

namespace receipts {

/**
 * A funeral receipt's amount as typed, in cents: with a "," or a "." only
 * its digits count, as cents ("150.00" and "150,00" are 15000); otherwise it
 * is whole rands ("150" is 15000). Blank counts 0. Nothing when it is
 * neither (a whole number was expected and something else was typed).
 */
std::optional<qint64> FuneralAmountCents(const QString& typed);

// Whole rands as the receipt screens store them: receipts::WholeRands (wrongamount.h).

/**
 * A total in cents as the banking shows and stores it: its digits with a
 * "." before the last two once it has three digits or more (150000 shows
 * "1500.00"); one or two digits stand as they are (0 shows "0").
 */
QString CentsText(qint64 cents);

/** The cents a shown total stands for: its digits ("1500.00" is 150000; "" is 0). */
qint64 CentsOfText(const QString& shown);

} // namespace receipts
