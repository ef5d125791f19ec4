/*
 * Draws a strip of text at a moving position over a picture of one-pixel vertical colour columns.
 * The letters are holes in the strip, so the columns show through them. The costly drawing happens
 * once in rebuild(); each paint only lays the strip over the back image at the model's current
 * position. The model in turn calls back into the view for text sizes and palette colours.
 */
#include "gui/scrollingtextview.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace gui {

namespace {

QColor rgbColour(ui::Colour c)
{
    return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

ui::Colour modelColour(const QColor& c)
{
    return ui::Colour(c.red()) << 16 | ui::Colour(c.green()) << 8 | ui::Colour(c.blue());
}

} // namespace

// A positive pixel height wins over the point size; with neither, the inherited size stays.
QFont scrollingTextFont(const ui::ScrollingText& model, const QFont& inherited)
{
    QFont f = inherited;
    if (!model.fontName().isEmpty())
        f.setFamily(model.fontName());
    f.setBold(model.bold());
    if (model.fontHeight() > 0)
        f.setPixelSize(model.fontHeight());
    else if (model.effectiveFontSize() > 0)
        f.setPointSize(model.effectiveFontSize());
    // Every pixel of the text is the transparent colour or none: no blend of it with the background.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

ScrollingTextView::ScrollingTextView(ui::ScrollingText& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Measures with the same font rebuild() draws with, so the model's widths fit the drawn text.
    m_model.setMeasure([this](const ui::ScrollingText& m, const QString& text) {
        const QFontMetrics fm(scrollingTextFont(m, font()));
        return ui::TextExtent{fm.horizontalAdvance(text), fm.height()};
    });
    giveSystemColours();
    rebuild();
}

ScrollingTextView::~ScrollingTextView()
{
    // Both callbacks capture this view, so the model must drop them before it goes; the model
    // itself must outlive the view.
    m_model.setMeasure({});
    m_model.setSystemColours({});
}

void ScrollingTextView::rebuild()
{
    // At least 1, because a QImage with a zero side is null and cannot be painted on.
    const int w = std::max(m_model.width(), 1), h = std::max(m_model.height(), 1);
    const std::vector<ui::Colour>& columns = m_model.backColumns();
    m_back = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // Shows wherever the columns run out: with width 100 and 60 columns, x 60 to 99 keep this
    // colour.
    m_back.fill(rgbColour(m_model.fontRgb()));
    {
        QPainter p(&m_back);
        for (int x = 0; x < int(columns.size()) && x < w; ++x) {
            p.setPen(rgbColour(columns[std::size_t(x)]));
            p.drawLine(x, 0, x, h - 1);
        }
    }

    const QRgb transparent = rgbColour(m_model.transparent()).rgb();
    m_whole = QImage(std::max(m_model.wholeWidth(), 1), h, QImage::Format_ARGB32);
    m_whole.fill(rgbColour(m_model.backgroundRgb()));
    {
        QPainter p(&m_whole);
        const QFont f = scrollingTextFont(m_model, font());
        p.setFont(f);
        p.setPen(QColor(transparent));
        // drawText() takes the baseline, hence the ascent added to the top.
        p.drawText(m_model.textLeft(), m_model.textTop() + QFontMetrics(f).ascent(), m_model.text());
    }
    // Leave out the transparent pixels: there the back image shows through.
    for (int y = 0; y < m_whole.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_whole.scanLine(y));
        // Alpha is ignored in the comparison, and a background of the same colour is cut out too.
        for (int x = 0; x < m_whole.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF))
                line[x] = 0;
    }
    m_drawn = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    update();
}

void ScrollingTextView::compose()
{
    QPainter p(&m_drawn);
    // Source replaces the previous frame outright; SourceOver then lets the strip's holes keep the
    // back image.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_back);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // At position -30 the strip's column 30 lands on the left edge.
    p.drawImage(m_model.position(), 0, m_whole);
}

// The reference is to the one shared image, which the next compose() overwrites.
const QImage& ScrollingTextView::frame()
{
    compose();
    return m_drawn;
}

void ScrollingTextView::paintEvent(QPaintEvent*)
{
    compose();
    QPainter p(this);
    p.drawImage(0, 0, m_drawn);
}

void ScrollingTextView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        giveSystemColours();
}

void ScrollingTextView::giveSystemColours()
{
    // The palette is read at each call; every colour but BtnFace gets the window text colour.
    m_model.setSystemColours([this](ui::Colour c) {
        return modelColour(palette().color(c == ui::colour::BtnFace ? QPalette::Button : QPalette::WindowText));
    });
}

} // namespace gui
