/*
 * Builds each text on the one before it, the moment on the date and the seconds on the moment, so
 * a change to the date's shape reaches all three.
 */
#include "funerals/statementdates.h"

namespace funerals {

QString statementDate(const QDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString statementMoment(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QStringLiteral("%1 %2:%3").arg(statementDate(moment.date())).arg(t.hour()).arg(t.minute());
}

QString statementMomentWithSeconds(const QDateTime& moment)
{
    return QStringLiteral("%1:%2").arg(statementMoment(moment)).arg(moment.time().second());
}

} // namespace funerals
