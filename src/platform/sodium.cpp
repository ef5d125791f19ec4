/*
 * Hands out the one lazily opened function table, and throws if sodium_init() returned a negative
 * result.
 */
#include "platform/sodium.h"

#include <stdexcept>

namespace platform {

const Sodium& sodium()
{
    const Sodium& opened = lazyTable<Sodium>();
    if (opened.initialised < 0)
        throw std::runtime_error("Encryption cannot start: the library did not set up.");
    return opened;
}

} // namespace platform
