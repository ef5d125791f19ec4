// The documents uploaded with a signed amendment: stored with the member's
// documents under a description no listed one has, pictures and PDFs only,
// and recorded as uploaded only when stored.
#include "amendmentfixture.h"

#include "memberdocs/documentstore.h"
#include "memberdocs/imagestab.h"

#include <QFile>

namespace {

using namespace amendmentstest;

class AmendmentUpload : public AmendmentFixture
{
protected:
    // The policy has to be in the table before open() looks it up. An amendment isn't signed here;
    // showing the button by hand takes the place of that step.
    void SetUp() override
    {
        AmendmentFixture::SetUp();
        if (HasFatalFailure())
            return;
        policy(Member, Economy, Cash, today().addMonths(3));
        open(Member);
        // The completion shows "Upload Docs" once the amendment is signed.
        screen().Button581.show();
    }

    /** A file under the drive root with these bytes; returns its Windows name. */
    QString file(const QString& name, const QByteArray& bytes)
    {
        // The file is written under its local path, but the Windows name is returned, since that
        // is what the screen's box takes and what the audit line quotes.
        const QString windows = "c:\\scans\\" + name;
        QDir().mkpath(paths.toLocal("c:\\scans"));
        QFile f(paths.toLocal(windows));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return windows;
    }

    /** "Upload Docs", the description and file typed, "Upload". */
    void upload(const QString& description, const QString& windowsFile)
    {
        // Starts from the "Upload Docs" button each time, so a test can upload several files in a
        // row.
        amendments::AmendmentScreen& s = screen();
        s.Button581.click();
        s.Edit760.type(description);
        s.Edit761.type(windowsFile);
        s.Button583.click();
    }

    QList<memberdocs::Document> stored()
    {
        return memberdocs::ListDocuments(db(), Member, memberdocs::Listing::Documents);
    }

    static inline const QString Member = "00006001";
};

TEST_F(AmendmentUpload, StoresTheFilesBytesUnderADescriptionNoListedDocumentHas)
{
    amendments::AmendmentScreen& s = screen();
    // A document the member already had. It is the first one listed, so the uploads are docs[1]
    // and docs[2].
    insert("imagelibrary01", {{"LidNo", Member}, {"Description", "Old form"}, {"ImageType", "jpg"}, {"user", "ben"}});
    const QString proof = file("proof.Pdf", "%PDF-1.4 proof of address");

    s.Button581.click();
    EXPECT_TRUE(s.Panel172.visible());
    EXPECT_TRUE(s.Edit760.focused());
    upload("Proof of address", proof);
    EXPECT_EQ(s.Label2671.caption(), "Done");
    // The same file and description again: the second one is stored as "Proof of address 01" and
    // the first keeps its name.
    upload("Proof of address", proof);
    EXPECT_EQ(s.Label2671.caption(), "Done");

    const QList<memberdocs::Document> docs = stored();
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(docs[1].description, "Proof of address");
    EXPECT_EQ(docs[2].description, "Proof of address 01");
    // The ending is accepted in any mix of cases and stored as it was written, while the list
    // shows it as "PDF".
    EXPECT_EQ(docs[1].type, "Pdf");
    EXPECT_EQ(docs[1].user, "ann");
    EXPECT_EQ(memberdocs::ReadBlob(db(), Member, docs[2].tranid), QByteArray("%PDF-1.4 proof of address"));
    EXPECT_EQ(auditCount("Image Uploaded : c:\\scans\\proof.Pdf"), 2);

    // The document list was loaded first and has the new lines.
    const ui::StringGrid& list = members().ImageGrid;
    EXPECT_TRUE(form.member.ImagesLoaded);
    // Cells are given as column, then row. Row 1 is the old form and row 3 the second upload.
    EXPECT_EQ(list.cell(3, 1), "Old form");
    EXPECT_EQ(list.cell(0, 3), QString::number(docs[2].tranid));
    EXPECT_EQ(list.cell(1, 3), "ann");
    EXPECT_EQ(list.cell(2, 3), "15/06/2026");
    EXPECT_EQ(list.cell(3, 3), "Proof of address 01");
    EXPECT_EQ(list.cell(4, 3), "PDF");

    // Entering the description empties the status line.
    s.Edit761.focus();
    // The focus goes to the other box first, so that coming back counts as entering the
    // description.
    s.Edit760.focus();
    EXPECT_EQ(s.Label2671.caption(), "");
}

TEST_F(AmendmentUpload, TheDescriptionLosesEverySlashAndQuestionMark)
{
    // Six slashes, six backslashes and three question marks go, and the letters and digits between
    // them close up. With several of each, removing just the first would show.
    upload("Scan/1/2/3/4/5/6\\a\\b\\c\\d\\e\\f?g?h?", file("scan.jpg", "jpeg"));
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].description, "Scan123456abcdefgh");
    EXPECT_EQ(members().ImageGrid.cell(3, 1), "Scan123456abcdefgh");
}

TEST_F(AmendmentUpload, ARefusedFileStoresNothingAndIsNotRecordedAsUploaded)
{
    amendments::AmendmentScreen& s = screen();
    // The third file is a good PDF: it is the short description "Pay" that gets refused, with the
    // message about selecting a file. The last case names only the drive root, not a file.
    const struct
    {
        const char* description;
        QString file;
        const char* message;
    } cases[] = {
        {"Payslip", file("payslip.txt", "text"), "File type not supported !"},
        {"Payslip", file("payslip.docx", "doc"), "File type not supported !"},
        {"Pay", file("pay.pdf", "%PDF"), "You must select a file to upload !"},
        {"Payslip", "c:\\", "You must select a file to upload !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        upload(c.description, c.file);
        EXPECT_EQ(s.Label2671.caption(), c.message);
        EXPECT_TRUE(s.Panel172.visible());
        EXPECT_EQ(auditCount("Image Uploaded : " + c.file), 0);
    }
    EXPECT_EQ(stored().size(), 0);
}

TEST_F(AmendmentUpload, TheQuestionMarkChoosesTheFile)
{
    amendments::AmendmentScreen& s = screen();
    const QString id = file("id.bmp", "BM");
    s.Button581.click();
    // The dialog hands back a local path, and the box must show the Windows name for it.
    desktop.chooseFile(paths.toLocal(id));
    s.Button582.click();
    EXPECT_EQ(s.Edit761.text(), id);
    // No value stands for a cancelled dialog, which must leave the file chosen before in the box.
    desktop.chooseFile(std::nullopt);
    s.Button582.click();
    EXPECT_EQ(s.Edit761.text(), id);
}

TEST(UnlistedDescription, NumbersARepeatedDescriptionOnOverThePasses)
{
    using memberdocs::UnlistedDescription;
    EXPECT_EQ(UnlistedDescription({"Other"}, "Form"), "Form");
    // The comparison ignores case, but the result keeps the description as it was typed.
    EXPECT_EQ(UnlistedDescription({"FORM"}, "Form"), "Form 01");
    // "Form 01" comes before "Form" in the list, so going through it once is not enough: "Form"
    // turns into "Form 01" only after that entry was passed, and another pass is needed to reach
    // "Form 02".
    EXPECT_EQ(UnlistedDescription({"Form 01", "Form"}, "Form"), "Form 02");
    EXPECT_EQ(UnlistedDescription({"Form", "Form 01", "Form 02"}, "Form"), "Form 03");
}

} // namespace
