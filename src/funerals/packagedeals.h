#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace funerals {

/** A package deal: one price for the whole funeral but its transport. */
struct PackageDeal
{
    const char* name;
    qint64 priceCents;
};

/** The package list's text when no package is chosen. */
inline const QString kNoPackage = QStringLiteral("Not a package deal");

/** The 21 package deals in the order the package list offers them. */
std::span<const PackageDeal> packageDeals();

/** The price of a package, matched by its exact text; none for any other text. */
std::optional<qint64> packagePrice(const QString& package);

/**
 * The package invoice of page 3: the transport amount as the calculation
 * left it, and the total line, set only for a text that is a package.
 */
struct PackageTotal
{
    QString transport; ///< `Edit194`, ".00" put after a whole amount
    std::optional<QString> total;
};

/**
 * Transport plus the package price plus the supplement for the options:
 * "Add lowering to this package" and "Upgrade package to executive
 * vehicle" cost 5000.00 alone and 8000.00 together. The transport counts
 * only above three characters.
 */
PackageTotal packageTotal(const QString& package, const QString& transport, bool addLowering, bool executiveVehicle);

/**
 * The page-2 coffin of a package deal as page 1's Next sets it in the
 * Tarvik edition, matched by the package's exact text. "Dome Casket
 * Tranquility" has none (the table's row reads "Dome Casket"), nor has any
 * text that is no package.
 */
std::optional<QString> packageCoffin(const QString& package);

/**
 * The coffin option that a package includes, which the transport page's
 * Next selects in page 2's option list, matched by the package's exact
 * text; none for the other packages.
 */
std::optional<QString> packageCoffinOption(const QString& package);

/** The child painted coffin packages, whose options are looked up afresh with 20 characters of the coffin. */
bool childPaintedPackage(const QString& package);

/** The page-2 coffin of the Harwick edition's plan packages ("Package A" to "Package E"), by the plan's exact text. */
std::optional<QString> planPackageCoffin(const QString& plan);

} // namespace funerals
