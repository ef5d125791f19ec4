/*
 * Checks what a branch enters for a policy request, stores the request in branchchanges and builds
 * the lines of its slip. A paid rejoin or policy type change goes through RecordPaidRequest, which
 * writes the receipt and, through InsertRequest, the request inside one transaction; a request
 * without payment needs InsertRequest alone. The slip lines print the reference, which is the id
 * of the stored row, so storing comes before printing. ComposeSlip then puts those lines between
 * the slip's head and footer.
 */
#include "amendments/legacyrequests.h"

#include "amendments/addingrules.h"
#include "amendments/requestdates.h"
#include "data/branchcounter.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "members/idnumber.h"
#include "data/transaction.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "receipts/receiptdoubts.h"
#include "ui/wholenumber.h"

#include <stdexcept>

namespace amendments::legacy {

namespace {

const QString LegacyProcessedMark = QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ');

QString legacyDate(const QDate& d)
{
    return data::DateDdMmYyyy(d);
}

/** The notice after the lines of every request that takes no payment. */
QStringList legacyProcessed(QStringList lines, qint64 reference)
{
    lines << LegacyProcessedMark << QStringLiteral("Your Policy Change request has been processed.")
          << QStringLiteral("Your reference number is : ") + QString::number(reference);
    return lines;
}

} // namespace

QDate RejoinDate(const QDate& today)
{
    return DefaultStartDate(today);
}

// Follows the paid-to date, not today. Paid to 14 June gives 1 June; paid to 15 June gives 1 July.
QDate PolicyTypeChangeDate(const QDate& paidTo)
{
    const QDate first(paidTo.year(), paidTo.month(), 1);
    return paidTo.day() < 15 ? first : first.addMonths(1);
}

// Gives the new paid-until date for an amount, or nothing when the amount is blank, not positive
// or not a whole number of premiums. An unusable premium is an error and throws.
std::optional<QDate> PaidUntilFor(const QString& amountText, const QString& premiumText, const QDate& start)
{
    // A blank amount leaves before the premium is read, so a missing premium causes no error
    // unless an amount was entered.
    if (amountText.trimmed().isEmpty())
        return std::nullopt;
    const int amount = ui::wholeNumber(amountText);
    const int premium = ui::wholeNumber(premiumText);
    // Must come before the remainder and the division below, which would otherwise divide by zero.
    if (premium <= 0)
        throw std::runtime_error(
            QStringLiteral("The premium R%1 is no amount to pay in: no receipt was issued.").arg(premium).toStdString());
    // Nothing paid is no payment: it would take a receipt number and date the policy back.
    if (amount <= 0 || amount % premium != 0)
        return std::nullopt;
    // Exact by now: R300 at a premium of R100 is 3 months, while R250 has already been turned
    // away.
    const int months = amount / premium;
    // A start on the first counts that month as one of those paid for. Three months from 1 June
    // pass on 2, from 15 June they pass on 3.
    return receipts::PaidUntilAfter(start, start.day() == 1 ? months - 1 : months);
}

// An empty number is accepted. Six characters need only be digits, with no test here that they
// form a date; thirteen must also pass the check digit. Other lengths fail.
bool NewDependantIdWellFormed(const QString& id)
{
    if (id.isEmpty())
        return true;
    if (id.size() == 6)
        return members::idnumber::allDigits(id);
    return id.size() == 13 && members::idnumber::checkDigitValid(id);
}

// Reads the first six digits as year, month and day. Text that is too short, not numeric or out of
// range gives nothing, but a day its month does not have throws: 910230 passes the range test and
// then fails as 30 February.
std::optional<QDate> NewDependantBirthDate(const QString& id, const QDate& today)
{
    if (id.size() <= 5)
        return std::nullopt;
    const QString digits = id.left(6);
    if (!members::idnumber::allDigits(digits))
        return std::nullopt;
    const int month = digits.mid(2, 2).toInt(), day = digits.mid(4, 2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // The result is dereferenced without a test of its own, relying on the check above that all
    // six characters are digits.
    const int year = *BirthYearOf(digits, today.year());
    const QDate born(year, month, day);
    if (!born.isValid())
        throw std::runtime_error(QStringLiteral("'%1/%2/%3' is not a valid date")
                                     .arg(digits.mid(4, 2), digits.mid(2, 2))
                                     .arg(year)
                                     .toStdString());
    return born;
}

// Goes by length alone, and one field that is long enough will do. A title of "Mr" does not count,
// while "Mrs" does.
bool NameRequestHoldsSomething(const QString& title, const QString& name, const QString& surname, const QString& id)
{
    return title.size() > 2 || name.size() > 4 || surname.size() > 4 || id.size() >= 5;
}

// Names the action open for a status, whatever its capitals. An unknown or empty status gives an
// empty string, meaning no action.
QString DependantAction(const QString& status)
{
    const QString s = status.toUpper();
    if (s == QLatin1String("ACTIVE") || s == QLatin1String("RE-JOINED"))
        return QStringLiteral("Cancel");
    if (s == QLatin1String("CANCELLED"))
        return QStringLiteral("Active");
    return {};
}

QStringList Plans(data::Connection& db)
{
    QStringList plans;
    // Keeps the table's own order and leaves out rows without a description. PolicyTypePremium
    // looks plans up by this same description in the same group.
    for (const data::CodeRow& r : data::LoadCodeGroup(db, {33}, data::CodeOrder::TableOrder))
        if (!r.branchDesc.isEmpty())
            plans << r.branchDesc;
    return plans;
}

// Returns the premium as text. A plan without a row gives the RejoinPremiumMissing text instead of
// an error.
QString RejoinPremium(data::Connection& db, const QString& plan)
{
    data::Query q(db, QStringLiteral("SELECT GenericDescriptionAFR FROM generics WHERE BranchDesc = :plan LIMIT 1"));
    q.bind("plan", plan);
    q.open();
    return q.eof() ? QString::fromLatin1(RejoinPremiumMissing) : q.field("GenericDescriptionAFR").asString();
}

// Takes two lookups: the plan's description leads to its GenericID, and that id to the premium row
// with member type 0. Without such a row the PolicyTypePremiumMissing text is returned.
QString PolicyTypePremium(data::Connection& db, const QString& plan)
{
    data::Query code(db, QStringLiteral("SELECT GenericID FROM generics WHERE GenGroupID = 33 AND BranchDesc = :plan "
                                        "LIMIT 1"));
    code.bind("plan", plan);
    code.open();
    // An unknown plan does not end the lookup; it goes on with group 0.
    const QString group = code.eof() ? QStringLiteral("0") : code.field("GenericID").asString();
    code.close();
    // Compared as text, as the premium lookups compare these columns.
    data::Query q(db, QStringLiteral("SELECT PremPremium FROM tblpremium WHERE GroupID = :plan AND MemberTypeID = '0' "
                                     "ORDER BY tranid LIMIT 1"));
    q.bind("plan", group);
    q.open();
    return q.eof() ? QString::fromLatin1(PolicyTypePremiumMissing) : q.field("PremPremium").asString();
}

// Stores one request with status Waiting and returns its new row id, which the slips print as the
// reference number.
qint64 InsertRequest(data::Connection& db, const Request& r)
{
    data::Query q(db, QStringLiteral(
        "INSERT INTO branchchanges (lidno, changetype, cv1, cv2, cv3, cv4, changedate1, changedate2, `operator`, "
        "datemod, `status`, MemberTranId) VALUES (:lidno, :code, :cv1, :cv2, :cv3, :cv4, :date1, :date2, :operator, "
        "CURRENT_TIMESTAMP, 'Waiting', :row)"));
    q.bind("lidno", r.member).bind("code", QString::number(int(r.code)));
    // value(i) yields an empty string past the end of the list, so a request may carry fewer than
    // four values.
    for (int i = 0; i < 4; ++i)
        q.bind(QStringLiteral("cv%1").arg(i + 1), r.values.value(i));
    q.bind("date1", r.changedate1);
    // The second date and the dependant's row are optional and are stored as NULL when absent.
    if (r.changedate2.isValid())
        q.bind("date2", r.changedate2);
    else
        q.bindNull("date2");
    q.bind("operator", r.operatorName);
    if (r.memberRow.isEmpty())
        q.bindNull("row");
    else
        q.bind("row", r.memberRow.toLongLong());
    q.execSql();
    return q.lastInsertId();
}

// Takes the request by value because the receipt number is written into it before it is stored.
// The receipt and the request share one transaction, so neither is committed without the other.
// doubts may be null.
PaidRequest RecordPaidRequest(data::Connection& db, const Receipt& receipt, Request request,
                              receipts::DoubtsOfSave* doubts)
{
    PaidRequest out;
    const QString amount = QString::number(receipt.amount);
    // The receipt number goes into the second value below, so that place has to exist even when
    // the caller gave fewer values.
    while (request.values.size() < 2)
        request.values << QString();
    data::RunRefusedAgain(db, [&] {
        // The body can run more than once, so the result is reset each time and keeps nothing from
        // a failed attempt.
        out = {};
        data::Transaction t(db);
        // The policy's row held to the commit: a look at this receipt's doubt waits for its end.
        data::Query policy(db, QStringLiteral("SELECT lidno FROM lededata WHERE lidno = :lidno FOR UPDATE"));
        policy.bind("lidno", request.member).open();
        if (policy.eof())
            throw std::runtime_error("This policy is no longer on file: no payment was taken.");
        policy.close();
        // The lost saves' transactions held this row too: they have ended.
        if (doubts)
            doubts->settle(db);
        // Taken only after the policy row is found and locked, so a policy that is gone uses up no
        // receipt number.
        out.receiptNo =
            QString::number(data::TakeHeldBranchCounter(db, data::BranchCounter::NextRec, receipt.branch));
        data::Query q = receipts::PaymentStatement(db, QStringLiteral(
            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
            "OrgID, GroupID, InsurerContr, Bettot, mac, datemod) VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, :amount, "
            ":descr, '3', '0', :operator, :premium, :org, :plan, '0', :bettot, :mac, CURRENT_TIMESTAMP)"));
        // The amount is bound twice, as the sum paid and as the premium, so for several months the
        // premium column holds the whole payment.
        q.bind("lidno", request.member).bind("kwitno", out.receiptNo).bind("amount", amount);
        q.bind("descr", receipt.description).bind("operator", request.operatorName).bind("premium", amount);
        q.bind("org", QString::number(receipt.company)).bind("plan", QString::number(receipt.plan));
        q.bind("bettot", receipt.paidUntil).bind("mac", receipt.mac);
        q.execSql();
        // Read before InsertRequest makes its own insert on this connection; the doubt record
        // below needs the receipt's row, not the request's.
        const qint64 row = q.lastInsertId();
        request.values[1] = out.receiptNo;
        out.reference = InsertRequest(db, request);
        // Any code other than Rejoin is recorded as a policy type change.
        const char* kind = request.code == Code::Rejoin ? DoubtRejoin : DoubtPolicyType;
        // Comes last because the doubt record names the receipt's row, number and amount, which
        // exist only after the inserts above.
        receipts::CommitKeepingDoubt(t, doubts,
                                     {QString::fromLatin1(kind), receipts::PolicyHolder(request.member), request.member,
                                      amount, {{receipts::ReceiptLedger::lidkwit, row, out.receiptNo, amount}}});
    });
    return out;
}

// kindLines is the part that differs between requests, as built by the functions below; the head,
// the thanks and the footer are the same for each kind.
QStringList ComposeSlip(const SlipHead& h, const QStringList& kindLines)
{
    QStringList lines = h.header;
    lines << QStringLiteral(" ") << QStringLiteral("Branch :  ") + h.branch << QStringLiteral("Tel :  ") + h.branchTel
          << QStringLiteral("Cashier :  ") + h.cashier << QStringLiteral(" Member Nr : ") + h.member
          << QStringLiteral(" Company : ") + h.company + QStringLiteral("   Policy : ") + h.policy;
    lines << kindLines;
    lines << QStringLiteral("Thank you for your support.  ") << QStringLiteral(" ");
    lines << h.footer;
    return lines;
}

// Writes its own closing lines instead of using legacyProcessed, whose text speaks of a policy
// change. The paid-until date is printed in a different format from the other two dates.
QStringList RejoinLines(const QString& receiptNo, int amount, const QDate& today, const QDate& rejoinDate,
                        const QDate& paidUntil, qint64 reference)
{
    return {QStringLiteral(" Receipt Nr : ") + receiptNo,
            QStringLiteral(" Payment Received : R") + QString::number(amount),
            QStringLiteral(" Paid On : ") + legacyDate(today),
            QStringLiteral(" "),
            QStringLiteral(" Re-Join Date : ") + legacyDate(rejoinDate),
            QStringLiteral(" Your Policy is now paid until : "),
            QString(8, QLatin1Char(' ')) + data::DateYmd(paidUntil),
            LegacyProcessedMark,
            QStringLiteral("Your Re-Join request has been processed."),
            QStringLiteral("Your reference number is :") + QString::number(reference)};
}

// The rejoin slip without its rejoin date, and with the policy change wording.
QStringList PolicyTypeLines(const QString& receiptNo, int amount, const QDate& today, const QDate& paidUntil,
                            qint64 reference)
{
    return {QStringLiteral(" Receipt Nr : ") + receiptNo,
            QStringLiteral(" Payment Received : R") + QString::number(amount),
            QStringLiteral(" Paid On : ") + legacyDate(today),
            QStringLiteral(" "),
            QStringLiteral(" Your Policy is now paid until : "),
            QString(8, QLatin1Char(' ')) + data::DateYmd(paidUntil),
            LegacyProcessedMark,
            QStringLiteral("Your Policy Change request has been processed."),
            QStringLiteral("Your reference number is : ") + QString::number(reference)};
}

// The three numbers are plain strings in the order cell, work, home; swapped arguments would
// compile and print under the wrong headings.
QStringList TelephoneLines(const QString& cell, const QString& work, const QString& home, const QDate& today,
                           qint64 reference)
{
    return legacyProcessed({QStringLiteral(" "), QStringLiteral(" New Telephone Number : "),
                            QStringLiteral(" CellPhone : ") + cell, QStringLiteral(" Work : ") + work,
                            QStringLiteral("  Home : ") + home, QStringLiteral("  "),
                            QStringLiteral("Changes requested on :") + legacyDate(today)},
                           reference);
}

QStringList AddressLines(const QStringList& address, const QDate& today, qint64 reference)
{
    QStringList lines = {QStringLiteral(" "), QStringLiteral(" New address details : ")};
    // Prints four lines whatever the list holds: a missing part leaves an indented blank line, so
    // the slip keeps its length.
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("  ") + address.value(i);
    lines << QStringLiteral("  ") << QStringLiteral("Changes requested on :") + legacyDate(today);
    return legacyProcessed(lines, reference);
}

QStringList NewDependantLines(const QString& name, const QString& surname, const QString& id, const QDate& today,
                              qint64 reference)
{
    return legacyProcessed({QStringLiteral(" "), QStringLiteral("Dependant added : "),
                            QStringLiteral(" Name : ") + name + QLatin1Char(' ') + surname,
                            QStringLiteral(" Id No : ") + id, QStringLiteral("  "),
                            QStringLiteral("Changes requested on :") + legacyDate(today)},
                           reference);
}

// newStatus is printed just as given; the caller chooses the wording.
QStringList DependantStatusLines(const QString& name, const QString& surname, const QString& relation,
                                 const QString& newStatus, const QDate& today, qint64 reference)
{
    return legacyProcessed({QStringLiteral(" "), QStringLiteral("Dependant changes : "),
                            QStringLiteral(" Name : ") + name + QLatin1Char(' ') + surname,
                            QStringLiteral(" Relation : ") + relation, QStringLiteral(" New Status : ") + newStatus,
                            QStringLiteral("Changes requested on :") + legacyDate(today)},
                           reference);
}

QStringList NameLines(const QStringList& details, const QDate& today, qint64 reference)
{
    QStringList lines = {QStringLiteral(" "), QStringLiteral(" New Member Details : ")};
    // As with an address, four lines are printed and missing details leave blanks.
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("  ") + details.value(i);
    lines << QStringLiteral("  ") << QStringLiteral("Changes requested on :") + legacyDate(today);
    return legacyProcessed(lines, reference);
}

} // namespace amendments::legacy
