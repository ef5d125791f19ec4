#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace print {

class Canvas;

/** Where a bar code lies in its available width. */
enum class BarAlign { Left = 0, Right = 1, Centre = 2 };

/**
 * The nine elements of a Code 39 character (bar, space, bar, space, bar,
 * space, bar, space, bar) as "n" narrow and "w" wide, three of them wide;
 * nothing for a character the code has not (lower-case letters among them).
 */
std::optional<QString> Code39Pattern(QChar c);

/** The narrow and wide module of a canvas: d / 96 and 3 d / 96 of its resolution d, cut to whole dots. */
struct Code39Modules
{
    int narrow;
    int wide;
};
Code39Modules Code39ModulesAt(int dotsPerInch);

/**
 * The width of the code of text framed by its start and stop "*": every
 * character of the framed text, whether the code has it or not, counts
 * 3 wide and 7 narrow modules (its six narrow elements and the gap after it).
 */
int Code39Width(const QString& text, const Code39Modules& modules);

/**
 * The bars of text's code: "*" + text + "*", each bar from the top edge
 * down the bar height; the first at left (Left), at left + width - total
 * (Right) or at left + (width - total) / 2 (Centre). A character the code
 * has not is left out, with no bars and no gap. No check character and no
 * quiet zone. Nothing for an empty text or a code wider than width.
 */
std::vector<QRect> Code39Bars(const QString& text, const Code39Modules& modules, int left, int top, int width,
                              int barHeight, BarAlign align);

/**
 * Draws text as a Code 39 bar code on the canvas, in black, at the modules
 * of the canvas's horizontal resolution (see Code39Bars for the placing).
 * Alignment 0 is left, 1 right and 2 centred.
 */
void BarCodePaint(const QString& text, Canvas& canvas, int left, int top, int width, int barHeight, int alignment);

} // namespace print
