#pragma once

#include <QString>

namespace data {
class Connection;
class Query;
} // namespace data

namespace receipts {

/**
 * The tables money is taken into: the receipt ledgers (`lidkwit` the
 * members' premiums, `otherkwit` other payments and cash sales, `funrec`
 * the funeral side's, `cardreceipt` card fees) and `branchmember`, whose
 * row holds a new member's first receipt (`RecNr`, `AmountPaid`) until the
 * application is completed.
 *
 * Every statement that writes one of them (INSERT, REPLACE, UPDATE,
 * DELETE) is made by PaymentStatement or NoMoneyStatement, its text written
 * in the call: a test reads every statement of src/ and tools/ and fails on
 * one made anywhere else (tests/receipts/moneytables_test.py), so a new way
 * of taking money cannot forget to keep its doubt.
 */
inline constexpr const char* MoneyTables[] = {"lidkwit", "otherkwit", "funrec", "cardreceipt", "branchmember"};

/**
 * A statement of a save that takes money. It runs inside the save's short
 * transaction, which holds the row a later look at the doubt holds
 * (ReceiptInDoubt::holder) and ends with CommitKeepingDoubt, the doubts the
 * desk hands the save (DoubtWatch::take) given, so that a COMMIT whose
 * answer is lost leaves its receipt in the desk's doubts, looked up by its
 * own keys (a statement prepared once for many saves is made with it too).
 * The test that finds the money statements also fails on a file that makes
 * one and commits none of them keeping its doubt.
 */
data::Query PaymentStatement(data::Connection& db, const QString& sql);

/**
 * The same for a statement whose text is set on a Query prepared before (a
 * batch's, whose number of rows changes): its transaction ends as above.
 */
void SetPaymentSql(data::Query& q, const QString& sql);

/**
 * Why a write of a money table takes no money, and so keeps no doubt: named
 * in the call, where a reader of the statement sees it.
 */
enum class NoMoney {
    /** Columns that hold no money (a date, a flag, a name, a signature, a status): written twice, the same. */
    SameAgain,
    /** A row of no money: an unpaid debit's or a rejection's marker, amount 0. */
    NoAmount,
    /**
     * Money taken before, recorded once: a row claimed first lets only one
     * run write it (an application's status moved to "Completed", a request
     * accepted by its last vote, a funeral's mark set by a conditional
     * UPDATE, a reversal looked for under the policy's row held), so a run
     * again finds it done and writes nothing.
     */
    Claimed,
    /**
     * An application saved without a receipt: its `AmountPaid` is the
     * premium asked, no money taken.
     */
    NoReceipt,
};

/** A statement that writes a money table and takes no money, and why. */
data::Query NoMoneyStatement(data::Connection& db, NoMoney why, const QString& sql);

} // namespace receipts
