#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace data {
class Connection;
class Transaction;
enum class BranchCounter;
} // namespace data



namespace platform {
class Paths;
}

namespace ui {
class Desktop;
}

namespace receipts {

/** The tables money is receipted in; each is looked up by its own key, number and amount columns. */
enum class ReceiptLedger { lidkwit, otherkwit, funrec, cardreceipt };

/** One row a save inserted, as the server gave it. */
struct DoubtRow
{
    ReceiptLedger ledger = ReceiptLedger::lidkwit;
    qint64 row = 0;    ///< the row's key, `tranid`
    QString receiptNo; ///< the receipt number it holds
    QString amount;    ///< the amount it holds, as written

    bool operator==(const DoubtRow&) const = default;
};

/**
 * A save whose COMMIT was sent but never answered: whether it was stored is
 * not known. Its transaction held the row `holder` names (a policy's, a
 * branch counter's), so any later transaction that holds that row has waited
 * for it to end, committed or not: looked up then by its rows' own keys,
 * never by time or by a receipt that merely looks alike, it is settled.
 *
 * One receipt names one row; a batch committed in one transaction names
 * every row it inserted (all are there or none).
 */
struct ReceiptInDoubt
{
    QString kind;   ///< what was taken, in words: one of the Doubt* kinds below, or a batch's own
    QString holder; ///< the row its transaction held: PolicyHolder() or CounterHolder()
    QString member; ///< the policy (`lidno`) the money was taken on; empty when on none
    QString amount; ///< the money taken, as written
    std::vector<DoubtRow> rows;
    QString file;      ///< a payment import batch's input file, as the operator named it; empty for a receipt
    int firstLine = 0; ///< the batch's first line of the file
    int lastLine = 0;  ///< and its last

    /** The first row's receipt number (a receipt's own). */
    QString receiptNo() const { return rows.empty() ? QString() : rows.front().receiptNo; }
    bool operator==(const ReceiptInDoubt&) const = default;
};

// The kinds of the desk's own saves (a funeral-side receipt's kind is its own: "Tombstone"...).
inline constexpr char DoubtCounter[] = "Counter receipt";
inline constexpr char DoubtWrongAmount[] = "Wrong-amount receipt";
inline constexpr char DoubtBankFee[] = "Bank-fee receipt";
inline constexpr char DoubtDocumentRequest[] = "Document request receipt";
inline constexpr char DoubtCardFee[] = "Card receipt";
inline constexpr char DoubtCashSale[] = "Cash sale receipt";

/** The holder of a save that holds the policy's `lededata` row. */
QString PolicyHolder(const QString& member);
/** The holder of a save that holds the branch's counter row (`TakeHeldBranchCounter`). */
QString CounterHolder(data::BranchCounter counter, const QString& branch);

class ReceiptDoubts;

/** A doubt looked up: stored or not. */
struct SettledDoubt
{
    ReceiptInDoubt doubt;
    bool stored = false;
};

/**
 * Whether every row of the doubt is there. Run it in a transaction that
 * holds the doubt's holder row: only then has the lost transaction ended.
 */
bool IsStored(data::Connection& db, const ReceiptInDoubt& doubt);

/**
 * What one save is handed and hands back: the desk's doubts on the row it
 * holds, each looked up once that row is held, and the receipt its COMMIT
 * sends. Every save that takes money with a row held uses it the same way:
 *
 *     hold the row; const SettledDoubt* again = doubts->settle(db, isRetry);
 *     if (again && again->stored) return "stored before the loss", nothing written;
 *     ... insert ...; CommitKeepingDoubt(t, doubts, {...});
 */
struct DoubtsOfSave
{
    std::vector<ReceiptInDoubt> kept;     ///< in: the desk's doubts on the row the save holds
    std::vector<SettledDoubt> settled;    ///< out: each of them looked up, stored or not
    std::optional<SettledDoubt> retry;    ///< out: the one that is this very payment again, looked up
    std::optional<ReceiptInDoubt> committing; ///< out: the receipt the COMMIT sends
    /** in: where the receipt is kept before its COMMIT is sent (SavedOrLost's store); none: not kept. */
    ReceiptDoubts* store = nullptr;
    /** out: why a receipt whose commit was answered could not be forgotten (it stays kept, harmlessly). */
    QString notForgotten;

    /**
     * Looks up every kept doubt (call it with their row held) and returns
     * the retry: the one isRetry picks as this same payment again. Run again
     * (a refused transaction), it looks them up again.
     */
    const SettledDoubt* settle(data::Connection& db, const std::function<bool(const ReceiptInDoubt&)>& isRetry);
};

/** The receipt could not be kept in doubt before its COMMIT: nothing was committed. */
class DoubtNotKept : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/**
 * Commits a save that takes money, its receipt kept in doubt while the
 * COMMIT is in flight: written to the desk's file (doubts->store) just
 * before the COMMIT is sent, so a program killed while it waits leaves the
 * doubt behind, and forgotten once the COMMIT is answered (stored, or
 * refused with nothing stored). When the server is lost in the COMMIT the
 * doubt stays. When it cannot be written nothing is committed: the
 * transaction is rolled back and DoubtNotKept thrown with the file's error.
 * With no doubts given (or no store) it only commits.
 */
void CommitKeepingDoubt(data::Transaction& t, DoubtsOfSave* doubts, ReceiptInDoubt doubt);

/**
 * A save's DoubtsOfSave::settle when it was given doubts (else nothing is
 * looked up): the retry's doubt when it is stored, else nothing.
 */
const ReceiptInDoubt* StoredAgain(DoubtsOfSave* doubts, data::Connection& db,
                                  const std::function<bool(const ReceiptInDoubt&)>& isRetry);

/**
 * The doubts of one desk, kept in a file of the workstation's own (the
 * program folder's ReceiptsInDoubtFile), so that a restart of the program
 * finds them: when a commit goes unanswered the server may be out of reach,
 * so they cannot be kept in a table. The file is read at every use, so two
 * screens of the program (and the program started again) see the same
 * doubts. Each names the database it was lost on; only the connection's are
 * seen.
 */
class ReceiptDoubts
{
public:
    /** The doubts in this local file (named to the operator by its Windows name) lost on this database. */
    ReceiptDoubts(QString file, QString windowsName, QString database);
    /** The desk's doubts file and the database of the connection. */
    static ReceiptDoubts ofDesk(const platform::Paths& paths, const data::Connection& db);

    /** Every doubt kept on this holder row. */
    std::vector<ReceiptInDoubt> heldBy(const QString& holder) const;
    /** Every doubt kept. */
    std::vector<ReceiptInDoubt> all() const;
    /** Keeps a doubt until it is settled. Throws platform::FileError when the file cannot be written. */
    void keep(const ReceiptInDoubt& doubt);
    /** Forgets the doubts settled (the file goes when none is left). Throws platform::FileError when it cannot be written. */
    void settle(const std::vector<SettledDoubt>& settled);

private:
    struct Entry;
    std::vector<Entry> read() const;
    void write(const std::vector<Entry>& entries) const;

    QString m_file;
    QString m_windowsName;
    QString m_database;
};

/** The name of the doubts file in the program folder. */
inline constexpr char ReceiptsInDoubtFile[] = "ReceiptsInDoubt.json";

/** %1: the kind, %2: the receipt number, %3: the amount. */
inline const QString DoubtFoundStored =
    QStringLiteral("%1 %2 of R %3, whose save was cut off before the database answered it (the connection lost or "
                   "the program closed), was stored: it stands and is not taken again.");
/** %1: the kind, %2: the receipt number, %3: the amount. */
inline const QString DoubtFoundNotStored =
    QStringLiteral("%1 %2 of R %3, whose save was cut off before the database answered it (the connection lost or "
                   "the program closed), was not stored: no receipt was taken for it. Take it again if the money was "
                   "paid.");
/** Shown before the file's error: the save was refused. */
inline const QString DoubtNotKeptText =
    QStringLiteral("Nothing was taken: the note this desk keeps of a receipt while the database stores it could not be "
                   "written, and without it a save cut off in the middle could take the money twice. Put the file "
                   "right and take the receipt again.");
/** %1: the kind, %2: the receipt number; the file's error follows. */
inline const QString DoubtNotForgottenText =
    QStringLiteral("%1 %2 was stored, but the note kept of it while it was being stored could not be removed. Until "
                   "it is, the next save of the same payment here is taken for this one and not taken again.");

/**
 * Runs a save that takes money at this desk, with the desk's doubts on the
 * row it holds (holder), and ends it: the doubts it settled are forgotten
 * and, but for the one it took as the same payment again (the caller's to
 * word, `done.retry`), each is told in plain words (DoubtFoundStored,
 * DoubtFoundNotStored). False when it lost the server: close() has run and
 * lost or unknown is shown, and when the commit itself went unanswered the
 * receipt it sent stays in doubt (CommitKeepingDoubt kept it before the
 * COMMIT was sent); false too when that doubt could not be written
 * (DoubtNotKeptText with the file's error: nothing committed). Every other error goes on to the caller
 * (after the settled doubts are forgotten and told).
 */
bool SavedOrLost(ui::Desktop& desktop, ReceiptDoubts& doubts, const QString& holder, DoubtsOfSave& done,
                 const std::function<void(DoubtsOfSave& doubts)>& save, const std::function<void()>& close,
                 const QString& lost, const QString& unknown);

} // namespace receipts
