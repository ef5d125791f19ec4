#pragma once

#include "ui/controls.h"

#include <QString>

#include <vector>

namespace ui {
class Form;
}

namespace shell {

/**
 * The top-level panels of the main window, every one a direct child of it:
 * the screens, which fill the working area, and the dialog panels laid over
 * the middle of a screen. Each is declared where its screen makes it, as a
 * shell::ScreenPanel or a shell::DialogPanel, and so carries its own row.
 */
namespace toplevel {

enum class Kind { Screen, Dialog };

/** One top-level panel's row: its kind, design size, whether it is visible at start and enlarged. */
struct PanelInfo
{
    Kind kind;
    int width = 0, height = 0; ///< dialogs only; screens take the working area
    bool visibleAtStart = false;
    /** Stretched by the enlarged layouts over their screen area (app::displaylayout::fullScreenPanels). */
    bool enlarged = false;
};

/** Design place and size of a screen panel. */
inline constexpr int ScreenLeft = 4, ScreenTop = 8, ScreenWidth = 787, ScreenHeight = 495;
/** Design client area of the main window. */
inline constexpr int ClientWidth = 797, ClientHeight = 517;

} // namespace toplevel

/** A top-level panel of the main window with its row; made as a ScreenPanel or a DialogPanel. */
class TopLevelPanel : public ui::Panel
{
public:
    /** Whether the enlarged layouts stretch the panel over their screen area. */
    enum class Enlarged { Yes, No };
    const toplevel::PanelInfo& row() const { return m_row; }

protected:
    TopLevelPanel(ui::Form& form, QString name, toplevel::PanelInfo row);

private:
    toplevel::PanelInfo m_row;
};

/**
 * A screen: a top-level panel over the whole working area, hidden at start
 * unless said, and stretched over the enlarged layouts' screen area unless
 * said (the login panel and two settings panels keep their design size).
 */
class ScreenPanel : public TopLevelPanel
{
public:
    enum class AtStart { Hidden, Shown };
    ScreenPanel(ui::Form& form, QString name, AtStart atStart = AtStart::Hidden, Enlarged enlarged = Enlarged::Yes);
};

/**
 * A dialog panel of its design size, laid over the middle of the screens,
 * hidden at start; kept at that size by the enlarged layouts unless said
 * (the image viewer and the representative's card print fill their screen
 * area there).
 */
class DialogPanel : public TopLevelPanel
{
public:
    DialogPanel(ui::Form& form, QString name, int width, int height, Enlarged enlarged = Enlarged::No);
};

namespace toplevel {

/** Every top-level panel of the window, in the order made. */
std::vector<TopLevelPanel*> panels(const ui::Form& form);

/**
 * Gives the window its design client size and every top-level panel its
 * design place, size and start visibility, and sets out on each the controls
 * its screen gave no place. Run once, after the screens have been made.
 */
void place(ui::Form& form);

} // namespace toplevel
} // namespace shell
