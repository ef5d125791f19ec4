/*
 * Keeps transfer requests in the table stockman, one row per request, from raising through unit,
 * driver and comment to the dispatch and receipt inspections. An inspection's ticks are stored as
 * a string of Y and N, and the tick rules decide whether a sign-off marks the request damaged.
 * Changes that may collide with another workstation carry their condition in the UPDATE itself,
 * and the number of changed rows tells who was first. The receipt goes further: it locks the
 * request, compares its status with the one the screen saw, and moves stock and unit in the same
 * transaction as the signature.
 */
#include "stock/transferrequests.h"

#include "data/data.h"
#include "data/transaction.h"
#include "stock/stockmoves.h"

#include <algorithm>

namespace stock {

namespace {

/** The quality checks are items 1 to 6; item 7 declares damage. */
constexpr std::size_t QualityChecks = 6;

/** A stage's operator longer than this many characters counts as done. */
constexpr int StageWhoShortest = 5;

/** The condition a sign-off update holds to: its operator column not done yet. */
QString notDone(const char* column)
{
    // Column names cannot be bound as parameters, so the name is put into the text; callers pass
    // literals. The test is the SQL counterpart of StageDone and shares its limit: a
    // five-character name still counts as not done, a six-character one as done. Change both
    // together, or the screen and the update would disagree.
    return QStringLiteral("(%1 IS NULL OR CHAR_LENGTH(%1) <= %2)")
        .arg(QLatin1String(column))
        .arg(StageWhoShortest);
}

SignOff signOffOf(data::Query& q, const char* who, const char* when, const char* answers, const char* ir)
{
    // A NULL date becomes an invalid QDateTime, so a stage not yet signed can be told from one
    // with a date.
    return {q.field(who).asString(), q.field(when).isNull() ? QDateTime() : q.field(when).asDateTime(),
            q.field(answers).asString(), q.field(ir).asString()};
}

QDateTime momentOf(data::Query& q, const char* column)
{
    return q.field(column).isNull() ? QDateTime() : q.field(column).asDateTime();
}

} // namespace

// Writes one letter per item in item order. Six checks ticked and no damage declared gives
// "YYYYYYN"; TicksOfAnswers reads it back.
QString InspectionAnswers(const InspectionTicks& ticks)
{
    QString answers;
    for (bool ticked : ticks)
        answers += ticked ? QLatin1Char('Y') : QLatin1Char('N');
    return answers;
}

InspectionTicks TicksOfAnswers(const QString& answers)
{
    InspectionTicks ticks{};
    // A missing or unknown letter reads as not ticked, so "YY" gives two ticks and the rest false.
    // An empty string therefore looks the same as an inspection with nothing ticked.
    for (std::size_t k = 0; k < ticks.size(); ++k)
        ticks[k] = qsizetype(k) < answers.size() && answers[qsizetype(k)] == QLatin1Char('Y');
    return ticks;
}

bool QualityChecksPass(const InspectionTicks& ticks)
{
    // The range ends before index 6, so the damage item has no say here.
    return std::all_of(ticks.begin(), ticks.begin() + QualityChecks, [](bool t) { return t; });
}

// Fails on a missing check or on declared damage. "YYYYYYN" passes, while "YYYYNYN" and "YYYYYYY"
// both fail, the last one although its quality checks pass.
bool InspectionFails(const InspectionTicks& ticks)
{
    return !QualityChecksPass(ticks) || ticks[QualityChecks];
}

bool StageDone(const QString& who)
{
    return who.size() > StageWhoShortest;
}

// Calls counted once, before the first row and also when there are none, so the caller can size
// its grid; then calls row for each request.
void ListTransferRequests(data::Connection& db, const QString& branch, const QString& status,
                          const std::function<void(int count)>& counted,
                          const std::function<void(const TransferListRow&)>& row)
{
    // The constant condition lets either filter be added with a leading AND, or none at all.
    QString sql = QStringLiteral("SELECT tranid, frombranch, trandate, user, tranwhat FROM stockman WHERE 1 = 1");
    const bool everyBranch = branch == QLatin1String("All");
    const bool anyStatus = status == QLatin1String("All");
    // A branch sees a request from either side, as sender or as receiver.
    if (!everyBranch)
        sql += QStringLiteral(" AND (frombranch = :branch OR tobranch = :branch)");
    if (!anyStatus)
        sql += QStringLiteral(" AND status1 = :status");
    data::Query q(db, sql);
    // Bound under the same tests that added the placeholders; the two pairs of conditions must
    // stay in step.
    if (!everyBranch)
        q.bind("branch", branch);
    if (!anyStatus)
        q.bind("status", status);
    q.open();
    counted(q.recordCount());
    // One object is refilled for all rows, so a callback that wants to keep a row must copy it.
    TransferListRow each;
    for (data::Query& r : q.rows()) {
        // trandate is the moment the transfer is due before, not when it was raised; that is
        // datedone.
        const data::Field before = r.field("trandate");
        each.from = r.field("frombranch").asString();
        each.before = before.isNull() ? QString() : before.dateTimeText();
        each.user = r.field("user").asString();
        each.what = r.field("tranwhat").asString();
        each.id = r.field("tranid").asInt64();
        row(each);
    }
}

// Reads one request whole, or returns nullopt when the id has no row. Dates that are NULL come
// back as invalid QDateTime values.
std::optional<TransferRequest> LoadTransferRequest(data::Connection& db, qint64 id)
{
    data::Query q(db, QStringLiteral("SELECT * FROM stockman WHERE tranid = :id"));
    q.bind("id", id).open();
    if (q.eof())
        return std::nullopt;
    const auto text = [&](const char* column) { return q.field(column).asString(); };
    TransferRequest r;
    r.id = id;
    r.user = text("user");
    r.raised = momentOf(q, "datedone");
    r.what = text("tranwhat");
    r.quantity = text("tranquan");
    r.from = text("frombranch");
    r.to = text("tobranch");
    r.status = text("status1");
    r.comment = text("comment");
    r.before = momentOf(q, "trandate");
    r.type = text("trantype");
    r.unit = text("stockitem");
    r.unitWho = text("itemwho");
    r.unitWhen = momentOf(q, "itemwhen");
    r.driver = text("stdriver");
    r.vehicle = text("stveh");
    r.workWho = text("workwho");
    r.workWhen = momentOf(q, "workwhen");
    r.depart = momentOf(q, "depart");
    r.dispatch = signOffOf(q, "senduser", "senddate", "sendstr", "sendir");
    r.receipt = signOffOf(q, "recuser", "recdate", "recstr", "recir");
    return r;
}

// The new row starts in the waiting status, with the raising time taken from the database server's
// clock. Returns the key of the new row.
qint64 RaiseTransferRequest(data::Connection& db, const NewTransferRequest& request)
{
    data::Query q(db, QStringLiteral("INSERT INTO stockman (user, datedone, tranwhat, tranquan, frombranch, tobranch, "
                                     "status1, comment, trandate, trantype) VALUES (:user, NOW(), :what, :quantity, "
                                     ":from, :to, :status, :comment, :before, :type)"));
    q.bind("user", request.user)
        .bind("what", request.what)
        .bind("quantity", request.quantity)
        .bind("from", request.from)
        .bind("to", request.to)
        .bind("status", transferstatus::Waiting)
        .bind("comment", request.comment)
        .bind("before", request.before)
        .bind("type", request.type);
    q.execSql();
    return q.lastInsertId();
}

// Stamps who chose the unit and when in the same statement as the unit, so the stamp always
// belongs to the unit stored. A later call overwrites both.
void AssignTransferUnit(data::Connection& db, qint64 id, const QString& unit, const QString& user)
{
    data::Query q(db, QStringLiteral("UPDATE stockman SET stockitem = :unit, itemwho = :user, itemwhen = NOW() "
                                     "WHERE tranid = :id"));
    q.bind("unit", unit).bind("user", user).bind("id", id).execSql();
}

void AssignTransferDriver(data::Connection& db, qint64 id, const QString& driver, const QString& vehicle,
                          const QDateTime& depart, const QString& user)
{
    data::Query q(db, QStringLiteral("UPDATE stockman SET stdriver = :driver, stveh = :vehicle, workwho = :user, "
                                     "workwhen = NOW(), depart = :depart WHERE tranid = :id"));
    q.bind("driver", driver).bind("vehicle", vehicle).bind("user", user).bind("depart", depart).bind("id", id);
    q.execSql();
}

// Replaces the whole comment column; a caller adding to the log must pass the earlier text along
// with the new.
void SetTransferComment(data::Connection& db, qint64 id, const QString& comment)
{
    data::Query q(db, QStringLiteral("UPDATE stockman SET comment = :comment WHERE tranid = :id"));
    q.bind("comment", comment).bind("id", id).execSql();
}

// The status test sits in the UPDATE, so a request that has meanwhile been completed or damaged is
// not overwritten. False means that no waiting request with this id was found.
bool CancelTransferRequest(data::Connection& db, qint64 id)
{
    data::Query q(db, QStringLiteral("UPDATE stockman SET status1 = :cancelled WHERE tranid = :id AND "
                                     "status1 = :waiting"));
    q.bind("cancelled", transferstatus::Cancelled).bind("id", id).bind("waiting", transferstatus::Waiting);
    // Met by a receipt's transaction on the request, the server may refuse it once: then it is sent again.
    qint64 changed = 0;
    // The count is assigned inside the lambda, so after a repeat it is the last attempt that
    // counts.
    data::RunRefusedAgain(db, [&] { changed = q.execSql(); });
    return changed > 0;
}

// Signs the sending side once. A failed inspection turns the status to damaged; a passed one
// leaves the status as it was, since completion belongs to the receipt. No changed row is reported
// as already signed, which also covers an id without a row.
SignOffOutcome SignDispatch(data::Connection& db, qint64 id, const Inspection& inspection)
{
    data::Query q(db, QStringLiteral("UPDATE stockman SET senduser = :user, senddate = NOW(), sendstr = :answers, "
                                     "sendir = :ir, status1 = IF(:fails, :damaged, status1) WHERE tranid = :id AND ")
                          + notDone("senduser"));
    q.bind("user", inspection.user)
        .bind("answers", InspectionAnswers(inspection.ticks))
        .bind("ir", inspection.ir)
        .bind("fails", InspectionFails(inspection.ticks) ? 1 : 0)
        .bind("damaged", transferstatus::Damaged)
        .bind("id", id);
    return q.execSql() > 0 ? SignOffOutcome::Signed : SignOffOutcome::AlreadySigned;
}

// Signs the receiving side and, when the quality checks pass, moves the stock. Whether stock moves
// and which status results are separate questions: "YYYYYYN" moves and completes, "YYYYYYY" moves
// but is marked damaged, and "YYYYNYN" is marked damaged without moving.
SignOffOutcome SignReceipt(data::Connection& db, qint64 id, const Inspection& inspection)
{
    const std::optional<TransferRequest> request = LoadTransferRequest(db, id);
    if (!request)
        return SignOffOutcome::AlreadySigned;
    const bool moves = QualityChecksPass(inspection.ticks);
    SignOffOutcome outcome = SignOffOutcome::Signed;
    // The body may run a second time, so it takes its locks and repeats its checks from the start.
    // The early returns come before commit, at points where no row has been changed.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        // The request held before anything else: a cancel or a failed
        // dispatch since the screen read it decides, and nothing moves.
        data::Query held(db, QStringLiteral("SELECT status1 FROM stockman WHERE tranid = :id FOR UPDATE"));
        held.bind("id", id).open();
        if (held.eof()) {
            outcome = SignOffOutcome::AlreadySigned;
            return;
        }
        const QString now = held.field("status1").asString();
        // A status equal to the one seen passes, whatever it is. If the operator opened the
        // request as waiting and it is now cancelled or damaged, the receipt stops; any other
        // change goes on to the signature test below.
        if (now.compare(inspection.statusSeen, Qt::CaseInsensitive) != 0) {
            if (now.compare(QLatin1String(transferstatus::Cancelled), Qt::CaseInsensitive) == 0) {
                outcome = SignOffOutcome::CancelledMeanwhile;
                return;
            }
            if (now.compare(QLatin1String(transferstatus::Damaged), Qt::CaseInsensitive) == 0) {
                outcome = SignOffOutcome::DamagedMeanwhile;
                return;
            }
        }
        if (moves) {
            // Both rows held, in key order, before anything is written: a
            // receiving branch without the item writes nothing at all.
            data::Query rows(db, QStringLiteral("SELECT branch FROM stock WHERE description = :what AND "
                                                "branch IN (:from, :to) ORDER BY tranid FOR UPDATE"));
            // Returns rows for the item at either branch, locked until the transaction ends. The
            // fixed order keeps two opposite transfers of one item from locking the same pair
            // crosswise.
            rows.bind("what", request->what).bind("from", request->from).bind("to", request->to).open();
            bool from = false, to = false;
            for (data::Query& r : rows.rows()) {
                const QString branch = r.field("branch").asString();
                // Compared without regard to case, so a branch name spelt with other capitals in
                // the stock table still counts as found.
                from = from || branch.compare(request->from, Qt::CaseInsensitive) == 0;
                to = to || branch.compare(request->to, Qt::CaseInsensitive) == 0;
            }
            if (!from || !to) {
                outcome = SignOffOutcome::NoStockRow;
                return;
            }
        }
        // The outer IF wins over the inner one, so declared damage marks the request damaged even
        // when the stock moves.
        data::Query sign(db, QStringLiteral("UPDATE stockman SET recuser = :user, recdate = NOW(), recstr = :answers, "
                                            "recir = :ir, status1 = IF(:fails, :damaged, IF(:moves, :completed, "
                                            "status1)) WHERE tranid = :id AND ")
                                 + notDone("recuser"));
        sign.bind("user", inspection.user)
            .bind("answers", InspectionAnswers(inspection.ticks))
            .bind("ir", inspection.ir)
            .bind("fails", InspectionFails(inspection.ticks) ? 1 : 0)
            .bind("damaged", transferstatus::Damaged)
            .bind("moves", moves ? 1 : 0)
            .bind("completed", transferstatus::Completed)
            .bind("id", id);
        // This must come before the stock changes: a second receipt changes no row here and
        // leaves, so the same item is not moved twice.
        if (sign.execSql() == 0) {
            outcome = SignOffOutcome::AlreadySigned;
            return;
        }
        if (moves) {
            ChangeOnHand(db, StockRows::FirstIn(StockBy::Description, request->what, request->from), -1);
            ChangeOnHand(db, StockRows::FirstIn(StockBy::Description, request->what, request->to), 1);
            // A request without a chosen unit changes the branch figures alone; with one, the
            // unit's own row follows to the receiving branch.
            if (!request->unit.isEmpty()) {
                data::Query unit(db, QStringLiteral("UPDATE stockitem SET branch = :to WHERE itemnr = :unit"));
                unit.bind("to", request->to).bind("unit", request->unit).execSql();
            }
        }
        // Signature, both figures and the unit's branch take effect together here.
        t.commit();
        // Set again because an earlier refused attempt may have left another outcome in the
        // variable.
        outcome = SignOffOutcome::Signed;
    });
    return outcome;
}

} // namespace stock
