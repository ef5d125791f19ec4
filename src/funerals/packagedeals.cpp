/*
 * Keeps the fixed prices and coffins of the package deals and finds them by exact text, giving no
 * value for a text that is not listed. The package total builds on the price lookup: it adds
 * transport and options in whole cents and formats the sum only at the end. The coffin lookups
 * share one search and differ only in the table they pass to it. The tables are constant and
 * nothing is kept between calls.
 */
#include "funerals/packagedeals.h"

#include "funerals/amounts.h"
#include "funerals/invoicetotals.h"

#include <algorithm>

namespace funerals {

namespace {

// Prices are in cents, so 150000 stands for 1500.00. The names are matched character for
// character, the comma in the child sizes included, so a renamed package must also be renamed in
// the tables below that use it as a key.
constexpr PackageDeal kPackages[] = {
    {"Adult Plain Deal Coffin", 150000},    {"Adult Painted Flat Lid Coffin", 230000},
    {"Adult Foil Flat Lid Coffin", 250000}, {"Adult Raised Open face", 320000},
    {"Adult Foil 3 Tier", 380000},          {"Adult Foil Crucifix", 380000},
    {"Adult Foil Coffin Oversize", 380000}, {"Adult Casket Painted", 480000},
    {"Adult 3 Tier Casket", 650000},        {"Adult Dome Casket", 950000},
    {"Adult Super Dome", 1400000},          {"Child Plain Deal 1,6ft", 110000},
    {"Child Plain Deal 2,6ft", 120000},     {"Child Plain Deal 3,6ft", 130000},
    {"Child Plain Deal 5ft", 140000},       {"Child Painted Coffin 1,6ft", 140000},
    {"Child Painted Coffin 2,6ft", 160000}, {"Child Painted Coffin 3,6ft", 180000},
    {"Child Painted Coffin 5ft", 210000},   {"Dome Casket Tranquility", 1800000},
    {"Pine Quatro Coffin", 590000},
};

// In cents. Both options together cost less than twice one option, so the pair needs its own
// amount and cannot be summed.
constexpr qint64 kOneOption = 500000, kBothOptions = 800000;

struct CoffinOf
{
    const char* key;
    const char* coffin;
};

constexpr CoffinOf kPackageCoffins[] = {
    {"Adult Plain Deal Coffin", "Plain Deal Coffin - 6ft"},
    {"Adult Painted Flat Lid Coffin", "Painted Coffin - 6ft"},
    {"Adult Foil Flat Lid Coffin", "Foil Coffin - Flat Lid"},
    {"Adult Raised Open face", "Foil Coffin - Raised Open Faced"},
    {"Adult Foil 3 Tier", "Foil Coffin - 3Tier"},
    {"Adult Foil Crucifix", "Foil Coffin - Crucifix"},
    {"Adult Foil Coffin Oversize", "Painted Coffin - O/Size"},
    {"Adult Casket Painted", "Casket - 6ft Painted"},
    {"Adult 3 Tier Casket", "Casket - 3Tier Foil"},
    {"Adult Dome Casket", "Casket - Dome"},
    {"Adult Super Dome", "Casket - Super Dome"},
    {"Child Plain Deal 1,6ft", "Plain Deal Coffin - 1ft6"},
    {"Child Plain Deal 2,6ft", "Plain Deal Coffin - 2ft6"},
    {"Child Plain Deal 3,6ft", "Plain Deal Coffin - 3ft6"},
    {"Child Plain Deal 5ft", "Plain Deal Coffin - 5ft"},
    {"Child Painted Coffin 1,6ft", "Painted Coffin - 1ft6"},
    {"Child Painted Coffin 2,6ft", "Painted Coffin - 2ft6"},
    {"Child Painted Coffin 3,6ft", "Painted Coffin - 3ft6"},
    {"Child Painted Coffin 5ft", "Painted Coffin - 5ft"},
    {"Dome Casket", "Dome Casket"},
    {"Pine Quatro Coffin", "Pine Quatro Coffin"},
};

constexpr CoffinOf kPackageCoffinOptions[] = {
    {"Adult Plain Deal Coffin", "Plain Deal Coffin - 6ft"},
    {"Child Plain Deal 1,6ft", "Plain Deal Coffin - 1ft6"},
    {"Child Plain Deal 2,6ft", "Plain Deal Coffin - 2ft6"},
    {"Child Plain Deal 3,6ft", "Plain Deal Coffin - 3ft6"},
    {"Child Plain Deal 5ft", "Plain Deal Coffin - 5ft"},
};

constexpr const char* kChildPaintedPackages[] = {"Child Painted Coffin 1,6ft", "Child Painted Coffin 2,6ft",
                                                 "Child Painted Coffin 3,6ft", "Child Painted Coffin 5ft"};

// Keyed by the text of the plan, not by a package deal's name, so these rows have no price in
// kPackages.
constexpr CoffinOf kPlanPackageCoffins[] = {
    {"Package A", "Flat Lid"},
    {"Package B", "Quarter view"},
    {"Package C", "Raised half view"},
    {"Package D", "Princeton Dome"},
    {"Package E", "Standard Dome"},
};

// Compares case and spacing exactly and takes the first row that matches, so a second row with the
// same key would never be reached.
std::optional<QString> coffinOf(std::span<const CoffinOf> table, const QString& key)
{
    const auto row = std::ranges::find_if(table, [&](const CoffinOf& c) { return key == QLatin1String(c.key); });
    if (row == table.end())
        return std::nullopt;
    return QString::fromLatin1(row->coffin);
}

} // namespace

// The span looks straight into the constant table, so it stays valid for the whole run.
std::span<const PackageDeal> packageDeals() { return kPackages; }

std::optional<qint64> packagePrice(const QString& package)
{
    const auto* p = std::ranges::find_if(kPackages, [&](const PackageDeal& d) { return package == QLatin1String(d.name); });
    if (p == std::end(kPackages))
        return std::nullopt;
    return p->priceCents;
}

// Example: "Adult Plain Deal Coffin" with transport "1500" and both options gives transport
// "1500.00" and 150000 + 150000 + 800000 = 1100000 cents.
PackageTotal packageTotal(const QString& package, const QString& transport, bool addLowering, bool executiveVehicle)
{
    PackageTotal out{transport, std::nullopt};
    // The cents must be written out before the digits are read below: "1500.00" yields 150000,
    // where "1500" would yield only 1500. An empty or one-character text is left as it is.
    if (transport.size() > 1 && !transport.contains(QLatin1Char('.')))
        out.transport += QStringLiteral(".00");
    const std::optional<qint64> price = packagePrice(package);
    // The completed transport text is returned even when there is no package and so no total.
    if (!price)
        return out;
    // Stays zero for a transport text of three characters or fewer, so the total is then the
    // package and its options alone.
    qint64 cents = 0;
    // Every digit counts, whatever else the box holds.
    if (out.transport.size() > 3)
        cents = digitsOnly(out.transport).toLongLong();
    const qint64 supplement = addLowering && executiveVehicle ? kBothOptions
                              : addLowering || executiveVehicle ? kOneOption
                                                                : 0;
    out.total = kTotalCaption + showAmount(cents + *price + supplement);
    return out;
}

std::optional<QString> packageCoffin(const QString& package) { return coffinOf(kPackageCoffins, package); }

std::optional<QString> packageCoffinOption(const QString& package) { return coffinOf(kPackageCoffinOptions, package); }

bool childPaintedPackage(const QString& package)
{
    return std::ranges::any_of(kChildPaintedPackages, [&](const char* p) { return package == QLatin1String(p); });
}

std::optional<QString> planPackageCoffin(const QString& plan) { return coffinOf(kPlanPackageCoffins, plan); }

} // namespace funerals
