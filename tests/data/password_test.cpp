// Operators' passwords: hashes, the typed passwords of older databases and
// the rows of `users`.
#include "support/dbfixture.h"

#include "data/data.h"
#include "data/password.h"

namespace password = data::password;
using password::Check;

namespace {

TEST(PasswordHash, IsNotTheTypedTextAndVerifiesOnlyTheExactPassword)
{
    const QString typed = QStringLiteral("Grey42fox");
    const QString stored = password::hash(typed);

    EXPECT_FALSE(stored.contains(typed));
    EXPECT_TRUE(password::isHash(stored));
    EXPECT_LE(stored.size(), 128) << "fits the password columns";
    EXPECT_NE(password::hash(typed), stored) << "every hash has its own salt";

    struct Case
    {
        const char* typed;
        Check expected;
    };
    for (const Case c : {Case{"Grey42fox", Check::Right}, Case{"grey42fox", Check::Wrong}, Case{"GREY42FOX", Check::Wrong},
                         Case{"Grey42fox ", Check::Wrong}, Case{"", Check::Wrong}})
        EXPECT_EQ(password::verify(stored, QString::fromUtf8(c.typed)), c.expected) << c.typed;
}

TEST(PasswordHash, NonAsciiPasswordsVerify)
{
    const QString typed = QString::fromUtf8("Sk\u00f6ne-\u20ac99");
    EXPECT_EQ(password::verify(password::hash(typed), typed), Check::Right);
}

TEST(PasswordPlain, StoredTypedTextOfAnOlderDatabaseMatchesExactlyAndAsksForRehash)
{
    struct Case
    {
        const char* stored;
        const char* typed;
        Check expected;
    };
    for (const Case c : {Case{"secret12", "secret12", Check::RightPlain}, Case{"secret12", "Secret12", Check::Wrong},
                         Case{"secret12", "secret1", Check::Wrong}, Case{"", "", Check::Wrong},
                         Case{"", "anything", Check::Wrong}})
        EXPECT_EQ(password::verify(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed)), c.expected)
            << "stored '" << c.stored << "', typed '" << c.typed << "'";
    EXPECT_FALSE(password::isHash(QStringLiteral("secret12")));
}

class OperatorPasswordTest : public testsupport::DbTest
{
protected:
    QString column(qint64 id, const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` AS c FROM users WHERE tranid = :id").arg(QLatin1String(name)));
        q.bind("id", id);
        q.open();
        return q.field("c").asString();
    }
};

TEST_F(OperatorPasswordTest, OldPlainPasswordVerifiesOnceAndIsRewrittenAsAHash)
{
    const qint64 id = insert("users", {{"Name", "Ann Smith"}, {"Code", "ann"}, {"PassW", "Secret12"}});

    EXPECT_FALSE(data::CheckOperatorPassword(db(), id, "Secret12", "secret12")) << "letter case counts";
    EXPECT_EQ(column(id, "PassW"), "Secret12") << "a wrong password rewrites nothing";

    EXPECT_TRUE(data::CheckOperatorPassword(db(), id, "Secret12", "Secret12"));
    const QString stored = column(id, "PassW");
    EXPECT_TRUE(password::isHash(stored));
    EXPECT_EQ(password::verify(stored, "Secret12"), Check::Right);

    // The next login reads the hash.
    EXPECT_TRUE(data::CheckOperatorPassword(db(), id, stored, "Secret12"));
    EXPECT_FALSE(data::CheckOperatorPassword(db(), id, stored, "Secret12x"));
    EXPECT_EQ(column(id, "PassW"), stored);
}

TEST_F(OperatorPasswordTest, PlainPasswordChangedMeanwhileIsNotOverwritten)
{
    const qint64 id = insert("users", {{"Name", "Ann Smith"}, {"Code", "ann"}, {"PassW", "Secret12"}});
    const QDate past(2007, 5, 1);
    data::SetOperatorPassword(db(), "Ann Smith", "Reset77x", past); // at another workstation, after our read
    EXPECT_TRUE(data::CheckOperatorPassword(db(), id, "Secret12", "Secret12"));
    EXPECT_EQ(password::verify(column(id, "PassW"), "Reset77x"), Check::Right);
}

TEST_F(OperatorPasswordTest, SetStoresAHashAndTheExpiry)
{
    const qint64 id = insert("users", {{"Name", "Ann Smith"}, {"Code", "ann"}});
    EXPECT_EQ(data::SetOperatorPassword(db(), "Ann Smith", "Reset77x", QDate(2007, 5, 1)), 1);
    const QString stored = column(id, "PassW");
    EXPECT_NE(stored, "Reset77x");
    EXPECT_EQ(password::verify(stored, "Reset77x"), Check::Right);
    EXPECT_EQ(password::verify(stored, "reset77x"), Check::Wrong);
    data::Query q(db(), "SELECT Expire FROM users WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    EXPECT_EQ(q.field("Expire").asDateTime(), QDateTime(QDate(2007, 5, 1), QTime(0, 0)));
}

TEST_F(OperatorPasswordTest, ChangeMovesThePreviousPasswordsDownOnePlace)
{
    const QString p1 = password::hash("first11a"), p2 = password::hash("second22b"), p3 = password::hash("third33c");
    const QString current = password::hash("current44d");
    const qint64 id = insert("users", {{"Name", "Ann Smith"}, {"Code", "ann"}, {"PassW", current}, {"prevpassw", p1},
                                       {"prevpassw2", p2}, {"prevpassw3", p3}});

    EXPECT_EQ(data::ChangeOperatorPassword(db(), "ann", "fresh55e", QDate(2030, 2, 28)), 1);
    EXPECT_EQ(password::verify(column(id, "PassW"), "fresh55e"), Check::Right);
    EXPECT_EQ(column(id, "prevpassw"), current);
    EXPECT_EQ(column(id, "prevpassw2"), p1);
    EXPECT_EQ(column(id, "prevpassw3"), p2);
}

} // namespace
