// The company's payroll deductions for its own staff: one total a line for
// up to six policies, one receipt each when the total is their premiums.
#include "data/query.h"
#include "receipts/importbatch.h"
#include "receipts/importpaiduntil.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"
#include "ui/desktop.h"

#include <vector>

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
    BatchWrite write;
    write.columns = QStringLiteral(", DATUM, BEDRAG, BETMET, `Operator`, datemod");
    write.row = QStringLiteral("CURRENT_TIMESTAMP, :v0, '9', :operator, CURRENT_TIMESTAMP");
    write.bindShared = [&c](data::Query& q) { q.bind("operator", c.operatorName); };
    // A policy never paid for moves on from the zero date, as its date was always read.
    write.rule = [](const QDate& paidTo) { return FirstDayPaidUntil(paidTo.isValid() ? paidTo : data::Field::zeroDate()); };
    write.byRow = true;                         // the policy's first row alone takes the date
    write.heldValue = QStringLiteral("initialpayment"); // the receipt is for the premium as it is when written
    write.counts = false;
    ReceiptBatch batch(run, std::move(write));

    struct ReadLine
    {
        int number;
        QString text;
        LineReading<StaffFields> reading;
        QStringList policies;
    };
    std::vector<ReadLine> lines;
    QString line;
    for (bool end = false; !end;) {
        // Up to a batch of policies: a line pays up to six.
        lines.clear();
        QStringList members;
        while (members.size() < BatchLines && !(end = !run.nextLine(line))) {
            ReadLine l{run.lineNumber(), line, ReadStaffLine(line), {}};
            if (l.reading.use == LineUse::Read) {
                l.policies << l.reading.fields.members.first();
                for (const QString& m : l.reading.fields.members.mid(1)) {
                    if (m != QLatin1String(NoStaffPolicy))
                        l.policies << m;
                }
                members << l.policies;
            }
            lines.push_back(std::move(l));
        }
        if (lines.empty())
            continue;
        batch.answers(lines.front().number, lines.back().number);
        // Each policy's first row; one with no row or no number for its premium matches no total.
        const std::vector<std::vector<PolicyRow>> found = batch.policiesOf(members, {QStringLiteral("initialpayment")});
        std::size_t next = 0;
        for (const ReadLine& l : lines) {
            if (!run.usable(l.text, l.reading, l.number))
                continue;
            qint64 expected = 0;
            bool known = true;
            std::vector<qint64> rows;
            for (qsizetype k = 0; k < l.policies.size(); ++k) {
                const std::vector<PolicyRow>& policy = found[next++];
                const WholeAmount a = policy.empty() ? WholeAmount{} : ReadWholeAmount(policy.front().text[0]);
                known = known && a.ok;
                expected += a.ok ? a.value : 0;
                rows.push_back(policy.empty() ? 0 : policy.front().tranid);
            }
            if (!known || expected != l.reading.fields.total) {
                run.write(QStringLiteral("Payment wrong, Member : ") + l.policies.first());
                continue;
            }
            for (qsizetype k = 0; k < l.policies.size(); ++k) {
                const QString m = l.policies[k];
                batch.post({l.number, rows[std::size_t(k)], m, {QString()}, {}, {}, {}}, [m](const BatchReceipt& r) {
                    return QStringLiteral("Receipt Issued : ") + r.number + QStringLiteral(" , Member : ") + m;
                });
            }
        }
        batch.flush();
    }
}

} // namespace receipts
