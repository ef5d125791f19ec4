#pragma once

#include <QString>

#include <span>

namespace ui {
class Form;
}

namespace shell {

/**
 * The top-level panels of the main window, every one a direct child of it:
 * the screens, which fill the working area, and the dialog panels laid over
 * the middle of a screen.
 */
namespace toplevel {

enum class Kind { Screen, Dialog };

/** One top-level panel: its name, kind, design size and whether it is visible at start. */
struct PanelInfo
{
    const char* name;
    Kind kind;
    int width = 0, height = 0; ///< dialogs only; screens take the working area
    bool visibleAtStart = false;
};

/** Design place and size of a screen panel. */
inline constexpr int ScreenLeft = 4, ScreenTop = 8, ScreenWidth = 787, ScreenHeight = 495;
/** Design client area of the main window. */
inline constexpr int ClientWidth = 797, ClientHeight = 517;

/** Every top-level panel, in creation order (screens first). */
std::span<const PanelInfo> table();

/**
 * Gives the window its design client size and makes, as form-owned plain panels, the top-level panels of the table that
 * no screen class has made, then gives every top-level panel of the table its
 * design place, size and start visibility. Run once, after the screen
 * classes have been made.
 */
void createAndPlace(ui::Form& form);

} // namespace toplevel
} // namespace shell
