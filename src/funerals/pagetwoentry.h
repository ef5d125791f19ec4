#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace funerals {

/**
 * The rules page 2 is prepared by when the transport page is left: the
 * coffin options offered with a coffin, the mortuary days and their rate,
 * the deceased's birth date and age from the identity number, and the
 * after-hours intake fee.
 */

/**
 * The coffin options every branch offers with a coffin after those found
 * in stock, by the coffin's text without regard to letter case; none for a
 * coffin without fixed options.
 */
QStringList fixedCoffinOptions(const QString& coffin);

/** The stock coffins a stored arrangement's coffin may have been, by its type. */
struct StoredCoffinOptions
{
    QStringList options;
    /** The plain deal's one option is open to choose even where the coffin list is closed. */
    bool enablesList = false;
};

/**
 * The stock coffin names offered with an opened arrangement's coffin after
 * those found in stock, by the coffin's text without regard to letter
 * case, each once; none for a coffin of no listed type.
 */
StoredCoffinOptions storedCoffinOptions(const QString& coffin);

/** The mortuary days of the legs to and from the mortuary: the whole days between their dates, plus 1. */
int mortuaryDays(const QDate& toMortuary, const QDate& toHome);

/** The mortuary's rate in rands a day by the deceased's age in whole years: 25 under 8, 35 to 14, 45 above. */
int mortuaryRate(int age);

/** The mortuary cost of the days at the rate of the age, whole rands followed by ".00" ("225.00"). */
QString mortuaryCost(int days, int age);

/**
 * The birth date in the first six characters of an identity number (year
 * within the century, month, day), in the century that puts it on or
 * before today: "180101" is 1 January 2018 in 2024, "300101" is 1930.
 * Characters that form no date throw std::runtime_error with the standard
 * conversion message ("'31/04/1985' is not a valid date").
 */
QDate birthDateFromId(const QString& id, const QDate& today);

/** Whole years of 365.25 days from the birth date to today. */
int ageInYears(const QDate& birth, const QDate& today);

/** The after-hours intake fee that a body brought in after hours is charged. */
inline const QString kAfterHoursIntakeFee = QStringLiteral("350.00");

/**
 * A body first scanned after hours: Monday to Friday from 17:00 or before
 * 07:00, Saturday from 14:00 or before 07:00, or on a Sunday.
 */
bool afterHoursIntake(const QDateTime& scanned);

} // namespace funerals
