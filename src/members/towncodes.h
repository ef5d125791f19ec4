#pragma once

#include <QString>

#include <optional>

namespace platform {
class EditionSettings;
}

namespace members {

/**
 * The postal code of a town in the installation's town table (the edition
 * setting `TownPostalCodes`: "TOWN:CODE" items, comma-separated), matched
 * exactly, letter case included; nullopt for a town not in the table.
 */
std::optional<QString> PostalCodeOfTown(const platform::EditionSettings& settings, const QString& town);

} // namespace members
