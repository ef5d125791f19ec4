#pragma once

#include <QByteArray>
#include <QString>

namespace app {

/**
 * Signatures of the program's update files. Every "System File" and "System
 * Update" row carries an Ed25519 signature (libsodium) over its kind, its
 * description (the file name or the version), the program version it was
 * published for, the name of the file it is written as and its bytes, made
 * by the publisher's secret key; the client checks it against the public key
 * of the edition settings (`UpdatePublicKey`) before it writes or starts
 * anything. Signing these with the bytes keeps a signed file from being
 * stored under another name or another version, and an older one from being
 * installed again over a newer program.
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

/** What one signature covers. */
struct Content
{
    QString kind;        ///< "System File" or "System Update"
    QString description; ///< the row's description
    QString version;     ///< the program version it was published for, dotted ("1.8.1.6")
    QString fileName;    ///< the name it is written as in the program folder (compared without regard to case)
    QByteArray bytes;
};

/** Signs one update's content; throws std::runtime_error for a secret key that is not one. */
QString sign(const QByteArray& secretKey, const Content& content);

/**
 * Whether signature is a valid signature of the content under publicKey.
 * False for an empty or malformed key or signature: nothing unverified passes.
 */
bool verify(const QString& publicKey, const Content& content, const QString& signature);

/** Whether publicKey is a well-formed public key. */
bool isPublicKey(const QString& publicKey);

} // namespace updatesignature
} // namespace app
