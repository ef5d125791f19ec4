/*
 * Turns a list window and a given day into a pair of date-time bounds, leaving out the bound on a
 * side that stays open.
 */
#include "funerals/listwindows.h"

namespace funerals {

namespace {

// Each window runs from one minute after midnight to one minute before it.
QDateTime earlyOn(const QDate& day) { return QDateTime(day, QTime(0, 1)); }
QDateTime lateOn(const QDate& day) { return QDateTime(day, QTime(23, 59)); }

} // namespace

WindowBounds windowBounds(ListWindow window, const QDate& today)
{
    switch (window) {
    // With today as 10 March this gives 3 March 00:01 to 10 March 23:59.
    case ListWindow::LastWeek: return {earlyOn(today.addDays(-7)), lateOn(today)};
    case ListWindow::LastMonth: return {earlyOn(today.addDays(-30)), lateOn(today)};
    case ListWindow::AllPast: return {std::nullopt, lateOn(today)};
    case ListWindow::NextWeek: return {earlyOn(today), lateOn(today.addDays(7))};
    case ListWindow::NextMonth: return {lateOn(today), lateOn(today.addDays(30))};
    case ListWindow::AllFuture: return {earlyOn(today), std::nullopt};
    }
    // Reached only by a value outside the enum; neither side is then bounded.
    return {};
}

} // namespace funerals
