/*
 * Draws both sides of membership and representative cards at fixed dot positions and prints one
 * side at a time. The drawing functions only paint on the canvas they are given; PrintCardSide
 * opens the job and calls such a function back with the job's canvas. Nothing is kept between
 * calls, as layout, texts and pictures arrive as arguments. Only the representative card's front
 * is fitted to the card's width, in its photo and its FAIS line.
 */
#include "print/membershipcard.h"

#include "print/canvas.h"
#include "print/code39.h"
#include "print/pagejobs.h"
#include "print/printers.h"
#include "print/printqueues.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace print {

namespace {

/** The card's width in its dots. */
int cardWidthDots() { return int(CardPage.widthMm / 25.4 * CardPage.dotsPerInch); }

/** The width of the text in the font at the card's dots an inch, as the card printer's driver lays it out. */
double cardTextWidth(const Font& font, const QString& text)
{
    // Point sizes turn into dots through the resolution of the device measured on, so this
    // one-pixel image is never drawn on and only carries the card's. Qt keeps it in whole dots a
    // metre: 300 an inch would be 11811.02, rounded to 11811.
    QImage device(1, 1, QImage::Format_Mono);
    const int dotsPerMetre = int(CardPage.dotsPerInch / 0.0254 + 0.5);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    QFont f(font.name);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    return QFontMetricsF(f, &device).horizontalAdvance(text);
}

Font cardFont(const char* name, double size)
{
    Font f;
    f.name = QString::fromLatin1(name);
    f.size = size;
    f.bold = true;
    return f;
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

void DrawCardFront(Canvas& canvas, CardLayout layout, const QImage& background, const CardFront& front)
{
    const bool quellmar = layout == CardLayout::Quellmar;
    canvas.draw(20, 20, background);
    canvas.setFont(cardFont(quellmar ? "times" : "Arial", 8));
    canvas.textOut(400, 75, front.name);
    canvas.textOut(400, 120, QStringLiteral("I.D. No   : ") + front.idNumber);
    canvas.textOut(400, 165, QStringLiteral("Membership No   : ") + front.member);
    canvas.textOut(400, 210, QStringLiteral("Inception Date   : ") + front.inception);
    canvas.setFont(cardFont("times", 10));
    canvas.textOut(20, 375, QStringLiteral(" Tel : ") + front.tel);
    canvas.textOut(20, 420, QStringLiteral(" Fax : ") + front.fax);
    canvas.setFont(cardFont("times", 12));
    canvas.textOut(50, 570, quellmar ? spaces(15) + QStringLiteral("AURELON") : spaces(9) + front.company);
}

QString CardBarCodeText(const QString& member)
{
    return QLatin1Char('P') + member;
}

void DrawCardBack(Canvas& canvas, CardLayout layout, const QString& member, const QImage& logo, int reportSpacing)
{
    const bool quellmar = layout == CardLayout::Quellmar;
    BarCodePaint(CardBarCodeText(member), canvas, 150, 40, 6000, 150, int(BarAlign::Left));
    const QString provider = QStringLiteral("Authorised Financial Services Provider");
    canvas.setFont(cardFont("Arial", 8));
    if (quellmar)
        canvas.textOut(150, 338, spaces(6) + provider);
    else
        canvas.textOut(150, 390, spaces(7) + provider);
    canvas.setFont(cardFont("Arial", 10));
    canvas.textOut(200, 570, QStringLiteral("Underwritten by BRANNOCK"));
    // A reportSpacing of 16 puts the Quellmar logo at 16 x 30 - 20 = 460, the general card's fixed
    // place.
    canvas.draw(200, quellmar ? reportSpacing * 30 - 20 : 460, logo);
}

QString RepCardFaisLine(const QString& installation, bool underSupervision)
{
    return underSupervision ? QStringLiteral("FAIS Representative Under Supervision for ") + installation
                            : QStringLiteral("Qualified FAIS Representetive for ") + installation + QStringLiteral(" Group");
}

void DrawRepCardFront(Canvas& canvas, const QImage& background, const QImage& photo, const RepCard& card)
{
    canvas.draw(10, 10, background);
    canvas.setFont(cardFont("times", 10));
    canvas.textOut(240, 15, card.company);
    canvas.textOut(260, 60, QStringLiteral("Tel : ") + card.tel);
    canvas.textOut(260, 105, QStringLiteral("Fax : ") + card.fax);
    // The photo's place, (650, 140) to (1100, 440), runs past the card's
    // 1011 dots: it shrinks, keeping its proportions, to end inside the card.
    constexpr int PhotoLeft = 650, PhotoTop = 140, PhotoWidth = 1100 - 650, PhotoHeight = 440 - 140, Margin = 10;
    // On 1011 dots, 1011 - 10 - 650 = 351 are left of the 450 wanted: the scale is 0.78 and the
    // photo about 351 by 234. The cap of 1.0 keeps a wider card from enlarging it.
    const double scale = std::min(1.0, double(cardWidthDots() - Margin - PhotoLeft) / PhotoWidth);
    if (!photo.isNull())
        canvas.stretchDraw(QRect(PhotoLeft, PhotoTop, int(PhotoWidth * scale), int(PhotoHeight * scale)), photo);
    canvas.textOut(30, 280, QStringLiteral("Name  : ") + card.name);
    canvas.textOut(30, 325, QStringLiteral("Id No : ") + card.idNumber);
    // The FAIS line at (60, 520), on as many lines as the card's width
    // needs; the last stays at 520, the others above it, since the card's
    // printable area ends a little below.
    constexpr int FaisLeft = 60, FaisTop = 520, FaisLine = 45;
    // Must match the font last set on the canvas: words are measured in this one but drawn in that
    // one.
    const Font font = cardFont("times", 10);
    const double room = cardWidthDots() - Margin - FaisLeft;
    QStringList lines{QString()};
    for (const QString& word : RepCardFaisLine(card.installation, card.underSupervision).split(QLatin1Char(' '))) {
        // Fetched anew for each word, since appending a line may move the list's strings. A word
        // wider than the room, 1011 - 10 - 60 = 941 dots, stays whole on a line of its own, as
        // only a line that already holds text is broken.
        QString& line = lines.back();
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && cardTextWidth(font, longer) > room)
            lines << word;
        else
            line = longer;
    }
    // Three lines start at 520 - 45 x 2 = 430 and go on at 475 and 520; a single line sits at 520.
    int y = FaisTop - FaisLine * int(lines.size() - 1);
    for (const QString& line : lines) {
        canvas.textOut(FaisLeft, y, line);
        y += FaisLine;
    }
}

void DrawRepCardBack(Canvas& canvas)
{
    canvas.setFont(cardFont("times", 10));
    canvas.textOut(90, 520, QStringLiteral("Authorized Financial Service Provider"));
}

// draw has run by the time this returns, so it may refer to the caller's local variables.
void PrintCardSide(Printers& printers, const QString& title, const std::function<void(Canvas&)>& draw)
{
    PrintPage(printers, title, CardPage, draw);
}

} // namespace print
