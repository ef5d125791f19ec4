#pragma once
// How GoogleTest prints a rich-text line in a failure: its text and style.

#include "ui/styledline.h"

#include <ostream>

namespace ui {

inline void PrintTo(const StyledLine& l, std::ostream* os)
{
    *os << '"' << l.text.toStdString() << "\" " << (l.style == LineStyle::Normal ? "normal"
                                                     : l.style == LineStyle::Bold ? "bold"
                                                                                  : "bold underlined");
}

} // namespace ui
