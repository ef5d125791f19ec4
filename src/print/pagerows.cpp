#include "print/pagerows.h"

#include "print/canvas.h"

namespace print {

void DrawPageRows(Canvas& canvas, const std::vector<PageRow>& rows, int top, int spacing, int left)
{
    Font font;
    bool fontSet = false;
    for (const PageRow& r : rows) {
        if (!fontSet || font.size != r.size || font.bold != r.bold) {
            font.size = r.size;
            font.bold = r.bold;
            canvas.setFont(font);
            fontSet = true;
        }
        canvas.textOut(left, top + r.row * spacing, r.text);
    }
}

} // namespace print
