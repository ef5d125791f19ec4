#include "stock/unitnumbers.h"

#include "data/branchcounter.h"
#include "data/data.h"

#include <algorithm>
#include <stdexcept>

namespace stock {

QString UnitNumber(qint64 counter, int year)
{
    return QStringLiteral("vlmg%1/%2").arg(counter, 3, 10, QLatin1Char('0')).arg(year - 2000);
}

qint64 UnitCounterPart(const QString& number)
{
    const qsizetype slash = number.indexOf(QLatin1Char('/'), 4);
    const QString part = number.mid(4, slash < 0 ? -1 : slash - 4);
    bool ok = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
    const qint64 n = ok ? part.toLongLong(&ok) : 0;
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(part).toStdString());
    return n;
}

QStringList ProposeUnitNumbers(data::Connection& db, int count, const QDate& today)
{
    data::Query q(db, QStringLiteral("SELECT nextstock FROM branch WHERE branchname = :b"));
    q.bind("b", QString::fromLatin1(data::HeadOffice)).open();
    // An empty counter counts as 0, as the taker counts it.
    const qint64 next = q.eof() ? 0 : q.field("nextstock").asInt64();
    QStringList numbers;
    for (int k = 0; k < std::clamp(count, 0, MostUnitsAtOnce); ++k)
        numbers << UnitNumber(next + k, today.year());
    return numbers;
}

qint64 CommitUnitNumber(data::Connection& db, const QString& lastSaved)
{
    const qint64 n = UnitCounterPart(lastSaved);
    data::CounterProbe probe;
    // The counter is written back as the chosen number plus one: the higher
    // of what it holds and n + 1.
    probe.choose = [n](qint64 stored) { return std::max(stored - 1, n); };
    return data::TakeBranchCounter(db, data::BranchCounter::nextstock, QString::fromLatin1(data::HeadOffice), probe) +
           1;
}

} // namespace stock
