#pragma once

#include "print/canvas.h"

#include <QPainter>

class QPagedPaintDevice;

namespace print {

/** The canvas of a print job: QPainter on a printer (or any paged device), in the device's dots. */
class PrinterCanvas final : public Canvas
{
public:
    /** Starts painting on device; throws PrintError when it cannot be started. */
    explicit PrinterCanvas(QPagedPaintDevice& device);
    ~PrinterCanvas() override;

    void setFont(const Font& font) override;
    /** The text on one line (a line break a blank, no control character), cut where it would run past the printable width. */
    void textOut(int x, int y, const QString& text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void setLineWidth(int width) override;
    void rectangle(const QRect& r) override;
    void whiteRectangle(const QRect& r) override;
    void fillRect(const QRect& r) override;
    int dotsPerInchX() const override;
    void stretchDraw(const QRect& r, const QImage& image) override;
    void newPage() override;
    QSize pageSize() const override;

    /** Ends painting (the job is then handed on); throws PrintError when the device fails. */
    void end();

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    int m_angle = 0;
};

} // namespace print
