// The audit archive runs of the System Admin panel: rows below a fixed key
// moved with their values, one transaction a row, so a failing insert
// leaves every row moved or untouched and a rerun finds nothing twice; the
// progress in Edit6 and the paced pauses on the fake clock.

#include "adminpanelfixture.h"
#include "admin/adminrun.h"
#include "admin/archiveruns.h"
#include "app/loginpanel.h"
#include "members/memberscreen.h"
#include "memberdocs/doclists.h"
#include "memberdocs/ftpmirror.h"
#include "platform/editionsettings.h"
#include "tasks/taskimages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using testsupport::AdminPanelTest;

// The rows, readers and button click that the audit tests share. One test makes the trigger
// archive_refused, which is dropped both before and after each test so that it cannot refuse the
// inserts of another.
class AuditArchiveTest : public AdminPanelTest
{
protected:
    void SetUp() override
    {
        // Comes before the base set-up, so a trigger left by an interrupted run is gone before
        // anything else is prepared.
        exec("DROP TRIGGER IF EXISTS archive_refused");
        AdminPanelTest::SetUp();
    }
    void TearDown() override { exec("DROP TRIGGER IF EXISTS archive_refused"); }

    // The key is given by the caller, so that a test can place rows on either side of a run's
    // bound. Everything but key, description and date is the same in each row.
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
        // The time is written with points because the colon separates the fields. CONCAT_WS leaves
        // out a NULL, so a value lost in the move would show as a missing field.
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
        // Messages of an earlier click are cleared, so the errors read afterwards belong to this
        // one.
        desktop.clearMessages();
        s().control<ui::Button>(button).click();
    }
};

TEST_F(AuditArchiveTest, move_access_takes_the_rows_below_its_bound_with_their_values_and_a_rerun_changes_nothing)
{
    // This row has a date of its own, so that an archive row stamped with the time of the move or
    // with a neighbour's date would be noticed.
    addRow("accesslog", 7, "Seven", QDateTime(QDate(2014, 1, 2), QTime(3, 4, 5)));
    addRow("accesslog", 9, "Nine");
    // The bound is exclusive: 550531959 is the highest key that moves and 550531960 the lowest
    // that stays.
    addRow("accesslog", 550531959, "Last below");
    addRow("accesslog", 550531960, "The bound");
    addRow("accesslog", 550531970, "Above");
    click("MoveAccess");
    ASSERT_TRUE(desktop.errorsText().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(rows("accesslogold"), "Seven:bob:2014-01-02 03.04.05:00012345:AA-01|"
                                    "Nine:bob:2015-07-03 14.05.09:00012345:AA-01|"
                                    "Last below:bob:2015-07-03 14.05.09:00012345:AA-01");
    EXPECT_EQ(keys("accesslogold"), "1,2,3") << "the archive's own keys";
    EXPECT_EQ(keys("accesslog"), "550531960,550531970");
    // Edit6 ends on the live key of the last row moved, Edit8 on the number of rows moved.
    EXPECT_EQ(s().Edit6.text(), "550531959");
    EXPECT_EQ(s().Edit8.text(), "3");

    // The second run finds no row below the bound, so it finishes with 0 rows and leaves the
    // archive's keys at 1,2,3.
    click("MoveAccess");
    EXPECT_EQ(keys("accesslogold"), "1,2,3");
    EXPECT_EQ(keys("accesslog"), "550531960,550531970");
    EXPECT_EQ(runs(), "MoveAccess:Finished:3:-|MoveAccess:Finished:0:-");
    EXPECT_EQ(records(), "") << "an audit row moved is no change to put right";
}

TEST_F(AuditArchiveTest, move_access2_takes_the_first_archive_below_its_own_bound)
{
    // 7500000 moves and 7500001 stays. The live row 3 lies below the bound as well, and staying
    // put shows that this run reads only the first archive.
    addRow("accesslogold", 7500000, "Below");
    addRow("accesslogold", 7500001, "The bound");
    addRow("accesslog", 3, "Live");
    click("Button359");
    ASSERT_TRUE(desktop.errorsText().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(rows("accesslogold1"), "Below:bob:2015-07-03 14.05.09:00012345:AA-01");
    EXPECT_EQ(keys("accesslogold"), "7500001");
    EXPECT_EQ(keys("accesslog"), "3");
    EXPECT_EQ(runs(), "MoveAccess2:Finished:1:-");
}

TEST_F(AuditArchiveTest, a_failing_insert_stops_the_run_with_no_row_in_both_tables)
{
    // The trigger refuses a single row by its description, so the failure comes in the middle of
    // the run, with rows already moved before it and one still waiting after it.
    exec("CREATE TRIGGER archive_refused BEFORE INSERT ON accesslogold FOR EACH ROW "
         "IF NEW.Description = 'Fifth' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'archive refused'; END IF");
    const char* names[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
    // The keys run from 10 to 15, which makes "Fifth" row 14.
    for (int i = 0; i < 6; ++i)
        addRow("accesslog", 10 + i, names[i]);
    click("MoveAccess");
    EXPECT_EQ(desktop.errors(), QStringList{"archive refused"});
    // Ordered by the archive's keys, so this also shows that the rows were moved in the order of
    // their live keys.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Description ORDER BY tranid) AS v FROM accesslogold"),
              "First,Second,Third,Fourth");
    // Row 14 is still in the live table because its delete did not outlast the refused insert, and
    // row 15 because the run stopped before it.
    EXPECT_EQ(keys("accesslog"), "14,15");
    EXPECT_EQ(runs(), "MoveAccess:Failed:4:-");
    // There is a single run so far, so the query needs no condition. The message names the table
    // and the live key of the row that failed.
    EXPECT_EQ(value("SELECT message AS v FROM adminrun"), "accesslog row 14: archive refused");

    exec("DROP TRIGGER archive_refused");
    click("MoveAccess"); // the rerun moves the rest, once each
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Description ORDER BY tranid) AS v FROM accesslogold"),
              "First,Second,Third,Fourth,Fifth,Sixth");
    EXPECT_EQ(keys("accesslog"), "");
}

TEST_F(AuditArchiveTest, rows_are_read_in_batches_by_key_and_all_moved)
{
    // seq_1_to_N is a table of MariaDB's sequence engine that yields the numbers 1 to N, so one
    // statement makes five rows more than a batch and the run has to read a second time.
    exec(QStringLiteral("INSERT INTO accesslog (tranid, `User`, `Date`, Description) "
                        "SELECT seq, 'bob', '2015-07-03 14:05:09', CONCAT('Row ', seq) FROM seq_1_to_%1")
             .arg(admin::AuditMoveBatch + 5));
    click("MoveAccess");
    ASSERT_TRUE(desktop.errorsText().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslogold"), QString::number(admin::AuditMoveBatch + 5));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog"), "0");
    // The newest archive row is the last live one, so the order held across the change of batch.
    EXPECT_EQ(value("SELECT Description AS v FROM accesslogold ORDER BY tranid DESC LIMIT 1"),
              QStringLiteral("Row %1").arg(admin::AuditMoveBatch + 5));
}

TEST_F(AuditArchiveTest, every_121st_row_pauses_140_ms_and_shows_its_date)
{
    // Row i is dated i seconds after 08:00, so a date shown in the box tells its row: 08:02:01 is
    // 121 seconds, row 121, and 08:04:02 is row 242.
    for (int i = 1; i <= 250; ++i)
        addRow("accesslogold", i, "Row", QDateTime(QDate(2015, 7, 3), QTime(8, 0)).addSecs(i));
    // MoveAccess2 repaints after every row; each repaint notes Edit6 and then
    // stands for two seconds of work, and a pause adds its own time after it.
    const std::vector<Repaint> seen = repaintsDuring(s().Edit6, [&] { click("Button359"); });
    ASSERT_TRUE(desktop.errorsText().isEmpty()) << desktop.errorsText().toStdString();
    std::vector<std::pair<QString, qint64>> paused;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number if nothing
    // had been repainted.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        // Two repaints without a pause lie RepaintWorkMs apart. Anything beyond that is the pause,
        // booked to the text of the later repaint: a gap of 2140 ms before the date of row 121 is
        // kept as 140.
        const qint64 gap = seen[i].second.msecsTo(seen[i + 1].second);
        if (gap != RepaintWorkMs)
            paused.emplace_back(seen[i + 1].first, gap - RepaintWorkMs);
    }
    // 250 rows hold two multiples of 121, namely 121 and 242; the next would be 363.
    EXPECT_EQ(paused, (std::vector<std::pair<QString, qint64>>{{"03/07/2015 08:02:01", 140},
                                                                {"03/07/2015 08:04:02", 140}}));
    // Stops the test here if there are too few repaints, as the lines below index into the list.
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
    ASSERT_TRUE(desktop.errorsText().isEmpty()) << desktop.errorsText().toStdString();
    std::vector<std::pair<QString, qint64>> shown;
    // Times are taken from the start of the run, so they hold both the pauses and the two seconds
    // each earlier repaint stood for.
    for (const Repaint& r : seen)
        shown.emplace_back(r.first, start.msecsTo(r.second));
    // No work passed on the fake clock before the first pause, so it lasts
    // nothing; the second follows two seconds of work and lasts its 140 ms.
    EXPECT_EQ(shown, (std::vector<std::pair<QString, qint64>>{{"120", 0},
                                                               {"03/07/2015 08:02:01", 2000},
                                                               {"241", 4000},
                                                               {"03/07/2015 08:04:02", 6140}}));
}

// ---- The files onto the scans share ---------------------------------------------------------------

/** The database folder of this program on the test share. */
const QString kShareData = QStringLiteral("t_admin");

/**
 * The scans share the test FTP server mirrors, this program's database
 * folder on it empty, the login's database that folder, the reports folder
 * of the member table 78 made.
 */
class ShareArchiveTest : public AdminPanelTest
{
protected:
    void SetUp() override
    {
        AdminPanelTest::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so without this
        // check the lines below would work on a form that may not be ready.
        if (HasFatalFailure())
            return;
        // Replaces the fixture's settings as a whole, which is why AdminOperators is given again
        // beside the share.
        settings = platform::EditionSettings::parse(QStringLiteral("AdminOperators=Bob, ABotha\nScansShare=%1\n")
                                                        .arg(paths.toWindows(memberdocstest::mirrorRoot())));
        // The login's database name is the folder's name on the share, so the runs write below
        // t_admin.
        form.Login->DataName.setText(kShareData);
        form.ftp = memberdocstest::mirrorAccount();
        // Removes the folder itself with whatever an earlier test left in it; a file still there
        // would count as a name already taken.
        QDir(shareFolder()).removeRecursively();
        paths.makeFolder(QStringLiteral("c:\\reports\\78"));
    }

    QString shareFolder() const { return memberdocstest::mirrorRoot() + QLatin1Char('/') + kShareData; }
    /** Every file below the share's root, as a path below it, sorted. */
    QStringList shareFiles() const
    {
        const QString root = memberdocstest::mirrorRoot();
        QStringList found;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(root).relativeFilePath(it.next());
        found.sort();
        // Keeps the files of this database's folder and those directly in the root, so a file that
        // landed one level too high is noticed while the share's other folders are ignored.
        return found.filter(QRegularExpression(QStringLiteral("^(t_admin/|[^/]*$)")));
    }
    QByteArray onShare(const QString& relative) const
    {
        return memberdocstest::readAll(shareFolder() + QLatin1Char('/') + relative);
    }
    qint64 taskImage(const char* taskId, const QString& description, const char* type, const QDateTime& uploaded,
                     const QByteArray& bytes)
    {
        // The table follows from the task's id. taskRow reads taskimag05, the table of task 105,
        // so it fits only ids that lead there.
        return insert(tasks::TaskImageTable(QString::fromLatin1(taskId)),
                      {{"taskid", taskId}, {"imagedesc", description}, {"imagetype", type}, {"dateup", uploaded},
                       {"imag1", bytes}, {"user", "ben"}});
    }
    qint64 document(const char* lidno, const QString& description, const char* type, const QDateTime& filed,
                    const QByteArray& bytes)
    {
        // The table is fixed at 78, as are documentRow and the reports folder that SetUp makes, so
        // the numbers given here end in 78.
        return insert(QStringLiteral("imagelibrary78"), {{"LidNo", lidno}, {"Description", description},
                                                         {"ImageType", type}, {"Datemod", filed},
                                                         {"ImageBlob", bytes}, {"user", "ben"}});
    }
    /** A row's description and whether it still holds its bytes: "description:bytes" or "description:null". */
    QString rowState(const QString& table, const char* description, const char* blob, qint64 id)
    {
        // The first arg call fills %1 to %3 in one pass and the second fills %4 with the key. The
        // bytes are compared as text, so the tests use short readable contents.
        return value(QStringLiteral("SELECT CONCAT(%2, ':', IF(%3 IS NULL, 'null', %3)) AS v FROM %1 WHERE tranid = %4")
                         .arg(table, QLatin1String(description), QLatin1String(blob))
                         .arg(id));
    }
    QString taskRow(qint64 id) { return rowState(QStringLiteral("taskimag05"), "imagedesc", "imag1", id); }
    QString documentRow(qint64 id) { return rowState(QStringLiteral("imagelibrary78"), "Description", "ImageBlob", id); }
};

TEST_F(ShareArchiveTest, task_images_before_the_cut_off_move_under_their_cleaned_names)
{
    // The last second before the cut-off, while the row "On the day" sits exactly on midnight and
    // has to stay.
    const QDateTime old(QDate(2016, 12, 13), QTime(23, 59, 59));
    // Slash, point and colon each become a dash, so "a/b.c:d" is filed as "a-b-c-d".
    const qint64 marked = taskImage("105", "a/b.c:d", ".jpg", old, "one");
    const qint64 cutOff = taskImage("105", "On the day", ".jpg", QDateTime(QDate(2016, 12, 14), QTime(0, 0)), "two");
    const qint64 plain = taskImage("105", "Plain name", ".png", old, "three");
    const qint64 dots = taskImage("105", "..", ".pdf", old, "four");
    const qint64 control = taskImage("105", QStringLiteral("Tab\there"), ".pdf", old, "five");
    // Here the type holds the path characters. It is not cleaned as a description is: the row is
    // kept as it was.
    const qint64 badType = taskImage("105", "Bad type", "./../x", old, "six");
    s().control<ui::Button>("Button528").click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    EXPECT_EQ(taskRow(marked), "a-b-c-d:null");
    EXPECT_EQ(taskRow(cutOff), "On the day:two") << "the cut-off day itself stays";
    EXPECT_EQ(taskRow(plain), "Plain name:null");
    EXPECT_EQ(taskRow(dots), "--:null") << "the points are cleaned away, so the name stays in its folder";
    EXPECT_EQ(taskRow(control), QStringLiteral("Tab\there:five")) << "not a plain name: kept";
    EXPECT_EQ(taskRow(badType), "Bad type:six");
    // Sorted by character code, in which the dash comes before the capital P and that before the
    // small a.
    EXPECT_EQ(shareFiles(), (QStringList{"t_admin/tasks/105 --.pdf", "t_admin/tasks/105 Plain name.png",
                                         "t_admin/tasks/105 a-b-c-d.jpg"}));
    EXPECT_EQ(onShare("tasks/105 a-b-c-d.jpg"), "one");
    // These are the row with the tab and the one with the bad type. The row of the cut-off day is
    // not counted, as the run does not take it up.
    EXPECT_EQ(s().Edit7.text(), "2") << "the rows not moved";
    // Five rows were gone through, three moved and two kept, and the key is that of the last row
    // moved, not of the last one seen.
    EXPECT_EQ(s().Edit6.text(), QStringLiteral("5 %1").arg(dots));
    EXPECT_EQ(memberdocstest::readAll(local("c/reports/105 a-b-c-d.jpg")), "one") << "the local copy stays";

    const QString share = paths.toWindows(memberdocstest::mirrorRoot()) + QStringLiteral("\\t_admin\\tasks\\");
    const QString row = QStringLiteral("taskimag05:%1:");
    // A row whose name was cleaned leaves two records, the description first and then the bytes,
    // while "Plain name" leaves only the second. For the bytes the old value is empty and the new
    // one is the path on the share.
    EXPECT_EQ(records().toStdString(),
              (row.arg(marked) + "imagedesc:a/b.c:d:a-b-c-d|" + row.arg(marked) + "imag1::" + share
               + "105 a-b-c-d.jpg|" + row.arg(plain) + "imag1::" + share + "105 Plain name.png|" + row.arg(dots)
               + "imagedesc:..:--|" + row.arg(dots) + "imag1::" + share + "105 --.pdf")
                  .toStdString());
    EXPECT_EQ(runs(), "Task Imag:Finished:5:-");
}

TEST_F(ShareArchiveTest, of_two_documents_of_one_name_the_first_moves_and_opens_from_the_mirror)
{
    // The cut-off of the documents is 5 February 2018 at midnight: this time on the day before
    // moves, and the row "New" exactly on it stays.
    const QDateTime old(QDate(2018, 2, 4), QTime(16, 0));
    const qint64 first = document("12345678", "ID Copy", "pdf", old, "%PDF first");
    const qint64 second = document("12345678", "ID Copy", "pdf", old, "%PDF second");
    const qint64 recent = document("12345678", "New", "pdf", QDateTime(QDate(2018, 2, 5), QTime(0, 0)), "new");
    const qint64 badType = document("12345678", "Odd", "p/df", old, "odd");
    s().control<ui::Button>("Button689").click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(documentRow(first), "ID Copy:null");
    EXPECT_EQ(documentRow(second), "ID Copy:%PDF second") << "its name was taken on the share";
    EXPECT_EQ(documentRow(recent), "New:new");
    EXPECT_EQ(documentRow(badType), "Odd:odd");
    EXPECT_EQ(shareFiles(), QStringList{"t_admin/78/12345678 ID Copy.pdf"});
    EXPECT_EQ(onShare("78/12345678 ID Copy.pdf"), "%PDF first");
    // The second "ID Copy" and the odd type; "New" is not taken up and so not counted.
    EXPECT_EQ(s().Edit7.text(), "2");
    // The local copy is the second document's, so it is written before the share turns the name
    // down, and it replaces the first one's copy.
    EXPECT_EQ(memberdocstest::readAll(local("c/reports/78/12345678 ID Copy.pdf")), "%PDF second");
    EXPECT_EQ(records().toStdString(),
              (QStringLiteral("imagelibrary78:%1:imageblob::").arg(first) + paths.toWindows(memberdocstest::mirrorRoot())
               + "\\t_admin\\78\\12345678 ID Copy.pdf")
                  .toStdString());

    // The member's Images tab now fetches the first from the FTP mirror.
    insert("lededata", {{"lidno", "12345678"}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"status", "3"},
                        {"branch", "Korvash"}, {"premie", "150"}});
    showMemberScreen();
    members::MemberScreen& m = *form.Members;
    m.EditFind.type(QStringLiteral("12345678"));
    m.Pages.choose(m.HomeTab);
    m.Pages.choose(m.ImagesTab);
    const int row = memberdocstest::rowOfDescription(m.ImageGrid, QStringLiteral("ID Copy"));
    // The row must be a real one below the headings before it is selected.
    ASSERT_GT(row, 0);
    desktop.clearMessages();
    m.ImageGrid.selectCell(3, row);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    // The first row's bytes are gone from the database and the local copy holds the second
    // document, so these bytes can only have come back from the share through the mirror.
    EXPECT_EQ(memberdocstest::readAll(desktop.openedFiles()[0]), "%PDF first");
}

TEST_F(ShareArchiveTest, a_run_of_one_kind_on_another_workstation_refuses_the_start_and_moves_nothing)
{
    const qint64 id = document("12345678", "ID Copy", "pdf", QDateTime(QDate(2017, 1, 1), QTime(9, 0)), "bytes");
    // A connection of its own plays the other workstation, and its run is never ended, so it still
    // counts as running at both clicks.
    data::Connection other(params());
    ASSERT_TRUE(admin::StartAdminRun(other, "Trans Imag", "bob", testsupport::kOtherMac).runId);
    s().control<ui::Button>("Button689").click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    // Only the beginning is compared; the time after "since" is left open.
    EXPECT_TRUE(desktop.messages()[0].text.startsWith(
        QStringLiteral("Trans Imag is already running on %1 since ").arg(testsupport::kOtherMac)));
    EXPECT_EQ(documentRow(id), "ID Copy:bytes");
    EXPECT_EQ(shareFiles(), QStringList{});
    s().control<ui::Button>("Button528").click(); // another kind runs beside it
    // The refused start leaves no run of its own. While a run is going its running column holds
    // its kind, and once it has finished the column is NULL, shown as "-".
    EXPECT_EQ(runs(), QStringLiteral("Trans Imag:Running:0:Trans Imag|Task Imag:Finished:0:-"));
}

TEST_F(ShareArchiveTest, a_missing_table_folder_ends_the_documents_run_with_the_rows_before_it_moved)
{
    // A row in another table, 05, which the run takes before 78, so that there is something moved
    // by the time the run fails.
    insert("imagelibrary05", {{"LidNo", "12345605"}, {"Description", "Early"}, {"ImageType", "pdf"},
                              {"Datemod", QDateTime(QDate(2017, 1, 1), QTime(9, 0))}, {"ImageBlob", "early"}});
    const qint64 stays = document("12345678", "Form", "pdf", QDateTime(QDate(2017, 1, 1), QTime(9, 0)), "form");
    paths.makeFolder(QStringLiteral("c:\\reports\\05"));
    // Takes away the folder SetUp made for table 78, while the one for 05 has just been made: the
    // first table can be worked and the second cannot.
    QDir(local("c/reports/78")).removeRecursively();
    s().control<ui::Button>("Button689").click();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errors()[0].contains("c:\\reports\\78")) << desktop.errors()[0].toStdString();
    // The document keeps its bytes, since no file of it reached the share.
    EXPECT_EQ(documentRow(stays), "Form:form");
    EXPECT_EQ(shareFiles(), QStringList{"t_admin/05/12345605 Early.pdf"});
    // The failed run still counts the one row of table 05 that it had moved.
    EXPECT_EQ(runs(), "Trans Imag:Failed:1:-");
}

} // namespace
