// The bank's rejected debits: an unpaid marker receipt for each rejected
// policy and each additional policy paid with it; dates stay as they are.
#include "data/query.h"
#include "receipts/moneytables.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"

namespace receipts {

namespace {

constexpr int RejectionHeadingLines = 4;
constexpr int RejectionSlots = 8;

/** A number in an `extrapol` slot that names a policy: 8 characters, or 12 in the database named "medrin". */
bool slotHoldsPolicy(const QString& number)
{
    return number.size() == 8 || number.size() == 12;
}

} // namespace

void ImportDebitOrderRejections(ImportRun& run)
{
    const ImportContext& c = run.context;
    data::Query policy(c.db, QStringLiteral("SELECT bettot FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    data::Query extra(c.db, QStringLiteral("SELECT * FROM extrapol WHERE mainpol = :lidno ORDER BY tranid LIMIT 1"));
    data::Query marker = NoMoneyStatement(
        c.db, NoMoney::NoAmount,
        QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, "
                       "`Operator`, Bettot, datemod) VALUES (:lidno, '00000', CURRENT_TIMESTAMP, "
                       "'0', :descr, '3', :operator, :bettot, CURRENT_TIMESTAMP)"));
    QString line;
    for (int k = 0; k < RejectionHeadingLines; ++k) {
        if (!run.nextLine(line))
            return;
    }
    while (run.nextLine(line)) {
        const LineReading<RejectionFields> r = ReadRejectionLine(line);
        if (r.use != LineUse::Read)
            continue;
        policy.bind("lidno", r.fields.member);
        policy.open();
        if (policy.eof()) {
            ++run.counters.notFound;
            continue;
        }
        // A policy never paid for keeps no date: its markers carry none either.
        const QDate paidTo = policy.field("bettot").isNull() ? QDate() : policy.field("bettot").asDate();
        const auto mark = [&](const QString& lidno) {
            marker.bind("lidno", lidno)
                .bind("descr", ReceiptDescription(r.fields.reason))
                .bind("operator", c.operatorName)
                .bind("bettot", paidTo);
            marker.execSql();
        };
        mark(r.fields.member);
        extra.bind("lidno", r.fields.member);
        extra.open();
        if (!extra.eof()) {
            for (int slot = 1; slot <= RejectionSlots; ++slot) {
                const QString number = extra.field(QStringLiteral("secpol%1").arg(slot)).asString();
                if (slotHoldsPolicy(number))
                    mark(number);
            }
        }
        ++run.counters.success;
    }
}

} // namespace receipts
