// The signed arrears declaration: its PDF, its filing, and the receipt that
// follows it.
#include "signing/declaration.h"

#include "print/pdfdocument.h"
#include "receipts/receiptscreen.h"
#include "shell/tform1.h"
#include "signing/claimpages.h"
#include "signing/completion.h"
#include "signing/newpolicypages.h"

#include <memory>

namespace signing {

// The page runs from the top down: title, notice, numbered items, foot. A kind for which
// DeclarationItems gives nothing ends after the notice, so the place, signer and time at the foot
// are left off as well.
void DrawDeclaration(print::PdfDocument& doc, const DeclarationPage& page)
{
    // PDF heights count from the bottom of the page, so y falls by Pitch for each line written.
    constexpr double Left = 40, Pitch = 20;
    doc.setFont({QStringLiteral("Arial"), 12});
    doc.textOut(80, 800, QStringLiteral("VLM GROUP Client Declaration"));
    doc.setFont({QStringLiteral("Arial"), 10});
    double y = 770;
    for (const QString& line : DeclarationNotice(page.member)) {
        doc.textOut(Left, y, line);
        y -= Pitch;
    }
    const std::vector<QStringList> items = DeclarationItems(page.kind);
    if (items.empty())
        return;
    // Each item numbered on its first line, a line's space before it.
    int number = 2;
    // Numbering starts at 2 because the notice is item 1. After a notice of three lines y is 710;
    // the blank line takes it to 690, where "2. " is drawn. Continuation lines start at the same
    // left edge without a number.
    for (const QStringList& item : items) {
        y -= Pitch;
        for (int i = 0; i < item.size(); ++i) {
            doc.textOut(Left, y, i == 0 ? QStringLiteral("%1. ").arg(number) + item[i] : item[i]);
            y -= Pitch;
        }
        ++number;
    }
    DrawSignedAt(doc, page.branch, page.signedAt, page.payer);
}

// Sets no font, so the foot appears in whichever one the caller selected last; DrawDeclaration
// leaves Arial 10. The lines at 46, 28 and 10 lie just below a signature placed at
// SingleSignerPlace, whose lower edge is at 60.
void DrawSignedAt(print::PdfDocument& doc, const QString& branch, const QDateTime& signedAt,
                  const std::optional<QString>& signedBy)
{
    doc.textOut(320, 46, SignedAtLine(branch, signedAt.date()));
    // Without a signer the middle line stays blank and the others keep their heights. A signer
    // that is present but empty still prints the label.
    if (signedBy)
        doc.textOut(320, 28, QStringLiteral("Signed by : ") + *signedBy);
    doc.textOut(320, 10, SignedDateTimeLine(signedAt));
}

QString SignedAtLine(const QString& branch, const QDate& day)
{
    // 15 March 2024 gives "on this 15 day of March"; the year appears only in the date and time
    // line of the foot.
    return QStringLiteral("Signed at ") + branch + QStringLiteral(" on this ") + QString::number(day.day())
           + QStringLiteral(" day of ") + EnglishMonth(day.month());
}

QString SignedDateTimeLine(const QDateTime& signedAt)
{
    const QTime time = signedAt.time();
    return DocumentDate(signedAt.date())
           + QStringLiteral(" %1:%2:%3").arg(time.hour()).arg(time.minute()).arg(time.second());
}

void CompleteClientDeclaration(SignedCompletion& c)
{
    shell::TForm1& m = c.main();
    receipts::ReceiptScreen& r = c.screens().receipt;
    // The step leaves "start" before any output, so it already reads "end" if saving or filing
    // throws.
    c.setStep(QString::fromLatin1(StepEnd));
    // One reading of the clock serves the page, the file name and the description, so the three
    // cannot disagree around midnight.
    const QDateTime now = c.now();
    const QString member = m.member.CurrentMem;

    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    DrawDeclaration(*doc, {member, r.Label2873.caption(), m.login.UserBranch, r.Edit139.text(), now});
    SignedCompletion::placeSignature(*doc, QStringLiteral("image1"), c.signature(), SingleSignerPlace);
    const QByteArray bytes = c.saveDocument(*doc, ClientDeclarationFile(member, now.time()));
    c.fileDocument(ClientDeclarationDescription(now.date()), bytes);

    c.hidePleaseWait();
    // Comes last, so an exception while saving or filing keeps the receipt from being opened for a
    // declaration that was not filed.
    r.DeclarationSigned();
}

} // namespace signing
