#include "app/updatesignature.h"

#include "platform/sodium.h"

#include <stdexcept>

namespace app::updatesignature {

namespace {

// What is signed: a fixed heading, the kind, the description, the version
// and the file name (in lower case: the program folder ignores case), then
// the bytes. The zero bytes keep the fields apart. The heading's number
// tells this content from the first one, which had no version and no file
// name: a signature of that one never verifies here.
QByteArray message(const Content& c)
{
    QByteArray m("brannock update 2");
    for (const QString& field : {c.kind, c.description, c.version, c.fileName.toLower()})
        m.append('\0').append(field.toUtf8());
    m.append('\0').append(c.bytes);
    return m;
}

QByteArray fromBase64(const QString& text, qsizetype expectedSize)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedSize)
        return {};
    return decoded.decoded;
}

} // namespace

KeyPair generate()
{
    const platform::Sodium& sodium = platform::sodium();
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    sodium.crypto_sign_keypair(pk, sk);
    KeyPair k;
    k.publicKey = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64());
    k.secretKey = QByteArray(reinterpret_cast<const char*>(sk), sizeof sk).toBase64();
    sodium.sodium_memzero(sk, sizeof sk);
    return k;
}

QString sign(const QByteArray& secretKey, const Content& content)
{
    const platform::Sodium& sodium = platform::sodium();
    QByteArray sk = fromBase64(QString::fromLatin1(secretKey), crypto_sign_SECRETKEYBYTES);
    if (sk.isEmpty())
        throw std::runtime_error("The secret key is not an update signing key.");
    const QByteArray m = message(content);
    unsigned char sig[crypto_sign_BYTES];
    sodium.crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(m.constData()),
                                static_cast<unsigned long long>(m.size()),
                                reinterpret_cast<const unsigned char*>(sk.constData()));
    sodium.sodium_memzero(sk.data(), static_cast<size_t>(sk.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(sig), sizeof sig).toBase64());
}

bool verify(const QString& publicKey, const Content& content, const QString& signature)
{
    const platform::Sodium& sodium = platform::sodium();
    const QByteArray pk = fromBase64(publicKey, crypto_sign_PUBLICKEYBYTES);
    const QByteArray sig = fromBase64(signature, crypto_sign_BYTES);
    if (pk.isEmpty() || sig.isEmpty())
        return false;
    const QByteArray m = message(content);
    return sodium.crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.constData()),
                                              reinterpret_cast<const unsigned char*>(m.constData()),
                                              static_cast<unsigned long long>(m.size()),
                                              reinterpret_cast<const unsigned char*>(pk.constData()))
           == 0;
}

bool isPublicKey(const QString& publicKey)
{
    return !fromBase64(publicKey, crypto_sign_PUBLICKEYBYTES).isEmpty();
}

} // namespace app::updatesignature
