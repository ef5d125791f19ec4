#pragma once

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace ui {
class Control;
class Panel;
class Label;
class StringGrid;
}

/**
 * The parts that the register screens of the Tasks menu share: a list grid,
 * the boxes their buttons open over the list and the way back.
 */
namespace ui::layout {

/**
 * A list grid: one column a heading, no fixed column, the column widths in
 * order, the headings in row 0 and `rows` rows in all.
 */
void listGrid(StringGrid& grid, const QStringList& headings, std::initializer_list<int> widths, int rows = 2);

/** The boxes a screen's buttons open over its list: each captioned, in one place, hidden until opened. */
void overlayBoxes(std::initializer_list<std::pair<Panel*, const char*>> boxes);

/** A box titled in bold above its contents: the title in `label`, the box's own caption left undrawn. */
void titleBox(Panel& box, Label& label, const QString& text, int width);

/** A screen's "Close" at the foot on the right of a screen of this size. */
void closeAtFoot(Control& button, int screenWidth, int screenHeight);

} // namespace ui::layout
