#pragma once

#include "print/printqueues.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace platform {
class EditionSettings;
}

/**
 * The member letters: each a table of texts (position, size, style and a
 * text whose values are named in braces) per letter and per medium, drawn
 * by one routine on any canvas.
 *
 * - Printed: the program's current printer in its device units on A4 at
 *   600 dots an inch (4960 x 7016), origin at the top left, no scaling.
 * - PDF: one A4 page in 1/96 inch from the top left (794 x 1123); only the
 *   logo is placed in points from the lower left.
 *
 * Every text is in "times" (Liberation Serif), regular, bold or bold
 * underlined.
 */
namespace print {

class Bitmap;
class Canvas;
class PdfDocument;
class Printers;

enum class LetterMedium { Printed, Pdf };

/** The letter logo of the program folder. */
inline constexpr char LetterLogoFile[] = "test15.BMP";
/** The name the logo is registered under in a letter's PDF. */
inline constexpr char LetterLogoImage[] = "logo2";
/** The font of every letter text. */
inline constexpr char LetterFontName[] = "times";
/** The heading picture of the "Quorel Amend" letter, in the program folder. */
inline constexpr char QuorelHeadingFile[] = "quorel1.bmp";

// The value rules of the letters.

/** `betmet` as a letter names it: "1" CASH, "3" Debit Order, "6" Stop Order, "10" Pensioners; another single character nothing; a longer code as stored. */
QString WayOfPayment(const QString& betmet);
/** Day, month and year as plain numbers joined by "/" (5/3/2024); empty for no date. */
QString PlainDate(const QDate& date);
/** The day, the month's English name and the year (5 March 2024), whatever the workstation's language. */
QString LetterDate(const QDate& date);

// The letterhead.

enum class LetterheadBlock { HeadOffice, Korvash, Brimhollow, AllBranches, Dravell, Saltrey, Fenrock };
inline constexpr int LetterheadBlockCount = 7;

/**
 * The company's letterhead lines, one list a block: for the head office and
 * the branches their address, telephone and fax lines; for "ALL BRANCHES"
 * the postal box, town and code (the block's fixed first line "POSTAL
 * ADDRESS" is not among them).
 */
struct Letterhead
{
    std::array<QStringList, LetterheadBlockCount> lines;

    const QStringList& of(LetterheadBlock b) const { return lines[std::size_t(b)]; }
};

/**
 * The letterhead lines from the edition settings `LetterheadHeadOffice`,
 * `LetterheadKorvash`, `LetterheadBrimhollow`, `LetterheadDravell`,
 * `LetterheadSaltrey`, `LetterheadFenrock` and `LetterheadPostal`: lines
 * separated by "|", so a line may hold commas; blanks around a line dropped.
 */
Letterhead LetterheadFromSettings(const platform::EditionSettings& settings);

/** Draws the title "VLM Group" and the seven blocks; an empty line draws nothing. */
void DrawLetterhead(Canvas& canvas, LetterMedium medium, const Letterhead& head);
/** The PDF letterhead's seven blocks under another title, in bold 28 at (titleX, 10). */
void DrawPdfLetterhead(Canvas& canvas, const Letterhead& head, const QString& title, int titleX);

/** The printed logo: the bitmap at its own size with its top left at (10, 230). */
void DrawLetterLogo(Canvas& canvas, const Bitmap& logo);
/** The PDF logo: the bitmap registered as "logo2", its lower left at (5, 715) points, 100 x 100 points. */
void PlaceLetterLogo(PdfDocument& doc, const Bitmap& logo);

// Letter texts.

enum class LetterStyle { Regular, Bold, BoldUnderline };

/** The letters' "times" in the size and style. */
struct Font;
Font LetterFont(double size, LetterStyle style);

/**
 * One text of a letter: its top left, size in points, style, and the text,
 * in which a name in braces ("{lidno}") stands for that value.
 */
struct LetterText
{
    int x;
    int y;
    double size;
    LetterStyle style;
    const char* text;
};

/** The values of a letter by name, as the braces of its texts name them. */
using LetterFields = QHash<QString, QString>;

/**
 * The text with every "{name}" replaced by its value as it stands (a value
 * is not read again for braces); throws std::logic_error for a name the
 * fields lack, a fault of the letter's table.
 */
QString ComposeLetterText(const char* text, const LetterFields& fields);

/** Draws the texts in "times" in their sizes and styles, each composed from the fields. */
void DrawLetterTexts(Canvas& canvas, std::span<const LetterText> texts, const LetterFields& fields);

// The three letters that go to the members of a member list.

enum class ListLetter { DoubleDeduct2, Cancellation, Arrears2 };

/** "Double deduct 2", "Cancellation", "Arrears2". */
QString ListLetterName(ListLetter letter);

/** What a list letter merges in: the member row's columns, the list line's fields 2 to 5 and today. */
struct ListLetterValues
{
    QString title;    ///< `ShortName`
    QString initials; ///< `Ini`
    QString surname;  ///< `Sur`
    QString pobox, street, city, zip;
    QString lidno;
    QString betmet;
    QString premium; ///< `initialpayment`
    QDate paidUntil; ///< `bettot`
    std::array<QString, 4> listFields; ///< list fields 2 to 5
    QDate today;
};

/**
 * The fields of a list letter: title, ini, sur, pobox, street, city, zip,
 * lidno, payment, premium, paid, field2 to field5, today.
 */
LetterFields ListLetterFields(const ListLetterValues& v);

/** Every text of the letter below the letterhead: addressee, date, salutation, heading lines, body, footer. */
std::vector<LetterText> ListLetterTexts(ListLetter letter, LetterMedium medium);

/** The letter below its logo: the letterhead and the letter's texts. */
void DrawListLetter(Canvas& canvas, LetterMedium medium, ListLetter letter, const ListLetterValues& v,
                    const Letterhead& head);

/**
 * Prints one letter page as one job on the program's current printer (A4
 * at 600 dots an inch): draw is given the job's canvas. Throws PrintError
 * when the job cannot be started or sent.
 */
void PrintLetterPage(Printers& printers, const QString& title, const std::function<void(Canvas&)>& draw);

/** Prints the list letter with its logo as one job on the program's current printer. */
void PrintListLetter(Printers& printers, const Bitmap& logo, ListLetter letter, const ListLetterValues& v,
                     const Letterhead& head);

/** Adds the page of the list letter to the document: the logo, the letterhead, the texts. */
void DrawListLetterPdf(PdfDocument& doc, const Bitmap& logo, ListLetter letter, const ListLetterValues& v,
                       const Letterhead& head);

// The letters to the member shown on the member screen.

/** One dependant of an amendment letter: its `afhank` row. */
struct LetterDependant
{
    QString ini, sur, idno;
    QDate born; ///< `gebdat`
    QString premium, status;
    QDate statusDate;
};

/** What the welcome and amendment letters take from the member screen (and the dependants from the database). */
struct MemberLetterValues
{
    QString title, initials, surname; ///< `MTitle`, `Ini`, `Sur`
    std::array<QString, 4> postal;    ///< `MAdd1`, `Madd2`, `madd3`, `MCode`
    QString lidno;                    ///< `CurrentMem`
    QString id, gender, plan, status; ///< `Id`, `Gender`, `PolType`, `Status`
    QDate statusDay;
    QString cell, telHome, telWork;
    QString benName, benId, benRel;
    QString payMethod; ///< `PayMeth` as shown
    QDate paidTo;
    QString premium; ///< `TotPrem`
    QString employer1, employer2, payer, payerId, salaryNr;
    QString accName, bankName, branchNr, accNr, accType, bankDay;
    QString amendment;   ///< the amendment text of the letter's box
    QString companyTel;  ///< `inst_tel` as the Welcome panel shows it
    QString slogan;      ///< the edition setting `LetterSlogan`
    std::vector<LetterDependant> dependants;
    QDate today;
};

/** Whole years from born to today, a year counting 365.25 days; empty for no birth date. */
QString AgeInYears(const QDate& born, const QDate& today);

/**
 * The fields of the welcome letter: title, ini, sur, add1 to add4, lidno,
 * today, slogan.
 */
LetterFields WelcomeLetterFields(const MemberLetterValues& v);
/** Every text of the welcome letter below its letterhead. */
std::vector<LetterText> WelcomeLetterTexts(LetterMedium medium);
/** The welcome letter below its logo: the letterhead and the texts. */
void DrawWelcomeLetter(Canvas& canvas, LetterMedium medium, const MemberLetterValues& v, const Letterhead& head);
/** Prints the welcome letter with its logo as one job on the program's current printer. */
void PrintWelcomeLetter(Printers& printers, const Bitmap& logo, const MemberLetterValues& v, const Letterhead& head);
/** Adds the page of the welcome letter to the document. */
void DrawWelcomeLetterPdf(PdfDocument& doc, const Bitmap& logo, const MemberLetterValues& v, const Letterhead& head);

enum class AmendmentLetter { Amendment, QuorelAmend };

/** "Amendment", "Quorel Amend". */
QString AmendmentLetterName(AmendmentLetter letter);

/**
 * The plan as the letter names it: the characters 11 to 20 of the plan and
 * " Plan"; in "Amendment" "1B Luxury Plan" is "Luxury Plan" and the
 * pensioners' plans "C12 Pensioners" and "C24 Pensioners" "Pensioners Plan".
 */
QString AmendmentPlanName(AmendmentLetter letter, const QString& plan);

/**
 * The bottom of the frame round the policy details: 4150 + 100 h, h the
 * dependants (1 for none on "CASH"), 3 more on "Stop Order" or "Debit Order".
 */
int AmendmentFrameBottom(const MemberLetterValues& v);

/**
 * Draws an amendment letter in printer units: its heading (the logo and the
 * letterhead for "Amendment", the picture "quorel1.bmp" and Quorel's own
 * lines for "Quorel Amend"), the frame, the addressee, the policy details
 * and dependants, the payment blocks and the closing lines. heading is the
 * logo or the Quorel picture.
 */
void DrawAmendmentLetter(Canvas& canvas, AmendmentLetter letter, const MemberLetterValues& v, const Letterhead& head,
                         const Bitmap& heading);
/** Prints the amendment letter as one job on the program's current printer. */
void PrintAmendmentLetter(Printers& printers, AmendmentLetter letter, const MemberLetterValues& v,
                          const Letterhead& head, const Bitmap& heading);

} // namespace print
