/*
 * Draws small labelled pictures in memory and saves them as BMP files. The rows of three tables
 * give file names, lettering and colours; the save() template passes a row to the draw() overload
 * for its type and stores the image under the row's name. write() and writeDocumentLogo() replace
 * what is there, while writeMissing() hands save() a Written, which makes it keep existing files
 * and count both outcomes. The first file that cannot be written throws, and those saved before it
 * stay on disk.
 */
#include "gui/glyphset.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace gui::glyphset {

namespace {

enum class Shape { Circle, Square, Diamond, Rounded };

struct Glyph
{
    const char* file;
    const char* letter;
    // Plain 0xRRGGBB: QColor::fromRgb() ignores the missing alpha and gives an opaque colour.
    QRgb colour;
    Shape shape;
};

constexpr Glyph Glyphs[] = {
    {"5.bmp", "M", 0x2E7D32, Shape::Circle},      {"repo7.bmp", "R", 0x1565C0, Shape::Square},
    {"secu2.bmp", "S", 0xC62828, Shape::Diamond}, {"cal1.bmp", "T", 0x6A1B9A, Shape::Rounded},
    {"gofun.bmp", "F", 0x37474F, Shape::Square},  {"tomb3.bmp", "T", 0x5D4037, Shape::Rounded},
    {"bod2.bmp", "B", 0x00838F, Shape::Circle},   {"asset1.bmp", "A", 0xEF6C00, Shape::Diamond},
    {"sale1.bmp", "S", 0x2E7D32, Shape::Rounded}, {"stock1.bmp", "K", 0x283593, Shape::Square},
    {"ord1.bmp", "O", 0xAD1457, Shape::Circle},   {"help1.bmp", "?", 0x0277BD, Shape::Circle},
    {"exit1.bmp", "X", 0xB71C1C, Shape::Square},
};

constexpr int Size = 32;

QImage draw(const Glyph& g)
{
    // A new QImage holds undefined pixels, so the whole area is filled before the shape is drawn
    // over its middle.
    QImage img(Size, Size, QImage::Format_RGB32);
    img.fill(QColor(0xF0, 0xF0, 0xF0)); // the button face the bitmaps sit on
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgb(g.colour);
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(140), 1.5));
    // The box runs from 3 to 29 both ways, which leaves room for the outline: a pen 1.5 wide
    // reaches 0.75 beyond the edge.
    const QRectF r(3, 3, Size - 6, Size - 6);
    switch (g.shape) {
    case Shape::Circle:
        p.drawEllipse(r);
        break;
    case Shape::Square:
        p.drawRect(r);
        break;
    case Shape::Rounded:
        p.drawRoundedRect(r, 7, 7);
        break;
    // The diamond does not use r: its corners lie at (16,1), (31,16), (16,31) and (1,16), closer
    // to the picture's edge than the other shapes.
    case Shape::Diamond: {
        QPainterPath path;
        path.moveTo(Size / 2.0, 1);
        path.lineTo(Size - 1, Size / 2.0);
        path.lineTo(Size / 2.0, Size - 1);
        path.lineTo(1, Size / 2.0);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    }
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, Size, Size), Qt::AlignCenter, QString::fromLatin1(g.letter));
    return img;
}

// The other pictures a program folder holds: the marks the dependants grid
// draws over a deceased or cancelled dependant, the slip's logo, the
// letters' logo and heading, the card and body tag pictures, the cancelled
// receipt mark and the editions' logos.
struct Picture
{
    const char* file;
    const char* text;
    QRgb colour;
    int width, height;
    // White unless a row names another colour; the rows below all leave it out.
    QRgb ink = 0xFFFFFF;
};

constexpr Picture Pictures[] = {
    {"DECEASED.BMP", "DECEASED", 0x424242, 96, 20},
    {"cANCELLED.BMP", "CANCELLED", 0xC62828, 96, 20},
    {"tarvik.BMP", "BRANNOCK", 0x1B3A5C, 160, 40},
    {"logo1.bmp", "V", 0x0D47A1, 90, 140},
    {"test15.BMP", "BRANNOCK", 0x1B3A5C, 300, 90},
    {"quorel1.bmp", "QUOREL", 0x4E342E, 400, 80},
    {"canrec.BMP", "X", 0xC62828, 16, 16},
    // Printed under the card's own text: pale, so that the text stays readable.
    {"card1.BMP", "", 0xE3F2FD, 640, 400},
    {"card2.BMP", "", 0xFFF8E1, 640, 400},
    {"logo.bmp", "V", 0x0D47A1, 120, 120},
    {"body.BMP", "BODY", 0x37474F, 200, 80},
    {"tarvik-hands.bmp", "TARVIK", 0x1565C0, 120, 120},
    {"m.bmp", "M", 0x2E7D32, 120, 120},
    {"KDV.bmp", "KDV", 0x6A1B9A, 120, 120},
    // The lowering machine drawn on its inspection form, for the damages to be marked on.
    {"lower.BMP", "LOWERING MACHINE", 0x546E7A, 480, 240},
};

QImage draw(const Picture& pic)
{
    QImage img(pic.width, pic.height, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(pic.colour));
    QPainter p(&img);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    // A word wider than its picture is drawn smaller, so that it shows whole.
    const QString text = QString::fromLatin1(pic.text);
    // Starts at 60% of the height and goes down a pixel at a time until the word takes at most 90%
    // of the width: a 96 by 20 picture starts at 12 and allows 86 pixels. At 7 the loop ends
    // whether the word fits or not. An empty text fits at once.
    for (int size = pic.height * 6 / 10; size > 6; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(text) <= pic.width * 9 / 10)
            break;
    }
    p.setFont(f);
    p.setPen(QColor::fromRgb(pic.ink));
    p.drawText(QRectF(0, 0, pic.width, pic.height), Qt::AlignCenter, text);
    return img;
}

// missingOnly is both the switch and the counter: null replaces the file and counts nothing.
template <class Item>
void save(const QString& folder, const Item& item, Written* missingOnly = nullptr)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(item.file));
    // Only the name is tested, not the content.
    if (missingOnly && QFileInfo::exists(path)) {
        ++missingOnly->kept;
        return;
    }
    if (!draw(item).save(path, "BMP"))
        throw std::runtime_error(("cannot write " + path).toStdString());
    if (missingOnly)
        ++missingOnly->made;
}

// "logo1.bmp" is also in Pictures, at 90 by 140 instead of 96 by 120, so in a shared folder the
// table saved last wins with replacing, and the first with writeMissing().
const Picture DocumentLogos[] = {{"logo1.bmp", "V", 0x0D47A1, 96, 120}, {"tarvik-blue.bmp", "TARVIK", 0x1565C0, 350, 90}};

} // namespace

void write(const QString& folder)
{
    // The result is not tested here: if the folder cannot be made, the first save() throws.
    QDir().mkpath(folder);
    for (const Glyph& g : Glyphs)
        save(folder, g);
    for (const Picture& pic : Pictures)
        save(folder, pic);
}

void writeDocumentLogo(const QString& folder)
{
    QDir().mkpath(folder);
    for (const Picture& pic : DocumentLogos)
        save(folder, pic);
}

Written writeMissing(const QString& folder, const QString& logoFolder)
{
    Written w;
    QDir().mkpath(folder);
    for (const Glyph& g : Glyphs)
        save(folder, g, &w);
    for (const Picture& pic : Pictures)
        save(folder, pic, &w);
    // An empty name must be skipped, as QDir takes it for the current directory.
    if (!logoFolder.isEmpty()) {
        QDir().mkpath(logoFolder);
        for (const Picture& pic : DocumentLogos)
            save(logoFolder, pic, &w);
    }
    return w;
}

} // namespace gui::glyphset
