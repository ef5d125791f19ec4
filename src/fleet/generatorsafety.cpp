/*
 * Turns a generator's stored totals into two consumption lines, and rules on, records and words
 * its safety sign-offs. Both lines take their figures from totals(), which yields nothing unless
 * both are non-zero, so neither division can meet a zero. MaySignSafety decides without the
 * database, and SignSafety writes without asking it, so the rule has to be checked before the
 * write. SignOffLine and SignSafety share one length limit: an event's name too short to be shown
 * can still be replaced.
 */
#include "fleet/generatorsafety.h"

#include "data/data.h"
#include "platform/editionsettings.h"
#include "ui/wholenumber.h"

namespace fleet {

namespace {

/** A stored total as a whole number; nullopt when empty or "0" (no figures then). */
std::optional<qint64> totalOf(const QString& text, const char* what)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return std::nullopt;
    qint64 n = 0;
    try {
        n = ui::wholeNumber64(t);
    } catch (const ui::NotWholeNumber& e) {
        // A stored total's message names the figure it holds.
        throw data::DatabaseError(QStringLiteral("%1 (%2).").arg(QString::fromUtf8(e.what()), QLatin1String(what)));
    }
    // Catches zeros written otherwise, such as "00", which pass the text test above.
    return n == 0 ? std::nullopt : std::optional<qint64>(n);
}

struct Totals
{
    qint64 minutes = 0, litres = 0;
};

// Both texts are parsed before either is tested, so a malformed total throws even when the other
// is empty.
std::optional<Totals> totals(const QString& runmin, const QString& fuelingen)
{
    const std::optional<qint64> m = totalOf(runmin, "run minutes");
    const std::optional<qint64> l = totalOf(fuelingen, "litres");
    if (!m || !l)
        return std::nullopt;
    return Totals{*m, *l};
}

bool isYard(const QString& branch)
{
    return branch == QLatin1String("Workshop") || branch == QLatin1String("Head Office");
}

} // namespace

QString MinutesPerLitreLine(const QString& runmin, const QString& fuelingen)
{
    const std::optional<Totals> t = totals(runmin, fuelingen);
    if (!t)
        return {};
    // Whole-number arithmetic, cut and not rounded: 605 minutes on 100 litres leave 5, giving 5
    // hundredths, and the padding below makes that "6.05" instead of "6.5".
    const qint64 hundredths = (t->minutes % t->litres) * 100 / t->litres;
    return QStringLiteral("Minutes / Litre : %1.%2")
        .arg(t->minutes / t->litres)
        .arg(hundredths, 2, 10, QLatin1Char('0'));
}

QString LitresPerHourLine(const QString& runmin, const QString& fuelingen)
{
    const std::optional<Totals> t = totals(runmin, fuelingen);
    if (!t)
        return {};
    const double perHour = double(t->litres) / (double(t->minutes) / 60.0);
    // left(5) cuts without rounding: 20 litres in 180 minutes are 6.666..., shown as "6.666".
    return QStringLiteral("Litre / Hour : ") + QString::number(perHour, 'g', 15).left(5);
}

bool MaySignSafety(SafetyBox box, const SafetySigner& who, bool runOpen)
{
    switch (box) {
    case SafetyBox::Operator:
        return true;
    case SafetyBox::Official:
        return runOpen || isYard(who.branch);
    case SafetyBox::Explained:
        return isYard(who.branch) || who.settings.listContains(platform::EditionKey::GeneratorAuthOperators, who.name);
    case SafetyBox::Closed:
        return who.settings.listContains(platform::EditionKey::GenRunClosers, who.name);
    }
    return false;
}

QString SignOffLine(const QString& name, const QDateTime& when)
{
    if (name.size() < SignOffNameLength)
        return {};
    return name + QLatin1Char(' ') + when.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           when.time().toString(QStringLiteral("hh:mm:ss"));
}

bool SignSafety(data::Connection& db, SafetyBox box, const QString& key, const QString& user, const QString& seenName,
                const QDateTime& seenTime)
{
    // Indexed by the value of SafetyBox, so the rows must keep the order of the enum.
    static const char* const columns[][3] = {
        {"generat", "sauser", "satime"},
        {"generat", "sawuser", "sawtime"},
        {"genevent", "safeuser", "safedate"},
        {"genevent", "smuser", "smdate"},
    };
    const auto& c = columns[int(box)];
    const bool onGenerator = box == SafetyBox::Operator || box == SafetyBox::Official;
    // `<=>` also holds between two NULLs, so a generator never signed matches an unset `seenTime`;
    // a plain `=` would never let its first sign-off through.
    const QString condition =
        onGenerator ? QStringLiteral("COALESCE(%1, '') = :seen AND %2 <=> :seenTime").arg(QLatin1String(c[1]), QLatin1String(c[2]))
                    : QStringLiteral("CHAR_LENGTH(COALESCE(%1, '')) < %2").arg(QLatin1String(c[1])).arg(SignOffNameLength);
    data::Query q(db, QStringLiteral("UPDATE %1 SET %2 = :user, %3 = NOW() WHERE tranid = :key AND %4")
                          .arg(QLatin1String(c[0]), QLatin1String(c[1]), QLatin1String(c[2]), condition));
    q.bind("user", user).bind("key", key);
    if (onGenerator) {
        q.bind("seen", seenName);
        if (seenTime.isValid())
            q.bind("seenTime", seenTime);
        else
            q.bind("seenTime", data::null);
    }
    q.execSql();
    // False when another sign-off came first or no row has the key.
    return q.rowsAffected() > 0;
}

} // namespace fleet
