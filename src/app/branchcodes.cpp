/*
 * Seals branch alarm and safe codes into `branchcodes` rows and opens them again. Storing and
 * reading both start by turning the key text into KeyBytes and calling require(), so a bad key
 * throws before any SQL runs. Writing goes through store() to seal(); reading picks rows by branch
 * and kind, highest `tranid` first, and hands the bytes to open(). seal() and open() must agree on
 * one layout: nonce, authentication tag, then the encrypted heading and code.
 */
#include "app/branchcodes.h"

#include "data/data.h"
#include "platform/sodium.h"

#include <stdexcept>

namespace app::branchcodes {

namespace {

// The kind is both the column value that the queries match and part of the sealed heading, so rows
// already stored can no longer be found or opened if either text changes.
const QString AlarmKind = QStringLiteral("Alarm Code");
const QString SafeKind = QStringLiteral("Safe Code");

// The key's bytes, wiped when they go out of scope.
class KeyBytes
{
public:
    explicit KeyBytes(const QString& text) : m_sodium(platform::sodium())
    {
        // Spaces and line ends around the key are dropped, but a wrong character inside it fails
        // the decoding instead of being skipped.
        const auto decoded =
            QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // Text that decodes to any length but 32 bytes leaves m_bytes empty, which is what valid()
        // tests.
        if (decoded && decoded.decoded.size() == crypto_secretbox_KEYBYTES)
            m_bytes = decoded.decoded;
    }
    ~KeyBytes() { m_sodium.sodium_memzero(m_bytes.data(), static_cast<size_t>(m_bytes.size())); }
    // Copies of a QByteArray share one buffer, and data() detaches a shared one, so the destructor
    // of a copy would wipe a fresh duplicate and not the key itself.
    KeyBytes(const KeyBytes&) = delete;
    KeyBytes& operator=(const KeyBytes&) = delete;
    bool valid() const { return !m_bytes.isEmpty(); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_bytes.constData()); }
    const platform::Sodium& sodium() const { return m_sodium; }
    void require() const
    {
        if (!valid())
            throw std::runtime_error("The branch codes cannot be kept: the edition settings hold no valid "
                                     "BranchCodesKey.");
    }

private:
    const platform::Sodium& m_sodium;
    QByteArray m_bytes;
};

// Nonce, then the sealed text. The branch and kind are bound in as the
// plain text's heading, so a sealed code cannot be moved to another branch.
QByteArray seal(const KeyBytes& key, const QString& branch, const QString& kind, const QByteArray& plain)
{
    // For branch "Hatfield", kind "Alarm Code" and code "1234" the message is 8 + 1 + 10 + 1 + 4 =
    // 24 bytes, and the sealed result 24 (nonce) + 16 (tag) + 24 = 64.
    QByteArray message = branch.toUtf8();
    message.append('\0').append(kind.toUtf8()).append('\0').append(plain);
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    const platform::Sodium& sodium = key.sodium();
    // Each sealing needs a fresh nonce, as secretbox loses its secrecy when one is used twice with
    // the same key. It is no secret itself and is stored in front because open() needs it.
    sodium.randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    sodium.crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                                 reinterpret_cast<const unsigned char*>(message.constData()),
                                 static_cast<unsigned long long>(message.size()), nonce, key.data());
    sodium.sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return out;
}

QByteArray open(const KeyBytes& key, const QString& branch, const QString& kind, const QByteArray& sealed)
{
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Without this check a short value would give the message a negative size below.
    if (sealed.size() < overhead)
        throw std::runtime_error("A stored branch code is damaged.");
    QByteArray message(sealed.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const auto boxSize = static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES);
    // The tag is checked before anything is decrypted, so a wrong key and altered bytes both end
    // in this one error.
    if (key.sodium().crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                                nonce + crypto_secretbox_NONCEBYTES, boxSize, nonce, key.data())
        != 0)
        throw std::runtime_error("A stored branch code does not open with the edition's BranchCodesKey.");
    QByteArray heading = branch.toUtf8();
    heading.append('\0').append(kind.toUtf8()).append('\0');
    // The branch is matched by the database without regard to case; the
    // heading keeps the case it was sealed with.
    if (!message.startsWith(heading)
        && QString::fromUtf8(message.left(heading.size())).compare(QString::fromUtf8(heading), Qt::CaseInsensitive) != 0)
        throw std::runtime_error("A stored branch code belongs to another branch.");
    return message.mid(heading.size());
}

void store(data::Connection& db, const QString& key, const QString& branch, const QString& kind, const QString& user,
           const QByteArray& plain)
{
    // require() must come before seal(), which hands the key to libsodium as a bare pointer: an
    // empty key would be read as if it had 32 bytes.
    const KeyBytes k(key);
    k.require();
    // A change adds a row and leaves the older ones, which is how ReadLatestAlarmCodes can return
    // the code before the newest.
    data::Query q(db, QStringLiteral("INSERT INTO branchcodes (Branch, Kind, Sealed, `User`) "
                                     "VALUES (:branch, :kind, :sealed, :user)"));
    q.bind("branch", branch).bind("kind", kind).bind("sealed", seal(k, branch, kind, plain)).bind("user", user);
    q.execSql();
}

} // namespace

QString generateKey()
{
    const platform::Sodium& sodium = platform::sodium();
    unsigned char k[crypto_secretbox_KEYBYTES];
    sodium.crypto_secretbox_keygen(k);
    // The 32 bytes become 44 base64 characters, which KeyBytes decodes back to the length it asks
    // for.
    const QString text = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(k), sizeof k).toBase64());
    sodium.sodium_memzero(k, sizeof k);
    return text;
}

bool isKey(const QString& key)
{
    // Runs the same decoding as storing and reading do, so a key accepted here also passes
    // require().
    return KeyBytes(key).valid();
}

void StoreAlarmCode(data::Connection& db, const QString& key, const QString& branch, const QString& user,
                    const QString& code)
{
    store(db, key, branch, AlarmKind, user, code.toUtf8());
}

void StoreSafeCodes(data::Connection& db, const QString& key, const QString& branch, const QString& user,
                    const QString& code1, const QString& code2)
{
    // A typed code holds no zero character, so it keeps the two apart.
    QByteArray plain = code1.toUtf8();
    plain.append('\0').append(code2.toUtf8());
    store(db, key, branch, SafeKind, user, plain);
}

Codes ReadNewest(data::Connection& db, const QString& key, const QString& branch)
{
    const KeyBytes k(key);
    k.require();
    Codes codes;
    data::Query q(db, QStringLiteral("SELECT Sealed, `User`, `Date` FROM branchcodes WHERE Branch = :branch AND "
                                     "Kind = :kind ORDER BY tranid DESC LIMIT 1"));
    q.bind("branch", branch).bind("kind", AlarmKind);
    q.open();
    if (!q.eof()) {
        codes.alarmCode = QString::fromUtf8(open(k, branch, AlarmKind, q.field("Sealed").asBytes()));
        codes.alarmBy = q.field("User").asString();
        codes.alarmDate = q.field("Date").asDateTime();
    }
    // Only the kind is bound anew; the second run relies on the branch bound above.
    q.bind("kind", SafeKind);
    q.open();
    if (!q.eof()) {
        const QByteArray plain = open(k, branch, SafeKind, q.field("Sealed").asBytes());
        const qsizetype zero = plain.indexOf('\0');
        // Codes "1234" and "5678" are stored as 4 + 1 + 4 bytes and split at index 4. A text
        // without a zero byte goes whole into the first code.
        codes.safeCode1 = QString::fromUtf8(zero < 0 ? plain : plain.left(zero));
        codes.safeCode2 = zero < 0 ? QString() : QString::fromUtf8(plain.mid(zero + 1));
        codes.safeBy = q.field("User").asString();
        codes.safeDate = q.field("Date").asDateTime();
    }
    return codes;
}

QStringList ReadLatestAlarmCodes(data::Connection& db, const QString& key, const QString& branch)
{
    const KeyBytes k(key);
    k.require();
    data::Query q(db, QStringLiteral("SELECT Sealed FROM branchcodes WHERE Branch = :branch AND Kind = :kind "
                                     "ORDER BY tranid DESC LIMIT 2"));
    q.bind("branch", branch).bind("kind", AlarmKind);
    QStringList codes;
    // One row that does not open throws out of the loop, so the caller gets no partial list.
    for (q.open(); !q.eof(); q.next())
        codes << QString::fromUtf8(open(k, branch, AlarmKind, q.field("Sealed").asBytes()));
    return codes;
}

} // namespace app::branchcodes
