#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace platform {
class EditionSettings;
}

namespace stock {

// The values an order request holds for a step not yet taken.
inline constexpr char OrderNotAuthorised[] = "None"; ///< `authby`
inline constexpr char OrderNobody[] = "NoBody";      ///< `compby`, `RecBy`
inline constexpr char OrderWaiting[] = "Waiting";    ///< `Status` before the issue
inline constexpr char OrderCompleted[] = "Completed"; ///< `Status` from the issue on, received or not
inline constexpr char OrderUnfilled[] = "0";         ///< item and amount of a line not filled
/** `CompDate` and `RecDate` of a request not yet issued or received. */
inline QDate OrderNotDoneDate() { return QDate(2005, 1, 1); }

/** The lines of a request. */
inline constexpr int OrderLines = 10;

/** One line of a request as the capture writes it. */
struct OrderLine
{
    QString item;       ///< a stock item's description, "Other" or an item of the category
    QString quantity;   ///< decimal digits
    QString code;       ///< the stock code found for the description, or empty
    QString otherDesc;  ///< the line's free description
    QString vehicle;    ///< the registration the line is for, or empty
    QString vehicleKm;  ///< the odometer reading given with it
    QString price;      ///< "125.00", "0.00" when none was given
};

/** What the capture writes: the header and the lines filled, from line 1 (at most ten). */
struct NewOrder
{
    QString from;        ///< the capturing operator
    QString to;          ///< a branch or an operator who handles orders
    QDate date;          ///< the workstation's date
    QString comment;
    QString company;     ///< `toco`: supplier or repairer, may be empty
    QString category;    ///< `ordcat`
    QString isAsset, replacement, replacementIr, oldAssetNr, newAssetNr;
    QString haveStock, stockWait;
    QDate quoteValid;    ///< null: none given
    std::vector<OrderLine> lines;
};

/** A request as stored, every column read. */
struct OrderRequest
{
    qint64 tranid = 0;
    QString from, to;
    QDate date;
    QString comment, company, category;
    QString isAsset, replacement, replacementIr, oldAssetNr, newAssetNr, haveStock, stockWait;
    QDate quoteValid;
    struct Line : OrderLine
    {
        QString sent;     ///< `itemNsend`
        QString received; ///< `itemNrec`
    };
    std::array<Line, OrderLines> lines;
    QString authBy;
    QDateTime authTime;
    QString orderNr;
    QString completed;
    QDate completedDate;
    QString completedBy;
    QString status;
    QString received;
    QDate receivedDate;
    QString receivedBy;
    QString invoiceBy;
    QDateTime invoiceWhen; ///< null until the invoice is recorded

    bool authorised() const { return authBy != QLatin1String(OrderNotAuthorised); }
    bool invoiceRecorded() const;
};

/**
 * Inserts a request waiting for authority: the header, the lines given and,
 * after them, lines of "0" as item and amount and empty elsewhere, with the
 * marks of the steps not yet taken. Returns the new row's `tranid`, the
 * request's id everywhere (a damage report links to it by this key). More
 * than ten lines are refused (std::invalid_argument) before anything is written.
 */
qint64 CreateOrder(data::Connection& db, const NewOrder& order);

/** The request with this id, every column; nothing when there is none. */
std::optional<OrderRequest> OpenOrder(data::Connection& db, qint64 tranid);

/**
 * Takes the next order number from `nextord` of "Head Office" and leaves
 * the counter one higher. An empty counter, or one holding other than
 * digits, is refused with a DatabaseError while the counter is held, and
 * nothing is written; so is a missing "Head Office" row.
 */
qint64 TakeOrderNumber(data::Connection& db);

/**
 * Authorises the request: while it still waits for authority (held with
 * SELECT ... FOR UPDATE), takes the next order number and stores the
 * authoriser, the server's moment and the number (plain digits) on it, in
 * one short transaction. Returns the number stored, or nothing when another
 * workstation authorised the request first: then no number is taken and the
 * request keeps the one it was first given. A store that fails takes no
 * number either; the request waits on.
 */
std::optional<qint64> AuthoriseOrder(data::Connection& db, qint64 tranid, const QString& userName);

/** Addresses the request to another branch or operator. */
void ReassignOrder(data::Connection& db, qint64 tranid, const QString& to);

/** Marks the request issued by the operator on the day, with the amount issued of each line, in one statement. */
void IssueOrder(data::Connection& db, qint64 tranid, const std::array<QString, OrderLines>& sent, const QDate& day,
                const QString& userName);

/** Marks the request received by the operator on the day, with the amount received of each line, in one statement. */
void ReceiveOrder(data::Connection& db, qint64 tranid, const std::array<QString, OrderLines>& received,
                  const QDate& day, const QString& userName);

/**
 * Records that the supplier's invoice came in: the operator and the
 * server's moment, written only while none is recorded, so the first mark
 * stays. Returns whether this call wrote it.
 */
bool RecordOrderInvoice(data::Connection& db, qint64 tranid, const QString& userName);

/**
 * Whether the operator may record a request's invoice: an operator of the
 * branch "Finance" or one named in the edition setting `InvoiceOperators`
 * (compared exactly, as `UserName` holds the name).
 */
bool MayRecordOrderInvoice(const QString& userBranch, const QString& userName,
                           const platform::EditionSettings& settings);

// The screens show a step not yet taken as blank.
/** An issuer's or receiver's name as shown: "NoBody" is blank. */
QString ShownOrderName(const QString& stored);
/** A step's day as shown, "dd/mm/yyyy": 2005/01/01 and no day are blank. */
QString ShownOrderDate(const QDate& stored);

/** The lines of answers the assignment view shows under the comments. */
inline constexpr int OrderAnswerLines = 6;

/**
 * The answers of a request as the assignment view words them, in order: the
 * asset, the replacement, the old and the new asset number, the stock and
 * the quote's expiry.
 */
std::array<QString, OrderAnswerLines> OrderAnswers(const OrderRequest& order);

/** Whether an amount typed at issue or receipt is kept: decimal digits only (an empty box is kept as empty). */
bool IsOrderAmount(const QString& typed);

/** The seven lists of the order screen, each one stage of the cycle from one side. */
enum class OrderList {
    DoneWaiting,       ///< made by the operator, not issued
    DoneCompleted,     ///< made by the operator, issued, not received
    DoneReceived,      ///< made by the operator, received
    AssignedWaiting,   ///< addressed to the operator or the operator's branch, not issued
    AssignedCompleted, ///< addressed so, issued, not received
    AssignedReceived,  ///< addressed so, received
    WaitingAuthority,  ///< every request not authorised and not issued
};

/** A request as a list shows it. */
struct OrderListRow
{
    QString from, to;
    QDate date;
    QString status, completed, received;
    qint64 tranid = 0;
};

/**
 * The select of a list: the columns of OrderListRow of the requests that
 * meet its conditions, in the order the server returns them. Its values
 * are the bound values :name and :branch (the lists that use them) and the
 * fixed marks (OrderListValues).
 */
QString OrderListSql(OrderList list);

/** The bound values of a list's select: the fixed marks, then the operator's name and branch where the list uses them. */
std::vector<std::pair<QString, QString>> OrderListValues(OrderList list, const QString& userName,
                                                         const QString& userBranch);

/**
 * Runs a list's select for the operator and hands each request to row, as
 * the server returns them; row may take its texts (a list of thousands moves them into its grid).
 */
void ListOrders(data::Connection& db, OrderList list, const QString& userName, const QString& userBranch,
                const std::function<void(OrderListRow&&)>& row);

} // namespace stock
