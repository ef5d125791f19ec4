#include "members/towncodes.h"

#include "platform/editionsettings.h"

namespace members {

std::optional<QString> PostalCodeOfTown(const platform::EditionSettings& settings, const QString& town)
{
    for (const QString& item : settings.list(platform::EditionKey::TownPostalCodes)) {
        // A town's name may hold blanks and colons of its own: the code follows the last colon.
        const qsizetype colon = item.lastIndexOf(QLatin1Char(':'));
        if (colon > 0 && item.left(colon).trimmed() == town)
            return item.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace members
