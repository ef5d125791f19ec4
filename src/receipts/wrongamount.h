#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace data {
class Connection;
}

namespace receipts {

struct DoubtsOfSave;

/** What a wrong-amount receipt reads from the receipt panel, the member screen and the login. */
struct WrongAmountReceipt
{
    QString member;       ///< `CurrentMem`
    qint64 premium = 0;   ///< `AllPremie`, whole rands, above 0
    qint64 amount = 0;    ///< `Payment`, whole rands
    QString shownPremium; ///< `RecPrem`
    QString description;  ///< `RecDesc`
    int methodIndex = 0;  ///< `RecMeth`'s item index
    int companyIndex = 0; ///< the company box's item index
    int planIndex = 0;    ///< the plan box's item index
    QDate paidTo;         ///< `PaidTo`, the paid-until date the screen shows
    QString branch;       ///< `UserBranch`
    QString operatorName; ///< `UserName`
    QString mac;          ///< `mymac`
    /**
     * Spends the authorisation number in the receipt's own transaction (a
     * conditional statement); false: the number is not spare and nothing is
     * written. Empty where the code spends nothing (head office's).
     */
    std::function<bool(data::Connection&)> spendNumber;
};

/** Where the total of credit and amount takes the policy. */
struct CreditOutcome
{
    int months = 0;      ///< whole months paid for
    qint64 credit = 0;   ///< the credit left
    bool paysMonth = false; ///< false: the total is below one premium, the paid-until date stays
    QDate paidUntil;     ///< the paid-until date after the receipt
};

/**
 * The credit rule: the total (credit + amount) below one premium stays as
 * credit with the date unchanged; otherwise the whole premiums in it are
 * months paid (one less when the policy is paid to a day before the 15th),
 * the rest is the new credit and the date moves to the true end of the
 * month reached (29 February in a leap year). premium must be above 0.
 * When that month lies beyond LastPaidUntil() the date is left invalid (and
 * months 0): no such receipt may be taken.
 */
CreditOutcome ApplyCredit(qint64 total, qint64 premium, const QDate& paidTo);

/** A whole number of rands as the policy's credit holds it: empty is 0; nothing for other text. */
std::optional<qint64> WholeRands(const QString& text);

/** The result of a wrong-amount receipt. */
struct WrongAmountSaved
{
    bool saved = false;  ///< false: the member has no policy row or the number was not spare, nothing was written
    bool refused = false; ///< the number was not spare
    QString receiptNo;   ///< the number taken from the branch counter
    CreditOutcome credit;
};

/**
 * Takes a wrong-amount receipt whose code was accepted, in one short
 * transaction with the policy's row held: spends the number (`spendNumber`),
 * reads the policy's credit and
 * paid-until date as they are now (the screen's date only for a policy that
 * has none), takes the branch's next receipt number, inserts the `lidkwit`
 * row (insurer share "0", `II` "N"), writes the credit (and, when a month is
 * paid, the paid-until date) and, when no month is paid, the audit row
 * "Receipt wrong amount issued.": all of it or none. Throws
 * std::runtime_error when the stored credit is not a whole number or the
 * total would pay past LastPaidUntil() (nothing written) and DatabaseError
 * as the statements fail: nothing written, unless the server was lost in
 * the commit itself (DatabaseError::isCommitOutcomeUnknown()); then
 * doubts->committing holds the receipt sent, kept in doubt until the desk
 * has looked it up (DoubtWatch). doubts, when given, holds the desk's
 * doubts on the policy's row: each is looked up and settled once the row is
 * held, and none is ever taken for this payment.
 */
WrongAmountSaved SaveWrongAmountReceipt(data::Connection& db, const WrongAmountReceipt& r,
                                        DoubtsOfSave* doubts = nullptr);

} // namespace receipts
