#pragma once
// The read-and-sign registers (`opsread` of the procedures, `insread` of the
// instructions and training manuals) and the stores' audit rows of a
// period: who was given which document to read, whether they signed, and
// what the stores recorded.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace data {
class Connection;
}

namespace office {

/** The `signdate` of an unsigned register row. */
inline constexpr char UnsignedDate[] = "1970/01/01";

/** A signing day as a register row stores it: year, month and day joined by "/" without leading zeros. */
QString SignDateText(const QDate& day);

/**
 * A register row's sign date as the register shows it: "dd/mm/yyyy" when
 * the stored text is a date after the year 1980, else empty (unsigned).
 */
QString SignDateShown(const QString& signdate);

/** An operator as the register lists one. */
struct Employee
{
    QString name, branch;
};

/** How the operators come. */
enum class EmployeeOrder { ByName, AsStored };

/** The operators whose login is enabled (their rights string begins with "1"). */
std::vector<Employee> LoginEnabledOperators(data::Connection& db, EmployeeOrder order);

/** One register row. */
struct RegisterRow
{
    qint64 tranid = 0;
    QString date; ///< as the database writes it
    QString description;
    QString signdate; ///< as stored
};

/**
 * The register's rows of one employee in the order they were added. The
 * table is "opsread" or "insread": a fixed name, never input.
 */
std::vector<RegisterRow> RegisterRows(data::Connection& db, const char* table, const QString& employee);

/** Gives the employee a document to read: one new unsigned row, dated by the server. */
void AddRegisterRow(data::Connection& db, const char* table, const QString& employee, const QString& document);

/**
 * Signs the row on the day, or, without a day, unsigns it: one update of
 * the row by its key, so of two desks clicking the same row the later one
 * stands.
 */
void SetRegisterSigned(data::Connection& db, const char* table, qint64 tranid, const QDate& day);

/** One audit row of a store. */
struct LoggedRow
{
    QString user;
    QDateTime date;
    QString description;
};

/**
 * The audit rows whose description begins with the prefix in any letter
 * case, dated from the first day's start up to, not including, the start of
 * the day after the last (every second of both days counts), in the order
 * they were written; only the user's rows when one is given.
 */
std::vector<LoggedRow> StoreLogRows(data::Connection& db, const QString& prefix, const QDate& from, const QDate& to,
                                    const QString& user = {});

} // namespace office
