#pragma once

#include <QSize>

#include <span>

namespace ui {
class Form;
}

namespace app {

/**
 * The main window and its screens are designed for an 800 x 600 display.
 * At login the design is adapted to the primary display: two enlarged
 * layouts (a wide one and a standard one) that enlarge the window and its
 * screens and step up the font of the data-entry controls, and a short-screen
 * adjustment of the member header. Only looks change: no data, rights or
 * visibility of screens.
 */
namespace displaylayout {

/** What a display gets; the first that fits, in this order. */
enum class DisplayClass {
    Wide,        ///< W >= 1360 and H >= 768
    Standard,    ///< 1024 <= W <= 1280 and H >= 768
    ShortScreen, ///< H = 600
    Design,      ///< any other size: nothing changes
};

/** The class of a display of this full size (width W, height H). */
DisplayClass classOf(QSize display);

/** What one entry of a layout table sets. */
enum class Property {
    Left,
    Top,
    Width,
    Height,
    Shown,        ///< 1 shows, 0 hides (the frame shapes)
    MaxHeight,    ///< 0 releases the limit
    MaxWidth,
    MinHeight,
    ColumnWidth,  ///< a grid column's width (`column`); -1 hides the column
    Caption,      ///< `text`
    ReadOnly,     ///< 1 or 0
    Bold,         ///< 1 or 0
    FontName,     ///< `text`
    TabWidth,     ///< a page control's tabs
    BringToFront, ///< no value
    Repaint,      ///< no control: lets the window repaint partway through
};

/** One entry: a control by name, what it sets and the value. The main window is named by its own name. */
struct Entry
{
    const char* control;
    Property property;
    int value = 0;
    int column = 0;
    const char* text = nullptr;
};

/** The screens whose controls the font step enlarges, each with its listed controls. */
struct FontStepScreen
{
    const char* panel;
    std::span<const char* const> controls;
};

/** The two enlarged layouts' tables, in the order they are applied (later entries win). */
std::span<const Entry> wideTable();
std::span<const Entry> standardTable();
/** The short-screen adjustment's steps, in order. */
std::span<const Entry> shortScreenSteps();
/** The font step's controls, by screen. */
std::span<const FontStepScreen> fontStepScreens();

/** The font size in points the font step gives for the main window's font size F: 9 at 8, 8 at 7, else 0 (no step). */
int fontStepSize(int mainFontSize);
/** Gives every listed control the stepped font size (its own from then on); nothing for another F. */
void applyFontStep(ui::Form& form, int mainFontSize);
/**
 * Applies a table's entries in order, through the controls found by name.
 * An entry whose control does not exist is passed over (the tables are
 * checked against the window by a test); an entry of a property that its
 * control's kind does not have throws std::logic_error.
 */
void applyTable(ui::Form& form, std::span<const Entry> table);

} // namespace displaylayout

/** The two places of the login where the display layout runs. */
enum class LayoutStep {
    Enlarge,     ///< once the database name is taken: the font step and the wide or standard table
    ShortScreen, ///< once the workstation id is read: the short-screen adjustment
};

/**
 * Adapts the main window to the primary display, whose size it reads afresh
 * from the desktop service. `mainFontSize` is the main window's font size in
 * points (TAppScreen::mainFontSize). Running it again gives the same result.
 */
void ApplyDisplayLayout(ui::Form& form, int mainFontSize, LayoutStep step);

} // namespace app
