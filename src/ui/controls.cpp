/*
 * Carries the state and behaviour of the control kinds, from text boxes and lists to grids, pages,
 * dates, pictures and timers. A setter stores the value, often through assign, and calls changed
 * for the observer; those for texts and check marks then raise their event through fire. Operator
 * methods such as type and choose wrap their work in operatorInput, whose action may run later, so
 * arguments are captured by value and indexes and pages are checked again inside it. StringGrid
 * shares a counter with its Filling objects to merge cell notices. Timers and date kinds need the
 * form's desktop already while being constructed.
 */
#include "ui/controls.h"

#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/mask.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace ui {

namespace {
template <class T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Throws before the caller touches its state, so a failed load leaves the picture as it was.
void mustExist(const QString& file)
{
    if (!QFile::exists(file))
        throw std::runtime_error(
            QStringLiteral("Cannot open file \"%1\". The system cannot find the file specified.").arg(file).toStdString());
}
} // namespace

void Label::setWordWrap(bool w)
{
    if (assign(m_wordWrap, w))
        changed(Change::Style);
}

// Edit ---------------------------------------------------------------------

void Edit::setText(const QString& t)
{
    // The text is fitted before the comparison, so one that fits to the text already held raises
    // no event.
    if (!assign(m_text, fitted(t)))
        return;
    changed(Change::Text);
    fire(onChange);
}

void Edit::setReadOnly(bool r)
{
    if (assign(m_readOnly, r))
        changed(Change::Style);
}

void Edit::setPasswordChar(QChar c)
{
    if (assign(m_passwordChar, c))
        changed(Change::Style);
}

void Edit::setMaxLength(int n)
{
    if (assign(m_maxLength, n))
        changed(Change::Style);
}

void Edit::type(const QString& t)
{
    operatorInput([this, t] {
        const auto digits = [](const QString& s) {
            // An empty text passes too, so a numbers-only box can be cleared.
            return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        };
        if (m_readOnly || (m_numbersOnly && !digits(t))) {
            changed(Change::Text); // the widget shows the model's text again
            return;
        }
        // The limit is applied to what the operator types: with a limit of 3, 12345 becomes 123
        // before it reaches setText.
        setText(m_maxLength > 0 ? t.left(m_maxLength) : t);
    }, true, true);
}

// MaskEdit -----------------------------------------------------------------

void MaskEdit::setMask(const QString& mask)
{
    if (!assign(m_mask, mask))
        return;
    changed(Change::Style);
    // Puts the held text through the new mask; onChange is raised just when that alters the text.
    setText(text());
}

QString MaskEdit::value() const
{
    return mask::yield(m_mask, text());
}

QString MaskEdit::fitted(const QString& t) const
{
    return mask::fit(m_mask, t);
}

// Memo ---------------------------------------------------------------------

void Memo::setLines(const QStringList& l)
{
    if (!assign(m_lines, l))
        return;
    changed(Change::Text);
    fire(onChange);
}

void Memo::addLine(const QString& l)
{
    m_lines.append(l);
    changed(Change::Text);
    fire(onChange);
}

void Memo::setText(const QString& t)
{
    QString s = t;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Splitting an empty string would give one empty line, so empty text becomes an empty list
    // instead. A line break at the very end does leave an empty last line.
    setLines(s.isEmpty() ? QStringList() : s.split(QLatin1Char('\n')));
}

void Memo::setReadOnly(bool r)
{
    if (assign(m_readOnly, r))
        changed(Change::Style);
}

void Memo::setWordWrap(bool w)
{
    if (assign(m_wordWrap, w))
        changed(Change::Style);
}

void Memo::type(const QString& t)
{
    operatorInput([this, t] {
        if (m_readOnly) {
            changed(Change::Text);
            return;
        }
        setText(t);
    }, true, true);
}

void RichEdit::setLines(const QStringList& l)
{
    // Plain lines drop the styles. Whether one was not Normal is noted before the clearing,
    // because equal texts then need a notice for the lost styling alone.
    const bool styled = std::any_of(m_styles.begin(), m_styles.end(), [](LineStyle s) { return s != LineStyle::Normal; });
    m_styles.clear();
    if (l == lines()) {
        if (styled)
            changed(Change::Text);
        return;
    }
    Memo::setLines(l);
}

void RichEdit::addLine(const QString& l, LineStyle style)
{
    // Styles may be fewer than lines, so the gap is filled with Normal first: three lines without
    // styles get three entries before the new one. The style is in place before Memo::addLine
    // notifies.
    m_styles.resize(size_t(lines().size()), LineStyle::Normal);
    m_styles.push_back(style);
    Memo::addLine(l);
}

void RichEdit::setStyledLines(const std::vector<StyledLine>& styled)
{
    QStringList texts;
    std::vector<LineStyle> styles;
    for (const StyledLine& s : styled) {
        texts << s.text;
        styles.push_back(s.style);
    }
    if (texts == lines() && styles == m_styles)
        return;
    // The old styles go first, so that the notice and onChange raised by Memo::setLines do not
    // pair them with the new texts; the new styles follow with a second notice.
    m_styles.clear();
    Memo::setLines(texts);
    m_styles = std::move(styles);
    // The styles are drawn with the text.
    changed(Change::Text);
}

LineStyle RichEdit::lineStyle(qsizetype i) const
{
    return i >= 0 && size_t(i) < m_styles.size() && i < lines().size() ? m_styles[size_t(i)] : LineStyle::Normal;
}

std::vector<StyledLine> RichEdit::styledLines() const
{
    std::vector<StyledLine> out;
    for (qsizetype i = 0; i < lines().size(); ++i)
        out.push_back({lines()[i], lineStyle(i)});
    return out;
}

qsizetype RichEdit::characterCount() const
{
    qsizetype n = 0;
    for (const QString& l : lines())
        n += l.size();
    return n;
}

void RichEdit::type(const QString& t)
{
    if (m_maxLength <= 0) {
        Memo::type(t);
        return;
    }
    QString kept;
    qsizetype count = 0;
    // Line breaks are kept and not counted: with a limit of 3, the text abcd, a break and e
    // becomes abc and a break.
    for (const QChar c : t) {
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            if (count == m_maxLength)
                continue;
            ++count;
        }
        kept += c;
    }
    Memo::type(kept);
    // The widget still holds the longer text, so it is told to take the model's again.
    if (kept != t)
        changed(Change::Text);
}

void RichEdit::pressMouse()
{
    operatorInput([this] { fire(onMouseDown); }, false);
}

void RichEdit::releaseMouse()
{
    operatorInput([this] { fire(onMouseUp); }, false);
}

void RichEdit::clickLine(int line)
{
    operatorInput([this, line] {
        // The caret line is set before the event, so that onClick can read it.
        m_caretLine = line;
        fire(onClick);
    }, false);
}

// Buttons and boxes ----------------------------------------------------------

void BitBtn::loadGlyph(const QString& f)
{
    if (!f.isEmpty())
        mustExist(f);
    if (assign(m_glyph, f))
        changed(Change::Picture);
}

void BitBtn::setGlyphAbove(bool a)
{
    if (assign(m_above, a))
        changed(Change::Picture);
}

void CheckBox::setChecked(bool c)
{
    if (!assign(m_checked, c))
        return;
    changed(Change::Checked);
    fire(onClick);
}

void CheckBox::toggle()
{
    // The state is read when the action runs, so input that was kept flips the value of that
    // moment.
    operatorInput([this] { setChecked(!m_checked); });
}

void RadioButton::setChecked(bool c)
{
    if (!assign(m_checked, c))
        return;
    changed(Change::Checked);
    // Unchecking notifies the observer but raises no onClick.
    if (!c)
        return;
    if (parent())
        for (Control* s : parent()->children())
            if (auto* r = dynamic_cast<RadioButton*>(s); r && r != this && r->m_checked) {
                // Cleared directly, so the button that loses its mark raises no event. The group
                // is the radio buttons that share this parent.
                r->m_checked = false;
                r->changed(Change::Checked);
            }
    fire(onClick);
}

void RadioButton::click()
{
    operatorInput([this] { setChecked(true); });
}

// Lists --------------------------------------------------------------------

void ItemList::setItems(const QStringList& items)
{
    m_items = items;
    m_index = -1;
    changed(Change::Items);
}

void ItemList::addItem(const QString& item)
{
    m_items.append(item);
    changed(Change::Items);
}

void ItemList::setItemIndex(int i)
{
    if (i < -1 || i >= count())
        i = -1;
    if (assign(m_index, i))
        changed(Change::Selection);
}

void ComboBox::setStyle(Style s)
{
    if (assign(m_style, s))
        changed(Change::Style);
}

void ComboBox::setItemIndex(int i)
{
    if (i < -1 || i >= count())
        i = -1;
    // Notifies even when the index stays, since the text may change without it: after type the
    // index is -1, and setting -1 again empties the text.
    m_index = i;
    m_text = i >= 0 ? m_items[i] : QString();
    changed(Change::Selection);
}

void ComboBox::setText(const QString& t)
{
    int i = -1;
    // The first item equal but for case wins. With an item Red, the text red becomes Red in a
    // drop-down list and otherwise stays red; without a match the drop-down list goes empty.
    for (int k = 0; k < count(); ++k)
        if (m_items[k].compare(t, Qt::CaseInsensitive) == 0) {
            i = k;
            break;
        }
    m_index = i;
    m_text = (m_style == Style::DropDownList && i < 0) ? QString() : (i >= 0 && m_style == Style::DropDownList ? m_items[i] : t);
    changed(Change::Selection);
}

void ComboBox::showValue(const QString& t)
{
    setText(t);
    // A drop-down list has just blanked a text it has no item for; the text is put back without an
    // index.
    if (m_index < 0 && m_text != t) {
        m_text = t;
        changed(Change::Selection);
    }
}

void ComboBox::choose(int i)
{
    if (i < 0 || i >= count())
        throw std::logic_error(QStringLiteral("%1 has no item %2").arg(name()).arg(i).toStdString());
    operatorInput([this, i] {
        if (i >= count())
            return; // kept while a tick emptied the list
        setItemIndex(i);
        if (onClick)
            onClick();
        // onChange is the fallback for a combo box without onSelect; they do not both run.
        if (onSelect)
            onSelect();
        else if (onChange)
            onChange();
    });
}

void ComboBox::choose(const QString& item)
{
    // The match is exact here, case included, unlike in setText; the first of equal items is
    // taken.
    const int i = int(m_items.indexOf(item));
    if (i < 0)
        throw std::logic_error(("ComboBox " + name() + " has no item " + item).toStdString());
    choose(i);
}

void ComboBox::type(const QString& t)
{
    if (m_style == Style::DropDownList)
        throw std::logic_error(("ComboBox " + name() + " is a drop-down list: the operator cannot type into it").toStdString());
    operatorInput([this, t] {
        if (m_text == t)
            return;
        m_text = t;
        // Typed text selects nothing, even if it equals an item.
        m_index = -1;
        changed(Change::Selection);
        if (onChange)
            onChange();
    }, true, true);
}

void ListBox::choose(int i)
{
    if (i < 0 || i >= count())
        throw std::logic_error(QStringLiteral("%1 has no item %2").arg(name()).arg(i).toStdString());
    operatorInput([this, i] {
        if (i >= count())
            return; // kept while a tick emptied the list
        setItemIndex(i);
        if (onClick)
            onClick();
    });
}

// StringGrid -----------------------------------------------------------------

StringGrid::StringGrid(Control& parent, QString name) : Control(parent, std::move(name)) {}

// Fillings may nest: the count is raised here, and the notice waits until the last of them ends.
StringGrid::Filling::Filling(StringGrid& grid, int rows)
    : m_grid(grid)
{
    ++grid.m_filling;
    makeRoom(rows);
}

void StringGrid::Filling::makeRoom(int rows)
{
    if (rows > 0 && std::size_t(rows) > m_grid.m_cells.capacity())
        m_grid.m_cells.reserve(std::size_t(rows));
}

StringGrid::Filling::~Filling()
{
    // The mark is cleared before the notice goes out, so a filling started by the observer begins
    // afresh.
    if (--m_grid.m_filling == 0 && m_grid.m_changedWhileFilling) {
        m_grid.m_changedWhileFilling = false;
        m_grid.changed(Change::Cells);
    }
}

void StringGrid::cellsChanged()
{
    if (m_filling > 0)
        m_changedWhileFilling = true;
    else
        changed(Change::Cells);
}

void StringGrid::setColCount(int n)
{
    // Counts below 0 become 0. Cells beyond the count are not dropped: rowCells leaves them out
    // and has them again once the count grows.
    if (assign(m_cols, std::max(n, 0)))
        cellsChanged();
}

void StringGrid::setRowCount(int n)
{
    if (assign(m_rows, std::max(n, 0)))
        cellsChanged();
}

void StringGrid::setFixedRows(int n)
{
    if (assign(m_fixedRows, n))
        cellsChanged();
}

void StringGrid::setFixedCols(int n)
{
    if (assign(m_fixedCols, n))
        cellsChanged();
}

QString StringGrid::cell(int col, int row) const
{
    // Rows and columns are held just as far as they were written, so a missing one reads as empty.
    if (row < 0 || row >= int(m_cells.size()) || col < 0 || col >= int(m_cells[row].size()))
        return {};
    return m_cells[row][col];
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        throw std::out_of_range(QStringLiteral("Grid index out of range (%1, %2) in %3").arg(col).arg(row).arg(name()).toStdString());
    // Storage grows on demand, but not for empty text, which a missing cell already reads as.
    // Writing x to column 2, row 0 of an empty grid makes one row of two empty strings and x.
    if (row >= int(m_cells.size())) {
        if (text.isEmpty())
            return;
        m_cells.resize(row + 1);
    }
    QStringList& r = m_cells[row];
    if (col >= int(r.size())) {
        if (text.isEmpty())
            return;
        while (int(r.size()) <= col)
            r.append(QString());
    }
    if (assign(r[col], text))
        cellsChanged();
}

QStringList StringGrid::rowCells(int row) const
{
    QStringList out;
    for (int c = 0; c < m_cols; ++c)
        out.append(cell(c, row));
    return out;
}

void StringGrid::setRowCells(int row, QStringList cells)
{
    if (cells.isEmpty())
        return;
    if (row < 0)
        throw std::out_of_range(QStringLiteral("Grid index out of range (0, %1) in %2").arg(row).arg(name()).toStdString());
    const bool beyond = row >= int(m_cells.size());
    // Points into m_cells, so it must not be used after the resize below.
    const QStringList* had = beyond ? nullptr : &m_cells[row];
    // While a list fills the grid every row it writes counts as a change: a
    // cell by cell comparison with the last list costs more than the one
    // notice at the end.
    if (m_filling == 0) {
        bool same = true;
        // A cell the row does not hold compares as empty, so extra empty cells at the end are no
        // change.
        for (qsizetype c = 0; c < cells.size() && same; ++c)
            same = (had && c < had->size() ? had->at(c) : QString()) == cells[c];
        if (same)
            return;
    }
    // Writing x, y over a, b, c gives x, y, c.
    if (had && had->size() > cells.size()) {
        // The cells after these stay: the row's first cells are written over
        // where they are, not its last ones copied after these in a list grown for them.
        QString* at = m_cells[row].data();
        QString* from = cells.data();
        for (qsizetype c = 0, n = cells.size(); c < n; ++c)
            at[c] = std::move(from[c]);
    } else {
        if (beyond)
            m_cells.resize(row + 1);
        m_cells[row] = std::move(cells); // the row's strings taken as they are, not copied cell by cell
    }
    cellsChanged();
}

void StringGrid::clearCells()
{
    m_cells.clear();
    cellsChanged();
}

void StringGrid::clearRowsFrom(int row)
{
    const std::size_t from = std::size_t(std::max(row, 0));
    if (from >= m_cells.size())
        return;
    // Dropping rows that held nothing but empty cells changes no text, so no notice is sent for
    // them.
    bool filled = false;
    for (std::size_t r = from; r < m_cells.size() && !filled; ++r)
        filled = std::any_of(m_cells[r].cbegin(), m_cells[r].cend(), [](const QString& c) { return !c.isEmpty(); });
    m_cells.resize(from); // a row not held reads as empty
    if (filled)
        cellsChanged();
}

int StringGrid::colWidth(int col) const
{
    // INT_MIN marks a column without a width of its own: setting column 2 first leaves columns 0
    // and 1 so marked, and they follow the default.
    return col >= 0 && col < int(m_colWidths.size()) && m_colWidths[col] != INT_MIN ? m_colWidths[col] : m_defaultColWidth;
}

void StringGrid::setColWidth(int col, int width)
{
    if (col < 0)
        throw std::out_of_range(("Grid index out of range in " + name()).toStdString());
    if (col >= int(m_colWidths.size()))
        m_colWidths.resize(col + 1, INT_MIN);
    if (assign(m_colWidths[col], width))
        changed(Change::Cells);
}

void StringGrid::setDefaultRowHeight(int h)
{
    if (assign(m_defaultRowHeight, h))
        changed(Change::Cells);
}

void StringGrid::setRow(int r)
{
    if (assign(m_row, r))
        changed(Change::Selection);
}

void StringGrid::setCol(int c)
{
    if (assign(m_col, c))
        changed(Change::Selection);
}

CellStyle StringGrid::cellStyle(int col, int row) const
{
    CellStyle s;
    s.fixed = row < m_fixedRows || col < m_fixedCols;
    s.selected = !s.fixed && row == m_row;
    // The handler comes last and gets the style with both marks set. The selected mark covers the
    // whole row of m_row except its fixed cells.
    if (onDrawCell)
        onDrawCell(col, row, s);
    return s;
}

void StringGrid::selectCell(int col, int row)
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        throw std::logic_error(QStringLiteral("%1 has no cell (%2, %3)").arg(name()).arg(col).arg(row).toStdString());
    operatorInput([this, col, row] {
        if (col >= m_cols || row >= m_rows)
            return; // kept while a tick made the grid smaller
        bool can = true;
        if (onSelectCell)
            onSelectCell(col, row, can);
        if (!can)
            return;
        m_col = col;
        m_row = row;
        changed(Change::Selection);
        if (onClick)
            onClick();
    });
}

void StringGrid::clickFixedCell(int col, int row)
{
    operatorInput([this, col, row] {
        if (onFixedCellClick)
            onFixedCellClick(col, row);
    });
}

// Pages ----------------------------------------------------------------------

std::vector<TabSheet*> PageControl::pages() const
{
    std::vector<TabSheet*> out;
    // Pages come in child order, so bringToFront or sendToBack on a sheet can change its index.
    for (Control* c : children())
        if (auto* t = dynamic_cast<TabSheet*>(c))
            out.push_back(t);
    return out;
}

void PageControl::setActivePage(TabSheet* page)
{
    // A change from code raises no onChange; choose raises it itself.
    if (assign(m_active, page))
        changed(Change::Selection);
}

int PageControl::activePageIndex() const
{
    const auto p = pages();
    auto it = std::find(p.begin(), p.end(), m_active);
    return it == p.end() ? -1 : int(it - p.begin());
}

void PageControl::setTabWidth(int w)
{
    w = std::max(w, 0);
    if (m_tabWidth == w)
        return;
    m_tabWidth = w;
    changed(Change::Style);
}

void PageControl::choose(TabSheet& page)
{
    operatorInput([this, page = &page] {
        const auto p = pages();
        if (m_active == page || std::find(p.begin(), p.end(), page) == p.end())
            return; // the same page, or (kept while a tick ran) a page gone since
        setActivePage(page);
        if (onChange)
            onChange();
    });
}

void PageControl::choose(int index)
{
    const auto p = pages();
    if (index < 0 || index >= int(p.size()))
        throw std::logic_error(QStringLiteral("%1 has no page %2").arg(name()).arg(index).toStdString());
    choose(*p[index]);
}

TabSheet::TabSheet(PageControl& parent, QString name) : Control(parent, std::move(name))
{
    // The first sheet becomes the active page, without a notice.
    if (!parent.m_active)
        parent.m_active = this;
}

TabSheet::~TabSheet()
{
    // The parent is null when the page control went first. No other sheet takes over as the active
    // page here.
    if (auto* pc = static_cast<PageControl*>(parent()); pc && pc->m_active == this)
        pc->m_active = nullptr;
}

PageControl& TabSheet::pageControl() const
{
    return *static_cast<PageControl*>(parent());
}

void TabSheet::setTabVisible(bool v)
{
    if (assign(m_tabVisible, v))
        changed(Change::Visible);
}

// Dates ----------------------------------------------------------------------

DateTimePicker::DateTimePicker(Control& parent, QString name)
    : Control(parent, std::move(name)), m_value(form().desktop().clock().now())
{
}

void DateTimePicker::setDateTime(const QDateTime& v)
{
    if (assign(m_value, v))
        changed(Change::Text);
}

void DateTimePicker::setMode(Mode m)
{
    if (assign(m_mode, m))
        changed(Change::Style);
}

void DateTimePicker::setSpan(Span s)
{
    if (assign(m_span, s))
        changed(Change::Style);
}

QDate DateTimePicker::firstDay() const
{
    return QDate(1900, 1, 1);
}

QDate DateTimePicker::lastDay() const
{
    // Read from the desktop's clock at each call, so the last day moves on with the date.
    return m_span == Span::UpToToday ? form().desktop().clock().now().date() : QDate(2099, 12, 31);
}

QDateTime dayAt(const QDate& day, const QTime& time)
{
    if (!day.isValid())
        return QDateTime(day, time);
    const QTime wanted = time.isValid() ? time : QTime(0, 0);
    if (const QDateTime at(day, wanted); at.isValid())
        return at;
    // In the gap of a change of clocks (an hour, or half of one): the first
    // quarter hour after it, on the same day.
    for (QTime t = wanted; t.addSecs(15 * 60) > t;) {
        // A wanted 02:20 in a gap from 02:00 to 03:00 tries 02:35 and 02:50 and returns 03:05.
        // QTime wraps at midnight, so the sum is then no longer greater and the loop ends.
        t = t.addSecs(15 * 60);
        if (const QDateTime at(day, t); at.isValid())
            return at;
    }
    return day.startOfDay();
}

void DateTimePicker::choose(const QDateTime& v)
{
    operatorInput([this, v] {
        if (m_value == v)
            return;
        setDateTime(v);
        if (onChange)
            onChange();
    });
}

MonthCalendar::MonthCalendar(Control& parent, QString name)
    : Control(parent, std::move(name)), m_date(form().desktop().clock().now().date())
{
}

void MonthCalendar::setDate(const QDate& d)
{
    if (assign(m_date, d))
        changed(Change::Text);
}

void MonthCalendar::choose(const QDate& d)
{
    operatorInput([this, d] {
        // onClick runs even for the date already held, though setDate then sends no notice.
        setDate(d);
        if (onClick)
            onClick();
    });
}

void MonthCalendar::setFirstDayOfWeek(std::optional<Qt::DayOfWeek> day)
{
    if (assign(m_firstDay, day))
        changed(Change::Style);
}

quint32 MonthCalendar::askMonthInfo(int year, int month)
{
    quint32 days = 0;
    // What a handler that fails half-way has set is not kept.
    if (onGetMonthInfo && !form().desktop().dispatcher().answer([&] { onGetMonthInfo(unsigned(month), days); }))
        days = 0;
    // Without a handler, or after a failed one, 0 is stored and replaces an earlier answer. The
    // handler is given the month but not the year.
    m_bold[{year, month}] = days;
    changed(Change::Style);
    return days;
}

quint32 MonthCalendar::boldDays(int year, int month) const
{
    const auto it = m_bold.find({year, month});
    return it == m_bold.end() ? 0 : it->second;
}

bool MonthCalendar::isBold(const QDate& day) const
{
    // Bit 0 is day 1: a mask of 4 makes day 3 bold, since 4 shifted right by 2 is 1. An invalid
    // date is turned away first, as its day 0 would shift by -1.
    return day.isValid() && (boldDays(day.year(), day.month()) >> (day.day() - 1) & 1u) != 0;
}

// Pictures and decorations -----------------------------------------------------

void Image::loadPicture(const QString& f)
{
    mustExist(f);
    m_file = f;
    // A picture comes from a file or from data, so setting one clears the other.
    m_data.clear();
    changed(Change::Picture);
}

void ScrollBox::scrollTo(int horz, int vert)
{
    m_horz = horz;
    m_vert = vert;
    changed(Change::Other);
}

void Image::setPictureData(const QByteArray& d, const QByteArray& format)
{
    m_file.clear();
    m_data = d;
    m_format = format;
    changed(Change::Picture);
}

void Image::clearPicture()
{
    m_file.clear();
    m_data.clear();
    changed(Change::Picture);
}

void Image::setStretch(bool s)
{
    if (assign(m_stretch, s))
        changed(Change::Picture);
}

void Shape::setPenColour(Colour c)
{
    if (assign(m_pen, c))
        changed(Change::Style);
}

void Shape::setPenWidth(int pixels)
{
    if (assign(m_penWidth, pixels))
        changed(Change::Style);
}

void ProgressBar::setRange(int min, int max)
{
    m_min = min;
    m_max = max;
    changed(Change::Other);
}

void ProgressBar::setPosition(int p)
{
    // std::clamp needs a low bound no greater than the high one; with min 10 and max 5 the range
    // used is 10 to 10.
    if (assign(m_pos, std::clamp(p, m_min, std::max(m_min, m_max))))
        changed(Change::Other);
}

// Menus and timers -------------------------------------------------------------

void MenuItem::setChecked(bool c)
{
    if (assign(m_checked, c))
        changed(Change::Checked);
}

void MenuItem::click()
{
    operatorInput([this] {
        // The mark flips before onClick, so the handler sees the new state.
        if (m_autoCheck)
            setChecked(!m_checked);
        if (onClick)
            onClick();
    });
}

Timer::Timer(Control& parent, QString name) : Control(parent, std::move(name))
{
    form().desktop().timerChanged(*this);
}

Timer::~Timer()
{
    // Done while the base part still exists, since both calls take the timer itself; skipped when
    // the form has already gone.
    if (Form* f = formOrNull()) {
        f->desktop().dispatcher().forget(*this);
        f->desktop().timerRemoved(*this);
    }
}

void Timer::setInterval(int ms)
{
    if (!assign(m_interval, ms))
        return;
    changed(Change::Other);
    form().desktop().timerChanged(*this);
}

void Timer::setEnabled(bool e)
{
    // Tested here too, because Control::setEnabled returns without telling whether it changed
    // anything, and the desktop should hear of real changes alone.
    if (e == enabled())
        return;
    Control::setEnabled(e);
    form().desktop().timerChanged(*this);
}

void Timer::tick()
{
    form().desktop().dispatcher().tick(*this);
}

} // namespace ui
