#pragma once

#include "ui/controls.h"

namespace ui {

/**
 * A busy notice up for the scope of the work it tells of, and taken down
 * however that work ends (a refusal by the server included), so that no
 * "Please wait" stays over a form whose work has stopped.
 *
 * A panel is shown in front and given back the visibility it had. A label is
 * given the busy text and colour and shown; at the end it gets back its
 * caption, colour and visibility of before, unless the work has put its own
 * outcome into it ("Done ..."): a caption that no longer begins with the busy
 * text (a progress figure after it, "Loading : 40 %", is still the notice).
 */
class ShownWhileBusy
{
public:
    explicit ShownWhileBusy(Control& panel);
    ShownWhileBusy(Label& label, const QString& text, Colour colour);
    ~ShownWhileBusy();
    ShownWhileBusy(const ShownWhileBusy&) = delete;
    ShownWhileBusy& operator=(const ShownWhileBusy&) = delete;

private:
    Control& m_notice;
    Label* m_label = nullptr;
    bool m_shownBefore;
    QString m_busyText, m_captionBefore;
    Colour m_colourBefore = colour::Default;
};

} // namespace ui
