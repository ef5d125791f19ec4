#pragma once
// What is untidy about the controls on one panel, tab sheet or dialog panel
// as the Qt renderer shows them: a control outside its panel, a panel too
// small for its controls, two controls over each other, a caption, button
// text or grid heading that does not fit in the font it is drawn in.

#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace gui {
class Renderer;
}
namespace ui {
class Control;
}

namespace layoutcheck {

/**
 * The faults of the controls directly on `container` (a form, panel, tab
 * sheet or group box), each naming the container and the controls.
 * Controls named in `overlays` may lie over their siblings (panels that open
 * on top of a screen by design); so may the panels in `dialogs`, the child
 * panels that were hidden when the screen was built and open over it. The
 * children of a form are its stacked screens and dialogs: only checked for
 * lying inside it.
 */
QStringList faults(const gui::Renderer& renderer, const ui::Control& container, const QStringList& overlays = {},
                   const QSet<const ui::Control*>& dialogs = {});

/** The faults, one a line, for a readable failure message. */
std::string lines(const QStringList& faults);

} // namespace layoutcheck
