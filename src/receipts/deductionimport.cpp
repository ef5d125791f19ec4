// The deduction files of pension payers, the grant payer and an employer:
// one member number and one amount a line, one receipt a matching line.
#include "data/query.h"
#include "receipts/importpaiduntil.h"
#include "receipts/paiduntil.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"

namespace receipts {

namespace {

/** The amount a pension payer deducts for a premium: less 5 when it is not a multiple of 10 (85 is deducted as 80). */
qint64 pensionDeductionFor(qint64 premium)
{
    return premium % 10 == 0 ? premium : premium - 5;
}

void importPensionerFile(ImportRun& run, bool brannock)
{
    const ImportContext& c = run.context;
    data::Query policies(c.db, QStringLiteral("SELECT tranid, lidno, initialpayment, orgid, lidtipe FROM lededata "
                                              "WHERE lidno = :lidno AND `status` IN ('4', '3', '8', '9')"));
    data::Query receipt(
        c.db, QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, InitialPayment, `Operator`, "
                             "Premium, OrgID, GroupID, InsurerContr, Bettot, mac, datemod, DESCR) "
                             "VALUES (:lidno, :kwitno, :datum, :bedrag, '10', '0', :operator, :bedrag, :orgid, "
                             ":groupid, '0', :bettot, :mac, CURRENT_TIMESTAMP, 'Imported Payment')"));
    data::Query paid(c.db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE lidno = :lidno"));
    data::Query pensioner(c.db, QStringLiteral("UPDATE lededata SET orgid = '3', betmet = '10', premie = :premie, "
                                               "initialpayment = :premie WHERE lidno = :lidno"));

    // The counter starts at 1, so the first pause comes before the 18th line.
    int counter = 1;
    QString line;
    while (!run.atEnd()) {
        if (++counter % 19 == 0)
            run.pause(brannock ? 100 : 500);
        if (!run.nextLine(line))
            break;
        const LineReading<DeductionFields> r = ReadPensionerLine(line);
        if (!run.usable(line, r))
            continue;
        const QString head = r.fields.member + QStringLiteral("  ") + QString::number(r.fields.amount);
        policies.bind("lidno", r.fields.member);
        policies.open();
        if (policies.eof() || policies.recordCount() > 1) {
            run.write(head + (policies.eof() ? QStringLiteral("  Member Not Found !")
                                             : QStringLiteral("  More then one policy with this id !")));
            ++run.counters.notFound;
            continue;
        }
        const WholeAmount premium = ReadWholeAmount(policies.field("initialpayment").asString());
        const qint64 expected = premium.ok ? pensionDeductionFor(premium.value) : -1;
        if (r.fields.amount != expected) {
            run.write(head + QStringLiteral("  Pay amount wrong !"));
            ++run.counters.detailsWrong;
            continue;
        }
        const QString lidno = policies.field("lidno").asString();
        const qint64 tranid = policies.field("tranid").asInt64();
        const QString orgid = policies.field("orgid").asString(), groupid = policies.field("lidtipe").asString();
        policies.close();
        const QString amount = QString::number(r.fields.amount);
        run.postTogether([&] {
            const QDate paidUntil = TenthDayPaidUntil(HeldPaidUntil(c.db, tranid));
            receipt.bind("lidno", lidno)
                .bind("kwitno", run.takeReceiptNumber())
                .bind("datum", c.today)
                .bind("bedrag", amount)
                .bind("operator", c.operatorName)
                .bind("orgid", orgid)
                .bind("groupid", groupid)
                .bind("bettot", paidUntil)
                .bind("mac", c.mac);
            receipt.execSql();
            paid.bind("bettot", paidUntil).bind("lidno", lidno);
            paid.execSql();
            if (!brannock) {
                pensioner.bind("premie", QString::number(expected)).bind("lidno", lidno);
                pensioner.execSql();
            }
        });
        ++run.counters.success;
        run.write(head + QStringLiteral("  Success !"));
    }
}

void importGrantFile(ImportRun& run, LineReading<DeductionFields> (*read)(QStringView))
{
    const ImportContext& c = run.context;
    data::Query policy(c.db, QStringLiteral("SELECT tranid, initialpayment FROM lededata WHERE lidno = :lidno "
                                            "ORDER BY tranid LIMIT 1"));
    data::Query receipt(c.db, QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, Bettot, "
                                             "`Operator`, datemod) VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, "
                                             ":bedrag, '6', :bettot, :operator, CURRENT_TIMESTAMP)"));
    data::Query paid(c.db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE lidno = :lidno"));

    QString line;
    while (run.nextLine(line)) {
        const LineReading<DeductionFields> r = read(line);
        if (!run.usable(line, r))
            continue;
        const QString& member = r.fields.member;
        const QString amount = QString::number(r.fields.amount);
        policy.bind("lidno", member);
        policy.open();
        if (policy.eof()) {
            run.write(QStringLiteral("Pol not found : ") + member + QLatin1Char(' ') + amount);
            ++run.counters.notFound;
            continue;
        }
        const QString premiumText = policy.field("initialpayment").asString();
        const WholeAmount premium = ReadWholeAmount(premiumText);
        if (!premium.ok || premium.value != r.fields.amount) {
            run.write(QStringLiteral("Pay amount wrong : ") + member + QLatin1Char(' ') + amount + QLatin1Char(' ')
                      + premiumText);
            ++run.counters.detailsWrong;
            continue;
        }
        const qint64 tranid = policy.field("tranid").asInt64();
        policy.close();
        QDate paidUntil;
        QString number;
        run.postTogether([&] {
            paidUntil = HalfMonthPaidUntil(HeldPaidUntil(c.db, tranid), MonthEnd::Fixed);
            number = run.takeReceiptNumber();
            receipt.bind("lidno", member)
                .bind("kwitno", number)
                .bind("bedrag", amount)
                .bind("bettot", paidUntil)
                .bind("operator", c.operatorName);
            receipt.execSql();
            paid.bind("bettot", paidUntil).bind("lidno", member);
            paid.execSql();
        });
        run.write(QStringLiteral("Receipt issued : ") + member + QLatin1Char(' ') + number + QLatin1Char(' ') + amount
                  + QLatin1Char(' ') + data::DateYmd(paidUntil));
        ++run.counters.success;
    }
}

} // namespace

void ImportPensioners(ImportRun& run)
{
    importPensionerFile(run, false);
}

void ImportBrannockPensioners(ImportRun& run)
{
    importPensionerFile(run, true);
}

void ImportNatureConservation(ImportRun& run)
{
    importGrantFile(run, &ReadNatureConservationLine);
}

void ImportSassa(ImportRun& run)
{
    importGrantFile(run, &ReadSassaLine);
}

} // namespace receipts
