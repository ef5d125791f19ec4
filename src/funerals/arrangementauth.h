#pragma once
// The arrangement's authorisation numbers and their cancellation, as
// statements that two workstations at once cannot both win.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace data {
class Connection;
}

namespace funerals {

/** A regular authorisation number: "hof", the sequence number, "/", the year less 2000 ("hof127/18"). */
QString regularAuthorisationNumber(qint64 sequence, const QDate& today);

/**
 * Takes a regular number from the "Head Office" counter `nextfunauth` while
 * its row is locked: from the counter (at least 1) the first sequence
 * number that no arrangement has saved in this year's form ("hof" or
 * "HOF"), never one below the counter, which may be shown elsewhere and not
 * saved yet. From 1 to 9 January a number above 50 belongs to last year's
 * run: the search starts again from 1. The counter is left at the number
 * plus one. Writes nothing to `funeral`.
 */
QString TakeFuneralAuthorisationNumber(data::Connection& db, const QDate& today);

/**
 * The after-hours number of the moment: "AH" and day, month, four-digit
 * year, hour and minute as plain numbers ("AH532018197" for 5 March 2018
 * at 19:07); empty on a weekday before 18:00.
 */
QString afterHoursAuthorisationNumber(const QDateTime& now);

/** What a cancellation found. */
struct AuthorisationCancelled
{
    /** This statement set `authcan`: the arrangement was not cancelled before. */
    bool cancelled = false;
    /** ...and its items had been taken out of stock (`stockdone` "Y"), so they go back. */
    bool stockTaken = false;
};

/**
 * Cancels the arrangement's authorisation by one statement that sets
 * `authcan` "Y", `authcanwho`, `authcanwhen` (the server's time) and
 * `authcanres` only where `authcan` is not "Y" yet: of two cancels at once
 * one changes the row, and only that one gives the stock back.
 */
AuthorisationCancelled CancelFuneralAuthorisation(data::Connection& db, qint64 arrangement, const QString& user,
                                                  const QString& reason);

} // namespace funerals
