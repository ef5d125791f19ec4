#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace print {

/** A font as the printing screens choose it: name, size in points, style and turn. */
struct Font
{
    QString name = QStringLiteral("Arial");
    double size = 10; ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    /** Degrees turned counter-clockwise; 270 runs the text downwards the page. */
    int angle = 0;

    friend bool operator==(const Font&, const Font&) = default;
};

/**
 * What every printed thing is drawn on: slips, reports, cards and forms.
 * Coordinates are the back end's device units from the top left (a printer's
 * dots); text is placed by the top left of its first character, as the
 * printing screens were written. Kept to what the screens draw, so that a
 * PDF back end needs only these calls.
 */
class Canvas
{
public:
    virtual ~Canvas() = default;

    /** The font of the text drawn from now on. */
    virtual void setFont(const Font& font) = 0;
    /** Draws text with its top left (before any turn) at (x, y). */
    virtual void textOut(int x, int y, const QString& text) = 0;
    /** A straight line from (x1, y1) to (x2, y2). */
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    /** The width of lines and outlines drawn from now on, in device units (1 until set). */
    virtual void setLineWidth(int width) = 0;
    /** The outline of a rectangle. */
    virtual void rectangle(const QRect& r) = 0;
    /** The rectangle filled white and outlined in the line width: a frame that covers what lies under it. */
    virtual void whiteRectangle(const QRect& r) = 0;
    /** The rectangle filled black, no wider than it (x to x + width, exclusive): the bars of a bar code. */
    virtual void fillRect(const QRect& r) = 0;
    /** A picture stretched into the rectangle. */
    virtual void stretchDraw(const QRect& r, const QImage& image) = 0;
    /** A picture at its own size (one pixel a device unit) with its top left at (x, y). */
    virtual void draw(int x, int y, const QImage& image) { stretchDraw(QRect(QPoint(x, y), image.size()), image); }
    /** The page's width and height in device units; empty where the back end has no page. */
    virtual QSize pageSize() const { return {}; }
    /** The device's horizontal resolution in dots an inch. */
    virtual int dotsPerInchX() const = 0;
    /** Ends the page and starts a new one. */
    virtual void newPage() = 0;
};

} // namespace print
