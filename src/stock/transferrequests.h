#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** The inspection's seven items, ticked or not, in their fixed order: 1 to 6 the quality checks, 7 damage. */
using InspectionTicks = std::array<bool, 7>;

/** "Y" for each ticked item and "N" for each unticked one, in item order. */
QString InspectionAnswers(const InspectionTicks& ticks);
/** The ticks the stored answers give: item k ticked when character k is "Y". */
InspectionTicks TicksOfAnswers(const QString& answers);
/** Whether items 1 to 6 are all ticked. */
bool QualityChecksPass(const InspectionTicks& ticks);
/** Whether the inspection fails: a quality check unticked or the damage item ticked. */
bool InspectionFails(const InspectionTicks& ticks);

/** A stage of a request is done once its operator column holds more than five characters. */
bool StageDone(const QString& who);

/** A request as raised. */
struct NewTransferRequest
{
    QString user;
    QString what;
    QString quantity;
    QString from;
    QString to;
    QString comment;
    QDateTime before;
    QString type;
};

/** One row of the request list: the sending branch, the transfer-before moment as shown ("" for none), who raised it, the item, its number. */
struct TransferListRow
{
    QString from;
    QString before;
    QString user;
    QString what;
    qint64 id = 0;
};

/** One sign-off as stored. */
struct SignOff
{
    QString who;
    QDateTime when;
    QString answers;
    QString ir;
};

/** A request as stored. */
struct TransferRequest
{
    qint64 id = 0;
    QString user;
    QDateTime raised;
    QString what;
    QString quantity;
    QString from;
    QString to;
    QString status;
    QString comment;
    QDateTime before;
    QString type;
    QString unit;
    QString unitWho;
    QDateTime unitWhen;
    QString driver;
    QString vehicle;
    QString workWho;
    QDateTime workWhen;
    QDateTime depart;
    SignOff dispatch;
    SignOff receipt;
};

/** The status texts. */
namespace transferstatus {
inline constexpr const char* Waiting = "Waiting";
inline constexpr const char* Completed = "Completed";
inline constexpr const char* Cancelled = "Cancelled";
inline constexpr const char* Damaged = "Damaged";
} // namespace transferstatus

/**
 * The requests of the branch filter ("All": every one; else those to or from
 * it) in the status filter ("All": any), in the database's order: the count
 * first (before any row), then each row in turn, so that a list of tens of
 * thousands goes straight to its grid without a copy of its own.
 */
void ListTransferRequests(data::Connection& db, const QString& branch, const QString& status,
                          const std::function<void(int count)>& counted,
                          const std::function<void(const TransferListRow&)>& row);

/** The request of that number; nothing when there is none. */
std::optional<TransferRequest> LoadTransferRequest(data::Connection& db, qint64 id);

/** Stores a new request, "Waiting", raised at the server's moment; returns its number. */
qint64 RaiseTransferRequest(data::Connection& db, const NewTransferRequest& request);

/** The unit chosen for the request, with who chose it and the server's moment. */
void AssignTransferUnit(data::Connection& db, qint64 id, const QString& unit, const QString& user);

/** The driver, vehicle and planned departure, with who assigned them and the server's moment. */
void AssignTransferDriver(data::Connection& db, qint64 id, const QString& driver, const QString& vehicle,
                          const QDateTime& depart, const QString& user);

/** The request's comment log replaced by the whole log. */
void SetTransferComment(data::Connection& db, qint64 id, const QString& comment);

/**
 * "Cancelled", only while the request is "Waiting" (one conditional update,
 * so a request completed on another workstation meanwhile stays as it is).
 * Whether it was cancelled.
 */
bool CancelTransferRequest(data::Connection& db, qint64 id);

/** How a sign-off ended. */
enum class SignOffOutcome {
    Signed,        ///< written, with what follows from it
    AlreadySigned, ///< signed on another workstation meanwhile: nothing written
    NoStockRow,    ///< a branch has no stock row of the item: nothing written
    CancelledMeanwhile, ///< a receipt on a request cancelled since the screen read it: nothing written
    DamagedMeanwhile,   ///< a receipt on a request marked damaged since the screen read it: nothing written
};

/** What a sign-off records. */
struct Inspection
{
    QString user;
    InspectionTicks ticks{};
    QString ir;
    /** The request's `status1` as the screen last read it: a receipt refuses a cancel or damage since. */
    QString statusSeen;
};

/**
 * The dispatch sign-off: one update conditional on the dispatch not being
 * done yet, "Damaged" with it when the inspection fails. Moves no stock.
 */
SignOffOutcome SignDispatch(data::Connection& db, qint64 id, const Inspection& inspection);

/**
 * The receipt sign-off, whole or not at all, in one short transaction. The
 * request is held first: when it has been cancelled or marked damaged since
 * the screen read it (inspection.statusSeen), nothing is written
 * (CancelledMeanwhile, DamagedMeanwhile). When the six quality checks pass, both branches' first stock rows of the item's
 * description are held first (NoStockRow, nothing written, when one is
 * missing); the sign-off is one update conditional on the receipt not being
 * done yet, and only when it changed the row is the request "Completed",
 * one unit taken off the sending row and put on the receiving one (each
 * from the figure it holds, no journal row) and the unit moved to the
 * receiving branch. A failed inspection makes the request "Damaged" after
 * that (a receipt with all seven ticked moves the stock and ends "Damaged").
 */
SignOffOutcome SignReceipt(data::Connection& db, qint64 id, const Inspection& inspection);

} // namespace stock
