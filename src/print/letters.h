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

/** The printed logo: the bitmap at its own size with its top left at (10, 230). */
void DrawLetterLogo(Canvas& canvas, const Bitmap& logo);
/** The PDF logo: the bitmap registered as "logo2", its lower left at (5, 715) points, 100 x 100 points. */
void PlaceLetterLogo(PdfDocument& doc, const Bitmap& logo);

// Letter texts.

enum class LetterStyle { Regular, Bold, BoldUnderline };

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

} // namespace print
