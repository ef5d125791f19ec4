/*
 * Turns the outcome of a looked-up doubt into the words the operator reads. A fixed table pairs a
 * kind with what is said of its slip; the final text joins that to the doubt's description. The
 * caller passes in whether the receipt was stored.
 */
#include "receipts/doubtslips.h"

#include "receipts/importbatch.h"
#include "receipts/slipnotes.h"

namespace receipts {

const std::vector<DoubtKindSlip>& DoubtSlips()
{
    // The trailing space parts this sentence from the reprint advice joined to it below.
    static const QString notPrinted = SlipNeverPrintedText + QLatin1Char(' ');
    // The reprint each kind's slip names when it is not printed (slipnotes.h).
    static const std::vector<DoubtKindSlip> table = {
        {DoubtCounter, notPrinted + ReprintFromReceiptsTab},
        {DoubtWrongAmount, notPrinted + ReprintFromReceiptsTab},
        {DoubtBankFee, notPrinted + ReprintFromReceiptsTab},
        {DoubtDocumentRequest, notPrinted + NoReprint},
        {DoubtCardFee, notPrinted + NoReprint},
        {DoubtCashSale, notPrinted + NoReprint},
        {DoubtRejoin, notPrinted + NoReprint},
        {DoubtPolicyType, notPrinted + NoReprint},
        {DoubtNewMember, notPrinted + NoReprint},
        // The funeral-side receipts: the screen's kind and " receipt".
        {"Funeral receipt", SlipOnAuthorisingText},
        {"Tombstone receipt", SlipOnAuthorisingText},
        {"Coffin / Flower receipt", SlipOnAuthorisingText},
        // Imported payments print no slip.
        {DoubtImportBatch, QString()},
        {DoubtDebitOrder, QString()},
        {DoubtStopOrder, QString()},
        {DoubtStaffImport, QString()},
    };
    return table;
}

std::optional<DoubtKindSlip> DoubtSlipOf(const QString& kind)
{
    for (const DoubtKindSlip& k : DoubtSlips())
        if (kind == QLatin1String(k.kind))
            return k;
    return std::nullopt;
}

QString DoubtSlipText(const ReceiptInDoubt& doubt)
{
    const std::optional<DoubtKindSlip> k = DoubtSlipOf(doubt.kind);
    // A row with empty words, such as a debit order's, yields an empty string; only a kind without
    // a row gets UnknownSlipText.
    return k ? k->told : UnknownSlipText;
}

QString DoubtFoundText(const ReceiptInDoubt& doubt, bool stored, bool slipTold)
{
    if (doubt.kind == QLatin1String(DoubtImportBatch))
        return BatchFoundText(doubt, stored);
    if (!stored)
        return DoubtFoundNotStored.arg(DoubtInWords(doubt));
    // Both values go in by one arg() call, so a "%2" inside the description is not replaced.
    // trimmed() drops the space left at the end when the slip's words are empty.
    return DoubtFoundStored.arg(DoubtInWords(doubt), slipTold ? SlipAsToldText : DoubtSlipText(doubt)).trimmed();
}

} // namespace receipts
