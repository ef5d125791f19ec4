#pragma once

#include <QByteArray>
#include <QString>

namespace app {

/**
 * Signatures of the program's update files. Every "System File" and "System
 * Update" row carries an Ed25519 signature (libsodium) over its kind, its
 * description (the file name or the version) and its bytes, made by the
 * publisher's secret key; the client checks it against the public key of the
 * edition settings (`UpdatePublicKey`) before it writes or starts anything.
 * Signing the description with the bytes keeps a signed file from being
 * stored under another name or another version.
 *
 * Keys and signatures are written as base64 text.
 */
namespace updatesignature {

/** A new key pair: the public key (for `UpdatePublicKey`) and the secret key (kept by the publisher). */
struct KeyPair
{
    QString publicKey;
    QByteArray secretKey; ///< base64 text; keep it out of logs and out of the program folder
};

/** Makes a new random key pair. */
KeyPair generate();

/** Signs one update row; throws std::runtime_error for a secret key that is not one. */
QString sign(const QByteArray& secretKey, const QString& kind, const QString& description, const QByteArray& bytes);

/**
 * Whether signature is a valid signature of the row under publicKey. False
 * for an empty or malformed key or signature: nothing unverified passes.
 */
bool verify(const QString& publicKey, const QString& kind, const QString& description, const QByteArray& bytes,
            const QString& signature);

/** Whether publicKey is a well-formed public key. */
bool isPublicKey(const QString& publicKey);

} // namespace updatesignature
} // namespace app
