#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace print {
class PdfDocument;
}

namespace signing {

class SignedCompletion;

/** The documents the acknowledgement may list as outstanding, in its order, by their boxes on `ClaimNot`. */
enum class NotifiedDocument { ClaimNoti, ClaimForm, IDDec, IDClaim, VLMAff, DecPol, DeathCert, BI };
inline constexpr int NotifiedDocumentCount = 8;

/**
 * The lines of the documents still outstanding: each box not ticked, the
 * police declaration only when the cause in capitals is "UNNATURAL
 * CAUSES", "BI-1663" only on a claim of exactly "Cash".
 */
QStringList OutstandingNotifiedDocuments(const std::array<bool, NotifiedDocumentCount>& ticked, const QString& cause,
                                         const QString& claimType);

/** What the claimant's acknowledgement shows. */
struct NotificationAcknowledgement
{
    /** The window's lines: cashier, reference, policy, deceased, date of death, claim type, reporter, claimant. */
    QString cashier, reference, policy, deceased, dateOfDeath, claimType, reportedBy, claimant;
    QStringList outstanding;
    QString branch;
    QDateTime signedAt;
};

/** Draws the acknowledgement's text on the page (the signature is placed apart). */
void DrawNotificationAcknowledgement(print::PdfDocument& doc, const NotificationAcknowledgement& page);

/**
 * The signed claim notification: the acknowledgement filed with the
 * member, then the claim it opens (claims::OpenNotifiedClaim), its number
 * and the policy's duration shown on the claim details.
 */
void CompleteClaimNotification(SignedCompletion& c);

} // namespace signing
