/*
 * Turns page 2's amount texts into prices, patterns and cents, and keeps no state between calls. A
 * table search gives the fixed coffin prices, and small text rules settle how an amount is written
 * and when a charge counts as none. The commission sums run in whole cents: commissionCents reads
 * a text, tenPercent takes its share and addCents joins two amounts or throws.
 */
#include "funerals/pagetwopricing.h"

#include "funerals/amounts.h"
#include "members/membersearch.h"
#include "ui/wholenumber.h"

#include <algorithm>
#include <iterator>

namespace funerals {

namespace {

// Prices are kept as text and handed back as written, so "900" and "900.00" stay different
// results.
struct FixedPrice
{
    const char* plan;
    const char* coffin;
    const char* amount;
};

// Searched in this order; the first pair that matches gives the price.
constexpr FixedPrice kFixedPrices[] = {
    {"Economy", "Painted Coffin - 6ft", "900"},
    {"Economy", "Painted Coffin - 5ft", "750"},
    {"Economy", "Painted Coffin - 4ft", "750"},
    {"Economy", "Painted Coffin - 3ft", "400"},
    {"Economy", "Painted Coffin - 2ft", "260"},
    {"Economy", "Foil Raised Open Faced 6ft (rof)", "900"},
    {"Luxury", "Casket - 6ft Painted", "1900.00"},
    {"Luxury", "Painted Coffin - 5ft", "850"},
    {"Luxury", "Painted Coffin - 4ft", "850"},
    {"Luxury", "Painted Coffin - 3ft", "550"},
    {"Luxury", "Painted Coffin - 2ft", "350"},
    {"Pensioner", "Painted Coffin - 6ft", "900"},
    {"Old Age", "Painted Coffin - 6ft", "900"},
    {"Executive", "Painted Coffin - 6ft", "900.00"},
    {"Executive", "Painted Coffin - 5ft", "750"},
    {"Executive", "Painted Coffin - 4ft", "750"},
    {"Executive", "Painted Coffin - 3ft", "400"},
    {"Executive", "Painted Coffin - 2ft", "260"},
    {"Golden", "Casket - 6ft Painted", "1900"},
    {"Golden", "Foil Raised Open Faced 6ft (rof)", "1900"},
    {"Golden", "Painted Coffin - 5ft", "850"},
    {"Golden", "Painted Coffin - 4ft", "850"},
    {"Golden", "Painted Coffin - 3ft", "550"},
    {"Golden", "Painted Coffin - 2ft", "350"},
    {"Express Plan", "Chip - 6ft - Flat Lid - Shell - Maluti", "984.40"},
};

} // namespace

std::optional<QString> fixedCoffinPrice(const QString& plan, const QString& coffin)
{
    const auto* it = std::ranges::find_if(kFixedPrices, [&](const FixedPrice& p) {
        return plan == QLatin1String(p.plan) && coffin == QLatin1String(p.coffin);
    });
    if (it == std::end(kFixedPrices))
        return std::nullopt;
    return QString::fromLatin1(it->amount);
}

QString withCents(const QString& amount)
{
    // Only a point is looked for: "900" becomes "900.00", while "900.5" stays as it is.
    return amount.contains(QLatin1Char('.')) ? amount : amount + QStringLiteral(".00");
}

QString mortuaryAmount(const QString& amount)
{
    // "0.0" has to be caught here, because withCents leaves a text with a point unchanged.
    if (amount.isEmpty() || amount == QLatin1String("0.0"))
        return QStringLiteral("0.00");
    return withCents(amount);
}

bool noLoweringCharge(const QString& charge)
{
    // Texts are compared, not numbers, so "00" still counts as a charge.
    return charge.isEmpty() || charge == QLatin1String("0") || charge == QLatin1String("0.0") ||
           charge == QLatin1String("0.00");
}

QString likeItself(const QString& text)
{
    // The member search's begins-with pattern, without its closing "%".
    QString pattern = members::search::beginsWithPattern(text);
    // One character goes, the closing "%"; the escapes before it stay.
    pattern.chop(1);
    return pattern;
}

qint64 tenPercent(qint64 cents) { return cents / 10; }

qint64 commissionCents(const QString& text)
{
    // Text without a digit is settled here, before the reader can refuse it.
    if (digitsOnly(text).isEmpty())
        return 0;
    return readAmount(text).value_or(0);
}

qint64 addCents(qint64 a, qint64 b, const QString& text)
{
    qint64 sum = 0;
    // Signed overflow is undefined in C++, so the builtin reports it instead; the text serves only
    // the exception.
    if (__builtin_add_overflow(a, b, &sum))
        throw ui::NotWholeNumber(text);
    return sum;
}

} // namespace funerals
