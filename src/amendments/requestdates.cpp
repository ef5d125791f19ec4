#include "amendments/requestdates.h"

#include "data/query.h"

namespace amendments {

QDate DefaultStartDate(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    return today.day() <= 15 ? first : first.addMonths(1);
}

QDate FirstOfNextMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1).addMonths(1);
}

QDate PlanChangeDate(const QDate& paidTo)
{
    return paidTo.day() == 1 ? paidTo : paidTo.addDays(1);
}

QDate PensionChangeDate(const QDate& today)
{
    return today.addMonths(today.day() > 7 ? 3 : 2);
}

QDate DebitOrderCheckDate(const QDate& today)
{
    return today.day() > 16 ? today.addMonths(1) : today;
}

QDate StopOrderChangeDate(data::Connection& db, const QDate& today)
{
    data::Query q(db, "SELECT cutdate FROM cutdate WHERE whatcut = 'Stop' AND cutdate > :today "
                      "ORDER BY cutdate LIMIT 1");
    q.bind("today", today);
    q.open();
    return FirstOfNextMonth(q.eof() ? today : q.field("cutdate").asDate());
}

QString YearMonth(const QDate& d)
{
    return QString::number(d.year()) + QLatin1Char('-') + QString::number(d.month());
}

} // namespace amendments
