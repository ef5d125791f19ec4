#include "stock/unitnumbers.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "ui/wholenumber.h"

#include <algorithm>

namespace stock {

QString UnitNumber(qint64 counter, int year)
{
    return QStringLiteral("vlmg%1/%2").arg(counter, 3, 10, QLatin1Char('0')).arg(year - 2000);
}

qint64 UnitCounterPart(const QString& number)
{
    const qsizetype slash = number.indexOf(QLatin1Char('/'), 4);
    const QString part = number.mid(4, slash < 0 ? -1 : slash - 4);
    // Digits only: no sign and no blanks in a unit number.
    if (!std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }))
        throw ui::NotWholeNumber(part);
    return ui::wholeNumber64(part);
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
