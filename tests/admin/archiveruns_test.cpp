// The audit archive runs of the System Admin panel: rows below a fixed key
// moved with their values, one transaction a row, so a failing insert
// leaves every row moved or untouched and a rerun finds nothing twice; the
// progress in Edit6 and the paced pauses on the fake clock.

#include "adminpanelfixture.h"
#include "admin/archiveruns.h"

#include <gtest/gtest.h>

namespace {

using testsupport::AdminPanelTest;

class AuditArchiveTest : public AdminPanelTest
{
protected:
    void SetUp() override
    {
        exec("DROP TRIGGER IF EXISTS archive_refused");
        AdminPanelTest::SetUp();
    }
    void TearDown() override { exec("DROP TRIGGER IF EXISTS archive_refused"); }

    void addRow(const char* table, qint64 tranid, const char* description,
                const QDateTime& date = QDateTime(QDate(2015, 7, 3), QTime(14, 5, 9)))
    {
        insert(QString::fromLatin1(table), {{"tranid", tranid},
                                            {"User", "bob"},
                                            {"Date", date},
                                            {"Member", "00012345"},
                                            {"Description", description},
                                            {"mac", "AA-01"}});
    }
    /** Each row as description:user:date:member:mac, by key. */
    QString rows(const char* table)
    {
        return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', Description, `User`, "
                                    "DATE_FORMAT(`Date`, '%Y-%m-%d %H.%i.%s'), `Member`, mac) "
                                    "ORDER BY tranid SEPARATOR '|') AS v FROM %1")
                         .arg(QLatin1String(table)));
    }
    QString keys(const char* table)
    {
        return value(QStringLiteral("SELECT GROUP_CONCAT(tranid ORDER BY tranid SEPARATOR ',') AS v FROM %1")
                         .arg(QLatin1String(table)));
    }
    void click(const char* button)
    {
        desktop.clearMessages();
        s().control<ui::Button>(button).click();
    }
    QString errorsText() const { return desktop.errors().join('\n'); }
};

TEST_F(AuditArchiveTest, move_access_takes_the_rows_below_its_bound_with_their_values_and_a_rerun_changes_nothing)
{
    addRow("accesslog", 7, "Seven", QDateTime(QDate(2014, 1, 2), QTime(3, 4, 5)));
    addRow("accesslog", 9, "Nine");
    addRow("accesslog", 550531959, "Last below");
    addRow("accesslog", 550531960, "The bound");
    addRow("accesslog", 550531970, "Above");
    click("MoveAccess");
    ASSERT_TRUE(errorsText().isEmpty()) << errorsText().toStdString();
    EXPECT_EQ(rows("accesslogOld"), "Seven:bob:2014-01-02 03.04.05:00012345:AA-01|"
                                    "Nine:bob:2015-07-03 14.05.09:00012345:AA-01|"
                                    "Last below:bob:2015-07-03 14.05.09:00012345:AA-01");
    EXPECT_EQ(keys("accesslogOld"), "1,2,3") << "the archive's own keys";
    EXPECT_EQ(keys("accesslog"), "550531960,550531970");
    EXPECT_EQ(s().Edit6.text(), "550531959");
    EXPECT_EQ(s().Edit8.text(), "3");

    click("MoveAccess");
    EXPECT_EQ(keys("accesslogOld"), "1,2,3");
    EXPECT_EQ(keys("accesslog"), "550531960,550531970");
    EXPECT_EQ(runs(), "MoveAccess:Finished:3:-|MoveAccess:Finished:0:-");
    EXPECT_EQ(records(), "") << "an audit row moved is no change to put right";
}

TEST_F(AuditArchiveTest, move_access2_takes_the_first_archive_below_its_own_bound)
{
    addRow("accesslogOld", 7500000, "Below");
    addRow("accesslogOld", 7500001, "The bound");
    addRow("accesslog", 3, "Live");
    click("Button359");
    ASSERT_TRUE(errorsText().isEmpty()) << errorsText().toStdString();
    EXPECT_EQ(rows("accesslogOld1"), "Below:bob:2015-07-03 14.05.09:00012345:AA-01");
    EXPECT_EQ(keys("accesslogOld"), "7500001");
    EXPECT_EQ(keys("accesslog"), "3");
    EXPECT_EQ(runs(), "MoveAccess2:Finished:1:-");
}

TEST_F(AuditArchiveTest, a_failing_insert_stops_the_run_with_no_row_in_both_tables)
{
    exec("CREATE TRIGGER archive_refused BEFORE INSERT ON accesslogOld FOR EACH ROW "
         "IF NEW.Description = 'Fifth' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'archive refused'; END IF");
    const char* names[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
    for (int i = 0; i < 6; ++i)
        addRow("accesslog", 10 + i, names[i]);
    click("MoveAccess");
    EXPECT_EQ(desktop.errors(), QStringList{"archive refused"});
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Description ORDER BY tranid) AS v FROM accesslogOld"),
              "First,Second,Third,Fourth");
    EXPECT_EQ(keys("accesslog"), "14,15");
    EXPECT_EQ(runs(), "MoveAccess:Failed:4:-");
    EXPECT_EQ(value("SELECT message AS v FROM adminrun"), "accesslog row 14: archive refused");

    exec("DROP TRIGGER archive_refused");
    click("MoveAccess"); // the rerun moves the rest, once each
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Description ORDER BY tranid) AS v FROM accesslogOld"),
              "First,Second,Third,Fourth,Fifth,Sixth");
    EXPECT_EQ(keys("accesslog"), "");
}

TEST_F(AuditArchiveTest, rows_are_read_in_batches_by_key_and_all_moved)
{
    exec(QStringLiteral("INSERT INTO accesslog (tranid, `User`, `Date`, Description) "
                        "SELECT seq, 'bob', '2015-07-03 14:05:09', CONCAT('Row ', seq) FROM seq_1_to_%1")
             .arg(admin::AuditMoveBatch + 5));
    click("MoveAccess");
    ASSERT_TRUE(errorsText().isEmpty()) << errorsText().toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslogOld"), QString::number(admin::AuditMoveBatch + 5));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog"), "0");
    EXPECT_EQ(value("SELECT Description AS v FROM accesslogOld ORDER BY tranid DESC LIMIT 1"),
              QStringLiteral("Row %1").arg(admin::AuditMoveBatch + 5));
}

TEST_F(AuditArchiveTest, every_121st_row_pauses_140_ms_and_shows_its_date)
{
    for (int i = 1; i <= 250; ++i)
        addRow("accesslogOld", i, "Row", QDateTime(QDate(2015, 7, 3), QTime(8, 0)).addSecs(i));
    // MoveAccess2 repaints after every row; each repaint notes Edit6 and then
    // stands for two seconds of work, and a pause adds its own time after it.
    const std::vector<Repaint> seen = repaintsDuring(s().Edit6, [&] { click("Button359"); });
    ASSERT_TRUE(errorsText().isEmpty()) << errorsText().toStdString();
    std::vector<std::pair<QString, qint64>> paused;
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        const qint64 gap = seen[i].second.msecsTo(seen[i + 1].second);
        if (gap != RepaintWorkMs)
            paused.emplace_back(seen[i + 1].first, gap - RepaintWorkMs);
    }
    EXPECT_EQ(paused, (std::vector<std::pair<QString, qint64>>{{"03/07/2015 08:02:01", 140},
                                                                {"03/07/2015 08:04:02", 140}}));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "1");
    EXPECT_EQ(seen[1].first, "2");
    EXPECT_EQ(s().Edit6.text(), "250");
}

TEST_F(AuditArchiveTest, move_access_repaints_only_at_its_pauses_each_as_long_as_the_work_before_it)
{
    for (int i = 1; i <= 250; ++i)
        addRow("accesslog", i, "Row", QDateTime(QDate(2015, 7, 3), QTime(8, 0)).addSecs(i));
    const QDateTime start = desktop.fakeClock().now();
    const std::vector<Repaint> seen = repaintsDuring(s().Edit6, [&] { click("MoveAccess"); });
    ASSERT_TRUE(errorsText().isEmpty()) << errorsText().toStdString();
    std::vector<std::pair<QString, qint64>> shown;
    for (const Repaint& r : seen)
        shown.emplace_back(r.first, start.msecsTo(r.second));
    // No work passed on the fake clock before the first pause, so it lasts
    // nothing; the second follows two seconds of work and lasts its 140 ms.
    EXPECT_EQ(shown, (std::vector<std::pair<QString, qint64>>{{"120", 0},
                                                               {"03/07/2015 08:02:01", 2000},
                                                               {"241", 4000},
                                                               {"03/07/2015 08:04:02", 6140}}));
}

} // namespace
