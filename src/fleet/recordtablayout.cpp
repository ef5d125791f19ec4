/*
 * Places the controls of a record's tabs by plain pixel arithmetic and moves stored dates into
 * pickers, keeping no state of its own. Callers own the controls; the labels made along the way go
 * into the caller's `captions` vector, which has to live as long as they are to be seen. Heights
 * and row steps come from the shared constants, so boxes from different helpers line up. Database
 * access is limited to fetching one event by the key in a list row.
 */
#include "fleet/recordtablayout.h"

#include "data/data.h"
#include "fleet/gridlist.h"

namespace fleet::recordtab {

void Place(std::vector<std::unique_ptr<ui::Label>>& captions, ui::Control& parent, std::initializer_list<Field> fields,
           int left, int top, int captionWidth, int boxWidth, int rows)
{
    int k = 0;
    for (const Field& f : fields) {
        // With 3 rows, field 4 falls in column 1, row 1: one column step right and one `Pitch`
        // down. The 12 is the 4 between caption and box plus 8 between columns. `rows` must not be
        // 0, as it divides.
        const int x = left + (k / rows) * (captionWidth + boxWidth + 12), y = top + (k % rows) * Pitch;
        if (f.caption && *f.caption) {
            auto label = std::make_unique<ui::Label>(parent, QString());
            label->setCaption(QString::fromLatin1(f.caption));
            label->setBounds(x, y + 3, captionWidth, Row - 3);
            captions.push_back(std::move(label));
        }
        // A field without a caption still takes its slot, so the boxes stay aligned.
        f.box->setBounds(x + captionWidth + 4, y, boxWidth, Row);
        ++k;
    }
}

void Caption(ui::Control& c, const char* text, int left, int top, int width)
{
    c.setCaption(QString::fromLatin1(text));
    c.setBounds(left, top, width, Row);
}

void Buttons(std::initializer_list<std::pair<ui::Button*, const char*>> list, int left, int top)
{
    for (auto [b, text] : list) {
        b->setCaption(QString::fromLatin1(text));
        b->setBounds(left, top, 90, ButtonHeight);
        left += 96;
    }
}

void CaptionedBox(std::vector<std::unique_ptr<ui::Label>>& captions, ui::Control& parent, const char* caption,
                  ui::Control& box, int x, int y, int captionWidth, int boxWidth)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(QString::fromLatin1(caption));
    label->setBounds(x, y + 3, captionWidth, Row - 3);
    captions.push_back(std::move(label));
    box.setBounds(x + captionWidth + 4, y, boxWidth, Row);
}

void RecordPanel(ui::Panel& panel, ui::Label& title, const char* caption, int left, int top, int width, int height)
{
    panel.setCaptionApart(QString::fromLatin1(caption));
    panel.setBounds(left, top, width, height);
    panel.hide();
    title.setCaption(QString::fromLatin1(caption));
    title.setBold(true);
    title.setFontSize(10);
    title.setBounds(12, 8, 300, Row);
}

void PutMoment(ui::DateTimePicker& date, ui::DateTimePicker& time, const data::Field& f)
{
    const QDateTime t = f.isNull() ? QDateTime() : f.asDateTime();
    // A NULL field gives an invalid date here, which leaves both pickers without a moment.
    date.setDateTime(QDateTime(t.date(), QTime(0, 0)));
    time.setDateTime(t);
}

void PutEventDate(ui::DateTimePicker& box, const data::Field& f)
{
    box.setDateTime(f.isNull() ? QDateTime() : QDateTime(f.asDate(), QTime(0, 0)));
}

std::unique_ptr<data::Query> OpenedEvent(data::Connection& db, const ui::StringGrid& list, int keyColumn, int row)
{
    // Row 0 is the header; it and rows outside the list yield an empty key instead of a cell read.
    const QString key = row > 0 && row < list.rowCount() ? list.cell(keyColumn, row) : QString();
    if (!GridListKey(key))
        return nullptr;
    auto q = std::make_unique<data::Query>(db, QStringLiteral("SELECT * FROM vehevent WHERE tranid = :id"));
    q->bind("id", key.toLongLong());
    q->open();
    if (q->eof())
        return nullptr;
    return q;
}

void SheetPanel(ui::Panel& p, const char* title)
{
    p.setCaptionApart(QString::fromLatin1(title));
    p.setBounds(4, 2, 748, 160);
    p.hide();
}

void ShapeGrid(ui::StringGrid& grid, int cols, std::initializer_list<int> widths)
{
    grid.setColCount(cols);
    grid.setFixedCols(0);
    // Columns beyond the widths given keep the width they had.
    int c = 0;
    for (int w : widths)
        grid.setColWidth(c++, w);
}

} // namespace fleet::recordtab
