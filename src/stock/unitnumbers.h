#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace stock {

/** The most units an intake numbers at a time. */
inline constexpr int MostUnitsAtOnce = 6;

/** "vlmg", the counter with at least three digits, "/" and the year less 2000: 42 in 2018 is "vlmg042/18". */
QString UnitNumber(qint64 counter, int year);

/**
 * The counter part of a unit number: every digit between the four-letter
 * prefix and "/" (or the end), so that from 1000 on the whole counter is
 * read. Throws ui::NotWholeNumber, the standard conversion message quoting
 * that part, when it is not all digits or beyond 64 bits.
 */
qint64 UnitCounterPart(const QString& number);

/**
 * The numbers of the next count units (at most MostUnitsAtOnce) from the
 * company-wide counter `nextstock` of "Head Office", in the year of today.
 * Reads only: two intakes proposed at once are given the same numbers.
 */
QStringList ProposeUnitNumbers(data::Connection& db, int count, const QDate& today);

/**
 * After an intake is saved with lastSaved as its last unit number: raises
 * `nextstock` to one past its counter part when that is above the stored
 * counter, with the counter's row held (TakeBranchCounter), so that two
 * intakes committed at once leave the higher. A lower number leaves the
 * counter as it is. Returns the counter as left.
 */
qint64 CommitUnitNumber(data::Connection& db, const QString& lastSaved);

} // namespace stock
