/*
 * Accepts a name by elimination: the empty and dot names go first, because the character loop
 * would let them pass.
 */
#include "platform/plainname.h"

namespace platform {

bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    return true;
}

} // namespace platform
