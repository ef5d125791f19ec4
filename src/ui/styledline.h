#pragma once

#include <QString>

namespace ui {

/** How one line of a rich-text area is drawn. */
enum class LineStyle { Normal, Bold, BoldUnderlined };

/** A line of a rich-text area and its style. */
struct StyledLine
{
    QString text;
    LineStyle style = LineStyle::Normal;

    bool operator==(const StyledLine&) const = default;
};

} // namespace ui
