#include "platform/sodium.h"

#include <stdexcept>

namespace platform {

const Sodium& sodium()
{
    // Made once and kept to the end: a failure to open leaves nothing made, and the next call tries again.
    static const Sodium* const opened = new Sodium;
    if (opened->initialised < 0)
        throw std::runtime_error("Encryption cannot start: the library did not set up.");
    return *opened;
}

} // namespace platform
