// Letters filed as PDF on a signed-in main window: the working file, the copy
// to the scans share (numbered when the share holds the name already, refused
// loudly when it fails), the store row without blob, and the filed letter
// opened again from the Images tab through the FTP mirror.

#include "memberdocs/doclists.h"
#include "admin/systemadminscreen.h"
#include "memberdocs/ftpmirror.h"

#include "app/loginpanel.h"
#include "memberdocs/imagestab.h"
#include "memberdocs/letterfiling.h"
#include "members/memberfixture.h"
#include "members/memberrecords.h"
#include "platform/editionsettings.h"
#include "print/bitmap.h"
#include "print/pdfdocument.h"
#include "print/printers.h"
#include "support/printserver.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

using memberdocs::LetterKind;
using memberdocstest::readAll;
using print::ListLetter;

// Checks how member letters are filed, by running the filing code against a fake clock, a mapped
// local disk and a test database. The fixture sets the share, the clock, a logo picture and one
// policy. Its file() then reads the policy's values and files a letter through the dispatcher,
// which turns a failure into an entry in desktop.errors(). Tests compare what is left behind: the
// working file, the copy on the share, the rows of the store table and the time on the clock.
// Working file names come from the clock, so the start time fixed here decides the names the tests
// expect.
const QDateTime kFilingNow(QDate(2024, 3, 5), QTime(9, 5, 7));

TEST(LetterNames, WorkingFileAndDescriptions)
{
    // The name joins hour, minute and second without leading zeros, so 9:05:07 gives 957.
    // Different times can therefore share a name: 1:01:10 and 11:01:00 both give 1110.
    const std::pair<QTime, const char*> files[] = {
        {QTime(9, 5, 7), "c:\\reports\\welc957.pdf"},
        {QTime(10, 0, 0), "c:\\reports\\welc1000.pdf"},
        {QTime(1, 1, 10), "c:\\reports\\welc1110.pdf"},
        {QTime(11, 1, 0), "c:\\reports\\welc1110.pdf"},
    };
    for (const auto& [time, name] : files)
        EXPECT_EQ(memberdocs::LetterWorkingFile(time), name) << time.toString().toStdString();

    const QDate day(2024, 3, 5);
    // Month and day are written without leading zeros, so 5 March 2024 ends as 2024-3-5. The
    // welcome letter's description carries no date at all.
    const std::pair<LetterKind, const char*> descriptions[] = {
        {LetterKind::DoubleDeduct2, "Double-deduct-2024-3-5"},
        {LetterKind::Cancellation, "Cancel Letter-2024-3-5"},
        {LetterKind::Arrears2, "Arrears Letter-2024-3-5"},
        {LetterKind::Welcome, "Welcome Letter"},
    };
    for (const auto& [kind, description] : descriptions)
        EXPECT_EQ(memberdocs::LetterDescription(kind, day), description);
}

class LetterFilingTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this check keeps the
        // rest from running on a half-built fixture.
        if (HasFatalFailure())
            return;
        useShare(QStringLiteral("\\\\fileserver\\scans"), QStringLiteral("demo"));
        // The clock moves only when the code waits, which lets tests measure a wait exactly and
        // predict each file name.
        desktop.fakeClock().set(kFilingNow);
        // The letters need this picture: without it, drawing fails before any file is saved.
        writePicture("c/brannock/test15.BMP", Qt::darkBlue, QSize(60, 40));
        policy("12345678", {{"shortname", "Mr"}, {"ini", "T"}, {"pobox", "PO Box 12"}, {"betmet", "3"},
                            {"bettot", QDate(2024, 1, 31)}});
    }

    // Replaces the settings as a whole and sets the data name on the login panel. Root and data
    // name together form the target folder: \\fileserver\scans and demo become
    // unc/fileserver/scans/demo on the local disk.
    void useShare(const QString& root, const QString& dataName)
    {
        settings = platform::EditionSettings::parse(
            QStringLiteral("ScansShare=%1\nLetterheadHeadOffice=12 Main Road|Korvash|1200\n").arg(root));
        form.Login->DataName.setText(dataName);
    }

    memberdocs::MemberLetters letters() { return memberdocs::MemberLetters(form); }

    // Builds the letter's values from the first policy row found and the fake clock's date.
    // EXPECT_FALSE records a failure but does not stop, so the empty row given instead avoids
    // calling front() on an empty vector.
    print::ListLetterValues valuesOf(const QString& lidno, const QStringList& fields = {})
    {
        members::MemberRecords records(db());
        const std::vector<members::PolicyRow> rows = records.policiesByNumber(lidno);
        EXPECT_FALSE(rows.empty());
        return memberdocs::ListLetterValuesOf(rows.empty() ? members::PolicyRow{} : rows.front(), fields,
                                              desktop.clock().now().date());
    }

    /** Files the list letter as an action, so that a failure shows the standard error message. */
    void file(ListLetter letter, const QString& lidno, const QStringList& fields = {})
    {
        // Read outside the dispatcher, so an exception from the lookup reaches the test itself and
        // is not counted among the letter's errors.
        const print::ListLetterValues v = valuesOf(lidno, fields);
        desktop.dispatcher().fire([&] { letters().fileListLetter(letter, v); });
    }

    // Holds only for the share and data name given in SetUp; the mirror tests switch both and look
    // through the screen instead.
    QString onShare(const QString& relative) { return local("unc/fileserver/scans/demo/" + relative); }

    /** The member's store rows as "description | type | user | blob or no blob". */
    QStringList storeRows(const char* table)
    {
        // A table name cannot be a bound value, so it is put into the text; callers pass literals.
        // Ordering by tranid gives the rows a fixed order to compare, and IS NULL yields 1 for a
        // row without a blob.
        data::Query q(db(), QStringLiteral("SELECT `Description`, ImageType, `user`, ImageBlob IS NULL AS noblob "
                                           "FROM %1 ORDER BY tranid")
                                .arg(QLatin1String(table)));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << QStringLiteral("%1 | %2 | %3 | %4")
                        .arg(q.field("Description").asString(), q.field("ImageType").asString(),
                             q.field("user").asString(),
                             q.field("noblob").asString() == "1" ? QStringLiteral("no blob") : QStringLiteral("blob"));
        return rows;
    }
};

TEST_F(LetterFilingTest, ACancellationLetterIsCopiedToTheShareAndRegisteredWithoutBlob)
{
    file(ListLetter::Cancellation, "12345678", {"1 March 2024"});
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    // Folder and table both carry 78, the last two digits of 12345678, and the file name is the
    // policy number followed by the description.
    const QString shared = onShare("78/12345678 Cancel Letter-2024-3-5.pdf");
    ASSERT_TRUE(QFileInfo::exists(shared));
    const QByteArray working = readAll(local("c/reports/welc957.pdf"));
    EXPECT_EQ(readAll(shared), working) << "the working file stays, and the share holds its copy";
    EXPECT_EQ(storeRows("imagelibrary78"), QStringList{"Cancel Letter-2024-3-5 | pdf | ann | no blob"});
    // The wait advances the fake clock from 9:05:07 to 9:05:08, so no real time passes.
    EXPECT_EQ(desktop.clock().now(), kFilingNow.addSecs(1)) << "one second's wait before the copy";

    const QStringList lines = testsupport::pdfLines(working);
    EXPECT_TRUE(lines.contains("us as from 1 March 2024 in terms of the scheme.")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Mr T Mokoena"));
}

TEST_F(LetterFilingTest, ASecondLetterOfTheDayIsNumberedWithAFileOfItsOwn)
{
    // Each filing waits one second, so the three working files become welc957, welc958 and
    // welc959. On the share the first name stays bare and the later ones get 01 and 02.
    file(ListLetter::Arrears2, "12345678");
    file(ListLetter::Arrears2, "12345678");
    file(ListLetter::Arrears2, "12345678");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(storeRows("imagelibrary78"), (QStringList{"Arrears Letter-2024-3-5 | pdf | ann | no blob",
                                                        "Arrears Letter-2024-3-5 01 | pdf | ann | no blob",
                                                        "Arrears Letter-2024-3-5 02 | pdf | ann | no blob"}));
    EXPECT_EQ(readAll(onShare("78/12345678 Arrears Letter-2024-3-5 01.pdf")), readAll(local("c/reports/welc958.pdf")));
    EXPECT_EQ(readAll(onShare("78/12345678 Arrears Letter-2024-3-5 02.pdf")), readAll(local("c/reports/welc959.pdf")));
    // Differing bytes show that the numbered file holds the second letter and is not another copy
    // of the first.
    EXPECT_NE(readAll(onShare("78/12345678 Arrears Letter-2024-3-5.pdf")),
              readAll(onShare("78/12345678 Arrears Letter-2024-3-5 01.pdf")));
}

TEST_F(LetterFilingTest, ACopyThatFailsIsReportedAndRegistersNothing)
{
    // The table's folder cannot be made: a file stands in its place.
    writeFile("unc/fileserver/scans/demo/78", {"not a folder"});
    file(ListLetter::DoubleDeduct2, "12345678", {"1 March", "February", "15 March", "March"});
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("demo\\78")) << desktop.errors()[0].toStdString();
    // The working file is saved before the copy is tried, so it survives the failure, while the
    // store row comes after the copy and is never written.
    EXPECT_TRUE(QFileInfo::exists(local("c/reports/welc957.pdf")));
    EXPECT_EQ(storeRows("imagelibrary78"), QStringList{});
}

TEST_F(LetterFilingTest, AMemberWithoutATableFailsAfterTheWorkingFileIsSaved)
{
    // This number ends in B8, not in two digits, and no document table is found for it.
    policy("12345AB8");
    file(ListLetter::Cancellation, "12345AB8", {"1 March 2024"});
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("no document table"));
    EXPECT_TRUE(QFileInfo::exists(local("c/reports/welc957.pdf")));
    // Not even the data folder exists, so the table is settled before anything is made on the
    // share and before the wait.
    EXPECT_FALSE(QFileInfo::exists(local("unc/fileserver/scans/demo")));
    EXPECT_EQ(desktop.clock().now(), kFilingNow) << "no wait";
}

TEST_F(LetterFilingTest, TheWelcomeLetterWaitsTwoSeconds)
{
    // Calls the filing function directly with a callback that draws one blank page. No dispatcher
    // stands between, so an exception would fail the test at once.
    const memberdocs::FiledLetter filed =
        memberdocs::FileLetter(letters().filingPlace(), "12345678", LetterKind::Welcome,
                               [](print::PdfDocument& doc) { doc.addPage(); });
    // Two seconds here, against one for the list letters above.
    EXPECT_EQ(desktop.clock().now(), kFilingNow.addSecs(2));
    EXPECT_EQ(filed.workingFile, "c:\\reports\\welc957.pdf");
    EXPECT_TRUE(QFileInfo::exists(onShare("78/12345678 Welcome Letter.pdf")));
    EXPECT_EQ(storeRows("imagelibrary78"), QStringList{"Welcome Letter | pdf | ann | no blob"});
}

TEST_F(LetterFilingTest, AMissingLogoEndsWithTheStandardErrorMessage)
{
    QFile::remove(local("c/brannock/test15.BMP"));
    const print::ListLetterValues v = valuesOf("12345678");
    // Printing and filing are both tried without the logo, and each must add one error, which
    // makes the two expected below.
    desktop.dispatcher().fire([&] { letters().printListLetter(ListLetter::DoubleDeduct2, v); });
    file(ListLetter::DoubleDeduct2, "12345678");
    ASSERT_EQ(desktop.errors().size(), 2);
    EXPECT_TRUE(desktop.errors()[0].contains("test15.BMP")) << desktop.errors()[0].toStdString();
    // Drawing fails before the save, so unlike a failed copy this leaves no working file.
    EXPECT_FALSE(QFileInfo::exists(local("c/reports/welc957.pdf")));
    EXPECT_EQ(storeRows("imagelibrary78"), QStringList{});
}

TEST_F(LetterFilingTest, AFiledLetterOpensFromTheImagesTabThroughTheMirror)
{
    // The share now points at the folder the FTP account serves: filing writes there as a share,
    // and the Images tab reads the same file back by FTP.
    useShare(paths.toWindows(memberdocstest::mirrorRoot()), memberdocstest::kDataName);
    form.ftp = memberdocstest::mirrorAccount();
    // A file of the same name left there would make the new letter a numbered one, and its
    // description would no longer match.
    memberdocstest::clearShare();
    file(ListLetter::Cancellation, "12345678", {"1 March 2024"});
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    screen().EditFind.type("12345678");
    screen().Pages.choose(screen().HomeTab);
    screen().Pages.choose(screen().ImagesTab);
    ui::StringGrid& grid = screen().ImageGrid;
    // Selecting the letter's cell is enough to open it; no further click follows.
    grid.selectCell(3, memberdocstest::rowOfDescription(grid, "Cancel Letter-2024-3-5"));
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QStringList lines = testsupport::pdfLines(readAll(desktop.openedFiles()[0]));
    EXPECT_TRUE(lines.contains("us as from 1 March 2024 in terms of the scheme.")) << lines.join('\n').toStdString();
    // The second form accepts any run of white space between Nr and the number in the extracted
    // text.
    EXPECT_TRUE(lines.contains("Re: Funeral Policy Nr 12345678") ||
                lines.contains(QRegularExpression("^Re: Funeral Policy Nr\\s+12345678$")))
        << lines.join('\n').toStdString();
}

TEST_F(LetterFilingTest, ABulkPolicyLetterOpensFromTheImagesTabThroughTheMirror)
{
    useShare(paths.toWindows(memberdocstest::mirrorRoot()), memberdocstest::kDataName);
    // Replaces the settings made by useShare, so the share is given again beside the operator's
    // name. The earlier call still matters for the data name.
    settings = platform::EditionSettings::parse(QStringLiteral("ScansShare=%1\nAdminOperators=%2\n")
                                                    .arg(paths.toWindows(memberdocstest::mirrorRoot()), form.loginName()));
    form.ftp = memberdocstest::mirrorAccount();
    memberdocstest::clearShare();
    exec("UPDATE lededata SET `status` = '3', lidtipe = '34' WHERE lidno = '12345678'");
    desktop.dispatcher().fire([&] { form.SystemAdmin->Button719Click(); }); // "all ee gg"
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    screen().EditFind.type("12345678");
    screen().Pages.choose(screen().HomeTab);
    screen().Pages.choose(screen().ImagesTab);
    ui::StringGrid& grid = screen().ImageGrid;
    // The description has no date, so the row is found by these words alone.
    grid.selectCell(3, memberdocstest::rowOfDescription(grid, "Move Letter"));
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QStringList lines = testsupport::pdfLines(readAll(desktop.openedFiles()[0]));
    EXPECT_TRUE(lines.contains("POLICY NO 12345678")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Notification")) << lines.join('\n').toStdString();
}

} // namespace
