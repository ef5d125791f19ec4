#pragma once

// The payment import's lines written in batches: the lines are read, checked
// and answered one by one in the file's order, but the server is asked a
// batch at a time (the batch's policies in one read; its receipts, numbers
// and paid-until dates in one short transaction), and a batch whose COMMIT
// went unanswered is kept on the desk until a later run has looked it up.

#include "data/query.h"
#include "receipts/paymentimport.h"
#include "receipts/receiptdoubts.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace receipts {

/**
 * Lines a batch answers at most. Its transaction writes a receipt and a
 * policy's date a line (under 2,000 rows and about 400 KB with the counter's
 * row), far inside a Galera cluster's write-set limits (wsrep_max_ws_rows,
 * unlimited by default and 131,072 in old versions; wsrep_max_ws_size,
 * 2 GB), and its rows, the branch counter's among them, are held for a few
 * tens of milliseconds, so a counter receipt waits no longer than it would
 * behind a few other receipts; yet the round trips a line costs are under
 * two hundredths of one. What a batch costs whatever its length (its desk note
 * of the receipts in doubt written to disk before its COMMIT and forgotten
 * after it, the COMMIT's own flush, seven statements) is about a third of a
 * large file's import in batches of 250 lines. Its lists stay under the server's
 * in_predicate_conversion_threshold (1,000), past which a list in IN () is
 * read as a table of its own.
 */
inline constexpr int BatchLines = 500;

/** A `lededata` row as a batch read it: its key and the columns asked for, as text, in their order. */
struct PolicyRow
{
    qint64 tranid = 0;
    QStringList text;
};

/**
 * The `lededata` rows of each member (in tranid order), in one statement
 * for the whole list: `columns` of the rows whose lidno is the member and
 * that meet `condition` (fixed SQL, no values), the member compared by the
 * server as `lidno = :member` compares it (its collation: a member that is
 * another's in other letters finds the same rows). The answer has one entry
 * a member, in the list's order.
 */
std::vector<std::vector<PolicyRow>> ReadPoliciesOf(data::Connection& db, const QStringList& members,
                                                   const QStringList& columns, const QString& condition = {});

/** The kind of a payment import batch kept in doubt in the desk's ReceiptDoubts. */
inline constexpr char DoubtImportBatch[] = "Payment import batch";

/**
 * Looks up each batch this desk kept in doubt (ReceiptDoubts::ofDesk, kind
 * DoubtImportBatch), each in a short transaction that first holds the
 * branch counter row its transaction held (so that transaction has ended,
 * whatever the server did with it) and then asks IsStored: every receipt
 * row it inserted, by key, number and amount (the batch is atomic: all are
 * there or none). Tells the operator which lines and receipts it was and
 * whether they were stored, and forgets it. Nothing is written to the
 * database. When the server cannot be asked the error goes to the caller
 * and the batch stays kept.
 */
void SettleBatchInDoubt(const ImportContext& context);

/** What a batch in doubt was found to be, for the operator: BatchFoundStoredText or BatchFoundNotStoredText. */
QString BatchFoundText(const ReceiptInDoubt& batch, bool stored);

/** The texts the operator is shown (%1 first line, %2 last line, %3 the file, %4 the receipts). */
inline constexpr char BatchLostText[] =
    "The server did not answer while lines %1 to %2 of \"%3\" were being stored (receipts %4): whether they were "
    "stored is not known. The lines before line %1 were stored; nothing after line %2 was imported. The program "
    "looks them up itself as soon as the server answers and says what it found.";
inline constexpr char BatchFoundStoredText[] =
    "Lines %1 to %2 of \"%3\", whose storing was in doubt when the server was lost, were stored: receipts %4. Do not "
    "import them again.";
inline constexpr char BatchFoundNotStoredText[] =
    "Lines %1 to %2 of \"%3\", whose storing was in doubt when the server was lost, were not stored: no receipt of "
    "theirs (%4) was written and no policy moved on. Import them again.";
/** %1 first line, %2 last line, %3 the file; the server's message follows. */
inline constexpr char BatchStoppedText[] =
    "The import stopped at line %1 of \"%3\": nothing of lines %1 to %2 was stored and nothing after them was "
    "imported; the lines before line %1 were stored.";

/** One receipt of a batch: what the kind gives, and its number and date once written. */
struct BatchReceipt
{
    int line = 0;          ///< the file's line
    qint64 policy = 0;     ///< the `lededata` row whose paid-until date the rule moves on
    QString lidno;         ///< `LIDNO`; every `lededata` row of it takes the new date
    QStringList values;    ///< the kind's own values of the row, :v0, :v1... of BatchWrite::row
    QString memberValue;   ///< the value BatchWrite::memberColumns take (the last receipt of a member's counts)
    QDate paidUntil;       ///< set by the batch
    QString number;        ///< set by the batch
};

/** What a kind's batch writes besides LIDNO, KWITNO and Bettot. */
struct BatchWrite
{
    QString columns;   ///< the other `lidkwit` columns, each after ", "
    QString row;       ///< their values: :v0... of the receipt, values shared by the rows (bound by bindShared), literals
    std::function<void(data::Query&)> bindShared;
    std::function<QDate(const QDate& paidTo)> rule; ///< the paid-until rule (throws std::runtime_error past the last date)
    QString memberSet;         ///< fixed assignments for every row of a member paid ("orgid = '3'"), or empty
    QStringList memberColumns; ///< `lededata` columns set to the member's memberValue
    /** The date moves on the receipt's policy row only, not on every row of its number. */
    bool byRow = false;
    /** A `lededata` column read with the row held; the receipt's :v0 is its value then (empty: the kind's own). */
    QString heldValue;
    /** Whether a receipt written counts as a success of the run. */
    bool counts = true;
};

/**
 * The statements of a batch on the policies and receipts, for lists of n
 * values, as a batch sends them: the read of ReadPoliciesOf (:m0...), the
 * hold of the members' rows FOR UPDATE (:m0...), the update of their dates
 * (:u0..., :d0..., :x0...; by member number, or by the policy's row when
 * `write.byRow`) and the read-back of the receipts inserted (:first,
 * :n0...). The read and the update join the batch's values, the rows of a
 * derived table, to the policies; each statement names the key its list is
 * looked up in, so that its plan is a lookup of the list whatever the
 * server's statistics say.
 */
QString PoliciesOfSql(int members, const QStringList& columns, const QString& condition = {});
QString BatchHoldSql(int members, const QString& heldValue = {});
QString BatchUpdateSql(const BatchWrite& write, int policies);
QString BatchReadBackSql(int receipts);

/**
 * A run's lines in batches. The kind reads and checks each line and answers
 * it with ImportRun::write() (held in order until the batch is written) or
 * post(); flush() writes the batch: the rows of its policies held in one
 * statement, the dates chained in memory (a member twice in the batch moves
 * on from its first line's date), one block of numbers, the receipts in one
 * insert and the dates in one update, committed together; then the result
 * lines are written in the file's order.
 *
 * A line whose date cannot move on (std::runtime_error from the rule) ends
 * the run there as it did a line at a time: the lines before it are
 * written and committed, it and those after it are not, and the error goes
 * on. A batch the server fails is rolled back whole (a refusal is run again
 * first) and the run stops with BatchStoppedText; one whose COMMIT went
 * unanswered stays in the desk's receipts in doubt (kept there by
 * CommitKeepingDoubt before the COMMIT is sent, with the key of every
 * receipt it inserted and its branch counter row as the holder) and the
 * run stops with BatchLostText. When it cannot be kept nothing is committed
 * and the run stops with BatchStoppedText and DoubtNotKeptText. Made at the start of a run,
 * it first settles a batch the desk kept (SettleBatchInDoubt).
 */
class ReceiptBatch
{
public:
    ReceiptBatch(ImportRun& run, BatchWrite write);
    ~ReceiptBatch();
    ReceiptBatch(const ReceiptBatch&) = delete;
    ReceiptBatch& operator=(const ReceiptBatch&) = delete;

    /** The lines of the file the batch answers, set once they are read. */
    void answers(int firstLine, int lastLine);
    /** ReadPoliciesOf() for the batch's lines; a failure stops the run as a failed batch does. */
    std::vector<std::vector<PolicyRow>> policiesOf(const QStringList& members, const QStringList& columns,
                                                   const QString& condition = {});
    /** A receipt of the line; its result line is made once its number and date are known. */
    void post(BatchReceipt receipt, std::function<QString(const BatchReceipt&)> result);
    /** Writes the batch and its result lines (see the class). */
    void flush();

private:
    int writeOnce(std::exception_ptr& stopped);
    /** The receipts the batch's insert made, each by the key the server gave it, read back in its transaction. */
    std::vector<DoubtRow> insertedRows(qint64 firstRow, int posted);
    data::Query& insertFor(int rows);
    /** Forgets the batch's result lines, writes where the run stopped and throws it with the server's message. */
    [[noreturn]] void stop(const data::DatabaseError& e, const QStringList& numbers);
    /** Forgets the batch's result lines, writes where the run stopped and throws why. */
    [[noreturn]] void stopNotKept(const DoubtNotKept& e);

    struct Pending
    {
        BatchReceipt receipt;
        std::function<QString(const BatchReceipt&)> result;
        int place;
    };

    ImportRun& m_run;
    BatchWrite m_write;
    QString m_branch;
    std::vector<Pending> m_pending;
    int m_firstLine = 0;
    int m_lastLine = 0;
    data::Query m_read;
    data::Query m_fullInsert;
    data::Query m_insert;
    data::Query m_hold;
    data::Query m_update;
    data::Query m_readBack;
    QString m_readKey;         ///< the list length, columns and condition m_read's text is for
    int m_holdMembers = -1;    ///< the list length m_hold's text is for
    int m_updatePolicies = -1; ///< the same for m_update
    int m_readBackRows = -1;   ///< and for m_readBack
};

} // namespace receipts
