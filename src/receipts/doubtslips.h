#pragma once

#include "receipts/receiptdoubts.h"

#include <QString>

#include <optional>
#include <vector>

namespace receipts {

/**
 * What a kind of doubt's slip is, for the operator told that the receipt
 * was found stored: a receipt whose save was cut off before the database
 * answered never had its slip printed (the slip follows the commit's answer),
 * so the operator is told so and how it is printed, in the kind's own words.
 * Every kind a save keeps in doubt has its row in DoubtSlips() (a test finds
 * every kind of the code and fails on one without).
 */
struct DoubtKindSlip
{
    const char* kind; ///< the doubt's kind: DoubtCounter..., a funeral-side receipt's own
    /** What the operator is told of its slip, found stored; empty where no slip goes with it (an import batch). */
    QString told;
};

/** Every kind's row. */
const std::vector<DoubtKindSlip>& DoubtSlips();

/** The row of the doubt's kind; nothing for a kind without one (an entry of a later program). */
std::optional<DoubtKindSlip> DoubtSlipOf(const QString& kind);

/** What the operator is told of the slip of the receipt found stored: its row's words, or UnknownSlipText. */
QString DoubtSlipText(const ReceiptInDoubt& doubt);

/**
 * What the operator is told of a doubt looked up: DoubtFoundStored with its
 * slip's words (or, slipTold, SlipAsToldText: a receipt whose commit was
 * answered and whose doubt could not be forgotten, its slip printed as the
 * cashier was told then), DoubtFoundNotStored, or a batch's own texts.
 */
QString DoubtFoundText(const ReceiptInDoubt& doubt, bool stored, bool slipTold = false);

/** Said of a stored receipt of the counter whose slip was never printed, before how it is printed. */
inline const QString SlipNeverPrintedText = QStringLiteral("Its slip was not printed: the save was cut off before it.");
/** The funeral-side receipts, whose slips print once the receipt is authorised. */
inline const QString SlipOnAuthorisingText =
    QStringLiteral("Its slips are printed once it is authorised, as any funeral-side receipt's: on the funeral "
                   "receipts (Funerals > \"Print Receipt\"), \"Authorize\", the receipt chosen in the list, then "
                   "\"Print\".");
/** A receipt stored whose doubt stayed after its commit was answered: its slip went then. */
inline const QString SlipAsToldText =
    QStringLiteral("Its slip went as the program said when it was stored.");
/** A kind this program has no words for. */
inline const QString UnknownSlipText =
    QStringLiteral("Whether its slip was printed is not known to this program: look at the receipt before giving the "
                   "payer a slip.");

} // namespace receipts
