#pragma once

// The run that every kind of payment file shares: the input file read line
// by line with progress, the result file, the three counters and their
// summary, receipt numbers from a branch counter, and the kinds by the text
// the operator chooses.

#include "data/importfiles.h"
#include "data/reportfile.h"
#include "receipts/paymentlines.h"
#include "receipts/receiptdoubts.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace data {
class Connection;
}
namespace platform {
class Paths;
}
namespace ui {
class Desktop;
class Edit;
class ProgressBar;
} // namespace ui

namespace receipts {

/** The outcomes counted by a run; each kind says which outcome adds to which. */
struct ImportCounters
{
    int success = 0;
    int notFound = 0;     ///< member number not found
    int detailsWrong = 0; ///< member details not correct
};

/** The five summary lines of a result file; "0% Imported Correctly" when nothing was counted. */
QStringList ImportSummary(const ImportCounters& counters);

/** "ImportResult" + month_day_hour_minute_second + ".Txt", numbers without leading zeros. */
QString ImportResultName(const QDateTime& start);

/** Whose `branch` row gives a kind its receipt numbers. */
enum class CounterRow {
    None,           ///< the kind takes no number
    HeadOffice,     ///< the row "Head Office"
    OperatorBranch, ///< the row of the operator's branch (`UserBranch`)
};

/** What a run is given from the main window. */
struct ImportContext
{
    data::Connection& db;
    ui::Desktop& desktop;
    const platform::Paths& paths;
    QString operatorName; ///< `UserName`
    QString branch;       ///< `UserBranch`
    QString mac;          ///< `mymac`
    QDate today;          ///< the workstation's date when the run started
};

/**
 * One run of a kind: the line loop with its progress, the result lines and
 * counters, and the receipt numbers. A kind reads every line through
 * nextLine(), which moves the progress bar and lets the window repaint.
 */
class ImportRun
{
public:
    ImportRun(const ImportContext& context, CounterRow counter, data::PaymentFile& input, data::ResultFile& result,
              ui::ProgressBar& progress);

    const ImportContext& context;
    ImportCounters counters;

    bool atEnd() const { return m_input.atEnd(); }
    /** Reads the next line, moves the progress bar and lets the window repaint; false at the end. */
    bool nextLine(QString& line);
    /** Pauses while the window keeps repainting (the pacing of the long kinds). */
    void pause(int milliseconds);
    /** Advances the run's step counter, pausing when it reaches a multiple of `multiple`. */
    void advanceStep(int multiple, int milliseconds);
    /** The step counter, from 0 (the debit and stop orders pace themselves by it). */
    int steps() const { return m_steps; }

    /**
     * Appends a line to the result file (held in order while results are
     * held), on one line: a line break or other control character in a
     * stored value it names is a blank (platform::OneLine).
     */
    void write(const QString& line);
    /**
     * While on, result lines wait in order instead of going to the file (a
     * batch's, until it is written): see reserveResult() and releaseResults().
     */
    void holdResults(bool on);
    /** A place among the held lines for a line whose text is known later; its index. */
    int reserveResult();
    /** Gives the held place its line, on one line as write() puts it. */
    void fillResult(int place, const QString& line);
    /** Writes the first `count` held lines (all when negative) to the file and forgets every held line. */
    void releaseResults(int count = -1);
    /** How many lines are held. */
    int heldResults() const { return int(m_held.size()); }
    /** The number of the line read last. */
    int lineNumber() const { return m_input.linesRead(); }
    /** The input file as the operator named it. */
    const QString& fileName() const { return m_input.windowsName(); }
    /** The `branch` row the kind's numbers come from (empty when it takes none). */
    QString counterBranch() const;
    /**
     * From now on the result lines and the summary go to this file (the
     * staff file); the import result file of the run stays as it is.
     */
    void writeResultsTo(std::unique_ptr<data::ResultFile> file);
    /** Appends the summary of the counters to the result file and closes the run's own result file. */
    void finish();
    /**
     * A used line that cannot be read: its result line names the line
     * number, the reason and the line as read, and it counts as details not
     * correct. Nothing is posted for it and the run goes on.
     */
    void unreadable(const QString& line, const QString& reason, int lineNo = -1);

    /**
     * Whether a reader's fields can be posted: a line the layout does not use
     * is passed over, and an unreadable one reported (see unreadable(); its
     * number lineNo when given, else the line read last).
     */
    template <class Fields>
    bool usable(const QString& line, const LineReading<Fields>& reading, int lineNo = -1)
    {
        if (reading.use == LineUse::Unreadable)
            unreadable(line, reading.reason, lineNo);
        return reading.use == LineUse::Read;
    }

    /**
     * The next receipt number from the kind's counter row, taken under the
     * counter's lock; within postTogether() the row is held until the line's
     * receipt is stored with it.
     */
    QString takeReceiptNumber();

    /**
     * Runs post, what one line (or one policy of a line) writes, in one
     * short transaction (the kinds that do not write their lines in
     * batches, receipts/importbatch.h): post reads the policy's date with
     * HeldPaidUntil(), so its row is held to the commit, takes its number and
     * writes the receipt and the date, all stored or none, and hands back
     * the receipt as a doubt (held by the policy's row, PolicyHolder). The
     * transaction is committed keeping it in the desk's doubts
     * (CommitKeepingDoubt): a COMMIT whose answer is lost stops the run with
     * PostLostText, written to the result file too, and the desk looks the
     * receipt up itself as soon as the server can tell (DoubtWatch); one
     * that cannot be kept stops it with DoubtNotKept, nothing stored. A
     * transaction the server refused at once is run again from the start, so
     * post only reads and writes rows: result lines and counters go after it.
     */
    void postTogether(const std::function<ReceiptInDoubt()>& post);

private:
    CounterRow m_counter;
    int m_steps = 0;
    data::PaymentFile& m_input;
    data::ResultFile* m_result;
    std::unique_ptr<data::ResultFile> m_ownResult;
    bool m_holding = false;
    std::vector<QString> m_held;
    ui::ProgressBar& m_progress;
};

/**
 * The paid-until date of the `lededata` row `tranid` as it is now (invalid
 * when it has none), the row held until the caller's transaction ends: a
 * counter receipt at a branch waits for the line, or the line for it.
 */
QDate HeldPaidUntil(data::Connection& db, qint64 tranid);

/** A receipt's description as `lidkwit` holds it: at most 255 characters (a bank's reason may run longer). */
QString ReceiptDescription(const QString& text);

/** The `branch` row a kind's numbers come from; empty for CounterRow::None. */
QString CounterBranch(CounterRow row, const QString& operatorBranch);

/** A kind of payment file, by the text of the kind box. */
struct ImportKind
{
    const char* text;
    CounterRow counter;
    bool untickUpdateMode; ///< the pensioner kinds untick "Update Mode" when they start
    void (*run)(ImportRun& run);
};

/** The kind whose text is exactly this one (case included), or null. */
const ImportKind* FindImportKind(const QString& text);

// The kinds; each reads the run's lines to the end.
void ImportPensioners(ImportRun& run);
void ImportBrannockPensioners(ImportRun& run);
void ImportNatureConservation(ImportRun& run);
void ImportSassa(ImportRun& run);
void ImportDebitOrders(ImportRun& run);
void ImportStopOrders(ImportRun& run);
void ImportStaffPolicies(ImportRun& run);
void ImportDebitOrderRejections(ImportRun& run);

/** %1: the receipt in words (DoubtInWords), %2: the line, %3: the file as the operator named it. */
inline const QString PostLostText =
    QStringLiteral("The connection to the database was lost while %1, of line %2 of \"%3\", was being stored: whether "
                   "it was stored is not known. The import stopped there, the lines after it not imported. The "
                   "program looks the receipt up itself as soon as the database answers and says what it found.");
/** %1: the line, %2: the file; DoubtNotKeptText and the file's error follow. */
inline const QString PostNotKeptText =
    QStringLiteral("The import stopped at line %1 of \"%2\": nothing of that line was stored.");

/** The debit-order trace file, made new by every debit-order run. */
inline constexpr char DebitTraceFile[] = "test11.txt";

} // namespace receipts
