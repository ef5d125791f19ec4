/*
 * Reads and writes the read-and-sign register and reads the audit rows of a period, each database
 * function running its own statement on the connection it is given and keeping nothing between
 * calls. A row starts unsigned in AddRegisterRow, SetRegisterSigned moves it between signed and
 * unsigned, and SignDateShown turns the stored text into what the screen shows. Unsigned is stored
 * as a date, UnsignedDate, and not as a null, so writers and reader have to agree on it.
 */
#include "office/readregister.h"

#include "data/query.h"

namespace office {

namespace {

/** Up to this year a stored sign date means "not signed". */
constexpr int LastUnsignedYear = 1980;

} // namespace

QString SignDateText(const QDate& day)
{
    // 7 March 2024 becomes "2024/3/7".
    return QStringLiteral("%1/%2/%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString SignDateShown(const QString& signdate)
{
    // Text that is no date leaves an invalid day and counts as unsigned, as does the 1970 of
    // UnsignedDate.
    const std::optional<QDateTime> stored = data::StoredDateTime(signdate);
    const QDate day = stored ? stored->date() : QDate();
    if (!day.isValid() || day.year() <= LastUnsignedYear)
        return QString();
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

std::vector<Employee> LoginEnabledOperators(data::Connection& db, EmployeeOrder order)
{
    // The tranid settles the order of operators who share a name, so the list comes out alike each
    // time.
    data::Query q(db, order == EmployeeOrder::ByName
                          ? QStringLiteral("SELECT `Name`, Branch FROM users WHERE LidNo LIKE '1%' ORDER BY `Name`, tranid")
                          : QStringLiteral("SELECT `Name`, Branch FROM users WHERE LidNo LIKE '1%' ORDER BY tranid"));
    q.open();
    std::vector<Employee> out;
    for (data::Query& r : q.rows())
        out.push_back({r.field("Name").asString(), r.field("Branch").asString()});
    return out;
}

std::vector<RegisterRow> RegisterRows(data::Connection& db, const char* table, const QString& employee)
{
    // A table name cannot be a bound parameter, so it goes into the statement as text, while the
    // employee's name is bound.
    data::Query q(db, QStringLiteral("SELECT tranid, date, description, signdate FROM %1 WHERE name = :name "
                                     "ORDER BY tranid")
                          .arg(QLatin1String(table)));
    q.bind("name", employee).open();
    std::vector<RegisterRow> out;
    for (data::Query& r : q.rows())
        out.push_back({r.field("tranid").asInt64(), r.field("date").asString(), r.field("description").asString(),
                       r.field("signdate").asString()});
    return out;
}

void AddRegisterRow(data::Connection& db, const char* table, const QString& employee, const QString& document)
{
    data::Query add(db, QStringLiteral("INSERT INTO %1 (name, date, description, hsign, signdate) "
                                       "VALUES (:name, NOW(), :description, 'N', :unsigned)")
                            .arg(QLatin1String(table)));
    add.bind("name", employee).bind("description", document).bind("unsigned", QString::fromLatin1(UnsignedDate));
    add.execSql();
}

void SetRegisterSigned(data::Connection& db, const char* table, qint64 tranid, const QDate& day)
{
    data::Query set(db, QStringLiteral("UPDATE %1 SET hsign = :sign, signdate = :day WHERE tranid = :id")
                            .arg(QLatin1String(table)));
    // hsign and signdate change together: a valid day writes "Y" and the day, an invalid one "N"
    // and UnsignedDate.
    set.bind("sign", day.isValid() ? QStringLiteral("Y") : QStringLiteral("N"))
        .bind("day", day.isValid() ? SignDateText(day) : QString::fromLatin1(UnsignedDate))
        .bind("id", tranid);
    set.execSql();
}

std::vector<LoggedRow> StoreLogRows(data::Connection& db, const QString& prefix, const QDate& from, const QDate& to,
                                    const QString& user)
{
    // LIKE under the table's case-blind collation: "OP Opened" begins with "op ".
    // The prefixes are fixed texts without wildcards.
    QString sql = QStringLiteral("SELECT `User`, `Date`, Description FROM accesslog "
                                 "WHERE Description LIKE :pattern AND `Date` >= :from AND `Date` < :after");
    // This clause and the binding further down hang on the same test, so :user is bound exactly
    // when the statement contains it.
    if (!user.isEmpty())
        sql += QStringLiteral(" AND `User` = :user");
    sql += QStringLiteral(" ORDER BY tranid");
    data::Query q(db, sql);
    // With both days 5 March the range runs from 5 March 00:00 up to 6 March 00:00; a last day
    // before the first finds nothing.
    q.bind("pattern", prefix + QLatin1Char('%'))
        .bind("from", QDateTime(from, QTime(0, 0)))
        .bind("after", QDateTime(to.addDays(1), QTime(0, 0)));
    if (!user.isEmpty())
        q.bind("user", user);
    q.open();
    std::vector<LoggedRow> out;
    for (data::Query& r : q.rows())
        out.push_back({r.field("User").asString(), r.field("Date").asDateTime(), r.field("Description").asString()});
    return out;
}

} // namespace office
