/*
 * Carries what the kinds of payment import have in common. FindImportKind picks a kind's function,
 * which pulls lines through nextLine(), posts money inside postTogether() and reports through
 * write(); finish() then adds the summary of the counters. Result lines go straight to the current
 * result file or, while holding is on, into a list that releaseResults() empties. The run keeps
 * references to its context, input, result file and progress bar, so these must outlive it.
 */
#include "receipts/paymentimport.h"

#include "data/branchcounter.h"
#include "data/query.h"
#include "data/transaction.h"
#include "data/reportfile.h"
#include "platform/fileerror.h"
#include "platform/oneline.h"
#include "platform/paths.h"
#include "ui/controls.h"
#include "ui/desktop.h"

#include <QFileInfo>

namespace receipts {

QStringList ImportSummary(const ImportCounters& c)
{
    const int total = c.success + c.notFound + c.detailsWrong;
    // Widened before the multiplication so a large count cannot overflow, then rounded down: 2 of
    // 3 gives 66. An empty run would otherwise divide by zero.
    const int percent = total == 0 ? 0 : int(qint64(c.success) * 100 / total);
    return {
        QStringLiteral("Success : %1").arg(c.success),
        QStringLiteral("Failed, Member number not found : %1").arg(c.notFound),
        QStringLiteral("Failed, Member details not correct : %1").arg(c.detailsWrong),
        QStringLiteral("Total Entries : %1").arg(total),
        QStringLiteral("%1% Imported Correctly").arg(percent),
    };
}

QString ImportResultName(const QDateTime& start)
{
    const QDate d = start.date();
    const QTime t = start.time();
    return QStringLiteral("ImportResult%1_%2_%3_%4_%5.Txt")
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

ImportRun::ImportRun(const ImportContext& c, CounterRow counter, data::PaymentFile& input, data::ResultFile& result,
                     ui::ProgressBar& progress)
    : context(c)
    , m_counter(counter)
    , m_input(input)
    , m_result(&result)
    , m_progress(progress)
{
    m_progress.setPosition(0);
    m_progress.show();
}

bool ImportRun::nextLine(QString& line)
{
    if (!m_input.next(line))
        return false;
    if (m_input.lineCount() > 0)
        m_progress.setPosition(int(qint64(m_input.linesRead()) * 100 / m_input.lineCount()));
    context.desktop.processMessages();
    return true;
}

void ImportRun::pause(int milliseconds)
{
    context.desktop.pause(milliseconds);
}

void ImportRun::advanceStep(int multiple, int milliseconds)
{
    // Counts first and tests afterwards: with a multiple of 5 the pauses fall on steps 5, 10 and
    // so on. The multiple must not be zero.
    if (++m_steps % multiple == 0)
        pause(milliseconds);
}

void ImportRun::write(const QString& line)
{
    if (m_holding)
        m_held.push_back(platform::OneLine(line));
    else
        m_result->writeLine(platform::OneLine(line));
}

void ImportRun::holdResults(bool on)
{
    // Switching off writes nothing: lines already held wait for releaseResults(), and a line
    // written before that call would land ahead of them.
    m_holding = on;
}

int ImportRun::reserveResult()
{
    // An index is handed out because the list may move in memory as it grows. It is good until the
    // next releaseResults(), and a place left unfilled comes out as an empty line.
    m_held.emplace_back();
    return int(m_held.size()) - 1;
}

void ImportRun::fillResult(int place, const QString& line)
{
    m_held[std::size_t(place)] = platform::OneLine(line);
}

void ImportRun::releaseResults(int count)
{
    // A count above what is held is cut down to it. With 5 lines held and a count of 3, the first
    // three are written and the other two dropped.
    const std::size_t upTo = count < 0 ? m_held.size() : std::min(m_held.size(), std::size_t(count));
    for (std::size_t k = 0; k < upTo; ++k)
        m_result->writeLine(m_held[k]);
    m_held.clear();
}

QString ImportRun::counterBranch() const
{
    return CounterBranch(m_counter, context.branch);
}

void ImportRun::writeResultsTo(std::unique_ptr<data::ResultFile> file)
{
    // The run owns this file, whereas the one given to the constructor still belongs to the
    // caller.
    m_ownResult = std::move(file);
    m_result = m_ownResult.get();
}

void ImportRun::finish()
{
    // Goes through write(), so holding must be off by now or the summary would stay in the held
    // list. The caller's result file is left open for the caller to close.
    for (const QString& line : ImportSummary(counters))
        write(line);
    if (m_ownResult)
        m_ownResult->close();
}

QString ReceiptDescription(const QString& text)
{
    constexpr qsizetype Longest = 255; // `lidkwit`.`DESCR`
    return text.left(Longest);
}

void ImportRun::unreadable(const QString& line, const QString& reason, int lineNo)
{
    // Reason and line are filled in together, so a placeholder-like text inside the reason is not
    // replaced by the line.
    write(QStringLiteral("Line %1 not read, %2 : %3").arg(lineNo < 0 ? m_input.linesRead() : lineNo).arg(reason, line));
    ++counters.detailsWrong;
}

QString ImportRun::takeReceiptNumber()
{
    const QString branch = counterBranch();
    // The open transaction decides, so a kind calls this the same way inside and outside
    // postTogether().
    if (context.db.inTransaction())
        return QString::number(data::TakeHeldBranchCounter(context.db, data::BranchCounter::NextRec, branch));
    return QString::number(data::TakeBranchCounter(context.db, data::BranchCounter::NextRec, branch));
}

void ImportRun::postTogether(const std::function<ReceiptInDoubt()>& post)
{
    // Set before the commit is tried and replaced on a rerun, so an unanswered COMMIT is reported
    // with the receipt of the last attempt. If it is empty, post never finished and the error
    // passes on unchanged.
    std::optional<ReceiptInDoubt> committing; // the receipt of the transaction run last
    QString notForgotten;
    try {
        data::RunRefusedAgain(context.db, [&] {
            data::Transaction t(context.db);
            committing = post();
            notForgotten = CommitKeepingDeskDoubt(t, context.paths, context.db, *committing);
        });
    } catch (const DoubtNotKept& e) {
        const QString text = PostNotKeptText.arg(lineNumber()).arg(fileName());
        write(text);
        // Thrown again as the same type, so callers can still tell it from a database error; the
        // result file has its line by then.
        throw DoubtNotKept((text + QStringLiteral("\n\n") + DoubtNotKeptText + QStringLiteral("\n\n")
                            + QString::fromStdString(e.what()))
                               .toStdString());
    } catch (const data::DatabaseError& e) {
        if (!e.isCommitOutcomeUnknown() || !committing)
            throw;
        // Kept in the desk's doubts before the COMMIT was sent: looked up as soon as the server can tell.
        const QString text = PostLostText.arg(DoubtInWords(*committing)).arg(lineNumber()).arg(fileName());
        write(text);
        throw data::DatabaseError(text + QStringLiteral("\n\n") + e.message(), e.errorNumber(), e.sqlState(),
                                  e.statement());
    }
    // Shown after the transaction has ended, so the policy's row is not kept locked while the
    // operator reads. The receipt is stored at this point and the run goes on.
    if (!notForgotten.isEmpty())
        context.desktop.error(notForgotten);
}

QDate HeldPaidUntil(data::Connection& db, qint64 tranid)
{
    // The lock lasts only inside a transaction, so call this from within one. A missing row and an
    // empty date both come back as an invalid date, which PaidUntilWithin answers with nothing.
    data::Query q(db, QStringLiteral("SELECT bettot FROM lededata WHERE tranid = :id FOR UPDATE"));
    q.bind("id", tranid).open();
    return q.eof() || q.field("bettot").isNull() ? QDate() : q.field("bettot").asDate();
}

QString CounterBranch(CounterRow row, const QString& operatorBranch)
{
    switch (row) {
    case CounterRow::HeadOffice:
        return QString::fromLatin1(data::HeadOffice);
    case CounterRow::OperatorBranch:
        return operatorBranch;
    case CounterRow::None:
        break;
    }
    return {};
}

const ImportKind* FindImportKind(const QString& text)
{
    // Static, so the pointer handed out stays valid after the return. The texts must match the
    // items of the screen's ImportTipe box exactly, or a chosen kind is not found.
    static const ImportKind kinds[] = {
        {"Debit Orders", CounterRow::OperatorBranch, false, &ImportDebitOrders},
        {"Stop Orders", CounterRow::OperatorBranch, false, &ImportStopOrders},
        {"Debit Order Rejections", CounterRow::None, false, &ImportDebitOrderRejections},
        {"Staff Policies", CounterRow::HeadOffice, false, &ImportStaffPolicies},
        {"Pensioners", CounterRow::HeadOffice, true, &ImportPensioners},
        {"Brannock Pensioners", CounterRow::HeadOffice, true, &ImportBrannockPensioners},
        {"Nature Conservation", CounterRow::HeadOffice, false, &ImportNatureConservation},
        {"Sassa", CounterRow::HeadOffice, false, &ImportSassa},
    };
    for (const ImportKind& k : kinds) {
        if (text == QLatin1String(k.text))
            return &k;
    }
    return nullptr;
}

} // namespace receipts
