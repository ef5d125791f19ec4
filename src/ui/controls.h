#pragma once

#include "ui/control.h"
#include "ui/styledline.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

namespace ui {

/** A panel: a container that is shown, hidden and stacked (screens and dialog panels). */
class Panel : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "Panel"; }
    /**
     * Whether the caption is drawn across the panel's middle, as the toolkit
     * draws it. A screen that sets its title out in a heading label of its own
     * turns it off, so the title is not drawn twice and behind the boxes.
     */
    bool captionDrawn() const { return m_captionDrawn; }
    void setCaptionDrawn(bool drawn)
    {
        if (m_captionDrawn == drawn)
            return;
        m_captionDrawn = drawn;
        changed(Change::Text);
    }
    /** The title as the panel's caption, left undrawn: a heading label of the screen shows it. */
    void setCaptionApart(const QString& title)
    {
        setCaptionDrawn(false);
        setCaption(title);
    }

private:
    bool m_captionDrawn = true;
};

/** A scrolling area; its children may extend beyond its size. */
class ScrollBox : public Panel
{
public:
    using Panel::Panel;
    const char* kind() const override { return "ScrollBox"; }
    /** The point of the contents at the view's top left (the two scroll bars' positions). */
    int horzPosition() const { return m_horz; }
    int vertPosition() const { return m_vert; }
    void scrollTo(int horz, int vert);

private:
    int m_horz = 0, m_vert = 0;
};

class GroupBox : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "GroupBox"; }
};

class Label : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "Label"; }
    bool graphic() const override { return true; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool w);

private:
    bool m_wordWrap = false;
};

/**
 * An edit box (also the masked edit). Setting the text from code runs
 * onChange when the text differs from what it was (as the toolkit does).
 */
class Edit : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "Edit"; }
    const QString& text() const { return m_text; }
    void setText(const QString& t);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool r);
    /** The character shown for each typed one ("*" for passwords); null for none. */
    QChar passwordChar() const { return m_passwordChar; }
    void setPasswordChar(QChar c);
    /** Longest text the operator can type; 0 for no limit. Code may set longer text. */
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n);
    /** Typing takes digits only: a typed text holding anything else is refused. Code may set any text. */
    bool numbersOnly() const { return m_numbersOnly; }
    void setNumbersOnly(bool n) { m_numbersOnly = n; }

    std::function<void()> onChange;

    /** The operator replaces the text (cut to maxLength; refused when read-only, or not digits in a numbers-only box). */
    void type(const QString& t);

protected:
    /** The text as the box holds it once set to t; a masked edit fits it to its mask. */
    virtual QString fitted(const QString& t) const { return t; }

private:
    QString m_text;
    QChar m_passwordChar;
    int m_maxLength = 0;
    bool m_readOnly = false;
    bool m_numbersOnly = false;
};

/**
 * The masked edit. Without a mask it is a plain edit box. With a literal
 * mask ("R999.99": "9" an optional digit, every other character fixed) its
 * text is the mask with the digits typed in their places and blanks in the
 * empty ones, and an empty text while nothing is typed (ui::mask::fit).
 */
class MaskEdit : public Edit
{
public:
    using Edit::Edit;
    const char* kind() const override { return "MaskEdit"; }
    const QString& mask() const { return m_mask; }
    /** Sets the mask; the text is fitted to it. */
    void setMask(const QString& mask);
    /** What the box yields: its digits without the fixed characters (ui::mask::yield). */
    QString value() const;

protected:
    QString fitted(const QString& t) const override;

private:
    QString m_mask;
};

/** A multi-line text box. Text is the lines joined with "\r\n", as on Windows. */
class Memo : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "Memo"; }
    const QStringList& lines() const { return m_lines; }
    virtual void setLines(const QStringList& l);
    virtual void addLine(const QString& l);
    void clear() { setLines({}); }
    QString text() const { return m_lines.join(QStringLiteral("\r\n")); }
    void setText(const QString& t);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool r);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool w);

    /** Runs when the text changes, from code or operator. */
    std::function<void()> onChange;
    /** The operator replaces the whole text. */
    virtual void type(const QString& t);

private:
    QStringList m_lines;
    bool m_readOnly = false, m_wordWrap = true;
};

/**
 * A multi-line rich-text area: each line has a style (normal, bold, bold
 * and underlined), drawn by the GUI. Lines set without a style, and every
 * line the operator types, are normal.
 */
class RichEdit : public Memo
{
public:
    using Memo::Memo;
    const char* kind() const override { return "RichEdit"; }

    void setLines(const QStringList& l) override;
    void addLine(const QString& l) override { addLine(l, LineStyle::Normal); }
    void addLine(const QString& l, LineStyle style);
    /** Replaces the text with these lines and their styles. */
    void setStyledLines(const std::vector<StyledLine>& lines);
    /** The style of line i; normal outside the text. */
    LineStyle lineStyle(qsizetype i) const;
    std::vector<StyledLine> styledLines() const;

    /** The number of characters of the text, line breaks not counted. */
    qsizetype characterCount() const;
    /** Most characters (line breaks not counted) the operator can type; 0 for no limit. Code may set more. */
    qsizetype maxLength() const { return m_maxLength; }
    void setMaxLength(qsizetype n) { m_maxLength = n; }
    /** The operator replaces the text: what passes the limit is left out, as the typing is refused. */
    void type(const QString& t) override;

    /** The operator presses and releases a mouse button on the area. */
    std::function<void()> onMouseDown, onMouseUp;
    void pressMouse();
    void releaseMouse();

    /** The line that holds the caret, from 0. */
    int caretLine() const { return m_caretLine; }
    void setCaretLine(int line) { m_caretLine = line; }
    /** The operator clicks into line `line` (from 0): the caret moves there, then onClick runs. */
    void clickLine(int line);

private:
    int m_caretLine = 0;
    std::vector<LineStyle> m_styles; // per line; missing entries are normal
    qsizetype m_maxLength = 0;
};

/** Button; clicking from code (inside an action) runs onClick. */
class Button : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "Button"; }
};

/** Button with a picture (glyph) loaded from a file; drawn above the caption when `glyphAbove`. */
class BitBtn : public Button
{
public:
    using Button::Button;
    const char* kind() const override { return "BitBtn"; }
    const QString& glyphFile() const { return m_glyph; }
    /** Loads the glyph from a file; a missing file fails (std::runtime_error) as the toolkit's load does. "" clears it. */
    void loadGlyph(const QString& f);
    bool glyphAbove() const { return m_above; }
    void setGlyphAbove(bool a);

private:
    QString m_glyph;
    bool m_above = false;
};
using SpeedButton = BitBtn;

/** Check box: setting `checked` from code runs onClick once per change of state. */
class CheckBox : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "CheckBox"; }
    bool checked() const { return m_checked; }
    void setChecked(bool c);
    /** The operator ticks or unticks it. */
    void toggle();
    void click() override { toggle(); }

private:
    bool m_checked = false;
};

/**
 * Radio button: the radio buttons with the same parent form one group.
 * Checking one (from code or operator) unchecks the others without their
 * events and runs its onClick when it was not checked before; unchecking
 * runs nothing.
 */
class RadioButton : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "RadioButton"; }
    bool checked() const { return m_checked; }
    void setChecked(bool c);
    /** The operator chooses it. */
    void click() override;

private:
    bool m_checked = false;
};

/** The items and chosen item shared by list boxes and drop-down boxes. */
class ItemList : public Control
{
public:
    using Control::Control;
    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items);
    void addItem(const QString& item);
    void clearItems() { setItems({}); }
    int count() const { return int(m_items.size()); }
    /** -1 when nothing is chosen. */
    int itemIndex() const { return m_index; }
    virtual void setItemIndex(int i);
    /** The chosen item's text, or "" when none. */
    QString selectedItem() const { return m_index >= 0 && m_index < count() ? m_items[m_index] : QString(); }

protected:
    QStringList m_items;
    int m_index = -1;
};

/**
 * Drop-down box. Style DropDown lets the operator type a text; DropDownList
 * only lets them pick. Setting the item index or the text from code runs no
 * event; onChange runs only on operator input (`choose`, `type`).
 */
class ComboBox : public ItemList
{
public:
    enum class Style { DropDown, DropDownList };
    using ItemList::ItemList;
    const char* kind() const override { return "ComboBox"; }
    Style style() const { return m_style; }
    void setStyle(Style s);
    const QString& text() const { return m_text; }
    /** Sets the text; the item index becomes that of an equal item, or -1 (DropDownList keeps only items). */
    void setText(const QString& t);
    /**
     * A stored value: selects the equal item as setText does; when none
     * equals it the value stands as given with no item selected, in a
     * DropDownList too (shown in place of the empty choice).
     */
    void showValue(const QString& t);
    void setItemIndex(int i) override;

    std::function<void()> onChange;
    /** The operator picks item i: onChange, then onSelect. */
    void choose(int i);
    /** The operator picks the item with this text (fails the action when absent). */
    void choose(const QString& item);
    /** The operator types into the box (DropDown style only): onChange. */
    void type(const QString& t);
    std::function<void()> onSelect;

private:
    QString m_text;
    Style m_style = Style::DropDown;
};

/** List box. onClick runs when the operator picks an item. */
class ListBox : public ItemList
{
public:
    using ItemList::ItemList;
    const char* kind() const override { return "ListBox"; }
    /** The operator picks item i: sets the index, runs onClick. */
    void choose(int i);
};

/** How a grid cell is drawn; onDrawCell may change it. */
struct CellStyle
{
    Colour colour = colour::Default;
    Colour fontColour = colour::Default;
    bool bold = false;
    bool fixed = false;    // heading row/column
    bool selected = false; // the current row
    QString picture;       // local image file stretched over the cell; empty: none
};

/**
 * String grid. Cells are addressed (col, row) as the toolkit does; row 0
 * holds headings when fixedRows is 1 (the default). A column of width -1 is
 * hidden. Setting cells, counts or the selection from code runs no event.
 */
class StringGrid : public Control
{
public:
    StringGrid(Control& parent, QString name);
    const char* kind() const override { return "StringGrid"; }
    int colCount() const { return m_cols; }
    int rowCount() const { return m_rows; }
    void setColCount(int n);
    void setRowCount(int n);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    /** Text of a cell; "" outside the grid. */
    QString cell(int col, int row) const;
    /** Sets a cell; fails (std::out_of_range) outside the grid, as the toolkit's index error. */
    void setCell(int col, int row, const QString& text);
    /** The cells of one row. */
    QStringList rowCells(int row) const;
    /**
     * Sets the row's first cells.size() cells, as setCell() of each would; the
     * list's strings are kept, not copied. A list's rows give theirs by
     * gridRow(), which moves each string in where a braced list copies it.
     */
    void setRowCells(int row, QStringList cells);
    /** Empties every cell, keeping the counts. */
    void clearCells();
    /** Empties every cell of the rows from this one on, keeping the counts. */
    void clearRowsFrom(int row);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int defaultColWidth() const { return m_defaultColWidth; }
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int h);
    /** The selected cell. */
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int r);
    void setCol(int c);

    /** May refuse the operator's choice of a cell by setting `canSelect` to false. */
    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    /** The heading cells' click (sorting, in some screens). */
    std::function<void(int col, int row)> onFixedCellClick;
    /** Hook that colours a cell; called when the cell is drawn. */
    std::function<void(int col, int row, CellStyle& style)> onDrawCell;

    /** The style a cell is drawn with: defaults, then onDrawCell. */
    CellStyle cellStyle(int col, int row) const;
    /** The operator picks a cell: onSelectCell, then (when allowed) the selection moves and onClick runs. */
    void selectCell(int col, int row);
    /** The operator clicks a heading cell. */
    void clickFixedCell(int col, int row);

    /**
     * A list written into the grid: while one lives the cells and counts
     * change as they are set, but the window is told once, when the last
     * ends, so that the repaints while a long list loads do not redraw the
     * grid each time. rows: the rows the list is expected to take, made room
     * for at once.
     */
    class Filling
    {
    public:
        explicit Filling(StringGrid& grid, int rows = 0);
        ~Filling();
        /** Makes room for this many rows at once (a list whose length is known only once its query has run). */
        void makeRoom(int rows);
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        StringGrid& m_grid;
    };

private:
    void cellsChanged();

    int m_filling = 0;
    bool m_changedWhileFilling = false;
    std::vector<QStringList> m_cells; // [row][col]
    std::vector<int> m_colWidths;
    int m_cols = 5, m_rows = 5, m_fixedRows = 1, m_fixedCols = 1;
    int m_defaultColWidth = 64, m_defaultRowHeight = 24;
    int m_row = 1, m_col = 1;
};

/** A row's cells for StringGrid::setRowCells(), each text moved in: a list grows its grid by thousands of rows. */
template <typename... Texts>
QStringList gridRow(Texts&&... texts)
{
    QStringList row;
    row.reserve(qsizetype(sizeof...(texts)));
    (row.emplace_back(std::forward<Texts>(texts)), ...);
    return row;
}

class TabSheet;

/** Page control: tab sheets are its children. onChange runs only on operator input. */
class PageControl : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "PageControl"; }
    /** Its tab sheets in order. */
    std::vector<TabSheet*> pages() const;
    TabSheet* activePage() const { return m_active; }
    void setActivePage(TabSheet* page);
    int activePageIndex() const;

    std::function<void()> onChange;
    /** The operator clicks a tab: it becomes active and onChange runs. */
    void choose(TabSheet& page);
    void choose(int index);

    /** Width of every tab in pixels; 0 sizes each tab to its caption. */
    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int w);

private:
    friend class TabSheet;
    TabSheet* m_active = nullptr;
    int m_tabWidth = 0;
};

class TabSheet : public Control
{
public:
    TabSheet(PageControl& parent, QString name);
    ~TabSheet() override;
    const char* kind() const override { return "TabSheet"; }
    PageControl& pageControl() const;
    bool tabVisible() const { return m_tabVisible; }
    void setTabVisible(bool v);

private:
    bool m_tabVisible = true;
};

/**
 * Date and time picker: the date, the time of day, or both (date, hour and
 * minute). Setting the value from code runs nothing; onChange runs only on
 * operator input.
 */
/**
 * A local date and time that exists: the day at that time of day, or, where
 * the clocks skip that time on that day (a change of clocks at midnight), the
 * first moment of the day after it. A day is never lost to its zone.
 */
QDateTime dayAt(const QDate& day, const QTime& time);

class DateTimePicker : public Control
{
public:
    enum class Mode { Date, Time, DateTime };
    /**
     * The days the operator may give, by typing or from the calendar (code
     * sets any): Business, 01/01/1900 to 31/12/2099, the days any record of
     * the company can hold; UpToToday, 01/01/1900 to today, a day that has
     * been (a birth, a death).
     */
    enum class Span { Business, UpToToday };
    DateTimePicker(Control& parent, QString name);
    const char* kind() const override { return "DateTimePicker"; }
    const QDateTime& dateTime() const { return m_value; }
    QDate date() const { return m_value.date(); }
    QTime time() const { return m_value.time(); }
    void setDateTime(const QDateTime& v);
    void setDate(const QDate& d) { setDateTime(dayAt(d, m_value.time())); }
    void setTime(const QTime& t) { setDateTime(dayAt(m_value.date(), t)); }
    Mode mode() const { return m_mode; }
    void setMode(Mode m);
    Span span() const { return m_span; }
    void setSpan(Span s);
    /** The first and the last day the operator may give, today by the desktop's clock. */
    QDate firstDay() const;
    QDate lastDay() const;

    std::function<void()> onChange;
    /** The operator picks a value: onChange. */
    void choose(const QDateTime& v);
    void choose(const QDate& d) { choose(dayAt(d, m_value.time())); }

private:
    QDateTime m_value;
    Mode m_mode = Mode::Date;
    Span m_span = Span::Business;
};

/**
 * Month calendar; the operator picking a day runs onClick.
 *
 * Bold days: the calendar asks onGetMonthInfo, once for each month it
 * shows, which days of that month to draw bold (the GUI when it is first
 * shown and at each change of page, never when it merely repaints), and
 * keeps the answer for that month until it asks again.
 */
class MonthCalendar : public Control
{
public:
    MonthCalendar(Control& parent, QString name);
    const char* kind() const override { return "MonthCalendar"; }
    const QDate& date() const { return m_date; }
    void setDate(const QDate& d);
    void choose(const QDate& d);

    /** The day its weeks start on; none (the default): the workstation locale's. */
    std::optional<Qt::DayOfWeek> firstDayOfWeek() const { return m_firstDay; }
    void setFirstDayOfWeek(std::optional<Qt::DayOfWeek> day);

    /**
     * Month information: `month` 1 to 12, and the day set, at 0 when asked,
     * in which the handler sets bit d - 1 for day d to be drawn bold.
     */
    std::function<void(unsigned month, quint32& boldDays)> onGetMonthInfo;
    /**
     * The calendar asks for one month it shows: raises onGetMonthInfo and
     * keeps and returns its day set. A handler that fails shows the standard
     * error message, as any event, and the month gets no bold day.
     */
    quint32 askMonthInfo(int year, int month);
    /** The day set last returned for this month; 0 before it was asked. */
    quint32 boldDays(int year, int month) const;
    /** Whether the day is drawn bold: its bit in its month's kept day set. */
    bool isBold(const QDate& day) const;

private:
    QDate m_date;
    std::optional<Qt::DayOfWeek> m_firstDay;
    std::map<std::pair<int, int>, quint32> m_bold;
};

/** A picture loaded from a file (or from bytes read from the database). */
class Image : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "Image"; }
    bool graphic() const override { return true; }
    const QString& pictureFile() const { return m_file; }
    /** Loads the picture of a file; a missing file fails (std::runtime_error) as the toolkit's load does. */
    void loadPicture(const QString& f);
    const QByteArray& pictureData() const { return m_data; }
    /** The format the bytes are decoded as ("PNG"); empty: whichever their content says. */
    const QByteArray& pictureFormat() const { return m_format; }
    /** Shows a picture held in memory (BMP, JPEG, PNG bytes), decoded as format when one is named. */
    void setPictureData(const QByteArray& d, const QByteArray& format = {});
    void clearPicture();
    bool hasPicture() const { return !m_file.isEmpty() || !m_data.isEmpty(); }
    bool stretch() const { return m_stretch; }
    void setStretch(bool s);

private:
    QString m_file;
    QByteArray m_data;
    QByteArray m_format;
    bool m_stretch = false;
};

class Shape : public Control
{
public:
    enum class Kind { Rectangle, RoundRect, Ellipse, Circle, Square };
    using Control::Control;
    const char* kind() const override { return "Shape"; }
    bool graphic() const override { return true; }
    Kind shape() const { return m_shape; }
    /** Outline colour; the fill is `colour()`. */
    Colour penColour() const { return m_pen; }
    void setPenColour(Colour c);
    /** Outline width in pixels. */
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int pixels);

private:
    Kind m_shape = Kind::Rectangle;
    Colour m_pen = colour::Black;
    int m_penWidth = 1;
};

class ProgressBar : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "ProgressBar"; }
    int min() const { return m_min; }
    int max() const { return m_max; }
    int position() const { return m_pos; }
    void setRange(int min, int max);
    void setMax(int m) { setRange(m_min, m); }
    void setPosition(int p);
    void stepBy(int d) { setPosition(m_pos + d); }

private:
    int m_min = 0, m_max = 100, m_pos = 0;
};

/** The main menu: its children are the menus of the menu bar. Attach it with Form::setMenu. */
class MainMenu : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "MainMenu"; }
};

/** A menu or menu item; its children are its sub-items. */
class MenuItem : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "MenuItem"; }
    bool checked() const { return m_checked; }
    void setChecked(bool c);
    /** A check item toggles its tick when the operator clicks it. */
    bool autoCheck() const { return m_autoCheck; }
    void setAutoCheck(bool a) { m_autoCheck = a; }
    void click() override;

private:
    bool m_checked = false, m_autoCheck = false;
};

/**
 * Timer: onTimer runs every `interval` milliseconds while enabled (enabled at
 * creation, as in the toolkit). Setting enabled or interval restarts the
 * count. The desktop drives it (QTimer in the GUI, the fake clock in tests);
 * a tick that falls due during an action waits until the action has ended.
 */
class Timer : public Control
{
public:
    Timer(Control& parent, QString name);
    ~Timer() override;
    const char* kind() const override { return "Timer"; }
    int interval() const { return m_interval; }
    void setInterval(int ms);
    void setEnabled(bool e) override;

    std::function<void()> onTimer;
    /** The desktop's tick; runs onTimer through the dispatcher. */
    void tick();

    /**
     * Its ticks carry the operator's input from a device (the signature
     * pad's pen events), not the passing of time: while its action waits,
     * other input is refused as during any operator action, not kept.
     */
    bool carriesInput() const { return m_carriesInput; }
    void setCarriesInput(bool c) { m_carriesInput = c; }

private:
    int m_interval = 1000;
    bool m_carriesInput = false;
};

} // namespace ui
