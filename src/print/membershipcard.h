#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace print {

class Canvas;
class Printers;

/** The two card designs: the general one, and the Aurelon card of the Quellmar branch. */
enum class CardLayout { General, Quellmar };

/** The background bitmaps of a card front, in the program folder. */
inline constexpr char CardFrontFile[] = "card1.BMP";
inline constexpr char QuellmarCardFrontFile[] = "card2.BMP";
/** The logo on the back of a membership card, in the program folder. */
inline constexpr char CardBackLogoFile[] = "logo.bmp";

/** What a membership card's front says. */
struct CardFront
{
    QString name;      ///< title or first name, initials and surname
    QString idNumber;
    QString member;    ///< the member number
    QString inception; ///< the date of the member's status, "dd/mm/yyyy"
    QString tel;       ///< the member's branch
    QString fax;
    QString company;   ///< the company name (the general layout's; the Quellmar card names Aurelon)
};

/**
 * A membership card's front in printer dots: the background at (20, 20) at
 * its own size, the member's particulars beside it, the branch's numbers
 * and the company underneath; every text bold.
 */
void DrawCardFront(Canvas& canvas, CardLayout layout, const QImage& background, const CardFront& front);

/** The text a membership card's bar code holds: "P" and the member number, as a scanner gives it back. */
QString CardBarCodeText(const QString& member);

/**
 * A membership card's back in printer dots: the member number's bar code
 * at (150, 40), 150 dots high, the provider and underwriter lines and the
 * logo; the Quellmar logo lies at reportSpacing x 30 - 20 from the top.
 */
void DrawCardBack(Canvas& canvas, CardLayout layout, const QString& member, const QImage& logo, int reportSpacing);

/** The background bitmap of a representative card's front, in the program folder. */
inline constexpr char RepCardFrontFile[] = "card1.bmp";

/** What a representative card says. */
struct RepCard
{
    QString company;      ///< the company name of the member screen's Home tab
    QString installation; ///< the installation's company name
    QString tel, fax;     ///< the installation's
    QString name, idNumber;
    bool underSupervision = false;
};

/** The FAIS line of a representative card: under supervision, or qualified ("Representetive" as the card has it). */
QString RepCardFaisLine(const QString& installation, bool underSupervision);

/**
 * A representative card's front in printer dots: the background at
 * (10, 10) at its own size, the company and its numbers, the photo
 * stretched into (650, 140)-(1100, 440) unless it is null (shrunk in
 * proportion to end inside the card), the representative's name and
 * identity number and the FAIS line at (60, 520), broken into lines 45
 * dots apart where the card's width needs it, the last at 520; every text "times" 10 bold.
 */
void DrawRepCardFront(Canvas& canvas, const QImage& background, const QImage& photo, const RepCard& card);

/** A representative card's back: the provider line at (90, 520). */
void DrawRepCardBack(Canvas& canvas);

/**
 * One side of a card as one job on the program's current printer, on a
 * card page (CardPage), drawn by draw. Throws PrintError when there is no
 * current printer or the job fails.
 */
void PrintCardSide(Printers& printers, const QString& title, const std::function<void(Canvas&)>& draw);

} // namespace print
