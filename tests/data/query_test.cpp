// The database layer against the real test server: bound values, blobs,
// failing statements, field access, dates, text, keys and names.
#include "support/awkwardvalues.h"
#include "support/dbfixture.h"

#include "data/data.h"
#include "support/workstationzone.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

using data::DatabaseError;
using data::Query;

namespace {

class QueryTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS things ("
                            " tranid INT AUTO_INCREMENT PRIMARY KEY,"
                            " LidNo VARCHAR(20) NOT NULL DEFAULT '',"
                            " Description TEXT,"
                            " amount DECIMAL(12,2),"
                            " qty INT,"
                            " datum DATE,"
                            " Datemod DATETIME,"
                            " tyd TIME,"
                            " ImageBlob LONGBLOB,"
                            " UNIQUE KEY (LidNo))"));
    }
};

TEST_F(QueryTest, TextWithQuotesBackslashesAndNulRoundTrips)
{
    const QString nasty = QString::fromUtf8("O'Brien \"quoted\" back\\slash \\' \\0 %_ ") + QChar(u'\0')
                        + QStringLiteral(" after the NUL; --");
    ASSERT_TRUE(nasty.contains(QChar(u'\0')));
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, Description) VALUES (:lidno, :descr)"));
    ins.bind("lidno", "A1").bind("descr", nasty).execSql();

    Query q(db(), QStringLiteral("SELECT Description, LENGTH(Description) AS bytes FROM things WHERE Description = :d"));
    q.bind("d", nasty);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("bytes").asInt64(), nasty.toUtf8().size()); // the server holds all of it, NUL and after
    EXPECT_EQ(q.field("Description").asString(), nasty);
    EXPECT_EQ(q.field("Description").asString().size(), nasty.size());
}

TEST_F(QueryTest, TwentyMegabyteBlobRoundTrips)
{
    // Or as much as a server of smaller packets takes (the distribution's 16 MB: tests/data/stockserver_test.cpp).
    QByteArray blob(std::min<qint64>(20 * 1024 * 1024, db().largestValue()), '\0');
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char((i * 7919 + (i >> 13)) & 0xff);
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, ImageBlob) VALUES (:l, :b)"));
    ins.bind("l", "big").bind("b", blob).execSql();

    Query q(db(), QStringLiteral("SELECT ImageBlob, LENGTH(ImageBlob) AS len FROM things WHERE LidNo = :l"));
    q.bind("l", "big").open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("len").asInt64(), blob.size());
    const QByteArray back = q.field("imageblob").asBytes();
    EXPECT_EQ(back.size(), blob.size());
    EXPECT_TRUE(back == blob);
}

TEST_F(QueryTest, BlobRoundTripsOnACompressedConnection)
{
    data::ConnectionParams p = params();
    p.compressed = true;
    data::Connection c(p);
    QByteArray blob(3 * 1024 * 1024 + 17, 'x');
    blob[5] = '\0';
    Query ins(c, QStringLiteral("INSERT INTO things (LidNo, ImageBlob) VALUES ('z', :b)"));
    ins.bind("b", blob).execSql();
    Query q(c, QStringLiteral("SELECT ImageBlob FROM things WHERE LidNo = 'z'"));
    q.open();
    EXPECT_TRUE(q.field("ImageBlob").asBytes() == blob);
}

TEST_F(QueryTest, FailingStatementRaisesTheServersMessageAndEarlierRowsStay)
{
    Query q(db(), QStringLiteral("INSERT INTO things (LidNo) VALUES (:l)"));
    q.bind("l", "first").execSql();
    try {
        q.bind("l", "first").execSql(); // duplicate key
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.errorNumber(), 1062u);
        EXPECT_THAT(e.message().toStdString(), ::testing::HasSubstr("Duplicate entry 'first'"));
        EXPECT_STREQ(e.what(), e.message().toStdString().c_str());
    }
    try {
        Query bad(db(), QStringLiteral("SELECT nosuchcolumn FROM things"));
        bad.open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.errorNumber(), 1054u);
        EXPECT_THAT(e.message().toStdString(), ::testing::HasSubstr("nosuchcolumn"));
    }
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO nosuchtable VALUES (1)")), DatabaseError);
    EXPECT_EQ(rowCount(QStringLiteral("things")), 1);
    // the query object still works after a failure
    q.bind("l", "second").execSql();
    EXPECT_EQ(rowCount(QStringLiteral("things")), 2);
}

TEST_F(QueryTest, StrictModeRefusesTooLongTextInsteadOfTruncating)
{
    Query q(db(), QStringLiteral("INSERT INTO things (LidNo) VALUES (:l)"));
    q.bind("l", QString(21, u'9'));
    EXPECT_THROW(q.execSql(), DatabaseError);
}

TEST_F(QueryTest, FieldNamesAreFoundWithoutRegardToCase)
{
    insert(QStringLiteral("things"), {{"LidNo", "X9"}, {"Description", "Ann"}, {"qty", 3}});
    Query q(db(), QStringLiteral("SELECT LidNo, Description, qty FROM things"));
    q.open();
    EXPECT_EQ(q.field("lidno").asString(), QStringLiteral("X9"));
    EXPECT_EQ(q.field("LIDNO").asString(), QStringLiteral("X9"));
    EXPECT_EQ(q.field(QStringLiteral("description")).asString(), QStringLiteral("Ann"));
    EXPECT_EQ(q.field("QTY").asInt(), 3);
    EXPECT_EQ(q.field("qty").asString(), QStringLiteral("3"));
    try {
        q.field("nosuch");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'nosuch' not found"));
    }
}

TEST_F(QueryTest, NullAndZeroDates)
{
    insert(QStringLiteral("things"), {{"LidNo", "n"}});
    exec(QStringLiteral("SET SESSION sql_mode = ''"));
    exec(QStringLiteral("INSERT INTO things (LidNo, datum, Datemod) VALUES ('z', '0000-00-00', '0000-00-00 00:00:00')"));
    exec(QStringLiteral("SET SESSION sql_mode = DEFAULT"));
    Query q(db(), QStringLiteral("SELECT * FROM things ORDER BY LidNo"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // NULL
    EXPECT_TRUE(q.field("datum").isNull());
    EXPECT_EQ(q.field("datum").asDate(), QDate(1899, 12, 30));
    EXPECT_EQ(q.field("Datemod").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(q.field("Datemod").asString(), QString());
    EXPECT_EQ(q.field("Datemod").asDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("30/12/1899"));
    EXPECT_EQ(q.field("qty").asInt(), 0);
    EXPECT_EQ(q.field("Description").asString(), QString());
    EXPECT_TRUE(q.field("ImageBlob").asBytes().isEmpty());
    q.next();
    // the zero date
    EXPECT_FALSE(q.field("datum").isNull());
    EXPECT_EQ(q.field("datum").asDate(), QDate(1899, 12, 30));
    EXPECT_EQ(q.field("Datemod").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST_F(QueryTest, DatesAsTextKeepTheirZerosAtEveryYearAndTheTimeOnlyWhenSet)
{
    struct Case
    {
        const char* stored;
        const char* text;
    };
    const Case cases[] = {
        {"0999-01-02 00:00:00", "02/01/0999"},          {"1000-10-31 00:00:01", "31/10/1000 00:00:01"},
        {"2024-02-29 23:59:59", "29/02/2024 23:59:59"}, {"9999-12-31 00:00:00", "31/12/9999"},
        {"0001-01-01 12:00:00", "01/01/0001 12:00:00"},
    };
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, datum, Datemod) VALUES (:l, :d, :dm)"));
    for (const Case& c : cases)
        ins.bind("l", c.text).bind("d", QString::fromLatin1(c.stored).left(10)).bind("dm", c.stored).execSql();
    Query q(db(), QStringLiteral("SELECT LidNo, datum, Datemod FROM things ORDER BY tranid"));
    q.open();
    for (const Case& c : cases) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field("Datemod").asString(), QString::fromLatin1(c.text)) << c.stored;
        EXPECT_EQ(q.field("datum").asString(), QString::fromLatin1(c.text).left(10)) << c.stored;
        q.next();
    }
}

TEST_F(QueryTest, AColumnAskedForByANameReusedForAnotherFindsTheOther)
{
    Query q(db(), QStringLiteral("SELECT 1 AS alpha, 2 AS beta, 3 AS Gamma"));
    q.open();
    // One buffer holding one name, then another: the column found first is not taken for the second.
    char name[6] = "alpha";
    EXPECT_EQ(q.field(name).asInt(), 1);
    std::memcpy(name, "beta\0", 6);
    EXPECT_EQ(q.field(name).asInt(), 2);
    std::memcpy(name, "GAMMA", 6);
    EXPECT_EQ(q.field(name).asInt(), 3);
    for (int round = 0; round < 300; ++round) { // names made afresh on every row, more than are kept
        const QString made = QStringLiteral("be") + QStringLiteral("ta");
        EXPECT_EQ(q.field(made).asInt(), 2);
        EXPECT_EQ(q.field(QStringLiteral("gamma")).asInt(), 3);
        EXPECT_EQ(q.field(u"ALPHA").asInt(), 1);
        EXPECT_EQ(q.fieldIndex(QStringLiteral("delta%1").arg(round)), -1);
    }
    EXPECT_THROW(q.field("delta"), DatabaseError);
    // The same query on another statement: its columns are found again.
    std::memcpy(name, "alpha", 6);
    q.open(QStringLiteral("SELECT 7 AS beta, 8 AS alpha"));
    EXPECT_EQ(q.field(name).asInt(), 8);
    EXPECT_EQ(q.field("beta").asInt(), 7);
    EXPECT_EQ(q.fieldIndex("Gamma"), -1);
}

TEST_F(QueryTest, TextRepeatedDownAColumnReadsAsStoredOnEveryRow)
{
    // Runs of one value, a value coming back, NULL and empty text between,
    // text a byte longer than the last, accents, and values too long to share.
    const QString longText = QStringLiteral("Thembeka Nokuthula Mavimbela-Khumalo ").repeated(4);
    QStringList values;
    for (const QString& v : testsupport::AwkwardValues())
        values << v << v;
    values << QStringLiteral("Zo\u00eb") << QStringLiteral("Zoe") << QStringLiteral("Zo\u00eb") << QString()
           << QStringLiteral("Y") << QStringLiteral("Y") << QStringLiteral("YY") << QStringLiteral("Y") << longText
           << longText << longText.chopped(1) + QLatin1Char('!') << QStringLiteral("N");
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, Description) VALUES (:lidno, :descr)"));
    for (int i = 0; i < values.size(); ++i) {
        ins.bind("lidno", QString::number(i));
        if (i % 7 == 3)
            ins.bindNull("descr");
        else
            ins.bind("descr", values[i]);
        ins.execSql();
    }
    for (int round = 0; round < 2; ++round) { // the statement run again keeps its columns
        Query q(db(), QStringLiteral("SELECT Description, LidNo FROM things ORDER BY tranid"));
        q.open();
        ASSERT_EQ(q.recordCount(), values.size());
        QString kept; // a string read earlier stays as it was read
        for (int i = 0; !q.eof(); q.next(), ++i) {
            const QString read = q.field("Description").asString();
            EXPECT_EQ(read, i % 7 == 3 ? QString() : values[i]) << i;
            EXPECT_EQ(q.field("Description").isNull(), i % 7 == 3) << i;
            if (i == 0) {
                kept = read;
                kept += QLatin1Char('+'); // a reader changing its copy changes nothing of the next rows
            }
        }
        EXPECT_EQ(kept, values[0] + QLatin1Char('+'));
        q.first();
        EXPECT_EQ(q.field("Description").asString(), values[0]);
    }
}

TEST_F(QueryTest, ALongListReadsEveryValueAsStoredWhetherItRepeatsOrNot)
{
    // A list long enough to keep many texts a column: values coming back far
    // apart, NULLs, numbers and days repeated and then never again, and a
    // column of keys that never repeat; read again as a short list.
    constexpr int Rows = 5000;
    QStringList names = testsupport::AwkwardValues();
    names << QStringLiteral("Zo\u00eb") << QStringLiteral("Zoe") << QStringLiteral("Branch 3") << QStringLiteral("Branch 13")
          << QString();
    const auto description = [&](int i) {
        return i >= Rows / 2 ? QStringLiteral("Once %1").arg(i) : names[(i * 7) % names.size()];
    };
    const auto quantity = [](int i) { return i < Rows / 2 ? i % 3 - 1 : i; };
    const QDate first(2026, 3, 27);
    const auto day = [&](int i) { return i < Rows / 2 ? first.addDays(i / 50) : first.addDays(i); };
    for (int from = 0; from < Rows; from += 500) {
        QString sql = QStringLiteral("INSERT INTO things (LidNo, Description, qty, datum) VALUES ");
        for (int i = from; i < from + 500; ++i)
            sql += QStringLiteral("%1(:l%2, :d%2, :q%2, :t%2)").arg(i > from ? QStringLiteral(", ") : QString()).arg(i);
        Query ins(db(), sql);
        for (int i = from; i < from + 500; ++i) {
            ins.bind(QStringLiteral("l%1").arg(i), QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')));
            if (i % 97 == 5)
                ins.bindNull(QStringLiteral("d%1").arg(i));
            else
                ins.bind(QStringLiteral("d%1").arg(i), description(i));
            ins.bind(QStringLiteral("q%1").arg(i), quantity(i));
            if (i % 89 == 7)
                ins.bindNull(QStringLiteral("t%1").arg(i));
            else
                ins.bind(QStringLiteral("t%1").arg(i), day(i));
        }
        ins.execSql();
    }
    for (const int upTo : {Rows, 40, Rows}) { // the statement run again keeps its columns
        Query q(db(), QStringLiteral("SELECT tranid, LidNo, Description, qty, datum FROM things ORDER BY tranid "
                                     "LIMIT :n"));
        q.bind("n", upTo).open();
        ASSERT_EQ(q.recordCount(), upTo);
        const qint64 firstKey = q.field("tranid").asInt64();
        for (int i = 0; !q.eof(); q.next(), ++i) {
            EXPECT_EQ(q.field("tranid").asString(), QString::number(firstKey + i)) << i;
            EXPECT_EQ(q.field("LidNo").asString(), QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0'))) << i;
            EXPECT_EQ(q.field("Description").asString(), i % 97 == 5 ? QString() : description(i)) << i;
            EXPECT_EQ(q.field("qty").asString(), QString::number(quantity(i))) << i;
            EXPECT_EQ(q.field("datum").dateText(),
                      (i % 89 == 7 ? data::Field::zeroDate() : day(i)).toString(QStringLiteral("dd/MM/yyyy")))
                << i;
        }
    }
}

TEST_F(QueryTest, ADateNoDateColumnHoldsIsNeverBoundAndNamesItsParameter)
{
    // The last day a column holds goes in; a day past it (a paid-until date
    // moved on a month from December 9999) or before year 1 never reaches the server.
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, datum, Datemod) VALUES (:l, :bettot, :dm)"));
    ins.bind("l", "last").bind("bettot", QDate(9999, 12, 31)).bind("dm", QDateTime(QDate(9999, 12, 31), QTime(23, 59)));
    ins.execSql();
    struct Case
    {
        const char* name;
        QDate date;
        QDateTime moment;
        const char* parameter;
    };
    const Case cases[] = {
        {"a month past December 9999", QDate(10000, 1, 31), QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "bettot"},
        {"a moment past 9999", QDate(2024, 1, 31), QDateTime(QDate(10000, 1, 1), QTime(0, 0)), "dm"},
        {"before year 1", QDate(-1, 12, 31), QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "bettot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ins.bind("l", "beyond").bind("bettot", c.date).bind("dm", c.moment);
        try {
            ins.execSql();
            ADD_FAILURE() << "bound";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("'%1'").arg(QLatin1String(c.parameter))))
                << e.message().toStdString();
        }
    }
    // In a transaction too: the statement is never run, and nothing of it stands.
    {
        data::Transaction t(db());
        ins.bind("l", "in one").bind("bettot", QDate(2024, 1, 31)).bind("dm", QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        ins.execSql();
        ins.bind("l", "beyond").bind("bettot", QDate(10000, 1, 31));
        EXPECT_THROW(ins.execSql(), DatabaseError);
    }
    Query q(db(), QStringLiteral("SELECT GROUP_CONCAT(CONCAT(LidNo, ' ', datum, ' ', Datemod)) AS v FROM things"));
    q.open();
    EXPECT_EQ(q.field("v").asString(), QStringLiteral("last 9999-12-31 9999-12-31 23:59:00"));
}

TEST_F(QueryTest, DatesTimesAndDecimalsRoundTrip)
{
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, datum, Datemod, tyd, amount) VALUES (:l, :d, :dm, :t, :a)"));
    ins.bind("l", "d1")
        .bind("d", QDate(2018, 3, 5))
        .bind("dm", QDateTime(QDate(2018, 3, 5), QTime(9, 7, 0)))
        .bind("t", QTime(23, 59, 1))
        .bind("a", data::Decimal::fromCents(12345))
        .execSql();
    // a date written as the screens write it, as text
    ins.bind("l", "d2").bind("d", "2018/3/5").bind("dm", "2018/3/5 9:7:0").bind("t", data::null).bind("a", data::Decimal(QStringLiteral("-0.05"))).execSql();

    Query q(db(), QStringLiteral("SELECT * FROM things WHERE datum = :d ORDER BY LidNo"));
    q.bind("d", QDate(2018, 3, 5)).open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field("datum").asDate(), QDate(2018, 3, 5));
    EXPECT_EQ(q.field("datum").asString(), QStringLiteral("05/03/2018"));
    EXPECT_EQ(q.field("Datemod").asDateTime(), QDateTime(QDate(2018, 3, 5), QTime(9, 7, 0)));
    EXPECT_EQ(q.field("Datemod").asString(), QStringLiteral("05/03/2018 09:07:00"));
    EXPECT_EQ(q.field("tyd").asTime(), QTime(23, 59, 1));
    EXPECT_EQ(q.field("amount").asString(), QStringLiteral("123.45"));
    EXPECT_EQ(q.field("amount").asDecimal(), data::Decimal(QStringLiteral("123.45")));
    q.next();
    EXPECT_EQ(q.field("Datemod").asDateTime(), QDateTime(QDate(2018, 3, 5), QTime(9, 7, 0)));
    EXPECT_TRUE(q.field("tyd").isNull());
    EXPECT_EQ(q.field("amount").asString(), QStringLiteral("-0.05"));

    // text columns holding dates are read as dates
    Query t(db(), QStringLiteral("SELECT '2018/3/5 9:7:0' AS a, '05/03/2018' AS b, '' AS c, 'x' AS d"));
    t.open();
    EXPECT_EQ(t.field("a").asDateTime(), QDateTime(QDate(2018, 3, 5), QTime(9, 7, 0)));
    EXPECT_EQ(t.field("b").asDate(), QDate(2018, 3, 5));
    EXPECT_EQ(t.field("c").asDate(), QDate(1899, 12, 30));
    EXPECT_THROW(t.field("d").asDate(), DatabaseError);
    EXPECT_THROW(t.field("d").asInt(), DatabaseError);
}

TEST(StoredDateTimeTest, PaddedAndUnpaddedFormsReadAlikeAndOtherTextIsNone)
{
    const QDateTime washed(QDate(2018, 6, 14), QTime(9, 30));
    const struct
    {
        const char* text;
        std::optional<QDateTime> read;
    } cases[] = {
        {"2018/6/14 9:30", washed},
        {"2018/06/14 09:30", washed},
        {" 2018/06/14 09:30:00 ", washed},
        {"2018-6-14 9:30:0", washed},
        {"14/06/2018 09:30", washed},
        {"14/6/2018 9:30", washed},
        {"2018/6/14", QDateTime(QDate(2018, 6, 14), QTime(0, 0))},
        {"2018/2/29 10:00", std::nullopt}, // no such day
        {"2018/6/14 24:00", std::nullopt},
        {"14 June 2018", std::nullopt},
        {"", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::StoredDateTime(QString::fromLatin1(c.text)), c.read) << c.text;
}

TEST_F(QueryTest, Utf8mb4TextRoundTrips)
{
    const QString text = QString::fromUtf8("Ren\xC3\xA9 \xF0\x9F\x98\x80 Zo\xC3\xAB \xE2\x82\xAC");
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, Description) VALUES (:l, :d)"));
    ins.bind("l", QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80")).bind("d", text).execSql();
    Query q(db(), QStringLiteral("SELECT LidNo, Description, CHAR_LENGTH(Description) AS n FROM things"));
    q.open();
    EXPECT_EQ(q.field("Description").asString(), text);
    EXPECT_EQ(q.field("n").asInt(), 12);
    EXPECT_EQ(q.field("LidNo").asString(), QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"));
    // the collation is case-insensitive
    Query c(db(), QStringLiteral("SELECT COUNT(*) AS n FROM things WHERE Description = :d"));
    c.bind("d", text.toUpper()).open();
    EXPECT_EQ(c.field("n").asInt(), 1);
}

TEST_F(QueryTest, LastInsertIdGivesTheNewRowsKey)
{
    Query q(db(), QStringLiteral("INSERT INTO things (LidNo) VALUES (:l)"));
    q.bind("l", "a").execSql();
    const qint64 first = q.lastInsertId();
    EXPECT_EQ(first, 1);
    q.bind("l", "b").execSql();
    EXPECT_EQ(q.lastInsertId(), first + 1);
    EXPECT_EQ(db().lastInsertId(), first + 1);
    Query s(db(), QStringLiteral("SELECT LidNo FROM things WHERE tranid = :id"));
    s.bind("id", q.lastInsertId()).open();
    EXPECT_EQ(s.field("LidNo").asString(), QStringLiteral("b"));
}

TEST_F(QueryTest, TableNamesAreCaseInsensitive)
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS users (tranid INT AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(40))"));
    insert(QStringLiteral("users"), {{"Name", "Ann"}});
    Query setting(db(), QStringLiteral("SELECT @@lower_case_table_names AS l"));
    setting.open();
    if (setting.field("l").asInt() == 0) {
        // A server that keeps letter case finds a table only as it is named: hence the program's lower case.
        Query other(db(), QStringLiteral("SELECT * FROM Users"));
        try {
            other.open();
            ADD_FAILURE() << "found in another case";
        } catch (const data::DatabaseError& e) {
            EXPECT_EQ(e.errorNumber(), 1146u) << e.what();
        }
        return;
    }
    Query q(db(), QStringLiteral("SELECT * FROM Users WHERE NAME = :n"));
    q.bind("n", "ann").open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("name").asString(), QStringLiteral("Ann"));
    Query u(db(), QStringLiteral("UPDATE USERS SET Name = :n"));
    EXPECT_EQ(u.bind("n", "Bob").execSql(), 1);
}

TEST_F(QueryTest, InjectionAttemptIsStoredLiterally)
{
    const QString attack = QStringLiteral("x'); DROP TABLE things; -- ' OR '1'='1");
    Query ins(db(), QStringLiteral("INSERT INTO things (LidNo, Description) VALUES ('inj', :d)"));
    ins.bind("d", attack).execSql();
    Query q(db(), QStringLiteral("SELECT Description FROM things WHERE LidNo = :l"));
    q.bind("l", QStringLiteral("' OR '1'='1")).open();
    EXPECT_TRUE(q.eof());
    q.bind("l", "inj").open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("Description").asString(), attack);
    EXPECT_EQ(rowCount(QStringLiteral("things")), 1);
}

TEST_F(QueryTest, NamedPlaceholdersRepeatAndIgnoreQuotedColons)
{
    insert(QStringLiteral("things"), {{"LidNo", "a:b"}, {"Description", "10:30"}, {"qty", 5}});
    Query q(db(), QStringLiteral("SELECT qty + :n + :N AS total, ':x' AS lit, \"a:b\" AS lit2 /* :c */ FROM things "
                                 "WHERE LidNo = :l AND Description = '10:30' -- :d\n AND qty = :n"));
    EXPECT_EQ(q.paramNames(), QStringList({QStringLiteral("n"), QStringLiteral("l")}));
    q.bind(":n", 5).bind("L", "a:b").open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("total").asInt(), 15);
    EXPECT_EQ(q.field("lit").asString(), QStringLiteral(":x"));
    EXPECT_THROW(q.bind("nosuch", 1), DatabaseError);
    Query unbound(db(), QStringLiteral("SELECT :a AS a"));
    EXPECT_THROW(unbound.open(), DatabaseError);
    Query question(db(), QStringLiteral("SELECT ? AS a"));
    EXPECT_THROW(question.open(), DatabaseError);
}

TEST_F(QueryTest, IteratesRowsAndRunsAgainWithNewValues)
{
    for (int i = 1; i <= 5; ++i)
        insert(QStringLiteral("things"), {{"LidNo", QStringLiteral("m%1").arg(i)}, {"qty", i}});
    Query q(db(), QStringLiteral("SELECT LidNo, qty FROM things WHERE qty >= :min ORDER BY qty"));
    q.bind("min", 2).open();
    EXPECT_EQ(q.recordCount(), 4);
    QStringList seen;
    for (; !q.eof(); q.next())
        seen << q.field("LidNo").asString();
    EXPECT_EQ(seen.join(u','), QStringLiteral("m2,m3,m4,m5"));
    // past the end the last row's values stay, as screens reading after a loop expect
    EXPECT_EQ(q.field("qty").asInt(), 5);
    q.first();
    EXPECT_EQ(q.field("qty").asInt(), 2);
    int sum = 0;
    for (Query& row : q.rows())
        sum += row.field("qty").asInt();
    EXPECT_EQ(sum, 14);
    // another statement on the same connection while a result is open
    q.first();
    Query other(db(), QStringLiteral("UPDATE things SET qty = qty * 10 WHERE LidNo = :l"));
    EXPECT_EQ(other.bind("l", q.field("LidNo").asString()).execSql(), 1);
    q.next();
    EXPECT_EQ(q.field("LidNo").asString(), QStringLiteral("m3"));
    // run again with a new value, same prepared statement
    q.bind("min", 5).open();
    EXPECT_EQ(q.recordCount(), 2);
    q.bind("min", 100).open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.field("LidNo").asString(), QString());
    EXPECT_TRUE(q.field("LidNo").isNull());
    // open on a change is refused; execSql on a select is allowed
    Query s(db(), QStringLiteral("SELECT 1 AS one"));
    EXPECT_EQ(s.execSql(), 1);
    Query ch(db(), QStringLiteral("DELETE FROM things WHERE qty = :q"));
    ch.bind("q", -1);
    EXPECT_THROW(ch.open(), DatabaseError);
}

TEST_F(QueryTest, TransactionRollsBackUnlessCommitted)
{
    {
        data::Transaction t(db());
        insert(QStringLiteral("things"), {{"LidNo", "rolled"}});
    }
    EXPECT_EQ(rowCount(QStringLiteral("things")), 0);
    {
        data::Transaction t(db());
        Query q(db(), QStringLiteral("SELECT * FROM things FOR UPDATE"));
        q.open();
        insert(QStringLiteral("things"), {{"LidNo", "kept"}});
        t.commit();
    }
    EXPECT_EQ(rowCount(QStringLiteral("things")), 1);
}

// What a Galera node can do on a conflict: roll the transaction back without
// saying so. What runs after it must not commit, on its own or at commit().
TEST_F(QueryTest, TransactionRolledBackByTheServerCommitsNothingAfterIt)
{
    // A single server never does so: it stands in for a node here.
    db().setClusterNode(true);
    const std::unique_ptr<void, std::function<void(void*)>> asked(&db(), [](void* c) {
        static_cast<data::Connection*>(c)->setClusterNode(false);
    });
    {
        data::Transaction t(db());
        insert(QStringLiteral("things"), {{"LidNo", "before"}});
        exec(QStringLiteral("ROLLBACK")); // as the server's own rollback
        insert(QStringLiteral("things"), {{"LidNo", "after"}});
        try {
            t.commit();
            FAIL() << "a transaction the server rolled back was committed";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.isRefusedCommit()) << e.errorNumber();
        }
    }
    EXPECT_EQ(rowCount(QStringLiteral("things")), 0);
    // Autocommit is on again for the statements that follow.
    insert(QStringLiteral("things"), {{"LidNo", "later"}});
    Query other(db(), QStringLiteral("SELECT @@autocommit AS a"));
    other.open();
    EXPECT_EQ(other.field("a").asInt(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("things")), 1);
}

TEST_F(QueryTest, OnANodeOnlyTheStartOfATransactionWaitsForTheNodeToCatchUp)
{
    db().setClusterNode(true); // a single server stands in for a node
    const std::unique_ptr<void, std::function<void(void*)>> asked(&db(), [](void* c) {
        static_cast<data::Connection*>(c)->setClusterNode(false);
    });
    exec(QStringLiteral("SET SESSION wsrep_sync_wait = 3"));
    const auto syncWait = [&] {
        Query q(db(), QStringLiteral("SELECT @@SESSION.wsrep_sync_wait AS w, @@autocommit AS a"));
        q.open();
        return QStringLiteral("%1 %2").arg(q.field("w").asInt()).arg(q.field("a").asInt());
    };
    for (const bool commit : {true, false}) {
        {
            data::Transaction t(db());
            EXPECT_EQ(syncWait(), "0 0") << "no wait while it holds rows";
            if (commit)
                t.commit();
        }
        // The server's own setting again (a single server's is 0), and autocommit, however it ended.
        EXPECT_EQ(syncWait(), "0 1");
        exec(QStringLiteral("SET SESSION wsrep_sync_wait = 3"));
    }
}

// A node's lock wait runs out when the row is held by a commit the node's
// applier waits for (the cluster stood still until it did): such a take is
// taken again there. On a single server the wait that ran out is reported.
TEST_F(QueryTest, OnANodeATakeWhoseLockWaitRanOutIsTakenAgain)
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS counters (tranid INT AUTO_INCREMENT PRIMARY KEY, "
                        "branchname VARCHAR(40) NOT NULL, NextRec VARCHAR(20) NOT NULL, KEY (branchname))"));
    const QString branch = QStringLiteral("Korvash, \"Saltrey\" Road");
    insert(QStringLiteral("counters"), {{"branchname", branch}, {"NextRec", "100"}});
    const QString lockIt = QStringLiteral("SELECT NextRec FROM counters WHERE branchname = :b FOR UPDATE");
    for (const bool node : {true, false}) {
        data::Connection holder(params()), taker(params());
        taker.setClusterNode(node); // a single server stands in for a node
        // The wait runs out at once here, as the node's short one does after its seconds.
        taker.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 0"));
        std::optional<data::Transaction> held(std::in_place, holder);
        Query hold(holder, lockIt);
        hold.bind("b", branch).open();
        int tries = 0, pauses = 0;
        qint64 taken = 0;
        taker.setPause([&](int) {
            ++pauses;
            held->commit(); // the other workstation's commit is through
            held.reset();
        });
        const auto take = [&] {
            data::RunRefusedAgain(taker, [&] {
                ++tries;
                data::Transaction t(taker, data::Transaction::Isolation::ReadCommitted);
                Query q(taker, lockIt);
                q.bind("b", branch).open();
                taken = q.field("NextRec").asInt64();
                Query up(taker, QStringLiteral("UPDATE counters SET NextRec = :n WHERE branchname = :b"));
                up.bind("n", QString::number(taken + 1)).bind("b", branch).execSql();
                t.commit();
            });
        };
        if (node) {
            take();
            EXPECT_EQ(tries, 2);
            EXPECT_EQ(pauses, 1);
            EXPECT_EQ(taken, 100);
        } else {
            try {
                take();
                FAIL() << "a single server's lock wait that ran out was taken again";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.errorNumber(), DatabaseError::LockWaitTimeout) << e.message().toStdString();
            }
            EXPECT_EQ(tries, 1);
            EXPECT_EQ(pauses, 0);
            held.reset();
        }
    }
    Query q(db(), QStringLiteral("SELECT NextRec FROM counters"));
    q.open();
    EXPECT_EQ(q.field("NextRec").asString(), "101") << "taken once, on the node";
}

TEST_F(QueryTest, StatementsOfOneTextArePreparedOnceEachQueryKeepingItsOwnValues)
{
    data::Query status(db(), QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'"));
    const auto prepares = [&] {
        status.open();
        return status.field(1).asInt64();
    };
    const QString add = QStringLiteral("INSERT INTO things (LidNo, qty) VALUES (:l, :q)");
    const QString select = QStringLiteral("SELECT qty FROM things WHERE LidNo = :l");
    const qint64 before = prepares();
    for (int i = 0; i < 5; ++i) {
        Query q(db(), add); // made anew each time, as a screen's action does
        q.bind("l", QStringLiteral("L%1").arg(i)).bind("q", i);
        q.execSql();
    }
    // Two queries of one text open at once: each its own statement and values.
    Query a(db(), select), b(db(), select);
    a.bind("l", "L1").open();
    b.bind("l", "L3").open();
    EXPECT_EQ(a.field("qty").asInt(), 1);
    EXPECT_EQ(b.field("qty").asInt(), 3);
    EXPECT_EQ(prepares(), before + 3) << "one insert, two selects";

    // A statement that failed is kept as good as any other.
    Query dup(db(), add);
    dup.bind("l", "L1").bind("q", 9);
    EXPECT_THROW(dup.execSql(), DatabaseError);
    Query again(db(), add);
    again.bind("l", "L9").bind("q", 9);
    EXPECT_EQ(again.execSql(), 1);

    // The kept statements go with the connection; a new one prepares its own.
    db().close();
    db().open();
    Query afterwards(db(), select);
    afterwards.bind("l", "L9").open();
    EXPECT_EQ(afterwards.field("qty").asInt(), 9);
}

// A locking read refused while its rows were coming (the deadlock's victim
// has its columns by then, and the refusal in place of the rows): the
// statement is not kept half read. Run again at once, it answers at once,
// not after the answer timeout.
TEST_F(QueryTest, ALockingReadRefusedInTheMiddleOfItsRowsRunsAgainAtOnce)
{
    // As the branch table's counters: found by a key that is not unique, so
    // the rows are locked as they are read, after the columns went out.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS counters (tranid INT AUTO_INCREMENT PRIMARY KEY, "
                        "branchname VARCHAR(40) NOT NULL, NextRec VARCHAR(20) NOT NULL, KEY (branchname))"));
    insert(QStringLiteral("counters"), {{"branchname", "Korvash, \"east\""}, {"NextRec", "100"}});
    insert(QStringLiteral("counters"), {{"branchname", "Dravell"}, {"NextRec", "200"}});
    // The answer timeout outlasts the wait for the crossing on a loaded
    // machine; a statement kept half read would still wait it out and fail.
    data::ConnectionParams p = params();
    p.readWriteTimeoutSeconds = 30;
    data::Connection a(p), b(p);
    const QString lockOne = QStringLiteral("SELECT NextRec FROM counters WHERE branchname = :b FOR UPDATE");
    const auto lock = [&](data::Connection& c, const char* branch) {
        Query q(c, lockOne);
        q.bind("b", QString::fromUtf8(branch)).open();
    };

    // Two takes that meet crosswise: whichever the server refuses rolls back.
    std::optional<data::Transaction> ta(std::in_place, a), tb(std::in_place, b);
    lock(a, "Korvash, \"east\"");
    lock(b, "Dravell");
    std::optional<DatabaseError> aRefused, bRefused;
    const qint64 aId = [&] {
        Query q(a, QStringLiteral("SELECT CONNECTION_ID() AS id"));
        q.open();
        return q.field("id").asInt64();
    }();
    std::atomic<bool> aEnded{false};
    std::jthread waiting([&] {
        try {
            lock(a, "Dravell"); // waits for b
        } catch (const DatabaseError& e) {
            aRefused = e;
            ta.reset();
        }
        aEnded = true;
    });
    // Once a's statement is at the server, closing the circle makes one of
    // the two a deadlock victim, whichever of them asks last. (The server's
    // transaction list does not always show the wait as one.)
    while (!aEnded) {
        Query q(b, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = :id "
                                  "AND INFO LIKE 'SELECT NextRec FROM counters%'"));
        q.bind("id", aId).open();
        if (q.field("n").asInt() > 0)
            break;
        std::this_thread::yield();
    }
    try {
        lock(b, "Korvash, \"east\""); // closes the circle
    } catch (const DatabaseError& e) {
        bRefused = e;
        tb.reset();
    }
    waiting.join();
    ASSERT_NE(bool(aRefused), bool(bRefused)) << "one of the two is refused";
    const DatabaseError& refused = aRefused ? *aRefused : *bRefused;
    EXPECT_TRUE(refused.isRefusedCommit()) << refused.errorNumber() << " " << refused.message().toStdString();
    (aRefused ? tb : ta)->commit();

    // The refused one's next try runs the same text again at once.
    data::Connection& victim = aRefused ? a : b;
    Query again(victim, lockOne);
    EXPECT_NO_THROW(again.bind("b", "Korvash, \"east\"").open());
    EXPECT_EQ(again.field("NextRec").asString(), "100");
    EXPECT_TRUE(victim.isOpen());
}

TEST_F(QueryTest, TransactionInsideAnotherIsASavepointOfIt)
{
    {
        data::Transaction outer(db());
        insert(QStringLiteral("things"), {{"LidNo", "outer"}});
        {
            data::Transaction undone(db());
            EXPECT_TRUE(undone.isNested());
            insert(QStringLiteral("things"), {{"LidNo", "undone"}});
        }
        {
            data::Transaction kept(db());
            insert(QStringLiteral("things"), {{"LidNo", "kept"}});
            kept.commit();
        }
        EXPECT_TRUE(db().inTransaction()) << "the inner commit ends no more than itself";
        Query rows(db(), QStringLiteral("SELECT LidNo FROM things ORDER BY tranid"));
        rows.open();
        QStringList seen;
        for (Query& r : rows.rows())
            seen << r.field("LidNo").asString();
        EXPECT_EQ(seen, QStringList({"outer", "kept"}));
    }
    EXPECT_EQ(rowCount(QStringLiteral("things")), 0) << "all of it went with the outer rollback";
    {
        data::Transaction outer(db());
        data::Transaction inner(db());
        insert(QStringLiteral("things"), {{"LidNo", "both"}});
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(rowCount(QStringLiteral("things")), 1);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(QueryTest, ConnectionErrorsNeverShowThePassword)
{
    data::ConnectionParams p = params();
    p.password = QStringLiteral("Secret-Pa55-word");
    try {
        data::Connection c(p);
        FAIL() << "connected with a wrong password";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.errorNumber(), 1045u);
        EXPECT_FALSE(e.message().contains(QStringLiteral("Secret-Pa55-word")));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("Secret-Pa55-word")));
    }
    EXPECT_FALSE(p.describe().contains(QStringLiteral("Secret")));
    data::Connection closed;
    EXPECT_FALSE(closed.isOpen());
    EXPECT_THROW(closed.exec(QStringLiteral("SELECT 1")), DatabaseError);
}

TEST_F(QueryTest, EachTestStartsFromEmptyTables)
{
    // the other tests leave rows behind; none are seen here
    EXPECT_EQ(rowCount(QStringLiteral("things")), 0);
    EXPECT_EQ(insert(QStringLiteral("things"), {{"LidNo", "fresh"}}), 1);
}

TEST(DecimalTest, RefusesWhatIsNotANumber)
{
    EXPECT_EQ(data::Decimal::fromCents(5).text(), QStringLiteral("0.05"));
    EXPECT_EQ(data::Decimal::fromCents(-12345).text(), QStringLiteral("-123.45"));
    EXPECT_THROW(data::Decimal(QStringLiteral("1e5")), DatabaseError);
    EXPECT_THROW(data::Decimal(QStringLiteral("")), DatabaseError);
}

TEST(ConnectionParamsTest, LoginPortRule)
{
    EXPECT_EQ(data::ConnectionParams::loginPort(QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.5")), 84u);
    EXPECT_EQ(data::ConnectionParams::loginPort(QStringLiteral("db.example"), QStringLiteral("10.0.0.5")), 3306u);
    data::ConnectionParams p;
    EXPECT_TRUE(p.compressed);
    EXPECT_EQ(p.maxAllowedPacket, 200UL * 1024 * 1024);
}

} // namespace
