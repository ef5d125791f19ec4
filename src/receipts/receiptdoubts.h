#pragma once

#include <QString>
#include <QStringList>

#include "receipts/desknote.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace data {
class Connection;
class Transaction;
struct ConnectionParams;
enum class BranchCounter;
} // namespace data

namespace platform {
class Paths;
}

namespace receipts {

/**
 * The tables money is receipted in (MoneyTables); each is looked up by its
 * own key, number and amount columns: `branchmember` by `RecNr` and
 * `AmountPaid`, the first receipt on a new member's application.
 */
enum class ReceiptLedger { lidkwit, otherkwit, funrec, cardreceipt, branchmember };

/** One row a save inserted, as the server gave it. */
struct DoubtRow
{
    ReceiptLedger ledger = ReceiptLedger::lidkwit;
    qint64 row = 0;    ///< the row's key, `tranid`
    QString receiptNo; ///< the receipt number it holds
    QString amount;    ///< the amount it holds, as written
    /**
     * An `accesslog` row the same transaction inserted, when the row itself
     * was there before and only updated (an application saved before its
     * receipt could hold the same number and amount): stored only with it.
     * 0: none.
     */
    qint64 proof = 0;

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
    QString holder; ///< the row its transaction held: PolicyHolder() or CounterHolder() of any branch counter
    QString member; ///< the policy (`lidno`) the money was taken on; empty when on none
    QString amount; ///< the money taken, as written
    std::vector<DoubtRow> rows;
    QString file = {}; ///< a payment import batch's input file, as the operator named it; empty for a receipt
    int firstLine = 0; ///< the batch's first line of the file
    int lastLine = 0;  ///< and its last
    QString payer = {}; ///< who paid, where the receipt names no policy (a funeral-side receipt's payer)

    /** The first row's receipt number (a receipt's own). */
    QString receiptNo() const { return rows.empty() ? QString() : rows.front().receiptNo; }
    bool operator==(const ReceiptInDoubt&) const = default;
};

/**
 * The receipt in plain words, as the operator is told of it: "Counter
 * receipt 7301 of R 100 on policy 00005001", "Tombstone receipt 8102 of
 * R 1500,50 paid by O'Neill".
 */
QString DoubtInWords(const ReceiptInDoubt& doubt);

// The kinds of the desk's own saves (a funeral-side receipt's kind is its own: "Tombstone"...).
inline constexpr char DoubtCounter[] = "Counter receipt";
inline constexpr char DoubtWrongAmount[] = "Wrong-amount receipt";
inline constexpr char DoubtBankFee[] = "Bank-fee receipt";
inline constexpr char DoubtDocumentRequest[] = "Document request receipt";
inline constexpr char DoubtCardFee[] = "Card receipt";
inline constexpr char DoubtCashSale[] = "Cash sale receipt";
inline constexpr char DoubtRejoin[] = "Re-join receipt";
inline constexpr char DoubtPolicyType[] = "Policy type change receipt";
inline constexpr char DoubtNewMember[] = "New member receipt";
inline constexpr char DoubtDebitOrder[] = "Debit-order receipt";
inline constexpr char DoubtStopOrder[] = "Stop-order receipt";
inline constexpr char DoubtStaffImport[] = "Staff import receipt";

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

/** What a look at one doubt found. */
enum class DoubtLookup {
    Stored,    ///< every row of it is there
    NotStored, ///< its transaction ended without it
    StillHeld, ///< its holder row is still held (by the lost transaction, or a moment's other save): nothing known yet
};

/**
 * Holds the doubt's holder row in a short transaction of its own, without
 * waiting for it (NOWAIT), and then looks its rows up (IsStored); nothing
 * is written. A row another transaction holds is StillHeld at once: a look
 * costs its round trips only, however long another desk holds the row.
 * Throws DatabaseError when the server cannot be asked (a lost server
 * among them); the doubt is then as it was.
 */
DoubtLookup LookUp(data::Connection& db, const ReceiptInDoubt& doubt);

/**
 * What one save is handed and hands back: the desk's doubts on the row it
 * holds, each looked up once that row is held, and the receipt its COMMIT
 * sends. Every save that takes money with a row held uses it the same way:
 *
 *     hold the row; if (doubts) doubts->settle(db);
 *     ... insert ...; CommitKeepingDoubt(t, doubts, {...});
 *
 * A doubt on the row is never taken for the payment being saved: every
 * save is a payment of its own (DoubtWatch::take looks the desk's doubts
 * on the row up before the save, the press again of the very save that
 * lost its answer among them).
 */
struct DoubtsOfSave
{
    std::vector<ReceiptInDoubt> kept;     ///< in: the desk's doubts on the row the save holds
    std::vector<SettledDoubt> settled;    ///< out: each of them looked up, stored or not
    /** out: the lost save pressed again on the panel still showing it, looked up before this save (DoubtWatch::take). */
    std::optional<SettledDoubt> retry;
    std::optional<ReceiptInDoubt> committing; ///< out: the receipt the COMMIT sends
    /** in: where the receipt is kept before its COMMIT is sent; none: not kept. */
    ReceiptDoubts* store = nullptr;
    /** out: why a receipt whose commit was answered could not be forgotten (it stays kept, harmlessly). */
    QString notForgotten;

    /** Looks up every kept doubt (call it with their row held). Run again (a refused transaction), it looks them up again. */
    void settle(data::Connection& db);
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

/** What the desk's file holds for one server. */
struct DoubtsRead
{
    std::vector<ReceiptInDoubt> mine; ///< its doubts, each one the program can look up
    /**
     * Entries that may be its own and that the program cannot look up, in
     * words: one it cannot read, one kept by a program that named only the
     * database it was lost on, or by its server's names only (either may be
     * this server's or another's of the same name), or one lost in this
     * database's copy on another server (DeskServer::Match::Unsure).
     */
    QStringList unplaced;
};

/**
 * The doubts of one desk, kept in a file of the workstation's own (the
 * program folder's ReceiptsInDoubtFile), so that a restart of the program
 * finds them: when a commit goes unanswered the server may be out of reach,
 * so they cannot be kept in a table. The file is read at every use, so two
 * screens of the program (and the program started again) see the same
 * doubts. Each names the server it was lost on (DeskServer, by the
 * identity the database holds); only the connection's are looked up, and
 * one that may be the connection's and cannot be told apart is named
 * (DoubtsRead::unplaced), never looked up. Whatever the file holds that is not a doubt of
 * this server (another server's, an entry the program cannot read, fields
 * it does not know) is written back as it was. A file that cannot be read
 * as one (DeskNoteUnreadable) is never taken for "no doubts": the desk takes
 * no money until an administrator has set it aside (docs/settings.md).
 */
class ReceiptDoubts
{
public:
    /** The doubts in this local file (named to the operator by its Windows name) lost on this server. */
    ReceiptDoubts(QString file, QString windowsName, DeskServer server);
    /** The desk's doubts file and the server of the connection (asked of it once per connection: DatabaseError). */
    static ReceiptDoubts ofDesk(const platform::Paths& paths, data::Connection& db);
    /** Whether the desk's doubts file is there at all, the server not asked (no file: no doubt at this desk). */
    static bool presentAt(const platform::Paths& paths);

    /** Whether the file is there at all (no file: no doubt at this desk). */
    bool present() const;
    /** What the file holds for this server. Throws DeskNoteUnreadable (a platform::FileError). */
    DoubtsRead read() const;
    /** This server's doubts kept on this holder row (read()'s, by holder). */
    std::vector<ReceiptInDoubt> heldBy(const QString& holder) const;
    /** This server's doubts (read()'s). */
    std::vector<ReceiptInDoubt> all() const;
    /**
     * Keeps a doubt until it is settled. Throws platform::FileError when the
     * file cannot be read or written, and std::invalid_argument (nothing
     * written) for a doubt it could not look up again: a holder row that is
     * neither a policy's nor one of the branch counters (data::BranchCounter),
     * or no row.
     */
    void keep(const ReceiptInDoubt& doubt);
    /** Forgets the doubts settled (the file goes when nothing is left in it). Throws platform::FileError. */
    void settle(const std::vector<SettledDoubt>& settled);

    /** The file's name as the operator knows it. */
    const QString& windowsName() const { return m_note.windowsName(); }

private:
    struct Entry;
    struct Contents;
    Contents readAll() const;
    void write(const Contents& contents) const;

    DeskNoteFile m_note;
    DeskServer m_server;
};

/**
 * CommitKeepingDoubt for a save on no panel that takes money (an import's
 * line or batch, an administrator's run): its receipt kept in the desk's own
 * doubts (ReceiptDoubts::ofDesk) while the COMMIT is in flight, and thrown
 * on as CommitKeepingDoubt throws. Returns what the operator is told when the
 * COMMIT was answered and the note of it could not be removed
 * (DoubtNotForgottenText, `numbers` naming the receipts, the first row's
 * number when empty, then the file's error); empty when it was removed.
 */
QString CommitKeepingDeskDoubt(data::Transaction& t, const platform::Paths& paths, data::Connection& db,
                               ReceiptInDoubt doubt, const QString& numbers = {});

/** The name of the doubts file in the program folder. */
inline constexpr char ReceiptsInDoubtFile[] = "ReceiptsInDoubt.json";

/** %1: the receipt in words (DoubtInWords), %2: what became of its slip and how it is printed (DoubtFoundText). */
inline const QString DoubtFoundStored =
    QStringLiteral("%1, whose save was cut off before the database answered (the connection lost or the program "
                   "closed), was stored: it stands and is not taken again. %2");
/** %1: the receipt in words (DoubtInWords). */
inline const QString DoubtFoundNotStored =
    QStringLiteral("%1, whose save was cut off before the database answered (the connection lost or the program "
                   "closed), was not stored: no receipt was taken for it. Take it again if the money was paid.");
/** %1: the receipt in words (DoubtInWords). */
inline const QString DoubtStillOpenText =
    QStringLiteral("Nothing was taken: %1, whose save was cut off before the database answered, is still being "
                   "finished by the database, and until it is, whether it was stored cannot be told. Try again in a "
                   "moment: the program says what became of it as soon as the database can tell.");
/** Shown after what a save found of the doubts on its row, looked up before it took anything. */
inline const QString DoubtLookedUpFirstText =
    QStringLiteral("Nothing was taken yet: the receipt above, whose save was cut off before the database answered, "
                   "was looked up first. If the payment in front of you is one of its own, take it again now.");
/** %1: the file's name; what is wrong with it follows. */
inline const QString DoubtsUnusableText =
    QStringLiteral("No money is taken at this desk: its note of the receipts whose save was cut off before the "
                   "database answered, \"%1\", cannot be used, and without it a payment could be taken twice or a "
                   "stored receipt go untold. Nothing was taken. Ask the administrator to check the receipts the "
                   "note names and to set it aside, as the program's documentation of its files says under "
                   "ReceiptsInDoubt.json; money is taken again once that is done.");
/** Shown before the file's error: the save was refused. */
inline const QString DoubtNotKeptText =
    QStringLiteral("Nothing was taken: the note this desk keeps of a receipt while the database stores it could not be "
                   "written, and without it a save cut off in the middle could take the money twice. Put the file "
                   "right and take the receipt again.");
/** %1: the kind, %2: the receipt number; the file's error follows. */
inline const QString DoubtNotForgottenText =
    QStringLiteral("%1 %2 was stored, but the note kept of it while it was being stored could not be removed: the "
                   "program looks it up again and says that it was stored. Nothing more needs doing for it.");

} // namespace receipts
