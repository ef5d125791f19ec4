#include "members/policyondate.h"

#include "members/memberrules.h"

#include <QStringView>

namespace members {

namespace {

/** A plan's cover, and its cover when paid as "Pensioners" (null: the same). */
struct PlanCoverRow
{
    const char16_t* description;
    const char16_t* cover;
    const char16_t* pensionerCover;
};

// The descriptions as the code table stores them for the insurer: the
// report finds a plan's cover by its text.
constexpr PlanCoverRow PlanCovers[] = {
    {u"AA Plan A Economy", u"6000", u"5000"},
    {u"BB Plan B Luxury", u"11000", u"10000"},
    {u"CC Plan C Pensioner", u"4000", u"3000"},
    {u"DD Plan D Old Age", u"3000", u"2000"},
    {u"Express", u"3000", nullptr},
    {u"EE Plan E Executive", u"6000", nullptr},
    {u"AF Single Economy", u"6000", nullptr},
    {u"GG Plan G Golden", u"11000", nullptr},
    {u"1F Plan A Economy", u"5000", nullptr},
    {u"A1 Plan A Economy", u"5000", nullptr},
    {u"AF Family Economy", u"5000", nullptr},
    {u"AF Plan A Economy", u"5000", nullptr},
    {u"Economy AU", u"5000", nullptr},
    {u"Economy Single AU", u"5000", nullptr},
    {u"H1 Plan A Ombrith", u"5000", nullptr},
    {u"IH Plan A Ombrith", u"5000", nullptr},
    {u"2F Plan B Luxury", u"10000", nullptr},
    {u"2H Plan B Ombrith", u"10000", nullptr},
    {u"2I Plan B Pelvane", u"10000", nullptr},
    {u"B2 Plan B Luxury", u"10000", nullptr},
    {u"BF Family Luxury", u"10000", nullptr},
    {u"BF Plan B Luxury", u"10000", nullptr},
    {u"BF Single Luxury", u"10000", nullptr},
    {u"H2 Plan B Ombrith", u"10000", nullptr},
    {u"I2 Plan B Pelvane", u"10000", nullptr},
    {u"I8 Plan F", u"10000", nullptr},
    {u"Luxury Fixed", u"10000", nullptr},
    {u"Luxury AU", u"10000", nullptr},
    {u"Luxury Single AU", u"10000", nullptr},
    {u"Plan F \u2013 Fixed", u"10000", nullptr}, // an en dash, as stored
    {u"3F Plan C Pensioner", u"3000", nullptr},
    {u"3H Plan C Ombrith", u"3000", nullptr},
    {u"C3 Plan C Pensioner", u"3000", nullptr},
    {u"Pensioner Single AU", u"3000", nullptr},
    {u"D4 Plan D Old Age", u"2000", nullptr},
    {u"Vintage AU", u"2000", nullptr},
    {u"1B Luxury Plan", u"8000", nullptr},
    {u"2B Luxury Plan", u"8000", nullptr},
    {u"C24 Pensioners", u"4000", nullptr},
};

/** The description of payment method "10". */
constexpr char16_t PensionersPayment[] = u"Pensioners";

} // namespace

const PastMovement* EarliestAfter(std::span<const PastMovement> newestFirst, const QDateTime& moment)
{
    const PastMovement* found = nullptr;
    // A day starts after the moment only when it is a later day: compared by
    // their dates, without the time zone's rules for each movement.
    const QDate momentDay = moment.isValid() ? moment.date() : QDate();
    for (const PastMovement& m : newestFirst)
        if (m.date > momentDay)
            found = &m;
    return found;
}

bool DependantOnPolicyAt(const PastDependant& d, const QDateTime& moment)
{
    const QDate since = d.statusDate.isValid() ? d.statusDate : QDate(1899, 12, 30);
    const bool onIt = d.status == QLatin1String(word::FullyPaidUp) || d.status == QLatin1String(word::Active)
        || d.status == QLatin1String(word::ReJoined);
    if (!moment.isValid()) // every moment is later than none
        return !onIt;
    // The start of the status day against the moment, as the workstation's
    // clock reads both: compared by day and time of day, with no look at
    // the time zone's rules for each dependant.
    const QDate day = moment.date();
    const bool before = since < day || (since == day && moment.time() > QTime(0, 0));
    return onIt ? before : since > day;
}

QDate ClaimsCutOff()
{
    return QDate(2015, 9, 30);
}

PolicyOnDate RebuildOnDate(const PolicyPast& p, const QDateTime& moment)
{
    PolicyOnDate on;
    // The set of the imports, "4" included: a fully paid-up policy is in force.
    if (policyInForceForImport(p.status))
        on.path = p.statusMoves.empty() ? OnDatePath::Unchanged : OnDatePath::Changed;
    else if (p.status == QLatin1String(status::Cancelled) || p.status == QLatin1String(status::Deceased))
        on.path = OnDatePath::Ended;
    else
        return on;

    const PastMovement* plan = EarliestAfter(p.planMoves, moment);
    const PastMovement* status = EarliestAfter(p.statusMoves, moment);
    on.plan = plan ? plan->prev : p.plan;
    switch (on.path) {
    case OnDatePath::Unchanged:
        on.status = p.status;
        on.premium = plan ? plan->premium : p.premium;
        break;
    case OnDatePath::Changed:
        // Without a change after the moment the policy held today's status then.
        on.status = status ? status->prev : p.status;
        on.premium = !p.planMoves.empty() ? p.planMoves.back().premium : p.statusMoves.back().premium;
        break;
    case OnDatePath::Ended:
        on.status = status ? status->prev : QStringLiteral("0");
        on.premium = plan ? plan->premium : status ? status->premium : p.premium;
        break;
    case OnDatePath::Never:
        break;
    }
    on.inForce = policyInForceForImport(on.status);

    if (on.path == OnDatePath::Changed) {
        on.dependants = p.storedDependants;
    } else {
        int counted = 0;
        for (const PastDependant& d : p.dependants)
            counted += DependantOnPolicyAt(d, moment) ? 1 : 0;
        on.dependants = QString::number(counted);
    }
    on.claims = on.path == OnDatePath::Unchanged ? p.claims : p.claimsBefore;
    return on;
}

QString InForceStatusWord(const QString& code)
{
    if (code == QLatin1String(status::Active))
        return QString::fromLatin1(word::Active);
    if (code == QLatin1String(status::FullyPaidUp))
        return QString::fromLatin1(word::FullyPaidUp);
    if (code == QLatin1String(status::ReJoined))
        return QString::fromLatin1(word::ReJoined);
    if (code == QLatin1String(status::Suspended))
        return QString::fromLatin1(word::Suspended);
    return {};
}

QString PlanCover(const QString& planDescription, const QString& paymentDescription)
{
    for (const PlanCoverRow& row : PlanCovers) {
        if (planDescription != QStringView(row.description))
            continue;
        const bool pensioner = row.pensionerCover && paymentDescription == QStringView(PensionersPayment);
        return QStringView(pensioner ? row.pensionerCover : row.cover).toString();
    }
    return QString(24, QLatin1Char('0'));
}

} // namespace members
