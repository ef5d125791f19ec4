// The signed claim notification: the claimant's acknowledgement, filed with
// the member, and the claim it opens for the claims staff.
#include "signing/claimnotification.h"

#include "claims/claimdetails.h"
#include "claims/claimnotificationscreen.h"
#include "claims/notifiedclaim.h"
#include "members/memberscreen.h"
#include "print/pdfdocument.h"
#include "shell/tform1.h"
#include "signing/completion.h"
#include "signing/declaration.h"
#include "signing/tform3.h"

#include <memory>

namespace signing {

// Walks a fixed table and keeps the lines whose box is open and whose condition holds. With all
// boxes open, cause "Unnatural causes" and claim type "Funeral", seven lines come back: the police
// declaration is in, "BI-1663" is not.
QStringList OutstandingNotifiedDocuments(const std::array<bool, NotifiedDocumentCount>& ticked, const QString& cause,
                                         const QString& claimType)
{
    struct Listed
    {
        NotifiedDocument box;
        const char* line;
    };
    // The rows give the printed order. A new NotifiedDocument value needs a row here as well, or
    // it is never listed.
    static constexpr Listed kListed[] = {
        {NotifiedDocument::ClaimNoti, "Claim Notification"},
        {NotifiedDocument::ClaimForm, "Death Claim Notification"},
        {NotifiedDocument::IDDec, "Deceased Proof Of ID"},
        {NotifiedDocument::IDClaim, "Claimant Proof Of ID"},
        {NotifiedDocument::VLMAff, "VLM GROUP Affidavit"},
        {NotifiedDocument::DecPol, "Police Declaration"},
        {NotifiedDocument::DeathCert, "Death Certificate"},
        {NotifiedDocument::BI, "BI-1663"},
    };
    QStringList lines;
    for (const Listed& l : kListed) {
        // The enum value is the index into ticked, so callers must fill the array in the order of
        // NotifiedDocument.
        if (ticked[std::size_t(l.box)])
            continue;
        // The cause is compared in capitals, so its letter case does not matter. The claim type
        // below is compared as it stands: "cash" would not list "BI-1663".
        if (l.box == NotifiedDocument::DecPol && cause.toUpper() != QLatin1String("UNNATURAL CAUSES"))
            continue;
        if (l.box == NotifiedDocument::BI && claimType != QLatin1String("Cash"))
            continue;
        lines << QString::fromLatin1(l.line);
    }
    return lines;
}

// Writes from the top down, with y falling by Pitch a line. The blocks above the list have fixed
// heights; the closing paragraph moves with the length of the list.
void DrawNotificationAcknowledgement(print::PdfDocument& doc, const NotificationAcknowledgement& page)
{
    constexpr double Left = 40, Pitch = 20, ListTop = 530;
    doc.setFont({QStringLiteral("Arial"), 12});
    doc.textOut(80, 800, QStringLiteral("VLM GROUP Claim Notification"));
    doc.setFont({QStringLiteral("Arial"), 10});
    doc.textOut(Left, 770, QStringLiteral("Your claim has been received."));
    doc.textOut(Left, 750, page.cashier);
    doc.textOut(Left, 730, page.reference);
    double y = 690;
    // Six lines, from 690 down to 590. An empty one still takes its place, so the heading at 550
    // stays clear of them.
    for (const QString& line : {page.policy, page.deceased, page.dateOfDeath, page.claimType, page.reportedBy,
                                page.claimant}) {
        doc.textOut(Left, y, line);
        y -= Pitch;
    }
    doc.textOut(Left, 550, QStringLiteral("The following documents are outstanding :"));
    y = ListTop;
    for (const QString& line : page.outstanding) {
        doc.textOut(Left, y, line);
        y -= Pitch;
    }
    if (page.outstanding.isEmpty())
        doc.textOut(60, ListTop, QStringLiteral("No outstanding documents."));
    // With nothing outstanding y is still 530 and the paragraph starts at 500. With all eight
    // documents listed y has reached 370, so it starts at 340 and its fifth line stands at 260.
    y -= 30;
    for (const char* line : {"Tombstones claims must be done within 12 months from date",
                             "of approved claim, otherwise additional cost will occur.",
                             "All claim and or requested documents must be submitted within",
                             "3 calendar months from date of this claim notification.",
                             "No claim will be entertained after such date."}) {
        doc.textOut(Left, y, QString::fromLatin1(line));
        y -= Pitch;
    }
    DrawSignedAt(doc, page.branch, page.signedAt);
}

// Files the signed acknowledgement first and opens the claim after it. An exception while drawing,
// saving or filing therefore leaves no claim opened.
void CompleteClaimNotification(SignedCompletion& c)
{
    shell::TForm1& m = c.main();
    TForm3& w = c.window();
    claims::ClaimNotificationScreen& n = c.screens().claimNotification;
    members::MemberScreen& s = c.screens().member;
    c.setStep(QString::fromLatin1(StepEnd));
    // Read once, so the file name, the description, the time beside the signature and the claim's
    // own date agree even when the work runs past midnight.
    const QDateTime now = c.now();
    const QString member = m.member.CurrentMem;

    // Filled by position, in the order of the struct's fields. The captions are those
    // connectclaimnot wrote, prefixes such as "Cashier : " included, so the PDF repeats what the
    // window showed. A label given another use there must be changed here too.
    NotificationAcknowledgement page{w.Label10.caption(), w.Label5.caption(),  w.Label6.caption(),
                                     w.Label11.caption(), w.Label12.caption(), w.Label13.caption(),
                                     w.Label14.caption(), w.Label15.caption(), {},
                                     m.login.UserBranch,  now};
    // The order must be that of NotifiedDocument, because the values are looked up by index.
    page.outstanding = OutstandingNotifiedDocuments({n.ClaimNoti.checked(), n.ClaimForm.checked(), n.IDDec.checked(),
                                                     n.IDClaim.checked(), n.VLMAff.checked(), n.DecPol.checked(),
                                                     n.DeathCert.checked(), n.BI.checked()},
                                                    n.Cause.text(), n.ClaimType.text());
    const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
    DrawNotificationAcknowledgement(*doc, page);
    SignedCompletion::placeSignature(*doc, QStringLiteral("image1"), c.signature(), SingleSignerPlace);
    // The text and the signature must both be on the page by now: the bytes returned here are the
    // ones filed with the member.
    const QByteArray bytes = c.saveDocument(*doc, ClaimNotificationFile(member, now.time()));
    c.fileDocument(ClaimNotificationDescription(now.date()), bytes);
    c.hidePleaseWait();

    claims::NotifiedClaim claim;
    claim.lidno = member;
    claim.policyRow = m.member.rowId();
    claim.operatorBranch = m.login.UserBranch;
    claim.deceasedLine = w.Label11.caption();
    // The name picked and the edit fields both go along. Edit843 is the text connectclaimnot shows
    // in place of DecName when it is filled.
    claim.deceased = {n.DecName.text(), n.chosenDeceased(), n.Edit843.text(), n.Edit844.text()};
    claim.claimType = n.ClaimType.text();
    claim.cause = n.Cause.text();
    claim.dateOfDeath = n.DateDeath.date();
    claim.claimant = n.Claimant.text();
    claim.claimantId = n.Edit827.text();
    claim.claimantRelation = n.ComboBox429.text();
    claim.claimantTel = n.Edit234.text();
    // These come from the member screen, while the number comes from CurrentMem, so both must
    // still stand on the same member.
    claim.benefName = s.BenName.text();
    claim.benefId = s.BenId.text();
    claim.statusDate = s.StatusDay.date();
    claim.today = now.date();
    claims::ClaimDetails& details = c.screens().claimDetails;
    claims::OpenNotifiedClaim(m.db(), claim, [&](const QString& claimNr, const QString& duration) {
        details.ClaimNr.setText(claimNr);
        details.PolDur.setText(duration);
    });
}

} // namespace signing
