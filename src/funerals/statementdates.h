#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace funerals {

/**
 * The date and moment texts every funeral statement writes: year, month and
 * day as plain numbers joined by "/", hours, minutes (and seconds) joined by
 * ":", nothing padded with zeros. 5 March 2016 at 09:05:07 is "2016/3/5",
 * "2016/3/5 9:5" and "2016/3/5 9:5:7". The columns that are dates of the
 * database are bound as dates instead (see arrangementcolumns.h).
 */
QString statementDate(const QDate& date);
QString statementMoment(const QDateTime& moment);
QString statementMomentWithSeconds(const QDateTime& moment);

} // namespace funerals
