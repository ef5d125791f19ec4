/*
 * Draws the two sides of a body tag. The back takes two steps: the bar code goes on an off-screen
 * bitmap first, and that image is then stretched into its area in printer dots.
 */
#include "print/bodytagcard.h"

#include "print/canvas.h"
#include "print/code39.h"

namespace print {

namespace {

constexpr char TagFontName[] = "Arial";
constexpr Rgb White = 0xFFFFFF;

Font tagFont(double size)
{
    Font f;
    f.name = QString::fromLatin1(TagFontName);
    f.size = size;
    return f;
}

void cardNumber(Canvas& canvas, const QString& cardNr)
{
    canvas.setFont(tagFont(26));
    canvas.textOut(750, 30, cardNr);
}

} // namespace

void DrawBodyTagFront(Canvas& canvas, const QString& branch, const QString& cardNr, const QImage& picture)
{
    canvas.setFont(tagFont(14));
    canvas.textOut(40, 30, branch);
    cardNumber(canvas, cardNr);
    canvas.draw(200, 280, picture);
}

Bitmap BodyTagBarImage(const QString& tagNumber, int screenDotsPerInch)
{
    Bitmap image(BodyTagBarImageSize.width(), BodyTagBarImageSize.height());
    // A new bitmap is black and so are the bars, so without this fill no bar would show.
    image.fill(White);
    BitmapCanvas canvas(image, screenDotsPerInch);
    // The limit of 5000 lies far beyond the 702-pixel image, so a code of up to that width is cut
    // at the image's right edge, not dropped.
    BarCodePaint(tagNumber, canvas, 40, 10, 5000, 400, int(BarAlign::Left));
    return image;
}

void DrawBodyTagBack(Canvas& canvas, const QString& cardNr, const QImage& barImage)
{
    cardNumber(canvas, cardNr);
    canvas.stretchDraw(BodyTagBarArea, barImage);
}

} // namespace print
