/*
 * Lays out text pages on a grid of rows, where a row's number times the spacing gives its height
 * on the page, with or without a company head above.
 */
#include "print/pagerows.h"

#include "print/canvas.h"

#include <QImage>
#include <QRect>

namespace print {

void DrawPageRows(Canvas& canvas, const std::vector<PageRow>& rows, int top, int spacing, int left)
{
    Font font;
    bool fontSet = false;
    for (const PageRow& r : rows) {
        // The first row sets its font even when it equals the default, because the canvas may
        // still hold another, such as the size 30 of DrawHeadedPage.
        if (!fontSet || font.size != r.size || font.bold != r.bold) {
            font.size = r.size;
            font.bold = r.bold;
            canvas.setFont(font);
            fontSet = true;
        }
        canvas.textOut(left, top + r.row * spacing, r.text);
    }
}

void DrawHeadedPage(Canvas& canvas, const QString& headLine, const std::vector<PageRow>& rows, int spacing,
                    const QImage& logo)
{
    canvas.stretchDraw(QRect(QPoint(1, 1), QPoint(70, 50)), logo);
    Font font;
    font.size = 30;
    canvas.setFont(font);
    canvas.textOut(80, spacing + 10, headLine);
    DrawPageRows(canvas, rows, 60, spacing);
}

// Header lines missing from a short list come out as empty texts, since value() accepts an index
// past the end.
void DrawCompanyHead(Canvas& canvas, const QStringList& header, int spacing, const QImage& logo)
{
    if (!logo.isNull())
        canvas.stretchDraw(QRect(QPoint(1, 1), QPoint(70, 50)), logo);
    Font font;
    font.size = 30;
    canvas.setFont(font);
    canvas.textOut(80, spacing + 10, header.value(0));
    font.size = 10;
    canvas.setFont(font);
    for (int row = 2; row <= 4; ++row)
        canvas.textOut(10, row * spacing + 60, header.value(row - 1));
}

} // namespace print
