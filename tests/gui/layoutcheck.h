#pragma once
// What is untidy about the controls on one panel, tab sheet or dialog panel
// as the Qt renderer shows them: a control outside its panel, a panel too
// small for its controls, a control over its panel's border, two controls
// over each other, a shape drawn over a control, a panel laid over the
// screen that covers part of a control, a caption, button text, grid
// heading, calendar day name or grid value (where the grid has the room)
// that does not fit in the font it is drawn in.

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace gui {
class Renderer;
}
namespace ui {
class Control;
}

namespace layoutcheck {

/** The controls that may lie over others, by design. */
struct Exemptions
{
    /** Controls that open on top of their siblings (panels over a screen). */
    QStringList overlays;
    /** Groups of controls that share one place, shown one at a time: they may lie over one another only. */
    std::vector<QStringList> oneAtATime;
    /**
     * Panels that open over part of their screen while the operator goes on
     * using the rest (a search beside the list): like the overlays, each
     * covers a control whole or not at all.
     */
    QStringList alongside;
    /** Child panels hidden when their screen is built: dialogs that open over it. */
    QSet<const ui::Control*> dialogs;
    /** Controls hidden when their screen is built: they may be given their caption when they are shown. */
    QSet<const ui::Control*> hiddenAtRest;
    /** Controls of the window itself that reach past its design edge by design (the window clips them). */
    QStringList pastWindowEdge;
    /** Controls that reach past their panel's edge by design (the panel clips them). */
    QStringList pastPanelEdge;
    /** Panels whose caption, drawn in their middle, lies under their controls by design. */
    QStringList captionUnderControls;
};

/**
 * The faults of the controls directly on `container` (a form, panel, tab
 * sheet or group box) that are visible, each naming the container and the
 * controls. The children of a form are its stacked screens and dialogs:
 * only checked for lying inside it.
 */
QStringList faults(const gui::Renderer& renderer, const ui::Control& container, const Exemptions& allowed = {});

/** The faults, one a line, for a readable failure message. */
std::string lines(const QStringList& faults);

} // namespace layoutcheck
