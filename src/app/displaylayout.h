#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

#include <span>

namespace ui {
class Control;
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

/**
 * A layout table: its entries in the order they are applied (later entries
 * win). The entries made from the window's screens name their controls from
 * the table's own store, so a table moves but is not copied.
 */
class Table
{
public:
    Table() = default;
    Table(Table&&) = default;
    Table& operator=(Table&&) = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    std::span<const Entry> entries() const { return m_entries; }
    void add(const Entry& e) { m_entries.push_back(e); }
    void add(std::span<const Entry> part) { m_entries.insert(m_entries.end(), part.begin(), part.end()); }
    /** An entry for a control named at run time: the name is kept with the table. */
    void add(const QString& control, Property property, int value);

private:
    std::vector<Entry> m_entries;
    std::deque<QByteArray> m_names;
};

/**
 * The two enlarged layouts' tables for this window: the fixed entries, and
 * the places of the controls inside the screens, made from each screen's
 * design (ui::Form::designBounds) for the enlarged screen area, the same in
 * both but where the classes differ; the frame shapes last, sized to their
 * panels as the class leaves them.
 */
Table wideTable(const ui::Form& form);
Table standardTable(const ui::Form& form);
/** The short-screen adjustment's steps, in order. */
std::span<const Entry> shortScreenSteps();
/** The font step's controls, by screen. */
std::span<const FontStepScreen> fontStepScreens();

/** The screen area both enlarged layouts place the controls of a full-screen panel in. */
inline constexpr int PlacedWidth = 984, PlacedHeight = 650;

/**
 * The frame shapes, hidden in the design: a rectangle with a teal pen two
 * pixels wide and a button-face fill at the back of each framed screen,
 * dialog and screen part, named after its panel ("MembersFrame").
 * Made once, with the window, after every screen.
 */
void makeFrames(ui::Form& form);
/**
 * The full-screen panels, in the order the window made them: its top-level
 * panels the enlarged layouts stretch (shell::TopLevelPanel::Enlarged: every
 * screen but three, and two dialogs), so a new screen is on it by being made.
 */
QStringList fullScreenPanels(const ui::Form& form);
/** The panels that carry a frame shape, in order: the full-screen panels, then the dialogs and screen parts. */
QStringList framedPanels(const ui::Form& form);

/** The font size in points the font step gives for the main window's font size F: 9 at 8, 8 at 7, else 0 (no step). */
int fontStepSize(int mainFontSize);
/** Gives every listed control the stepped font size (its own from then on); nothing for another F. */
void applyFontStep(ui::Form& form, int mainFontSize);
/** One entry as a line of the printed table: the control, the property, the column for a grid column, the value. */
QString printed(const Entry& e);

/**
 * The control an entry names: the window by its own name, a control by its
 * name, or one without a name by its place: the nearest named control, then
 * the child's index at each level ("carwash/4"). Null when there is none.
 */
ui::Control* controlOf(const ui::Form& form, const char* name);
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
