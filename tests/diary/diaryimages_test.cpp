// The files of a stored diary entry: the table its number chooses, the list,
// the upload with its checks and stored type, and opening a file through a
// working file.
#include "diary/diaryimages.h"
#include "diary/diaryscreen.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/ftpmirror.h"
#include "shell/pleasewait.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

/** 9:05:07, whose working files are named " 957" and the type. */
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 5, 7));

using memberdocstest::readAll;

// Each test starts signed in as Ann with three stored entries and the diary open. The helpers
// drive the screen as a user would, except stored(), which writes a file's row directly.
class DiaryImages : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Working files are named after the time of opening, so a fixed clock makes their names
        // predictable.
        desktop.fakeClock().set(kNow);
        insert("users", {{"Name", "Ann Smith"}, {"Code", "Ann Smith"}, {"LidNo", "1"}});
        signIn(params(), "Ann Smith", "Korvash");
        // 7 and 107 end in the same two digits and so share the table diaryimag07, while 8 uses
        // diaryimag08.
        for (int id : {7, 107, 8})
            insert("diary", {{"tranid", id}, {"user", "Ann Smith"}, {"desc1", "Meeting"},
                             {"sdate", QDateTime(kNow.date(), QTime(10, 0))}, {"edate", QDateTime(kNow.date(), QTime(11, 0))}});
        form.get<ui::MenuItem>("Diary1").click();
    }

    diary::DiaryScreen& d() { return *form.Diary; }
    diary::DiaryImagesPanel& p() { return form.Diary->Images; }

    /** The stored entry in the form, its "Images" pressed. */
    void openImages(qint64 entry)
    {
        // The entry must be in the form first, because the images panel works on the entry shown
        // there.
        d().OpenDiaryEntry(entry);
        d().Button676.click();
    }
    /** "Upload", both boxes typed, the upload panel's "Upload". */
    void upload(const QString& windowsFile, const QString& description)
    {
        // Opens the upload panel, whose boxes are then filled. The file is given as a Windows
        // path; the tests place it under the matching local folder, c:\scans being c/scans.
        p().Button678.click();
        p().Edit820.type(windowsFile);
        p().Edit821.type(description);
        p().Button681.click();
    }
    QStringList listed() { return testsupport::GridColumn(p().StringGrid18, 3); }
    int rowOf(const QString& description)
    {
        // The list leaves out the heading, so index 0 is grid row 1. A description that is missing
        // gives -1 and thus row 0, the heading, which opens nothing.
        const int r = int(listed().indexOf(description));
        EXPECT_GE(r, 0) << "not listed: " << description.toStdString();
        return r + 1;
    }
    // Selecting a cell of a file's row is what opens the file.
    void open(const QString& description) { p().StringGrid18.selectCell(3, rowOf(description)); }
    QString working(const QString& name) { return local(QStringLiteral("c/reports/") + name); }
    qint64 stored(qint64 entry, const QString& description, const QString& type, const QByteArray& bytes)
    {
        // Goes round the upload panel, so a test can choose the type, the bytes and the user. The
        // list on screen does not know the new row until the images are opened again.
        return tasks::StoreAttachment(db(), diary::DiaryFiles, QString::number(entry), description, type, bytes, "Ben Dube");
    }
};

TEST(DiaryImageTable, TheEntryNumberPaddedToTwoGivesItsLastTwoDigits)
{
    // "7" is padded to "07", and "1234" is cut to "34". Empty text, or anything besides plain
    // digits, even a trailing space, has no table and throws.
    const struct
    {
        const char* id;
        const char* table; // nullptr: no table
    } cases[] = {{"7", "diaryimag07"}, {"107", "diaryimag07"}, {"1234", "diaryimag34"}, {"40", "diaryimag40"},
                 {"0", "diaryimag00"}, {"", nullptr},            {"1x", nullptr},       {"7 ", nullptr},
                 {"1\xd9\xa3", nullptr}};
    for (const auto& c : cases) {
        // Read as UTF-8 because the last case has a character outside ASCII after the 1.
        const QString id = QString::fromUtf8(c.id);
        if (c.table)
            EXPECT_EQ(diary::DiaryImageTable(id), QString::fromLatin1(c.table)) << c.id;
        else
            EXPECT_THROW(diary::DiaryImageTable(id), tasks::NoAttachmentTable) << c.id;
    }
    // One rule, each family its own padding.
    EXPECT_EQ(tasks::AttachmentTableNumber("5", 2), "05");
    // Padded to three, "5" becomes "005", and the last two digits are again "05": the wider
    // padding does not change the table for a short number.
    EXPECT_EQ(tasks::AttachmentTableNumber("5", 3), "05");
    EXPECT_EQ(tasks::TaskImageTable("5"), "taskimag05");
}

TEST_F(DiaryImages, UploadsStoreTheTypeOfTheFileAndListEachEntrysOwnFiles)
{
    // The type is stored with its dot. A file ending in .gz and one without an extension are
    // stored with an empty type, which the list shows as .pdf.
    const struct
    {
        const char* file; // under c:\scans
        const char* description;
        const char* type;
        const char* listedAs;
    } cases[] = {
        {"minutes.docx", "Minutes", ".docx", "Minutes.docx"},
        {"photo.jpeg", "Photo", ".jpeg", "Photo.jpeg"},
        {"report.pdf", "Report", ".pdf", "Report.pdf"},
        {"archive.gz", "Archive", "", "Archive.pdf"},
        {"noextension", "Bare", "", "Bare.pdf"},
    };
    openImages(7);
    EXPECT_TRUE(p().Panel199.visible());
    EXPECT_FALSE(p().Panel200.visible());
    EXPECT_EQ(p().StringGrid18.rowCells(0), (QStringList{"", "Date", "User", "Description"}));
    EXPECT_EQ(p().StringGrid18.colWidth(0), -1);
    EXPECT_EQ(listed(), QStringList{""}) << "no files: the headings and one empty row";
    for (const auto& c : cases) {
        writeFile(QStringLiteral("c/scans/") + c.file, {QString::fromLatin1(c.file)});
        upload(QStringLiteral("c:\\scans\\") + c.file, QString::fromLatin1(c.description));
    }
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_FALSE(p().Panel200.visible());
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());

    // Ordered by tranid, the rows come back in the order of the uploads and can be compared with
    // the cases one by one.
    data::Query q(db(), "SELECT diaryid, `user`, imagedesc, imagetype, imag1 FROM diaryimag07 ORDER BY tranid");
    q.open();
    QStringList expected;
    for (const auto& c : cases) {
        // Stops the test at a missing row, so that no fields are read past the end.
        ASSERT_FALSE(q.eof()) << c.file;
        EXPECT_EQ(q.field("diaryid").asString(), "7");
        EXPECT_EQ(q.field("user").asString(), "Ann Smith");
        EXPECT_EQ(q.field("imagedesc").asString(), c.description);
        EXPECT_EQ(q.field("imagetype").asString(), c.type) << c.file;
        // writeFile ends the line with \r\n, so these two bytes belong to the file and must be
        // stored as well.
        EXPECT_EQ(q.field("imag1").asBytes(), QByteArray(c.file) + "\r\n");
        expected << c.listedAs;
        q.next();
    }
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(p().StringGrid18.cell(2, 1), "Ann Smith");
    // Compared with the real date, because the row is dated by the server and not by the fake
    // clock, which stands at 5 March 2024.
    EXPECT_EQ(p().StringGrid18.cell(1, 1), QDate::currentDate().toString("dd/MM/yyyy")) << "the server's date";

    // Entry 107 shares the table and lists only its own.
    stored(107, "Other entry's", ".jpg", "x");
    // The five uploads of entry 7 and the one row of entry 107.
    EXPECT_EQ(rowCount("diaryimag07"), 6);
    openImages(107);
    EXPECT_EQ(listed(), QStringList{"Other entry's.jpg"});
    openImages(7);
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(rowCount("accesslog"), 0) << "no audit row";
}

TEST_F(DiaryImages, ShortBoxesMoveTheFocusAndStoreNothing)
{
    writeFile("c/scans/form.pdf", {"%PDF"});
    // A name without a folder is looked up in the program folder, so the last case needs a file
    // there.
    writeFile(testsupport::kProgramFolder + "/abc", {"abc"});
    // Two characters are too few and three are enough, in both boxes. When both are short the
    // focus ends in the description box, because its check moves the focus last.
    const struct
    {
        const char* file;
        const char* description;
        const char* focused; // nullptr: stored
    } cases[] = {
        {"ab", "Signed form", "Edit820"},
        {"c:\\scans\\form.pdf", "ab", "Edit821"},
        {"ab", "cd", "Edit821"},
        {"", "", "Edit821"},
        {"abc", "Fax", nullptr}, // three characters each: taken
    };
    openImages(8);
    for (const auto& c : cases) {
        p().Button678.click();
        p().Edit820.type(c.file);
        p().Edit821.type(c.description);
        // The focus is put on the button first; otherwise the description box would still have it
        // from the typing, and the check would prove nothing.
        p().Button681.setFocus();
        p().Button681.click();
        // The accepted case closes the loop, and its row is counted after it.
        if (!c.focused)
            continue;
        ASSERT_NE(form.activeControl(), nullptr) << c.file;
        EXPECT_EQ(form.activeControl()->name(), c.focused) << c.file << " / " << c.description;
        EXPECT_TRUE(p().Panel200.visible());
        EXPECT_EQ(rowCount("diaryimag08"), 0);
    }
    EXPECT_TRUE(desktop.messages().empty()) << "no message";
    EXPECT_EQ(rowCount("diaryimag08"), 1);
    EXPECT_EQ(listed(), QStringList{"Fax.pdf"});
}

TEST_F(DiaryImages, AFileThatCannotBeReadGivesTheMessageAndNoRow)
{
    openImages(7);
    upload("c:\\scans\\missing.pdf", "Signed form");
    // Fatal, because the next line reads the first error.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("c:\\scans\\missing.pdf"));
    EXPECT_EQ(rowCount("diaryimag07"), 0);
    // The busy notice has to go away on the failing path too, or it would stay in front of the
    // screen.
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    EXPECT_EQ(listed(), QStringList{""});
}

TEST_F(DiaryImages, TheBusyNoticeStandsAroundTheLoadAndTheChooserFillsTheFileName)
{
    // The bytes include zero and values above 127, so text handling would damage them. The pattern
    // repeats every 253 bytes, which does not line up with blocks of 1024 or 4096, so a lost or
    // doubled block shows up.
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i % 253));
    QDir().mkpath(local("c/scans"));
    QFile f(local("c/scans/plan.tif"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    openImages(7);
    p().Button678.click();
    // The answer is set before the button is pressed, since the chooser takes it during the click.
    // The box then shows the Windows form of the path.
    desktop.chooseFile(local("c/scans/plan.tif"));
    p().Button679.click();
    EXPECT_EQ(p().Edit820.text(), "c:\\scans\\plan.tif");
    p().Edit821.type("Site plan");
    bool shownDuringLoad = false;
    // Runs at each repaint and keeps the last value, so the notice must be visible at the final
    // repaint of the load. It is hidden again once the click returns.
    desktop.duringRepaint([&] { shownDuringLoad = form.PleaseWait->PleaseWait.visible(); });
    p().Button681.click();
    EXPECT_TRUE(shownDuringLoad);
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    data::Query q(db(), "SELECT imagetype, imag1 FROM diaryimag07");
    q.open();
    EXPECT_EQ(q.field("imagetype").asString(), ".tif");
    EXPECT_EQ(q.field("imag1").asBytes(), bytes);
}

TEST_F(DiaryImages, OpeningWritesTheWorkingFilePausesAndOpensIt)
{
    stored(7, "Minutes", ".docx", "docx bytes");
    stored(7, "Archive", "", "gz bytes");
    stored(7, "First", ".jpg", "first");
    stored(7, "Second", ".jpg", "second");
    stored(7, "Tool", ".exe", "MZ program");
    openImages(7);

    open("Minutes.docx");
    // The name is a space followed by hour, minute and second without leading zeros: 9, 5 and 7
    // give " 957".
    EXPECT_EQ(desktop.openedFiles(), QStringList{working(" 957.docx")});
    EXPECT_EQ(readAll(working(" 957.docx")), "docx bytes");
    // The pause passes on the fake clock, so it costs the test no time, but it moves the clock by
    // 400 ms at each opening.
    EXPECT_EQ(desktop.clock().now(), kNow.addMSecs(400)) << "the pause before the opener";

    open("Archive.pdf");
    EXPECT_EQ(desktop.openedFiles().last(), working(" 957.pdf")) << "no type: opened as a PDF";
    EXPECT_EQ(readAll(working(" 957.pdf")), "gz bytes");

    // Two of one type in one second share the name: the second replaces the first.
    desktop.fakeClock().set(QDateTime(kNow.date(), QTime(11, 5, 5)));
    open("First.jpg");
    // Set back because the opening just before moved the clock. Both files are then opened at
    // 11:05:05 and get the name " 1155.jpg".
    desktop.fakeClock().set(QDateTime(kNow.date(), QTime(11, 5, 5)));
    open("Second.jpg");
    EXPECT_EQ(readAll(working(" 1155.jpg")), "second");
    EXPECT_EQ(desktop.openedFiles().size(), 4);

    // The clock now stands at 11:05:05.4, still the same second, so the name is " 1155" once more
    // and only the type differs.
    open("Tool.exe");
    EXPECT_EQ(desktop.openedFiles().size(), 4) << "a program is written, not opened";
    EXPECT_EQ(readAll(working(" 1155.exe")), "MZ program");
    const auto infos = desktop.messagesOf(ui::MessageKind::Information);
    ASSERT_EQ(infos.size(), 1u);
    // The message names the written file by its Windows path, with the leading space of the name,
    // so the user can find it.
    EXPECT_TRUE(infos[0].text.contains("c:\\reports\\ 1155.exe"));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

TEST_F(DiaryImages, TheHeadingAndEmptyRowsOpenNothingAndAnUnsafeTypeIsNotFollowed)
{
    stored(7, "Photo", ".jpg", "x");
    // Joined to the working name, this type would lead out of the reports folder. It is written
    // directly to the table to see what opening does with it.
    stored(7, "Sneaky", ".\\..\\x", "x");
    openImages(7);
    // Two files fill rows 1 and 2, so a fourth row leaves row 3 empty. selectCell takes the column
    // first: (1, 0) is the heading and (2, 3) the empty row.
    p().StringGrid18.setRowCount(4);
    p().StringGrid18.selectCell(1, 0);
    p().StringGrid18.selectCell(2, 3);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_TRUE(desktop.errors().isEmpty());

    open("Sneaky.\\..\\x");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("not a plain name"));
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    // The type is refused before the working file is written, so the folder stays empty.
    EXPECT_EQ(QDir(local("c/reports")).entryList(QDir::Files), QStringList{});
}

TEST_F(DiaryImages, ThePanelsCloseAndTheDiaryOpensWithoutThem)
{
    openImages(7);
    p().Button678.click();
    EXPECT_TRUE(p().Panel200.visible());
    EXPECT_EQ(p().Edit820.text(), "");
    // The two panels close one at a time: this button closes the upload panel and leaves the list
    // behind it open.
    p().Button680.click();
    EXPECT_FALSE(p().Panel200.visible());
    EXPECT_TRUE(p().Panel199.visible());
    p().Button677.click();
    EXPECT_FALSE(p().Panel199.visible());

    openImages(7);
    // The images belong to the entry in the form, so moving to another row of the day grid must
    // not leave them on screen.
    d().StringGrid17.selectCell(0, 3);
    EXPECT_FALSE(p().Panel199.visible()) << "a row of the day grid hides the images";
    openImages(7);
    // Opening the diary from the menu again has to start without the images panel of the last
    // entry.
    form.get<ui::MenuItem>("Diary1").click();
    EXPECT_FALSE(p().Panel199.visible());

    // A new entry has no "Images".
    d().Button662.click();
    EXPECT_FALSE(d().Button676.visible());
}

} // namespace
