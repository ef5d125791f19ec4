#pragma once

#include <QString>

#include <optional>

namespace amendments {

/** The age from which a dependant is not added: "Dependent too old !". */
inline constexpr int TooOldToAdd = 64;
/** The age above which a child is added only with proof of being a student. */
inline constexpr int ChildWithoutProof = 20;

/**
 * The year of birth of a dependant's identity number, by its first two
 * characters: the 1900s when that year in the 2000s would still lie ahead
 * of the current year, else the 2000s ("05" is 2005 in 2026, "64" 1964).
 * Nothing when the two are not digits or the number is shorter.
 */
std::optional<int> BirthYearOf(const QString& idno, int currentYear);

/** The age by years: the current year less the year of birth; nothing without a year of birth. */
std::optional<int> AgeByYearsOf(const QString& idno, int currentYear);

/** Whether a child's number is read for its age: six characters at least, the first two digits. */
bool ChildIdReadable(const QString& idno);

/** The premium of one more child: free while fewer than seven active children are on the policy. */
QString ChildPremium(int activeChildren);

/** The premium of one more spouse: "0" while at most one active spouse is on the policy, else "ERR". */
QString SpousePremium(int activeSpouses);

/** The deduction days a debit order takes ("1", "15", "25"), as typed. */
bool IsDeductionDay(const QString& day);

/**
 * The row id of a dependant entry of the amendment screen's lists (names,
 * relationship word, id, one blank between each): the digits of its last
 * word, so that digits in a name never make another dependant's id; 0 when
 * it has none.
 */
qint64 DependantIdOf(const QString& entry);

} // namespace amendments
