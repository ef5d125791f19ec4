#pragma once

// The frame of the System Admin panel's runs that change rows or run long:
// one workstation at a time per kind of run (the `adminrun` row), the
// progress boxes repainted while it works, its pauses paced, a record of
// every row it changes (`adminrunrow`), and its end written whatever
// happens.
//
//     AdminRun::execute(form, screen, QStringLiteral("Update Body Year"), [&](AdminRun& run) {
//         for (...) {
//             AdminRun::Change change(run);   // one short transaction
//             ...                             // SELECT ... FOR UPDATE, UPDATE
//             change.record("body", id, "bodytag", old, now);
//             change.commit();
//             run.step();
//         }
//     });

#include "data/reportfile.h"
#include "data/transaction.h"
#include "receipts/receiptdoubts.h"
#include "reports/runframe.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace data {
class Connection;
class Query;
}

namespace shell {
class TForm1;
}

namespace admin {

class SystemAdminScreen;

/** The states of an `adminrun` row. */
namespace runstate {
inline constexpr char Running[] = "Running", Finished[] = "Finished", Failed[] = "Failed",
                      Interrupted[] = "Interrupted";
}

/** A run left "Running" with no beat for this long is taken to have stopped. */
inline constexpr int StaleRunMinutes = 10;

/** What a start gave: the run's row, or why it may not run now. */
struct RunStart
{
    std::optional<qint64> runId;
    /** "<kind> is already running on <mac> since <time>." when runId is empty. */
    QString refusal;
};

/**
 * Starts a run of the kind for the operator at the workstation: takes the
 * kind's named lock of the server on this connection (held until
 * EndAdminRun, or until the connection ends, so a run whose step lasts
 * longer than StaleRunMinutes keeps its kind; a Galera node holds none, and
 * there the beat alone decides), marks a "Running" row of the kind whose
 * beat is older than StaleRunMinutes "Interrupted", then inserts the
 * running row. The unique key on `running` decides between workstations
 * starting at once.
 *
 * Kinds that must not run beside each other (they change the same rows)
 * name one lock: `running` then holds the lock in place of the kind, and
 * the refusal names the kind that holds it. No lock: the kind is its own.
 */
RunStart StartAdminRun(data::Connection& db, const QString& kind, const QString& operatorName, const QString& mac,
                       const QString& lock = {});

/** The run is still going: its beat and count; false when another workstation has meanwhile marked it "Interrupted". */
bool BeatAdminRun(data::Connection& db, qint64 runId, qint64 rowsDone);

/** The run's end: its state ("Finished", "Failed"), count and message; its lock let go, the kind free for the next start. */
void EndAdminRun(data::Connection& db, qint64 runId, const char* state, qint64 rowsDone, const QString& message = {});

/** The latest run of the kind (the highest id), if any. */
std::optional<qint64> LastAdminRun(data::Connection& db, const QString& kind);

/**
 * A run's row and its record as comma-separated text, for putting a stopped
 * run right by hand: the header "run,kind,state,operator,mac,started,
 * lastbeat,ended,rowsdone,message" and the run's line, an empty line, then
 * "record,table,rowid,column,old,new" and one line per record row in the
 * order written (no value: empty). Fields holding a comma, a quote or a line
 * break are quoted, quotes doubled. Nullopt when there is no such run.
 */
std::optional<QString> AdminRunCsv(data::Connection& db, qint64 runId);

/** One run of the System Admin panel, as its work sees it. */
class AdminRun
{
public:
    /**
     * Runs the work as a run of this kind. While another workstation runs
     * the kind it shows "<kind> is already running on <mac> since <time>."
     * and does nothing (returns false). The end is "Finished" with the count
     * of changes; an exception marks the row "Failed" with its message and
     * goes on to the dispatcher, which shows it as the standard error
     * message. The dispatcher takes no operator input while the run
     * repaints or pauses, so a second click on this workstation does
     * nothing.
     */
    static bool execute(shell::TForm1& form, SystemAdminScreen& screen, const QString& kind,
                        const std::function<void(AdminRun&)>& work, const QString& lock = {});

    shell::TForm1& form;
    SystemAdminScreen& screen;

    qint64 runId() const { return m_runId; }
    const QString& kind() const { return m_kind; }

    /**
     * One piece of the work done (a row read, a member seen). Its count goes
     * into `Edit8` unless the run writes its own progress there
     * (ownCounter); the boxes are repainted when they have not been for a
     * quarter of a second, so at least once a second while the run works.
     */
    void step();
    /** The run writes `Edit8` itself: step() leaves it alone. */
    void ownCounter() { m_ownCounter = true; }
    /** The pieces counted so far. */
    qint64 steps() const { return m_steps; }
    /** The changes committed so far (Change::commit). */
    qint64 changes() const { return m_changes; }

    /** A pause the run asks for: paced as the report runs' pauses are (reports::RunPacer), the boxes repainted. */
    void pause(int milliseconds);
    /** "Let the window repaint" now; the next step counts the repaint as done then. */
    void repaint();

    /**
     * What the run works on now ("member 00000123"): a failure's message in
     * the run's row begins with it, so the row says where the run stopped.
     * The operator is shown the failure's own message.
     */
    void at(const QString& where) { m_at = where; }

    /**
     * A new report file of the run, "c:\reports\" + prefix + stamp + rest
     * (data::ReportFileName): a name already taken gets "-2", "-3", ...
     * before the extension, so two runs in one second keep both files.
     */
    data::ReportFile newReportFile(const QString& prefix, data::Stamp stamp, const QString& rest = QStringLiteral(".csv"));

    /**
     * One row, or one group of rows that the run changes together, changed
     * in one short transaction with its record rows: either all of it and
     * its record are written, or none. Lock what is read before the change
     * (SELECT ... FOR UPDATE) inside it.
     */
    class Change
    {
    public:
        explicit Change(AdminRun& run);
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        /** A column of a row changed from the old value to the new one. */
        void record(const QString& table, qint64 rowId, const QString& column, const QString& oldValue,
                    const QString& newValue);
        /** A row inserted: `col` "*", no old value, no new value. */
        void recordInsert(const QString& table, qint64 rowId);
        /** Writes the change and its record (in one statement); the run counts one change. */
        void commit();
        /**
         * The same for a change that takes money: committed keeping its
         * receipt in the desk's doubts (receipts::CommitKeepingDoubt), so a
         * COMMIT whose answer is lost is looked up by the desk as soon as the
         * server can tell. Throws receipts::DoubtNotKept (nothing committed)
         * when the doubt cannot be kept.
         */
        void commitKeepingDoubt(receipts::ReceiptInDoubt doubt);

    private:
        /** The record rows written, before the COMMIT. */
        void writeRecord();

        struct Row
        {
            QString table;
            qint64 rowId;
            QString column;
            std::optional<QString> oldValue, newValue;
        };
        AdminRun& m_run;
        data::Transaction m_transaction;
        std::vector<Row> m_rows;
    };

private:
    AdminRun(shell::TForm1& form, SystemAdminScreen& screen, const QString& kind, qint64 runId);
    ~AdminRun();
    /** The clock now as milliseconds since the epoch: read once a step, the comparisons then cost nothing. */
    qint64 nowMs() const;
    void repaintIfDue(qint64 now);
    void beatIfDue(qint64 now);
    /** The prepared insert of that many record rows, kept for the run. */
    data::Query& recordInsert(std::size_t rows);

    QString m_kind;
    qint64 m_runId;
    reports::RunPacer m_pacer;
    qint64 m_lastRepaint, m_lastBeat; ///< nowMs()
    qint64 m_steps = 0, m_changes = 0;
    bool m_ownCounter = false;
    bool m_repainted = false; ///< repaint() since the last step
    QString m_at;
    std::map<std::size_t, std::unique_ptr<data::Query>> m_recordInserts;
};

} // namespace admin
