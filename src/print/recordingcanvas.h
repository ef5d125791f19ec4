#pragma once

#include "print/canvas.h"

#include <vector>

namespace print {

/** One drawing call kept by a RecordingCanvas. */
struct CanvasOp
{
    enum class Kind { Text, Line, Rectangle, WhiteRectangle, Fill, Picture, NewPage };
    Kind kind;
    QRect at;     ///< Text: (x, y) as the top left; Line: from top left to bottom right corner; else the rectangle
    QString text; ///< Text only
    Font font;    ///< the font in force
    QSize pictureSize; ///< Picture only: the picture's own size
    int lineWidth = 1; ///< the line width in force
};

/** A canvas that keeps every call, for tests and for checking a layout without a printer. */
class RecordingCanvas final : public Canvas
{
public:
    void setFont(const Font& font) override { m_font = font; }
    void textOut(int x, int y, const QString& text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void setLineWidth(int width) override { m_lineWidth = width; }
    void rectangle(const QRect& r) override;
    void whiteRectangle(const QRect& r) override;
    void fillRect(const QRect& r) override;
    int dotsPerInchX() const override { return m_dotsPerInch; }
    /** The resolution the canvas reports (300 dots an inch unless set). */
    void setDotsPerInchX(int dpi) { m_dotsPerInch = dpi; }
    void stretchDraw(const QRect& r, const QImage& image) override;
    void newPage() override;
    QSize pageSize() const override { return m_pageSize; }
    /** The page size the canvas reports (A4 at 300 dots an inch unless set). */
    void setPageSize(const QSize& size) { m_pageSize = size; }

    /** Every call in order. */
    const std::vector<CanvasOp>& ops() const { return m_ops; }
    /** The text calls only, in order. */
    std::vector<CanvasOp> texts() const;
    /** The filled rectangles only, in order. */
    std::vector<QRect> fills() const;

private:
    Font m_font;
    int m_lineWidth = 1;
    QSize m_pageSize{2480, 3508};
    int m_dotsPerInch = 300;
    std::vector<CanvasOp> m_ops;
};

} // namespace print
