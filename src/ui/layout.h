#pragma once

#include "ui/control.h"

#include <initializer_list>
#include <utility>

namespace ui::layout {

/** The height of one line of text in a box or caption, and the space around and between controls. */
inline constexpr int RowHeight = 21, ButtonHeight = 25, Margin = 8, Gap = 6;

/** Whether a control takes a place on its panel: timers and menus take none. */
bool takesPlace(const Control& c);

/**
 * A width that holds this text in the window's font at this size (0: the
 * window's 8 points). The control layer measures no fonts, so it allows
 * 7 pixels a character at 8 points, more than the font's widest average.
 */
int textWidth(const QString& text, int fontSize = 0);

/**
 * Caption and box pairs in one column: each caption at `left`, its box
 * `captionWidth` + 4 to the right, one pair a row from `top` down. A null
 * caption leaves its place empty. Returns the top of the row below the last.
 */
int fields(std::initializer_list<std::pair<Control*, Control*>> pairs, int left, int top, int captionWidth,
           int boxWidth);

/**
 * A row of buttons (or other controls of one line) from `left`, each as
 * wide as its caption needs but at least `minWidth`. Returns the left edge
 * after the last.
 */
int buttonRow(std::initializer_list<Control*> controls, int left, int top, int minWidth = 75);

/** A screen's heading at its top left: the text in bold at 12 points on one line as wide as the screen allows. */
void heading(Control& label, const QString& text, int screenWidth);

/**
 * A design width or left edge as the window is laid out now: scaled as
 * `reference` (a control of the same container that keeps its place) has
 * grown from its design width. The design value while the design holds.
 * For screens that move a control at run time.
 */
int grown(const Control& reference, int designValue);

/**
 * Places the children of `parent` that have no position yet, for screens
 * whose controls are not placed one by one: in their order, left to right
 * within `width` and then down, each at a size that fits its kind and caption;
 * grids, memos, page controls and containers with controls of their own
 * take a row of their own, their controls laid out inside first (a page
 * control's on each of its tab sheets) and their size made to hold them.
 * Children that have a position keep it; the flow starts below them.
 * Returns the height the children take, margins included.
 */
int flow(Control& parent, int width);

} // namespace ui::layout
