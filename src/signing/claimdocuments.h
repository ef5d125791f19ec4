#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace print {
class Canvas;
class PdfDocument;
}

namespace signing {

class SignedCompletion;

// The claim documents signed on the pad from the claim overview: the
// company's death claim (three signers), the management comments (two) and
// the insurer's claim form (one). Each files its PDF with the member, ticks
// its checklist row and refills the overview's lists.

/** A name in two at its last blank (with orFullStop: its last blank or full stop). */
struct SplitName
{
    QString before; ///< empty when the name has no such place
    QString after;  ///< the whole name when it has none
};
SplitName SplitAtLast(const QString& name, bool orFullStop);

/** What the company's death claim prints. */
struct DeathClaimPage
{
    QString document;   ///< "Funeral Death Claim" or "Cash Death Claim"
    QString headOffice; ///< the address and telephone line of the edition
    QDate reported;
    QString branch, branchClaimNr;
    QString claimant, claimantId, claimantRelation, claimantCell;
    QString deceased, deceasedId, member, plan;
    std::array<QString, 3> postal;
    QString beneficiary;
    QString bank, bankBranch, branchCode, accountNr, accountType, accountHolder;
    QString cash, tent, grocery;
    QDateTime signedAt;

    /** A funeral claim is one named exactly "Funeral Death Claim". */
    bool funeral() const;
};

/** The page's text, on the PDF canvas in points (the logo and signatures are placed apart). */
void DrawDeathClaim(print::PdfDocument& doc, const DeathClaimPage& page);

/** What the management comments print. */
struct ManagementCommentsPage
{
    std::array<QString, 3> headOffice; ///< the address and telephone lines of the edition
    QString branch, member, mortuaryNo, deceased, deceasedId;
    QStringList comments; ///< every line, however many
    QDateTime signedAt;
};

void DrawManagementComments(print::PdfDocument& doc, const ManagementCommentsPage& page);

/** How the insurer's form is to pay the claim (`ComboBox432`). */
inline constexpr char PayToMyAccount[] = "To my bank account";
inline constexpr char PayToParlourAccount[] = "To the parlour bank account";
inline constexpr char PayToBothAccounts[] = "To both accounts";

/** The insurer's claims office and licence, settings of the edition. */
struct InsurerOffice
{
    QString physicalAddress, postalAddress, telephone, email, licenceNumber;
};

/** What the insurer's claim form prints. */
struct InsurerClaimPage
{
    QString parlour, parlourTel;
    QString operatorName; ///< split into the clerk's name and surname
    QString claimant;     ///< split into surname and full names
    QString claimantId, claimantTel, claimantAddress, claimantCode, claimantRelation;
    QString deceasedSurname, deceasedNames, deceasedId, member;
    std::array<QString, 3> memberAddress;
    QString memberCode;
    QString doctor, practiceNumber, mortuary, mortuaryTel;
    QString plan;
    QString claimType; ///< "Cash": the parlour does not conduct the service
    QString paidClient, paidParlour;
    QString payment; ///< one of the PayTo... choices, or empty
    QString accountHolder, accountNr, branchCode, bank, bankBranch, accountType;
    QString signedAt; ///< today's date and the time now, as the screens show them
    InsurerOffice office;
};

/** The form's sections A to I on the canvas, in 1/96 inch from the top left (the images are placed apart). */
void DrawInsurerClaim(print::Canvas& canvas, const InsurerClaimPage& page);

// The blocks of the completion.
void CompleteInsurerClaim(SignedCompletion& c);
void CompleteDeathClaimAccountHolder(SignedCompletion& c);
void CompleteDeathClaimClaimant(SignedCompletion& c);
void CompleteDeathClaimEmployee(SignedCompletion& c);
void CompleteManagementCommentsClient(SignedCompletion& c);
void CompleteManagementCommentsManager(SignedCompletion& c);

} // namespace signing
