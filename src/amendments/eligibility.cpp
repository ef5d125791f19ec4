/*
 * Works out the age and date rules for an application: whether it needs an override, a person's
 * fractional age, the first deduction date and the join date. The results depend only on the
 * arguments; today's date is passed in, so nothing here reads the clock or keeps state between
 * calls.
 */
#include "amendments/eligibility.h"

#include <QStringList>

namespace amendments {

namespace {

bool planIn(const QString& plan, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (plan == QLatin1String(n))
            return true;
    return false;
}

/** The age limit a plan sets, rules 2 to 7: the strictest of the three that apply. */
double ageLimit(const QString& plan)
{
    if (planIn(plan, {"Economy", "Luxury"}))
        return 64;
    if (plan == QLatin1String("Pensioner"))
        return 74;
    return 84;
}

} // namespace

bool NeedsOverride(const EligibilityCase& c)
{
    if (c.inForce)
        return true;
    const double limit = ageLimit(c.plan);
    for (double age : c.dependantAges)
        if (age > limit)
            return true;
    if (c.mainAge > limit)
        return true;
    if (c.plan == QLatin1String("Express")) {
        // Ages carry a fraction, so 29.5 is already over 29 and needs the override. Whoever gets
        // past this test is 29 at most, and a named first dependant then decides alone.
        if (c.mainAge > 29)
            return true;
        if (c.mainAge < 30 && !c.firstDependantName.isEmpty())
            return true;
    }
    return false;
}

double AgeInYears(const QDate& birth, const QDate& today)
{
    return double(birth.daysTo(today)) / 365.25;
}

QDate FirstDeductionDate(const QString& paymentMethod, const QDate& today)
{
    const int lastDay = paymentMethod == QLatin1String("Stop Order") ? 9 : 8;
    const QDate first(today.year(), today.month(), 1);
    return today.day() <= lastDay ? first : first.addMonths(1);
}

QDate DeclaredJoinDate(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    return today.day() >= 16 ? first.addMonths(1) : first;
}

} // namespace amendments
