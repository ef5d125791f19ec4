/*
 * Gives the controls it is handed their common captions, bounds and grid shape, so a screen calls
 * these functions once its controls exist.
 */
#include "ui/screenparts.h"

#include "ui/controls.h"
#include "ui/layout.h"

namespace ui::layout {

void listGrid(StringGrid& grid, const QStringList& headings, std::initializer_list<int> widths, int rows)
{
    grid.setColCount(int(headings.size()));
    grid.setFixedCols(0);
    int col = 0;
    for (int w : widths)
        grid.setColWidth(col++, w);
    grid.setRowCount(rows);
    grid.setRowCells(0, headings);
}

void overlayBoxes(std::initializer_list<std::pair<Panel*, const char*>> boxes)
{
    for (const auto& [box, caption] : boxes) {
        box->setCaption(QString::fromLatin1(caption));
        box->setBounds(120, 110, 540, 320);
        box->hide();
    }
}

void titleBox(Panel& box, Label& label, const QString& text, int width)
{
    box.setCaptionApart(text);
    label.setCaption(text);
    label.setBold(true);
    label.setFontSize(10);
    // 10 pixels stay free on the left and, the width being 20 less, on the right too.
    label.setBounds(10, 6, width - 20, RowHeight);
}

void closeAtFoot(Control& button, int screenWidth, int screenHeight)
{
    button.setCaption(QStringLiteral("Close"));
    // 16 pixels stay free at the right and 14 below: on a screen 800 wide the left edge is at 704.
    button.setBounds(screenWidth - 16 - 80, screenHeight - ButtonHeight - 14, 80, ButtonHeight);
}

} // namespace ui::layout
