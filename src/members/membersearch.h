#pragma once

#include <QString>

#include <vector>

namespace data {
class Connection;
}

namespace members::search {

/** The most rows the member search lists. */
inline constexpr int MaxRows = 100;
/** The first column of a queued application's row. */
inline constexpr const char* ImportQueue = "Import Queue";

/** The texts of the search boxes. */
struct Boxes
{
    QString id = {}; ///< `SearchId`
    QString surname = {}; ///< `SearchSur`
    QString initials = {}; ///< `SearchIni`
    QString bank = {}; ///< `SearchBank`
    QString salary = {}; ///< `SearchSal`
    QString memberNo = {}; ///< `SearchMemno`
};

/** Which policy query runs. */
enum class By { Nothing, Id, Surname, Bank, Salary, MemberNo };

/**
 * The box that decides: the last non-empty one in the order identity
 * number, surname, bank account, salary number, member number. The
 * initials go with the surname and decide nothing alone.
 */
By chooseQuery(const Boxes& boxes);

/** A member number padded with leading "0" to at least 8 characters. */
QString padMemberNumber(const QString& text);

/**
 * A begins-with pattern for LIKE ... ESCAPE '!': the text with "!", "%" and
 * "_" escaped, so that each matches itself, followed by "%".
 */
QString beginsWithPattern(const QString& text);

/** One row of the result grid, as its six columns show it. */
struct Row
{
    QString memberNo = {}; ///< "Member No"; "Import Queue" for an application
    QString surname = {}; ///< "Surname"
    QString initials = {}; ///< "Initials" (an applicant's first names)
    QString status;    ///< "Status": code group 10 text, or a dependant's word
    QString policy;    ///< "Policy": code group 33 text of the plan
    QString rowId;     ///< "Id": the policy row's `tranid`; empty for other rows
};

/**
 * The search: the policies of the deciding box, then, when the identity
 * number box is not empty, the dependants and the queued applications
 * ("Waiting", "Busy") whose number begins with it; at most 100 rows in all,
 * each kind in the server's order. Typed text is bound and matched as
 * typed ("%" and "_" are no wildcards). An operator locked to a branch
 * (`userLock` longer than 2 characters) sees only that branch's policies,
 * the dependants of its policies and its branch's applications.
 */
std::vector<Row> run(data::Connection& db, const Boxes& boxes, const QString& userLock);

} // namespace members::search
