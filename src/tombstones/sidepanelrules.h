#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace tombstones {

/** The whole months between two dates, either way round: the days apart over 30.4375, truncated. */
int WholeMonthsBetween(const QDate& from, const QDate& to);

/** The join date as "dd/mm/yyyy", then " 6 Years , 2 Months" to the last status change. */
QString MembershipSpan(const QDate& joined, const QDate& statusDate);

/** A member status code in words ("3" "Active" ... "9" "Suspended"); none for any other code. */
std::optional<QString> PolicyStatusWord(const QString& code);

/** What "More Info" shows of the order's policy. */
struct PolicyInformation
{
    /** The join date and span; empty when the policy number finds no member record. */
    QString joined;
    /** The status in words; empty without a member record, none (the label keeps its text) for an unknown code. */
    std::optional<QString> status;
    /** Every dependant, and those "ACTIVE" or "RE-JOINED". */
    int dependants = 0, activeDependants = 0;
    /**
     * The first four dependants with a 13-character ID who hold a policy of
     * status 3, 8 or 9 themselves: "lidno status surname initials".
     */
    QStringList inForce;
};

/**
 * The policy number an order's `ismemb` holds: the member number of an
 * order made from a claim; empty for the marks "Y" and "N" of an order made
 * on the screen, which name no policy.
 */
QString PolicyNumberOf(const QString& ismemb);

/** Reads the policy information of a policy number from the member and dependant records; none for an empty number. */
PolicyInformation ReadPolicyInformation(data::Connection& db, const QString& lidno);

} // namespace tombstones
