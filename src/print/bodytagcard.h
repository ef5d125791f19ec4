#pragma once

#include "print/bitmap.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace print {

class Canvas;

/** The picture on a body tag's front, in the program folder. */
inline constexpr char BodyTagPictureFile[] = "body.BMP";

/** The off-screen image a body tag's bar code is drawn on, in screen pixels. */
inline constexpr QSize BodyTagBarImageSize{702, 223};
/** Where that image lies on the tag's back, stretched: (40, 460) to (2200, 600) in printer dots. */
inline constexpr QRect BodyTagBarArea{40, 460, 2200 - 40, 600 - 460};

/**
 * A body tag's front in printer dots: the branch at (40, 30) in Arial 14,
 * the card number as typed at (750, 30) in Arial 26, the picture at its own
 * size at (200, 280).
 */
void DrawBodyTagFront(Canvas& canvas, const QString& branch, const QString& cardNr, const QImage& picture);

/**
 * The tag number's bar code as the screen draws it: a white image of
 * BodyTagBarImageSize at the screen's resolution, the code drawn by
 * BarCodePaint at left 40, top 10, 400 high (the image's lower edge cuts
 * it), in a width of 5000, left aligned.
 */
Bitmap BodyTagBarImage(const QString& tagNumber, int screenDotsPerInch);

/** A body tag's back in printer dots: the card number at (750, 30) in Arial 26, the bar code image stretched into BodyTagBarArea. */
void DrawBodyTagBack(Canvas& canvas, const QString& cardNr, const QImage& barImage);

} // namespace print
