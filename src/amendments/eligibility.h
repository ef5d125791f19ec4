#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace amendments {

/** What decides whether an advice-flow application may go to the pad without a head-office override. */
struct EligibilityCase
{
    double mainAge = 0;                 ///< years of 365.25 days; 0 when the number is too short
    std::vector<double> dependantAges;  ///< the shown rows with a number; other rows count as 0
    QString plan;                       ///< "Economy", "Luxury", "Express", "Pensioner", "OldAge" or another
    bool inForce = false;               ///< the applicant's number is on a policy in force
    QString firstDependantName;         ///< first names of dependant row 1
};

/**
 * Whether the application needs an override number: an applicant already
 * insured, or an age the plan does not take ("older" is strictly more).
 * "Express" covers a single applicant up to 29; "OldAge" only stops at 84.
 */
bool NeedsOverride(const EligibilityCase& c);

/** An age in years of 365.25 days, with its fraction, from a birth date to today. */
double AgeInYears(const QDate& birth, const QDate& today);

/**
 * The first deduction of a new authority: the first of this month while a
 * stop order is captured up to the 9th, a debit order up to the 8th; later
 * the first of next month. Other methods take the debit-order rule.
 */
QDate FirstDeductionDate(const QString& paymentMethod, const QDate& today);

/** The join date once the declaration is accepted: the first of next month from the 16th, else of this month. */
QDate DeclaredJoinDate(const QDate& today);

} // namespace amendments
