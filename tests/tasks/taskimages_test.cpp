// The files attached to a task on the task manager's `taskimag`: the table
// a task id chooses, the list, the upload with its checks and the stored
// type, opening from the blob or from the scans share's FTP mirror (the
// test FTP server), deletion by right 142, and two desks uploading to one
// task at once.
#include "memberdocs/ftpmirror.h"

#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "shell/pleasewait.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskimages.h"
#include "tasks/taskmanagerscreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

/** 9:05:07, whose working files are named " 957" and the type. */
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 5, 7));
/** The database folder of this program on the share (the login's DataName here). */
const QString kDataName = QStringLiteral("t_tasks");

using memberdocstest::readAll;

// Each test drives the real forms as a user would: it sets a caption, types in boxes and presses
// buttons, then reads the grid, the table or the files on disk. The DbTest base gives the
// database, the MainWindow base the signed-in program and its simulated desktop.
class TaskImages : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so it has to be tested
        // here. Otherwise the sign-in below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // Working files are named from the clock, so a fixed time is what lets the tests expect "
        // 957.jpg" and the like.
        desktop.fakeClock().set(kNow);
        signIn(params(), "Ann Smith", "Korvash");
        // The same folder name is used by putOnShare(), so the program looks on the mirror exactly
        // where the tests put their files.
        form.Login->DataName.setText(kDataName);
        form.ftp = memberdocstest::mirrorAccount();
        // The mirror outlives a single test. Emptying this program's folder keeps a file from an
        // earlier test or run from answering a fetch that should fail.
        QDir(memberdocstest::mirrorRoot() + '/' + kDataName).removeRecursively();
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    tasks::TaskImagesPanel& p() { return *form.TaskImages; }

    /** The task open in the editor, its "Images" pressed. */
    void openImages(const QString& taskId)
    {
        // The images panel learns its task from this caption, so it must be set before the button
        // is pressed.
        t().editor.Label1524.setCaption(taskId);
        t().editor.Panel79.show();
        t().editor.Panel79.bringToFront();
        t().editor.Button610.click();
    }
    /** "Upload", the two boxes typed, the page's "Upload". */
    void upload(const QString& windowsFile, const QString& description)
    {
        // The first button opens the upload page with its boxes, the last one starts the checks
        // and the store. Tests that need to act between the two press the buttons themselves.
        p().Button612.click();
        p().Edit635.type(windowsFile);
        p().Edit765.type(description);
        p().Button614.click();
    }
    /** Column 3 of the rows under the heading. */
    QStringList listed()
    {
        // Row 0 is the heading, so reading starts at 1. A task without files still has one empty
        // row, which gives a list holding one empty string, not an empty list.
        QStringList d;
        for (int r = 1; r < p().sg178.rowCount(); ++r)
            d << p().sg178.cell(3, r);
        return d;
    }
    int rowOf(const QString& description)
    {
        for (int r = 1; r < p().sg178.rowCount(); ++r)
            if (p().sg178.cell(3, r) == description)
                return r;
        // The failure is recorded without stopping, and row 1 is returned because the grid has
        // that row even when nothing is listed. The caller therefore goes on with a valid index in
        // a test that has already failed.
        ADD_FAILURE() << "not listed: " << description.toStdString();
        return 1;
    }
    QString working(const QString& name) { return local(QStringLiteral("c/reports/") + name); }
    /** A file on the share below this program's database folder. */
    void putOnShare(const QString& relative, const QByteArray& bytes)
    {
        // For example "tasks/105 Old plan.pdf" ends up below the mirror root in t_tasks/tasks, and
        // the folders on the way are created first. The assertion further down ends only this
        // helper, not the calling test.
        const QString path = memberdocstest::mirrorRoot() + '/' + kDataName + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    /** A row whose file the administration run moved to the share (no blob). */
    qint64 archived(const QString& taskId, const QString& description, const QString& type)
    {
        // The column imag1 is left out, and that absence is what sends an opening to the mirror.
        return insert(tasks::TaskImageTable(taskId),
                      {{"taskid", taskId}, {"imagedesc", description}, {"imagetype", type}, {"user", "Ben Dube"}});
    }
    qint64 imageAudits() { return auditCount(QStringLiteral("Image found in db")); }
};

TEST(TaskImageTable, TheLastTwoDigitsOfTheIdPaddedToThreeChooseTheTable)
{
    // "7" is padded to "07", while "105" and "1005" are cut to "05" and so share a table with "5".
    // The whole id must be ASCII digits, not just the two that are used: a letter, a blank or a
    // semicolon at any place refuses it, as does an empty id.
    const struct
    {
        const char* id;
        const char* table; // nullptr: no table
    } cases[] = {
        {"7", "taskimag07"},     {"45", "taskimag45"},  {"1203", "taskimag03"}, {"5", "taskimag05"},
        {"105", "taskimag05"},   {"1005", "taskimag05"}, {"100", "taskimag00"}, {"", nullptr},
        {"12a", nullptr},        {"4 ", nullptr},        {"1;", nullptr},       {"x", nullptr},
        {"12\xd9\xa3", nullptr}, // an Arabic-Indic digit is not an ASCII digit
    };
    for (const auto& c : cases) {
        // Decoding as UTF-8 turns the two bytes of the last case into one character that Unicode
        // counts as a digit. Read as Latin-1 they would be two ordinary non-digits, and the case
        // would prove less.
        const QString id = QString::fromUtf8(c.id);
        if (c.table)
            EXPECT_EQ(tasks::TaskImageTable(id), QString::fromLatin1(c.table)) << c.id;
        else
            EXPECT_THROW(tasks::TaskImageTable(id), tasks::NoTaskImageTable) << c.id;
    }
}

TEST(TaskImageNames, TheWorkingFileRunsTheUnpaddedTimeTogether)
{
    EXPECT_EQ(tasks::AttachmentOpenName(QTime(9, 5, 7), ".jpg"), "c:\\reports\\ 957.jpg");
    // Without padding different times can give one name: 1:15:05 and 11:05:05 both run together as
    // "1155".
    EXPECT_EQ(tasks::AttachmentOpenName(QTime(1, 15, 5), ".pdf"), tasks::AttachmentOpenName(QTime(11, 5, 5), ".pdf"));
    EXPECT_EQ(tasks::AttachmentOpenName(QTime(0, 0, 0), ""), "c:\\reports\\ 000.pdf");
    // The type becomes the end of a file name, so it must be a dot followed by plain characters.
    // No dot, a dot alone, a path separator or a blank is refused before a path is built.
    for (const char* unsafe : {".j\\..\\x", "jpg", ".", "./x", ". pdf"})
        EXPECT_THROW(tasks::AttachmentOpenName(QTime(9, 5, 7), QString::fromLatin1(unsafe)), memberdocs::NotPlainName)
            << unsafe;
}

TEST_F(TaskImages, EachTaskSharingATableListsItsOwnRowsOnly)
{
    // All three ids choose taskimag05, so only the taskid stored in the row keeps their files
    // apart.
    for (const char* id : {"5", "105", "1005"})
        tasks::StoreTaskImage(db(), id, QStringLiteral("Scan of %1").arg(id), ".jpg", "x", "Ben Dube");
    tasks::StoreTaskImage(db(), "105", "Second", "", "x", "Cara Nkosi");
    EXPECT_EQ(rowCount("taskimag05"), 4);

    openImages("105");
    EXPECT_TRUE(t().taskimag.visible());
    EXPECT_FALSE(t().Panel180.visible());
    EXPECT_EQ(p().sg178.rowCells(0), (QStringList{"", "Date", "User", "Description"}));
    EXPECT_EQ(p().sg178.colWidth(0), -1);
    EXPECT_EQ(p().sg178.defaultRowHeight(), 19);
    EXPECT_EQ(listed(), (QStringList{"Scan of 105.jpg", "Second.pdf"}));
    EXPECT_EQ(p().sg178.cell(2, rowOf("Second.pdf")), "Cara Nkosi");
    EXPECT_EQ(p().sg178.cell(1, 1), QDate::currentDate().toString("dd/MM/yyyy")); // the server's date of the insert

    openImages("5");
    EXPECT_EQ(listed(), QStringList{"Scan of 5.jpg"});
    // Task 77 uses a table without rows for it. The grid still keeps two rows, and the file of
    // task 5 must be gone from the second.
    openImages("77");
    EXPECT_EQ(p().sg178.rowCount(), 2);
    EXPECT_EQ(listed(), QStringList{""}) << "no files: the heading and one empty row";
}

TEST_F(TaskImages, ATaskIdThatIsNotDigitsReadsAndWritesNothing)
{
    tasks::StoreTaskImage(db(), "12", "Earlier task", ".pdf", "x", "Ben Dube");
    // A valid task is opened first so that the grid holds something the refused id has to clear.
    openImages("12");
    // The file exists and both names are long enough, so the upload below can fail only because of
    // the task id.
    writeFile("c/scans/form.pdf", {"%PDF"});
    openImages("1x");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("1x"));
    EXPECT_EQ(listed(), QStringList{""}) << "the last task's files are not left listed";
    upload("c:\\scans\\form.pdf", "Signed form");
    // The list gave the first error and the upload the second, since both need the table the id
    // would choose.
    EXPECT_EQ(desktop.errors().size(), 2);
    EXPECT_EQ(rowCount("taskimag12"), 1);
}

TEST_F(TaskImages, UploadStoresTheTypeOfTheFilesOwnName)
{
    // A type is a dot and three or four letters or digits at the end of the file's own name.
    // "scan.gz" has only two after the dot, so its type is stored empty, and the upload still goes
    // through.
    const struct
    {
        const char* file; // under c:\scans
        const char* type;
    } cases[] = {
        {"scan.jpeg", ".jpeg"},
        {"scan.pdf", ".pdf"},
        {"scan.gz", ""},
        {"noextension", ""},
        {"abc", ""},               // three characters, taken
        {"v.12\\scan", ""},        // the folder's dot is not the file's
        {"odd.j-g", ""},           // not letters or digits
        {"a.x.tiff", ".tiff"},
        {"a..pdf", ".pdf"},        // both forms hold: the four-character one
    };
    openImages("42");
    int n = 0;
    for (const auto& c : cases) {
        const QString relative = QStringLiteral("c/scans/") + QString::fromLatin1(c.file).replace('\\', '/');
        // The content is the file's own name, which makes sure the blob checked below is not
        // empty.
        writeFile(relative, {QString::fromLatin1(c.file)});
        // The three-character name is typed as it stands: a name without folder is the program folder's.
        const bool bare = QString::fromLatin1(c.file) == "abc";
        // The program is given the Windows path, while writeFile() above takes the same place as a
        // relative path with forward slashes.
        const QString typed = bare ? QStringLiteral("abc") : "c:\\scans\\" + QString::fromLatin1(c.file);
        if (bare)
            writeFile(testsupport::kProgramFolder + "/abc", {"abc"});
        upload(typed, QStringLiteral("File %1").arg(++n));
    }
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    // Ordering by tranid returns the rows in the order of the uploads, so the second loop can walk
    // the same cases side by side.
    data::Query q(db(), "SELECT imagedesc, imagetype, `user`, taskid, imag1 FROM taskimag42 ORDER BY tranid");
    q.open();
    QStringList expectedListing;
    // Counting starts again so that the descriptions "File 1", "File 2" and so on are rebuilt as
    // they were typed.
    n = 0;
    for (const auto& c : cases) {
        // With a row too few the test stops here instead of reading fields past the end.
        ASSERT_FALSE(q.eof()) << c.file;
        EXPECT_EQ(q.field("imagedesc").asString(), QStringLiteral("File %1").arg(++n));
        EXPECT_EQ(q.field("imagetype").asString(), QString::fromLatin1(c.type)) << c.file;
        EXPECT_EQ(q.field("user").asString(), "Ann Smith");
        EXPECT_EQ(q.field("taskid").asString(), "42");
        EXPECT_FALSE(q.field("imag1").asBytes().isEmpty()) << c.file;
        // The default type belongs to the listing alone: the third file is stored as "File 3" with
        // an empty type and listed as "File 3.pdf".
        expectedListing << QStringLiteral("File %1%2").arg(n).arg(*c.type ? QString::fromLatin1(c.type) : ".pdf");
        q.next();
    }
    EXPECT_EQ(listed(), expectedListing) << "a file without a type is listed with \".pdf\"";
    EXPECT_FALSE(t().Panel180.visible());
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
}

TEST_F(TaskImages, UploadShowsTheBusyNoticeAroundTheLoadAndStoresTheWholeFile)
{
    QByteArray bytes;
    // The pattern repeats every 251 bytes, which does not divide the usual block sizes. A block of
    // 4096 lost or doubled would shift it by 80 and show in the comparison. It also holds zero
    // bytes and values above 127, which would not survive being treated as text.
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i % 251));
    QDir().mkpath(local("c/scans"));
    QFile f(local("c/scans/big.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out what is still buffered, so the upload reads the full length.
    f.close();
    openImages("8");
    p().Button612.click();
    p().Edit635.type("c:\\scans\\big.bin");
    p().Edit765.type("Large drawing");
    bool shownDuringLoad = false;
    // The notice is hidden again before the click returns, so it can be seen only from inside a
    // repaint during the upload. The hook is set just before the last button, after the page has
    // been opened and filled.
    desktop.duringRepaint([&] { shownDuringLoad = form.PleaseWait->PleaseWait.visible(); });
    p().Button614.click();
    EXPECT_TRUE(shownDuringLoad);
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    data::Query q(db(), "SELECT imag1 FROM taskimag08");
    q.open();
    EXPECT_EQ(q.field("imag1").asBytes(), bytes);
    EXPECT_EQ(auditCount(QStringLiteral("Image found in db")), 0) << "an upload writes no audit row";
}

TEST_F(TaskImages, ShortNamesMoveTheFocusAndStoreNothing)
{
    writeFile("c/scans/form.pdf", {"%PDF"});
    // Two characters are too few in either box, three are enough. The boxes are tested in turn and
    // each short one takes the focus, so with both short it ends on the description.
    const struct
    {
        const char* file;
        const char* description;
        const char* focused; // where the focus ends
    } cases[] = {
        {"ab", "Signed form", "Edit635"},
        {"c:\\scans\\form.pdf", "ab", "Edit765"},
        {"ab", "cd", "Edit765"}, // both short: the description last
        {"", "", "Edit765"},
    };
    openImages("42");
    for (const auto& c : cases) {
        // Pressing this again starts the next case from the upload page, whatever the previous one
        // left focused.
        p().Button612.click();
        p().Edit635.type(QString::fromLatin1(c.file));
        p().Edit765.type(QString::fromLatin1(c.description));
        p().Button614.setFocus(); // a pressed button takes the focus from the boxes
        p().Button614.click();
        // A null control would crash the next line, so the test stops here instead.
        ASSERT_NE(form.activeControl(), nullptr) << c.file << " / " << c.description;
        EXPECT_EQ(form.activeControl()->name(), QString::fromLatin1(c.focused)) << c.file << " / " << c.description;
        EXPECT_TRUE(t().Panel180.visible()) << "the page stays open";
    }
    EXPECT_TRUE(desktop.messages().empty()) << "no message";
    EXPECT_EQ(rowCount("taskimag42"), 0);
}

TEST_F(TaskImages, AFileThatCannotBeReadGivesTheMessageAndNoRow)
{
    openImages("42");
    upload("c:\\scans\\missing.pdf", "Signed form");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("c:\\scans\\missing.pdf"));
    EXPECT_EQ(rowCount("taskimag42"), 0);
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());

    // A folder passes a check for mere existence and its name even carries a good type, so the
    // refusal has to come from the attempt to read it.
    QDir().mkpath(local("c/scans/folder.pdf"));
    upload("c:\\scans\\folder.pdf", "A folder");
    EXPECT_EQ(desktop.errors().size(), 2);
    EXPECT_EQ(rowCount("taskimag42"), 0);
}

TEST_F(TaskImages, TheChooserStartsInCAndFillsTheFileName)
{
    writeFile("c/scans/x.jpg", {"x"});
    openImages("42");
    p().Button612.click();
    // The answer is laid down before the button is pressed, because the chooser takes it during
    // the click.
    desktop.chooseFile(local("c/scans/x.jpg"));
    p().Button613.click();
    // The chooser returns a path in the test's local folder, and the box must show it in its
    // Windows form.
    EXPECT_EQ(p().Edit635.text(), "c:\\scans\\x.jpg");
    desktop.chooseFile(std::nullopt);
    p().Button613.click();
    EXPECT_EQ(p().Edit635.text(), "c:\\scans\\x.jpg") << "a cancelled chooser leaves the box";
}

TEST_F(TaskImages, ABlobReachesTheOpenerWithItsBytesAndItsAuditRow)
{
    tasks::StoreTaskImage(db(), "5", "Site photo", ".jpg", "jpeg bytes", "Ben Dube");
    tasks::StoreTaskImage(db(), "5", "Quote", "", "%PDF quote", "Ben Dube");
    openImages("5");

    // Selecting a cell is itself the command to open that row's file.
    p().sg178.selectCell(3, rowOf("Site photo.jpg"));
    EXPECT_EQ(desktop.openedFiles(), QStringList{working(" 957.jpg")});
    EXPECT_EQ(readAll(working(" 957.jpg")), "jpeg bytes");
    EXPECT_EQ(desktop.clock().now(), kNow.addMSecs(400)) << "the 400 ms pause before the opener";
    data::Query q(db(), "SELECT `User`, Member, mac FROM accesslog WHERE `Description` = 'Image found in db'");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("Member").asString(), "Task 5");
    EXPECT_EQ(q.field("User").asString(), "Ann Smith");
    EXPECT_EQ(q.field("mac").asString(), kWorkstationId);

    // The first opening left the clock at 9:05:07.4, so one more second gives 9:05:08.4 and the
    // name " 958". This shows that the time is read anew for each opening.
    desktop.fakeClock().advanceSeconds(1);
    p().sg178.selectCell(3, rowOf("Quote.pdf"));
    EXPECT_EQ(desktop.openedFiles().last(), working(" 958.pdf")) << "a file without a type opens as a PDF";
    EXPECT_EQ(readAll(working(" 958.pdf")), "%PDF quote");
    EXPECT_EQ(imageAudits(), 2);
}

TEST_F(TaskImages, TheHeaderAndEmptyRowsOpenNothing)
{
    tasks::StoreTaskImage(db(), "5", "Site photo", ".jpg", "x", "Ben Dube");
    openImages("5");
    p().sg178.setRowCount(3); // a row below the files, as a deletion leaves one
    // The column comes first and the row second: this is the heading, and the next call is the
    // added empty row 2.
    p().sg178.selectCell(1, 0);
    p().sg178.selectCell(2, 2);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_EQ(imageAudits(), 0);
}

TEST_F(TaskImages, AnArchivedFileComesFromTheMirrorUnderItsListedName)
{
    archived("105", "Old plan", ".pdf");
    // The name on the share is the task id, a blank and the name as listed, type included.
    putOnShare("tasks/105 Old plan.pdf", "%PDF from the share");
    openImages("105");
    p().sg178.selectCell(3, rowOf("Old plan.pdf"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(desktop.openedFiles(), QStringList{working(" 957.pdf")});
    EXPECT_EQ(readAll(working(" 957.pdf")), "%PDF from the share");
    EXPECT_EQ(imageAudits(), 0) << "no audit row on this path";

    // Missing on the mirror: the message and no working file left behind.
    archived("105", "Gone", ".pdf");
    // A new second gives the failed fetch its own name, " 958.pdf". The check for a leftover file
    // is then not confused by " 957.pdf" from the first opening.
    desktop.fakeClock().advanceSeconds(1);
    // The list is read when the panel opens, so the row just added shows only after opening it
    // again.
    openImages("105");
    p().sg178.selectCell(3, rowOf("Gone.pdf"));
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(working(" 958.pdf")));
    EXPECT_EQ(desktop.openedFiles().size(), 1);
}

TEST_F(TaskImages, TwoFilesOfOneTypeInOneSecondShareTheWorkingFile)
{
    tasks::StoreTaskImage(db(), "5", "First", ".jpg", "first blob", "Ben Dube");
    tasks::StoreTaskImage(db(), "5", "Second", ".jpg", "second blob", "Ben Dube");
    archived("5", "Archived", ".jpg");
    putOnShare("tasks/5 Archived.jpg", "from the share");
    openImages("5");

    p().sg178.selectCell(3, rowOf("First.jpg"));
    // Opening a file moves the clock on by its pause. Setting it back keeps all three openings on
    // the name " 957.jpg".
    desktop.fakeClock().set(kNow);
    p().sg178.selectCell(3, rowOf("Second.jpg"));
    EXPECT_EQ(readAll(working(" 957.jpg")), "second blob") << "a blob replaces the earlier file";
    desktop.fakeClock().set(kNow);
    p().sg178.selectCell(3, rowOf("Archived.jpg"));
    // The file of the second opening is still there, so the fetch from the mirror ends in an error
    // and the opener is not called a third time.
    ASSERT_EQ(desktop.errors().size(), 1) << "the fetch does not overwrite";
    EXPECT_EQ(readAll(working(" 957.jpg")), "second blob");
    EXPECT_EQ(desktop.openedFiles().size(), 2);
}

TEST_F(TaskImages, AProgramIsWrittenButNotOpened)
{
    tasks::StoreTaskImage(db(), "5", "Tool", ".exe", "MZ program", "Ben Dube");
    openImages("5");
    p().sg178.selectCell(3, rowOf("Tool.exe"));
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    // The file is still written in full; only the last step differs, where a message naming it
    // takes the place of the opener.
    EXPECT_EQ(readAll(working(" 957.exe")), "MZ program");
    const auto infos = desktop.messagesOf(ui::MessageKind::Information);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(infos[0].text.contains("c:\\reports\\ 957.exe"));
}

TEST_F(TaskImages, NamesThatWouldLeaveTheirFolderAreNotFollowed)
{
    // Here the description carries the folder steps, which would enter the name on the mirror. In
    // the next row it is the type, which would enter the name of the working file.
    archived("5", "..\\..\\outside", ".pdf");
    tasks::StoreTaskImage(db(), "5", "Sneaky", ".\\..\\x", "x", "Ben Dube");
    openImages("5");
    p().sg178.selectCell(3, rowOf("..\\..\\outside.pdf"));
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("not a plain name"));
    p().sg178.selectCell(3, rowOf("Sneaky.\\..\\x"));
    EXPECT_EQ(desktop.errors().size(), 2);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    // Both are refused before anything is written, so the working folder stays empty.
    EXPECT_EQ(QDir(local("c/reports")).entryList(QDir::Files), QStringList{});
}

TEST_F(TaskImages, WithRight142TheUploadPageDeletesAListedFile)
{
    const qint64 keep = tasks::StoreTaskImage(db(), "5", "Keep", ".jpg", "x", "Ben Dube");
    const qint64 drop = tasks::StoreTaskImage(db(), "5", "Drop", "", "x", "Ben Dube");
    // This row lies in the same table under another task, so it must be neither offered in the box
    // nor deleted.
    const qint64 other = tasks::StoreTaskImage(db(), "105", "Other task", ".jpg", "x", "Ben Dube");
    openImages("5");
    p().Button612.click();
    EXPECT_TRUE(t().Panel180.visible());
    EXPECT_TRUE(p().ComboBox338.visible());
    EXPECT_TRUE(p().Button509.visible());
    // An entry begins with the row's tranid, which tells apart files of equal name, followed by
    // the name as listed.
    EXPECT_EQ(p().ComboBox338.items(),
              (QStringList{QStringLiteral("%1 Keep.jpg").arg(keep), QStringLiteral("%1 Drop.pdf").arg(drop)}));

    // Nothing chosen: nothing deleted.
    p().Button509.click();
    EXPECT_EQ(rowCount("taskimag05"), 3);

    p().ComboBox338.choose(QStringLiteral("%1 Drop.pdf").arg(drop));
    p().Button509.click();
    EXPECT_EQ(p().ComboBox338.items(), QStringList{QStringLiteral("%1 Keep.jpg").arg(keep)});
    EXPECT_EQ(p().ComboBox338.text(), "");
    EXPECT_EQ(listed(), QStringList{"Keep.jpg"});
    data::Query q(db(), "SELECT tranid FROM taskimag05 ORDER BY tranid");
    q.open();
    QList<qint64> left;
    for (; !q.eof(); q.next())
        left << q.field("tranid").asInt64();
    // The remaining ids are compared, not just their number, so deleting the wrong row would be
    // noticed.
    EXPECT_EQ(left, (QList<qint64>{keep, other}));
    EXPECT_TRUE(desktop.messages().empty()) << "no confirmation";
}

TEST_F(TaskImages, WithoutRight142ThereIsNoDeleteRowAndTheHandlerDoesNothing)
{
    const qint64 keep = tasks::StoreTaskImage(db(), "5", "Keep", ".jpg", "x", "Ben Dube");
    openImages("5");
    p().Button612.click();
    // The entry is chosen while the right is still held. The delete handler then has a valid
    // choice, and only the missing right can stop it.
    p().ComboBox338.choose(QStringLiteral("%1 Keep.jpg").arg(keep));

    form.login.SecureString = testsupport::rightsWithout({142});
    p().Button509.click();
    EXPECT_EQ(rowCount("taskimag05"), 1) << "the handler tests the right itself";

    // Opening the page again tests the right anew, hides the delete controls and clears the entry
    // chosen before.
    p().Button612.click();
    EXPECT_FALSE(p().ComboBox338.visible());
    EXPECT_FALSE(p().Button509.visible());
    EXPECT_EQ(p().ComboBox338.text(), "");
    EXPECT_EQ(rowCount("taskimag05"), 1);
}

TEST_F(TaskImages, CloseAndCancelHideTheirPanels)
{
    openImages("5");
    p().Button612.click();
    // This closes the upload page alone and returns to the list; the next button closes the list's
    // own panel.
    p().Button615.click();
    EXPECT_FALSE(t().Panel180.visible());
    EXPECT_TRUE(t().taskimag.visible());
    p().Button611.click();
    EXPECT_FALSE(t().taskimag.visible());
}

TEST_F(TaskImages, TwoDesksUploadingToOneTaskAtOnceKeepEachFileInItsOwnRow)
{
    constexpr int PerDesk = 25;
    // Each desk works on a connection of its own, as two workstations would, and ids taken by one
    // must not reach the other's rows.
    testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int desk) {
        for (int n = 0; n < PerDesk; ++n) {
            // The name serves as description and as content, so every row can be checked by
            // itself. A blob written to the other desk's row would not match its description.
            const QString name = QStringLiteral("desk %1 file %2").arg(desk).arg(n);
            tasks::StoreTaskImage(own, "77", name, ".jpg", name.toUtf8(), QStringLiteral("desk %1").arg(desk));
        }
        return true;
    });
    data::Query q(db(), "SELECT imagedesc, imag1 FROM taskimag77 WHERE taskid = '77'");
    q.open();
    int rows = 0;
    for (; !q.eof(); q.next(), ++rows)
        EXPECT_EQ(q.field("imag1").asBytes(), q.field("imagedesc").asString().toUtf8());
    // Two desks with 25 files each must leave 50 rows. The count finds lost or doubled rows, which
    // the comparison in the loop would miss.
    EXPECT_EQ(rows, 2 * PerDesk);
}

} // namespace
