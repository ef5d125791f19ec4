/*
 * Reads one right from the rights string, checking the bounds first because at() needs a valid
 * index.
 */
#include "shell/loginstate.h"

namespace shell {

bool SecurePosition(const QString& secureString, int p)
{
    if (p < 1 || p > RightPositions || p > secureString.size())
        return false;
    return secureString.at(p - 1) == QLatin1Char('1');
}

} // namespace shell
