// No-stock authorisation numbers against the real server: issuing them on the
// "No Stock Auth" panel, the numbers drawn, the check an order's save makes,
// and the upgrade of a table that holds a number twice.

#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tombstones/nostockauth.h"
#include "tombstones/tombstonescreen.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

/** The tombstone screen open for an operator who holds only "View Tombstones". */
class NoStockAuth : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // DbTest::SetUp may stop on a fatal assertion, but gtest then returns only from that inner
        // function. Without the check below, the sign-in would go on with no usable database.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Head Office"));
        // The rights are replaced after the sign-in and before the click, so the screen opens
        // under the narrow set and not under whatever signIn left.
        form.login.SecureString = testsupport::rightsWith({28});
        s.TombStClick();
        ASSERT_TRUE(s.TombPan.visible());
    }

    /** A spare number issued as the panel issues it. */
    QString issue() { return tombstones::IssueNoStockNumber(db(), QStringLiteral("Ann"), QStringLiteral("a comment")); }

    QString used(const QString& authno)
    {
        data::Query q(db(), "SELECT used FROM tombauth WHERE authno = :authno");
        q.bind("authno", authno).open();
        return q.field("used").asString();
    }

    /** The updates this session has run on the server. */
    qint64 updatesRun()
    {
        // Com_update counts the UPDATE statements of one session, whether or not they changed a
        // row. Only the difference of two readings means something, and only for statements run on
        // this same db() connection.
        data::Query q(db(), "SHOW SESSION STATUS LIKE 'Com_update'");
        q.open();
        return q.field("Value").asInt64();
    }

    // Both references bind at construction, once the MainWindow base has built the form. The order
    // matters: p is reached through s, so s has to be declared first.
    tombstones::TombstoneScreen& s = *form.Tombstones;
    tombstones::NoStockAuthPanel& p = *s.NoStock;
};

TEST_F(NoStockAuth, a_comment_of_six_characters_issues_a_number_and_five_issue_none)
{
    form.member.CurrentMem = QStringLiteral("00001234");
    s.pageOne.StoneDec.setText(QStringLiteral("Thandi Mokoena"));
    s.Button221.click();
    EXPECT_TRUE(s.Panel102.visible());
    // The prompt is the panel's caption, shown by its own label over the comment.
    EXPECT_EQ(s.Panel102.caption(), "Write your comments to continue :");
    EXPECT_FALSE(s.Panel102.captionDrawn());

    // The last entry is five characters long counting its blanks, so it sits just under the limit.
    // Each refused click must leave the table empty and the caption blank.
    for (const char* shortComment : {"", "Stone", "  12 "}) {
        p.Edit439.type(QString::fromUtf8(shortComment));
        p.Button314.click();
        EXPECT_EQ(rowCount("tombauth"), 0) << shortComment;
        EXPECT_EQ(p.Label1924.caption(), "") << shortComment;
    }
    EXPECT_EQ(auditCount("Tombstone no stock authorized : Thandi Mokoena"), 0);

    // Exactly six characters, the shortest comment that is accepted.
    p.Edit439.type(QStringLiteral("ST012!"));
    p.Button314.click();
    ASSERT_EQ(rowCount("tombauth"), 1);
    data::Query row(db(), "SELECT authno, username, dateauth, authcomm, used FROM tombauth");
    row.open();
    const QString number = row.field("authno").asString();
    EXPECT_EQ(number.size(), 6);
    EXPECT_EQ(row.field("username").asString(), "Ann");
    EXPECT_FALSE(row.field("dateauth").asString().isEmpty());
    EXPECT_EQ(row.field("authcomm").asString(), "ST012!");
    EXPECT_EQ(row.field("used").asString(), "N");
    EXPECT_EQ(p.Label1924.caption(), "Please provide branch with auth no : " + number);

    data::Query audit(db(), "SELECT `User`, Member, mac FROM accesslog WHERE Description = :d");
    audit.bind("d", "Tombstone no stock authorized : Thandi Mokoena").open();
    // Four clicks so far, three of them refused, give one audit line: only an issued number is
    // logged.
    ASSERT_EQ(audit.recordCount(), 1);
    EXPECT_EQ(audit.field("User").asString(), "Ann");
    EXPECT_EQ(audit.field("Member").asString(), "00001234");
    EXPECT_EQ(audit.field("mac").asString(), kWorkstationId);

    // "Auth Now" again issues another number for the same comment.
    p.Button314.click();
    EXPECT_EQ(rowCount("tombauth"), 2);

    p.Button222.click();
    EXPECT_FALSE(s.Panel102.visible());
    EXPECT_EQ(auditCount("Tombstone no stock auth closed : Thandi Mokoena"), 1);

    // Opening the panel again must clear the comment and the last number, otherwise the number of
    // an earlier request would still stand there for the next one.
    s.Button221.click();
    EXPECT_TRUE(s.Panel102.visible());
    EXPECT_EQ(p.Edit439.text(), "");
    EXPECT_EQ(p.Label1924.caption(), "");
}

TEST_F(NoStockAuth, issued_numbers_are_six_digits_of_pairs_from_nought_to_ninety_eight)
{
    // 300 numbers hold 900 pairs. If pairs ran evenly up to 99, the chance of never meeting a 99
    // would be 0.99 to the power 900, about one in 8,500, so a wrong upper bound hardly slips
    // through.
    for (int i = 0; i < 300; ++i)
        issue();
    data::Query all(db(), "SELECT authno FROM tombauth");
    all.open();
    ASSERT_EQ(all.recordCount(), 300);
    for (; !all.eof(); all.next()) {
        const QString n = all.field("authno").asString();
        ASSERT_EQ(n.size(), 6) << n.toStdString();
        for (int at = 0; at < 6; at += 2) {
            bool digits = false;
            const int pair = n.mid(at, 2).toInt(&digits);
            // toInt alone is not enough, since it also takes a sign or a leading blank: "+5" would
            // pass as 5. The isDigit test on the first character of the pair rules that out.
            EXPECT_TRUE(digits && n.at(at).isDigit() && pair <= 98) << n.toStdString();
        }
    }
}

TEST_F(NoStockAuth, a_number_already_held_is_drawn_again_and_a_full_table_fails_the_statement)
{
    insert("tombauth", {{"authno", "111111"}, {"used", "Y"}});
    // Two draws hit the stored number and the third is free, so the call has to draw three times.
    // takeFirst needs a non-empty list, so the script must hold at least as many entries as there
    // are draws.
    QStringList draws{"111111", "111111", "232323"};
    const auto scripted = [&] { return draws.takeFirst(); };
    EXPECT_EQ(tombstones::IssueNoStockNumber(db(), "Ann", "no stone left", scripted), "232323");
    EXPECT_EQ(used("232323"), "N");
    EXPECT_EQ(used("111111"), "Y") << "the stored number is left alone";

    // This source never yields a free number. The call must give up with the database's error
    // instead of drawing for ever, and must leave no row behind.
    EXPECT_THROW(tombstones::IssueNoStockNumber(db(), "Ann", "no stone left", [] { return QStringLiteral("111111"); }),
                 data::DatabaseError);
    EXPECT_EQ(rowCount("tombauth"), 2);
}

TEST_F(NoStockAuth, the_check_accepts_a_spare_number_once_and_refuses_every_other)
{
    const QString number = issue();
    insert("tombauth", {{"authno", "565656"}, {"used", "Y"}});
    EXPECT_TRUE(tombstones::SpendNoStockNumber(db(), number));
    EXPECT_EQ(used(number), "Y");
    EXPECT_FALSE(tombstones::SpendNoStockNumber(db(), number)) << "the next order";

    const QString spare = issue();
    // In turn: a spent number, one that was not issued, the spare one with a blank after and
    // before it, its first five digits, and it with a digit added. The trailing blank matters
    // because many MySQL collations ignore it in a plain comparison.
    for (const QString& refused : {QStringLiteral("565656"), QStringLiteral("909090"), spare + QLatin1Char(' '),
                                   QLatin1Char(' ') + spare, spare.left(5), spare + QLatin1Char('0')})
        EXPECT_FALSE(tombstones::SpendNoStockNumber(db(), refused)) << refused.toStdString();
    EXPECT_EQ(used(spare), "N");

    // The counter is read right before the call, so the statements of the refusals above do not
    // count.
    const qint64 before = updatesRun();
    EXPECT_FALSE(tombstones::SpendNoStockNumber(db(), QString()));
    EXPECT_EQ(updatesRun(), before) << "an empty box runs no statement";
    EXPECT_TRUE(tombstones::SpendNoStockNumber(db(), spare));
}

TEST_F(NoStockAuth, eight_saves_spending_one_number_at_once_spend_it_once)
{
    const QString number = issue();
    // Each of the eight callers gets its own connection, so the attempts compete on the server.
    // Exactly one may return true, which needs the test for "N" and the change to "Y" to be one
    // step; a read followed by a separate write could let two through.
    const int accepted = testsupport::CountAtOnce(
        params(), 8, [&](data::Connection& own, int) { return tombstones::SpendNoStockNumber(own, number); });
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(used(number), "Y");
}

/** A database whose tombauth was made without its key, holding numbers the clock seed drew twice. */
class TombauthUpgrade : public testsupport::DbTest
{
protected:
    void TearDown() override
    {
        // The table as the schema makes it, for the tests after this one.
        exec("DROP TABLE IF EXISTS tombauth");
        runScript("10-tombstones.sql");
    }

    /** Runs a file of schema/ on the test database. */
    void runScript(const char* file)
    {
        QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/") + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        data::ConnectionParams p = params();
        // A schema file is sent as one text with several statements, which the connection must be
        // told to allow. The loader is a separate connection, so db() keeps its own settings.
        p.multiStatements = true;
        data::Connection loader(p);
        loader.execScript(QString::fromUtf8(f.readAll()));
    }

    // Returns the new row's tranid, which the expected values need because the upgrade builds it
    // into the number of a copy.
    qint64 row(const char* authno, const char* user, const char* used)
    {
        return insert("tombauth", {{"authno", authno}, {"username", user}, {"used", used}});
    }
};

TEST_F(TombauthUpgrade, copies_after_the_first_are_spent_and_set_aside_and_the_key_is_made)
{
    exec("DROP TABLE tombauth");
    // authno has no key here, so the table accepts the same number repeatedly.
    exec("CREATE TABLE tombauth (tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY, authno TEXT, username TEXT, "
         "dateauth TEXT, authcomm TEXT, used TEXT)");
    row("123456", "Ann", "N");
    row("654321", "Ben", "N");
    const qint64 copy = row("123456", "Ben", "N");
    const qint64 third = row("123456", "Cara", "N");
    row("777777", "Ann", "Y");
    // The first holder of 777777 is already spent and only this copy is spare. The upgrade must
    // not let the copy make the number usable again.
    const qint64 spareCopy = row("777777", "Ben", "N");

    // A failed assertion inside runScript leaves only that function, hence the check after the
    // call.
    runScript("upgrade/10-tombauth-key.sql");
    if (HasFatalFailure())
        return;

    data::Query rows(db(), "SELECT tranid, authno, username, used FROM tombauth ORDER BY tranid");
    rows.open();
    QStringList got;
    for (; !rows.eof(); rows.next())
        got << rows.field("authno").asString() + QLatin1Char(' ') + rows.field("username").asString()
                   + QLatin1Char(' ') + rows.field("used").asString();
    // The lowest tranid keeps the number and its state. A later copy gets "/" and its own tranid,
    // so the second 123456, row 3 of this new table, becomes 123456/3. That keeps the values
    // distinct for the key and out of the six-digit form.
    EXPECT_EQ(got, (QStringList{"123456 Ann N", "654321 Ben N", QStringLiteral("123456/%1 Ben Y").arg(copy),
                                QStringLiteral("123456/%1 Cara Y").arg(third), "777777 Ann Y",
                                QStringLiteral("777777/%1 Ben Y").arg(spareCopy)}));

    EXPECT_TRUE(tombstones::SpendNoStockNumber(db(), "123456"));
    EXPECT_FALSE(tombstones::SpendNoStockNumber(db(), "123456")) << "spent once";
    // Refused although a copy was spare before the upgrade, because the row that kept the number
    // was spent.
    EXPECT_FALSE(tombstones::SpendNoStockNumber(db(), "777777"));
    EXPECT_TRUE(tombstones::SpendNoStockNumber(db(), "654321"));
    EXPECT_THROW(insert("tombauth", {{"authno", "654321"}}), data::DatabaseError) << "the key holds";
    const QString drawn = tombstones::IssueNoStockNumber(db(), "Ann", "after the upgrade");
    EXPECT_EQ(drawn.size(), 6);
}

} // namespace
