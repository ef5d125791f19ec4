#pragma once

#include "print/bitmap.h"
#include "signing/padtypes.h"
#include "signing/signedscreens.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <vector>

namespace print {
class PdfDocument;
}

namespace data {
class Connection;
}

namespace platform {
class Paths;
}

namespace shell {
class TForm1;
}

namespace signing {

class TForm3;

/** The document a page operation put on the pad. */
enum class PadDocument {
    None,
    InsurerDeathClaim,  ///< connecttarvikdeathclaim
    CompanyDeathClaim,  ///< connectdeathclaim, any signer
    ManagementComments, ///< connectmansig, either signer
    ClaimNotification,  ///< connectclaimnot
    Declaration,        ///< connectdec
    NewPolicyPage,      ///< connectnewm; step: the application page (`Label2796`) drawn
    ExpressPlanMove,    ///< connect, "Move child to express plan"
    PostReceipt,        ///< connect with the post hand-over shown
    PaymentAuthority,   ///< connect after a payment amendment; step: the payment step (`Label2569`) drawn
    AmendmentRequest,   ///< connect, any other amendment; step: the kind (`ComboBox234`) drawn
};

/** What is on the pad: the document and, where it has several, the step or kind it was drawn for. */
struct PadPage
{
    PadDocument document = PadDocument::None;
    QString step;

    friend bool operator==(const PadPage&, const PadPage&) = default;
};

/**
 * The blocks of the completion in the order their tests are made; each
 * document's steps from the last to the first, so that a step that advances
 * the signer is not taken up again in the same completion.
 */
enum class SignedBlock {
    InsurerDeathClaim = 1,
    DeathClaimEmployee,
    DeathClaimClaimant,
    DeathClaimAccountHolder,
    ManagementCommentsManager,
    ManagementCommentsClient,
    ClaimNotification,
    ClientDeclaration,
    BranchApplication,
    ExpressPlanAmendment,
    PostReceipt,
    AmendmentStopOrder,
    AmendmentDebitOrder,
    AmendmentPensioners,
    AmendmentRequest,
};
inline constexpr int SignedBlockCount = 15;

class SignedCompletion;
/** A document's block: stores the signature, writes the PDF, files it, writes the records. */
using SignedBlockFunction = std::function<void(SignedCompletion&)>;

// The steps the completion reads and writes.
inline constexpr char StepStart[] = "start";
inline constexpr char StepEnd[] = "end";
inline constexpr char StepDone[] = "done";

// Where signatures go on a page, in points; every one is 200 x 140.
inline constexpr double SignatureWidth = 200;
inline constexpr double SignatureHeight = 140;
struct SignaturePlace
{
    double x;
    double y;
};
/** Claim notification, declaration, branch-application authorities. */
inline constexpr SignaturePlace SingleSignerPlace{300, 60};
/** Amendments and the post receipt. */
inline constexpr SignaturePlace AmendmentSignerPlace{300, 40};
inline constexpr SignaturePlace FirstOfTwoSignersPlace{30, 60};
inline constexpr SignaturePlace SecondOfTwoSignersPlace{350, 60};

/** How an amendment's file and description name it: most kinds " Amendment ", one " Amend ". */
enum class AmendmentWord { Amendment, Amend };

// The temporary files of the signed documents, Windows paths under
// "c:\reports\". Numbers are written without leading zeros. Each throws
// memberdocs::NotPlainName when a member or branch would make the name
// leave that folder.

/** "c:\reports\sign1.bmp" to "c:\reports\sign6.bmp". */
QString SignatureFile(int signer);
/** Deletes "c:\reports\sign1.bmp" to the last signer's that are there, so that no earlier signature is taken up. */
void RemoveSignatureFiles(const platform::Paths& paths, int lastSigner);
QString InsurerClaimFile(const QTime& now);
QString DeathClaimFile(const QString& member, const QTime& now);
QString ManagementCommentsFile(const QString& member, const QTime& now);
QString ClaimNotificationFile(const QString& member, const QTime& now);
QString ClientDeclarationFile(const QString& member, const QTime& now);
QString PostReceiptFile(const QString& member, const QString& branch);
QString AmendmentFile(const QString& member, qint64 request, const QString& branch,
                      AmendmentWord word = AmendmentWord::Amendment);
QString StopOrderFile(const QString& member, qint64 request, const QString& branch);
QString DebitOrderFile(const QString& member, qint64 request, const QString& branch);

// Their descriptions in the member document store.
QString InsurerClaimDescription(qint64 claimSummary, const QString& documentName);
QString ClaimDescription(qint64 claimSummary, const QString& documentName);
QString ManagementCommentsDescription(qint64 claimSummary);
QString ClaimNotificationDescription(const QDate& today);
QString ClientDeclarationDescription(const QDate& today);
QString PostDescription(const QString& postLine);
QString AmendmentDescription(qint64 request, const QString& branch, AmendmentWord word = AmendmentWord::Amendment);
QString StopOrderDescription(qint64 request, const QString& branch);
QString DebitOrderDescription(qint64 request, const QString& branch);

/**
 * The signature bitmap of the reports: the pad's screen width, 80 % of its
 * height (the strip of the buttons left out), white, and every segment that
 * starts at a touching report drawn in blue five times, shifted, as the
 * live ink is. toScreen scales a report to the pad's screen.
 */
print::Bitmap RenderSignature(const std::vector<TMyPenData>& strokes, int screenWidth, int screenHeight,
                              const std::function<PadPoint(const TMyPenData&)>& toScreen);

/**
 * What a block works with during one completion: the signature, the two
 * windows, and the steps every signed document shares. Files are named by
 * their Windows paths.
 */
class SignedCompletion
{
public:
    SignedCompletion(TForm3& window, shell::TForm1& main, print::Bitmap signature);

    TForm3& window() const { return m_window; }
    shell::TForm1& main() const { return m_main; }
    /** The screens below that the window was handed when it joined the main window. */
    const SignedScreens& screens() const;
    /** The signer's ink on white, see RenderSignature. */
    const print::Bitmap& signature() const { return m_signature; }
    /** The workstation's time now. */
    QDateTime now() const;

    /** The signing step `Label2565`: a block sets it away from "start" before it writes or repaints. */
    void setStep(const QString& step);
    /** Writes the signature bitmap to "c:\reports\signN.bmp" (overwriting it); throws platform::FileError. */
    void saveSignature(int signer) const;

    /** A new signed PDF with one page: author, creator, the creation date now, A4, uncompressed. */
    std::unique_ptr<print::PdfDocument> newDocument() const;
    /** Registers the bitmap under the name and draws it 200 x 140 at the place. */
    static void placeSignature(print::PdfDocument& doc, const QString& name, const print::Bitmap& bitmap,
                               SignaturePlace place);
    /** Writes the document to its temporary file (overwriting it) and returns the bytes written. */
    QByteArray saveDocument(print::PdfDocument& doc, const QString& windowsFile) const;

    /**
     * Files the bytes as a "pdf" of the member shown on the member screen
     * (or of lidno) by the operator; returns the row's key. The bytes go
     * into the row that its own insert made.
     */
    qint64 fileDocument(const QString& description, const QByteArray& bytes) const;
    qint64 fileDocument(const QString& lidno, const QString& description, const QByteArray& bytes) const;
    /** The filing itself, on any connection: the member's table, the row, then the bytes into that row. */
    static qint64 file(data::Connection& db, const QString& lidno, const QString& description,
                       const QByteArray& bytes, const QString& user);

    /** The slip printer for the slips printed when `PrinterOn` is "Y": "Receipt", selected as every slip selects it. */
    void selectSlipPrinter() const;
    /** "Please Wait !" on the application screen's save button `SaveBrNew`, then a repaint. */
    void showPleaseWait() const;
    /** Hides the main window's busy panel `PleaseWait`. */
    void hidePleaseWait() const;

private:
    TForm3& m_window;
    shell::TForm1& m_main;
    print::Bitmap m_signature;
};

} // namespace signing
