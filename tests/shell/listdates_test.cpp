// The dates of the lists: FormatSettings writes a field of a query as the
// toolkit writes it, without a local time made of each, in every zone.
#include "support/dbfixture.h"

#include "data/data.h"
#include "shell/loginstate.h"
#include "support/workstationzone.h"

namespace {

class ListDateTest : public testsupport::DbTest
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
                            " datum DATE,"
                            " Datemod DATETIME,"
                            " tyd TIME,"
                            " UNIQUE KEY (LidNo))"));
    }
};

TEST_F(ListDateTest, ListDatesAreWrittenAsTheToolkitWritesThemInEveryZone)
{
    exec(QStringLiteral("SET SESSION sql_mode = 'ALLOW_INVALID_DATES'"));
    exec(QStringLiteral("INSERT INTO things (LidNo, datum, Datemod, tyd) VALUES "
                        "('a', '2024-03-17', '2024-03-17 09:07:03', '23:59:59'), "
                        "('b', '0999-01-02', '0999-01-02 00:00:00', '00:00:00'), "
                        "('c', '0000-00-00', '0000-00-00 00:00:00', NULL), "
                        "('d', '2024-02-30', '2024-02-30 10:11:12', NULL), "
                        "('e', NULL, NULL, NULL), "
                        "('f', '9999-12-31', '9999-12-31 23:59:59', '12:00:00')"));
    exec(QStringLiteral("SET SESSION sql_mode = DEFAULT"));
    const shell::FormatSettings format;
    // The toolkit's way, a local date and time made of each value first.
    const auto viaToolkit = [](const data::Field& f) {
        const QDateTime t = f.asDateTime();
        return t.date().toString(QStringLiteral("dd/MM/yyyy")) + u' ' + t.time().toString(QStringLiteral("hh:mm:ss"));
    };
    for (const int east : {0, 14 * 3600, -12 * 3600, 5 * 3600 + 45 * 60}) {
        const testsupport::WorkstationZone zone(east);
        data::Query q(db(), QStringLiteral("SELECT LidNo, datum, Datemod, tyd, CAST(Datemod AS CHAR) AS astext, "
                                     "CAST(datum AS CHAR) AS daytext FROM things ORDER BY LidNo"));
        q.open();
        ASSERT_EQ(q.recordCount(), 6);
        for (; !q.eof(); q.next()) {
            const QString row = q.field("LidNo").asString() + QStringLiteral(" at ") + QString::number(east);
            for (const char* column : {"datum", "Datemod", "tyd", "astext", "daytext"}) {
                const data::Field f = q.field(column);
                if (QByteArray(column).endsWith("text") && f.asString() == QLatin1String("2024-02-30 10:11:12"))
                    continue; // text not in the calendar is refused either way
                if (QByteArray(column).endsWith("text") && f.asString() == QLatin1String("2024-02-30"))
                    continue;
                EXPECT_EQ(format.dateTimeText(f), viaToolkit(f)) << row.toStdString() << ' ' << column;
                EXPECT_EQ(format.dateText(f), f.asDate().toString(QStringLiteral("dd/MM/yyyy")))
                    << row.toStdString() << ' ' << column;
                EXPECT_EQ(format.dateTimeText(f.asDateTime()), viaToolkit(f)) << row.toStdString() << ' ' << column;
            }
        }
    }
    EXPECT_EQ(format.dateText(QDate()), QString()); // no date: nothing, as the toolkit writes it
    EXPECT_EQ(format.dateTimeText(QDateTime()), QStringLiteral(" "));
}

TEST_F(ListDateTest, ListDatesShowTheStoredTimeOnTheDaysTheClocksChange)
{
    // A workstation whose clocks go forward an hour at 02:00 on the last
    // Sunday of March and back at 03:00 on the last Sunday of October.
    const testsupport::WorkstationZone zone("BRN-1BRS,M3.5.0/2,M10.5.0/3");
    insert(QStringLiteral("things"), {{"LidNo", "gap"}, {"Datemod", "2024-03-31 02:30:00"}});
    insert(QStringLiteral("things"), {{"LidNo", "twice"}, {"Datemod", "2024-10-27 02:30:00"}});
    insert(QStringLiteral("things"), {{"LidNo", "after"}, {"Datemod", "2024-03-31 03:00:00"}});
    data::Query q(db(), QStringLiteral("SELECT LidNo, Datemod FROM things ORDER BY tranid"));
    q.open();
    const shell::FormatSettings format;
    const char* const shown[] = {"31/03/2024 02:30:00", "27/10/2024 02:30:00", "31/03/2024 03:00:00"};
    for (const char* text : shown) {
        ASSERT_FALSE(q.eof());
        // What the operator entered, not the hour the zone's rules would move a local time in the gap to.
        EXPECT_EQ(format.dateTimeText(q.field("Datemod")), QLatin1String(text)) << q.field("LidNo").asString().toStdString();
        EXPECT_EQ(q.field("Datemod").asString(), QLatin1String(text));
        EXPECT_EQ(format.dateText(q.field("Datemod")), QLatin1String(text).left(10));
        q.next();
    }
}

} // namespace
