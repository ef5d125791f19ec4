#include "data/password.h"

#include "data/query.h"
#include "platform/sodium.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace data {
namespace password {

namespace {

// The typed text as UTF-8, wiped when it goes out of scope.
class SecretBytes
{
public:
    SecretBytes(const platform::Sodium& sodium, const QString& text) : m_sodium(sodium), m_bytes(text.toUtf8()) {}
    ~SecretBytes() { m_sodium.sodium_memzero(m_bytes.data(), static_cast<size_t>(m_bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    const platform::Sodium& m_sodium;
    QByteArray m_bytes;
};

std::atomic<bool> g_leastCost{false};
std::atomic<unsigned long long> g_hashings{0};

} // namespace

void useLeastCostForTests()
{
    g_leastCost = true;
}

QString hash(const QString& typed)
{
    const platform::Sodium& sodium = platform::sodium();
    const SecretBytes secret(sodium, typed);
    char out[crypto_pwhash_STRBYTES];
    const bool least = g_leastCost;
    const unsigned long long ops = least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    ++g_hashings;
    if (sodium.crypto_pwhash_str_alg(out, secret.data(), secret.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("A password could not be hashed: not enough memory.");
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

Check verify(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return Check::Wrong;
    if (!isHash(stored))
        return stored == typed ? Check::RightPlain : Check::Wrong;
    const platform::Sodium& sodium = platform::sodium();
    const SecretBytes secret(sodium, typed);
    const QByteArray h = stored.toLatin1();
    ++g_hashings;
    return sodium.crypto_pwhash_str_verify(h.constData(), secret.data(), secret.size()) == 0 ? Check::Right
                                                                                             : Check::Wrong;
}

void spendOneCheck(const QString& typed)
{
    static std::mutex guard;
    static QString decoy;
    QString against;
    {
        const std::lock_guard lock(guard);
        if (decoy.isEmpty()) {
            // A password nobody types: hashed, as the first check's work.
            QByteArray random(24, '\0');
            platform::sodium().randombytes_buf(random.data(), size_t(random.size()));
            decoy = hash(QString::fromLatin1(random.toBase64()));
            return;
        }
        against = decoy;
    }
    verify(against, typed);
}

unsigned long long hashingsDone()
{
    return g_hashings;
}

bool matches(const QString& stored, const QString& typed)
{
    return verify(stored, typed) != Check::Wrong;
}

} // namespace password

bool CheckOperatorPassword(Connection& db, qint64 tranid, const QString& storedPassW, const QString& typed)
{
    // A stored value that is no hash (an older database's typed password, or
    // none) is compared at once: a check's work is spent on it all the same,
    // or its answer would come sooner and tell such accounts from outside.
    if (!password::isHash(storedPassW))
        password::spendOneCheck(typed);
    switch (password::verify(storedPassW, typed)) {
    case password::Check::Wrong:
        return false;
    case password::Check::Right:
        return true;
    case password::Check::RightPlain:
        break;
    }
    // Only while the row still holds that typed text, so a password changed
    // meanwhile at another workstation is not overwritten.
    Query q(db, QStringLiteral("UPDATE users SET PassW = :hash WHERE tranid = :id AND BINARY PassW = :old"));
    q.bind("hash", password::hash(typed));
    q.bind("id", tranid);
    q.bind("old", storedPassW);
    q.execSql();
    return true;
}

qint64 SetOperatorPassword(Connection& db, const QString& name, const QString& typed, const QDate& expire)
{
    Query q(db, QStringLiteral("UPDATE users SET PassW = :hash, Expire = :expire WHERE Name = :name"));
    q.bind("hash", password::hash(typed));
    q.bind("expire", expire);
    q.bind("name", name);
    return q.execSql();
}

qint64 ChangeOperatorPassword(Connection& db, const QString& code, const QString& typed, const QDate& expire)
{
    // The assignments run left to right, each seeing the values set before it.
    Query q(db, QStringLiteral("UPDATE users SET prevpassw3 = prevpassw2, prevpassw2 = prevpassw, "
                               "prevpassw = PassW, PassW = :hash, Expire = :expire WHERE Code = :code"));
    q.bind("hash", password::hash(typed));
    q.bind("expire", expire);
    q.bind("code", code);
    return q.execSql();
}

} // namespace data
