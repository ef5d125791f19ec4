// The member screen's Images tab on a signed-in main window: listing,
// upload, opening (blob, FTP mirror, update files), deletion, and the order
// screens' image viewer printing on the test print server.

#include "memberdocs/doclists.h"
#include "memberdocs/ftpmirror.h"

#include "app/loginpanel.h"
#include "app/updaterows.h"
#include "app/updatesignature.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/imagestab.h"
#include "memberdocs/orderimageviewer.h"
#include "members/memberfixture.h"
#include "platform/editionsettings.h"
#include "print/printers.h"
#include "shell/pleasewait.h"
#include "support/printserver.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using memberdocstest::kDataName;
using memberdocstest::readAll;

// Checks the Images tab from the outside: each test stores rows or files, works the tab's controls
// and then compares the grid, the document table, the share, the working files and the audit log.
// The fixture signs in with the FTP mirror as scans share and a fresh signing key, and every test
// starts from an emptied share folder. Rows have to be stored before the member is looked up,
// because the list is read once per visit. The clock stands still at this moment unless a test
// advances it, and working files are named from it: 5 March, 09:07:03 gives "tempFile53_973".
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 3));

// Adds to the member fixture what documents need: the share, the login's database folder, the
// signing keys and one policy, 12345678. That member's documents lie in the table imagelibrary78
// and in the share folder "78", both named by the last two digits of the number.
class ImagesTabTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        // The base class builds the window and the database that the lines below write to. A fatal
        // failure in it only leaves its own function, hence the check before going on.
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The public half goes into the settings and the secret half stays with the test, so a
        // test can sign an update row that the program will accept.
        keys = app::updatesignature::generate();
        settings = platform::EditionSettings::parse(
            QStringLiteral("ScansShare=%1\nUpdatePublicKey=%2\n")
                .arg(paths.toWindows(memberdocstest::mirrorRoot()), keys.publicKey));
        // The login's DataName is the folder below the mirror's root in which putOnShare() writes,
        // so both must use the same constant or the tab looks for the files elsewhere.
        form.Login->DataName.setText(kDataName);
        form.ftp = memberdocstest::mirrorAccount();
        // The mirror's folder outlives a single test, so files left by an earlier one are removed
        // before they can be found as this test's share copies.
        memberdocstest::clearShare();
        desktop.fakeClock().set(kNow);
        policy("12345678");
    }

    memberdocs::ImagesTab& tab() { return *form.Images; }
    ui::StringGrid& grid() { return screen().ImageGrid; }

    /** Looks the member up and enters the Images tab. */
    void openTab(const QString& lidno = QStringLiteral("12345678"))
    {
        // The lookup starts a new visit, which makes the next entry read the list again. Home is
        // chosen in between so that choosing Images is a real change of page even when an earlier
        // call left that tab in front.
        lookUp(lidno);
        screen().Pages.choose(screen().HomeTab);
        screen().Pages.choose(screen().ImagesTab);
    }
    QStringList listed() { return memberdocstest::listedDescriptions(grid()); }
    int rowOf(const QString& description) { return memberdocstest::rowOfDescription(grid(), description); }
    /** Types the file and description into the upload box and presses OK. */
    void upload(const QString& windowsFile, const QString& description)
    {
        // Nothing is checked here, so refused uploads can go through the same helper. The file
        // must exist under the local folder that stands for the Windows path, usually by
        // writeFile(), unless its absence is what is tested.
        tab().Upload.click();
        tab().UploadFileName.type(windowsFile);
        tab().UploadDescription.type(description);
        tab().OkUpload.click();
    }
    /** The audit rows of the documents (not the lookup's), oldest first, with their member numbers. */
    QStringList audits() { return memberdocstest::auditRows(db(), {"Image %", "Manual update%", "System %"}); }
    QString working(const char* name) { return local(QStringLiteral("c/reports/") + QLatin1String(name)); }

    // Made anew in SetUp(), so a signature from one test does not hold in another.
    app::updatesignature::KeyPair keys;
};

TEST_F(ImagesTabTest, ListsTheMembersDocumentsOncePerVisit)
{
    // Three rows share the table imagelibrary78, but just the first may be listed: the second is a
    // sound recording and the third belongs to 99995678, whose number ends in the same two digits.
    const qint64 id = memberdocs::StoreDocument(db(), "12345678", "ID Copy", "pdf", "x", "ben");
    memberdocs::StoreDocument(db(), "12345678", "Call", "wav", "x", "ben");
    memberdocs::StoreDocument(db(), "99995678", "Other", "pdf", "x", "ben");
    openTab();
    EXPECT_EQ(grid().rowCells(0), (QStringList{"ID", "Operator", "Date Uploaded", "Description", ""}));
    // Two rows are the heading and one document. The check is fatal because the cells of row 1 are
    // read next.
    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().cell(0, 1), QString::number(id));
    EXPECT_EQ(grid().cell(1, 1), "ben");
    EXPECT_EQ(grid().cell(2, 1), QDate::currentDate().toString("dd/MM/yyyy")); // the server's date of the insert
    EXPECT_EQ(grid().cell(4, 1), "pdf");

    // Read once per member visit: a row stored meanwhile shows after the next lookup.
    memberdocs::StoreDocument(db(), "12345678", "Later", "pdf", "x", "ben");
    // Leaving the tab and coming back is not a new visit, so "Later" must still be missing.
    screen().Pages.choose(screen().HomeTab);
    screen().Pages.choose(screen().ImagesTab);
    EXPECT_EQ(listed(), QStringList{"ID Copy"});
    // This number also ends in 78, so its empty list shows that rows are picked by the full member
    // number. An empty list keeps one blank row below the heading, hence the single empty string.
    policy("22225678");
    openTab("22225678");
    EXPECT_EQ(listed(), QStringList{""}) << "the other member's list is empty";
    openTab();
    EXPECT_EQ(listed(), (QStringList{"ID Copy", "Later"}));
}

TEST_F(ImagesTabTest, AMemberWithoutADocumentTableGetsTheStandardErrorMessage)
{
    // The last two characters, "B8", name no document table. Entering the tab reports that once,
    // and the upload below reports it again, which makes the count two.
    policy("12345AB8");
    openTab("12345AB8");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("no document table"));
    writeFile("c/scans/form.jpg", {"jpeg"});
    upload("c:\\scans\\form.jpg", "Signed form");
    EXPECT_EQ(desktop.errors().size(), 2);
    EXPECT_EQ(audits(), QStringList{});
}

TEST_F(ImagesTabTest, UploadChecksTheDescriptionTheFileAndTheType)
{
    // The three files differ in how their type comes out: "jpg", "pdf", and a two-letter ending
    // that the stored type below shows to be taken differently.
    writeFile("c/scans/s.jpg", {"jpeg bytes"});
    writeFile("c/scans/archive.gz", {"gz"});
    writeFile("c/scans/form.pdf", {"%PDF"});
    openTab();

    // Five characters are refused, six go ahead.
    upload("c:\\scans\\s.jpg", "Short");
    // The same label answers a description that is too short, although the file exists. The type
    // label stays hidden because ".jpg" is accepted.
    EXPECT_TRUE(tab().UploadNoFile.visible());
    EXPECT_FALSE(tab().UploadBadType.visible());
    EXPECT_TRUE(screen().UploadNow.visible()) << "a refused upload keeps the box open";
    // The description now passes, so the refusal comes from the file name alone: "c:\sj" has five
    // characters and no ending, which brings up both labels.
    upload("c:\\sj", "Long enough");
    EXPECT_TRUE(tab().UploadNoFile.visible()) << "a file name of five characters";
    EXPECT_TRUE(tab().UploadBadType.visible());
    EXPECT_EQ(rowCount("imagelibrary78"), 0);
    EXPECT_EQ(audits(), QStringList{});

    // Slashes are dropped from the description, so "Scan 1/2/2024" is stored, listed and logged as
    // "Scan 122024". The question mark of "Backup?" goes the same way.
    upload("c:\\scans\\s.jpg", "Scan 1/2/2024");
    EXPECT_FALSE(screen().UploadNow.visible());
    upload("c:\\scans\\archive.gz", "Backup?");
    upload("c:\\scans\\form.pdf", "Policy form");
    EXPECT_FALSE(tab().UploadBadType.visible()) << "a PDF is taken";
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());

    data::Query q(db(), "SELECT `Description`, ImageType, `user`, ImageBlob FROM imagelibrary78 ORDER BY tranid");
    q.open();
    QStringList stored;
    for (; !q.eof(); q.next())
        stored << q.field("Description").asString() + "." + q.field("ImageType").asString() + " " +
                      q.field("user").asString() + " " + QString::fromUtf8(q.field("ImageBlob").asBytes()).trimmed();
    // The type is the last four characters of the file name, less a leading dot: ".jpg" gives
    // "jpg", while "archive.gz" ends in "e.gz" and is stored like that. The bytes are trimmed
    // before comparing, so a line end written with the test file does not matter.
    EXPECT_EQ(stored, (QStringList{"Scan 122024.jpg ann jpeg bytes", "Backup.e.gz ann gz", "Policy form.pdf ann %PDF"}));
    EXPECT_EQ(listed(), (QStringList{"Scan 122024", "Backup", "Policy form"}));
    EXPECT_EQ(grid().cell(1, 1), "ann");
    // A row added by an upload shows the date of the program's clock. A row read from the table
    // shows the server's date, as the listing test expects.
    EXPECT_EQ(grid().cell(2, 1), "05/03/2024");
    EXPECT_FALSE(grid().cell(0, 3).isEmpty()) << "the new row opens at once";
    EXPECT_EQ(audits(), (QStringList{"Image Uploaded : Scan 122024 | 12345678", "Image Uploaded : Backup | 12345678",
                                     "Image Uploaded : Policy form | 12345678"}));
}

TEST_F(ImagesTabTest, ADescriptionListedAlreadyIsNumbered)
{
    // The stored description is in capitals and the uploaded one is not, yet they count as the
    // same, so case is ignored. The first upload becomes "Receipt 01"; the second finds that
    // number listed too and becomes "Receipt 02".
    memberdocs::StoreDocument(db(), "12345678", "RECEIPT", "jpg", "x", "ben");
    writeFile("c/scans/r.jpg", {"r"});
    openTab();
    upload("c:\\scans\\r.jpg", "Receipt");
    upload("c:\\scans\\r.jpg", "Receipt");
    EXPECT_EQ(listed(), (QStringList{"RECEIPT", "Receipt 01", "Receipt 02"}));
}

TEST_F(ImagesTabTest, AFileGoneBeforeOkStoresNothing)
{
    writeFile("c/scans/gone.jpg", {"x"});
    openTab();
    // The steps of upload() are written out because the file has to disappear between typing its
    // name and pressing OK. The error must name the path as typed, and neither a row nor an audit
    // entry may remain.
    tab().Upload.click();
    tab().UploadFileName.type("c:\\scans\\gone.jpg");
    tab().UploadDescription.type("Vanished scan");
    QFile::remove(local("c/scans/gone.jpg"));
    tab().OkUpload.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("c:\\scans\\gone.jpg"));
    EXPECT_EQ(rowCount("imagelibrary78"), 0);
    EXPECT_EQ(audits(), QStringList{});
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
}

TEST_F(ImagesTabTest, AFileOneByteOverWhatTheServerTakesIsRefusedWithItsSizeAndTheLimitAndStoresNothing)
{
    // This side's packet limit, the lesser of the two, stands in for a server's small one; a session takes
    // that less 64 KB for the row's other columns.
    data::ConnectionParams small = form.db().params();
    small.maxAllowedPacket = 1024 * 1024;
    // The connection is opened again because the packet limit belongs to the session. Without this
    // the old limit would hold and the file below would be stored.
    form.db().open(small);
    // 1,048,576 less 65,536 leaves 983,040 bytes for one value. The next line makes sure the
    // connection works out the same figure, since both files are sized by it.
    const qsizetype largest = 1024 * 1024 - 64 * 1024;
    ASSERT_EQ(form.db().largestValue(), largest);
    auto writeBytes = [this](const char* file, qsizetype size) {
        QFile f(local(QString::fromUtf8(file)));
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir().mkpath(QFileInfo(f).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(size, '\x7f');
        // The eight bytes replaced are exactly as many as the PDF mark has, so the size stays what
        // the caller asked for. One byte more or less would spoil the test of the limit.
        bytes.replace(0, 8, "%PDF-1.4");
        f.write(bytes);
    };
    // One byte too many. The name also carries a space, a comma and a letter outside ASCII, so the
    // path has to survive the conversion from UTF-8.
    writeBytes("c/scans/big scan, Zoë.pdf", largest + 1);
    openTab();
    upload("c:\\scans\\big scan, Zoë.pdf", "Death certificate");
    ASSERT_EQ(desktop.errors().size(), 1);
    const std::string message = desktop.errors()[0].toStdString();
    // 983,041 divided by 1,048,576 is about 0.94, shown with one decimal as 0.9 MB.
    EXPECT_TRUE(desktop.errors()[0].contains("it has 983041 bytes (0.9 MB)")) << message;
    EXPECT_TRUE(desktop.errors()[0].contains("at most 983040 bytes")) << message;
    EXPECT_TRUE(desktop.errors()[0].contains("max_allowed_packet of 1048576 bytes")) << message;
    EXPECT_EQ(rowCount("imagelibrary78"), 0) << "no row without its bytes";
    EXPECT_EQ(audits(), QStringList{});

    // A file of exactly the limit has to pass: the error count stays at one from the refusal
    // before, and the first row appears.
    writeBytes("c/scans/just fits.pdf", largest);
    upload("c:\\scans\\just fits.pdf", "Death certificate");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("imagelibrary78"), 1);
    data::Query row(db(), QStringLiteral("SELECT tranid FROM imagelibrary78"));
    row.open();
    // Reading back matters as well as storing, because the row and its bytes return through the
    // same small packet limit.
    const std::optional<QByteArray> back = memberdocs::ReadBlob(form.db(), "12345678", row.field("tranid").asInt64());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->size(), largest) << "read back whole with its row";
}

TEST_F(ImagesTabTest, WithoutUploadRightTheButtonDoesNothing)
{
    // Right 55 is the one that allows uploads. Without it the click must not even open the box.
    withoutRights({55});
    openTab();
    tab().Upload.click();
    EXPECT_FALSE(screen().UploadNow.visible());
}

TEST_F(ImagesTabTest, OpensFromTheBlobOrFromTheMirror)
{
    memberdocs::StoreDocument(db(), "12345678", "ID Copy", "pdf", "%PDF blob", "ben");
    // A registered share document has a row but no bytes of its own, so opening it fetches
    // "78/12345678 Old form.jpg" from the mirror: table digits, member number, description and
    // type. "Nowhere" gets a row and deliberately no file.
    memberdocs::RegisterShareDocument(db(), "12345678", "Old form", "jpg", "ben");
    memberdocs::RegisterShareDocument(db(), "12345678", "Old letter", "jpg", "ben");
    memberdocs::RegisterShareDocument(db(), "12345678", "Nowhere", "pdf", "ben");
    memberdocstest::putOnShare("78/12345678 Old form.jpg", "jpeg from the share");
    memberdocstest::putOnShare("78/12345678 Old letter.jpg", "another");
    openTab();

    // A click in column 3 opens the document. Column 2 is the date, which starts a deletion
    // instead.
    grid().selectCell(3, rowOf("ID Copy"));
    EXPECT_EQ(desktop.openedFiles(), QStringList{working("tempFile53_973.pdf")});
    EXPECT_EQ(readAll(working("tempFile53_973.pdf")), "%PDF blob");
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());

    // The working file's name changes with the second, so the clock must move before another
    // document of the same type can be opened.
    desktop.fakeClock().advanceSeconds(1);
    grid().selectCell(3, rowOf("Old form"));
    EXPECT_EQ(desktop.openedFiles().last(), working("tempFile53_974.jpg"));
    EXPECT_EQ(readAll(working("tempFile53_974.jpg")), "jpeg from the share");
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    EXPECT_TRUE(desktop.errors().isEmpty());

    // Within the same second the working file is there already: the message, the file kept.
    grid().selectCell(3, rowOf("Old letter"));
    // "Old letter" is a jpg too and would need the name tempFile53_974.jpg, which "Old form" took
    // in this second. An existing working file is not overwritten, as the next line shows.
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(readAll(working("tempFile53_974.jpg")), "jpeg from the share");

    // Missing on the mirror: the message and no file left.
    desktop.fakeClock().advanceSeconds(1);
    grid().selectCell(3, rowOf("Nowhere"));
    EXPECT_EQ(desktop.errors().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(working("tempFile53_975.pdf")));
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    EXPECT_EQ(desktop.openedFiles().size(), 2);
    // Of the four clicks, the two that opened a document are logged. The clash of names and the
    // missing file leave an error but no "viewed" row.
    EXPECT_EQ(audits(), (QStringList{"Image viewed : ID Copy | 12345678", "Image viewed : Old form | 12345678"}));
}

TEST_F(ImagesTabTest, NamesThatLeaveTheirFolderAndProgramsAreNotFollowed)
{
    memberdocs::RegisterShareDocument(db(), "12345678", "..\\..\\..\\outside", "pdf", "ben");
    memberdocs::StoreDocument(db(), "12345678", "Tool", "exe", "MZ program", "ben");
    // Here the stored type holds the path parts, not the description. The type becomes the ending
    // of the working file, so it needs the same check as the name.
    memberdocs::StoreDocument(db(), "12345678", "Sneaky", "..\\..\\c\\x", "x", "ben");
    memberdocstest::putOnShare("outside.pdf", "must stay");
    openTab();

    grid().selectCell(3, rowOf("..\\..\\..\\outside"));
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("not a plain name"));
    grid().selectCell(3, rowOf("Sneaky"));
    EXPECT_EQ(desktop.errors().size(), 2);
    // Checked before "Tool" is clicked, because that row does write a working file. Up to here the
    // folder must be empty.
    EXPECT_EQ(QDir(local("c/reports")).entryList(QDir::Files), QStringList{});

    grid().selectCell(3, rowOf("Tool"));
    EXPECT_TRUE(desktop.openedFiles().isEmpty()) << "a program is never started";
    // The program is written out but not started, and the message tells the user where it lies.
    // The name of the first second is still free because the two refused rows wrote nothing.
    EXPECT_EQ(readAll(working("tempFile53_973.exe")), "MZ program");
    const auto infos = desktop.messagesOf(ui::MessageKind::Information);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(infos[0].text.contains("c:\\reports\\tempFile53_973.exe"));
}

TEST_F(ImagesTabTest, WithoutViewRightAClickDoesNothing)
{
    memberdocs::StoreDocument(db(), "12345678", "ID Copy", "pdf", "x", "ben");
    // Right 56 allows viewing. Without it the date cell is dead as well, although the right to
    // delete was not taken away.
    withoutRights({56});
    openTab();
    grid().selectCell(3, 1);
    grid().selectCell(2, 1);
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_FALSE(tab().Panel71.visible());
    EXPECT_EQ(audits(), QStringList{});
}

TEST_F(ImagesTabTest, DeletionRemovesTheRowAndTheShareCopy)
{
    // A second document stays in the table, to show that just the chosen row is deleted.
    memberdocs::StoreDocument(db(), "12345678", "Keep", "pdf", "x", "ben");
    const qint64 id = memberdocs::RegisterShareDocument(db(), "12345678", "Old form", "jpg", "ben");
    memberdocstest::putOnShare("78/12345678 Old form.jpg", "x");
    openTab();
    // The date cell asks first: Panel71 appears and the document is not opened. Button140 declines
    // and leaves both rows, Button139 deletes.
    grid().selectCell(2, rowOf("Old form"));
    ASSERT_TRUE(tab().Panel71.visible());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    tab().Button140.click();
    EXPECT_FALSE(tab().Panel71.visible());
    EXPECT_EQ(rowCount("imagelibrary78"), 2);

    grid().selectCell(2, rowOf("Old form"));
    tab().Button139.click();
    EXPECT_FALSE(tab().Panel71.visible());
    EXPECT_EQ(rowCount("imagelibrary78"), 1);
    EXPECT_FALSE(QFileInfo::exists(memberdocstest::mirrorRoot() + "/" + kDataName + "/78/12345678 Old form.jpg"));
    // The deletion's audit row carries the member number and the transaction in its description
    // and leaves the member column empty, hence nothing after the bar.
    EXPECT_EQ(audits(), QStringList{QStringLiteral("Image deleted : 12345678 Transaction : %1 | ").arg(id)});
    // With the flag down, the next entry to the tab reads the list again. That is why choosing
    // Home and Images is enough here, without a lookup.
    EXPECT_FALSE(form.member.ImagesLoaded) << "the member was reloaded";
    screen().Pages.choose(screen().HomeTab);
    screen().Pages.choose(screen().ImagesTab);
    EXPECT_EQ(listed(), QStringList{"Keep"});
}

// The manual update writes "new1.exe", "HelpMeUpdate.Doc" or "update.exe" by
// the description's first letters: only a file signed for that very name, of
// a release no older than the program, is written.
TEST_F(ImagesTabTest, AManualUpdateTakesOnlyAFileSignedForTheNameItWritesAndNoOlderRelease)
{
    policy("00getnew");
    form.setCaption(QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5"));
    struct Case
    {
        const char* kind;
        const char* description;
        const char* version;
        // The file name that goes into the signature. It may differ from the name the program
        // would write, which is the very point of the refused system files.
        const char* signedName;
        const char* written; // the file it lands in, or nullptr: refused
    };
    const Case cases[] = {
        {"System File", "Update.exe", "1.8.1.5", "Update.exe", "update.exe"},
        {"System File", "HelpMeUpdate.Doc", "1.8.1.6", "HelpMeUpdate.Doc", "HelpMeUpdate.Doc"},
        // A signed system file of another name whose first letters pick a target.
        {"System File", "Verdana.ttf", "1.8.1.5", "Verdana.ttf", nullptr},
        {"System File", "Updater notes.txt", "1.8.1.5", "Updater notes.txt", nullptr},
        // A signed program of an older release than the one running.
        {"System Update", "Ver 1.8.1.4", "1.8.1.4", "new1.exe", nullptr},
    };
    // All rows are signed properly and stored before the tab opens. A refusal can then come only
    // from the name or the version, not from a broken signature.
    for (const Case& c : cases) {
        app::updaterows::Row row{0, c.kind, c.description, {}, QByteArray("bytes of ") + c.description, c.version};
        row.signature = app::updatesignature::sign(keys.secretKey, {row.kind, row.description, row.version,
                                                                    QString::fromLatin1(c.signedName), row.bytes});
        app::updaterows::Store(db(), row);
    }
    openTab("00getnew");
    for (const Case& c : cases) {
        const QString description = QString::fromLatin1(c.description);
        // Every target is removed before each click, so a file written for an earlier case cannot
        // pass for this one's.
        for (const char* f : {"update.exe", "HelpMeUpdate.Doc", "new1.exe"})
            QFile::remove(paths.programDir() + '/' + f);
        grid().selectCell(3, rowOf(description));
        if (c.written) {
            EXPECT_EQ(readAll(paths.programDir() + '/' + c.written), "bytes of " + QByteArray(c.description))
                << c.description;
        } else {
            // All three names are checked, since a wrongly accepted row could land in any of them.
            for (const char* f : {"update.exe", "HelpMeUpdate.Doc", "new1.exe"})
                EXPECT_FALSE(QFileInfo::exists(paths.programDir() + '/' + f)) << c.description << " as " << f;
        }
    }
    const QStringList a = audits();
    // "Verdana.ttf" starts like a "Ver" release and so aims at new1.exe, but its signature names
    // Verdana.ttf. The last case has the right name and fails on its age instead.
    EXPECT_TRUE(a.contains("System file refused : Verdana.ttf : it does not carry a valid signature of the "
                           "publisher for the file name new1.exe | 00getnew"))
        << a.join('\n').toStdString();
    EXPECT_TRUE(a.contains("System update refused : Ver 1.8.1.4 : it is for version 1.8.1.4, older than this "
                           "program's 1.8.1.5 | 00getnew"))
        << a.join('\n').toStdString();
}

TEST_F(ImagesTabTest, WithoutDeleteRightTheDateCellOpens)
{
    memberdocs::StoreDocument(db(), "12345678", "ID Copy", "pdf", "x", "ben");
    // Without right 138 the date cell acts like the other cells: it opens the document and asks
    // nothing.
    withoutRights({138});
    openTab();
    grid().selectCell(2, 1);
    EXPECT_FALSE(tab().Panel71.visible());
    EXPECT_EQ(desktop.openedFiles().size(), 1);
}

TEST_F(ImagesTabTest, UpdateFilesAreWrittenOnlyWhenSigned)
{
    policy("00getnew");
    const QByteArray program("new program bytes");
    app::updaterows::Row signedRow{0, "System Update", "Ver 1.9.0.1", {}, program, "1.9.0.1"};
    signedRow.signature =
        app::updatesignature::sign(keys.secretKey, {signedRow.kind, signedRow.description, "1.9.0.1", "new1.exe", program});
    app::updaterows::Store(db(), signedRow);
    // "Update tool" aims at update.exe but has no signature, so it is refused with a warning. "Abc
    // notes" matches no target at all, which is an error and leaves no audit row.
    app::updaterows::Store(db(), {0, "System File", "Update tool", {}, "unsigned", {}});
    app::updaterows::Store(db(), {0, "System File", "Abc notes", {}, "x", {}});
    openTab("00getnew");
    EXPECT_EQ(listed(), (QStringList{"Ver 1.9.0.1", "Update tool", "Abc notes"}));

    grid().selectCell(3, rowOf("Ver 1.9.0.1"));
    EXPECT_EQ(readAll(paths.programDir() + "/new1.exe"), program);
    // An update is written beside the program and not opened like an ordinary document.
    EXPECT_TRUE(desktop.openedFiles().isEmpty());

    grid().selectCell(3, rowOf("Update tool"));
    EXPECT_FALSE(QFileInfo::exists(paths.programDir() + "/update.exe"));
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);

    grid().selectCell(3, rowOf("Abc notes"));
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    const QStringList a = audits();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0], "Manual update completed. Ver 1.9.0.1 | 00getnew");
    EXPECT_TRUE(a[1].startsWith("System file refused : Update tool")) << a[1].toStdString();

    // An upload for "00getnew" goes to the plain table and takes any type.
    writeFile("c/scans/HelpMe.Doc", {"help"});
    upload("c:\\scans\\HelpMe.Doc", "HelpMe manual");
    EXPECT_FALSE(tab().UploadBadType.visible());
    // The three update rows stored above plus the upload.
    EXPECT_EQ(rowCount("imagelibrary"), 4);
}

TEST_F(ImagesTabTest, ABitmapPrintsAsOnePictureOnTheReportQueue)
{
    QImage bmp(120, 80, QImage::Format_RGB32);
    bmp.fill(Qt::darkGreen);
    ASSERT_TRUE(QDir().mkpath(local("c/reports")));
    ASSERT_TRUE(bmp.save(working("tempFile5_3_9_7.bmp"), "BMP"));
    // The viewer's fields are filled by hand, as if an order's picture had been opened, so the
    // test covers printing alone.
    memberdocs::OrderImageViewer& v = *form.OrderImage;
    v.workingFile = "c:\\reports\\tempFile5_3_9_7.bmp";
    v.storedType = "bmp";
    v.Image3.loadPicture(working("tempFile5_3_9_7.bmp"));
    v.Panel36.show();
    v.PrOrdImag.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(form.printers->PrinterSetTo, "Report");

    const QByteArray pdf = testsupport::jobBytes("Report", testsupport::jobNumberByTitle("Report", "View Image"));
    ASSERT_FALSE(pdf.isEmpty());
    QTemporaryDir dir;
    QFile f(dir.filePath("job.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    // Closing writes out what is still buffered; the tools below read the file by name and would
    // otherwise see it cut short.
    f.close();
    QProcess p;
    p.start("pdfimages", {"-list", f.fileName()});
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The tool prints a heading and a rule even without pictures. Fewer lines mean it failed, and
    // removing two would then prove nothing.
    ASSERT_GE(lines.size(), 2);
    lines.remove(0, 2); // the heading and its rule
    ASSERT_EQ(lines.size(), 1) << "one picture";
    // The first column of the listing is the page number.
    EXPECT_EQ(lines[0].simplified().section(' ', 0, 0), "1") << "on page 1";
    p.start("pdfinfo", {f.fileName()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));

    // Other types print nothing; Close hides the viewer.
    v.storedType = "png";
    v.PrOrdImag.click();
    v.ClOrdImag.click();
    EXPECT_FALSE(v.Panel36.visible());
}

} // namespace
