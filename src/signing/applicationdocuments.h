#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class EditionSettings;
}
namespace print {
class Canvas;
class PdfDocument;
}
namespace signing {

class SignedCompletion;

/** "c:\reports\newmem" + hour + minute + second + ".pdf", the numbers without leading zeros. */
QString ApplicationFormFile(const QTime& now);

/**
 * The company's addresses the application form prints, settings of the
 * edition: the letterhead, the compliance department's contact block and
 * the branch towns after "Offices at ".
 */
struct Letterhead
{
    QString street, town, postalBox, postalTown, postalCode, tel, fax;
    QString complianceBox, compliancePostalTown, compliancePostalCode, complianceTel, complianceFax;
    QStringList officeTowns;

    static Letterhead fromSettings(const platform::EditionSettings& settings);
    /** Page 1's two lines: street address and town; telephone and fax. */
    QString line1() const;
    QString line2() const;
};

/** One dependant row of the application. */
struct ApplicationDependant
{
    QString surname, firstName, idNumber, relation, gender;
};

/** Everything the four pages print, read from the branch application screen and the login. */
struct ApplicationForm
{
    QString title, surname, firstNames, idNumber, age, gender, maritalStatus;
    QString careOf, postalBox, city, postalCode, cell, telHome, telWork;
    QString plan, premium, paymentMethod;
    QDate joinDate;
    QString beneficiary, beneficiaryRelation, beneficiaryId;
    std::array<ApplicationDependant, 9> dependants;
    /** "Yes" or "No": the client has other funeral policies; and their details. */
    QString otherPolicies, otherPolicyDetails;
    /** The plans considered: Economy, Luxury, Express, Pensioner, Old Age. */
    std::array<bool, 5> plansConsidered{};
    QString operatorName;
    /** Today's date and the time now, as the form writes them. */
    QString dateAndTime;
    Letterhead letterhead;
};

/** Local paths of the pictures the form places. */
struct ApplicationImages
{
    QString logo;
    /** sign1 to sign5. */
    std::array<QString, 5> signatures;
};

/**
 * Draws the four pages into the document, which has its first page: the
 * text, frames and lines on each page's 1/96-inch canvas, the logo and the
 * signatures in points. Throws print::PrintError when a picture is missing.
 */
void DrawApplicationForm(print::PdfDocument& doc, const ApplicationForm& form, const ApplicationImages& images);

/** Whom the compliance record page is drawn for. */
enum class ComplianceRecordUse {
    Application, ///< the signed application's second page, with the client's answers
    EmptyForm,   ///< the System Admin panel's empty form: the company in full, no answers
};

/**
 * The compliance record page on the document's current page: the logo
 * registered as "logo1" at (60, 660) points, 100 x 125, then the letterhead,
 * the compliance statement and contacts, the representative and client
 * lines, the record-of-advice boxes and the plans considered.
 */
void DrawComplianceRecordPage(print::PdfDocument& doc, const ApplicationForm& form, ComplianceRecordUse use);

/** What the application slip says. */
struct ApplicationSlip
{
    QStringList header; ///< the four receipt header lines
    QStringList footer; ///< the four receipt footer lines
    QString branch, branchTel, cashier, idNumber, premium;
    QDate today, joinDate;
};

/** The slip's lines, index 0 first; paid until the last day of the join month. */
QStringList ComposeApplicationSlip(const ApplicationSlip& v);

/**
 * The block of the branch application (test 9 of the completion): the
 * signer's bitmap, then at "5" the form, the application row and the slip,
 * at "debit" and "stop" the payment authority, and the step routed on.
 */
void CompleteApplicationSigning(SignedCompletion& c);

/**
 * The payment authority of a debit-order or stop-order application, signed
 * after the application is recorded ("debit" or "stop"); the block calls it
 * after the signer's bitmap is saved.
 */
void SignPaymentAuthority(SignedCompletion& c);

} // namespace signing
