/*
 * Composes the letters to members and draws them on a canvas, for the printer or for a PDF page.
 * The list letters and the welcome letter are tables of placed text lines, one set for each
 * medium; a field function builds a map of values, and DrawLetterTexts puts them in place of the
 * {names} in the lines. The amendment letter is drawn by code instead, because its frame and lower
 * lines move with the dependants and the pay method. The Print functions wrap the drawing in a
 * printer job, while the Pdf functions add a page to a document, place the logo and then draw. A
 * {name} added to a table needs an entry in the matching field function, or the drawing throws.
 */
#include "print/letters.h"

#include "platform/editionsettings.h"
#include "print/bitmap.h"
#include "print/canvas.h"
#include "print/pdfdocument.h"
#include "print/printers.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace print {

namespace {

constexpr auto Regular = LetterStyle::Regular;
constexpr auto Bold = LetterStyle::Bold;
constexpr auto BoldUnderline = LetterStyle::BoldUnderline;

// The letterhead: the title and, for each block, its heading and the top of
// each of its lines.
constexpr char LetterheadTitle[] = "VLM Group";
constexpr char PostalAddressLine[] = "POSTAL ADDRESS";
constexpr double LetterheadTitleSize = 28;
constexpr double LetterheadBlockSize = 8;

// Where one block of the letterhead stands, in the units of its medium's canvas. Line i is drawn
// at firstLineY + i * lineStep, and lineCount caps the lines: six lines from 360 at a step of 80
// end at 760, and further lines of the setting are not drawn.
struct LetterheadPlace
{
    LetterheadBlock block;
    const char* heading;
    // The style of the heading only; drawLetterhead draws the lines below it in Bold.
    LetterStyle style;
    int x;
    int headingY;
    int firstLineY;
    int lineStep;
    int lineCount; ///< "ALL BRANCHES": its fixed line and the postal lines
};

// A whole letterhead for one medium. Each entry names its own block, and the lines are looked up
// by that name, so the order of the entries only sets the order of drawing.
struct LetterheadLayout
{
    int titleX, titleY;
    std::array<LetterheadPlace, LetterheadBlockCount> blocks;
};

// Two rows of blocks, headed at 280 and 920. The upper lines end at 760 at the latest, the lower
// ones at 990 + 4 * 80 = 1310, which leaves the space from there down to the letters' own texts.
// An eighth line in an upper block would fall on 920, the heading of the block below it.
constexpr LetterheadLayout PrintedLetterhead{
    720, 50,
    {{{LetterheadBlock::HeadOffice, "HEAD OFFICE", BoldUnderline, 950, 280, 360, 80, 6},
      {LetterheadBlock::Korvash, "KORVASH", BoldUnderline, 1840, 280, 360, 80, 6},
      {LetterheadBlock::Brimhollow, "BRIMHOLLOW", BoldUnderline, 2810, 280, 360, 80, 6},
      {LetterheadBlock::AllBranches, "ALL BRANCHES", Bold, 3670, 280, 360, 80, 4},
      {LetterheadBlock::Dravell, "DRAVELL", BoldUnderline, 950, 920, 990, 80, 5},
      {LetterheadBlock::Saltrey, "SALTREY", BoldUnderline, 1840, 920, 990, 80, 5},
      {LetterheadBlock::Fenrock, "FENROCK", BoldUnderline, 2810, 920, 990, 80, 5}}}};

// The same blocks at a step of 12. Brimhollow's lines start at 74 instead of 62, one step lower
// than their neighbours, and so end at 134, still above the lower headings at 158. The lower
// blocks end at 170 + 4 * 12 = 218, above the first line of the welcome letter at 250.
constexpr LetterheadLayout PdfLetterhead{
    125, 10,
    {{{LetterheadBlock::HeadOffice, "HEAD OFFICE", BoldUnderline, 145, 50, 62, 12, 6},
      {LetterheadBlock::Korvash, "KORVASH", BoldUnderline, 295, 50, 62, 12, 6},
      {LetterheadBlock::Brimhollow, "BRIMHOLLOW", BoldUnderline, 445, 50, 74, 12, 6},
      {LetterheadBlock::AllBranches, "ALL BRANCHES", Bold, 595, 50, 62, 12, 4},
      {LetterheadBlock::Dravell, "DRAVELL", BoldUnderline, 145, 158, 170, 12, 5},
      {LetterheadBlock::Saltrey, "SALTREY", BoldUnderline, 295, 158, 170, 12, 5},
      {LetterheadBlock::Fenrock, "FENROCK", BoldUnderline, 445, 158, 170, 12, 5}}}};

// The list letters. Above the body: the addressee block, the date, the
// salutation and the heading lines, shared as the letters share them; then
// each letter's body, then the footer of its medium.

constexpr LetterText PrintedHead[] = {
    {250, 2050, 14, Bold, "   {title} {ini} {sur}"},
    {250, 2180, 14, Bold, "   {pobox}"},
    {250, 2310, 14, Bold, "   {street}"},
    {250, 2440, 14, Bold, "   {city}"},
    {250, 2570, 14, Bold, "   {zip}"},
    {3500, 1650, 14, Regular, "{today}"},
    {300, 2900, 12, Regular, " Dear Sir or Madam"},
    {300, 3070, 12, Bold, "Re:"},
    {1340, 3070, 12, Bold, "YOUR VLM GROUP POLICY"},
    {300, 3172, 12, Bold, "Way of Payment "},
    {1340, 3172, 12, Bold, "{payment}"},
};
// The policy line is kept out of PrintedHead because the letters differ in it: it stands at 3280
// here and at 3274 in PrintedPolicy. tablesOf picks the one that belongs to the letter.
constexpr LetterText PrintedPolicyDoubleDeduct[] = {
    {300, 3280, 12, Bold, "Re: Funeral Policy Nr "},
    {1340, 3280, 12, Bold, "{lidno}"},
};
constexpr LetterText PrintedPolicy[] = {
    {300, 3274, 12, Bold, "Re: Funeral Policy Nr"},
    {1340, 3274, 12, Bold, "{lidno}"},
};

// The PDF heads hold their policy line themselves, so they need no policy table. Apart from the
// date, each line here is 20 higher than in PdfHead, which lets the longer body of this letter
// start at 590 instead of 610 and end at 1030, above the footer at 1100.
constexpr LetterText PdfHeadDoubleDeduct[] = {
    {50, 330, 14, Bold, "   {title} {ini} {sur}"},
    {50, 350, 14, Bold, "   {pobox}"},
    {50, 370, 14, Bold, "   {street}"},
    {50, 390, 14, Bold, "   {city}"},
    {50, 410, 14, Bold, "   {zip}"},
    {600, 250, 14, Regular, "   {today}"},
    {50, 470, 12, Regular, "Dear Sir or Madam "},
    {50, 510, 12, Bold, "Re: "},
    {250, 510, 12, Bold, "YOUR VLM GROUP POLICY"},
    {50, 530, 12, Bold, "Way of Payment"},
    {250, 530, 12, Bold, "{payment}"},
    {50, 550, 12, Bold, "Policy "},
    {250, 550, 12, Bold, "{lidno}"},
};
// Shared by the cancellation and arrears letters, whose bodies both start at 610, one line of 40
// below the policy line at 570.
constexpr LetterText PdfHead[] = {
    {50, 350, 14, Bold, "   {title} {ini} {sur}"},
    {50, 370, 14, Bold, "   {pobox}"},
    {50, 390, 14, Bold, "   {street}"},
    {50, 410, 14, Bold, "   {city}"},
    {50, 430, 14, Bold, "   {zip}"},
    {600, 250, 14, Regular, "   {today}"},
    {50, 490, 12, Regular, "Dear Sir or Madam "},
    {50, 530, 12, Bold, "Re: "},
    {250, 530, 12, Bold, "YOUR VLM GROUP POLICY"},
    {50, 550, 12, Bold, "Way of Payment"},
    {250, 550, 12, Bold, "{payment}"},
    {50, 570, 12, Bold, "Re: Funeral Policy Nr"},
    {250, 570, 12, Bold, "{lidno}"},
};

// Stands at a fixed height whatever the body. The lowest printed body line is at 5770, so a body
// has room to grow down to here. The welcome tables carry a footer row of their own.
constexpr LetterText PrintedFooter[] = {{1800, 6600, 10, Regular, "Authorised Financial Services Provider"}};
constexpr LetterText PdfFooter[] = {{300, 1100, 10, Regular, "Authorised Financial Services Provider"}};

// "Double deduct 2": field 2 the date the debit order was presented, 3 the
// premium not paid, 4 the date of the next request, 5 the premium then.
constexpr LetterText DoubleDeductPrinted[] = {
    {300, 3550, 11, Regular, "The amount R{premium} as requested by debit order on the {field2} against your account has not"},
    {300, 3660, 11, Regular, "been paid."},
    {300, 3850, 11, Regular, "The unpaid {field3} premium will again be requested on the {field4} together with the "},
    {300, 3960, 11, Regular, "premium for {field5}."},
    {300, 4180, 14, Regular, "Please note your funeral benefits are suspended at present due to non payment."},
    {300, 4400, 11, Regular, "Please ensure that you have sufficient funds in your account for the double premium deduction. Please"},
    {300, 4510, 11, Regular, "inform this office immediatly of any changes on you banking details."},
    {300, 4730, 11, Regular, "It will be in your interest to ensure that the premiums are always paid monthly and on time."},
    {300, 4950, 11, Regular, "Please feel free to contact us with any queries you may have regarding this letter."},
    {300, 5150, 11, Regular, "Yours faithfully"},
    {300, 5350, 11, Bold, "Administrative Department"},
    {300, 5660, 11, Bold, "PLEASE NOTE A R20 ADMIN FEE WILL BE CHARGED. THIS FEE WILL BE INLCUDED"},
    {300, 5770, 11, Bold, "IN YOUR {field5} PREMIUM."},
};
// A separate copy of the printed wording with its own places, so a change of text has to be made
// in both tables. Lines are broken by hand: each row is drawn by one textOut and nothing wraps, so
// a long value makes its own row longer and leaves the next where it is. Rows of a paragraph are
// 20 apart.
constexpr LetterText DoubleDeductPdf[] = {
    {50, 590, 11, Regular, "The amount R{premium} as requested by debit order on the {field2} against your account has not"},
    {50, 610, 11, Regular, "been paid."},
    {50, 650, 11, Regular, "The unpaid {field3} premium will again be requested on the {field4} together with the"},
    {50, 670, 11, Regular, "premium for {field5}."},
    {50, 710, 14, Regular, "Please note your funeral benefits are suspended at present due to non payment."},
    {50, 750, 11, Regular, "Please ensure that you have sufficient funds in your account for the double premium deduction. Please"},
    {50, 770, 11, Regular, "inform this office immediatly of any changes on you banking details."},
    {50, 810, 11, Regular, "It will be in your interest to ensure that premiums are always paid monthly and on time."},
    {50, 850, 11, Regular, "Please feel free to contact us with any queries you may have regarding this letter."},
    {50, 890, 11, Regular, "Yours faithfully"},
    {50, 940, 11, Bold, "Administrative Department"},
    {50, 1010, 11, Bold, "PLEASE NOTE A R20 ADMIN FEE WILL BE CHARGED. THIS FEE WILL BE INLCUDED"},
    {50, 1030, 11, Bold, "IN YOUR {field5} PREMIUM."},
};

// "Cancellation": field 2 the date from which the membership is cancelled.
constexpr LetterText CancellationPrinted[] = {
    {300, 3550, 12, Regular, "We regret to advise you herewith that we were forced to cancel your membership with"},
    {300, 3660, 12, Regular, "us as from {field2} in terms of the scheme."},
    {300, 3850, 12, Regular, "Kindly note that your valuable benefits or cover under your membership is immediatly"},
    {300, 3960, 12, Regular, "suspended from first date of non-payment of premium."},
    {300, 4150, 12, Regular, "Can you financially, afford to be without this valuable funeral scheme ? Funeral costs are"},
    {300, 4260, 12, Regular, "escalating and one must provide for these unforseen moments when you and your"},
    {300, 4370, 12, Regular, "family need it most."},
    {300, 4560, 12, Regular, "It is therefore in your own interest to ensure that you re-instate your membership"},
    {300, 4680, 12, Regular, "immediatly."},
    {300, 5150, 12, Regular, "Yours faithfully"},
    {300, 5350, 12, Bold, "Administrative Department"},
};
// Needs only {field2} from the list, as its printed counterpart does; the other values come from
// the shared head.
constexpr LetterText CancellationPdf[] = {
    {50, 610, 12, Regular, "We regret to advise you herewith that we were forced to cancel your membership with"},
    {50, 630, 12, Regular, "us as from {field2} in terms of the scheme."},
    {50, 670, 12, Regular, "Kindly note that your valuable benefits or cover under your membership is immediatly"},
    {50, 690, 12, Regular, "suspended from first date of non-payment of premium."},
    {50, 730, 12, Regular, "Can you financially, afford to be without this valuable funeral scheme ? Funeral costs are"},
    {50, 750, 12, Regular, "escalating and one must provide for these unforseen moments when you and your"},
    {50, 770, 12, Regular, "family need it most."},
    {50, 810, 12, Regular, "It is therefore in your own interest to ensure that you re-instate your membership"},
    {50, 830, 12, Regular, "immediatly."},
    {50, 920, 12, Regular, "Yours faithfully"},
    {50, 960, 12, Bold, "Administrative Department"},
};

// "Arrears2": no list field beyond the member number.
constexpr LetterText ArrearsPrinted[] = {
    {300, 3550, 12, Regular, "We thank you for being a member of VLM Group and endeavour at all times to provide you"},
    {300, 3660, 12, Regular, "our client with the best service possible."},
    {300, 3850, 12, Regular, "Our system indicates last payment was for, {paid} this means your premiums"},
    {300, 3960, 12, Regular, "are in arrears, please go to your nearest branch to update your arrears premiums"},
    {300, 4070, 12, Regular, "immediatly."},
    {300, 4290, 14, Regular, "Please note your funeral benefits are suspended at present due to non"},
    {300, 4400, 14, Regular, "payment."},
    {300, 4860, 12, Regular, "Yours faithfully"},
    {300, 5260, 12, Bold, "Administrative Department"},
};
// {paid} is filled by PlainDate, so without a valid date the sentence is printed with nothing in
// that place.
constexpr LetterText ArrearsPdf[] = {
    {50, 610, 12, Regular, "We thank you for being a member of VLM Group and endeavour at all times to provide you"},
    {50, 630, 12, Regular, "our client with the best service possible."},
    {50, 670, 12, Regular, "Our system indicates last payment was for, {paid} this means your premiums"},
    {50, 690, 12, Regular, "are in arrears, please go to your nearest branch to update your arrears premiums"},
    {50, 710, 12, Regular, "immediatly."},
    {50, 750, 14, Regular, "Please note your funeral benefits are suspended at present due to non"},
    {50, 770, 14, Regular, "payment."},
    {50, 850, 12, Regular, "Yours faithfully"},
    {50, 920, 12, Bold, "   Administrative Department"},
};

// The welcome letter that goes with a membership card.
constexpr LetterText WelcomePrinted[] = {
    {250, 1570, 12, Regular, "   {title} {ini} {sur}"},
    {250, 1670, 12, Regular, "   {add1}"},
    {250, 1780, 12, Regular, "   {add2}"},
    {250, 1890, 12, Regular, "   {add3}"},
    {250, 2000, 12, Regular, "   {add4}"},
    {350, 2110, 12, Regular, "{today}"},
    {300, 2450, 12, Bold, "POLICY NUMBER : {lidno}"},
    {300, 2600, 12, Regular, "Dear {title} {ini} {sur}"},
    {300, 2750, 12, Bold, " YOUR PERSONAL VLM Group ASSOCIATION SCHEME"},
    {300, 2900, 10, Regular, "VLM Group Association scheme welcomes you as one of our many esteemed clients. Be assured that you are"},
    {300, 3000, 10, Regular, "now part of a dynamic and unique scheme with experts to advise you regarding the needs of you and your family."},
    {300, 3200, 10, Regular, "The enclosed documents are valuable and must be kept in a safe place.  Please read these documents carefully."},
    {300, 3300, 10, Regular, "and familiarize yourself with the contents thereof, and the procedure that must be followed in the event of a claim."},
    {300, 3500, 10, Regular, "In the regrettable event of a claim clients must submit such in writing at the relevant branch within 60 days"},
    {300, 3600, 10, Regular, "from the date of death. Certified copies of the deceased, and claimants, Identity documents as well as a BI-5 document"},
    {300, 3700, 10, Regular, "(death certificate) will be necessary to submit the claim"},
    {300, 3900, 10, Bold, "Kindly note that any benefits or cover under your membership is immediately suspended if premiums are in arrears."},
    {300, 4000, 10, Bold, "It is therefore in your own interest to insure that funds are available in your bank account."},
    {300, 4200, 10, Regular, "Should there be any change or amendments in your work, postal or residential address or your banking account particulars"},
    {300, 4300, 10, Regular, "kindly advise us immediately.  If there is any uncertainty after the perusal of these documents please contact the"},
    {300, 4400, 10, Regular, "advisers at our office at the above telephone numbers."},
    {300, 4800, 10, Regular, "Thank you for your loyal support."},
    {300, 4900, 10, Regular, "{slogan}"},
    {300, 5420, 12, Bold, "   Administrative Department"},
    {2000, 6600, 10, Regular, "Authorised Financial Services Provider"},
};
// Unlike the list letters, the welcome tables are complete in themselves, with addressee, body and
// footer in one table. Their {names} are therefore just those that WelcomeLetterFields supplies;
// the fields of the list letters are unknown here and would throw.
constexpr LetterText WelcomePdf[] = {
    {50, 250, 12, Regular, "   {title} {ini} {sur}"},
    {50, 270, 12, Regular, "   {add1}"},
    {50, 290, 12, Regular, "   {add2}"},
    {50, 310, 12, Regular, "   {add3}"},
    {50, 330, 12, Regular, "   {add4}"},
    {50, 350, 12, Regular, "   {today}"},
    {50, 400, 12, Bold, "POLICY NUMBER : {lidno}"},
    {50, 420, 12, Regular, "Dear {title} {ini} {sur}"},
    {50, 440, 12, Bold, " YOUR PERSONAL VLM Group ASSOCIATION SCHEME"},
    {50, 470, 10, Regular, "VLM Group Association scheme welcomes you as one of our many esteemed clients. Be assured that you are"},
    {50, 488, 10, Regular, "now part of a dynamic and unique scheme with experts to advise you regarding the needs of you and your family."},
    {50, 524, 10, Regular, "The enclosed documents are valuable and must be kept in a safe place.  Please read these documents carefully."},
    {50, 542, 10, Regular, "and familiarize yourself with the contents thereof, and the procedure that must be followed in the event of a claim."},
    {50, 578, 10, Regular, "In the regrettable event of a claim clients must submit such in writing at the relevant branch within 60 days"},
    {50, 596, 10, Regular, "from the date of death. Certified copies of the deceased, and claimants, Identity documents as well as a BI-5 document"},
    {50, 614, 10, Regular, "(death certificate) will be necessary to submit the claim"},
    {50, 650, 10, Bold, "Kindly note that any benefits or cover under your membership is immediately suspended if premiums are in arrears."},
    {50, 668, 10, Bold, "It is therefore in your own interest to insure that funds are available in your bank account."},
    {50, 704, 10, Regular, "Should there be any change or amendments in your work, postal or residential address or your banking account particulars"},
    {50, 722, 10, Regular, "kindly advise us immediately.  If there is any uncertainty after the perusal of these documents please contact the"},
    {50, 738, 10, Regular, "advisers at our office at the above telephone numbers."},
    {50, 790, 10, Regular, "Thank you for your loyal support."},
    {50, 808, 10, Regular, "{slogan}"},
    {50, 1000, 12, Bold, "   Administrative Department"},
    {300, 1100, 10, Regular, "Authorised Financial Services Provider"},
};

using Texts = std::span<const LetterText>;

/** A letter in one medium: the tables drawn one after another. */
struct LetterTables
{
    // Views of the constant tables above, which last as long as the program, so the spans can be
    // returned and copied freely. An empty span adds no rows.
    Texts head, policy, body, footer;
};

// Chooses the tables of a letter. A printed letter takes the shared head and a policy table; a PDF
// letter passes {} for the policy because its head already has that line. A new letter needs a
// case here and one in ListLetterName.
LetterTables tablesOf(ListLetter letter, LetterMedium medium)
{
    const bool printed = medium == LetterMedium::Printed;
    const Texts footer = printed ? Texts(PrintedFooter) : Texts(PdfFooter);
    switch (letter) {
    case ListLetter::DoubleDeduct2:
        return printed ? LetterTables{PrintedHead, PrintedPolicyDoubleDeduct, DoubleDeductPrinted, footer}
                       : LetterTables{PdfHeadDoubleDeduct, {}, DoubleDeductPdf, footer};
    case ListLetter::Cancellation:
        return printed ? LetterTables{PrintedHead, PrintedPolicy, CancellationPrinted, footer}
                       : LetterTables{PdfHead, {}, CancellationPdf, footer};
    case ListLetter::Arrears2:
        return printed ? LetterTables{PrintedHead, PrintedPolicy, ArrearsPrinted, footer}
                       : LetterTables{PdfHead, {}, ArrearsPdf, footer};
    }
    // A value that matches no case gives four empty tables, so such a letter would show its
    // letterhead and no text.
    return {};
}

// English names whatever the locale of the computer; the index is the month less one.
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// The letterhead settings in the order of the blocks.
constexpr std::array<platform::EditionKey, LetterheadBlockCount> LetterheadKeys{
    platform::EditionKey::LetterheadHeadOffice, platform::EditionKey::LetterheadKorvash,
    platform::EditionKey::LetterheadBrimhollow, platform::EditionKey::LetterheadPostal,
    platform::EditionKey::LetterheadDravell,    platform::EditionKey::LetterheadSaltrey,
    platform::EditionKey::LetterheadFenrock};

// The PDF logo in points from the lower left.
constexpr double PdfLogoX = 5, PdfLogoY = 715, PdfLogoSize = 100;
// The printed logo's top left.
constexpr int PrintedLogoX = 10, PrintedLogoY = 230;

// The amendment letters: the plan name's characters, the frame and the row pitch.
constexpr qsizetype AmendPlanNameFrom = 10, AmendPlanNameLength = 10;
// The step is both the pitch of the dependants' rows and the growth of the frame for each row, so
// the frame keeps pace with the list when it changes.
constexpr int AmendFrameBottomBase = 4150, AmendRowStep = 100;

/** One label of a label line and the blanks after it. */
struct AmendLabel
{
    const char* label;
    // Blanks are as wide as the font makes them, so a change of font or size moves the later
    // labels of a line, but not the values, which are drawn at their own x.
    int blanks;
};

/** The labels of a line, each followed by its run of blanks. */
QString AmendLabelLine(std::initializer_list<AmendLabel> labels)
{
    // With {"Plan:", 46} and {"Status:", 38} the second label starts at character 5 + 46 = 51 and
    // whatever follows it at 51 + 7 + 38 = 96.
    QString out;
    for (const AmendLabel& l : labels)
        out += QString::fromLatin1(l.label) + QString(l.blanks, QLatin1Char(' '));
    return out;
}

} // namespace

// Both styles other than Regular are bold, and only BoldUnderline is underlined. Italic and the
// angle keep the defaults of Font.
Font LetterFont(double size, LetterStyle style)
{
    Font f;
    f.name = QString::fromLatin1(LetterFontName);
    f.size = size;
    f.bold = style != LetterStyle::Regular;
    f.underline = style == LetterStyle::BoldUnderline;
    return f;
}

// Turns a payment code into the words of the letter. Other codes of one character give an empty
// text, so "2" prints nothing, while longer values pass unchanged, so a value that is already in
// words stays as it is. "10" needs its own test, since it would otherwise be printed as the
// number. An empty value comes back empty.
QString WayOfPayment(const QString& betmet)
{
    if (betmet == QLatin1String("1"))
        return QStringLiteral("CASH");
    if (betmet == QLatin1String("3"))
        return QStringLiteral("Debit Order");
    if (betmet == QLatin1String("6"))
        return QStringLiteral("Stop Order");
    if (betmet == QLatin1String("10"))
        return QStringLiteral("Pensioners");
    if (betmet.size() == 1)
        return {};
    return betmet;
}

// Day, month and year without leading zeros: the fifth of March starts "5/3/". An invalid date, a
// null one included, gives an empty text.
QString PlainDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString LetterDate(const QDate& date)
{
    // Must come before the lookup below: an invalid date has month 0, which would read MonthNames
    // at -1.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QLatin1String(MonthNames[date.month() - 1]))
        .arg(date.year());
}

// Reads the lines of each block from its setting, where "|" separates them. LetterheadKeys and the
// lines of Letterhead are walked with the same index, so both must follow the order of the blocks.
// An empty setting leaves the block's lines as a new Letterhead has them.
Letterhead LetterheadFromSettings(const platform::EditionSettings& settings)
{
    Letterhead head;
    for (int b = 0; b < LetterheadBlockCount; ++b) {
        const QString value = settings.value(LetterheadKeys[std::size_t(b)]);
        if (value.isEmpty())
            continue;
        // Empty parts are kept: "A||B" gives three lines, the middle one empty, and drawLetterhead
        // then leaves its row blank instead of moving B up.
        QStringList lines = value.split(QLatin1Char('|'));
        for (QString& l : lines)
            l = l.trimmed();
        head.lines[std::size_t(b)] = lines;
    }
    return head;
}

namespace {

// Draws the title and then each block of the layout, heading first. The title and its x come from
// the caller, so only titleY is read from the layout here; titleX in the layout is for
// DrawLetterhead to pass on.
void drawLetterhead(Canvas& canvas, const LetterheadLayout& layout, const Letterhead& head, const QString& title,
                    int titleX)
{
    canvas.setFont(LetterFont(LetterheadTitleSize, Bold));
    canvas.textOut(titleX, layout.titleY, title);
    for (const LetterheadPlace& place : layout.blocks) {
        canvas.setFont(LetterFont(LetterheadBlockSize, place.style));
        canvas.textOut(place.x, place.headingY, QString::fromLatin1(place.heading));
        // A copy, so that the fixed line put in front below does not change the caller's
        // letterhead.
        QStringList lines = head.of(place.block);
        // The fixed line takes row 0 and counts towards lineCount: of the 4 rows of this block, 3
        // are left for the postal lines.
        if (place.block == LetterheadBlock::AllBranches)
            lines.prepend(QString::fromLatin1(PostalAddressLine));
        // Set again after the heading, whose underline would otherwise run on into the lines.
        canvas.setFont(LetterFont(LetterheadBlockSize, Bold));
        for (int i = 0; i < place.lineCount && i < lines.size(); ++i) {
            // A blank line is skipped but keeps its row: in the printed Head Office block the
            // lines "A", "" and "B" put A at 360 and B at 520.
            if (!lines[i].isEmpty())
                canvas.textOut(place.x, place.firstLineY + i * place.lineStep, lines[i]);
        }
    }
}

} // namespace

void DrawLetterhead(Canvas& canvas, LetterMedium medium, const Letterhead& head)
{
    const LetterheadLayout& layout = medium == LetterMedium::Printed ? PrintedLetterhead : PdfLetterhead;
    drawLetterhead(canvas, layout, head, QString::fromLatin1(LetterheadTitle), layout.titleX);
}

// For PDF pages that carry another title: the text and its x are the caller's, while its height
// and the blocks stay those of PdfLetterhead.
void DrawPdfLetterhead(Canvas& canvas, const Letterhead& head, const QString& title, int titleX)
{
    drawLetterhead(canvas, PdfLetterhead, head, title, titleX);
}

// Drawn at its own size, one pixel to a dot, so the dimensions of the bitmap decide how large the
// logo is on paper.
void DrawLetterLogo(Canvas& canvas, const Bitmap& logo)
{
    canvas.draw(PrintedLogoX, PrintedLogoY, logo.image());
}

// Places the logo in the PDF by name, so the image has to be added before it is drawn. It is given
// a square of 100 points whatever the bitmap's size. These coordinates count from the lower left,
// unlike those of the canvas, so the top edge is at 715 + 100 = 815.
void PlaceLetterLogo(PdfDocument& doc, const Bitmap& logo)
{
    const QString name = QString::fromLatin1(LetterLogoImage);
    doc.addImage(name, logo);
    doc.drawImage(name, PdfLogoX, PdfLogoY, PdfLogoSize, PdfLogoSize);
}

// Copies the text piece by piece and replaces each {name} by its value. In "POLICY NUMBER :
// {lidno}" the braces are found at 16 and 22, the name is the 5 characters from 17, and the search
// goes on at 23, the end of the text. Values are not searched again, so a brace within a member's
// data is printed as it is.
QString ComposeLetterText(const char* text, const LetterFields& fields)
{
    const QString t = QString::fromLatin1(text);
    QString out;
    qsizetype at = 0;
    while (at < t.size()) {
        const qsizetype open = t.indexOf(QLatin1Char('{'), at);
        // Without a further "{", or without its "}", the loop ends and the rest of the text is
        // added unchanged by the return below.
        if (open < 0)
            break;
        const qsizetype close = t.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        const QString name = t.mid(open + 1, close - open - 1);
        const auto value = fields.constFind(name);
        // A name missing from the map is a mistake in a table or a field function, so it throws
        // and does not leave a gap in a letter. A name that is present with an empty value is
        // fine.
        if (value == fields.constEnd())
            throw std::logic_error("a letter text names the unknown value " + name.toStdString());
        out += t.mid(at, open - at) + *value;
        at = close + 1;
    }
    return out + t.mid(at);
}

// Draws the rows in the order of the table and sets the font for each, so no row depends on the
// one before. A row that throws leaves the earlier rows already drawn.
void DrawLetterTexts(Canvas& canvas, std::span<const LetterText> texts, const LetterFields& fields)
{
    for (const LetterText& t : texts) {
        canvas.setFont(LetterFont(t.size, t.style));
        canvas.textOut(t.x, t.y, ComposeLetterText(t.text, fields));
    }
}

QString ListLetterName(ListLetter letter)
{
    switch (letter) {
    case ListLetter::DoubleDeduct2:
        return QStringLiteral("Double deduct 2");
    case ListLetter::Cancellation:
        return QStringLiteral("Cancellation");
    case ListLetter::Arrears2:
        return QStringLiteral("Arrears2");
    }
    return {};
}

// Builds one map for all the list letters. Lookups go from the text to the map, so values that a
// letter does not name do no harm. The payment code and the dates are turned into their printed
// form here, not in the tables.
LetterFields ListLetterFields(const ListLetterValues& v)
{
    LetterFields f{{QStringLiteral("title"), v.title},
                   {QStringLiteral("ini"), v.initials},
                   {QStringLiteral("sur"), v.surname},
                   {QStringLiteral("pobox"), v.pobox},
                   {QStringLiteral("street"), v.street},
                   {QStringLiteral("city"), v.city},
                   {QStringLiteral("zip"), v.zip},
                   {QStringLiteral("lidno"), v.lidno},
                   {QStringLiteral("payment"), WayOfPayment(v.betmet)},
                   {QStringLiteral("premium"), v.premium},
                   {QStringLiteral("paid"), PlainDate(v.paidUntil)},
                   {QStringLiteral("today"), LetterDate(v.today)}};
    // The numbering starts at 2: the first list field becomes "field2" and the fourth "field5".
    // The double deduct letter names field2 to field5, so it needs four entries here.
    for (std::size_t i = 0; i < v.listFields.size(); ++i)
        f.insert(QStringLiteral("field%1").arg(i + 2), v.listFields[i]);
    return f;
}

// Joins the tables of a letter in their order from head to footer, which is also the order of
// drawing. The rows are copied, and their texts are string literals, so the result does not depend
// on the spans.
std::vector<LetterText> ListLetterTexts(ListLetter letter, LetterMedium medium)
{
    const LetterTables t = tablesOf(letter, medium);
    std::vector<LetterText> texts;
    for (const Texts part : {t.head, t.policy, t.body, t.footer})
        texts.insert(texts.end(), part.begin(), part.end());
    return texts;
}

// The part that both media share. The logo is left to the callers, because the printer takes it on
// the canvas in dots and the PDF as a named image in points.
void DrawListLetter(Canvas& canvas, LetterMedium medium, ListLetter letter, const ListLetterValues& v,
                    const Letterhead& head)
{
    DrawLetterhead(canvas, medium, head);
    DrawLetterTexts(canvas, ListLetterTexts(letter, medium), ListLetterFields(v));
}

// Runs one drawing as a print job of a single page. The draw function is called before this
// returns, so the callers' lambdas may capture their arguments by reference. If it throws, finish
// is not reached and the job is destroyed unfinished.
void PrintLetterPage(Printers& printers, const QString& title, const std::function<void(Canvas&)>& draw)
{
    std::unique_ptr<PageJob> job = printers.startJob(title, LetterPage);
    draw(job->canvas());
    job->finish();
}

// The job is titled with the letter's name and the member number, such as "Arrears2 " and the
// number. The logo is drawn first, so the texts lie over it where they meet.
void PrintListLetter(Printers& printers, const Bitmap& logo, ListLetter letter, const ListLetterValues& v,
                     const Letterhead& head)
{
    PrintLetterPage(printers, ListLetterName(letter) + QLatin1Char(' ') + v.lidno, [&](Canvas& canvas) {
        DrawLetterLogo(canvas, logo);
        DrawListLetter(canvas, LetterMedium::Printed, letter, v, head);
    });
}

void DrawListLetterPdf(PdfDocument& doc, const Bitmap& logo, ListLetter letter, const ListLetterValues& v,
                       const Letterhead& head)
{
    // The page comes first, so that the logo and the texts go on a new page. Each call adds its
    // own, and one document can so collect the letters of many members.
    doc.addPage();
    PlaceLetterLogo(doc, logo);
    DrawListLetter(doc.canvas(), LetterMedium::Pdf, letter, v, head);
}

QString AgeInYears(const QDate& born, const QDate& today)
{
    if (!born.isValid() || !today.isValid())
        return {};
    // Whole days between two dates: the milliseconds of the days over those
    // of 365.25 days, the fraction dropped (towards zero for a later birth date).
    const qint64 days = born.daysTo(today);
    // 6575 days are 18.001 years and give 18, while 6574 days are 17.999 and give 17. The average
    // year of 365.25 days means that the age can change a day away from the birthday.
    return QString::number(qint64(std::trunc(double(days) / 365.25)));
}

// The values for both welcome tables. It reads four postal lines, and an empty one leaves its row
// blank without moving up the rows below.
LetterFields WelcomeLetterFields(const MemberLetterValues& v)
{
    return {{QStringLiteral("title"), v.title},       {QStringLiteral("ini"), v.initials},
            {QStringLiteral("sur"), v.surname},       {QStringLiteral("add1"), v.postal[0]},
            {QStringLiteral("add2"), v.postal[1]},    {QStringLiteral("add3"), v.postal[2]},
            {QStringLiteral("add4"), v.postal[3]},    {QStringLiteral("lidno"), v.lidno},
            {QStringLiteral("today"), LetterDate(v.today)}, {QStringLiteral("slogan"), v.slogan}};
}

std::vector<LetterText> WelcomeLetterTexts(LetterMedium medium)
{
    const Texts t = medium == LetterMedium::Printed ? Texts(WelcomePrinted) : Texts(WelcomePdf);
    return {t.begin(), t.end()};
}

void DrawWelcomeLetter(Canvas& canvas, LetterMedium medium, const MemberLetterValues& v, const Letterhead& head)
{
    DrawLetterhead(canvas, medium, head);
    DrawLetterTexts(canvas, WelcomeLetterTexts(medium), WelcomeLetterFields(v));
}

void PrintWelcomeLetter(Printers& printers, const Bitmap& logo, const MemberLetterValues& v, const Letterhead& head)
{
    PrintLetterPage(printers, QStringLiteral("Welcome Letter ") + v.lidno, [&](Canvas& canvas) {
        DrawLetterLogo(canvas, logo);
        DrawWelcomeLetter(canvas, LetterMedium::Printed, v, head);
    });
}

void DrawWelcomeLetterPdf(PdfDocument& doc, const Bitmap& logo, const MemberLetterValues& v, const Letterhead& head)
{
    doc.addPage();
    PlaceLetterLogo(doc, logo);
    DrawWelcomeLetter(doc.canvas(), LetterMedium::Pdf, v, head);
}

QString AmendmentLetterName(AmendmentLetter letter)
{
    return letter == AmendmentLetter::Amendment ? QStringLiteral("Amendment") : QStringLiteral("Quorel Amend");
}

// Shortens a plan's name for the letter by keeping the 10 characters from position 10 and adding "
// Plan". The names tested first are too short for that cut: "C12 Pensioners" would become "ners
// Plan" and "1B Luxury Plan" would become "Plan Plan". These exceptions hold for the Amendment
// letter only.
QString AmendmentPlanName(AmendmentLetter letter, const QString& plan)
{
    if (letter == AmendmentLetter::Amendment) {
        if (plan == QLatin1String("1B Luxury Plan"))
            return QStringLiteral("Luxury Plan");
        if (plan == QLatin1String("C12 Pensioners") || plan == QLatin1String("C24 Pensioners"))
            return QStringLiteral("Pensioners Plan");
    }
    return plan.mid(AmendPlanNameFrom, AmendPlanNameLength) + QStringLiteral(" Plan");
}

// Finds the lower edge of the frame from the rows it has to hold, and so must follow the row
// arithmetic of DrawAmendmentLetter. Two dependants and a debit order give h = 2 + 3 = 5 and an
// edge at 4650; the last detail line is then at 4400 and the closing lines start at 4700.
int AmendmentFrameBottom(const MemberLetterValues& v)
{
    int h = int(v.dependants.size());
    // The line that says there are no dependants takes the same row as a single dependant, at
    // 3800, so a cash letter without any counts one row.
    if (h == 0 && v.payMethod == QLatin1String("CASH"))
        h = 1;
    // The payer or bank details move the closing lines down by 300, which is three rows. The words
    // must match those tested in DrawAmendmentLetter exactly, or the frame and the texts part.
    if (v.payMethod == QLatin1String("Stop Order") || v.payMethod == QLatin1String("Debit Order"))
        h += 3;
    return AmendFrameBottomBase + AmendRowStep * h;
}

// Draws an amendment letter from top to bottom. Down to the column heads at 3600 the places are
// fixed; below that they count from the last dependant's row. The heading bitmap is the logo at
// its own size for the Amendment letter and a picture stretched into a small area for the other.
// The canvas's font and line width are changed on the way.
void DrawAmendmentLetter(Canvas& canvas, AmendmentLetter letter, const MemberLetterValues& v, const Letterhead& head,
                         const Bitmap& heading)
{
    const bool quorel = letter == AmendmentLetter::QuorelAmend;
    // Sets the font before each text, so the calls below can be moved or left out without changing
    // the font of the others.
    const auto text = [&canvas](int x, int y, double size, LetterStyle style, const QString& t) {
        canvas.setFont(LetterFont(size, style));
        canvas.textOut(x, y, t);
    };

    // The heading.
    if (!quorel) {
        DrawLetterLogo(canvas, heading);
        DrawLetterhead(canvas, LetterMedium::Printed, head);
    } else {
        // QRect takes a width and a height, so the right and lower edges are given less the left
        // and upper ones: 250 by 420 dots.
        canvas.stretchDraw(QRect(250, 400, 500 - 250, 820 - 400), heading.image());
        // A line width holds until the next call: 30 for the upright line and 10 for the level
        // one.
        canvas.setLineWidth(30);
        canvas.line(510, 100, 510, 1100);
        canvas.setLineWidth(10);
        canvas.line(100, 850, 4200, 850);
        text(2020, 100, 36, Bold, QStringLiteral("QUOREL"));
        text(1320, 400, 16, Bold, QStringLiteral("(Administrated by VLM Group)"));
        const QStringList& postal = head.of(LetterheadBlock::AllBranches);
        // At most three postal lines, at 870, 960 and 1050; a shorter list simply ends earlier.
        for (int i = 0; i < 3 && i < postal.size(); ++i)
            text(750, 870 + 90 * i, 11, Regular, postal[i]);
        QStringList office{QStringLiteral("Head Office")};
        // At most five lines follow the heading, so the last one is at 870 + 5 * 90 = 1320, above
        // the addressee at 1470.
        office += head.of(LetterheadBlock::HeadOffice).mid(0, 5);
        for (int i = 0; i < office.size(); ++i)
            text(2040, 870 + 90 * i, 11, Regular, office[i]);
    }

    // The frame, under the texts.
    canvas.setLineWidth(quorel ? 10 : 1);
    // This fills its area with white, so it has to come before the texts that stand in it. The
    // height is the lower edge less 2850: with the edge at 4650 it is 1800.
    canvas.whiteRectangle(QRect(50, 2850, 4650 - 50, AmendmentFrameBottom(v) - 2850));
    canvas.setLineWidth(1);

    // The addressee, the date, the salutation and the reference.
    const QString name = v.title + QLatin1Char(' ') + v.initials + QLatin1Char(' ') + v.surname;
    text(250, 1470, 12, Regular, QStringLiteral("   ") + name);
    // One height for each postal line; the loop runs over v.postal, so that must not hold more
    // than these four.
    const int postalY[] = {1570, 1680, 1790, 1900};
    for (std::size_t i = 0; i < v.postal.size(); ++i)
        text(250, postalY[i], 12, Regular, QStringLiteral("   ") + v.postal[i]);
    text(350, 2010, 12, Regular, LetterDate(v.today));
    text(150, 2200, 12, Regular, QStringLiteral("Dear ") + name);
    text(150, 2400, 12, Bold, QStringLiteral(" REF: Policy No: ") + v.lidno + QStringLiteral(" - AMENDMENT: ") + v.amendment);

    text(100, 2600, 12, Regular,
         quorel ? QStringLiteral("We thank you for being a member of Quorel / VLM Group. After the last changes made to your")
                : QStringLiteral("We thank you for being a member of VLM Group. After the last changes made to your"));
    text(100, 2700, 12, Regular, QStringLiteral("policy your policy details now reflects as follows :"));

    // The label lines, values in bold.
    const auto values = [&](int y, double size, std::initializer_list<std::pair<int, QString>> items) {
        // Each pair is an x and the value drawn there, all at one height and in bold. The label
        // line below them is a single text spaced with blanks, so labels and values have to be
        // kept in line by hand.
        for (const auto& [x, value] : items)
            text(x, y, size, Bold, value);
    };
    text(100, 2900, 12, Regular, AmendLabelLine({{"Member:", 54}, {"ID:", 47}, {"Gender:", 1}}));
    values(2900, 12, {{500, name}, {2070, v.id}, {3500, v.gender}});
    text(100, 3000, 12, Regular, AmendLabelLine({{"Plan:", 46}, {"Status:", 38}, {"Status Date:", 0}}));
    values(3000, 12, {{370, AmendmentPlanName(letter, v.plan)}, {1850, v.status}, {3300, PlainDate(v.statusDay)}});
    text(100, 3200, 12, Regular, QStringLiteral(" Postal Address: "));
    values(3200, 12, {{800, v.postal[0] + QStringLiteral("   ") + v.postal[1] + QStringLiteral("   ") + v.postal[2] +
                                 QStringLiteral("   ") + v.postal[3]}});
    text(100, 3300, 12, Regular, AmendLabelLine({{"Telephone Cell:", 37}, {"Home:", 36}, {"Work:", 0}}));
    values(3300, 12, {{780, v.cell}, {2020, v.telHome}, {3200, v.telWork}});
    text(100, 3500, 12, Regular, QStringLiteral("Dependants"));
    text(100, 3600, 12, Regular,
         AmendLabelLine({{"Name & Surname", 46}, {"ID", 23}, {"Age", 4}, {"Premium", 7}, {"Status", 7}, {"Status-Date", 0}}));

    // The dependants, from here on in 10 points.
    int row = 3700;
    // The row is moved before it is drawn, so the first dependant is at 3800 and the third at
    // 4000. The age is counted to the date of the letter, and a dependant without a valid birth
    // date has none.
    for (const LetterDependant& d : v.dependants) {
        row += AmendRowStep;
        values(row, 10, {{100, d.ini + QLatin1Char(' ') + d.sur}, {1750, d.idno}, {2670, AgeInYears(d.born, v.today)},
                         {3020, d.premium}, {3440, d.status}, {4050, PlainDate(d.statusDate)}});
    }
    if (v.dependants.empty()) {
        // The same row as one dependant would have, so the lines below start at the same height in
        // both cases.
        row = 3800;
        text(100, row, 10, Bold, QStringLiteral(" No dependants on this policy."));
    }
    const int r = row;

    // The beneficiary and the payment.
    text(100, r + 200, 10, Regular, AmendLabelLine({{"Beneficiary:", 43}, {"ID:", 51}, {"Relation:", 0}}));
    values(r + 200, 10, {{560, v.benName}, {1550, v.benId}, {3100, v.benRel}});
    text(100, r + 300, 10, Regular, AmendLabelLine({{"Pay Method:", 39}, {"Policy paid up till:", 53}, {"Premium:", 0}}));
    values(r + 300, 10, {{560, v.payMethod}, {2000, PlainDate(v.paidTo)}, {3550, QStringLiteral("R ") + v.premium}});
    // From here k is the height that the closing lines count from. Without a stop or debit order
    // it stays at the payment line, r + 300.
    int k = r + 300;

    // Two detail lines, at r + 400 and r + 500, after which k is r + 600.
    if (v.payMethod == QLatin1String("Stop Order")) {
        text(100, r + 400, 10, Regular, AmendLabelLine({{"Employer Name 1:", 41}, {"Employer Name 2:", 1}}));
        values(r + 400, 10, {{850, v.employer1}, {2300, v.employer2}});
        text(100, r + 500, 10, Regular, AmendLabelLine({{"Payer Name:", 44}, {"Payer ID:", 38}, {"Salary Nr:", 0}}));
        values(r + 500, 10, {{650, v.payer}, {1800, v.payerId}, {3050, v.salaryNr}});
        k = r + 600;
    }
    // Here k is still r + 300, as the pay method cannot match both tests. The details so stand at
    // r + 400 and r + 500 and k ends at r + 600, just as for a stop order, which is why the frame
    // grows equally for both.
    if (v.payMethod == QLatin1String("Debit Order")) {
        text(200, k + 100, 10, Regular, AmendLabelLine({{" Acc Name:", 43}, {"Bank:", 51}, {"Branch Nr:", 0}}));
        values(k + 100, 10, {{650, v.accName}, {1800, v.bankName}, {3300, v.branchNr}});
        text(200, k + 200, 10, Regular, AmendLabelLine({{" Account Nr:", 34}, {"Account Type:", 31}, {"Deduct Day:", 0}}));
        values(k + 200, 10, {{650, v.accNr}, {1900, v.accType}, {3000, v.bankDay}});
        k += 300;
    }

    // The closing lines.
    text(100, k + 200, 10, Regular,
         QStringLiteral("Please notify us in writing within 30 days if you are not satisfied with the correctness of the above details,"));
    text(100, k + 300, 10, Regular, QStringLiteral("otherwise we would accept it as correct."));
    text(100, k + 400, 10, Regular,
         QStringLiteral("Feel free to contact us on ") + v.companyTel +
             QStringLiteral(" if you require any information regarding the above policy."));
    text(100, k + 500, 10, Regular, QStringLiteral("Thank You and Kind Regards"));
    // Moves with the list, while the footer below stays at 6600. With two dependants and a debit
    // order k is 4500, so this line is at 5400.
    text(100, k + 900, 10, Bold, QStringLiteral("Administrative Department"));
    text(1700, 6600, 10, Bold, QStringLiteral("Authorised Financial Services Provider"));
}

// Prints the letter as one job of one page, titled with the letter's name and the member number.
// The heading bitmap has to suit the chosen letter, since it is drawn differently for each.
void PrintAmendmentLetter(Printers& printers, AmendmentLetter letter, const MemberLetterValues& v,
                          const Letterhead& head, const Bitmap& heading)
{
    PrintLetterPage(printers, AmendmentLetterName(letter) + QLatin1Char(' ') + v.lidno,
                    [&](Canvas& canvas) { DrawAmendmentLetter(canvas, letter, v, head, heading); });
}

} // namespace print
