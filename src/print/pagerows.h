#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QImage;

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

/**
 * A page with the company's head, in the printer's dots: the logo stretched
 * into (1, 1)-(70, 50), `headLine` in Arial 30 at (80, spacing + 10), then
 * each row at x 10 and y 60 + row x spacing in Arial of its size. The
 * tombstone slips, order form and acknowledgement and the key forms share it.
 */
void DrawHeadedPage(Canvas& canvas, const QString& headLine, const std::vector<PageRow>& rows, int spacing,
                    const QImage& logo);

/**
 * The company's head of a slip or letter, in the printer's dots: the logo,
 * when there is one, stretched into (1, 1)-(70, 50), header line 0 in Arial
 * 30 at (80, spacing + 10), lines 1 to 3 in Arial 10 at x 10 on rows 2 to 4
 * (y 60 + row x spacing). The canvas is left in Arial 10. The claim
 * notification's reprint and the complaint's acknowledgement share it.
 */
void DrawCompanyHead(Canvas& canvas, const QStringList& header, int spacing, const QImage& logo);

} // namespace print
