#pragma once
// How the vehicle record's tabs lay out their boxes and show a day, shared by
// the record and the tabs that are classes of their own.

#include "ui/controls.h"
#include "ui/layout.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace data {
class Connection;
class Field;
class Query;
}

namespace fleet::recordtab {

inline constexpr int Row = ui::layout::RowHeight, ButtonHeight = ui::layout::ButtonHeight, Pitch = Row + 4;
/** The height of a tab's history list. */
inline constexpr int GridHeight = 150;

struct Field
{
    const char* caption;
    ui::Control* box;
};

/** Captioned boxes in columns of `rows` rows from (left, top); the captions made are kept in `captions`. */
void Place(std::vector<std::unique_ptr<ui::Label>>& captions, ui::Control& parent, std::initializer_list<Field> fields,
           int left, int top, int captionWidth, int boxWidth, int rows);
/** A control's caption and its place, one row high. */
void Caption(ui::Control& c, const char* text, int left, int top, int width);
/** Buttons side by side from (left, top). */
void Buttons(std::initializer_list<std::pair<ui::Button*, const char*>> list, int left, int top);
/** A captioned box: the caption at (x, y), the box beside it; the caption made is kept in `captions`. */
void CaptionedBox(std::vector<std::unique_ptr<ui::Label>>& captions, ui::Control& parent, const char* caption,
                  ui::Control& box, int x, int y, int captionWidth, int boxWidth);
/** A panel over the record with its bold title, hidden. */
void RecordPanel(ui::Panel& panel, ui::Label& title, const char* caption, int left, int top, int width, int height);
/** A panel over its sheet, hidden. */
void SheetPanel(ui::Panel& p, const char* title);
/** A list's columns and their widths; no fixed column. */
void ShapeGrid(ui::StringGrid& grid, int cols, std::initializer_list<int> widths);
inline void HideColumn(ui::StringGrid& grid, int col) { grid.setColWidth(col, -1); }
/** A day into a picker, at midnight. */
inline void PutDay(ui::DateTimePicker& box, const QDate& d) { box.setDateTime(QDateTime(d, QTime(0, 0))); }
/** A date of the vehicle row into its picker: empty for no date. */
inline void PutDate(ui::DateTimePicker& box, const QDate& d)
{
    if (d.isValid())
        PutDay(box, d);
    else
        box.setDateTime(QDateTime());
}
/** A panel shown in front. */
inline void InFront(ui::Panel& panel)
{
    panel.show();
    panel.bringToFront();
}
/** A stored date and time into a date picker and a time picker. */
void PutMoment(ui::DateTimePicker& date, ui::DateTimePicker& time, const data::Field& f);
/** A stored date into a picker at midnight; empty for NULL. */
void PutEventDate(ui::DateTimePicker& box, const data::Field& f);
/** The `vehevent` row whose key stands in the list row's key column; nullptr when it names none. */
std::unique_ptr<data::Query> OpenedEvent(data::Connection& db, const ui::StringGrid& list, int keyColumn, int row);
/** A day as the record's lists show it. */
inline QString ListDay(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace fleet::recordtab
