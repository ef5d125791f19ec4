// The bank's debit-order result file and the employers' stop-order
// schedules: one debit a line, for one policy, for a group of policies, or
// split over a main policy and the additional policies in its slots.
#include "data/query.h"
#include "members/memberrules.h"
#include "receipts/importpaiduntil.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"

namespace receipts {

namespace {

/** The slots of `extrapol` that a debit or stop order pays. */
constexpr int OrderSlots = 7;
/** What a slot whose policy is not in force adds to a debit's expected total: no bank debit ever matches it. */
constexpr qint64 SlotNotInForce = 23456;

/** In force for a debit or stop order: "3", "8" or "9". */
bool orderInForce(const QString& status)
{
    // The same statuses are spelled out in the SQL of `paidInForce`, so a change of the rule has
    // to reach both. The group query of DebitOrderRun is wider: it takes status "4" as well.
    return members::policyInForce(status);
}

/** A premium column as a whole number of rands; text that is not one counts as `otherwise`. */
qint64 premiumOr(const QString& text, qint64 otherwise)
{
    const WholeAmount a = ReadWholeAmount(text);
    // The callers choose the fallback: 11 throughout the debit-order run, 0 for the policies' own
    // premiums in the stop-order run, and SlotNotInForce for a stop order's slot column.
    return a.ok ? a.value : otherwise;
}

/** A slot of `extrapol` counted in a split posting's total: its number (1 to 7) and its policy. */
struct CountedSlot
{
    // Kept beside the policy because slots left out make no entry: with slots 1 and 3 counted, the
    // second entry has index 3. The posting loops use it only to place their progress steps.
    int index;
    QString lidno;
};

/** One receipt of a debit or stop order, as `lidkwit` takes it. */
struct OrderReceipt
{
    // Receipts are built from brace lists by position, and nearly all the fields are strings, so a
    // field moved or inserted here would still compile while putting values into the wrong
    // columns.
    QString lidno;
    QString number;
    QString amount;
    QString description;
    // The premium the policy asks, apart from `amount`: an unpaid marker has amount "0" but still
    // carries the premium.
    QString premium;
    // "0" on the receipts of single, group and main policies and on unpaid markers; only the paid
    // receipt of an additional policy carries that policy's own insurer value.
    QString insurer = QStringLiteral("0");
    QString orgid;
    QString lidtipe;
    // Goes into the receipt's `Bettot`. For a paid line it is the same new date the policy row
    // gets, for an unpaid marker the policy's date as read.
    QDate paidUntil;
};

/** A policy row as the orders read it. */
struct OrderPolicy
{
    qint64 tranid = 0;
    QString premium; ///< `InitialPayment` as stored
    // Left empty by the group posting, whose query has already chosen by status.
    QString status;
    QString orgid;
    QString lidtipe;
    QString insurer;
    // The date as read before any transaction. Only unpaid lines use it; a paid line reads the
    // date again through HeldPaidUntil, so that it moves on from the current one.
    QDate paidTo;
};

/** The statements of an orders run, prepared once. */
class OrderStatements
{
public:
    // `method` is written as `BETMET` on every receipt of the run, "3" for debit orders and "6"
    // for stop orders, and doubt() picks the kind of doubt by it. The three reads take the row
    // with the lowest `tranid` where a number has several.
    OrderStatements(data::Connection& db, const QString& method)
        : policy(db, QStringLiteral("SELECT tranid, InitialPayment, `Status`, OrgId, LidTipe, BetTot, InsurerContr "
                                    "FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"))
        , order(db, QStringLiteral("SELECT tranid, Rek_Naam FROM tbldebitorder WHERE LidNo = :lidno ORDER BY tranid "
                                   "LIMIT 1"))
        , extra(db, QStringLiteral("SELECT * FROM extrapol WHERE mainpol = :lidno ORDER BY tranid LIMIT 1"))
        // A paid line's receipt is committed with its doubt kept (ImportRun::postTogether); an unpaid
        // debit's marker (no money, amount 0) is written by the same statement on its own.
        , receipt(PaymentStatement(db, QStringLiteral(
              "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
              "OrgID, GroupID, InsurerContr, Bettot, mac, datemod) VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, "
              ":bedrag, :descr, :betmet, '0', :operator, :premium, :orgid, :groupid, :insurer, :bettot, :mac, "
              "CURRENT_TIMESTAMP)")))
        , paidByRow(db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE tranid = :id"))
        , paidInForce(db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE lidno = :lidno "
                                         "AND `status` IN ('3', '8', '9')"))
        , m_method(method)
    {
    }

    /** The first `lededata` row of the number, any status. */
    std::optional<OrderPolicy> readPolicy(const QString& lidno)
    {
        // One prepared statement serves all these reads, so each call replaces the result of the
        // call before. The values are taken out into an OrderPolicy, which lets a caller read one
        // policy after another.
        policy.bind("lidno", lidno);
        policy.open();
        if (policy.eof())
            return std::nullopt;
        return OrderPolicy{policy.field("tranid").asInt64(),     policy.field("InitialPayment").asString(),
                           policy.field("Status").asString(),    policy.field("OrgId").asString(),
                           policy.field("LidTipe").asString(),   policy.field("InsurerContr").asString(),
                           policy.field("BetTot").asDate()};
    }

    /** Writes the receipt; returns its row's key. */
    qint64 write(const ImportContext& c, const OrderReceipt& r)
    {
        // Paid receipts and unpaid markers both pass through here and differ only in the values
        // bound. Note that the policy's `LidTipe` lands in the receipt's `GroupID`, and that
        // `InitialPayment` is a fixed '0' in the statement.
        receipt.bind("lidno", r.lidno)
            .bind("kwitno", r.number)
            .bind("bedrag", r.amount)
            .bind("descr", r.description)
            .bind("betmet", m_method)
            .bind("operator", c.operatorName)
            .bind("premium", r.premium)
            .bind("orgid", r.orgid)
            .bind("groupid", r.lidtipe)
            .bind("insurer", r.insurer)
            .bind("bettot", r.paidUntil)
            .bind("mac", c.mac);
        receipt.execSql();
        // Read straight after the insert, before another statement can change it; doubt() names
        // the receipt by this key.
        return receipt.lastInsertId();
    }

    /** A paid receipt as the desk keeps it in doubt while its COMMIT is in flight: held by its policy's row. */
    ReceiptInDoubt doubt(const OrderReceipt& r, qint64 row) const
    {
        // Only "3" is told apart: any other method is kept in doubt as a stop order.
        const QString kind = QString::fromLatin1(m_method == QLatin1String("3") ? DoubtDebitOrder : DoubtStopOrder);
        // Each paid posting writes one receipt in its own transaction, so the doubt lists a single
        // `lidkwit` row, with its key, number and amount.
        return {kind, PolicyHolder(r.lidno), r.lidno, r.amount, {{ReceiptLedger::lidkwit, row, r.number, r.amount}}};
    }

    /** Writes a paid receipt and hands it back as its doubt (ImportRun::postTogether). */
    ReceiptInDoubt writePaid(const ImportContext& c, const OrderReceipt& r) { return doubt(r, write(c, r)); }

    // Moves the one row whose `tranid` was read. Single, group and main policies are moved this
    // way, in the same transaction as their receipt.
    void setPaidByRow(qint64 tranid, const QDate& paidUntil)
    {
        paidByRow.bind("bettot", paidUntil).bind("id", tranid);
        paidByRow.execSql();
    }

    // Moves all the rows of the number that are in force, not just the one readPolicy found.
    // Additional policies are moved this way.
    void setPaidInForce(const QString& lidno, const QDate& paidUntil)
    {
        paidInForce.bind("bettot", paidUntil).bind("lidno", lidno);
        paidInForce.execSql();
    }

    // The runs bind and open `order` and `extra` themselves. `extra` has to stay a query of its
    // own: its row is still being read, slot by slot, while readPolicy reopens `policy` for each
    // slot.
    data::Query policy;
    data::Query order;
    data::Query extra;

private:
    // Private so that a receipt can be inserted only through write() or writePaid(), which bind
    // all its values anew each time.
    data::Query receipt;
    data::Query paidByRow;
    data::Query paidInForce;
    QString m_method;
};

/** The receipt of an unpaid debit: number "00000", amount "0", the paid-until date left as it is. */
OrderReceipt unpaidMarker(const QString& lidno, const OrderPolicy& p, const QString& premium, const QString& reason)
{
    // The receipt repeats the policy's present date, and no caller follows a marker with a setPaid
    // call, so an unpaid debit leaves the policy row as it was.
    return {lidno, QStringLiteral("00000"), QStringLiteral("0"), ReceiptDescription(QStringLiteral("UnPaid : ") + reason), premium,
            QStringLiteral("0"), p.orgid, p.lidtipe, p.paidTo};
}

// An empty part still keeps its place: "a", "" and "b" give "a  b" with two spaces.
QString joinedBySpaces(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char(' '));
}

/**
 * The main policy's share of a payment split over its additional policies,
 * paid until the fixed half-month end, in one short transaction; the number
 * it takes is the one the additional policies' receipts carry too.
 */
QString postMainPolicy(ImportRun& run, OrderStatements& st, const QString& member, const OrderPolicy& main,
                       const QString& premium)
{
    // Declared outside the lambda because the caller needs it after the transaction, for the
    // result line and for the additional policies' receipts.
    QString number;
    run.postTogether([&] {
        // Worked out first, since the rule can throw for a date in the last December allowed; no
        // number has been taken and no receipt written by then. By the fixed end, paid until 14
        // March gives 31 March, and 31 January 2024 gives 28 February, leap year or not.
        const QDate mainUntil = HalfMonthPaidUntil(HeldPaidUntil(run.context.db, main.tranid), MonthEnd::Fixed);
        number = run.takeReceiptNumber();
        ReceiptInDoubt d =
            st.writePaid(run.context, {member, number, premium, QStringLiteral("Imported Payment Main Policy"), premium,
                                       QStringLiteral("0"), main.orgid, main.lidtipe, mainUntil});
        // In the same transaction as the receipt, so that a receipt is not stored without its
        // policy's date moving, nor the date without its receipt.
        st.setPaidByRow(main.tranid, mainUntil);
        return d;
    });
    return number;
}

/** An additional policy's receipt under the main policy's number, and its line in the result file. */
void postAdditionalPolicy(ImportRun& run, OrderStatements& st, const QString& lidno, const OrderPolicy& slot,
                          const QString& premium, const QString& number)
{
    QDate until;
    // A transaction of its own for each additional policy, after the main policy's has ended. If
    // this one throws, the main policy and the slots posted before it stay posted.
    run.postTogether([&] {
        until = HalfMonthPaidUntil(HeldPaidUntil(run.context.db, slot.tranid), MonthEnd::Fixed);
        ReceiptInDoubt d =
            st.writePaid(run.context, {lidno, number, premium, QStringLiteral("Imported Payment : Additional Policy"),
                                       premium, slot.insurer, slot.orgid, slot.lidtipe, until});
        st.setPaidInForce(lidno, until);
        return d;
    });
    // Written after postTogether has returned, so the result file does not name a receipt whose
    // posting threw.
    run.write(joinedBySpaces({lidno, premium, data::DateYmd(until),
                              QStringLiteral("Additional Policy Import Receipt Nr : ") + number}));
}

/** The trace line of a debit: the cleaned reference, amount, name, status and reason, quoted as the trace is read. */
QString debitTraceLine(const DebitOrderFields& f)
{
    const QString sep = QStringLiteral("\" , \"");
    return QLatin1Char('"') + f.reference + sep + f.amountDigits + sep + f.name + sep + f.status + sep + f.reason;
}

/** The account holder's name as stored, with up to three trailing blanks dropped but never below one character. */
QString storedAccountName(QString stored)
{
    // A fourth trailing blank stays, and a name of three blanks comes back as one blank. The
    // result is compared exactly with the name in the bank's line, so a change here changes which
    // debits are accepted.
    for (int k = 0; k < 3 && stored.size() > 1 && stored.endsWith(QLatin1Char(' ')); ++k)
        stored.chop(1);
    return stored;
}

// Posts the bank's debit-order results line by line. A group line must equal the sum of its
// policies' premiums; a member line must match the stored account name, and then pays one policy
// if the amount is its premium, or else a main policy and its slots if the amount is their total.
// Totals are checked before anything of the line is written. A debit that was not successful
// leaves markers of amount 0 in place of receipts.
class DebitOrderRun
{
public:
    // The group query takes the policies under the code whose debit order has a `dat1` before
    // today, so an order dated today or later is neither summed nor posted.
    explicit DebitOrderRun(ImportRun& run)
        : m_run(run)
        , m_c(run.context)
        , m_st(run.context.db, QStringLiteral("3"))
        , m_group(run.context.db,
                  QStringLiteral("SELECT l.lidno, l.orgid, l.lidtipe, l.bettot, l.tranid, l.initialpayment "
                                 "FROM lededata l JOIN tbldebitorder d ON d.LidNo = l.lidno "
                                 "WHERE l.groupsc = :groupsc AND TO_DAYS(d.dat1) < TO_DAYS(CURRENT_DATE) "
                                 "AND l.`status` IN ('4', '3', '8', '9') ORDER BY l.tranid"))
    {
    }

    void operator()(data::ResultFile& trace)
    {
        m_run.write(QStringLiteral("Debit Orders"));
        QString line;
        // The first line is dropped unread; a file without one ends here with just the title
        // written.
        if (!m_run.nextLine(line)) // the heading
            return;
        while (m_run.nextLine(line)) {
            m_run.advanceStep(13, 1000);
            const LineReading<DebitOrderFields> r = ReadDebitOrderLine(line);
            if (!m_run.usable(line, r))
                continue;
            // Written before the line is matched to a policy, so lines refused further on are in
            // the trace too. Lines that usable() turns down are not.
            trace.writeLine(debitTraceLine(r.fields));
            if (r.fields.group)
                groupLine(r.fields);
            else
                memberLine(r.fields);
        }
    }

private:
    // An exact match, upper and lower case included: any other status text makes the debit unpaid.
    bool paid(const DebitOrderFields& f) const { return f.status == QLatin1String("Successful"); }

    void groupLine(const DebitOrderFields& f)
    {
        const QString& code = f.reference;
        m_group.bind("groupsc", code);
        m_group.open();
        // The whole group is summed before any receipt is written, so a wrong total posts nothing
        // for any member. Premiums of "85" and one that cannot be read give 85 + 11 = 96. A code
        // that finds no policies sums to 0.
        qint64 sum = 0;
        for (data::Query& p : m_group.rows())
            sum += premiumOr(p.field("initialpayment").asString(), 11);
        if (f.amount != sum) {
            m_run.write(QStringLiteral("Group payment total incorrect : ") + code + QStringLiteral(" , Paid : ")
                        + f.amountDigits + QStringLiteral(" Total : ") + QString::number(sum));
            return;
        }
        // The second pass goes over the result the sum was made from, so the members posted are
        // those that were counted.
        for (data::Query& p : m_group.rows()) {
            m_run.advanceStep(13, 2000);
            const QString lidno = p.field("lidno").asString();
            // Turned into a number and back, so that the receipt shows the amount that was counted
            // in the sum, the fallback of 11 included.
            const QString premium = QString::number(premiumOr(p.field("initialpayment").asString(), 11));
            const QDate paidTo = p.field("bettot").asDate();
            OrderPolicy policy{p.field("tranid").asInt64(), premium, {}, p.field("orgid").asString(),
                               p.field("lidtipe").asString(), {}, paidTo};
            const QString head = QStringLiteral("Group : ") + code + QStringLiteral(" GroupAmount : ") + f.amountDigits
                                 + QStringLiteral(" Member : ") + lidno + QStringLiteral(" Member Amount : ") + premium;
            if (!paid(f)) {
                m_st.write(m_c, unpaidMarker(lidno, policy, premium, f.reason));
                m_run.write(head + QStringLiteral("UnPaid : ") + f.reason);
                continue;
            }
            QString number;
            // Every member has a transaction and a receipt number of its own, unlike a split
            // posting, where the policies share one number.
            m_run.postTogether([&] {
                // The calendar end here: paid until 31 January 2024 moves to 29 February 2024, and
                // from there to 31 March. A date up to the 14th moves only to the end of its own
                // month.
                const QDate paidUntil = HalfMonthPaidUntil(HeldPaidUntil(m_c.db, policy.tranid), MonthEnd::Calendar);
                number = m_run.takeReceiptNumber();
                ReceiptInDoubt d =
                    m_st.writePaid(m_c, {lidno, number, premium, QStringLiteral("Imported Payment"), premium,
                                         QStringLiteral("0"), policy.orgid, policy.lidtipe, paidUntil});
                m_st.setPaidByRow(policy.tranid, paidUntil);
                return d;
            });
            m_run.write(head + QStringLiteral("Import Receipt Nr : ") + number);
            ++m_run.counters.success;
        }
    }

    void memberLine(const DebitOrderFields& f)
    {
        const QString& member = f.member;
        const QString amount = f.amountDigits;
        // Refusals made before the amount is looked at share this form, marked with "***"; each
        // caller adds to its own counter.
        const auto failed = [&](const char* why) {
            m_run.write(joinedBySpaces({QStringLiteral("***"), member, amount, f.name, QString::fromLatin1(why)}));
        };
        const std::optional<OrderPolicy> policy = m_st.readPolicy(member);
        if (!policy) {
            failed("Member number not found.");
            ++m_run.counters.notFound;
            return;
        }
        const qint64 premium = premiumOr(policy->premium, 11);
        m_run.advanceStep(13, 2000);
        m_st.order.bind("lidno", member);
        m_st.order.open();
        // A policy without a debit order gets the same message and counter as a number that does
        // not exist.
        if (m_st.order.eof()) {
            failed("Member number not found.");
            ++m_run.counters.notFound;
            return;
        }
        if (storedAccountName(m_st.order.field("Rek_Naam").asString()) != f.name) {
            failed("Account information not correct.");
            ++m_run.counters.detailsWrong;
            return;
        }
        // The amount alone decides. With a premium of 120, a line of 120 pays the one policy, and
        // a line of 200 is tried against the main policy and its slots.
        if (f.amount == premium)
            singlePolicy(f, *policy, premium);
        else
            splitPosting(f, *policy, premium);
    }

    void singlePolicy(const DebitOrderFields& f, const OrderPolicy& policy, qint64 premium)
    {
        const QString head = joinedBySpaces({f.member, f.amountDigits, f.name});
        // Only equal amounts come here, so 0 means that the stored premium reads as 0 too. Without
        // this check such a line would be posted as a receipt of nothing and move the paid-until
        // date.
        if (f.amount == 0) {
            m_run.write(head + QStringLiteral(" File corruption detected."));
            ++m_run.counters.detailsWrong;
            return;
        }
        if (!orderInForce(policy.status)) {
            m_run.write(head + QStringLiteral(" Member Not Active !"));
            return;
        }
        const QString premiumText = QString::number(premium);
        if (!paid(f)) {
            // Outside postTogether: a marker takes no money, so there is no doubt to keep and no
            // second row to change with it.
            m_st.write(m_c, unpaidMarker(f.member, policy, premiumText, f.reason));
            m_run.write(head + QStringLiteral(" UnPaid : ") + f.reason);
            return;
        }
        QString number;
        m_run.postTogether([&] {
            const QDate paidUntil = HalfMonthPaidUntil(HeldPaidUntil(m_c.db, policy.tranid), MonthEnd::Calendar);
            number = m_run.takeReceiptNumber();
            ReceiptInDoubt d =
                m_st.writePaid(m_c, {f.member, number, f.amountDigits, QStringLiteral("Imported Payment"), premiumText,
                                     QStringLiteral("0"), policy.orgid, policy.lidtipe, paidUntil});
            m_st.setPaidByRow(policy.tranid, paidUntil);
            return d;
        });
        m_run.write(head + QStringLiteral(" Import Receipt Nr : ") + number);
        ++m_run.counters.success;
    }

    void splitPosting(const DebitOrderFields& f, const OrderPolicy& main, qint64 premium)
    {
        const QString head = joinedBySpaces({f.member, f.amountDigits, f.name});
        // Stays false both when the main policy is not in force and when it has no `extrapol` row;
        // the two cases share one message.
        bool hasSlots = false;
        if (orderInForce(main.status)) {
            m_st.extra.bind("lidno", f.member);
            m_st.extra.open();
            hasSlots = !m_st.extra.eof();
        }
        if (!hasSlots) {
            m_run.write(QStringLiteral("*** ") + head + QStringLiteral(" Premie amount not correct. No extra policies."));
            ++m_run.counters.detailsWrong;
            return;
        }
        // Every slot with a premium counts; one whose policy is not in force makes the total fail.
        std::vector<CountedSlot> counted;
        // With a main premium of 100 and slots of 50 and 60 the debit must be 210. Were the second
        // slot's policy not in force, the total would be 100 + 50 + 23456 = 23606 and the line
        // would be refused.
        qint64 expected = premium;
        for (int k = 1; k <= OrderSlots; ++k) {
            // The slot's premium column only tells whether the slot is used; the amount added is
            // the `InitialPayment` of the policy itself.
            if (m_st.extra.field(QStringLiteral("secpol%1premie").arg(k)).asString().isEmpty())
                continue;
            const QString lidno = m_st.extra.field(QStringLiteral("secpol%1").arg(k)).asString();
            const std::optional<OrderPolicy> slot = m_st.readPolicy(lidno);
            expected += slot && orderInForce(slot->status) ? premiumOr(slot->premium, 11) : SlotNotInForce;
            counted.push_back({k, lidno});
        }
        if (f.amount != expected) {
            m_run.write(QStringLiteral("*** ") + head
                        + QStringLiteral(" Premie amount not correct. Extra policies amount wrong."));
            ++m_run.counters.detailsWrong;
            return;
        }
        m_run.advanceStep(33, 1000);
        m_run.advanceStep(13, 2000);
        const QString premiumText = QString::number(premium);
        QString number;
        if (paid(f)) {
            number = postMainPolicy(m_run, m_st, f.member, main, premiumText);
            m_run.write(head + QStringLiteral(" Main Policy Import Receipt Nr : ") + number);
            ++m_run.counters.success;
        } else {
            number = m_run.takeReceiptNumber();
            m_st.write(m_c, unpaidMarker(f.member, main, premiumText, f.reason));
            m_run.write(head + QStringLiteral(" UnPaid : ") + f.reason);
        }
        for (const CountedSlot& s : counted) {
            if (s.index == 5)
                m_run.advanceStep(33, 1000);
            // Read again because the first loop kept just the number. A policy no longer found is
            // passed over.
            const std::optional<OrderPolicy> slot = m_st.readPolicy(s.lidno);
            if (!slot)
                continue;
            const QString slotPremium = QString::number(premiumOr(slot->premium, 11));
            // An unpaid debit marks the main policy and each slot's policy separately, each with
            // its own premium and unchanged date.
            if (!paid(f)) {
                m_st.write(m_c, unpaidMarker(s.lidno, *slot, slotPremium, f.reason));
                m_run.write(joinedBySpaces({s.lidno, slotPremium, data::DateYmd(slot->paidTo), QStringLiteral("UnPaid :"),
                                            f.reason}));
                continue;
            }
            postAdditionalPolicy(m_run, m_st, s.lidno, *slot, slotPremium, number);
        }
    }

    // The run and its context are held by reference, so they must outlive this object; it lives
    // for a single call of ImportDebitOrders.
    ImportRun& m_run;
    const ImportContext& m_c;
    OrderStatements m_st;
    data::Query m_group;
};

// Posts the employers' stop-order schedules with the same statements and split as the debit
// orders, but under simpler rules: the first line is already data, no line stands for a group, no
// account name is compared, and every line is money paid, so no markers are written. Slots not in
// force are left out of the total rather than making it fail.
class StopOrderRun
{
public:
    explicit StopOrderRun(ImportRun& run)
        : m_run(run)
        , m_c(run.context)
        , m_st(run.context.db, QStringLiteral("6"))
    {
    }

    void operator()()
    {
        QString line;
        while (m_run.nextLine(line)) {
            m_run.advanceStep(20, 700);
            const LineReading<StopOrderFields> r = ReadStopOrderLine(line);
            if (!m_run.usable(line, r))
                continue;
            stopOrder(r.fields);
        }
    }

private:
    void stopOrder(const StopOrderFields& f)
    {
        const QString amount = QString::number(f.amount);
        const QString head = f.member + QLatin1Char(' ') + amount;
        m_run.advanceStep(13, 1000);
        const std::optional<OrderPolicy> policy = m_st.readPolicy(f.member);
        // Both a policy and a `tbldebitorder` row are required, though of the latter only its
        // existence matters here.
        bool found = policy.has_value();
        if (found) {
            m_st.order.bind("lidno", f.member);
            m_st.order.open();
            found = !m_st.order.eof();
        }
        if (!found) {
            m_run.write(head + QStringLiteral(" Member number not correct."));
            ++m_run.counters.notFound;
            return;
        }
        // A premium that cannot be read counts as 0, so a line with any other amount goes on to
        // the split posting.
        const qint64 premium = premiumOr(policy->premium, 0);
        if (f.amount == premium)
            singlePolicy(f, head, *policy, premium);
        else
            splitPosting(f, head, *policy, premium);
    }

    void singlePolicy(const StopOrderFields& f, const QString& head, const OrderPolicy& policy, qint64 premium)
    {
        // Reached with 0 only when the premium reads as 0 as well; stopped before a receipt of
        // nothing could move the paid-until date.
        if (f.amount == 0) {
            m_run.write(head + QStringLiteral("  File corruption detected."));
            ++m_run.counters.detailsWrong;
            return;
        }
        if (!orderInForce(policy.status)) {
            m_run.write(head + QStringLiteral("  Member Not Active !"));
            return;
        }
        m_run.advanceStep(13, 1000);
        const QString premiumText = QString::number(premium);
        QString number;
        m_run.postTogether([&] {
            // Date, number, receipt and policy row go in the same order as for a debit order, so a
            // date that cannot be moved on throws before a number is taken.
            const QDate paidUntil = HalfMonthPaidUntil(HeldPaidUntil(m_c.db, policy.tranid), MonthEnd::Calendar);
            number = m_run.takeReceiptNumber();
            ReceiptInDoubt d =
                m_st.writePaid(m_c, {f.member, number, QString::number(f.amount), QStringLiteral("Imported Payment"),
                                     premiumText, QStringLiteral("0"), policy.orgid, policy.lidtipe, paidUntil});
            m_st.setPaidByRow(policy.tranid, paidUntil);
            return d;
        });
        m_run.write(head + QStringLiteral("  Import Receipt Nr : ") + number);
        ++m_run.counters.success;
    }

    void splitPosting(const StopOrderFields& f, const QString& head, const OrderPolicy& main, qint64 premium)
    {
        m_run.advanceStep(13, 1000);
        m_st.extra.bind("lidno", f.member);
        m_st.extra.open();
        if (m_st.extra.eof() || !orderInForce(main.status)) {
            m_run.write(head + QStringLiteral("  Premie amount not correct. No extra policies."));
            ++m_run.counters.detailsWrong;
            return;
        }
        // A slot whose policy is not in force is left out of the total and gets no receipt.
        std::vector<CountedSlot> counted;
        // With a main premium of 100 and slots of 50 and 60 the schedule must show 210, or 150 if
        // the second slot's policy is not in force.
        qint64 total = premium;
        for (int k = 1; k <= OrderSlots; ++k) {
            if (k == 5)
                m_run.advanceStep(13, 1000);
            const QString slotPremium = m_st.extra.field(QStringLiteral("secpol%1premie").arg(k)).asString();
            if (slotPremium.isEmpty())
                continue;
            const QString lidno = m_st.extra.field(QStringLiteral("secpol%1").arg(k)).asString();
            const std::optional<OrderPolicy> slot = m_st.readPolicy(lidno);
            if (!slot || !orderInForce(slot->status))
                continue;
            // Unlike the debit orders, the total adds the slot's own premium column. Text there
            // that cannot be read adds 23456, which throws the total off.
            total += premiumOr(slotPremium, SlotNotInForce);
            counted.push_back({k, lidno});
        }
        if (f.amount != total) {
            m_run.write(head + QStringLiteral("  Extra policies amount not correct : ") + QString::number(total));
            return;
        }
        // Comes first because it takes the receipt number that the additional policies' receipts
        // below repeat.
        const QString number = postMainPolicy(m_run, m_st, f.member, main, QString::number(premium));
        m_run.write(head + QStringLiteral("  Main Policy Import Receipt Nr : ") + number);
        ++m_run.counters.success;
        for (const auto& [k, lidno] : counted) {
            if (k == 1 || k == 2 || k == 6)
                m_run.advanceStep(13, 1000);
            const std::optional<OrderPolicy> slot = m_st.readPolicy(lidno);
            if (!slot)
                continue;
            if (k == 4)
                m_run.advanceStep(13, 1000);
            postAdditionalPolicy(m_run, m_st, lidno, *slot, QString::number(premiumOr(slot->premium, 0)), number);
        }
    }

    ImportRun& m_run;
    const ImportContext& m_c;
    OrderStatements m_st;
};

} // namespace

void ImportDebitOrders(ImportRun& run)
{
    // The trace belongs to the debit orders alone. It is opened before the first line is read and
    // handed to the run, which writes one line for each usable debit.
    data::ResultFile trace(run.context.paths, QString::fromLatin1(data::ReportsFolder), QString::fromLatin1(DebitTraceFile),
                     data::ResultFile::Replace);
    DebitOrderRun{run}(trace);
    trace.close();
}

void ImportStopOrders(ImportRun& run)
{
    // The object is made for this one call: its statements are prepared when it is constructed and
    // go with it when the run ends.
    StopOrderRun{run}();
}

} // namespace receipts
