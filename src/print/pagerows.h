#pragma once

#include <QString>

#include <vector>

namespace print {

class Canvas;

/** One row of a printed form: its row on the page's grid, the size of its Arial, its text. */
struct PageRow
{
    int row;
    double size;
    QString text;

    friend bool operator==(const PageRow&, const PageRow&) = default;
};

/**
 * Draws each row at x 10 and y `top` + row x `spacing` in Arial of its
 * size, in the order given. The forms that print as numbered lines share it.
 */
void DrawPageRows(Canvas& canvas, const std::vector<PageRow>& rows, int spacing, int top);

} // namespace print
