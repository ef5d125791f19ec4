#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace data {
class Connection;
}

/**
 * The database side of a new policy: its number taken from the branch's
 * member counter and its member row. The new-member form's save runs them.
 */
namespace members::newpolicy {

/** What the text of the number box reads until the operator types a number. */
inline constexpr const char* AutoAllocate = "Auto Allocate";
/** The policy kind that takes the "F" form in the hospital group's database. */
inline constexpr const char* FuneralKind = "Funeral";

/** How new numbers are shaped: 8 digits, or in the hospital group's database 11, with "F" for a funeral policy. */
struct NumberForm
{
    bool hospitalDatabase = false;
    bool funeral = false;
};

/**
 * Takes the policy's number from the member counter of the branch: the
 * lowest number from 7 below the counter upwards that no `lededata` row
 * holds, shaped by `form`, the counter written back as that number plus one
 * (11 digits in the hospital group's database). `use` runs with the number
 * while the counter's row is still locked: the checks that may still stop
 * the save and the insert of the member row go there, so that no other
 * workstation finds the number free before its row exists. When `use`
 * throws, the counter is left as it was and the exception passes on.
 * Throws data::MissingBranchRow for a branch without a row and
 * data::DatabaseError for a counter that is not a number.
 */
QString allocateMemberNumber(data::Connection& db, const QString& branch, NumberForm form,
                             const std::function<void(const QString& number)>& use);

/** A typed number with "0" put in front until it has at least 8 characters. */
QString paddedMemberNumber(const QString& typed);

/** Whether a `lededata` row holds this member number. */
bool memberNumberUsed(data::Connection& db, const QString& lidno);

/** The member number of the first `lededata` row holding exactly this identity number, any status. */
std::optional<QString> policyWithId(data::Connection& db, const QString& id);

/** The values of the member row of a new policy, as the form gives them. */
struct MemberRow
{
    QString lidno, sur, ini, shortname;
    int orgid = 0, lidtipe = 0, troustat = 0, sex = 0, taal = 0, betmet = 0;
    QDate gebdat, joinDate;
    QString pobox, street, city, zip;
    QString physline1, physline2, physline3, physcode;
    QString idno, telh, telw, opmaak, email, recruiter;
    QString benefname, benefid, benefrelation, branch;
    int premium = 0, coveramount = 0, insurercontr = 0;
};

/**
 * Inserts the member row of a new policy: status "3" (Active), paid until,
 * claim and status dates at the join date, the premium also as initial and
 * additional premium, the counters and older fields "0" and the recruitment
 * time the server's.
 */
void insertMemberRow(data::Connection& db, const MemberRow& row);

} // namespace members::newpolicy
