// The claim documents signed on the scripted pad from the claim overview,
// against the real server: the death claim's three signers and the page
// the last one completes, the management comments' two, the insurer's
// form with its one; the PDF read back, its filing, the checklist row, the
// claim's records and the overview's lists refilled.
#include "signingfixture.h"

#include "claims/claimchecklist.h"
#include "claims/claimdetails.h"
#include "claims/claimoverviewscreen.h"
#include "memberdocs/documentstore.h"
#include "print/recordingcanvas.h"
#include "signing/claimdocuments.h"
#include "signing/completion.h"
#include "signing/tform3.h"
#include "support/pdfboxes.h"
#include "support/printserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace {

using claimstest::Member;
using claimstest::SigningForms;

// The expectations below repeat these values word for word, for example the whole
// DeathClaimHeadOffice line, the licence as "FSP number 40001" and the insurer's mail address, so
// a value changed here has to be changed there too. In CommentsHeadOffice the telephone number is
// a part of its own behind a bar, and the comments test looks for it as "Tel 013 555 0100".
const char* const Settings = "DeathClaimHeadOffice=12 Church Street, Korvash 1200 Tel 013 555 0100\n"
                             "CommentsHeadOffice=12 Church Street | Korvash 1200 | Tel 013 555 0100\n"
                             "InsurerClaimsAddress=1 Tarvik Park, Dravell\n"
                             "InsurerClaimsPostal=PO Box 900, Dravell 1500\n"
                             "InsurerClaimsTel=013 555 0900\n"
                             "InsurerClaimsEmail=claims@example.com\n"
                             "InsurerLicence=40001\n";

// Adds to the signing fixture what a claim document needs before it can be drawn, and the readers
// the tests use to follow one signature through its traces: the file in the reports folder, the
// filed blob, the checklist row, and the columns of the claim and of its summary.
class ClaimDocuments : public SigningForms
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function, so the check after
        // it is what keeps the rest of this one from running on a half-built fixture.
        SigningForms::SetUp();
        if (HasFatalFailure())
            return;
        settings = platform::EditionSettings::parse(QString::fromLatin1(Settings));
        // The tests count the images in the finished PDFs and reckon one logo in each, so both
        // pictures must be on disk before a document is drawn.
        writePicture(testsupport::kProgramFolder + QStringLiteral("/logo1.bmp"), Qt::darkBlue, QSize(45, 70));
        writePicture(QStringLiteral("c/dorsql6/tarvik-blue.bmp"), Qt::blue, QSize(175, 45));
        update("lededata", member, {{"lidtipe", "32"}});
    }

    claims::ClaimOverviewScreen& o() { return over(); }

    /** The signer writes and presses OK; no error is shown unless allowed. */
    void signOnPad(bool mayFail = false)
    {
        // A fatal assertion here leaves only this helper, and the calling test runs on. A pad that
        // did not start therefore shows up again in the caller's own checks of captions, files and
        // rows.
        ASSERT_TRUE(signatureWindow.visible()) << "the pad was not started";
        pads().stroke({{100, 100}, {300, 160}, {420, 120}});
        pads().press(QStringLiteral("OK"));
        // With mayFail the error list is simply not looked at; no error is demanded. A test that
        // expects one has to check desktop.errors() itself.
        if (!mayFail) {
            ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        }
    }
    // Fills the boxes that later appear in the PDF and in the claim's columns. The tent and
    // grocery amounts, 800 and 600, are given only for a funeral claim, and for a cash claim both
    // boxes are emptied, which also clears what an earlier pass left in them.
    void fillDeathClaimForm(bool funeral)
    {
        claims::ClaimOverviewScreen& f = o();
        f.Edit830.type(QStringLiteral("BC 7"));
        f.Edit831.type(QStringLiteral("PO Box 12"));
        f.Edit832.type(QStringLiteral("Korvash"));
        f.Edit833.type(QStringLiteral("1200"));
        f.Edit834.type(QStringLiteral("First Bank"));
        f.Edit835.type(QStringLiteral("Korvash Mall"));
        f.Edit836.type(QStringLiteral("250655"));
        f.Edit837.type(QStringLiteral("62001234567"));
        f.Edit838.type(QStringLiteral("Savings"));
        f.Edit839.type(QStringLiteral("K Mokoena"));
        // The cash box gets 5000 for either kind of claim. The PDF prints it as a cash amount only
        // on the cash form, yet the claim's ClaimAmount is expected to be 5000 both times.
        f.Edit840.setText(QStringLiteral("5000"));
        f.Edit841.setText(funeral ? QStringLiteral("800") : QString());
        f.Edit842.setText(funeral ? QStringLiteral("600") : QString());
    }
    /** The files of the reports folder matching the pattern. */
    QStringList reports(const QString& pattern)
    {
        // The pattern is a file name wildcard such as death-claim-*.pdf. A reports folder that
        // does not exist gives an empty list, the same as a folder without a match.
        return QDir(local(QStringLiteral("c/reports"))).entryList({pattern}, QDir::Files);
    }
    QList<memberdocs::Document> filed()
    {
        // Read afresh from the database at each call, so that a size taken before a signature can
        // be compared with the size after it.
        return memberdocs::ListDocuments(form.db(), Member, memberdocs::Listing::Documents);
    }
    QByteArray filedBytes(const QString& description)
    {
        // The document is looked up by its description, so the callers must build exactly the text
        // it was filed under. When nothing is found the test is marked failed but goes on with
        // empty bytes, and the checks on the PDF then fail as well.
        const std::optional<qint64> row = memberdocs::FindDescribedDocument(form.db(), Member, description);
        if (!row) {
            ADD_FAILURE() << "nothing filed as " << description.toStdString();
            return {};
        }
        return memberdocs::ReadBlob(form.db(), Member, *row).value_or(QByteArray());
    }
    /** The operator who received the checklist document, "null" while outstanding. */
    QString received(const char* document)
    {
        // A checklist row is found by member, claim summary and document name together, since the
        // tests sign several documents for the same member.
        data::Query q(form.db(), QStringLiteral("SELECT doc1user, doc1date FROM claimdoc WHERE lidno = :l AND "
                                                "claimsumm = :s AND doc1 = :d"));
        q.bind("l", Member).bind("s", QString::number(summary)).bind("d", document);
        q.open();
        // A row that is absent and a row that is still outstanding give different texts, so an
        // expected "null" also proves that the row exists.
        if (q.eof())
            return QStringLiteral("(no row)");
        if (q.field("doc1user").isNull())
            return QStringLiteral("null");
        // The date is reported only as present or not. A document received by ann with its date
        // set reads "ann|dated", and without a date just "ann".
        return q.field("doc1user").asString() + (q.field("doc1date").isNull() ? "" : "|dated");
    }
    QString claimCol(const char* column) { return claimColumn(claim, column); }
    // The claim and its summary are separate records. The insurer's form writes to both, the
    // management comments to neither, and so the tests read them through separate helpers.
    QString summaryCol(const char* column) { return columnOf("claimsumm", summary, column); }
    /** The images of a PDF, as pdfimages lists them. */
    int imageCount(const QByteArray& pdf)
    {
        QTemporaryFile file;
        // The bytes have to be flushed before another process opens the file by name. The file
        // object must also live until that process has ended, because its destructor removes the
        // file. A result of -1 means that the PDF could not be written out.
        if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
            return -1;
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file.fileName()});
        // Waits at most 30 seconds. If the tool printed nothing, because it did not start or could
        // not read the PDF, there are no lines and the result is 0 - 2 = -2, which matches no
        // expected count.
        p.waitForFinished(30000);
        // Two heading lines, then one line an image.
        return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;
    }
    // Runs of blanks inside a line become one blank, so that the expected texts need not repeat
    // the padding between a caption and its value. The list is taken by value and the caller's
    // copy stays as it was.
    static QStringList simplified(QStringList lines)
    {
        for (QString& l : lines)
            l = l.simplified();
        return lines;
    }
};

// Both kinds of death claim go through the same three signatures. The first two may only move the
// step and the button's caption on; the PDF, the filing, the checklist entry and the claim's
// columns must wait for the third.
TEST_F(ClaimDocuments, TheDeathClaimIsSignedByThreeInTurnAndFiledAtTheLast)
{
    const struct
    {
        const char* document;
        bool funeral;
    } cases[] = {{"Funeral Death Claim", true}, {"Cash Death Claim", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const QString description = QStringLiteral("Claim %1 %2").arg(summary).arg(QLatin1String(c.document));
        openClaim();
        sign(c.document);
        fillDeathClaimForm(c.funeral);
        // Both counts are taken anew in each pass, because the PDF and the filed document of the
        // funeral pass are still there when the cash pass begins.
        const qsizetype before = filed().size();
        const qsizetype pdfs = reports(QStringLiteral("death-claim-*.pdf")).size();

        o().Button706.click();
        signOnPad();
        // Label3011 holds the step of the signer whose turn is next, so it reads 2 after the first
        // signature and 3 after the second, and the button's caption changes with it.
        EXPECT_EQ(o().Label3011.caption(), "2");
        EXPECT_EQ(o().Button706.caption(), "Claiment Sign");
        EXPECT_TRUE(signatureLeft(2));
        EXPECT_EQ(reports(QStringLiteral("death-claim-*.pdf")).size(), pdfs);
        EXPECT_EQ(filed().size(), before);
        // The document stays outstanding after the first signature, and the panel stays open so
        // that the next signer can go on from the same boxes.
        EXPECT_EQ(received(c.document), "null");
        EXPECT_TRUE(o().Panel209.visible());

        o().Button706.click();
        signOnPad();
        EXPECT_EQ(o().Label3011.caption(), "3");
        EXPECT_EQ(o().Button706.caption(), "Employee Sign");
        EXPECT_TRUE(signatureLeft(1));
        EXPECT_EQ(reports(QStringLiteral("death-claim-*.pdf")).size(), pdfs);
        EXPECT_EQ(filed().size(), before);

        o().Button706.click();
        signOnPad();
        // The narrower pattern also checks that the file name carries the member's number,
        // followed by two more parts.
        EXPECT_EQ(reports(QStringLiteral("death-claim-00002001-*-*.pdf")).size(), pdfs + 1);
        // Fatal, because the next lines take the last entry of the list, which must be the
        // document just filed.
        ASSERT_EQ(filed().size(), before + 1);
        EXPECT_EQ(filed().last().description, description);
        EXPECT_EQ(filed().last().type, "pdf");
        EXPECT_EQ(received(c.document), "ann|dated");
        EXPECT_FALSE(o().Panel209.visible());
        EXPECT_FALSE(o().ComboBox426.items().contains(QLatin1String(c.document))) << "no longer offered";

        const QByteArray pdf = filedBytes(description);
        EXPECT_EQ(imageCount(pdf), 4) << "the logo and the three signatures";
        const QStringList text = simplified(testsupport::pdfLines(pdf));
        const QString all = text.join('\n');
        for (const char* line : {"VLM GROUP", "12 Church Street, Korvash 1200 Tel 013 555 0100", "Branch Claim No : BC 7",
                                 "Claiment : Kagiso Mokoena", "membership No : 00002001", "Policy Plan : Express Plan",
                                 "BANK NAME : First Bank", "ACCOUNT HOLDER : K Mokoena", "Account Holder",
                                 "Signed at Korvash on this 15 day of March", "Date Reported Death : 2024/3/15"})
            EXPECT_TRUE(all.contains(QLatin1String(line))) << line << "\n" << all.toStdString();
        // Comparing with c.funeral checks both directions at once: the grocery and tent wording
        // has to be there on the funeral form and has to be missing on the cash form. The two cash
        // lines below use the opposite condition.
        EXPECT_EQ(all.contains("GROCERY AMOUNT : R 600"), c.funeral) << all.toStdString();
        EXPECT_EQ(all.contains("TENT AMOUNT : R 800"), c.funeral);
        EXPECT_EQ(all.contains("Grocery and or Tent money"), c.funeral);
        EXPECT_EQ(all.contains("CASH AMOUNT : R 5000"), !c.funeral);
        EXPECT_EQ(all.contains("deposit the Cash claim money"), !c.funeral);

        EXPECT_EQ(claimCol("Bank"), "First Bank");
        EXPECT_EQ(claimCol("AccountNr"), "62001234567");
        EXPECT_EQ(claimCol("BranchNr"), "250655");
        EXPECT_EQ(claimCol("AccTipe"), "Savings");
        EXPECT_EQ(claimCol("AccHolder"), "K Mokoena");
        // The postal address, the town and the code go into three separate columns. Joined with
        // bars, a value in the wrong column shows in a single comparison.
        EXPECT_EQ(claimCol("claimadd1") + "|" + claimCol("claimadd2") + "|" + claimCol("claimadd3"),
                  "PO Box 12|Korvash|1200");
        // The cash pass expects an empty text here, not a zero and not the 600 typed in the
        // funeral pass.
        EXPECT_EQ(claimCol("Grocery"), c.funeral ? "600" : "");
        EXPECT_EQ(claimCol("ClaimAmount"), "5000") << "the cash box on either kind of claim";
        EXPECT_EQ(claimCol("FuneralAmount"), "5000");
    }
}

// Shows that the last signing is all or nothing. When an earlier signature's picture is gone,
// there must be no PDF, no filed document, no checklist entry and no change to the claim.
TEST_F(ClaimDocuments, AMissingEarlierSignatureEndsTheLastSigningAndWritesNothing)
{
    openClaim();
    sign("Cash Death Claim");
    fillDeathClaimForm(false);
    for (int signer = 0; signer < 2; ++signer) {
        o().Button706.click();
        signOnPad();
    }
    // The assertion on the removal also proves that the first signature was kept as a file up to
    // now. Without it the test could pass for another reason than the missing picture.
    ASSERT_TRUE(QFile::remove(local(QStringLiteral("c/reports/sign1.bmp"))));
    const qsizetype before = filed().size();
    o().Button706.click();
    signOnPad(true);
    // The first two calls of signOnPad found the list empty, so the single message has to come
    // from the last signing.
    EXPECT_EQ(desktop.errors().size(), 1) << "the standard error message";
    EXPECT_TRUE(reports(QStringLiteral("death-claim-*.pdf")).isEmpty());
    EXPECT_EQ(filed().size(), before);
    EXPECT_EQ(received("Cash Death Claim"), "null");
    // The form holds First Bank and 5000, so an empty bank and an amount of 0 show that the boxes
    // were not written to the claim before the failure.
    EXPECT_EQ(claimCol("Bank"), "");
    EXPECT_EQ(claimCol("ClaimAmount"), "0");
    // The panel stays open with the document still outstanding, unlike after a completed signing.
    EXPECT_TRUE(o().Panel209.visible());
}

// Two signers are enough here, so the second signature is the one that completes the document. The
// memo is made long enough to test wrapping and the page break as well.
TEST_F(ClaimDocuments, ManagementCommentsOfFortyLinesAreSignedByClientAndManager)
{
    openClaim();
    sign("Management Comments");
    QStringList comments;
    for (int i = 1; i <= 40; ++i)
        comments << QStringLiteral("Comment line %1 of the manager").arg(i);
    // One line longer than the page is wide.
    comments[4] += QStringLiteral(": the family asks that the body stay at the branch mortuary until the Saturday "
                                  "service, and that the hearse leave from the church");
    o().Edit828.type(QStringLiteral("KO0000412"));
    o().Memo37.type(comments.join(QStringLiteral("\r\n")));
    o().Button702.click();
    signOnPad();
    EXPECT_EQ(o().Label3011.caption(), "2");
    EXPECT_EQ(o().Button702.caption(), "Manager Sign");
    EXPECT_TRUE(reports(QStringLiteral("mann-comm-*.pdf")).isEmpty());
    EXPECT_EQ(received("Management Comments"), "null");

    o().Button702.click();
    signOnPad();
    EXPECT_EQ(reports(QStringLiteral("mann-comm-00002001-*-*.pdf")).size(), 1);
    EXPECT_EQ(received("Management Comments"), "ann|dated");
    EXPECT_FALSE(o().Panel207.visible());
    EXPECT_FALSE(o().ComboBox426.items().contains(QStringLiteral("Management Comments")));
    const QByteArray pdf = filedBytes(QStringLiteral("Claim %1 Management Comments").arg(summary));
    // One logo and the signatures of the client and the manager make three images, even though the
    // document has two pages.
    EXPECT_EQ(imageCount(pdf), 3);
    const QString all = simplified(testsupport::pdfLines(pdf)).join('\n');
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("line %1 of the manager").arg(i))) << i << "\n" << all.toStdString();
    for (const char* line : {"Tel 013 555 0100", "Mortuary No : KO0000412", "Policy No : 00002001",
                             "Deceased Name : Lerato Mokoena", "Date : 15-3-2024"})
        EXPECT_TRUE(all.contains(QLatin1String(line))) << line;
    // These are the last words of the overlong line, so finding them shows that the line was
    // wrapped and not cut off at the margin.
    EXPECT_TRUE(all.contains(QStringLiteral("leave from the church")));
    // No comment over another line, a signature or past the page: the rest goes on to a second page.
    const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(pdf);
    // Fatal, because the loop below reads the first page by its index.
    ASSERT_EQ(pages.size(), 2u);
    // The faults are compared as one text with an empty text, so a failure prints each of them.
    EXPECT_EQ(testsupport::pdfLayoutFaults(pages).join('\n').toStdString(), "");
    for (const signing::SignaturePlace& at : {signing::FirstOfTwoSignersPlace, signing::SecondOfTwoSignersPlace}) {
        // The signature's place counts y upwards from the foot of the page, while the word boxes
        // count downwards from the top. With a page 800 high, a place at y 100 and a height of 50,
        // the top edge would be at 800 - 100 - 50 = 650.
        const QRectF signature(at.x, pages[0].height - at.y - signing::SignatureHeight, signing::SignatureWidth,
                               signing::SignatureHeight);
        for (const testsupport::PdfWordBox& w : pages[0].words)
            if (w.text != "Client" && w.text != "Manager") { // the captions under the signatures touch them
                EXPECT_FALSE(w.box.intersects(signature)) << w.text.toStdString();
            }
    }
    EXPECT_EQ(claimCol("Bank"), "") << "the comments write nothing into the claim";
    EXPECT_EQ(summaryCol("parlour"), "");
}

// With a single signer the first OK already completes the document. The test then follows sixteen
// typed boxes and the claimant's details into the PDF, and the boxes on into the summary and the
// claim.
TEST_F(ClaimDocuments, TheInsurersFormIsSignedOnceAndStoredWithTheClaimAndItsSummary)
{
    openClaim();
    sign("Tarvik Claim Form");
    claims::ClaimOverviewScreen& f = o();
    const std::pair<ui::Edit*, const char*> boxes[] = {
        {&f.Edit855, "Dravell Funerals"}, {&f.Edit856, "0135550400"},  {&f.Edit859, "4 Oak Street"},
        {&f.Edit860, "1500"},             {&f.Edit861, "Dr Naidoo"},   {&f.Edit862, "PR 551"},
        {&f.Edit863, "Dravell Mortuary"}, {&f.Edit864, "0135550401"},  {&f.Edit865, "3000"},
        {&f.Edit866, "12000"},            {&f.Edit867, "K Mokoena"},   {&f.Edit868, "62001234567"},
        {&f.Edit869, "250655"},           {&f.Edit870, "First Bank"},  {&f.Edit871, "Dravell"},
        {&f.Edit872, "Cheque"}};
    for (const auto& [box, text] : boxes)
        box->type(QString::fromLatin1(text));
    // The claimant and the deceased come from the member screen's claim details, found by their names.
    const std::pair<const char*, const char*> details[] = {
        {"ClaimName", "Kagiso Mokoena"}, {"ClaimId", "0310025009082"}, {"Edit208", "0832220000"},
        {"ClaimRel", "Son"},             {"DecSur", "Mokoena"},        {"DecIni", "Lerato"},
        {"DecID", "8006150123084"}};
    // The boxes belong to another screen and are looked up by name at run time, so the pointer is
    // checked before it is used. A renamed box then ends the test with that name in the message.
    for (const auto& [name, text] : details) {
        ui::Edit* box = form.find<ui::Edit>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setText(QString::fromLatin1(text));
    }
    f.ComboBox432.choose(QString::fromLatin1(signing::PayToBothAccounts));
    f.Button722.click();
    signOnPad();

    EXPECT_EQ(reports(QStringLiteral("tarvik-claim*.pdf")).size(), 1);
    EXPECT_EQ(received("Tarvik Claim Form"), "ann|dated");
    EXPECT_FALSE(f.ComboBox426.items().contains(QStringLiteral("Tarvik Claim Form")));
    // The insurer's form is filed with its own prefix: "Tarvik Claim", the summary's number and
    // the document's name, where the other documents begin with just "Claim".
    const QByteArray pdf = filedBytes(QStringLiteral("Tarvik Claim %1 Tarvik Claim Form").arg(summary));
    EXPECT_EQ(imageCount(pdf), 2) << "the insurer's logo and the signature";
    const QString all = simplified(testsupport::pdfLines(pdf)).join('\n');
    // The claimant was entered as one name, Kagiso Mokoena, and the form prints it split into full
    // names and surname. The operator ann has no blank in the name, so the whole of it lands in
    // the clerk's surname.
    for (const char* line : {"Existing VLM Policyholder", "A. Parlour details", "Parlour name Dravell Funerals",
                             "Clerk surname ann", "Policy number 00002001", "FSP number 40001", "claims@example.com",
                             "Surname Mokoena", "Full names Kagiso", "ID number 0310025009082",
                             "Telephone number 0832220000", "Relationship to deceased Son", "Full names Lerato",
                             "ID number 8006150123084"})
        EXPECT_TRUE(all.contains(QLatin1String(line))) << line << "\n" << all.toStdString();

    // The sixteen columns stand in the same order as the sixteen boxes typed above, one for one,
    // which makes a mixed-up pair easy to find.
    const std::pair<const char*, const char*> summaryColumns[] = {
        {"parlour", "Dravell Funerals"}, {"parlourtel", "0135550400"}, {"claimaddress", "4 Oak Street"},
        {"claimcode", "1500"},           {"doctorname", "Dr Naidoo"},  {"practicenumber", "PR 551"},
        {"mortuaryname", "Dravell Mortuary"}, {"morttelnr", "0135550401"}, {"paidclient", "3000"},
        {"paidparlour", "12000"},        {"nameaccount", "K Mokoena"}, {"accnr", "62001234567"},
        {"branchcode", "250655"},        {"namebank", "First Bank"},   {"bankbranch", "Dravell"},
        {"acctype", "Cheque"}};
    for (const auto& [column, text] : summaryColumns)
        EXPECT_EQ(summaryCol(column), text) << column;
    // Only some of the boxes reach the claim itself. The street address goes whole into claimadd1,
    // claimadd2 stays empty, and ClaimAmount stays 0 although 3000 and 12000 were entered as paid
    // amounts.
    const std::pair<const char*, const char*> claimColumns[] = {
        {"Bank", "First Bank"}, {"AccountNr", "62001234567"}, {"BranchNr", "250655"},
        {"AccTipe", "Cheque"},  {"AccHolder", "K Mokoena"},   {"claimadd1", "4 Oak Street"},
        {"claimadd2", ""},      {"ClaimAmount", "0"}};
    for (const auto& [column, text] : claimColumns)
        EXPECT_EQ(claimCol(column), text) << column;
}

/** The texts drawn at a place of the insurer's form. */
QStringList textsAt(const print::RecordingCanvas& canvas, int x, int y)
{
    // The position must match exactly, and each text found there is kept. Comparing with a list of
    // one therefore fails on a missing text and also on one drawn twice.
    QStringList found;
    for (const print::CanvasOp& op : canvas.texts())
        if (op.at.topLeft() == QPoint(x, y))
            found << op.text;
    return found;
}

// Draws the page straight onto a recording canvas, without pad or database. An empty choice must
// mark neither box, and the choice of both accounts must mark the two of them.
TEST(InsurerClaimForm, MarksTheBoxesOfThePaymentChosen)
{
    const struct
    {
        const char* payment;
        bool mine, parlours;
    } cases[] = {{"To my bank account", true, false},
                 {"To the parlour bank account", false, true},
                 {"To both accounts", true, true},
                 {"", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment);
        signing::InsurerClaimPage page;
        page.payment = QString::fromLatin1(c.payment);
        // A new canvas for each case, since marks recorded for the case before would otherwise be
        // found again at the same places.
        print::RecordingCanvas canvas;
        signing::DrawInsurerClaim(canvas, page);
        EXPECT_EQ(textsAt(canvas, 45, 667), c.mine ? QStringList{"X"} : QStringList{});
        EXPECT_EQ(textsAt(canvas, 405, 667), c.parlours ? QStringList{"X"} : QStringList{});
    }
}

// The separator itself is dropped and the part behind it is the surname. "J. A.Smith" has a blank
// and two full stops; the last of the three is the stop before Smith, which gives "J. A" and
// "Smith". Without a separator the whole name is the surname, and a blank at the very end, as in
// "Ann ", leaves the surname empty.
TEST(InsurerClaimForm, SplitsTheClerkAtTheLastBlankAndTheClaimantAlsoAtAFullStop)
{
    const struct
    {
        const char* operatorName;
        const char* claimant;
        const char* clerkName;
        const char* clerkSurname;
        const char* fullNames;
        const char* surname;
    } cases[] = {
        {"ann", "Kagiso Mokoena", "", "ann", "Kagiso", "Mokoena"},
        {"Ann van Wyk", "J.Smith", "Ann van", "Wyk", "J", "Smith"},
        {"Ann ", "J. A.Smith", "Ann", "", "J. A", "Smith"},
        {"", "Mokoena", "", "", "", "Mokoena"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimant);
        signing::InsurerClaimPage page;
        page.operatorName = QString::fromLatin1(c.operatorName);
        page.claimant = QString::fromLatin1(c.claimant);
        print::RecordingCanvas canvas;
        signing::DrawInsurerClaim(canvas, page);
        // These texts are compared as drawn, with the padding after the caption. A caption whose
        // value is empty is still drawn, so each list has one entry even for the operator without
        // a name.
        EXPECT_EQ(textsAt(canvas, 50, 174), QStringList{QStringLiteral("Clerk name            ") + c.clerkName});
        EXPECT_EQ(textsAt(canvas, 400, 174), QStringList{QStringLiteral("Clerk surname            ") + c.clerkSurname});
        EXPECT_EQ(textsAt(canvas, 400, 232), QStringList{QStringLiteral("Full names           ") + c.fullNames});
        EXPECT_EQ(textsAt(canvas, 50, 232), QStringList{QStringLiteral("Surname           ") + c.surname});
    }
}

} // namespace
