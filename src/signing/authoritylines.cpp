/*
 * Words the stop order and debit order authorities twice, as captions on the signing window and as
 * placed lines for a PDF page, and lays out the foot that carries the signature. The PDF lines are
 * plain data until DrawSignedPdfLines sends them through the text flow. The footer's lines go
 * through PlanSignedFoot, which wraps them and settles where the signature stands; the same plan
 * is then used to reserve the space and to draw in it. The space has to be reserved before the
 * body lines flow, or they could run into the foot. Heights count from the bottom of the page, so
 * a larger y is higher up.
 */
#include "signing/authoritylines.h"

#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "print/pdfdocument.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/completion.h"
#include "signing/newpolicypages.h"
#include "signing/tform3.h"
#include "ui/desktop.h"

#include <algorithm>

namespace signing {

namespace {

// Fills the text with spaces up to the width and never cuts it: "(b) Rank" has 8 characters, so a
// width of 19 adds 11 spaces. Text longer than the width stays whole.
QString padded(const char* text, int width)
{
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

/** "Signed at <branch> on this <day> day of <month> <year>", for today. */
QString signedAt(const QString& branch, const QDate& today)
{
    // All four values are put in by one call of arg, so a percent sign and digit inside the branch
    // name is not taken for a place to fill. Branch Durban on 5 March 2027 gives "Signed at Durban
    // on this 5 day of March 2027".
    return QStringLiteral("Signed at %1 on this %2 day of %3 %4")
        .arg(branch, QString::number(today.day()), EnglishMonth(today.month()), QString::number(today.year()));
}

// Takes the date from the desktop's clock, for the captions on the window. SignedPdfFooter gets
// its moment from its caller instead.
QDate today(shell::TForm1& main)
{
    return main.desktop().clock().now().date();
}

/** The month and year of a date: "January 2027". */
QString authorityMonthYear(const QDate& d)
{
    return EnglishMonth(d.month()) + QLatin1Char(' ') + QString::number(d.year());
}

/** Day, month and year without leading zeros, "-" between. */
QString authorityDayMonthYear(const QDate& d)
{
    // 5 March 2027 becomes 5-3-2027. The PDF's commencing date is written this way whatever the
    // operator's date format is; the window's caption uses that format.
    return QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year());
}

} // namespace

// The sentences run from one caption into the next in the order of these statements, not in the
// order of the label numbers, so a change of wording has to be read across several labels. The
// text returned is a heading for the caller to place; it is not put into a label here.
QString WriteStopOrderAuthority(TForm3& w, shell::TForm1& main, const StopOrderAuthority& a)
{
    const platform::EditionSettings& settings = main.settings();
    const QString company = w.screens().member.Label46.caption();
    const QDate first = a.firstDeduction;
    // The month of the first deduction is used twice below, for the first deduction itself and for
    // the monthly ones that follow. Only month and year are shown; the day of firstDeduction has
    // no effect.
    const QString month = EnglishMonth(first.month()) + QLatin1Char(' ') + QString::number(first.year());
    w.Label8.setCaption(spaces(23) + QStringLiteral("Administered by ") + company);
    w.Label9.setCaption(spaces(15) + QStringLiteral("Deduction and pay - over authority : funeral insurance"));
    w.Label10.setCaption(QStringLiteral(
        "For use in respect of funeral insurance by all government departments in the republic of south africa"));
    // padded evens out only the prompts. What follows a value, such as the salary number after the
    // rank, starts a fixed number of spaces after it and so shifts with the value's length.
    w.Label5.setCaption(padded("(a) Full name", 19) + a.fullName);
    w.Label6.setCaption(padded("(b) Rank", 19) + a.rank + spaces(14) + padded("(c) Salary Nr", 22) + a.salaryNr);
    w.Label11.setCaption(padded("(d) Headquarters", 18) + a.headquarters + spaces(15) + padded("(e) Pay point", 20)
                         + a.payPoint);
    w.Label12.setCaption(padded("(f) Identity No", 18) + a.idNumber);
    w.Label13.setCaption(QStringLiteral("hereby authorize the accountant of the department of ") + a.department);
    w.Label14.setCaption(QStringLiteral("to deduct R ") + a.premium
                         + QStringLiteral(" (premium and stamp duty) for the month of ") + month);
    w.Label15.setCaption(QStringLiteral("and monthly with effect from ") + month + QStringLiteral(" the premium of R ")
                         + a.premium + QStringLiteral(" from my"));
    // The deduction and institution codes come from the edition's settings, the same two keys that
    // StopOrderPdfPage reads, so window and PDF show the same codes.
    w.Label91.setCaption(QStringLiteral("salary and to remit it to brannock life / quorel (deduction code ")
                         + settings.value(platform::EditionKey::PayrollDeductionCode)
                         + QStringLiteral(")(institution code ")
                         + settings.value(platform::EditionKey::PayrollInstitutionCode) + QStringLiteral(")"));
    w.Label92.setCaption(QStringLiteral("reference number (policy number) ") + a.reference
                         + QStringLiteral(" from whom i have obtained a funeral insurance policy."));
    w.Label93.setCaption(QStringLiteral(
        "Should the relevant premium be adjusted by the brannock life / quorel according to the policy i agree that"));
    w.Label94.setCaption(QStringLiteral(
        "the adjusted premium (including stamp duty) may be deducted from my salary account, until such time as"));
    w.Label95.setCaption(QStringLiteral(
        "I or brannock life / quorel cancel this authority in writing or until i substitute it with a new authority"));
    w.Label96.setCaption(signedAt(main.login.UserBranch, today(main)));
    // This text is one line shorter than the debit order's, which ends in Label97. Clearing the
    // label keeps a line written earlier by WriteDebitOrderAuthority from staying under this
    // authority.
    w.Label97.setCaption(QString());
    return spaces(35) + QStringLiteral("Brannock Life");
}

// Fills the same labels as WriteStopOrderAuthority, each with new text, so either authority can
// follow the other on one window without old lines showing. The heading returned is the company's
// caption from the member screen, not a fixed name.
QString WriteDebitOrderAuthority(TForm3& w, shell::TForm1& main, const DebitOrderAuthority& a)
{
    const QString company = w.screens().member.Label46.caption();
    w.Label8.setCaption(QStringLiteral("Debit Order Authority"));
    w.Label9.setCaption(QStringLiteral("I, ") + a.name + QStringLiteral("    Id ") + a.idNumber);
    w.Label10.setCaption(QStringLiteral("hereby authorize ") + company
                         + QStringLiteral(" to deduct an insurance premium of R ") + a.premium);
    w.Label5.setCaption(QStringLiteral("from my bank account in respect of policy number ") + a.policy);
    w.Label6.setCaption(QStringLiteral("Bank : ") + a.bank + QStringLiteral("       Branch : ") + a.branch);
    w.Label11.setCaption(QStringLiteral("Account nr : ") + a.accountNr + QStringLiteral("     Account type : ")
                         + a.accountType);
    w.Label12.setCaption(QStringLiteral("Branch code : ") + a.branchCode + QStringLiteral("     Account Holder : ")
                         + a.accountHolder);
    // The deduction day is text and goes in as it was given, while the commencing date is a real
    // date, written in the operator's short date format.
    w.Label13.setCaption(QStringLiteral("Deductions will be done on day ") + a.deductionDay
                         + QStringLiteral(" of each and every month commencing on ")
                         + a.commencing.toString(main.login.aformat.shortDateFormat));
    w.Label14.setCaption(
        QStringLiteral("In the event that the payment day falls on a saturday, sunday, or public holiday the payment"));
    w.Label15.setCaption(QStringLiteral("will automatically be the next ordinary business day."));
    w.Label91.setCaption(
        QStringLiteral("I understand that my bank will aply charges at their ruling rate for unmet transactions."));
    // The name in this sentence comes from the welcome panel, not from the member screen's caption
    // used above. The panel therefore has to exist before this is called; DebitOrderPdfPage needs
    // it too.
    w.Label92.setCaption(QStringLiteral("I understand that banking fees incurred by ")
                         + main.Welcome->Label2692.caption() + QStringLiteral(" may be recovered"));
    w.Label93.setCaption(QStringLiteral("in the event of unmet transactions."));
    w.Label94.setCaption(QStringLiteral(
        "I / We agree that although this authority and mandate may be cancelled by me / us, such cancellation wil not"));
    w.Label95.setCaption(QStringLiteral(
        "cancel the service agreement. I / We shall not be entitled to any refund of amounts which you have"));
    w.Label96.setCaption(
        QStringLiteral("withdrawn while this authority was in force, if such amounts were legally owing to you."));
    w.Label97.setCaption(signedAt(main.login.UserBranch, today(main)));
    return spaces(16) + company;
}

// Returns the page's lines from top to bottom without drawing them. The heading has to stay first,
// because DrawSignedPdfLines gives the first line the larger size. The company is passed in here,
// where WriteStopOrderAuthority reads it from the member screen. The wording changes a single
// word, in the line at 730.
std::vector<SignedPdfLine> StopOrderPdfPage(const shell::TForm1& main, const QString& company,
                                               const StopOrderAuthority& a, AuthorityWording wording)
{
    const platform::EditionSettings& settings = main.settings();
    const QString month = authorityMonthYear(a.firstDeduction);
    // The amendment's form has always spelt it so.
    const QString insurance =
        wording == AuthorityWording::Amendment ? QStringLiteral("insureance") : QStringLiteral("insurance");
    return {
        {100, 800, QStringLiteral("Brannock Life")},
        {80, 770, QStringLiteral("Administered by ") + company},
        {70, 750, QStringLiteral("Deduction and pay - over authority : funeral insurance")},
        {40, 730, QStringLiteral("For use in respect of funeral ") + insurance
                      + QStringLiteral(" by all government departments in the republic of south africa")},
        {40, 710, QStringLiteral("I the undersigned :")},
        {40, 690, QStringLiteral("(a) Full name ") + a.fullName},
        {40, 670, QStringLiteral("(b) Rank ") + a.rank + QStringLiteral("      (c) Salary Nr ") + a.salaryNr},
        {40, 650, QStringLiteral("(d) Headquarters ") + a.headquarters + QStringLiteral("     (e) Pay point ")
                      + a.payPoint},
        {40, 630, QStringLiteral("(f) Identity No ") + a.idNumber},
        {40, 600, QStringLiteral("hereby autorize the accountant of the department of ") + a.department},
        {40, 580, QStringLiteral("to deduct R ") + a.premium + QStringLiteral(" (premium and stamp duty) for the month of ")
                      + month},
        {40, 560, QStringLiteral("and monthly with effect from ") + month + QStringLiteral(" the premium of R ")
                      + a.premium + QStringLiteral(" from my")},
        {40, 530, QStringLiteral("salary and to remit it to brannock life / quorel (deduction code ")
                      + settings.value(platform::EditionKey::PayrollDeductionCode)
                      + QStringLiteral(") ( institution code ")
                      + settings.value(platform::EditionKey::PayrollInstitutionCode) + QStringLiteral(")")},
        {40, 510, QStringLiteral("Reference number (policy number) ") + a.reference
                      + QStringLiteral(" from who i have obtained a funeral insurance policy.")},
        {40, 490, QStringLiteral("Should he relevant premium be adjusted by the brannock life / quorel according to the "
                                 "policy i agree that")},
        {40, 470, QStringLiteral("the adjusted premium (including stamp duty) may be deducted from my salary acount, "
                                 "until such time as")},
        {40, 450, QStringLiteral("I or brannock life / quorel cancel this authority in writing or until i substitute it "
                                 "with a new authority")},
    };
}

// Carries the same terms as WriteDebitOrderAuthority with its own spacing and spelling, so a
// change to the terms has to be made in both. As on the stop order page, the first line is the
// heading and is drawn larger. There is no "Signed at" line here; it comes from SignedPdfFooter.
std::vector<SignedPdfLine> DebitOrderPdfPage(const shell::TForm1& main, const QString& company,
                                               const DebitOrderAuthority& a)
{
    return {
        {80, 800, company},
        {40, 770, QStringLiteral("Debit Order Authority")},
        {40, 750, QStringLiteral("I, ") + a.name + spaces(10) + QStringLiteral("I.d. ") + a.idNumber},
        {40, 730, QStringLiteral("Hereby authorize ") + company + QStringLiteral(" to deduct an insurance premium of R ")
                      + a.premium},
        {40, 710, QStringLiteral("from my bank account in respect of policy number ") + a.policy},
        {40, 690, QStringLiteral("Bank ") + a.bank + QStringLiteral("     Branch ") + a.branch},
        {40, 670, QStringLiteral("Account nr ") + a.accountNr + QStringLiteral("     Account type ") + a.accountType},
        {40, 650, QStringLiteral("Branch code ") + a.branchCode + QStringLiteral("     Account holder ") + a.accountHolder},
        {40, 630, QStringLiteral("Deduction will be done on day ") + a.deductionDay
                      + QStringLiteral(" of each and every month commencing on ") + authorityDayMonthYear(a.commencing)},
        {40, 610, QStringLiteral("In the event that the payment day falls on a saturday, sunday, or public holiday the "
                                 "payment")},
        {40, 590, QStringLiteral("will automatically be the next ordinary business day.")},
        {40, 550, QStringLiteral("I understand that my bank will apply charges at their ruling rates for unmet "
                                 "transactions.")},
        {40, 530, QStringLiteral("I understand that any banking fees incurred by ") + main.Welcome->Label2692.caption()
                      + QStringLiteral(" may be recovered ")},
        {40, 510, QStringLiteral("in the event of unmet transactions.")},
        {40, 490, QStringLiteral("I/We agree that although this Authority and Mandate may be cancelled by me/us, such "
                                 "cancellation will not")},
        {40, 470, QStringLiteral("cancel the service agreement. I/We shall not be entitled to any refund of amounts "
                                 "which you have ")},
        {40, 450, QStringLiteral("withdrawn while this authority was in force, if such amounts were legally owing to "
                                 "you.")},
    };
}

std::vector<SignedPdfLine> SignedPdfFooter(const QString& branch, const QDateTime& now, const QString& signer)
{
    const QDate day = now.date();
    const QTime t = now.time();
    // The three lines at x 320 are listed from the top down, 18 apart, and PlanSignedFoot relies
    // on that order to find the top, the step and the lowest line. The line at x 20 lies left of
    // its limit of 300 and keeps its place.
    return {
        {320, 46, signedAt(branch, day)},
        {320, 28, QStringLiteral("Signed by : ") + signer},
        {320, 10, DocumentDate(day) + QStringLiteral(" %1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second())},
        {20, 10, QStringLiteral("end page.")},
    };
}

// Draws the first line at size 12 and the rest at 10, so a list has to begin with its heading. The
// document is left in the last font set here; an empty list draws nothing and leaves the font
// alone.
void DrawSignedPdfLines(print::PdfDocument& doc, print::PdfTextFlow& flow, const std::vector<SignedPdfLine>& lines)
{
    print::Font font;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        font.size = k == 0 ? 12 : 10;
        doc.setFont(font);
        flow.line(lines[k].x, lines[k].y, lines[k].text);
    }
}

// Wraps the right-hand lines to the page's width and stacks them upwards from the lowest, so a
// long branch name pushes lines up and not off the page. The signature rises by the same amount.
// Nothing is drawn: the result goes to ReserveSignedFoot and DrawSignedFoot, which both have to
// get the same plan.
SignedFoot PlanSignedFoot(print::PdfDocument& doc, const std::vector<SignedPdfLine>& footer, double signatureX,
                          double signatureY)
{
    // Measured in the font the foot is drawn in.
    const print::Font font = doc.font();
    doc.setFont(print::Font{});
    // The lines right of the margin stand one under the other, the last at its own place.
    constexpr double RightColumn = 300;
    SignedFoot foot;
    std::vector<SignedPdfLine> right;
    // The step of 18 stands when there is only one right-hand line to measure from. Otherwise it
    // is the distance between the last two lines of falling height, 28 - 10 = 18 for
    // SignedPdfFooter.
    double top = 0, lowest = 0, step = 18;
    for (const SignedPdfLine& l : footer) {
        if (l.x < RightColumn) {
            foot.lines.push_back(l);
            continue;
        }
        // An empty list means that this is the first right-hand line, whose height is the top of
        // the unwrapped foot. The rise is later measured from it.
        if (right.empty())
            top = l.y;
        else if (lowest > l.y)
            step = lowest - l.y;
        lowest = l.y;
        const double width = print::PdfDocument::PageWidth - print::PdfTextFlow::RightMargin - l.x;
        // Each part gets height 0 for now, since its place depends on how many parts there are in
        // the end.
        for (const QString& part : print::WrapText(doc, l.text, width))
            right.push_back({l.x, 0, part});
    }
    // Puts back the font the caller had set, so that planning the foot does not change how later
    // text is drawn.
    doc.setFont(font);
    // With SignedPdfFooter's lines at 46, 28 and 10 and the first wrapped in two, there are four
    // parts: 10 + 3 * 18 - 46 = 18, one step up. Without wrapping it is 10 + 2 * 18 - 46 = 0.
    const double rise = right.empty() ? 0 : lowest + (double(right.size()) - 1) * step - top;
    for (std::size_t k = 0; k < right.size(); ++k) {
        // The last part stays at the lowest height and each one before it stands a step higher:
        // four parts get 64, 46, 28 and 10.
        right[k].y = lowest + double(right.size() - 1 - k) * step;
        foot.lines.push_back(right[k]);
    }
    foot.signatureX = signatureX;
    // The signature is never moved down. Lines at 60, 28 and 10, for example, give 10 + 2 * 18 -
    // 60 = -14, and it stays at signatureY.
    foot.signatureY = signatureY + std::max(0.0, rise);
    return foot;
}

// Keeps body text out of two areas, the signature's rectangle and the foot's band, at the places
// PlanSignedFoot settled. It has to run before the body lines go through the flow.
void ReserveSignedFoot(print::PdfTextFlow& flow, const SignedFoot& foot)
{
    flow.keepClear(QRectF(foot.signatureX, foot.signatureY, SignatureWidth, SignatureHeight));
    // The footer's band, across the page: no line between its lines.
    double top = 0;
    // The band reaches 10 above the highest line, to leave room for its letters: 56 for a first
    // line at 46, 74 when wrapping has lifted it to 64.
    for (const SignedPdfLine& l : foot.lines)
        top = std::max(top, l.y + 10);
    flow.keepClear(QRectF(0, 0, print::PdfDocument::PageWidth, top));
}

void DrawSignedFoot(print::PdfDocument& doc, const SignedFoot& foot, const QString& imageName, const print::Bitmap& ink)
{
    // First: its white ground would hide the "Signed at" line that runs into its place.
    SignedCompletion::placeSignature(doc, imageName, ink, {foot.signatureX, foot.signatureY});
    // This is the default font PlanSignedFoot measured with. With a larger one the wrapped parts
    // would no longer fit the width they were broken for.
    doc.setFont(print::Font{});
    for (const SignedPdfLine& l : foot.lines)
        doc.textOut(l.x, l.y, l.text);
}

} // namespace signing
