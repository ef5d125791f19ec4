#pragma once

#include "data/query.h"
#include "print/printers.h"
#include "receipts/receiptdoubts.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Paths;
}

namespace print {
class AnswerTime;
class Canvas;
struct SlipValues;
} // namespace print

namespace receipts {

/** What the counter receipt's save reads from the receipt panel, the member screen and the login. */
struct CounterReceipt
{
    QString member;        ///< `CurrentMem`
    QString allPremie;     ///< the total premium payable at the counter, `AllPremie`
    QString amount;        ///< `Payment`, whole rands
    QString description;   ///< `RecDesc`
    int methodIndex = 0;   ///< `RecMeth`'s item index
    int companyIndex = 0;  ///< the company box's item index
    int planIndex = 0;     ///< the plan box's item index
    int insurerShare = 0;  ///< `CurrMemInsCont`, the policy's monthly insurer share
    QString payerName;     ///< `Edit145`
    QString payerRelation; ///< `ComboBox20`
    int cardcount = 0;     ///< 8 to 10: the number was read from a membership card
    QString declaration;   ///< `Label2874`: "Declaration" or empty
    QString branch;        ///< `UserBranch`
    QString operatorName;  ///< `UserName`
    QString mac;           ///< `mymac`
};

/** How a save ended. */
enum class SaveOutcome {
    NoAmount,           ///< the amount is empty or zero: nothing happens
    NotWholePremiums,   ///< not a whole number of premiums: nothing written, the authorisation panel takes over
    BeyondPaidUntil,    ///< the amount would pay the policy past LastPaidUntil(): nothing written
    Saved,              ///< the receipt, the paid-until date and the audit row are written
};

/** The result of a save. */
struct SavedReceipt
{
    SaveOutcome outcome = SaveOutcome::NoAmount;
    QString receiptNo;  ///< the number taken from the branch counter
    QDate paidBefore;   ///< the policy's paid-until date before the receipt
    QDate paidUntil;    ///< the paid-until date stored
    int months = 0;     ///< months paid for
    qint64 row = 0;     ///< the `lidkwit` row's key
};

/**
 * The statements of the counter receipt on one connection, prepared once and
 * run again for every receipt (a screen keeps one for its connection).
 */
class CounterReceiptStatements
{
public:
    explicit CounterReceiptStatements(data::Connection& db);
    data::Connection& db() { return m_db; }
    data::Query policy;  ///< the policy's paid-until date, its row held
    data::Query receipt; ///< the `lidkwit` insert
    data::Query paid;    ///< the policy's new paid-until date

private:
    data::Connection& m_db;
};

/**
 * Saves a counter receipt in one short transaction: holds the policy's row
 * and reads its paid-until date as it is now, checks that the amount is
 * whole premiums, takes the branch's next receipt number (`NextRec`, its
 * row held until the commit), inserts the `lidkwit` row, moves the policy's
 * `bettot` to the new month end and writes the audit row "Current Printer : "
 * + currentPrinter. Either all of it is stored or none: a receipt at another
 * desk on the same policy waits and moves on from this one's month. A
 * transaction the server refused at once (a deadlock) is run again.
 *
 * The premium stored on the receipt is the member's (`allPremie`). An amount
 * that would move the paid-until date past LastPaidUntil() ends it with
 * BeyondPaidUntil, nothing written.
 *
 * doubts, when given, holds the desk's doubts on this policy's row (saves
 * whose commit was never answered): once the row is held (so their
 * transactions have ended, whatever the server did with them) each is
 * looked up and settled (DoubtsOfSave::settle). None of them is ever taken
 * for this receipt: it is a payment of its own.
 *
 * Throws DatabaseError (MissingBranchRow when the branch has no `branch` row)
 * and std::runtime_error when the policy has no paid-until date. Whatever it
 * throws, nothing was written, unless the server was lost in the commit
 * itself (DatabaseError::isCommitOutcomeUnknown()): then doubts->committing
 * holds the receipt sent, to be kept in doubt.
 */
SavedReceipt SaveCounterReceipt(CounterReceiptStatements& statements, const CounterReceipt& receipt,
                                const QString& currentPrinter, DoubtsOfSave* doubts = nullptr);

/** As above, with statements prepared for this one receipt. */
SavedReceipt SaveCounterReceipt(data::Connection& db, const CounterReceipt& receipt, const QString& currentPrinter,
                                DoubtsOfSave* doubts = nullptr);

/** How printing a slip ended. */
enum class SlipOutcome {
    Printed,          ///< the slip was printed on "Receipt" and the cash drawer opened after it
    NoReceiptPrinter, ///< no queue "Receipt": nothing was printed
};

/** The slip logo "tarvik.BMP" of the program folder; throws FileError when it cannot be read. */
QImage ReadSlipLogo(const platform::Paths& paths);

/**
 * Prints one slip job on the slip printer: selects "Receipt" first (after a
 * report the current printer is the page printer, which has no cash
 * drawer), draws the job, and then, when asked, opens the cash drawer. The
 * print system is asked off the window's thread and waited for within the
 * slip's time (print::Printers::printSlip): throws print::PrinterNotAnswering
 * when it does not answer in time, PrintError when the printer fails.
 */
SlipOutcome PrintOnSlipPrinter(print::Printers& printers, const QString& title,
                               const std::function<void(print::Canvas&)>& draw, bool openDrawer,
                               const print::PageFormat& format = print::SlipRoll);
/** As above within the time given, its progress told (whether the page went out before a failure). */
SlipOutcome PrintOnSlipPrinter(print::Printers& printers, print::AnswerTime& time,
                               print::Printers::SlipProgress& progress, const QString& title,
                               const std::function<void(print::Canvas&)>& draw, bool openDrawer,
                               const print::PageFormat& format = print::SlipRoll);

/**
 * Prints a counter slip on the slip printer: selects "Receipt" first
 * (whatever printed last), prints the composed lines with the logo, then
 * opens the cash drawer. Throws as PrintOnSlipPrinter.
 */
SlipOutcome PrintCounterSlip(print::Printers& printers, const print::SlipValues& slip, int spacing, const QImage& logo);
/** As above within the time given, its progress told. */
SlipOutcome PrintCounterSlip(print::Printers& printers, print::AnswerTime& time,
                             print::Printers::SlipProgress& progress, const print::SlipValues& slip, int spacing,
                             const QImage& logo);

/**
 * Lays out a slip of plain lines: the logo stretched into (1, 1)-(70, 50),
 * the turned line (when not empty) down the slip at (400, 75) in 9 points,
 * line 0 in 30 points at (80, 10), lines 1 to 3 in headerSize points (10
 * unless given) and the rest in 8, line i at x 10 and y 60 + i x spacing.
 */
void DrawPlainSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                   const QString& turned, double headerSize = 10);

} // namespace receipts
