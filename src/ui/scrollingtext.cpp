/*
 * Computes what a line of scrolling text is drawn from and moves it by a timer. Changes that
 * affect the images end in build, which derives the widths, the text's top and the colours
 * together and then notifies. doScroll only shifts m_position, between 0 and a bound taken from
 * m_wholeWidth, so a build for the current size has to come before a position is worked out from
 * it.
 */
#include "ui/scrollingtext.h"

#include "ui/controls.h"
#include "ui/form.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ui {

namespace scrolling {

namespace {

int part(Colour c, int shift)
{
    return int((c >> shift) & 0xFF);
}

/** start + step x span / steps, the quotient rounded to the nearest integer (halves away from zero). */
int fadePart(int start, int end, int step, int steps)
{
    // From 0 to 255, step 1 of 2 gives (510 + 2) / 4 = 128 for the exact 127.5. Rounding the
    // absolute value makes the way down mirror the way up: 255 - 128 = 127.
    const int product = step * (end - start);
    const int quotient = (2 * std::abs(product) + steps) / (2 * steps);
    return (start + (product < 0 ? -quotient : quotient)) & 0xFF;
}

} // namespace

Colour fadeColour(Colour start, Colour end, int index, int count)
{
    if (index < 1 || index > count)
        throw std::out_of_range("ColorIndex can't be less than 1 or greater than " + std::to_string(count));
    // A count of 1 would leave fadePart zero steps to divide by.
    if (count == 1)
        return start & 0xFFFFFF;
    Colour out = 0;
    for (int shift : {16, 8, 0})
        out |= Colour(fadePart(part(start, shift), part(end, shift), index - 1, count - 1)) << shift;
    return out;
}

Colour transparentColour(Colour font, Colour background)
{
    return font == colour::Green || background == colour::Green ? colour::Red : colour::Green;
}

std::vector<Colour> backColumns(int width, int fadeWidth, Colour background, Colour font)
{
    std::vector<Colour> columns(std::size_t(std::max(width, 0)), font);
    for (int i = 0; i < fadeWidth; ++i) {
        const Colour c = fadeColour(background, font, i + 1, fadeWidth);
        // A fade wider than the control runs past the far edge, so columns outside it are skipped.
        for (int x : {i, width - 1 - i})
            if (x >= 0 && x < width)
                columns[std::size_t(x)] = c;
    }
    return columns;
}

int textTop(TextLayout layout, int height, int textHeight)
{
    switch (layout) {
    case TextLayout::Top: return 0;
    // Each half is cut on its own: a height of 18 with a text of 13 gives 9 - 6 = 3, where (18 -
    // 13) / 2 would give 2.
    case TextLayout::Center: return height / 2 - textHeight / 2;
    case TextLayout::Bottom: return height - textHeight;
    }
    return 0;
}

} // namespace scrolling

ScrollingText::ScrollingText(Control& parent, QString name)
    : Control(parent, std::move(name))
    , m_text(QStringLiteral("Text"))
{
    m_building = true; // one build at the end, with every default in place
    setBounds(left(), top(), 50, 18);
    setFontColour(colour::WindowText);
    m_position = -width();
    m_timer = std::make_unique<Timer>(*this, QString());
    m_timer->setInterval(m_speed);
    m_timer->onTimer = [this] { doScroll(); };
    m_building = false;
    build();
}

ScrollingText::~ScrollingText() = default;

void ScrollingText::setText(const QString& t)
{
    if (t == m_text)
        return;
    m_text = t;
    build();
}

void ScrollingText::setSpeed(int ms)
{
    if (ms == m_speed)
        return;
    m_speed = ms;
    m_timer->setInterval(ms);
}

void ScrollingText::setEdgeFadeWidth(int w)
{
    if (w == m_fadeWidth)
        return;
    m_fadeWidth = w;
    build();
}

void ScrollingText::setTextDirection(TextDirection d)
{
    if (d == m_direction)
        return;
    m_direction = d;
    // The direction does not enter the widths, so the m_wholeWidth of the last build still holds
    // here.
    m_position = d == TextDirection::RightToLeft ? 0 : width() - m_wholeWidth;
    build();
}

void ScrollingText::setFontHeight(int px)
{
    if (px == m_fontHeight)
        return;
    m_fontHeight = px;
    build();
}

void ScrollingText::loaded()
{
    build();
    m_position = m_direction == TextDirection::RightToLeft ? 0 : width() - m_wholeWidth;
    changed(Change::Other);
}

void ScrollingText::doScroll()
{
    if (!enabled())
        return;
    // A text 40 wide in a control of 50 makes an image of 140 and a restart of -90, where the text
    // ends just left of the control. At 0 it begins just right of it, so the text is out of sight
    // at both ends and the jump between them does not show.
    const int restart = width() - m_wholeWidth;
    if (m_direction == TextDirection::LeftToRight) {
        m_position += m_jump;
        if (m_position >= 0)
            m_position = restart;
    } else {
        m_position -= m_jump;
        if (m_position <= restart)
            m_position = 0;
    }
    changed(Change::Other);
}

void ScrollingText::setMeasure(Measure m)
{
    m_measure = std::move(m);
    build();
}

void ScrollingText::setSystemColours(std::function<Colour(Colour)> resolve)
{
    m_system = std::move(resolve);
    build();
}

void ScrollingText::ownChange(Change c)
{
    switch (c) {
    case Change::Geometry: // a move makes the same images again: cheap, and rare
    case Change::Style:    // the font changed
        build();
        break;
    case Change::Visible:
        // Hiding stops the timer by way of the Enabled notification that this sets off.
        setEnabled(visible());
        break;
    case Change::Enabled:
        runTimer();
        break;
    default:
        break;
    }
}

void ScrollingText::runTimer()
{
    // There is no timer yet while the constructor sets up the bounds and the font colour.
    if (m_timer)
        m_timer->setEnabled(enabled());
}

Colour ScrollingText::rgb(Colour c) const
{
    if (!colour::isSystem(c))
        return c & 0xFFFFFF;
    if (m_system)
        return m_system(c) & 0xFFFFFF;
    return c == colour::BtnFace ? 0xF0F0F0 : 0x000000; // the usual button face; window text and the rest black
}

void ScrollingText::build()
{
    if (m_building)
        return;
    m_building = true; // the notifications below come back through ownChange
    if (m_measure) {
        m_extent = m_measure(*this, m_text);
    } else {
        m_extent.width = 10 * int(m_text.size());
        m_extent.height = m_fontHeight > 0 ? m_fontHeight : 13;
    }
    const int w = width();
    // Kept apart from width(), so that textLeft goes with the images last built.
    m_builtWidth = w;
    m_wholeWidth = m_extent.width + 2 * w;
    const Colour background = rgb(m_background), font = rgb(fontColour());
    m_transparent = scrolling::transparentColour(font, background);
    m_textTop = scrolling::textTop(m_layout, height(), m_extent.height);
    m_back = m_fadeWidth > 0 ? scrolling::backColumns(w, m_fadeWidth, background, font)
                             : std::vector<Colour>(std::size_t(std::max(w, 0)), font);
    changed(Change::Picture);
    m_building = false;
}

} // namespace ui
