#pragma once

#include <QString>

#include <vector>

namespace print {

class Canvas;

/** One row of a page drawn as text rows: its row on the page's grid, the size of its Arial, its weight, its text. */
struct PageRow
{
    int row;
    double size;
    QString text;
    bool bold = false;

    friend bool operator==(const PageRow&, const PageRow&) = default;
};

/**
 * Draws each row at x `left` and y top + row x spacing in Arial of its size
 * and weight, in the printer's dots; the font is set only when it changes.
 */
void DrawPageRows(Canvas& canvas, const std::vector<PageRow>& rows, int top, int spacing, int left = 10);

} // namespace print
