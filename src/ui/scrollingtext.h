#pragma once

#include "ui/control.h"

#include <functional>
#include <vector>

namespace ui {

class Timer;

enum class TextLayout { Top, Center, Bottom };
enum class TextDirection { LeftToRight, RightToLeft };

/** The width and height of a text drawn in a control's font. */
struct TextExtent
{
    int width = 0;
    int height = 0;
};

/** The pure drawing rules of the scrolling text, in RGB colours (system colours resolved first). */
namespace scrolling {

/**
 * The colour at step `index` (1 to count) from `start` to `end`, each part
 * rounded to the nearest integer. With a count of 1 there is no span: the
 * start colour. An index outside 1 to count raises std::out_of_range with
 * "ColorIndex can't be less than 1 or greater than " and the count.
 */
Colour fadeColour(Colour start, Colour end, int index, int count);

/** The colour the text is drawn in and then left out: red when the font or background is green, else green. */
Colour transparentColour(Colour font, Colour background);

/**
 * The colour of each column of the back image: the font colour, with a fade
 * line from the background colour inwards at both edges; for each i the
 * left line is drawn, then the right one (so where they overlap, the right one's).
 */
std::vector<Colour> backColumns(int width, int fadeWidth, Colour background, Colour font);

/** The top of the text in the control for its layout (halves divided toward zero). */
int textTop(TextLayout layout, int height, int textHeight);

} // namespace scrolling

/**
 * One line of text scrolled across the control by a timer of its own, fading
 * in and out at both edges. The text is drawn once per change into a text
 * image one text width plus two control widths wide, with a control width of
 * empty line before the text; each step moves the offset (`position`) at
 * which that image is drawn over the back image. The model keeps what the
 * images are made of (`build`); the GUI draws them, telling the text's extent
 * in the control's font (`setMeasure`) and the palette's system colours
 * (`setSystemColours`). Without them a character is 10 pixels wide, the text
 * as high as the font's pixel height (13 when it has none), and the system
 * colours are the toolkit's usual ones.
 *
 * Writing `Visible` sets `Enabled` to the same value; a disabled control does
 * not move. Its timer runs only while it is enabled, which a disabled control's
 * idle ticks would not tell apart.
 *
 * Notifies Change::Picture after a rebuild of the images and Change::Other
 * after a step (drawn at once).
 */
class ScrollingText : public Control
{
public:
    ScrollingText(Control& parent, QString name);
    ~ScrollingText() override;
    const char* kind() const override { return "ALScrollingText"; }
    bool graphic() const override { return true; }

    const QString& text() const { return m_text; }
    /** A different text (case counts) is stored and the images rebuilt; the position stays. */
    void setText(const QString& t);
    int speed() const { return m_speed; }
    /** Milliseconds between two steps. */
    void setSpeed(int ms);
    Colour backgroundColour() const { return m_background; }
    int edgeFadeWidth() const { return m_fadeWidth; }
    void setEdgeFadeWidth(int w);
    TextLayout layout() const { return m_layout; }
    TextDirection textDirection() const { return m_direction; }
    /** A new direction puts the text at that direction's start, then the images are rebuilt. */
    void setTextDirection(TextDirection d);
    int pixelJump() const { return m_jump; }
    void setPixelJump(int px) { m_jump = px; }
    /** The font's height in pixels, as the toolkit gives it; 0 draws in the parent's font. */
    int fontHeight() const { return m_fontHeight; }
    void setFontHeight(int px);

    /** Horizontal offset of the text image in the control; never positive in use. */
    int position() const { return m_position; }
    /** Once the properties are set (a form loaded): the images for the final size, and the start position. */
    void loaded();
    /** The timer's step: moves the text by `pixelJump`, starting the cycle again at its end. */
    void doScroll();

    // What the images are made of, as the last rebuild left them.
    /** Width of the text image: the text's width plus twice the control's. */
    int wholeWidth() const { return m_wholeWidth; }
    const TextExtent& textExtent() const { return m_extent; }
    /** Where the text is drawn in the text image: x is the control's width. */
    int textLeft() const { return m_builtWidth; }
    int textTop() const { return m_textTop; }
    /** The colour the text is drawn in, left out when the image is drawn (RGB). */
    Colour transparent() const { return m_transparent; }
    /** The back image's colour per column (RGB). */
    const std::vector<Colour>& backColumns() const { return m_back; }
    /** The background and font colours in RGB. */
    Colour backgroundRgb() const { return rgb(m_background); }
    Colour fontRgb() const { return rgb(fontColour()); }

    using Measure = std::function<TextExtent(const ScrollingText&, const QString&)>;
    /** The GUI's measure of a text in this control's font; the images are rebuilt with it. */
    void setMeasure(Measure m);
    /** The GUI's RGB of a system colour; the images are rebuilt with it. */
    void setSystemColours(std::function<Colour(Colour)> resolve);

protected:
    void ownChange(Change c) override;

private:
    /** Prepares what the images are made of after any change of text, font, colours, fade, layout, direction or size. */
    void build();
    Colour rgb(Colour c) const;
    void runTimer();

    QString m_text;
    std::unique_ptr<Timer> m_timer;
    int m_speed = 50;
    Colour m_background = colour::BtnFace;
    int m_fadeWidth = 15;
    TextLayout m_layout = TextLayout::Center;
    TextDirection m_direction = TextDirection::LeftToRight;
    int m_jump = 1;
    int m_fontHeight = 0;
    int m_position = 0;
    bool m_building = false;
    // What the last build made.
    int m_wholeWidth = 0, m_builtWidth = 0, m_textTop = 0;
    TextExtent m_extent;
    Colour m_transparent = colour::Green;
    std::vector<Colour> m_back;
    Measure m_measure;
    std::function<Colour(Colour)> m_system;
};

} // namespace ui
