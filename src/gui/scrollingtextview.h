#pragma once

#include "ui/scrollingtext.h"

#include <QFont>
#include <QImage>
#include <QWidget>

namespace gui {

/** The font a scrolling text is drawn in: its own name, boldness and pixel height, or the widget's. */
QFont scrollingTextFont(const ui::ScrollingText& model, const QFont& inherited);

/**
 * Draws a ui::ScrollingText. It gives the model its measure (the text in the
 * model's font) and the palette's system colours, and keeps the three
 * images: the back image (the font colour, the fade lines at both edges),
 * the text image (the background colour with the text drawn in the
 * transparent colour, which is then left out) and the frame composed from
 * them. A step draws the text image over the back image at the model's
 * position and copies the frame onto the widget, without allocating.
 */
class ScrollingTextView : public QWidget
{
public:
    ScrollingTextView(ui::ScrollingText& model, QWidget* parent = nullptr);
    ~ScrollingTextView() override;

    /** Makes the images again from the model (after Change::Picture). */
    void rebuild();
    /** The frame as the model's position puts it, composed now. */
    const QImage& frame();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void compose();
    /** The palette's button face and window text as the model's system colours. */
    void giveSystemColours();
    ui::ScrollingText& m_model;
    QImage m_back, m_whole, m_drawn;
};

} // namespace gui
