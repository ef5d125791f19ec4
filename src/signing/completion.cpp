/*
 * Names the signed documents, turns the pen strokes into a bitmap, and decides which completion
 * blocks run once a signature is given. The page methods record in PadPageShown what is on the
 * pad; CompleteSignedDocument then renders the strokes once, wraps them in a SignedCompletion and
 * goes through the blocks by number. A block runs when it is registered and blockTestHolds finds
 * both the windows' captions and the recorded page in agreement with it. Blocks build, save and
 * file their PDF through the SignedCompletion. The step label must read StepStart beforehand and
 * reads StepEnd afterwards, so a repeated call runs no block until a page starts again.
 */
#include "signing/completion.h"

#include "amendments/changekinds.h"
#include "memberdocs/documentstore.h"
#include "platform/paths.h"
#include "print/pdfdocument.h"
#include "print/printers.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "signing/tform3.h"

#include <QFile>

#include <array>

namespace signing {

namespace {

// Names keep this Windows form throughout; Paths turns them into local ones where a file is
// touched, as in RemoveSignatureFiles.
const QString kReports = QStringLiteral("c:\\reports\\");

/** The file in "c:\reports\"; a name that is not plain (a member number holding "\") is refused. */
QString reportsFile(const QString& name)
{
    // Checked on the finished name, so a member number and a branch are both covered, and the
    // exception comes before anything is written.
    if (!memberdocs::IsPlainName(name))
        throw memberdocs::NotPlainName(QStringLiteral("file name"), name);
    return kReports + name;
}

QString n(qint64 v)
{
    return QString::number(v);
}

/** Minute and second without leading zeros, as the claim files are named. */
QString minuteSecond(const QTime& t)
{
    // 14:05:09 gives "5-9"; the hour is not part of the name.
    return n(t.minute()) + QLatin1Char('-') + n(t.second());
}

QString ymd(const QDate& d)
{
    // No padding either: 7 March 2031 gives "2031-3-7". Such descriptions do not sort by date as
    // text.
    return n(d.year()) + QLatin1Char('-') + n(d.month()) + QLatin1Char('-') + n(d.day());
}

QString word(AmendmentWord w)
{
    return w == AmendmentWord::Amend ? QStringLiteral("Amend") : QStringLiteral("Amendment");
}

} // namespace

// Signer 2 gives "c:\reports\sign2.bmp". The name holds neither member nor document, so the same
// files serve one document after another.
QString SignatureFile(int signer)
{
    return reportsFile(QStringLiteral("sign%1.bmp").arg(signer));
}

// Signers count from 1, so a lastSigner of 0 removes nothing. Missing files are passed over, and
// the result of the removal is not looked at.
void RemoveSignatureFiles(const platform::Paths& paths, int lastSigner)
{
    for (int k = 1; k <= lastSigner; ++k) {
        const QString sign = SignatureFile(k);
        if (paths.exists(sign))
            QFile::remove(paths.toLocal(sign));
    }
}

// Hour, minute and second follow each other without separators or padding: 9:05:07 gives
// "tarvik-claim957.pdf".
QString InsurerClaimFile(const QTime& now)
{
    return reportsFile(QStringLiteral("tarvik-claim") + n(now.hour()) + n(now.minute()) + n(now.second()) +
                       QStringLiteral(".pdf"));
}

QString DeathClaimFile(const QString& member, const QTime& now)
{
    // Both values go into one arg call, so a "%2" inside the member number is kept as text and not
    // replaced by the time.
    return reportsFile(QStringLiteral("death-claim-%1-%2.pdf").arg(member, minuteSecond(now)));
}

QString ManagementCommentsFile(const QString& member, const QTime& now)
{
    return reportsFile(QStringLiteral("mann-comm-%1-%2.pdf").arg(member, minuteSecond(now)));
}

QString ClaimNotificationFile(const QString& member, const QTime& now)
{
    return reportsFile(QStringLiteral("claim-noti-%1-%2.pdf").arg(member, minuteSecond(now)));
}

QString ClientDeclarationFile(const QString& member, const QTime& now)
{
    return reportsFile(QStringLiteral("client-dec-%1-%2.pdf").arg(member, minuteSecond(now)));
}

QString PostReceiptFile(const QString& member, const QString& branch)
{
    return reportsFile(QStringLiteral("pol %1 Post %2 branch.pdf").arg(member, branch));
}

// Member 1234, request 56 and branch Main with AmendmentWord::Amend give "pol 1234 Amend 56 Main
// branch.pdf". Pass the same word to AmendmentDescription, so that the file and its description
// match.
QString AmendmentFile(const QString& member, qint64 request, const QString& branch, AmendmentWord w)
{
    return reportsFile(QStringLiteral("pol %1 %2 %3 %4 branch.pdf").arg(member, word(w), n(request), branch));
}

QString StopOrderFile(const QString& member, qint64 request, const QString& branch)
{
    return reportsFile(QStringLiteral("%1 Stop Order %2 %3 branch.pdf").arg(member, n(request), branch));
}

QString DebitOrderFile(const QString& member, qint64 request, const QString& branch)
{
    return reportsFile(QStringLiteral("pol %1 Debit Order %2 %3 branch.pdf").arg(member, n(request), branch));
}

QString InsurerClaimDescription(qint64 claimSummary, const QString& documentName)
{
    return QStringLiteral("Tarvik Claim %1 %2").arg(n(claimSummary), documentName);
}

QString ClaimDescription(qint64 claimSummary, const QString& documentName)
{
    return QStringLiteral("Claim %1 %2").arg(n(claimSummary), documentName);
}

QString ManagementCommentsDescription(qint64 claimSummary)
{
    return QStringLiteral("Claim %1 Management Comments").arg(claimSummary);
}

QString ClaimNotificationDescription(const QDate& today)
{
    return QStringLiteral("Claim Notification ") + ymd(today);
}

QString ClientDeclarationDescription(const QDate& today)
{
    return QStringLiteral("Client Declaration ") + ymd(today);
}

QString PostDescription(const QString& postLine)
{
    return QStringLiteral("Post : ") + postLine;
}

QString AmendmentDescription(qint64 request, const QString& branch, AmendmentWord w)
{
    return QStringLiteral("%1 %2 %3 branch").arg(word(w), n(request), branch);
}

QString StopOrderDescription(qint64 request, const QString& branch)
{
    return QStringLiteral("Stop Order %1 %2 branch").arg(n(request), branch);
}

QString DebitOrderDescription(qint64 request, const QString& branch)
{
    return QStringLiteral("Debit Order %1 %2 branch").arg(n(request), branch);
}

// Joins successive pen reports with lines on a white bitmap. Fewer than two reports leave it
// blank, which is not treated as an error.
print::Bitmap RenderSignature(const std::vector<TMyPenData>& strokes, int screenWidth, int screenHeight,
                              const std::function<PadPoint(const TMyPenData&)>& toScreen)
{
    static constexpr print::Rgb kInk = 0x0000FF;
    // Each segment is drawn five times, shifted by up to two pixels right or down, which thickens
    // the stroke.
    static constexpr std::array<PadPoint, 5> kOffsets{{{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}};
    // Only the top 80 percent of the pad's height is kept. The multiplication comes first so the
    // whole-number division loses little: 480 gives 384.
    print::Bitmap bitmap(screenWidth, screenHeight * 80 / 100);
    bitmap.fill(0xFFFFFF);
    // Starts at 1 because each step looks back at k - 1. With sw of 1, 1, 0, 1 the segments 0-1
    // and 1-2 are drawn and 2-3 is not, so separate strokes stay apart.
    for (std::size_t k = 1; k < strokes.size(); ++k) {
        // A segment only from a touching report: a pen-up report ends a stroke and starts none.
        if (strokes[k - 1].sw == 0)
            continue;
        const PadPoint from = toScreen(strokes[k - 1]);
        const PadPoint to = toScreen(strokes[k]);
        for (const PadPoint& o : kOffsets)
            print::DrawInkLine(bitmap, kInk, from.x + o.x, from.y + o.y, to.x + o.x, to.y + o.y);
    }
    return bitmap;
}

// Keeps references to both windows, so they must outlive it. The bitmap is moved in, and the
// blocks of one run share it.
SignedCompletion::SignedCompletion(TForm3& window, shell::TForm1& main, print::Bitmap signature)
    : m_window(window), m_main(main), m_signature(std::move(signature))
{
}

const SignedScreens& SignedCompletion::screens() const
{
    return m_window.screens();
}

// Reads the clock anew at each call. A block that needs one time in several places should keep the
// first result.
QDateTime SignedCompletion::now() const
{
    return m_main.desktop().clock().now();
}

void SignedCompletion::setStep(const QString& step)
{
    m_main.get<ui::Label>(QStringLiteral("Label2565")).setCaption(step);
}

void SignedCompletion::saveSignature(int signer) const
{
    memberdocs::WriteWorkingFile(m_main.paths(), SignatureFile(signer), m_signature.toBmp());
}

std::unique_ptr<print::PdfDocument> SignedCompletion::newDocument() const
{
    // The first page is added here, so a block can draw at once.
    auto doc = std::make_unique<print::PdfDocument>(print::PdfInfo{
        QString::fromLatin1(memberdocs::SignedPdfAuthor), QString::fromLatin1(memberdocs::SignedPdfCreator), now()});
    doc->addPage();
    return doc;
}

// The image is added under the name and then drawn by it, so both calls must use the same one. The
// place sets only the position; the size is the same for each signature.
void SignedCompletion::placeSignature(print::PdfDocument& doc, const QString& name, const print::Bitmap& bitmap,
                                      SignaturePlace place)
{
    doc.addImage(name, bitmap);
    doc.drawImage(name, place.x, place.y, SignatureWidth, SignatureHeight);
}

QByteArray SignedCompletion::saveDocument(print::PdfDocument& doc, const QString& windowsFile) const
{
    // Taken once, so the working file and the copy the caller files are byte for byte the same.
    // Anything drawn on the document later is in neither.
    const QByteArray bytes = doc.bytes();
    memberdocs::WriteWorkingFile(m_main.paths(), windowsFile, bytes);
    return bytes;
}

// Files with the member now open in the main window. A block that files for someone else must use
// the overload that takes lidno.
qint64 SignedCompletion::fileDocument(const QString& description, const QByteArray& bytes) const
{
    return fileDocument(m_main.member.CurrentMem, description, bytes);
}

qint64 SignedCompletion::fileDocument(const QString& lidno, const QString& description, const QByteArray& bytes) const
{
    return file(m_main.db(), lidno, description, bytes, m_main.login.UserName);
}

// Static, so a document can be filed with just a connection and a user, without a signature
// window. The other two overloads end here, and the type is "pdf" for all of them.
qint64 SignedCompletion::file(data::Connection& db, const QString& lidno, const QString& description,
                              const QByteArray& bytes, const QString& user)
{
    return memberdocs::StoreDocument(db, lidno, description, QStringLiteral("pdf"), bytes, user);
}

void SignedCompletion::selectSlipPrinter() const
{
    print::Printers& printers = *m_main.printers;
    // PrinterSetTo remembers the last choice, so the printer is switched only when it differs. It
    // is updated only after SetPrinter succeeds, so a failed switch is tried again at the next
    // call.
    if (printers.PrinterSetTo != QLatin1String(print::ReceiptPrinter)) {
        if (printers.SetPrinter())
            printers.PrinterSetTo = QString::fromLatin1(print::ReceiptPrinter);
        m_main.desktop().processMessages();
    }
}

void SignedCompletion::showPleaseWait() const
{
    if (auto* save = m_main.find<ui::Button>(QStringLiteral("SaveBrNew")))
        save->setCaption(QStringLiteral("Please Wait !"));
    // Lets the new caption be painted before the caller goes on with work that keeps the window
    // busy.
    m_main.desktop().processMessages();
}

void SignedCompletion::hidePleaseWait() const
{
    m_main.PleaseWait->PleaseWait.hide();
}

} // namespace signing

// The signature window's completion.

namespace signing {

namespace {

const QString kExpressPlanMove = QStringLiteral("Move child to express plan");
// The captions of Label2569 that mean a payment authority is on the pad. blockTestHolds compares
// the same words one by one, so the two must be kept alike.
const QStringList kAuthoritySteps{QStringLiteral("stop done"), QStringLiteral("debit done"),
                                  QStringLiteral("pens done")};
const QStringList kApplicationSteps{QStringLiteral("1"), QStringLiteral("2"),     QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("5"),     QStringLiteral("debit"),
                                    QStringLiteral("stop")};

/** The main window's controls the tests read; one that is not built yet reads as empty and hidden. */
struct MainState
{
    const ui::Form& form;

    QString caption(const char* name) const
    {
        const ui::Control* c = form.find<ui::Control>(QString::fromLatin1(name));
        // An absent control gives an empty caption, which equals none of the texts the tests
        // compare with, so such a test simply fails.
        return c ? c->caption() : QString();
    }
    bool visible(const char* name) const
    {
        const ui::Control* c = form.find<ui::Control>(QString::fromLatin1(name));
        return c && c->visible();
    }
    QString kind() const
    {
        const ui::ComboBox* c = form.find<ui::ComboBox>(QStringLiteral("ComboBox234"));
        return c ? c->text() : QString();
    }
};

} // namespace

// Works out the page from the windows' present state. If none of the tests holds, a default
// PadPage is returned.
PadPage TForm3::amendmentPage() const
{
    // connect's four tests each write over what an earlier one wrote: the pad shows the last that holds.
    const MainState m{main()};
    const QString kind = m.kind();
    PadPage shown;
    if (kind == kExpressPlanMove)
        shown = {PadDocument::ExpressPlanMove, kind};
    if (m.visible("Panel12"))
        shown = {PadDocument::PostReceipt, {}};
    const QString payment = m.caption("Label2569");
    if (kAuthoritySteps.contains(payment))
        shown = {PadDocument::PaymentAuthority, payment};
    // Comes last and so wins over a pending payment step. With Label2569 at "stop done" and a
    // known kind, hidden panels give the kind's own page; with Panel1 visible the payment
    // authority found above stays. The step carries the kind, which blockTestHolds compares again
    // at completion.
    if (!Panel1.visible() && !Panel2.visible() && !Panel3.visible() && amendments::FindChangeKind(kind))
        shown = {kind == kExpressPlanMove ? PadDocument::ExpressPlanMove : PadDocument::AmendmentRequest, kind};
    return shown;
}

// Asks two things of a block: that the captions and controls name its document, and that
// PadPageShown says this document was on the pad. The captions can change after the page was
// drawn, so either one alone could complete a document that was not the one signed.
bool TForm3::blockTestHolds(SignedBlock block) const
{
    const MainState m{main()};
    const QString title = Label7.caption();
    const QString signer = m.caption("Label3011");
    const QString payment = m.caption("Label2569");
    const PadPage& page = PadPageShown;
    const auto on = [&page](PadDocument d) { return page.document == d; };
    // The step recorded with the page must equal the present one: a page signed at "stop done"
    // does not complete a debit order after the caption has moved to "debit done".
    const auto authority = [&](const char* step) {
        return payment == QLatin1String(step) && on(PadDocument::PaymentAuthority) && page.step == payment;
    };
    const QString deathClaim = QStringLiteral("VLM GROUP Death Claim");
    const QString comments = QStringLiteral("VLM GROUP Management Comments");
    switch (block) {
    case SignedBlock::InsurerDeathClaim:
        return title == QLatin1String("Tarvik Death Claim") && on(PadDocument::InsurerDeathClaim);
    // The three signers differ only in Label3011, so for one value of it at most one of these
    // tests holds.
    case SignedBlock::DeathClaimEmployee:
        return title == deathClaim && signer == QLatin1String("3") && on(PadDocument::CompanyDeathClaim);
    case SignedBlock::DeathClaimClaimant:
        return title == deathClaim && signer == QLatin1String("2") && on(PadDocument::CompanyDeathClaim);
    case SignedBlock::DeathClaimAccountHolder:
        return title == deathClaim && signer == QLatin1String("1") && on(PadDocument::CompanyDeathClaim);
    case SignedBlock::ManagementCommentsManager:
        return title == comments && signer == QLatin1String("2") && on(PadDocument::ManagementComments);
    case SignedBlock::ManagementCommentsClient:
        return title == comments && signer == QLatin1String("1") && on(PadDocument::ManagementComments);
    case SignedBlock::ClaimNotification:
        return title == QLatin1String("VLM GROUP Claim Notification") && on(PadDocument::ClaimNotification);
    case SignedBlock::ClientDeclaration:
        return m.visible("Panel191") && on(PadDocument::Declaration);
    // Needs the same step on the main window and on the signed page, so a signature given on page
    // "3" is not taken for page "4".
    case SignedBlock::BranchApplication: {
        const QString step = m.caption("Label2796");
        return m.visible("BranchNew") && kApplicationSteps.contains(step) && on(PadDocument::NewPolicyPage) &&
               page.step == step;
    }
    case SignedBlock::ExpressPlanAmendment:
        return m.kind() == kExpressPlanMove && on(PadDocument::ExpressPlanMove);
    case SignedBlock::PostReceipt:
        return Label8.caption() == QLatin1String("Post Received") && on(PadDocument::PostReceipt);
    case SignedBlock::AmendmentStopOrder:
        return authority("stop done");
    case SignedBlock::AmendmentDebitOrder:
        return authority("debit done");
    case SignedBlock::AmendmentPensioners:
        return authority("pens done");
    case SignedBlock::AmendmentRequest: {
        // The step label is tested again although CompleteSignedDocument did so at the start: if
        // an earlier block has moved it on, this one no longer runs.
        const QString kind = m.kind();
        // The kind's own page on the pad: a payment step left pending from an earlier amendment does not
        // keep it from being recorded.
        return stepLabel().caption() == QLatin1String(StepStart) && amendments::FindChangeKind(kind) &&
               on(PadDocument::AmendmentRequest) && page.step == kind;
    }
    }
    // Reached only by a value outside the cases above; no block runs for it.
    return false;
}

// Blocks count from 1 and the slots from 0, hence the subtraction. A block registered twice keeps
// the later function, and at() throws for a number without a slot.
void TForm3::registerBlock(SignedBlock block, SignedBlockFunction run)
{
    m_blocks.at(std::size_t(block) - 1) = std::move(run);
}

print::Bitmap TForm3::RenderSignature() const
{
    // The size and the mapping of the pen's coordinates both come from the pad in use, so the
    // strokes must be rendered with the capability of the pad that recorded them.
    return signing::RenderSignature(PadStrokes, PadCapability.screenWidth, PadCapability.screenHeight,
                                    [this](const TMyPenData& r) { return PenToScreen(r); });
}

void TForm3::CompleteSignedDocument()
{
    shell::TForm1& m = main();
    if (stepLabel().caption() == QLatin1String(StepStart)) {
        // Rendered before the first block, so nothing a block does to the window changes the
        // signature the others use.
        SignedCompletion completion(*this, m, RenderSignature());
        // The numeric order of SignedBlock is the order of running. Since a block may change a
        // caption such as Label3011, renumbering can change which later tests hold. A block that
        // is not registered is skipped, as calling an empty function would throw.
        for (int i = 1; i <= SignedBlockCount; ++i) {
            const auto block = SignedBlock(i);
            // Each test reads the windows as the blocks before it left them.
            if (blockTestHolds(block) && m_blocks[std::size_t(i - 1)])
                m_blocks[std::size_t(i - 1)](completion);
        }
    }
    // Set even when no block ran. An exception out of a block skips this and the upload button
    // below.
    stepLabel().setCaption(QString::fromLatin1(StepEnd));
    if (auto* upload = m.find<ui::Button>(QStringLiteral("Button581")))
        upload->show();
}

} // namespace signing
