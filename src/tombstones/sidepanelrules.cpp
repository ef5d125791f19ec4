/*
 * Works out what the screen shows about the policy behind an order. PolicyNumberOf turns the
 * order's mark into a policy number, and ReadPolicyInformation looks that number up in lededata
 * and walks its dependants in afhank. The smaller functions word the membership span and the
 * status, and need no database.
 */
#include "tombstones/sidepanelrules.h"

#include "data/data.h"

#include <cmath>
#include <cstdlib>

namespace tombstones {

namespace {

constexpr double DaysInMonth = 30.4375;
constexpr int DependantLines = 4;

} // namespace

int WholeMonthsBetween(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    // Truncated, so a plain year falls just short: 365 / 30.4375 is 11.99 and gives 11 months,
    // while 366 days give 12.
    return int(std::trunc(double(std::llabs(from.daysTo(to))) / DaysInMonth));
}

QString MembershipSpan(const QDate& joined, const QDate& statusDate)
{
    // 74 months read as "6 Years , 2 Months". With an invalid date the span is 0 years and 0
    // months.
    const int months = WholeMonthsBetween(joined, statusDate);
    return joined.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + QString::number(months / 12)
           + QStringLiteral(" Years , ") + QString::number(months % 12) + QStringLiteral(" Months");
}

std::optional<QString> PolicyStatusWord(const QString& code)
{
    static const std::pair<const char*, const char*> Words[] = {
        {"3", "Active"}, {"4", "Fully Paid Up"}, {"6", "Cancelled"}, {"7", "Deceased"}, {"8", "Re-Joined"},
        {"9", "Suspended"}};
    for (const auto& [c, word] : Words)
        if (code == QLatin1String(c))
            return QString::fromLatin1(word);
    return std::nullopt;
}

QString PolicyNumberOf(const QString& ismemb)
{
    const QString mark = ismemb.trimmed().toUpper();
    return mark == QLatin1String("Y") || mark == QLatin1String("N") ? QString() : ismemb.trimmed();
}

PolicyInformation ReadPolicyInformation(data::Connection& db, const QString& lidno)
{
    PolicyInformation info;
    if (lidno.isEmpty()) {
        // An empty text, not none: it clears the label, where none would leave the old status
        // standing.
        info.status = QString();
        return info;
    }
    data::Query member(db, QStringLiteral("SELECT lidno, joindat, DataDr, status FROM lededata WHERE lidno = :lidno "
                                          "ORDER BY tranid LIMIT 1"));
    member.bind("lidno", lidno).open();
    if (member.eof()) {
        info.status = QString();
        return info;
    }
    info.joined = MembershipSpan(member.field("joindat").asDate(), member.field("DataDr").asDate());
    info.status = PolicyStatusWord(member.field("status").asString());

    data::Query dependants(db, QStringLiteral("SELECT idno, status FROM afhank WHERE lidno = :lidno ORDER BY tranid"));
    dependants.bind("lidno", member.field("lidno").asString()).open();
    for (data::Query& d : dependants.rows()) {
        ++info.dependants;
        const QString state = d.field("status").asString().toUpper();
        if (state == QLatin1String("ACTIVE") || state == QLatin1String("RE-JOINED"))
            ++info.activeDependants;
        const QString idno = d.field("idno").asString();
        // Comes after the counting, so dependants beyond the fourth line still count but cost no
        // further query.
        if (idno.size() != 13 || info.inForce.size() >= DependantLines)
            continue;
        data::Query own(db, QStringLiteral("SELECT Lidno, sur, ini, status FROM lededata WHERE idno = :idno "
                                           "ORDER BY tranid LIMIT 1"));
        own.bind("idno", idno).open();
        if (own.eof())
            continue;
        const QString status = own.field("status").asString();
        // A dependant's own policy is listed only when active, re-joined or suspended; 4, 6 and 7
        // are passed over.
        if (status != QLatin1String("3") && status != QLatin1String("8") && status != QLatin1String("9"))
            continue;
        info.inForce << QStringList{own.field("Lidno").asString(), status, own.field("sur").asString(),
                                    own.field("ini").asString()}
                            .join(QLatin1Char(' '));
    }
    return info;
}

} // namespace tombstones
