#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace members::idnumber {

/**
 * True when the text is 13 digits whose last digit is the check digit of the
 * first twelve (the Luhn algorithm over the thirteen digits). Any other text,
 * the empty text, other lengths and texts holding a non-digit, fails.
 */
bool checkDigitValid(const QString& id);

/** True when the text is made of digits only (the empty text included). */
bool allDigits(const QString& text);

/**
 * The date of birth of a policy holder from the first six digits: day d5 d6,
 * month d3 d4, year "19" d1 d2, always in the 1900s. nullopt when the text has
 * fewer than six digits there or the date does not exist (31 April).
 */
std::optional<QDate> memberBirthDate(const QString& id);

/**
 * The same date read as the member screens read it: throws std::runtime_error
 * with the standard conversion message ("'31/04/1985' is not a valid date")
 * when it does not exist, so that the screen's action ends there.
 */
QDate memberBirthDateOrThrow(const QString& id);

/**
 * The date of birth of a dependant: day d5 d6, month d3 d4, two-digit year
 * d1 d2 in the 1900s, or in the 2000s when today's year minus 19 d1 d2 is 100
 * or more (in 2018 "10..." is 2010 and "20..." is 1920). nullopt when the text
 * has fewer than six characters, they are not digits, or the date does not
 * exist in the century chosen.
 */
std::optional<QDate> dependantBirthDate(const QString& id, const QDate& today);

/**
 * The age shown beside a number on the member screens: the form " 45.54"
 * of the dependants grid (members::dependantAgeText), "ddd.d" above 100.
 */
QString ageText(const QDate& birth, const QDate& today);

} // namespace members::idnumber
