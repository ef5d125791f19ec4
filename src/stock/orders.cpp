/*
 * Carries an order request through its life in the orders table: created, authorised with an order
 * number, issued, received and marked as invoiced, with the lists that show each stage. A request
 * is one row, and its ten lines are numbered groups of columns whose names come from
 * orderLineColumns, for reading and writing alike. The stage is held in authby, Completed and
 * Received, which the update functions set and the list conditions test. The functions keep no
 * state of their own between calls; AuthoriseOrder is the one that needs a transaction, because it
 * also moves a branch counter.
 */
#include "stock/orders.h"

#include "data/branchcounter.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/query.h"
#include "data/transaction.h"
#include "platform/editionsettings.h"

#include <stdexcept>

namespace stock {

namespace {

// The columns of line n (1 to 10), in the letter case the order table gives them; the
// server matches names without regard to case.
struct OrderLineColumns
{
    // orderLineColumns fills these by position, so a change of order here must be made there as
    // well.
    QString item, quantity, code, otherDesc, vehicle, vehicleKm, price, sent, received;
};

// The line number replaces %1 in each pattern: for n = 10 the quantity column is "Item10Quan" and
// the received column "item10rec".
OrderLineColumns orderLineColumns(int n)
{
    const auto named = [n](const char* pattern) { return QString::fromLatin1(pattern).arg(n); };
    return {named("Item%1"),  named("Item%1Quan"), named("Item%1Code"), named("otherdesc%1"), named("veh%1"),
            named("vehkm%1"), named("pr%1"),       named("item%1send"), named("item%1rec")};
}

// A null column becomes an invalid QDate, which callers test with isValid().
QDate orderDate(const data::Field& f)
{
    return f.isNull() ? QDate() : f.asDate();
}

QDateTime orderMoment(const data::Field& f)
{
    return f.isNull() ? QDateTime() : f.asDateTime();
}

// The reverse of orderDate: an invalid day is written as null rather than as some made-up date.
data::Value orderDay(const QDate& day)
{
    return day.isValid() ? data::Value(day) : data::Value(data::null);
}

// "item1send = :v1, ..., item10send = :v10", one value for each line.
QString orderLineAssignments(QString OrderLineColumns::* column)
{
    // The member pointer picks which column of each line is set, so issuing and receiving share
    // this code. The parameters v1 to v10 must then be filled by bindOrderLineValues on the same
    // query.
    QStringList parts;
    for (int n = 1; n <= OrderLines; ++n)
        parts << QStringLiteral("`%1` = :v%2").arg(orderLineColumns(n).*column).arg(n);
    return parts.join(QStringLiteral(", "));
}

// Array index 0 goes to v1 and index 9 to v10, matching the numbering in orderLineAssignments.
void bindOrderLineValues(data::Query& q, const std::array<QString, OrderLines>& values)
{
    for (int n = 1; n <= OrderLines; ++n)
        q.bind(QStringLiteral("v%1").arg(n), values[std::size_t(n - 1)]);
}

} // namespace

bool OrderRequest::invoiceRecorded() const
{
    // A valid moment before 2005 counts as no invoice. RecordOrderInvoice uses the same limit in
    // its WHERE clause, so the two must change together.
    return invoiceWhen.isValid() && invoiceWhen.date().year() >= 2005;
}

qint64 CreateOrder(data::Connection& db, const NewOrder& order)
{
    // The loops below stop at line ten, so without this test further lines would be dropped
    // without notice.
    if (order.lines.size() > std::size_t(OrderLines))
        throw std::invalid_argument("An order request holds at most ten lines.");
    // Each name serves both as column and as parameter, so a column added here also needs a bind
    // below. The columns for authority time, order number, sent and received amounts and the
    // invoice mark are not named in the insert and take the table's defaults.
    QStringList columns = {"OrdFrom",  "OrdTo",    "OrdDate",   "Comment",  "toco",     "ordcat",
                           "isasset",  "repasset", "repassir",  "oldassnr", "newassnr", "havestock",
                           "stockwait", "qvalid",  "authby",    "Completed", "CompDate", "Received",
                           "RecDate",  "compby",   "RecBy",     "Status"};
    for (int n = 1; n <= OrderLines; ++n) {
        const OrderLineColumns c = orderLineColumns(n);
        columns << c.item << c.quantity << c.code << c.otherDesc << c.vehicle << c.vehicleKm << c.price;
    }
    QStringList names;
    for (const QString& c : columns)
        names << u':' + c;
    data::Query q(db, QStringLiteral("INSERT INTO orders (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
    q.bind("OrdFrom", order.from)
        .bind("OrdTo", order.to)
        .bind("OrdDate", orderDay(order.date))
        .bind("Comment", order.comment)
        .bind("toco", order.company)
        .bind("ordcat", order.category)
        .bind("isasset", order.isAsset)
        .bind("repasset", order.replacement)
        .bind("repassir", order.replacementIr)
        .bind("oldassnr", order.oldAssetNr)
        .bind("newassnr", order.newAssetNr)
        .bind("havestock", order.haveStock)
        .bind("stockwait", order.stockWait)
        .bind("qvalid", orderDay(order.quoteValid))
        .bind("authby", OrderNotAuthorised)
        .bind("Completed", "N")
        .bind("CompDate", OrderNotDoneDate())
        .bind("Received", "N")
        .bind("RecDate", OrderNotDoneDate())
        .bind("compby", OrderNobody)
        .bind("RecBy", OrderNobody)
        .bind("Status", OrderWaiting);
    for (int n = 1; n <= OrderLines; ++n) {
        const OrderLineColumns c = orderLineColumns(n);
        const bool filled = std::size_t(n) <= order.lines.size();
        const OrderLine line = filled ? order.lines[std::size_t(n - 1)] : OrderLine{};
        q.bind(c.item, filled ? line.item : QString::fromLatin1(OrderUnfilled))
            .bind(c.quantity, filled ? line.quantity : QString::fromLatin1(OrderUnfilled))
            .bind(c.code, line.code)
            .bind(c.otherDesc, line.otherDesc)
            .bind(c.vehicle, line.vehicle)
            .bind(c.vehicleKm, line.vehicleKm)
            .bind(c.price, line.price);
    }
    q.execSql();
    // The new key belongs to the insert just run, so no other statement may come between the two.
    return q.lastInsertId();
}

std::optional<OrderRequest> OpenOrder(data::Connection& db, qint64 tranid)
{
    // Fields are read by name below, so the order of the table's columns does not matter. An
    // unknown id gives nullopt, not an empty request.
    data::Query q(db, QStringLiteral("SELECT * FROM orders WHERE tranid = :id"));
    q.bind("id", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    const auto text = [&q](const QString& column) { return q.field(column).asString(); };
    OrderRequest o;
    o.tranid = q.field("tranid").asInt64();
    o.from = text("OrdFrom");
    o.to = text("OrdTo");
    o.date = orderDate(q.field("OrdDate"));
    o.comment = text("Comment");
    o.company = text("toco");
    o.category = text("ordcat");
    o.isAsset = text("isasset");
    o.replacement = text("repasset");
    o.replacementIr = text("repassir");
    o.oldAssetNr = text("oldassnr");
    o.newAssetNr = text("newassnr");
    o.haveStock = text("havestock");
    o.stockWait = text("stockwait");
    o.quoteValid = orderDate(q.field("qvalid"));
    for (int n = 1; n <= OrderLines; ++n) {
        const OrderLineColumns c = orderLineColumns(n);
        OrderRequest::Line& line = o.lines[std::size_t(n - 1)];
        line.item = text(c.item);
        line.quantity = text(c.quantity);
        line.code = text(c.code);
        line.otherDesc = text(c.otherDesc);
        line.vehicle = text(c.vehicle);
        line.vehicleKm = text(c.vehicleKm);
        line.price = text(c.price);
        line.sent = text(c.sent);
        line.received = text(c.received);
    }
    o.authBy = text("authby");
    o.authTime = orderMoment(q.field("authtime"));
    o.orderNr = text("ordernr");
    o.completed = text("Completed");
    o.completedDate = orderDate(q.field("CompDate"));
    o.completedBy = text("compby");
    o.status = text("Status");
    o.received = text("Received");
    o.receivedDate = orderDate(q.field("RecDate"));
    o.receivedBy = text("RecBy");
    o.invoiceBy = text("invrecwho");
    o.invoiceWhen = orderMoment(q.field("invrecwhen"));
    return o;
}

qint64 TakeOrderNumber(data::Connection& db)
{
    const QString headOffice = QString::fromLatin1(data::HeadOffice);
    data::CounterProbe probe;
    // The counter takes an empty value for 0; an order number is refused
    // instead, while the row is still held, so nothing is written.
    probe.use = [&db, &headOffice](qint64) {
        // The key order with LIMIT 1 settles on one row should the branch name occur more than
        // once. A value of blanks alone is trimmed and refused like an empty one, and the
        // exception leaves before a number is returned.
        data::Query held(db, QStringLiteral("SELECT nextord FROM branch WHERE branchname = :branch "
                                            "ORDER BY tranid LIMIT 1"));
        held.bind("branch", headOffice);
        held.open();
        if (held.field("nextord").asString().trimmed().isEmpty())
            throw data::DatabaseError(QStringLiteral("The counter nextord of branch \"%1\" is empty; "
                                                     "no order number was taken.")
                                          .arg(headOffice));
    };
    return data::TakeBranchCounter(db, data::BranchCounter::nextord, headOffice, probe);
}

// Gives the order number it stored, or nullopt when the request does not exist or no longer waits
// for authority. Callers must treat nullopt as "nothing changed", not as an error.
std::optional<qint64> AuthoriseOrder(data::Connection& db, qint64 tranid, const QString& userName)
{
    std::optional<qint64> stored;
    // The request held first and the number taken only while it still waits
    // for authority, in one transaction: of two authorisations at once (or
    // one from a list read before) only the one that wins takes a number.
    data::RunRefusedAgain(db, [&] {
        // The body may run more than once, so a result from an earlier attempt must not survive
        // into this one.
        stored.reset();
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        // FOR UPDATE makes a second authorisation wait for the first. If two users authorise the
        // same request, the first commits its name; the second then reads waiting as 0, returns
        // without a commit and leaves the counter alone.
        data::Query held(db, QStringLiteral("SELECT authby = :none AS waiting FROM orders WHERE tranid = :id FOR UPDATE"));
        held.bind("none", OrderNotAuthorised).bind("id", tranid).open();
        if (held.eof() || held.field("waiting").asInt() != 1)
            return;
        const qint64 number = TakeOrderNumber(db);
        data::Query q(db, QStringLiteral("UPDATE orders SET authby = :who, authtime = current_timestamp, "
                                         "ordernr = :nr WHERE tranid = :id"));
        q.bind("who", userName).bind("nr", QString::number(number)).bind("id", tranid).execSql();
        t.commit();
        // Set after the commit, so a failed commit cannot report a number that was not stored.
        stored = number;
    });
    return stored;
}

// The assigned lists match on OrdTo, so the request moves to the new addressee's lists. Its stage
// is left as it was, and an unknown id changes nothing and raises no error here.
void ReassignOrder(data::Connection& db, qint64 tranid, const QString& to)
{
    data::Query q(db, QStringLiteral("UPDATE orders SET OrdTo = :to WHERE tranid = :id"));
    q.bind("to", to).bind("id", tranid);
    q.execSql();
}

// Sets the sent amounts, the completion mark and the status in one statement, so a reader never
// finds one without the others. Only the id is tested: a second call replaces the amounts, day and
// name of the first.
void IssueOrder(data::Connection& db, qint64 tranid, const std::array<QString, OrderLines>& sent, const QDate& day,
                const QString& userName)
{
    data::Query q(db, QStringLiteral("UPDATE orders SET %1, Completed = 'Y', CompDate = :day, compby = :who, "
                                     "Status = :status WHERE tranid = :id")
                          .arg(orderLineAssignments(&OrderLineColumns::sent)));
    bindOrderLineValues(q, sent);
    q.bind("day", day).bind("who", userName).bind("status", OrderCompleted).bind("id", tranid);
    q.execSql();
}

// Works like IssueOrder on the received columns but leaves Status and Completed alone. The
// received lists ask for both marks, so a request received before it was issued still shows as
// waiting.
void ReceiveOrder(data::Connection& db, qint64 tranid, const std::array<QString, OrderLines>& received,
                  const QDate& day, const QString& userName)
{
    data::Query q(db, QStringLiteral("UPDATE orders SET %1, Received = 'Y', RecDate = :day, RecBy = :who "
                                     "WHERE tranid = :id")
                          .arg(orderLineAssignments(&OrderLineColumns::received)));
    bindOrderLineValues(q, received);
    q.bind("day", day).bind("who", userName).bind("id", tranid);
    q.execSql();
}

// The test for an earlier mark is part of the update itself, so of two users recording at once
// only one changes the row. False means that the invoice was already recorded or that the id is
// unknown.
bool RecordOrderInvoice(data::Connection& db, qint64 tranid, const QString& userName)
{
    // Before 2005 reads as no mark, as the details view shows it.
    data::Query q(db, QStringLiteral("UPDATE orders SET invrecwho = :who, invrecwhen = current_timestamp "
                                     "WHERE tranid = :id AND (invrecwhen IS NULL OR invrecwhen < :first)"));
    q.bind("who", userName).bind("id", tranid).bind("first", QDateTime(QDate(2005, 1, 1), QTime(0, 0)));
    return q.execSql() == 1;
}

bool MayRecordOrderInvoice(const QString& userBranch, const QString& userName,
                           const platform::EditionSettings& settings)
{
    // Both tests respect letter case: "finance" is not the branch, and a user name must match its
    // entry in the settings exactly.
    return userBranch == QLatin1String("Finance")
           || settings.listContains(platform::EditionKey::InvoiceOperators, userName, Qt::CaseSensitive);
}

// Each answer keeps its own place in the array, and one that does not apply stays empty instead of
// moving the later ones up.
std::array<QString, OrderAnswerLines> OrderAnswers(const OrderRequest& o)
{
    // "Yes" and "yes" both count; any other text, also an empty one, is taken as no.
    const auto yes = [](const QString& answer) { return answer.toUpper() == QLatin1String("YES"); };
    std::array<QString, OrderAnswerLines> a;
    const bool asset = yes(o.isAsset);
    a[0] = asset ? QStringLiteral("This is an asset.") : QStringLiteral("This is not an asset.");
    // A replacement is stated even for something that is not an asset. With both answers no, a[1]
    // stays empty.
    if (yes(o.replacement))
        a[1] = QStringLiteral("This will replace an existing asset. IR : ") + o.replacementIr;
    else if (asset)
        a[1] = QStringLiteral("This will not replace an existing asset.");
    // Asset numbers shorter than four characters are treated as not given, so "0" or "n/a" prints
    // no row.
    if (o.oldAssetNr.size() >= 4)
        a[2] = QStringLiteral("Old Asset Nr : ") + o.oldAssetNr;
    if (o.newAssetNr.size() >= 4)
        a[3] = QStringLiteral("New Asset Nr : ") + o.newAssetNr;
    // The + binds tighter than the ?:, so the waiting period is added only to the answer that
    // stock is not available.
    a[4] = yes(o.haveStock) ? QStringLiteral("Stock is available.")
                            : QStringLiteral("Stock is not available. Waiting period : ") + o.stockWait;
    a[5] = QStringLiteral("Quote expire : ")
           + (o.quoteValid.isValid() ? o.quoteValid.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    return a;
}

// Accepts the digits 0 to 9 alone, so "12.5" and "-3" fail. Empty text passes, which lets a caller
// check a field while it is still blank; where a number is required, emptiness needs its own test.
bool IsOrderAmount(const QString& typed)
{
    for (QChar c : typed)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// CreateOrder stores OrderNobody as a placeholder in the completed-by and received-by columns; it
// is shown as blank.
QString ShownOrderName(const QString& stored)
{
    return stored == QLatin1String(OrderNobody) ? QString() : stored;
}

QString ShownOrderDate(const QDate& stored)
{
    // OrderNotDoneDate is a real date that CreateOrder writes for stages not yet reached, so
    // testing isValid() alone would show it.
    if (!stored.isValid() || stored == OrderNotDoneDate())
        return {};
    return stored.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

// One row of the table below: which requests a list holds, as the side it is seen from and the
// values its marks must have.
struct OrderListConditions
{
    OrderList list;
    // Who the list is seen from: the requester, the addressee or neither.
    enum class Side { From, To, Authorisers } side;
    const char* completed;
    const char* received; ///< nullptr: not tested
};

// The waiting lists leave Received untested, since a request not yet completed belongs there
// whatever that mark says. The completed lists ask for "N" so that a request leaves them once it
// is received.
constexpr OrderListConditions kOrderLists[] = {
    {OrderList::DoneWaiting, OrderListConditions::Side::From, "N", nullptr},
    {OrderList::DoneCompleted, OrderListConditions::Side::From, "Y", "N"},
    {OrderList::DoneReceived, OrderListConditions::Side::From, "Y", "Y"},
    {OrderList::AssignedWaiting, OrderListConditions::Side::To, "N", nullptr},
    {OrderList::AssignedCompleted, OrderListConditions::Side::To, "Y", "N"},
    {OrderList::AssignedReceived, OrderListConditions::Side::To, "Y", "Y"},
    {OrderList::WaitingAuthority, OrderListConditions::Side::Authorisers, "N", nullptr},
};

// A list value without a row in the table throws, so a new list must get its row there before it
// is used. The reference stays valid, as the table lives as long as the program.
const OrderListConditions& orderListConditions(OrderList list)
{
    for (const OrderListConditions& c : kOrderLists)
        if (c.list == list)
            return c;
    throw std::logic_error("order list without its conditions");
}

} // namespace

// Builds the text with named parameters only; OrderListValues supplies the values from the same
// table row, and the two must agree on the names. DoneCompleted gives "OrdFrom = :name AND
// Completed = :completed AND Received = :received".
QString OrderListSql(OrderList list)
{
    const OrderListConditions& c = orderListConditions(list);
    QString where;
    switch (c.side) {
    case OrderListConditions::Side::From: where = QStringLiteral("OrdFrom = :name"); break;
    // A request may be addressed to a person or to a whole branch, so the user sees both kinds.
    case OrderListConditions::Side::To: where = QStringLiteral("OrdTo IN (:name, :branch)"); break;
    case OrderListConditions::Side::Authorisers: where = QStringLiteral("authby = :none"); break;
    }
    where += QStringLiteral(" AND Completed = :completed");
    if (c.received)
        where += QStringLiteral(" AND Received = :received");
    // In the order the requests were made: without it the server's order
    // follows whichever index it picks (by addressee for the IN list).
    return QStringLiteral("SELECT OrdFrom, OrdTo, OrdDate, Status, Completed, Received, tranid FROM orders WHERE ")
           + where + QStringLiteral(" ORDER BY tranid");
}

// Returns one pair for each parameter in the text of OrderListSql and no others: four for
// AssignedReceived (name, branch, completed, received), two for WaitingAuthority (none,
// completed).
std::vector<std::pair<QString, QString>> OrderListValues(OrderList list, const QString& userName,
                                                         const QString& userBranch)
{
    const OrderListConditions& c = orderListConditions(list);
    std::vector<std::pair<QString, QString>> values;
    switch (c.side) {
    case OrderListConditions::Side::From: values.emplace_back(QStringLiteral("name"), userName); break;
    case OrderListConditions::Side::To:
        values.emplace_back(QStringLiteral("name"), userName);
        values.emplace_back(QStringLiteral("branch"), userBranch);
        break;
    case OrderListConditions::Side::Authorisers:
        values.emplace_back(QStringLiteral("none"), QString::fromLatin1(OrderNotAuthorised));
        break;
    }
    values.emplace_back(QStringLiteral("completed"), QString::fromLatin1(c.completed));
    if (c.received)
        values.emplace_back(QStringLiteral("received"), QString::fromLatin1(c.received));
    return values;
}

// Hands over the requests one at a time while the query is still open, instead of collecting them
// first. An empty list means that the callback is not called at all.
void ListOrders(data::Connection& db, OrderList list, const QString& userName, const QString& userBranch,
                const std::function<void(OrderListRow&&)>& row)
{
    data::Query q(db, OrderListSql(list));
    for (const auto& [name, value] : OrderListValues(list, userName, userBranch))
        q.bind(name, value);
    q.open();
    for (; !q.eof(); q.next()) {
        // Fields are read by position, so the indexes 0 to 6 depend on the order of the SELECT in
        // OrderListSql.
        OrderListRow r;
        r.from = q.field(0).asString();
        r.to = q.field(1).asString();
        r.date = orderDate(q.field(2));
        r.status = q.field(3).asString();
        r.completed = q.field(4).asString();
        r.received = q.field(5).asString();
        r.tranid = q.field(6).asInt64();
        row(std::move(r));
    }
}

} // namespace stock
