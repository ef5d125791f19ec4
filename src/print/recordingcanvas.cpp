/*
 * Keeps each drawing call as a CanvasOp at the end of m_ops instead of drawing it, so a layout can
 * be checked afterwards call by call. Each entry takes a copy of the font in force, so a later
 * setFont() does not alter what is already kept.
 */
#include "print/recordingcanvas.h"

namespace print {

void RecordingCanvas::textOut(int x, int y, const QString& text)
{
    // A text has only a position, so its rectangle has no size and cannot serve for overlap
    // checks.
    m_ops.push_back({CanvasOp::Kind::Text, QRect(x, y, 0, 0), text, m_font, {}});
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2)
{
    // Both corners count as inside such a QRect: a line from (10, 20) to (110, 20) has width()
    // 101, so read its ends with topLeft() and bottomRight().
    m_ops.push_back({CanvasOp::Kind::Line, QRect(QPoint(x1, y1), QPoint(x2, y2)), {}, m_font, {}, m_lineWidth});
}

void RecordingCanvas::rectangle(const QRect& r)
{
    m_ops.push_back({CanvasOp::Kind::Rectangle, r, {}, m_font, {}, m_lineWidth});
}

void RecordingCanvas::whiteRectangle(const QRect& r)
{
    m_ops.push_back({CanvasOp::Kind::WhiteRectangle, r, {}, m_font, {}, m_lineWidth});
}

void RecordingCanvas::fillRect(const QRect& r)
{
    m_ops.push_back({CanvasOp::Kind::Fill, r, {}, m_font, {}});
}

void RecordingCanvas::stretchDraw(const QRect& r, const QImage& image)
{
    m_ops.push_back({CanvasOp::Kind::Picture, r, {}, m_font, image.size()});
}

void RecordingCanvas::newPage()
{
    m_ops.push_back({CanvasOp::Kind::NewPage, {}, {}, m_font, {}});
}

std::vector<CanvasOp> RecordingCanvas::texts() const
{
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : m_ops) {
        if (op.kind == CanvasOp::Kind::Text)
            out.push_back(op);
    }
    return out;
}

std::vector<QRect> RecordingCanvas::fills() const
{
    std::vector<QRect> out;
    for (const CanvasOp& op : m_ops) {
        if (op.kind == CanvasOp::Kind::Fill)
            out.push_back(op.at);
    }
    return out;
}

} // namespace print
