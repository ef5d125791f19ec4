#pragma once
// The renderer's own (renderer.cpp, controlviews.cpp): the table of the kinds
// of control, each with how its widget is made and shows a change, and what
// they share with the renderer. No other file includes it.

#include "gui/datebox.h"
#include "gui/renderer.h"

#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"

#include <QApplication>
#include <QColor>

#include <type_traits>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace ui {
class Chart;
class ScrollingText;
} // namespace ui

namespace gui {

class MonthCalendarView;
class ScrollingTextView;

/** A model colour as the toolkit draws it: the desktop's own for the system colours. */
QColor toQColor(ui::Colour c);
/** A scroll box's area scrolled to the model's place. */
void scrollAsModel(const ui::ScrollBox& box, QScrollArea* area);

/**
 * The widget of a control, kind by kind: for each kind of control, the
 * function that makes its widget and the one that shows a change on it, found
 * through the table of kinds (kindOf). What every control shares (its name,
 * place, showing and hiding, enabled state, font and colours, hint and focus)
 * is the renderer's own. A new kind of control adds its two functions and its
 * row in the table.
 */
struct Renderer::Views
{
    /** The part of a control that a change shows. */
    enum class Aspect {
        Look,     // the kind's own settings, after the common font and colours (Change::Style)
        Value,    // text, check or choice (Change::Text, Checked, Selection)
        Picture,  // Change::Picture
        Step,     // range and scroll position, after the common hint (Change::Other)
        Contents, // lines, items or cells, redrawn at the next turn (Change::Items, Cells)
        Shown,    // shown or hidden, for a kind shown as its parent's tab (Change::Visible)
    };
    /** What of the common handling a kind does its own way. */
    enum class Own {
        Nothing,
        Painting, // draws in the model's font and colours and paints each step itself: no common look, hint or focus
        Tab,      // shown and hidden as a tab of its page control, not as a widget
    };
    struct Kind
    {
        bool (*is)(const ui::Control&);
        QWidget* (*make)(Renderer&, ui::Control&, QWidget* parent);
        void (*show)(Renderer&, ui::Control&, QWidget&, Aspect);
        Own own;
    };

    /** The kind of a control: the first row of the table that it is one of. */
    static const Kind& kindOf(const ui::Control& c);
    static void show(Renderer& r, ui::Control& c, QWidget& w, Aspect a) { kindOf(c).show(r, c, w, a); }

    /** A row of the table: the kind its functions take, and the functions given the control and widget as theirs. */
    template <auto Make, auto Show>
    struct Row;
    template <class C, class W, class Made, Made* (*Make)(Renderer&, C&, QWidget*), void (*Show)(Renderer&, C&, W&, Aspect)>
    struct Row<Make, Show>
    {
        static_assert(std::is_base_of_v<W, Made>, "a kind shows a change on the widget it makes");
        static bool is(const ui::Control& c) { return dynamic_cast<const C*>(&c); }
        static QWidget* make(Renderer& r, ui::Control& c, QWidget* parent) { return Make(r, static_cast<C&>(c), parent); }
        static void show(Renderer& r, ui::Control& c, QWidget& w, Aspect a)
        {
            Show(r, static_cast<C&>(c), static_cast<W&>(w), a);
        }
    };
    template <auto Make, auto Show>
    static constexpr Kind row(Own own = Own::Nothing)
    {
        return {&Row<Make, Show>::is, &Row<Make, Show>::make, &Row<Make, Show>::show, own};
    }

    static QLineEdit* makeEdit(Renderer& r, ui::Edit& e, QWidget* parent);
    static void showEdit(Renderer& r, ui::Edit& e, QLineEdit& le, Aspect a);
    static QPlainTextEdit* makeMemo(Renderer& r, ui::Memo& m, QWidget* parent);
    static void showMemo(Renderer& r, ui::Memo& m, QPlainTextEdit& e, Aspect a);
    static QCheckBox* makeCheckBox(Renderer& r, ui::CheckBox& x, QWidget* parent);
    static void showCheckBox(Renderer& r, ui::CheckBox& x, QCheckBox& w, Aspect a);
    static QRadioButton* makeRadioButton(Renderer& r, ui::RadioButton& b, QWidget* parent);
    static void showRadioButton(Renderer& r, ui::RadioButton& b, QRadioButton& w, Aspect a);
    static QComboBox* makeComboBox(Renderer& r, ui::ComboBox& cb, QWidget* parent);
    static void showComboBox(Renderer& r, ui::ComboBox& cb, QComboBox& q, Aspect a);
    static QListWidget* makeListBox(Renderer& r, ui::ListBox& lb, QWidget* parent);
    static void showListBox(Renderer& r, ui::ListBox& lb, QListWidget& q, Aspect a);
    static QTableWidget* makeGrid(Renderer& r, ui::StringGrid& g, QWidget* parent);
    static void showGrid(Renderer& r, ui::StringGrid& g, QTableWidget& t, Aspect a);
    static QTabWidget* makePageControl(Renderer& r, ui::PageControl& pc, QWidget* parent);
    static void showPageControl(Renderer& r, ui::PageControl& pc, QTabWidget& t, Aspect a);
    static QWidget* makeTabSheet(Renderer& r, ui::TabSheet& tab, QWidget* parent);
    static void showTabSheet(Renderer& r, ui::TabSheet& tab, QWidget& w, Aspect a);
    static DateBox* makeDateTimePicker(Renderer& r, ui::DateTimePicker& dp, QWidget* parent);
    static void showDateTimePicker(Renderer& r, ui::DateTimePicker& dp, DateBox& box, Aspect a);
    static MonthCalendarView* makeMonthCalendar(Renderer& r, ui::MonthCalendar& mc, QWidget* parent);
    static void showMonthCalendar(Renderer& r, ui::MonthCalendar& mc, MonthCalendarView& v, Aspect a);
    static QWidget* makeChart(Renderer& r, ui::Chart& ch, QWidget* parent);
    static void showChart(Renderer& r, ui::Chart& ch, QWidget& w, Aspect a);
    static QWidget* makeShape(Renderer& r, ui::Shape& s, QWidget* parent);
    static void showShape(Renderer& r, ui::Shape& s, QWidget& w, Aspect a);
    static ScrollingTextView* makeScrollingText(Renderer& r, ui::ScrollingText& st, QWidget* parent);
    static void showScrollingText(Renderer& r, ui::ScrollingText& st, ScrollingTextView& v, Aspect a);
    static QProgressBar* makeProgressBar(Renderer& r, ui::ProgressBar& p, QWidget* parent);
    static void showProgressBar(Renderer& r, ui::ProgressBar& p, QProgressBar& q, Aspect a);
    static QLabel* makeLabel(Renderer& r, ui::Label& l, QWidget* parent);
    static void showLabel(Renderer& r, ui::Label& l, QLabel& q, Aspect a);
    static QLabel* makeImage(Renderer& r, ui::Image& img, QWidget* parent);
    static void showImage(Renderer& r, ui::Image& img, QLabel& q, Aspect a);
    static QToolButton* makeBitBtn(Renderer& r, ui::BitBtn& b, QWidget* parent);
    static void showBitBtn(Renderer& r, ui::BitBtn& b, QToolButton& tb, Aspect a);
    static QPushButton* makeButton(Renderer& r, ui::Button& b, QWidget* parent);
    static void showButton(Renderer& r, ui::Button& b, QAbstractButton& q, Aspect a);
    static QGroupBox* makeGroupBox(Renderer& r, ui::GroupBox& g, QWidget* parent);
    static void showGroupBox(Renderer& r, ui::GroupBox& g, QGroupBox& q, Aspect a);
    static QScrollArea* makeScrollBox(Renderer& r, ui::ScrollBox& sb, QWidget* parent);
    static void showScrollBox(Renderer& r, ui::ScrollBox& sb, QScrollArea& area, Aspect a);
    /** Panels, forms, tab sheets and any other container: a frame with its caption. */
    static QWidget* makePanel(Renderer& r, ui::Control& c, QWidget* parent);
    static void showPanel(Renderer& r, ui::Control& c, QWidget& w, Aspect a);
};

// Here, not in renderer.cpp: the input each kind's widget takes runs through it.
template <class F>
void Renderer::input(ui::Control& c, F f)
{
    if (m_syncing)
        return;
    // Work elsewhere ends the typing of a date box that kept the focus (a
    // button that takes none was pressed): it is taken or refused first.
    if (auto* box = dynamic_cast<DateBox*>(QApplication::focusWidget());
        box && box->isModified() && m_controlOf.contains(box) && m_controlOf.value(box) != &c)
        box->finishTyping();
    // Input kept while a tick runs: the widget keeps what the operator did
    // (text typed stays in its box) until the input runs.
    const ui::Dispatcher& dispatcher = m_root.form().desktop().dispatcher();
    const int kept = dispatcher.keptInputs();
    // Where the focus was when the operator acted: a panel the action shows gives it back there.
    const QPointer<QWidget> outer = m_focusAtInput;
    if (!outer)
        m_focusAtInput = QApplication::focusWidget();
    f();
    m_focusAtInput = outer;
    if (dispatcher.keptInputs() > kept)
        return;
    if (m_actions.contains(&c))
        syncMenuItem(static_cast<ui::MenuItem&>(c));
    else if (m_widgets.contains(&c))
        syncAll(c);
}

} // namespace gui
