/*
 * Works out a vehicle's distance driven and its fuel economy from the `trip` table, and writes
 * nothing. For the distance, the database sums three date windows in one query. For the fuel, the
 * re-fuelling trips are read in order and each is linked to the next, whose litre text is trimmed,
 * parsed and divided into the distance. Litres and economy are whole hundredths, so no
 * floating-point rounding comes in. The functions share no state.
 */
#include "fleet/vehiclefigures.h"

#include "data/data.h"


namespace fleet {

KmDriven KmDrivenBack(data::Connection& db, const QString& registration, const QDate& today)
{
    // With 31 March as today, back(30) is 1 March at 00:00.
    const auto back = [&](int days) { return QDateTime(today.addDays(-days), QTime(0, 0)); };
    // A CASE without ELSE yields null, which SUM passes over; COALESCE turns the null sum of a
    // window without trips into 0.
    data::Query q(db, QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN timestart > :d30 THEN endkm - startkm END), 0) AS one, "
        "COALESCE(SUM(CASE WHEN timestart > :d60 AND timestart < :d30 THEN endkm - startkm END), 0) AS two, "
        "COALESCE(SUM(CASE WHEN timestart > :d90 AND timestart < :d60 THEN endkm - startkm END), 0) AS three "
        "FROM trip WHERE vehreg = :reg AND tripcan IS NULL AND endkm <> 0 AND timestart > :d90"));
    q.bind("reg", registration).bind("d30", back(30)).bind("d60", back(60)).bind("d90", back(90));
    q.open();
    const auto km = [&](const char* col) { return q.field(col).asString().toLongLong(); };
    return {km("one"), km("two"), km("three")};
}

QString FuelLitreText(const QString& stored)
{
    QString text = stored;
    // The order of the units matters: "45Lt" loses the t and then the L and gives "45", while
    // "45tL" loses only the L.
    for (const QChar unit : {u't', u'T', u'L', u'l'})
        if (text.endsWith(unit))
            text.chop(1);
    return text;
}

namespace {

bool asciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool asciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::optional<qint64> LitreHundredths(const QString& text)
{
    // Read by hand, not by an expression: the Fuel tab reads one a row. Blanks
    // and digits are the plain ones; any other character makes no number.
    const char16_t* at = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = at + text.size();
    while (at < end && asciiSpace(*at))
        ++at;
    qint64 whole = 0;
    int digits = 0;
    for (; at < end && asciiDigit(*at); ++at, ++digits)
        whole = whole * 10 + (*at - u'0');
    // At least one digit must stand before the point, so ".5" is refused, and leading zeros count
    // towards the nine.
    if (digits < 1 || digits > 9)
        return std::nullopt;
    qint64 hundredths = 0;
    if (at < end && (*at == u'.' || *at == u',')) {
        ++at;
        // The first decimal counts ten and the second one: "45.567" is 4500 + 50 + 6 = 4556. A
        // point with nothing after it is accepted.
        for (int place = 0; at < end && asciiDigit(*at); ++at, ++place)
            if (place < 2)
                hundredths += (*at - u'0') * (place == 0 ? 10 : 1);
    }
    while (at < end && asciiSpace(*at))
        ++at;
    if (at != end)
        return std::nullopt;
    return whole * 100 + hundredths;
}

QString FuelEconomyText(qint64 distance, qint64 litreHundredths)
{
    if (litreHundredths == 0)
        return {};
    // 350 km on 40 litres is 350 x 10000 / 4000 = 875, shown as "8.75"; the division drops any
    // remainder.
    const QString e = QString::number(distance * 10000 / litreHundredths);
    if (e.size() < 2 || e.size() > 5)
        return {};
    if (e.size() == 2)
        return QStringLiteral("0.") + e;
    return e.left(e.size() - 2) + QLatin1Char('.') + e.right(2);
}

std::vector<FuelLine> FuelLines(data::Connection& db, const QString& registration)
{
    // "Edit536" is the trip form's empty litre box as it was once stored: it
    // counts as a litre text, so a re-fuel trip with it is listed.
    data::Query q(db, QStringLiteral(
        "SELECT timestart, driver, fuell, startkm, endkm FROM trip "
        "WHERE vehreg = :reg AND tripcan IS NULL AND fuell IS NOT NULL AND fuell <> '' "
        "AND (reason = 'Re-Fuel' OR fuell <> 'Edit536' OR COALESCE(`2lit`, '') <> '') ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    std::vector<FuelLine> lines;
    for (data::Query& r : q.rows()) {
        // Each trip closes the row before it, so the rows must come in `tranid` order.
        if (!lines.empty())
            lines.back().endKm = r.field("startkm").asString();
        lines.push_back({r.field("timestart").isNull() ? QDate() : r.field("timestart").asDate(),
                         r.field("driver").asString(), FuelLitreText(r.field("fuell").asString()),
                         r.field("endkm").asString(), QString(), QString()});
    }
    // Written as `i + 1 < size` because `size() - 1` would wrap round on an empty list.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        FuelLine& line = lines[i];
        if (line.startKm.isEmpty() || line.endKm.isEmpty())
            continue;
        // The next fill's litres as a decimal: "40" is 40 litres, not 0.40.
        const std::optional<qint64> litres = LitreHundredths(lines[i + 1].litre);
        if (!litres)
            continue;
        line.economy = FuelEconomyText(line.endKm.toLongLong() - line.startKm.toLongLong(), *litres);
    }
    return lines;
}

} // namespace fleet
