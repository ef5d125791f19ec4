/*
 * Puts a busy notice up in the constructor and takes it down in the destructor, from the state the
 * member initialisers saved before the notice was touched; the control must outlive the object,
 * which only refers to it.
 */
#include "ui/shownwhilebusy.h"

namespace ui {

ShownWhileBusy::ShownWhileBusy(Control& panel)
    : m_notice(panel)
    , m_shownBefore(panel.visible())
{
    panel.show();
    panel.bringToFront();
}

ShownWhileBusy::ShownWhileBusy(Label& label, const QString& text, Colour colour)
    : m_notice(label)
    , m_label(&label)
    , m_shownBefore(label.visible())
    , m_busyText(text)
    , m_captionBefore(label.caption())
    , m_colourBefore(label.fontColour())
{
    label.setCaption(text);
    label.setFontColour(colour);
    label.show();
}

ShownWhileBusy::~ShownWhileBusy()
{
    if (m_label) {
        // Returning here skips the visibility too, so the outcome stays on show.
        if (!m_label->caption().startsWith(m_busyText))
            return; // the work's own outcome stands
        m_label->setCaption(m_captionBefore);
        m_label->setFontColour(m_colourBefore);
    }
    m_notice.setVisible(m_shownBefore);
}

} // namespace ui
