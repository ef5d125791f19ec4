// The company's payroll deductions for its own staff: one total a line for
// up to six policies, one receipt each when the total is their premiums.
#include "data/query.h"
#include "receipts/importpaiduntil.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"
#include "ui/desktop.h"

namespace receipts {

namespace {

/** "c:\reports\staff_res_" + hour_minute_second + ".csv", numbers without leading zeros. */
QString staffResultName(const QTime& t)
{
    return QStringLiteral("staff_res_%1_%2_%3.csv").arg(t.hour()).arg(t.minute()).arg(t.second());
}

} // namespace

void ImportStaffPolicies(ImportRun& run)
{
    const ImportContext& c = run.context;
    run.writeResultsTo(std::make_unique<data::ResultFile>(c.paths, QString::fromLatin1(data::ReportsFolder),
                                                    staffResultName(c.desktop.clock().now().time())));
    data::Query policy(c.db, QStringLiteral("SELECT tranid, bettot, initialpayment FROM lededata WHERE lidno = :lidno "
                                            "ORDER BY tranid LIMIT 1"));
    data::Query receipt(c.db, QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, Bettot, "
                                             "`Operator`, datemod) VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, "
                                             ":bedrag, '9', :bettot, :operator, CURRENT_TIMESTAMP)"));
    // The policy as it is when its receipt is written, held until the receipt is stored.
    data::Query held(c.db, QStringLiteral("SELECT tranid, bettot, initialpayment FROM lededata WHERE lidno = :lidno "
                                          "ORDER BY tranid LIMIT 1 FOR UPDATE"));
    data::Query paid(c.db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE tranid = :id"));
    // A policy's premium, or nothing when it has no row or its premium is no number: then no total matches.
    const auto premiumOf = [&](const QString& lidno) -> std::optional<qint64> {
        policy.bind("lidno", lidno);
        policy.open();
        if (policy.eof())
            return std::nullopt;
        const WholeAmount a = ReadWholeAmount(policy.field("initialpayment").asString());
        return a.ok ? std::optional<qint64>(a.value) : std::nullopt;
    };

    QString line;
    while (run.nextLine(line)) {
        const LineReading<StaffFields> r = ReadStaffLine(line);
        if (!run.usable(line, r))
            continue;
        QStringList policies{r.fields.members.first()};
        for (const QString& m : r.fields.members.mid(1)) {
            if (m != QLatin1String(NoStaffPolicy))
                policies << m;
        }
        qint64 expected = 0;
        bool known = true;
        for (const QString& m : policies) {
            const std::optional<qint64> p = premiumOf(m);
            known = known && p.has_value();
            expected += p.value_or(0);
        }
        if (!known || expected != r.fields.total) {
            run.write(QStringLiteral("Payment wrong, Member : ") + policies.first());
            continue;
        }
        for (const QString& m : policies) {
            QString number;
            run.postTogether([&] {
                // The policy's row first, then the counter's, as a counter receipt holds them.
                held.bind("lidno", m);
                held.open();
                number = run.takeReceiptNumber();
                const QDate until = FirstDayPaidUntil(held.field("bettot").asDate());
                receipt.bind("lidno", m)
                    .bind("kwitno", number)
                    .bind("bedrag", held.field("initialpayment").asString())
                    .bind("bettot", until)
                    .bind("operator", c.operatorName);
                const qint64 tranid = held.field("tranid").asInt64();
                held.close();
                receipt.execSql();
                paid.bind("bettot", until).bind("id", tranid);
                paid.execSql();
            });
            run.write(QStringLiteral("Receipt Issued : ") + number + QStringLiteral(" , Member : ") + m);
        }
    }
}

} // namespace receipts
