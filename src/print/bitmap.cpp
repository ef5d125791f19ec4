/*
 * Draws text, lines, boxes and pictures on a 24-bit image in memory and converts that image to and
 * from BMP bytes and files. Colours are numbers with red in the high byte, while the pixels lie in
 * memory as blue, green, red, and the pixel code converts between the two. Single-pixel writes are
 * clipped by hand; text, plain lines and pictures go through a short-lived QPainter. DrawInkLine
 * blends a smooth line straight into the pixel rows. BitmapCanvas passes its calls on to the
 * bitmap with its own font, line width and black ink.
 */
#include "print/bitmap.h"

#include "print/printerror.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace print {

// Replaces four font names, compared without regard to case, by families that stand in for them.
// Any other name passes through unchanged and is left to Qt's own font matching.
QString fontFamilyFor(const QString& name)
{
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    if (name.compare(QLatin1String("times"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return name;
}

int fontPixels(double points)
{
    // One point is 1/72 inch and the bitmap counts 96 pixels to the inch, with halves rounded up:
    // 9 points give 12 pixels, and 10 points give 13.33, so 13.
    return int(std::floor(points * 96.0 / 72.0 + 0.5));
}

namespace {

QFont bitmapFont(const Font& font)
{
    QFont f(fontFamilyFor(font.name));
    // Qt accepts only pixel sizes above 0, so a tiny or zero size is raised to 1.
    f.setPixelSize(std::max(1, fontPixels(font.size)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Subpixel smoothing would leave coloured fringes round the letters in the stored picture.
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    return f;
}

QColor qcolour(Rgb c)
{
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

// Writes the lowest byte first, as BMP wants its header numbers: 54 in four bytes becomes 36 00 00
// 00 in hexadecimal. The array must already be long enough.
void putLe(QByteArray& b, qsizetype at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

// Negative sizes count as 0, and a size of 0 either way gives a null image, which the painter
// methods test for. The fill is needed because QImage leaves new pixels uninitialised.
Bitmap::Bitmap(int width, int height) : m_image(std::max(width, 0), std::max(height, 0), QImage::Format_BGR888)
{
    m_image.fill(Qt::black);
}

Rgb Bitmap::pixel(int x, int y) const
{
    // Outside the image the answer is 0, the same value as a black pixel, so a caller cannot tell
    // the two apart.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return 0;
    const uchar* p = m_image.constScanLine(y) + x * 3;
    return (Rgb(p[2]) << 16) | (Rgb(p[1]) << 8) | p[0];
}

void Bitmap::setPixel(int x, int y, Rgb colour)
{
    // Points outside are dropped silently, which lets shapes run over the edge without a check in
    // each caller.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    uchar* p = m_image.scanLine(y) + x * 3;
    p[0] = uchar(colour & 0xFF);
    p[1] = uchar((colour >> 8) & 0xFF);
    p[2] = uchar((colour >> 16) & 0xFF);
}

void Bitmap::fill(Rgb colour)
{
    m_image.fill(qcolour(colour));
}

void Bitmap::rectangle(const QRect& r, Rgb pen, Rgb brush)
{
    // The toolkit's rectangle runs from (left, top) to (right - 1, bottom - 1)
    // of the corners it is given; QRect's right() is already that last pixel.
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    if (rr < l || b < t)
        return;
    // The border pixels lie inside r and take the pen; the rest take the brush. A box one or two
    // pixels wide or high is all pen.
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= rr; ++x)
            setPixel(x, y, (y == t || y == b || x == l || x == rr) ? pen : brush);
}

void Bitmap::textOut(int x, int y, const QString& text, const Font& font, Rgb colour)
{
    if (isNull())
        return;
    QPainter p(&m_image);
    const QFont f = bitmapFont(font);
    p.setFont(f);
    p.setPen(qcolour(colour));
    // QPainter places text by its baseline, whereas y here is the top of the line, so the font's
    // ascent is added.
    p.drawText(x, y + QFontMetrics(f).ascent(), text);
}

int Bitmap::textWidth(const QString& text, const Font& font)
{
    // Uses the same font set-up as the drawing methods, so the measured width fits the text they
    // draw.
    return QFontMetrics(bitmapFont(font)).horizontalAdvance(text);
}

void Bitmap::drawCentred(const QRect& r, const QString& text, const Font& font, Rgb colour)
{
    if (isNull())
        return;
    QPainter p(&m_image);
    p.setFont(bitmapFont(font));
    p.setPen(qcolour(colour));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void Bitmap::line(int x1, int y1, int x2, int y2, Rgb colour, int width)
{
    if (isNull())
        return;
    QPainter p(&m_image);
    p.setPen(QPen(qcolour(colour), width));
    p.drawLine(x1, y1, x2, y2);
}

void Bitmap::stretchDraw(const QRect& r, const QImage& picture)
{
    if (isNull())
        return;
    QPainter p(&m_image);
    p.drawImage(r, picture);
}

QByteArray Bitmap::toBmp() const
{
    const int w = width(), h = height();
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15 +
    // 3) & ~3 = 16.
    const qsizetype stride = (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    const qsizetype size = 54 + stride * h;
    // Starting from zeros covers the header fields not set below and the padding at the end of
    // each row.
    QByteArray b(size, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe(b, 2, std::uint32_t(size), 4);
    putLe(b, 10, 54, 4);
    putLe(b, 14, 40, 4);
    putLe(b, 18, std::uint32_t(w), 4);
    // A positive height tells readers that the bottom row comes first, which the copying loop
    // below relies on.
    putLe(b, 22, std::uint32_t(h), 4);
    putLe(b, 26, 1, 2);
    putLe(b, 28, 24, 2);
    putLe(b, 34, std::uint32_t(stride * h), 4);
    putLe(b, 38, 3780, 4); // 96 dpi
    putLe(b, 42, 3780, 4);
    char* out = b.data() + 54;
    for (int y = 0; y < h; ++y) // rows from the bottom, as BMP keeps them
        std::copy_n(reinterpret_cast<const char*>(m_image.constScanLine(h - 1 - y)), qsizetype(w) * 3,
                    out + stride * y);
    return b;
}

Bitmap Bitmap::fromBmp(const QByteArray& bytes)
{
    QImage img;
    if (!img.loadFromData(bytes, "BMP"))
        throw PrintError(QStringLiteral("Bitmap image is not valid"));
    Bitmap b;
    // The file may hold another depth or a palette. The pixel methods assume three bytes per pixel
    // in blue, green, red order, so the image has to be converted before use.
    b.m_image = img.convertToFormat(QImage::Format_BGR888);
    return b;
}

void Bitmap::save(const QString& path) const
{
    QFile f(path);
    // The flush pushes out what QFile still buffers, so that a late write error is reported here
    // and not lost when the file closes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(toBmp()) < 0 || !f.flush())
        throw PrintError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, f.errorString()));
}

Bitmap Bitmap::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw PrintError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    return fromBmp(f.readAll());
}

// Xiaolin Wu's line, step for step as the pad's ink has always been drawn.

namespace {

/** Rounds to the nearest integer, halves to the even neighbour. */
double nearestEven(double v)
{
    const double f = std::floor(v);
    const double d = v - f;
    if (d > 0.5)
        return f + 1;
    if (d < 0.5)
        return f;
    // An exact half goes to the even side: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

/** The fraction towards zero: v minus its integer part. */
double fracOf(double v)
{
    return v - std::trunc(v);
}

double rfracOf(double v)
{
    return 1.0 - fracOf(v);
}

// Blends single points into the bitmap it refers to, which must outlive it. For a steep line the
// caller works with x and y exchanged, and plot() exchanges them back.
struct InkPlotter
{
    Bitmap& canvas;
    Rgb colour;
    bool steep;

    void plot(double x, double y, double c) const
    {
        const double px = nearestEven(steep ? y : x), py = nearestEven(steep ? x : y);
        // The test is made on the doubles, before the conversion to int, so far-off coordinates
        // never reach the pointer arithmetic.
        if (px < 0 || py < 0 || px >= canvas.width() || py >= canvas.height())
            return;
        unsigned char* p = canvas.row(int(py)) + int(px) * 3;
        const unsigned char ink[3] = {uchar(colour & 0xFF), uchar((colour >> 8) & 0xFF), uchar((colour >> 16) & 0xFF)};
        for (int i = 0; i < 3; ++i) {
            // c is the ink's share, from 0 to 1. Black at 0.5 over white gives 127.5, which rounds
            // to the even 128.
            const double v = nearestEven(p[i] * (1.0 - c) + ink[i] * c);
            p[i] = uchar(std::clamp(v, 0.0, 255.0));
        }
    }
};

} // namespace

// Steps along the longer axis and shares the ink at each step between the two pixels either side
// of the exact line, by their distance from it. Steep lines have their axes exchanged first, so
// the step is one pixel and the slope stays within -1 to 1.
void DrawInkLine(Bitmap& canvas, Rgb colour, double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1, dy = y2 - y1;
    const bool steep = std::fabs(dy) > std::fabs(dx);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
        std::swap(dx, dy);
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // dx is the longer extent by now, so it is 0 only when both ends coincide. Swapping the ends
    // above does not matter here, as dx and dy would both change sign and the quotient stays the
    // same.
    const double gradient = dx == 0 ? 0.0 : dy / dx;
    const InkPlotter ink{canvas, colour, steep};

    double xe = nearestEven(x1);
    double ye = y1 + gradient * (xe - x1);
    // The end pixel is inked only for the part of its width the line covers. A start at 10.25
    // falls in pixel 10, which reaches to 10.5, so the gap is 1 - 0.75 = 0.25.
    double gap = rfracOf(x1 + 0.5);
    ink.plot(xe, std::floor(ye), rfracOf(ye) * gap);
    ink.plot(xe, std::floor(ye) + 1, fracOf(ye) * gap);
    double y = ye + gradient;
    const double xStart = xe;

    xe = nearestEven(x2);
    ye = y2 + gradient * (xe - x2);
    gap = fracOf(x2 + 0.5);
    ink.plot(xe, std::floor(ye), rfracOf(ye) * gap);
    ink.plot(xe, std::floor(ye) + 1, fracOf(ye) * gap);
    const double xEnd = xe;

    // The end pixels are left out because they are already blended, and a second pass would darken
    // them. From (0,0) to (4,2) the slope is 0.5: x = 1 shares its ink equally between rows 0 and
    // 1, and x = 2 puts it all on row 1.
    for (double x = xStart + 1; x <= xEnd - 1; x += 1) {
        ink.plot(x, std::floor(y), rfracOf(y));
        ink.plot(x, std::floor(y) + 1, fracOf(y));
        y += gradient;
    }
}

void BitmapCanvas::textOut(int x, int y, const QString& text)
{
    m_bitmap.textOut(x, y, text, m_font, 0x000000);
}

void BitmapCanvas::line(int x1, int y1, int x2, int y2)
{
    m_bitmap.line(x1, y1, x2, y2, 0x000000, m_lineWidth);
}

void BitmapCanvas::rectangle(const QRect& r)
{
    // A wider outline grows inwards, ring by ring.
    const Rgb black = 0x000000;
    // A line width of 0 still draws one ring. A box 3 pixels wide with a line width of 3 gets
    // rings of width 3 and 1, then stops, as the next would have no width.
    for (int ring = 0; ring < std::max(1, m_lineWidth); ++ring) {
        const QRect o = r.adjusted(ring, ring, -ring, -ring);
        if (o.width() <= 0 || o.height() <= 0)
            break;
        for (int x = o.left(); x <= o.right(); ++x) {
            m_bitmap.setPixel(x, o.top(), black);
            m_bitmap.setPixel(x, o.bottom(), black);
        }
        for (int y = o.top(); y <= o.bottom(); ++y) {
            m_bitmap.setPixel(o.left(), y, black);
            m_bitmap.setPixel(o.right(), y, black);
        }
    }
}

void BitmapCanvas::whiteRectangle(const QRect& r)
{
    const QRect in = r.intersected(QRect(0, 0, m_bitmap.width(), m_bitmap.height()));
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            m_bitmap.setPixel(x, y, 0xFFFFFF);
    // The outline comes after the white, which covers its pixels too. It takes the full r and not
    // the clipped part, so a side beyond the bitmap stays undrawn instead of appearing along the
    // bitmap's edge.
    rectangle(r);
}

void BitmapCanvas::fillRect(const QRect& r)
{
    // What lies beyond the bitmap is not drawn: a bar may reach past its lower edge.
    const QRect in = r.intersected(QRect(0, 0, m_bitmap.width(), m_bitmap.height()));
    // When r misses the bitmap altogether, the intersection is empty, its bottom lies above its
    // top, and the loops do not run.
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            m_bitmap.setPixel(x, y, 0x000000);
}

void BitmapCanvas::stretchDraw(const QRect& r, const QImage& image)
{
    m_bitmap.stretchDraw(r, image);
}

} // namespace print
