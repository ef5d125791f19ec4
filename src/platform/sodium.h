#pragma once

#include "platform/lazylibrary.h"

#include <sodium.h>

namespace platform {

/**
 * The cryptography library's functions: password hashes, the update
 * signatures, the branch codes' encryption, the authorisation numbers'
 * random draws and the installation code's comparison. Opened by the first
 * of them, not when the program starts: the login window shows before any
 * password is checked. Its sizes and limits stay the header's macros.
 */
struct Sodium
{
    LazyLibrary library{"sodium", 23, "Encryption"};
    BRANNOCK_LAZY_FUNCTION(sodium_init);
    BRANNOCK_LAZY_FUNCTION(sodium_memzero);
    BRANNOCK_LAZY_FUNCTION(sodium_memcmp);
    BRANNOCK_LAZY_FUNCTION(randombytes_buf);
    BRANNOCK_LAZY_FUNCTION(randombytes_uniform);
    BRANNOCK_LAZY_FUNCTION(crypto_generichash);
    BRANNOCK_LAZY_FUNCTION(crypto_pwhash_str_alg);
    BRANNOCK_LAZY_FUNCTION(crypto_pwhash_str_verify);
    BRANNOCK_LAZY_FUNCTION(crypto_secretbox_easy);
    BRANNOCK_LAZY_FUNCTION(crypto_secretbox_open_easy);
    BRANNOCK_LAZY_FUNCTION(crypto_secretbox_keygen);
    BRANNOCK_LAZY_FUNCTION(crypto_sign_keypair);
    BRANNOCK_LAZY_FUNCTION(crypto_sign_detached);
    BRANNOCK_LAZY_FUNCTION(crypto_sign_verify_detached);
    // Once, before any thread's first use (the library sets itself up thread-safely, but only once asked).
    int initialised = sodium_init();
};

/** The library, opened and set up on the first call; throws std::runtime_error when it cannot be. */
const Sodium& sodium();

} // namespace platform
