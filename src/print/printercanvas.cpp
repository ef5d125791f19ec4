/*
 * Draws a print job through one QPainter that stays open on the device from the constructor until
 * end() or the destructor. setFont leaves a font and an angle for the textOut calls after it, and
 * setLineWidth a pen for later lines and rectangles. A device that cannot start, turn a page or
 * finish raises PrintError, except in the destructor, which ends quietly.
 */
#include "print/printercanvas.h"

#include "print/bitmap.h"
#include "print/printerror.h"
#include "platform/oneline.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPen>

namespace print {

PrinterCanvas::PrinterCanvas(QPagedPaintDevice& device)
    : m_device(device)
{
    if (!m_painter.begin(&device))
        throw PrintError(QStringLiteral("Printer is not currently printing."));
    m_painter.setPen(Qt::black);
}

PrinterCanvas::~PrinterCanvas()
{
    // Still active only when end() did not finish the painting; the result is dropped here, so
    // failures are reported through end() alone.
    if (m_painter.isActive())
        m_painter.end();
}

void PrinterCanvas::setFont(const Font& font)
{
    QFont f(fontFamilyFor(font.name));
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    m_painter.setFont(f);
    m_angle = font.angle;
}

void PrinterCanvas::textOut(int x, int y, const QString& text)
{
    // QPainter places text by its base line; the screens give the top left.
    const QFontMetricsF metrics(m_painter.font(), &m_device);
    QString shown = platform::OneLine(text);
    if (m_angle == 0 && m_device.width() > 0) {
        // A stored value too long for its place is cut at the edge of what the printer prints, not lost past it.
        const double room = m_device.width() - x;
        if (metrics.horizontalAdvance(shown) > room) {
            qsizetype fits = 0, over = shown.size();
            // Halves the gap between a length that fits and one that is too long. With 10
            // characters and room for 6, it tries 5, 7 and 6 and stops at fits 6, over 7. When x
            // lies past the edge, fits stays 0 and nothing is drawn.
            while (over - fits > 1) {
                const qsizetype mid = (fits + over) / 2;
                (metrics.horizontalAdvance(shown.left(mid)) <= room ? fits : over) = mid;
            }
            // A cut between the two halves of a surrogate pair would leave a broken character.
            if (fits > 0 && shown[fits - 1].isHighSurrogate())
                --fits;
            shown.truncate(fits);
        }
    }
    m_painter.save();
    m_painter.translate(x, y);
    // QPainter turns clockwise for positive angles, so the minus makes a positive font angle turn
    // counter-clockwise.
    m_painter.rotate(-m_angle);
    m_painter.drawText(0, QFontMetrics(m_painter.font(), &m_device).ascent(), shown);
    m_painter.restore();
}

void PrinterCanvas::line(int x1, int y1, int x2, int y2)
{
    m_painter.drawLine(x1, y1, x2, y2);
}

void PrinterCanvas::setLineWidth(int width)
{
    m_painter.setPen(QPen(Qt::black, width));
}

void PrinterCanvas::rectangle(const QRect& r)
{
    m_painter.drawRect(r);
}

void PrinterCanvas::whiteRectangle(const QRect& r)
{
    // Put back afterwards, or later calls of rectangle() would fill with white.
    const QBrush before = m_painter.brush();
    m_painter.setBrush(Qt::white);
    m_painter.drawRect(r);
    m_painter.setBrush(before);
}

void PrinterCanvas::fillRect(const QRect& r)
{
    m_painter.fillRect(r, Qt::black);
}

int PrinterCanvas::dotsPerInchX() const
{
    return m_device.logicalDpiX();
}

void PrinterCanvas::stretchDraw(const QRect& r, const QImage& image)
{
    m_painter.drawImage(r, image);
}

QSize PrinterCanvas::pageSize() const
{
    return {m_device.width(), m_device.height()};
}

void PrinterCanvas::newPage()
{
    if (!m_device.newPage())
        throw PrintError(QStringLiteral("Printer is not currently printing."));
}

void PrinterCanvas::end()
{
    if (m_painter.isActive() && !m_painter.end())
        throw PrintError(QStringLiteral("Printer is not currently printing."));
}

} // namespace print
