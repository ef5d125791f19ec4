#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace print {
class PdfDocument;
}

namespace signing {

class SignedCompletion;

/** What the arrears declaration's PDF shows besides the signature. */
struct DeclarationPage
{
    QString member;
    QString kind;   ///< `Label2873`: "1" or "2"; another kind gives the title and item 1 only
    QString branch; ///< the operator's
    QString payer;  ///< `Edit139`
    QDateTime signedAt;
};

/** "Signed at " the branch " on this " the day " day of " the month. */
QString SignedAtLine(const QString& branch, const QDate& day);
/** The date and the time without leading zeros: "2024-3-15 9:5:7". */
QString SignedDateTimeLine(const QDateTime& signedAt);

/**
 * The foot of a single signer's page: "Signed at " the branch " on this "
 * the day " day of " the month at (320, 46), when given "Signed by : "
 * and the signer at (320, 28), the date and time without leading zeros at
 * (320, 10).
 */
void DrawSignedAt(print::PdfDocument& doc, const QString& branch, const QDateTime& signedAt,
                  const std::optional<QString>& signedBy = std::nullopt);

/** Draws the declaration's text on the document's current page, Arial, the title 12 point, the rest 10. */
void DrawDeclaration(print::PdfDocument& doc, const DeclarationPage& page);

/**
 * The block of the signed arrears declaration: the PDF with the payer's
 * signature, filed with the member as "Client Declaration " and the date,
 * then the arrears panel closed and the receipt panel opened for the
 * amount the declaration names. No audit row.
 */
void CompleteClientDeclaration(SignedCompletion& c);

} // namespace signing
