#pragma once

#include "print/canvas.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>

namespace print {

/** A colour as 0xRRGGBB. */
using Rgb = std::uint32_t;

/**
 * The family that stands in for a font the screens name: "Courier New" is
 * drawn as Liberation Mono, "Arial" as Liberation Sans, "Tahoma" as DejaVu
 * Sans, "times" (the letters) as Liberation Serif; any other name as itself.
 */
QString fontFamilyFor(const QString& name);

/** The pixel height of a font of this many points on a 96-dpi screen (the toolkit's rounding). */
int fontPixels(double points);

/**
 * A bitmap of 24 bits a pixel, drawn pixel for pixel as the toolkit's canvas
 * draws: pad pages and signatures. Coordinates are pixels from the top left;
 * what falls outside the bitmap is not drawn. Fonts are sized for a 96-dpi
 * screen.
 */
class Bitmap
{
public:
    /** No pixels. */
    Bitmap() = default;
    /** width x height pixels, all black (as a new bitmap of the toolkit). */
    Bitmap(int width, int height);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    bool isNull() const { return m_image.isNull(); }

    Rgb pixel(int x, int y) const;
    /** Sets a pixel; one outside the bitmap is left alone. */
    void setPixel(int x, int y, Rgb colour);
    /** The bytes of a pixel's row, blue, green, red for each pixel; for routines that blend pixel by pixel. */
    unsigned char* row(int y) { return m_image.scanLine(y); }

    /** Fills the whole bitmap. */
    void fill(Rgb colour);
    /**
     * The toolkit's rectangle: the outline one pixel wide in pen along the
     * inside of r (right and bottom edges excluded, as the toolkit's), the
     * inside filled with brush.
     */
    void rectangle(const QRect& r, Rgb pen, Rgb brush);
    /** Text with the top left of its first character at (x, y). */
    void textOut(int x, int y, const QString& text, const Font& font, Rgb colour);
    /** How wide textOut draws the text in this font, in pixels. */
    static int textWidth(const QString& text, const Font& font);
    /** A caption on one line centred across and down r. */
    void drawCentred(const QRect& r, const QString& text, const Font& font, Rgb colour);
    /** A line one pixel wide (or width pixels), both end points drawn. */
    void line(int x1, int y1, int x2, int y2, Rgb colour, int width = 1);
    /** A picture stretched into r. */
    void stretchDraw(const QRect& r, const QImage& picture);

    /** The bitmap as a 24-bit BMP file. */
    QByteArray toBmp() const;
    /** A bitmap from a BMP file's bytes; PrintError when they are not a bitmap. */
    static Bitmap fromBmp(const QByteArray& bytes);
    /** Saves a 24-bit BMP file at a local path; PrintError when it cannot be written. */
    void save(const QString& path) const;
    /** Loads a BMP file from a local path; PrintError when it is missing or not a bitmap. */
    static Bitmap load(const QString& path);

    /** The pixels, for showing them. */
    const QImage& image() const { return m_image; }

    friend bool operator==(const Bitmap& a, const Bitmap& b) { return a.m_image == b.m_image; }

private:
    QImage m_image; // Format_BGR888: each row is a BMP row already
};

/**
 * Xiaolin Wu's anti-aliased line from (x1, y1) to (x2, y2), blended into the
 * pixels already on the bitmap in colour: each channel becomes
 * Nearest(old (1 - c) + ink c) for the pixel's intensity c. Nearest rounds
 * halves to the even neighbour. Pixels outside the bitmap stay as they are.
 */
void DrawInkLine(Bitmap& canvas, Rgb colour, double x1, double y1, double x2, double y2);

/**
 * A canvas that draws on a bitmap in its pixels, text in black. Lines and
 * outlines are one pixel wide unless a line width is set. The bitmap counts as a screen of
 * 96 dots an inch unless another resolution is given (its text stays sized
 * for 96).
 */
class BitmapCanvas final : public Canvas
{
public:
    explicit BitmapCanvas(Bitmap& bitmap, int dotsPerInch = 96) : m_bitmap(bitmap), m_dotsPerInch(dotsPerInch) {}

    void setFont(const Font& font) override { m_font = font; }
    void textOut(int x, int y, const QString& text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void setLineWidth(int width) override { m_lineWidth = width; }
    void rectangle(const QRect& r) override;
    void whiteRectangle(const QRect& r) override;
    void fillRect(const QRect& r) override;
    int dotsPerInchX() const override { return m_dotsPerInch; }
    void stretchDraw(const QRect& r, const QImage& image) override;
    /** A bitmap has one page: nothing happens. */
    void newPage() override {}

private:
    Bitmap& m_bitmap;
    int m_dotsPerInch;
    Font m_font;
    int m_lineWidth = 1;
};

} // namespace print
