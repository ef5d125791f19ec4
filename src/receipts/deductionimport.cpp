// The deduction files of pension payers, the grant payer and an employer:
// one member number and one amount a line, one receipt a matching line.
#include "data/query.h"
#include "receipts/importbatch.h"
#include "receipts/importpaiduntil.h"
#include "receipts/paiduntil.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"

#include <unordered_map>
#include <vector>

namespace receipts {

namespace {

/** The amount a pension payer deducts for a premium: less 5 when it is not a multiple of 10 (85 is deducted as 80). */
qint64 pensionDeductionFor(qint64 premium)
{
    // Nothing is rounded here: 90 stays 90, while 83 gives 78.
    return premium % 10 == 0 ? premium : premium - 5;
}

/** A line of the file as read, before its batch is checked. */
struct ReadLine
{
    // Taken from the run just after the line was read; the batch is told these numbers, and the
    // receipt posted for the line carries its own.
    int number;
    QString text;
    LineReading<DeductionFields> reading;
};

/** The member numbers of the lines that can be posted, in their order. */
QStringList membersOf(const std::vector<ReadLine>& lines)
{
    // A member listed twice appears twice, and unread lines are left out. Callers walk the
    // looked-up policies with one index that moves on for a usable line, so this test has to agree
    // with what run.usable() lets through.
    QStringList members;
    for (const ReadLine& l : lines)
        if (l.reading.use == LineUse::Read)
            members << l.reading.fields.member;
    return members;
}

// Reads up to the next pause, looks up the policies of those lines together, posts the matching
// ones and flushes, then pauses. The brannock variant differs in its shorter pause and in leaving
// the policy's premium and orgid as they are.
void importPensionerFile(ImportRun& run, bool brannock)
{
    const ImportContext& c = run.context;
    BatchWrite write;
    write.columns = QStringLiteral(", DATUM, BEDRAG, BETMET, InitialPayment, `Operator`, Premium, OrgID, GroupID, "
                                   "InsurerContr, mac, datemod, DESCR");
    // The values stand in the order of the columns above, so both lists change together. Here :v0
    // is the amount, used for BEDRAG and Premium alike, :v1 the orgid and :v2 the lidtipe,
    // matching the list handed to batch.post below.
    write.row = QStringLiteral(":datum, :v0, '10', '0', :operator, :v0, :v1, :v2, '0', :mac, CURRENT_TIMESTAMP, "
                               "'Imported Payment'");
    write.bindShared = [&c](data::Query& q) {
        q.bind("datum", c.today).bind("operator", c.operatorName).bind("mac", c.mac);
    };
    write.rule = &TenthDayPaidUntil;
    // The policy fields set here are the ones `changed` has to mirror further down; a field added
    // here that a later line also reads needs a place there too.
    if (!brannock) {
        write.memberSet = QStringLiteral("orgid = '3', betmet = '10'");
        write.memberColumns = QStringList{QStringLiteral("premie"), QStringLiteral("initialpayment")};
    }
    ReceiptBatch batch(run, std::move(write));
    // What a posted line changed of its policy, by row: a later line of the member in the batch reads it.
    struct Changed
    {
        QString premium;
        QString orgid;
    };

    // The counter starts at 1, so the first pause comes before the 18th line.
    int counter = 1;
    bool pauseFirst = false;
    std::vector<ReadLine> lines;
    QString line;
    for (bool end = false; !end;) {
        // A batch ends where the run pauses: what was read before the pause is posted before it.
        lines.clear();
        while (int(lines.size()) < BatchLines) {
            // Asked before the counter moves, so that no pause is started once the file has run
            // out.
            if (run.atEnd()) {
                end = true;
                break;
            }
            if (!pauseFirst && ++counter % 19 == 0) {
                pauseFirst = true;
                break;
            }
            if (pauseFirst) {
                run.pause(brannock ? 100 : 500);
                pauseFirst = false;
            }
            if (!run.nextLine(line)) {
                end = true;
                break;
            }
            lines.push_back({run.lineNumber(), line, ReadPensionerLine(line)});
        }
        // Reached with no lines at the end of the file; front() and back() below need at least
        // one.
        if (lines.empty())
            continue;
        batch.answers(lines.front().number, lines.back().number);
        const std::vector<std::vector<PolicyRow>> policies =
            batch.policiesOf(membersOf(lines),
                           {QStringLiteral("lidno"), QStringLiteral("initialpayment"), QStringLiteral("orgid"),
                            QStringLiteral("lidtipe")},
                           QStringLiteral("`status` IN ('4', '3', '8', '9')"));
        // The policies were fetched before any line of this batch was posted, so their rows still
        // show the old values. With a premium of 85 and two lines of 80, the first posts against
        // 85; the second is checked against the noted 80, also matches, and its receipt carries
        // orgid 3. The map starts empty for the next batch, which looks its policies up again.
        std::unordered_map<qint64, Changed> changed;
        std::size_t next = 0;
        for (const ReadLine& l : lines) {
            if (!run.usable(l.text, l.reading, l.number))
                continue;
            const DeductionFields& f = l.reading.fields;
            // Moves on only past a usable line, in step with membersOf(); advancing it for a
            // skipped line would pair later members with someone else's policy.
            const std::vector<PolicyRow>& rows = policies[next++];
            const QString head = f.member + QStringLiteral("  ") + QString::number(f.amount);
            // No policy and several policies both count as not found: with more than one there is
            // no telling which the payment is for.
            if (rows.size() != 1) {
                run.write(head + (rows.empty() ? QStringLiteral("  Member Not Found !")
                                               : QStringLiteral("  More then one policy with this id !")));
                ++run.counters.notFound;
                continue;
            }
            const PolicyRow& p = rows.front();
            const auto earlier = changed.find(p.tranid);
            const QString premiumText = earlier == changed.end() ? p.text[1] : earlier->second.premium;
            const QString orgid = earlier == changed.end() ? p.text[2] : earlier->second.orgid;
            const WholeAmount premium = ReadWholeAmount(premiumText);
            // An unreadable premium becomes -1, which no amount of zero or more equals, so the
            // line ends as a wrong amount.
            const qint64 expected = premium.ok ? pensionDeductionFor(premium.value) : -1;
            if (f.amount != expected) {
                run.write(head + QStringLiteral("  Pay amount wrong !"));
                ++run.counters.detailsWrong;
                continue;
            }
            const QString amount = QString::number(f.amount);
            if (!brannock)
                changed[p.tranid] = {QString::number(expected), QStringLiteral("3")};
            // The receipt gets the lidno as the policy holds it, not as the file spells it. The
            // message text is captured by value, so it does not depend on this iteration's
            // variables.
            batch.post({l.number, p.tranid, p.text[0], {amount, orgid, p.text[3]}, QString::number(expected), {}, {}},
                       [head](const BatchReceipt&) { return head + QStringLiteral("  Success !"); });
        }
        // Has to come before the next round, which may begin with the pause and looks up policies
        // afresh.
        batch.flush();
    }
}

// Shared by both grant formats, which differ in the reader passed in. No policy columns are set
// for the batch, so two lines of one member are checked against the same stored premium and no map
// of changes is needed.
void importGrantFile(ImportRun& run, LineReading<DeductionFields> (*read)(QStringView))
{
    const ImportContext& c = run.context;
    BatchWrite write;
    write.columns = QStringLiteral(", DATUM, BEDRAG, BETMET, `Operator`, datemod");
    write.row = QStringLiteral("CURRENT_TIMESTAMP, :v0, '6', :operator, CURRENT_TIMESTAMP");
    write.bindShared = [&c](data::Query& q) { q.bind("operator", c.operatorName); };
    write.rule = [](const QDate& paidTo) { return HalfMonthPaidUntil(paidTo, MonthEnd::Fixed); };
    ReceiptBatch batch(run, std::move(write));

    std::vector<ReadLine> lines;
    QString line;
    for (bool end = false; !end;) {
        lines.clear();
        // The size is tested first: the other way round, a line read when the batch is already
        // full would be lost. The assignment inside the condition is meant, as it ends the outer
        // loop too.
        while (int(lines.size()) < BatchLines && !(end = !run.nextLine(line)))
            lines.push_back({run.lineNumber(), line, read(line)});
        if (lines.empty())
            continue;
        batch.answers(lines.front().number, lines.back().number);
        // The policy's first row, whatever its status.
        const std::vector<std::vector<PolicyRow>> policies =
            batch.policiesOf(membersOf(lines), {QStringLiteral("initialpayment")});
        std::size_t next = 0;
        for (const ReadLine& l : lines) {
            if (!run.usable(l.text, l.reading, l.number))
                continue;
            const QString& member = l.reading.fields.member;
            const QString amount = QString::number(l.reading.fields.amount);
            const std::vector<PolicyRow>& rows = policies[next++];
            // Several policies for one member are no error here, unlike in the pensioner files;
            // the first row is used.
            if (rows.empty()) {
                run.write(QStringLiteral("Pol not found : ") + member + QLatin1Char(' ') + amount);
                ++run.counters.notFound;
                continue;
            }
            const QString& premiumText = rows.front().text[0];
            const WholeAmount premium = ReadWholeAmount(premiumText);
            // The amount has to equal the premium exactly, without the pensioners' reduction: 85
            // is paid as 85. The stored text is written to the log as it stands, so a premium that
            // is not a whole amount can be seen there.
            if (!premium.ok || premium.value != l.reading.fields.amount) {
                run.write(QStringLiteral("Pay amount wrong : ") + member + QLatin1Char(' ') + amount + QLatin1Char(' ')
                          + premiumText);
                ++run.counters.detailsWrong;
                continue;
            }
            batch.post({l.number, rows.front().tranid, member, {amount}, {}, {}, {}},
                       [member, amount](const BatchReceipt& r) {
                           // The receipt's number and paid-until date come from the posted
                           // receipt, so the line is put together in this callback.
                           return QStringLiteral("Receipt issued : ") + member + QLatin1Char(' ') + r.number
                                  + QLatin1Char(' ') + amount + QLatin1Char(' ') + data::DateYmd(r.paidUntil);
                       });
        }
        batch.flush();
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
