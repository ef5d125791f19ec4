/*
 * Lists the money taken in a period, for all operators or for the cashiers of one branch, and
 * closes with the totals and the amount to bank. Four sources feed it: receipts, applications,
 * amendment payments and card fees. Each is a query whose rows go to a method of one writer, which
 * writes the line and adds to the running totals. The totals are therefore complete only after the
 * last source has been read, and the closing lines have to come after that.
 */
#include "reports/cashierbranch.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "members/premium.h"
#include "platform/fileerror.h"
#include "platform/plainname.h"
#include "receipts/paiduntil.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace reports {

namespace {

/** The change type of the amendment requests that take a payment. */
constexpr char CashierBranchPaidChange[] = "23";

/** A paid-until date as year/month/day without leading zeros; none is the empty date's 1899/12/30. */
QString CashierBranchPaidUntil(const QDate& day)
{
    return data::DateYmd(day.isValid() ? day : QDate(1899, 12, 30));
}

/** The run's totals: rands received and given as discount, cents owed to the insurer. */
struct CashierBranchTotals
{
    qint64 received = 0;
    qint64 discount = 0;
    qint64 contribution = 0;
};

/** What every source of the report writes: the file, the login's formats and the totals. */
class CashierBranchWriter
{
public:
    CashierBranchWriter(ReportRun& run, RunFile& file) : m_run(run), m_file(file), m_format(run.form.login.aformat) {}

    // Public because the closing lines are built from it outside the class, once every source has
    // gone through the writer.
    CashierBranchTotals totals;

    /**
     * One receipt. With the premium-table fallback, a stored contribution
     * below 1 is written alone on a line, then replaced by the contribution
     * of the plan and premium, or else of the plan's main member.
     */
    void receipt(const data::Query& q, bool fallback)
    {
        m_run.countRead();
        // The text is kept beside the number because the line shows the discount as stored: an
        // empty one stays an empty column although it adds 0 to the total.
        const QString discountText = q.field("discount").asString();
        // A discount that is not a whole number ends the run; an empty one counts 0.
        totals.discount += q.field("discount").asInt64();
        totals.received += q.field("BEDRAG").asInt64();
        // In cents, while the amount and the discount are in rands; the two units are summed apart
        // and must not be mixed.
        qint64 c = q.field("InsurerContr").asInt64();
        totals.contribution += c;
        // Zero and negative contributions both come here. With 0 stored and a table share of 1250,
        // the file gets a line "0", the receipt's own line shows 12.50 and the total grows by
        // 1250.
        if (fallback && c < 1) {
            m_file.line(QString::number(c));
            data::Connection& db = m_run.form.db();
            const QString plan = q.field("GroupID").asString();
            members::premium::TableRate rate = members::premium::lookupByPremium(db, plan, q.field("Premium").asString());
            if (rate.found) {
                c = ui::wholeNumber(rate.insurerShare);
                totals.contribution += c;
            }
            bool whole = false;
            const int planNumber = plan.toInt(&whole);
            // The second lookup takes the plan as an int, so it is tried only when the first left
            // the contribution below 1 and the plan's text is a whole number. If neither lookup
            // finds a rate, the receipt is still written with its stored contribution.
            if (c < 1 && whole) {
                rate = members::premium::lookup(db, std::nullopt, planNumber, 0);
                if (rate.found) {
                    c = ui::wholeNumber(rate.insurerShare);
                    totals.contribution += c;
                }
            }
        }
        const QDateTime entered = q.field("datemod").asDateTime();
        m_file.line(data::ReportValue(q.field("Operator").asString()) + sep
                    + data::ReportValue(q.field("BEDRAG").asString()) + comma + discountText + sep
                    + data::ReportValue(q.field("LIDNO").asString()) + sep
                    + ReportDate(m_format, q.field("DATUM").asDateTime().date()) + sep + when(entered) + sep
                    + data::ReportValue(q.field("KWITNO").asString()) + sep + CentsText(c) + comma
                    + data::ReportValue(q.field("Payer_Name").asString()) + comma
                    + data::ReportValue(q.field("Payer_Rel").asString()) + comma
                    + data::ReportValue(q.field("DESCR").asString()) + comma
                    + CashierBranchPaidUntil(q.field("Bettot").asDateTime().date()));
    }

    // An application has a single moment, `datemod`, so the receipt date and the date and time
    // received are all taken from it. `paidUntil` adds the last date directly after the
    // contribution, without the payer, relation and description columns a receipt has in between.
    void application(const data::Query& q, bool paidUntil)
    {
        m_run.countRead();
        m_run.keepAwake();
        totals.received += q.field("AmountPaid").asInt64();
        const qint64 c = q.field("insurercontr").asInt64();
        totals.contribution += c;
        const QDateTime entered = q.field("datemod").asDateTime();
        QString line = data::ReportValue(q.field("Operator").asString()) + sep
                       + data::ReportValue(q.field("AmountPaid").asString()) + noDiscount + sep
                       + data::ReportValue(q.field("idno").asString()) + sep + ReportDate(m_format, entered.date())
                       + sep + when(entered) + sep + data::ReportValue(q.field("RecNr").asString()) + sep
                       + CentsText(c);
        if (paidUntil)
            line += comma + CashierBranchPaidUntil(q.field("bettot").asDateTime().date());
        m_file.line(line);
    }

    // The value of `cv1` fills both the member and the receipt number columns. The contribution is
    // a fixed 0, and the contribution total is left as it is.
    void amendment(const data::Query& q)
    {
        m_run.countRead();
        m_run.keepAwake();
        totals.received += q.field("AmountPaid").asInt64();
        const QDateTime asked = q.field("datemod").asDateTime();
        const QString dependant = q.field("cv1").asString();
        m_file.line(data::ReportValue(q.field("operator").asString()) + sep
                    + data::ReportValue(q.field("AmountPaid").asString()) + noDiscount + sep
                    + data::ReportValue(dependant) + sep + ReportDate(m_format, asked.date()) + sep + when(asked) + sep
                    + data::ReportValue(dependant) + sep
                    + QLatin1Char('0'));
    }

    // A fixed 0 stands in the member column, and the line ends at the receipt number. Only the
    // received total changes.
    void cardFee(const data::Query& q)
    {
        m_run.countRead();
        m_run.keepAwake();
        totals.received += q.field("Amount").asInt64();
        const QDateTime paid = q.field("date").asDateTime();
        m_file.line(data::ReportValue(q.field("operator").asString()) + sep
                    + data::ReportValue(q.field("Amount").asString()) + noDiscount + QStringLiteral(" , 0 , ")
                    + ReportDate(m_format, paid.date()) + sep + when(paid) + sep
                    + data::ReportValue(q.field("Receiptnr").asString()));
    }

private:
    /** The date and the time of a moment: " , "-joined. */
    QString when(const QDateTime& at) const { return ReportDate(m_format, at.date()) + sep + ReportTime(at.time()); }

    // The run and the file are held by reference, so both must outlive the writer.
    ReportRun& m_run;
    RunFile& m_file;
    const shell::FormatSettings& m_format;
    const QString sep = QStringLiteral(" , ");
    const QLatin1Char comma{','};
    // Sources other than receipts have no discount: a blank stands in its column.
    const QString noDiscount = QStringLiteral(", ");
};

// The column constants end in a space because the callers append their conditions directly to
// them.
const char CashierBranchReceiptColumns[] =
    "SELECT Operator, BEDRAG, discount, LIDNO, DATUM, datemod, KWITNO, InsurerContr, GroupID, Premium, Payer_Name, "
    "Payer_Rel, DESCR, Bettot FROM lidkwit ";
const char CashierBranchApplicationColumns[] =
    "SELECT Operator, AmountPaid, idno, datemod, RecNr, insurercontr, bettot FROM branchmember ";
// Unlike the other three, this one already has its WHERE: callers go on with AND, and must bind
// :kind and :accepted as well as their own values.
const char CashierBranchAmendmentColumns[] =
    "SELECT operator, AmountPaid, cv1, datemod FROM branchchanges WHERE changetype = :kind AND status <> :accepted ";
const char CashierBranchCardColumns[] = "SELECT operator, Amount, `date`, Receiptnr FROM cardreceipt ";

/** Reads the statement and hands each row to the writer's source. */
template <typename Each>
void CashierBranchEach(ReportRun& run, data::Query& q, Each each)
{
    // The query must be fully bound before it gets here. The callback receives the query itself,
    // standing on the current row, and should only read fields from it; moving on is left to this
    // loop.
    q.open();
    for (; !q.eof(); q.next())
        each(q);
    run.repaint();
}

void CashierBranchAll(ReportRun& run, CashierBranchWriter& out, const QDate& first, const QDate& last)
{
    data::Connection& db = run.form.db();
    // The end is compared with "<", so for the sources that use it an entry from 23:59 on the last
    // day is left out.
    const QDateTime end = PeriodBound(last, 23, 59);

    run.setStep(QStringLiteral("receipts"));
    data::Query receipts(db, QLatin1String(CashierBranchReceiptColumns)
                                 + QStringLiteral("WHERE datemod > :from AND datemod < :to ORDER BY tranid"));
    receipts.bind("from", PeriodBound(first, 0, 1)).bind("to", end);
    // Only this run asks for the premium-table fallback; the run for one branch writes a missing
    // contribution as stored.
    CashierBranchEach(run, receipts, [&out](const data::Query& q) { out.receipt(q, true); });

    run.setStep(QStringLiteral("applications"));
    data::Query applications(db, QLatin1String(CashierBranchApplicationColumns)
                                     + QStringLiteral("WHERE status <> :completed AND datemod > :from "
                                                      "AND datemod < :to ORDER BY tranid"));
    // In SQL a comparison with NULL is not true, so an application without a status is left out
    // along with the completed ones.
    applications.bind("completed", "Completed").bind("from", PeriodBound(first, 0, 1)).bind("to", end);
    CashierBranchEach(run, applications, [&out](const data::Query& q) { out.application(q, false); });

    run.setStep(QStringLiteral("amendment payments"));
    data::Query amendments(db, QLatin1String(CashierBranchAmendmentColumns)
                                   + QStringLiteral("AND datemod > :from AND datemod < :to ORDER BY tranid"));
    amendments.bind("kind", CashierBranchPaidChange).bind("accepted", "Accepted");
    // Amendment payments start later on the first day than the other sources: only those after
    // 01:00 count, here and in the run for one branch.
    amendments.bind("from", PeriodBound(first, 1, 0)).bind("to", end);
    CashierBranchEach(run, amendments, [&out](const data::Query& q) { out.amendment(q); });

    run.setStep(QStringLiteral("card fees"));
    data::Query cards(db, QLatin1String(CashierBranchCardColumns)
                              + QStringLiteral("WHERE `date` >= :from AND `date` < :to ORDER BY tranid"));
    // Whole days, with the end excluded: for 3 to 5 May this takes everything from 3 May 00:00 up
    // to, but not including, 6 May 00:00.
    cards.bind("from", QDateTime(first, QTime(0, 0))).bind("to", QDateTime(last.addDays(1), QTime(0, 0)));
    CashierBranchEach(run, cards, [&out](const data::Query& q) { out.cardFee(q); });
}

void CashierBranchOne(ReportRun& run, CashierBranchWriter& out, const QString& branch, const QDate& first,
                      const QDate& last)
{
    data::Connection& db = run.form.db();
    const QDateTime dayStart(first, QTime(0, 0));
    const QDateTime dayAfter(last.addDays(1), QTime(0, 0));
    // The branch is the one in the cashier's `users` row, not one stored with the payment, and
    // only users whose `LidNo` begins with "1" are taken. Payments are then matched on the
    // operator's name, so those of other operators appear only in the run for all branches.
    data::Query cashiers(db, QStringLiteral("SELECT `Name` FROM users WHERE Branch = :branch "
                                            "AND LEFT(LidNo, 1) = :enabled ORDER BY tranid"));
    cashiers.bind("branch", branch).bind("enabled", "1");
    cashiers.open();
    for (; !cashiers.eof(); cashiers.next()) {
        const QString name = cashiers.field("Name").asString();

        run.setStep(name + QStringLiteral(": receipts"));
        data::Query receipts(db, QLatin1String(CashierBranchReceiptColumns)
                                     + QStringLiteral("WHERE Operator = :op AND datemod >= :from AND datemod < :to "
                                                      "ORDER BY tranid"));
        receipts.bind("op", name).bind("from", dayStart).bind("to", dayAfter);
        // receipt() does not call keepAwake itself, as the writer's other three methods do, so it
        // is done here for each row.
        CashierBranchEach(run, receipts, [&out, &run](const data::Query& q) {
            run.keepAwake();
            out.receipt(q, false);
        });

        run.setStep(name + QStringLiteral(": applications"));
        data::Query applications(db, QLatin1String(CashierBranchApplicationColumns)
                                         + QStringLiteral("WHERE Operator = :op AND status <> :completed "
                                                          "AND datemod >= :from AND datemod < :to ORDER BY tranid"));
        applications.bind("op", name).bind("completed", "Completed").bind("from", dayStart).bind("to", dayAfter);
        CashierBranchEach(run, applications, [&out](const data::Query& q) { out.application(q, true); });

        run.setStep(name + QStringLiteral(": card fees"));
        data::Query cards(db, QLatin1String(CashierBranchCardColumns)
                                  + QStringLiteral("WHERE operator = :op AND `date` >= :from AND `date` < :to "
                                                   "ORDER BY tranid"));
        cards.bind("op", name).bind("from", dayStart).bind("to", dayAfter);
        CashierBranchEach(run, cards, [&out](const data::Query& q) { out.cardFee(q); });

        run.setStep(name + QStringLiteral(": amendment payments"));
        data::Query amendments(db, QLatin1String(CashierBranchAmendmentColumns)
                                       + QStringLiteral("AND operator = :op AND datemod > :from AND datemod < :to "
                                                        "ORDER BY tranid"));
        amendments.bind("kind", CashierBranchPaidChange).bind("accepted", "Accepted").bind("op", name);
        amendments.bind("from", PeriodBound(first, 1, 0)).bind("to", PeriodBound(last, 23, 59));
        CashierBranchEach(run, amendments, [&out](const data::Query& q) { out.amendment(q); });
    }
}

} // namespace

// Cents as units and two decimals, the remainder padded with a zero: 1250 gives "12.50", 5 gives
// "0.05" and -5 gives "-0.05".
QString CentsText(qint64 cents)
{
    // The sign once, in front: a negative contribution is not "0.-5".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 whole = cents < 0 ? -cents : cents;
    return sign + QString::number(whole / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

void CashierBranch(ReportRun& run)
{
    shell::TForm1& main = run.form;
    ui::ComboBox& box = run.screen.WhatBranch;
    run.audit(QStringLiteral("Report, Financial : Cashier Branch."));
    // Read before the box may be set to "All" below, so the file's name keeps what the operator
    // typed even when the report then covers all branches.
    const QString typed = box.text();
    const QString name = data::ReportFileName(main.desktop().clock(), QStringLiteral("Cashier_") + typed + QLatin1Char('_'),
                                              data::Stamp::MonthDayHourMinuteSecond);
    // The typed text becomes part of the file's path, where a separator would lead to another
    // folder, so it is checked before the file is made. An empty text passes, since it adds
    // nothing to the name.
    if (!typed.isEmpty() && !platform::IsPlainName(typed))
        throw platform::FileError(name, QStringLiteral("Cannot create file"),
                                  QStringLiteral("a branch's name may not hold \"\\\", \"/\" or control "
                                                 "characters, nor be \".\" or \"..\""));
    // With no entry of the list chosen the run covers all branches. The box is changed first and
    // read again after, so the screen shows what was reported.
    if (box.itemIndex() < 0)
        box.setText(QStringLiteral("All"));
    const QString branch = box.text();

    RunFile file(run, name);
    file.line(QStringLiteral("Operator , Amount, Discount , Member Nr , Receipt Date, Date Received, Time Received, "
                             "Receipt Nr, Insurer Contribution, Payer, Payer Relation, Description, Paid untill "));
    CashierBranchWriter out(run, file);
    const QDate first = run.screen.CashDate1.date();
    const QDate last = run.screen.CashDate2.date();
    // A reference, not a copy: it is taken before any row is read and has to show the sums as they
    // stand at the end.
    const CashierBranchTotals& t = out.totals;
    if (branch == QLatin1String("All")) {
        CashierBranchAll(run, out, first, last);
        file.line(QStringLiteral("Total , ") + QString::number(t.received) + QStringLiteral(" , Discount ,")
                  + QString::number(t.discount) + QStringLiteral(", Insurer Contribution , ") + CentsText(t.contribution));
    } else {
        CashierBranchOne(run, out, branch, first, last);
        file.line(QStringLiteral("Total , ") + QString::number(t.received) + QStringLiteral(", Discount, ")
                  + QString::number(t.discount) + QStringLiteral(" , Insurer Contribution , ") + CentsText(t.contribution));
    }
    // Both figures are in rands: 1500 received with 50 discount gives 1450 to bank. The insurer's
    // contribution is not taken off.
    file.line(QStringLiteral("Bank , ") + QString::number(t.received - t.discount));
    file.close();
}

} // namespace reports
