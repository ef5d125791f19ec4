#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace print {
class Bitmap;
class PdfDocument;
class PdfTextFlow;
} // namespace print

namespace shell {
class TForm1;
}

namespace signing {

class TForm3;

/** What the salary deduction (stop order) authority names, wherever it is signed. */
struct StopOrderAuthority
{
    QString fullName;
    QString rank;
    QString salaryNr;
    QString headquarters;
    QString payPoint;
    QString idNumber;
    QString department;
    QString premium;
    /** The policy number the form asks for; a new application has none and gives the ID number. */
    QString reference;
    /** The first deduction: its month and year head the deduction lines. */
    QDate firstDeduction;
};

/** What the debit order authority names, wherever it is signed. */
struct DebitOrderAuthority
{
    QString name;
    QString idNumber;
    QString premium;
    /** The policy number the form asks for; a new application has none and gives the ID number. */
    QString policy;
    QString bank;
    QString branch;
    QString accountNr;
    QString accountType;
    QString branchCode;
    QString accountHolder;
    QString deductionDay;
    QDate commencing;
};

/**
 * Writes the stop order authority's window lines (every line but `Label7`
 * and `Label1` to `Label4`, which keep theirs) and returns its title: the
 * company long name from the member screen the window was handed, the
 * operator's branch, the edition's payroll codes and today from the main
 * window.
 */
QString WriteStopOrderAuthority(TForm3& window, shell::TForm1& main, const StopOrderAuthority& a);

/** Writes the debit order authority's window lines as WriteStopOrderAuthority does, and returns its title. */
QString WriteDebitOrderAuthority(TForm3& window, shell::TForm1& main, const DebitOrderAuthority& a);

/** The printed authorities of a new policy and of an amendment differ by a word of their wording. */
enum class AuthorityWording { NewPolicy, Amendment };

/** One line of a signed page drawn in points (the authorities, the post receipt): its baseline's left end in points from the bottom left, and its text. */
struct SignedPdfLine
{
    double x, y;
    QString text;
};

/**
 * The stop order authority's printed page, its heading first: the company
 * long name is the member screen's `Label46`, the edition's payroll codes
 * come from the main window. Employer name 2 and the payer's ID number are
 * not on it.
 */
std::vector<SignedPdfLine> StopOrderPdfPage(const shell::TForm1& main, const QString& companyLongName,
                                               const StopOrderAuthority& a, AuthorityWording wording);

/** The debit order authority's printed page, its heading first; the institution name from the main window. */
std::vector<SignedPdfLine> DebitOrderPdfPage(const shell::TForm1& main, const QString& companyLongName,
                                               const DebitOrderAuthority& a);

/** The lines below the authorities and the post receipt: where, when and by whom it was signed, and "end page.". */
std::vector<SignedPdfLine> SignedPdfFooter(const QString& branch, const QDateTime& now, const QString& signer);

/**
 * Draws the lines through the flow in Arial, the first (the heading) 12
 * point and the others 10: a long value wraps, and the lines below it move
 * down, to the next page when they must.
 */
void DrawSignedPdfLines(print::PdfDocument& doc, print::PdfTextFlow& flow, const std::vector<SignedPdfLine>& lines);

/**
 * The foot of a signed page: the signature at its place and the footer's
 * lines at theirs. A footer line at the right too long for the page wraps;
 * the lines at the right then rise to end where the last one stood, and the
 * signature rises as far.
 */
struct SignedFoot
{
    std::vector<SignedPdfLine> lines;
    double signatureX = 0, signatureY = 0;
};
SignedFoot PlanSignedFoot(print::PdfDocument& doc, const std::vector<SignedPdfLine>& footer, double signatureX,
                          double signatureY);
/** Keeps the foot's place free of the flow's lines on every page, so that the last page can take it. */
void ReserveSignedFoot(print::PdfTextFlow& flow, const SignedFoot& foot);
/** Draws the foot on the current page (the last), the signature under its lines; the font is Arial 10 after it. */
void DrawSignedFoot(print::PdfDocument& doc, const SignedFoot& foot, const QString& imageName, const print::Bitmap& ink);

} // namespace signing
