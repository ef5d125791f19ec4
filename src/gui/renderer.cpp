#include "gui/renderer.h"

#include "gui/chartmodule.h"
#include "gui/datebox.h"
#include "gui/monthcalendarview.h"
#include "gui/scrollingtextview.h"

#include "ui/balloon.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/mask.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGuiApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace gui {

namespace {

/** Set on a widget once it has been given size limits, so that releasing them reaches it too. */
constexpr const char* LimitedProperty = "brannockLimited";
/** Set on the list a drop-down box opens once the renderer watches it. */
constexpr const char* DropListProperty = "brannockDropList";

/** The widget's input mask for a literal mask: its places optional digits, every other character fixed. */
QString qtInputMask(const QString& mask)
{
    if (mask.isEmpty())
        return {};
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    QString out;
    for (const QChar c : mask) {
        if (c == QLatin1Char('9'))
            out += QLatin1Char('0');
        else {
            if (special.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    return out + QStringLiteral(";_");
}

/** What a masked widget shows, as the model holds it: the empty places blank, nothing typed empty. */
QString maskedText(const ui::MaskEdit& e, const QLineEdit& w)
{
    return ui::mask::fit(e.mask(), w.displayText().replace(QLatin1Char('_'), QLatin1Char(' ')));
}
/**
 * The model's text shown in a box. In a box the operator is typing into, the
 * cursor stays where it was (back by what the model refused), so that a text
 * the model changed never moves the operator's place.
 */
void showText(QLineEdit& e, const QString& text)
{
    if (!e.hasFocus()) {
        e.setText(text);
        e.setCursorPosition(0); // a text set from code shows from its start, as the toolkit's box does
        return;
    }
    // A caret at the end stays at the end (the program put a start into the
    // box, "000", for the operator to type on); elsewhere it keeps its place.
    const bool atEnd = e.cursorPosition() == e.text().size();
    const int lost = std::max<int>(0, e.text().size() - text.size());
    const int at = std::max(0, e.cursorPosition() - lost);
    e.setText(text);
    e.setCursorPosition(atEnd ? e.text().size() : std::min<int>(at, e.text().size()));
}

QColor toQColor(ui::Colour c)
{
    if (ui::colour::isSystem(c)) // the desktop's own colours
        return QGuiApplication::palette().color(c == ui::colour::BtnFace ? QPalette::Button : QPalette::WindowText);
    return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

/** Draws a ui::Shape. */
class ShapeWidget : public QWidget
{
public:
    ShapeWidget(ui::Shape& s, QWidget* parent) : QWidget(parent), m_shape(s) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int pen = std::max(1, m_shape.penWidth());
        p.setPen(QPen(toQColor(m_shape.penColour()), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const ui::Colour fill = m_shape.colour();
        p.setBrush(fill == ui::colour::Default ? QBrush(Qt::white) : QBrush(toQColor(fill)));
        // A wide pen is drawn on the outline's middle: keep all of it inside.
        QRect r = rect().adjusted(pen / 2, pen / 2, -1 - (pen - 1) / 2, -1 - (pen - 1) / 2);
        const int side = std::min(r.width(), r.height());
        switch (m_shape.shape()) {
        case ui::Shape::Kind::Rectangle: p.drawRect(r); break;
        case ui::Shape::Kind::RoundRect: p.drawRoundedRect(r, 6, 6); break;
        case ui::Shape::Kind::Ellipse: p.drawEllipse(r); break;
        case ui::Shape::Kind::Circle: p.drawEllipse(QRect(r.center() - QPoint(side / 2, side / 2), QSize(side, side))); break;
        case ui::Shape::Kind::Square: p.drawRect(QRect(r.center() - QPoint(side / 2, side / 2), QSize(side, side))); break;
        }
    }

private:
    ui::Shape& m_shape;
};

/** A balloon hint: a pale box with a point towards its target, the title in bold over its lines. */
class BalloonWidget : public QWidget
{
public:
    static constexpr int Point = 10, Margin = 8;

    explicit BalloonWidget(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setTexts(const QString& title, const QStringList& lines)
    {
        m_title = title;
        m_lines = lines;
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fb(bold), fm(font());
        int width = fb.horizontalAdvance(m_title);
        for (const QString& line : m_lines)
            width = std::max(width, fm.horizontalAdvance(line));
        resize(width + 2 * Margin + 1, Point + 2 * Margin + fb.height() + 4 + fm.height() * int(m_lines.size()) + 1);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0.5, Point + 0.5, width() - 1.0, height() - Point - 1.0);
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        QPolygonF point;
        point << QPointF(14, Point + 1) << QPointF(18, 0.5) << QPointF(26, Point + 1);
        path.addPolygon(point);
        path = path.simplified();
        p.setPen(QColor(0x76, 0x76, 0x76));
        p.setBrush(QColor(0xFF, 0xFF, 0xE1));
        p.drawPath(path);
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fb(bold), fm(font());
        p.setPen(Qt::black);
        p.setFont(bold);
        int y = Point + Margin + fb.ascent();
        p.drawText(Margin, y, m_title);
        y += fb.descent() + 4;
        p.setFont(font());
        for (const QString& line : m_lines) {
            y += fm.ascent();
            p.drawText(Margin, y, line);
            y += fm.descent();
        }
    }

private:
    QString m_title;
    QStringList m_lines;
};

/**
 * Tells when Qt shows a widget it watches, a container whose children wait:
 * a tab page brought to the front by its tab widget. (Not on polish: showing
 * a window polishes every widget in it, shown or not.)
 */
class ShowWatch : public QObject
{
public:
    ShowWatch(QObject* parent, std::function<void(QObject*)> shown) : QObject(parent), m_shown(std::move(shown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_shown(watched);
        return false;
    }

private:
    std::function<void(QObject*)> m_shown;
};

void scrollAsModel(const ui::ScrollBox& box, QScrollArea* area)
{
    area->horizontalScrollBar()->setValue(box.horzPosition());
    area->verticalScrollBar()->setValue(box.vertPosition());
}

/** Whether a control is `outer` or lies inside it. */
bool within(const ui::Control& c, const ui::Control& outer)
{
    for (const ui::Control* x = &c; x; x = x->parent())
        if (x == &outer)
            return true;
    return false;
}

QPixmap pictureOf(const ui::Image& img)
{
    QPixmap px;
    if (!img.pictureData().isEmpty())
        px.loadFromData(img.pictureData());
    else if (!img.pictureFile().isEmpty())
        px.load(img.pictureFile());
    return px;
}
} // namespace

Renderer::Renderer(ui::Control& root, QWidget* container) : m_root(root)
{
    m_widgets.insert(&root, container);
    m_controlOf.insert(container, &root);
    root.observe([this](ui::Control& c, ui::Change w) { onChange(c, w); });
    m_showWatch = new ShowWatch(this, [this](QObject* w) {
        if (ui::Control* c = m_controlOf.value(w))
            expand(*c);
    });
    // A window not shown yet (the signature window) is built when it shows.
    if (!root.visible() && !root.children().empty()) {
        m_waiting.insert(&root);
        container->installEventFilter(m_showWatch);
    } else {
        fill(root, container);
    }
}

Renderer::~Renderer()
{
    for (auto it = m_widgets.begin(); it != m_widgets.end(); ++it)
        it.key()->observe({});
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        it.key()->observe({});
    for (auto it = m_balloons.begin(); it != m_balloons.end(); ++it)
        it.key()->observe({});
    for (auto it = m_unbuilt.begin(); it != m_unbuilt.end(); ++it)
        it.key()->observe({});
}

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

void Renderer::build(ui::Control& c, QWidget* parent, bool evenHidden)
{
    if (dynamic_cast<ui::Timer*>(&c) || dynamic_cast<ui::MainMenu*>(&c) || dynamic_cast<ui::MenuItem*>(&c))
        return; // timers run on the desktop; menus are shown by showMenu
    if (!evenHidden && !c.visible() && !dynamic_cast<ui::BalloonHint*>(&c)) {
        // A hidden control gets its widget when it is shown or asked for (a
        // slip's memo that is never shown, never). One with no position of
        // its own then takes the form layout's next place.
        m_unbuilt.insert(&c, parent);
        c.observe([this](ui::Control& x, ui::Change what) { onChange(x, what); });
        return;
    }
    if (auto* b = dynamic_cast<ui::BalloonHint*>(&c)) {
        // Over every control of the window, not among its parent's children.
        auto* w = new BalloonWidget(m_widgets.value(&m_root));
        w->setObjectName(c.name());
        w->hide();
        m_balloons.insert(&c, w);
        c.observe([this](ui::Control& x, ui::Change what) { onChange(x, what); });
        syncBalloon(*b);
        return;
    }
    QWidget* w = make(c, parent);
    w->setObjectName(c.name());
    m_widgets.insert(&c, w);
    m_controlOf.insert(w, &c);
    w->installEventFilter(this);
    c.observe([this](ui::Control& x, ui::Change what) { onChange(x, what); });
    buildChildren(c, w);
    // Placed before it is shown: a widget shown with no size of its own first
    // works one out from its contents (a third of building a window), only to
    // have it replaced by the control's.
    if (c.hasPosition())
        place(c, w);
    syncAll(c);
    place(c, w);
    setBuried(c, c.visible() && c.underSibling());
}

bool Renderer::waitsToShow(const ui::Control& c) const
{
    if (c.children().empty())
        return false;
    if (auto* sheet = dynamic_cast<const ui::TabSheet*>(&c))
        return sheet->pageControl().activePage() != sheet;
    return !c.visible();
}

bool Renderer::covered(const ui::Control& c)
{
    const ui::Control* parent = c.parent();
    if (!parent || c.children().empty() || !c.visible() || !c.hasPosition() || dynamic_cast<const ui::TabSheet*>(&c))
        return false;
    const QRect area(c.left(), c.top(), c.width(), c.height());
    const auto& siblings = parent->children();
    auto it = std::find(siblings.begin(), siblings.end(), &c);
    if (it == siblings.end())
        return false;
    // A later sibling lies above it; a panel fills its background, so
    // nothing beneath one that takes in the whole of it can be seen.
    for (++it; it != siblings.end(); ++it) {
        const ui::Control& above = **it;
        if (above.visible() && above.hasPosition() && std::string_view(above.kind()) == "Panel"
            && QRect(above.left(), above.top(), above.width(), above.height()).contains(area))
            return true;
    }
    return false;
}

void Renderer::buildChildren(ui::Control& c, QWidget* w)
{
    if (waitsToShow(c)) {
        m_waiting.insert(&c);
        w->installEventFilter(m_showWatch);
        return;
    }
    if (covered(c)) {
        // Shown but under another panel (the Welcome panel under the login):
        // its widgets wait until that changes, or until they are asked for.
        m_waiting.insert(&c);
        m_covered.insert(&c);
        return;
    }
    fill(c, w);
}

void Renderer::uncover(const ui::Control& c)
{
    if (m_covered.isEmpty())
        return;
    // Whatever moved, showed, hid or changed places may have been a cover,
    // or a panel under one: its children and siblings that now show are built.
    std::vector<ui::Control*> now;
    const auto consider = [&](const ui::Control& parent) {
        for (ui::Control* ch : parent.children())
            if (m_covered.contains(ch) && !covered(*ch))
                now.push_back(ch);
    };
    consider(c);
    if (c.parent())
        consider(*c.parent());
    for (ui::Control* ch : now)
        expand(*ch);
}

void Renderer::fill(ui::Control& c, QWidget* w)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && !dynamic_cast<ui::TabSheet*>(&c)) {
        for (ui::Control* ch : c.children()) {
            if (!dynamic_cast<ui::TabSheet*>(ch))
                continue;
            auto* page = new QWidget;
            page->setObjectName(ch->name());
            m_widgets.insert(ch, page);
            m_controlOf.insert(page, ch);
            ch->observe([this](ui::Control& x, ui::Change what) { onChange(x, what); });
            tabs->addTab(page, ch->caption());
            buildChildren(*ch, page);
            syncAll(*ch);
        }
        return;
    }
    QWidget* inner = w;
    if (auto* sa = qobject_cast<QScrollArea*>(w))
        inner = sa->widget();
    for (ui::Control* ch : c.children())
        build(*ch, inner);
    restack(c);
}

bool Renderer::expand(ui::Control& c)
{
    if (!m_waiting.remove(&c))
        return false;
    m_covered.remove(&c);
    QWidget* w = m_widgets.value(&c);
    w->removeEventFilter(m_showWatch);
    fill(c, w);
    if (qobject_cast<QTabWidget*>(w))
        sync(c, ui::Change::Selection); // the pages are there now: the model's page in front
    return true;
}

bool Renderer::makeUnbuilt(ui::Control& c, bool evenHidden)
{
    const auto it = m_unbuilt.find(&c);
    if (it == m_unbuilt.end())
        return false;
    QWidget* parent = it.value();
    m_unbuilt.erase(it);
    build(c, parent, evenHidden);
    QWidget* w = m_widgets.value(&c);
    if (!w || !c.parent())
        return true;
    restack(*c.parent());
    // Made after its siblings, it would come last in the Tab order: it goes
    // back behind the sibling before it (or its container), as if made with them.
    QWidget* before = parent;
    const auto& siblings = c.parent()->children();
    for (auto s = std::find(siblings.begin(), siblings.end(), &c); s != siblings.begin();)
        if (QWidget* sw = m_widgets.value(*--s); sw && sw->parentWidget() == parent) {
            before = sw;
            while (before->nextInFocusChain() != sw && sw->isAncestorOf(before->nextInFocusChain()))
                before = before->nextInFocusChain();
            break;
        }
    if (before->window() == w->window())
        QWidget::setTabOrder(before, w);
    return true;
}

void Renderer::ensureBuilt(const ui::Control& c)
{
    std::vector<ui::Control*> chain;
    for (auto* x = const_cast<ui::Control*>(&c); x; x = x->parent()) {
        chain.push_back(x);
        if (x == &m_root)
            break;
    }
    if (chain.back() != &m_root)
        return; // not a control of this window
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        makeUnbuilt(**it, true);
        expand(**it);
    }
}

QWidget* Renderer::widget(const ui::Control& c) const
{
    // Asking is what builds: the renderer itself is never const, only the asker's view of it.
    const_cast<Renderer*>(this)->ensureBuilt(c);
    return m_widgets.value(const_cast<ui::Control*>(&c));
}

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

const Renderer::Views::Kind& Renderer::Views::kindOf(const ui::Control& c)
{
    // A kind before the kinds it is made from: a bitmap button is a button, a scroll box a panel.
    static constexpr Kind kinds[] = {
        row<makeEdit, showEdit>(),
        row<makeMemo, showMemo>(),
        row<makeCheckBox, showCheckBox>(),
        row<makeRadioButton, showRadioButton>(),
        row<makeComboBox, showComboBox>(),
        row<makeListBox, showListBox>(),
        row<makeGrid, showGrid>(),
        row<makePageControl, showPageControl>(),
        row<makeTabSheet, showTabSheet>(Own::Tab),
        row<makeDateTimePicker, showDateTimePicker>(),
        row<makeMonthCalendar, showMonthCalendar>(),
        row<makeChart, showChart>(),
        row<makeShape, showShape>(),
        row<makeScrollingText, showScrollingText>(Own::Painting),
        row<makeProgressBar, showProgressBar>(),
        row<makeLabel, showLabel>(),
        row<makeImage, showImage>(),
        row<makeBitBtn, showBitBtn>(),
        row<makeButton, showButton>(),
        row<makeGroupBox, showGroupBox>(),
        row<makeScrollBox, showScrollBox>(),
    };
    using Other = Row<makePanel, showPanel>;
    static constexpr Kind other = {nullptr, &Other::make, &Other::show, Own::Nothing}; // what no row is
    // A control's class decides its kind: each class is looked up in the table once.
    static std::unordered_map<std::type_index, const Kind*> known;
    const auto [at, added] = known.try_emplace(typeid(c), &other);
    if (added)
        if (const auto k = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return k.is(c); });
            k != std::end(kinds))
            at->second = &*k;
    return *at->second;
}

QWidget* Renderer::make(ui::Control& c, QWidget* parent)
{
    return Views::kindOf(c).make(*this, c, parent);
}

QLineEdit* Renderer::Views::makeEdit(Renderer& r, ui::Edit& e, QWidget* parent)
{
    auto* w = new QLineEdit(parent);
    if (auto* m = dynamic_cast<ui::MaskEdit*>(&e))
        QObject::connect(w, &QLineEdit::textEdited, &r, [r = &r, m, w] {
            r->edited(*m);
            r->input(*m, [&] { m->type(maskedText(*m, *w)); });
        });
    else
        QObject::connect(w, &QLineEdit::textEdited, &r, [r = &r, e = &e](const QString& t) {
            r->edited(*e);
            r->input(*e, [&] { e->type(t); });
        });
    return w;
}

QPlainTextEdit* Renderer::Views::makeMemo(Renderer& r, ui::Memo& m, QWidget* parent)
{
    auto* w = new QPlainTextEdit(parent);
    w->setTabChangesFocus(true); // Tab leaves the memo, as on a desk
    QObject::connect(w, &QPlainTextEdit::textChanged, &r, [r = &r, m = &m, w] {
        if (!r->m_syncing && w->toPlainText() != m->lines().join('\n')) {
            r->edited(*m);
            r->input(*m, [&] { m->type(w->toPlainText()); });
        }
    });
    if (dynamic_cast<ui::RichEdit*>(&m)) {
        // The mouse reaches the area's viewport, not the area.
        w->viewport()->installEventFilter(&r);
        r.m_controlOf.insert(w->viewport(), &m);
    }
    return w;
}

QToolButton* Renderer::Views::makeBitBtn(Renderer& r, ui::BitBtn& b, QWidget* parent)
{
    auto* w = new QToolButton(parent);
    QObject::connect(w, &QToolButton::clicked, &r, [r = &r, b = &b] { r->input(*b, [&] { b->click(); }); });
    return w;
}

QPushButton* Renderer::Views::makeButton(Renderer& r, ui::Button& b, QWidget* parent)
{
    auto* w = new QPushButton(parent);
    QObject::connect(w, &QPushButton::clicked, &r, [r = &r, b = &b] { r->input(*b, [&] { b->click(); }); });
    return w;
}

QCheckBox* Renderer::Views::makeCheckBox(Renderer& r, ui::CheckBox& x, QWidget* parent)
{
    auto* w = new QCheckBox(parent);
    QObject::connect(w, &QCheckBox::clicked, &r, [r = &r, x = &x] {
        r->edited(*x);
        r->input(*x, [&] { x->toggle(); });
    });
    return w;
}

QRadioButton* Renderer::Views::makeRadioButton(Renderer& r, ui::RadioButton& b, QWidget* parent)
{
    auto* w = new QRadioButton(parent);
    w->setAutoExclusive(false); // the model keeps the groups
    QObject::connect(w, &QRadioButton::clicked, &r, [r = &r, b = &b] {
        r->edited(*b);
        r->input(*b, [&] { b->click(); });
    });
    return w;
}

QComboBox* Renderer::Views::makeComboBox(Renderer& r, ui::ComboBox& cb, QWidget* parent)
{
    auto* w = new QComboBox(parent);
    w->setInsertPolicy(QComboBox::NoInsert);
    // The text a pick-only box shows in place of a choice is a value, not a hint: drawn as one.
    QPalette p = w->palette();
    p.setColor(QPalette::PlaceholderText, p.color(QPalette::ButtonText));
    w->setPalette(p);
    QObject::connect(w, &QComboBox::activated, &r, [r = &r, cb = &cb](int i) {
        r->edited(*cb);
        r->input(*cb, [&] { cb->choose(i); });
    });
    return w;
}

QListWidget* Renderer::Views::makeListBox(Renderer& r, ui::ListBox& lb, QWidget* parent)
{
    auto* w = new QListWidget(parent);
    QObject::connect(w, &QListWidget::itemClicked, &r, [r = &r, lb = &lb, w](QListWidgetItem* it) {
        r->input(*lb, [&] { lb->choose(w->row(it)); });
    });
    return w;
}

QTableWidget* Renderer::Views::makeGrid(Renderer& r, ui::StringGrid& g, QWidget* parent)
{
    auto* w = new QTableWidget(parent);
    w->horizontalHeader()->hide();
    w->verticalHeader()->hide();
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setTabKeyNavigation(false); // Tab leaves the grid; the arrows move in it
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(w, &QTableWidget::cellClicked, &r, [r = &r, g = &g](int row, int col) {
        r->input(*g, [&] {
            if (row < g->fixedRows() || col < g->fixedCols())
                g->clickFixedCell(col, row);
            else
                g->selectCell(col, row);
        });
    });
    QObject::connect(w, &QTableWidget::cellDoubleClicked, &r,
                     [r = &r, g = &g](int, int) { r->input(*g, [&] { g->doubleClick(); }); });
    return w;
}

QTabWidget* Renderer::Views::makePageControl(Renderer& r, ui::PageControl& pc, QWidget* parent)
{
    auto* w = new QTabWidget(parent);
    QObject::connect(w, &QTabWidget::tabBarClicked, &r, [r = &r, pc = &pc](int i) {
        if (i >= 0)
            r->input(*pc, [&] { pc->choose(i); });
    });
    QObject::connect(w, &QTabWidget::currentChanged, &r, [r = &r, pc = &pc](int) {
        if (!r->m_syncing)
            r->sync(*pc, ui::Change::Selection); // only the model chooses the page
    });
    return w;
}

DateBox* Renderer::Views::makeDateTimePicker(Renderer& r, ui::DateTimePicker& dp, QWidget* parent)
{
    auto* w = new DateBox(parent);
    w->onCommit = [r = &r, dp = &dp, w](const QDateTime& v) {
        const ui::Control* was = r->m_leaving;
        if (!w->hasFocus())
            r->m_leaving = dp;
        r->edited(*dp);
        r->input(*dp, [&] { dp->choose(v); });
        r->m_leaving = was;
    };
    w->days = [dp = &dp] { return std::pair(dp->firstDay(), dp->lastDay()); };
    w->onRefused = [r = &r, w, dp = &dp](const QString& typed) {
        const QString dayFormat = QStringLiteral("dd/MM/yyyy");
        QString text;
        if (w->kind() == DateBox::Kind::Time)
            text = QStringLiteral("\"%1\" is not a time of day. Type the hours and minutes as hh:mm.").arg(typed);
        else if (QDate::fromString(typed.left(dayFormat.size()), dayFormat).isValid())
            text = QStringLiteral("\"%1\" is not a date between %2 and %3. Type the day, month and year as "
                                  "dd/mm/yyyy.")
                       .arg(typed, dp->firstDay().toString(dayFormat), dp->lastDay().toString(dayFormat));
        else
            text = QStringLiteral("\"%1\" is not a date. Type the day, month and year as dd/mm/yyyy.").arg(typed);
        r->m_root.form().desktop().warning(text);
    };
    return w;
}

MonthCalendarView* Renderer::Views::makeMonthCalendar(Renderer& r, ui::MonthCalendar& mc, QWidget* parent)
{
    auto* w = new MonthCalendarView(mc, parent);
    QObject::connect(w, &QCalendarWidget::clicked, &r,
                     [r = &r, mc = &mc](QDate d) { r->input(*mc, [&] { mc->choose(d); }); });
    return w;
}

QWidget* Renderer::Views::makeShape(Renderer&, ui::Shape& s, QWidget* parent)
{
    return new ShapeWidget(s, parent);
}

ScrollingTextView* Renderer::Views::makeScrollingText(Renderer&, ui::ScrollingText& st, QWidget* parent)
{
    return new ScrollingTextView(st, parent);
}

QWidget* Renderer::Views::makeChart(Renderer&, ui::Chart& ch, QWidget* parent)
{
    if (ChartModule* charts = chartModule())
        return charts->makeView(ch, parent);
    return new QFrame(parent); // no charts' module beside the program: an empty chart
}

QProgressBar* Renderer::Views::makeProgressBar(Renderer&, ui::ProgressBar&, QWidget* parent)
{
    return new QProgressBar(parent);
}

QGroupBox* Renderer::Views::makeGroupBox(Renderer&, ui::GroupBox&, QWidget* parent)
{
    return new QGroupBox(parent);
}

QScrollArea* Renderer::Views::makeScrollBox(Renderer&, ui::ScrollBox& sb, QWidget* parent)
{
    auto* w = new QScrollArea(parent);
    auto* inner = new QWidget;
    inner->setObjectName(sb.name() + QStringLiteral("_area"));
    w->setWidget(inner);
    return w;
}

QLabel* Renderer::Views::makeLabel(Renderer&, ui::Label&, QWidget* parent)
{
    return new QLabel(parent);
}

QLabel* Renderer::Views::makeImage(Renderer&, ui::Image&, QWidget* parent)
{
    auto* w = new QLabel(parent);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop); // a picture is drawn from its top left
    return w;
}

QWidget* Renderer::Views::makeTabSheet(Renderer& r, ui::TabSheet& tab, QWidget* parent)
{
    return makePanel(r, tab, parent); // the page its page control shows
}

QWidget* Renderer::Views::makePanel(Renderer&, ui::Control& c, QWidget* parent)
{
    auto* w = new QFrame(parent);
    w->setFrameShape(QFrame::StyledPanel);
    w->setAutoFillBackground(true); // a panel covers what lies beneath it
    auto* caption = new QLabel(w);
    caption->setObjectName(c.name() + QStringLiteral("_caption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

void Renderer::place(ui::Control& c, QWidget* w)
{
    // The model keeps its sizes within its limits; the widget gets them too, so that
    // nothing of Qt's (a larger font's size hint) takes it past them.
    if (c.minWidth() || c.minHeight() || c.maxWidth() || c.maxHeight() || w->property(LimitedProperty).toBool()) {
        w->setMinimumSize(c.minWidth(), c.minHeight());
        w->setMaximumSize(c.maxWidth() > 0 ? c.maxWidth() : QWIDGETSIZE_MAX,
                          c.maxHeight() > 0 ? c.maxHeight() : QWIDGETSIZE_MAX);
        w->setProperty(LimitedProperty, true);
    }
    if (c.hasPosition()) {
        w->setGeometry(c.left(), c.top(), std::max(c.width(), 0), std::max(c.height(), 0));
    } else {
        QWidget* parent = w->parentWidget();
        int& y = m_nextY[parent];
        if (y == 0)
            y = 8;
        const QSize hint = w->sizeHint().expandedTo(QSize(120, 20));
        w->setGeometry(8, y, hint.width(), hint.height());
        y += hint.height() + 6;
    }
    if (auto* f = qobject_cast<QFrame*>(w); f && !qobject_cast<QLabel*>(w))
        if (auto* cap = w->findChild<QLabel*>(c.name() + QStringLiteral("_caption"), Qt::FindDirectChildrenOnly))
            cap->setGeometry(w->rect());
    if (auto* sa = qobject_cast<QScrollArea*>(w)) {
        QRect r;
        for (ui::Control* ch : c.children())
            r |= QRect(ch->left(), ch->top(), ch->width(), ch->height());
        sa->widget()->resize(r.united(QRect(0, 0, 1, 1)).bottomRight().x() + 1, r.bottom() + 1);
        scrollAsModel(static_cast<ui::ScrollBox&>(c), sa);
    }
}

void Renderer::restack(ui::Control& parent)
{
    for (ui::Control* ch : parent.stackingOrder())
        if (QWidget* w = m_widgets.value(ch))
            w->raise();
    for (ui::Control* ch : parent.children())
        if (m_widgets.contains(ch))
            setBuried(*ch, ch->visible() && ch->underSibling());
    rehold(parent);
}

const ui::Control* Renderer::overlayOf(const ui::Control& parent)
{
    const auto rect = [](const ui::Control& c) { return QRect(c.left(), c.top(), c.width(), c.height()); };
    const auto placed = [](const ui::Control& c) {
        return c.visible() && c.hasPosition() && !c.graphic() && c.width() > 0 && c.height() > 0
               && !dynamic_cast<const ui::TabSheet*>(&c);
    };
    const std::vector<ui::Control*> order = parent.stackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const ui::Control& over = **it;
        if (!placed(over) || !dynamic_cast<const ui::Panel*>(&over))
            continue;
        const QRect area = rect(over);
        for (auto below = std::next(it); below != order.rend(); ++below) {
            const ui::Control& under = **below;
            if (!placed(under) || !rect(under).intersects(area))
                continue;
            // A frame drawn behind others (a bevel, an empty panel) is no screen of its own.
            const bool background = (dynamic_cast<const ui::Panel*>(&under) || dynamic_cast<const ui::GroupBox*>(&under))
                                    && under.children().empty() && rect(under).contains(area);
            if (!background)
                return &over;
        }
    }
    return nullptr;
}

void Renderer::rehold(ui::Control& parent)
{
    const ui::Control* over = overlayOf(parent);
    if (!over && m_held.isEmpty())
        return;
    bool focusHeld = false;
    for (ui::Control* ch : parent.children()) {
        const bool held = over && ch != over && over->drawnAbove(*ch);
        if (held == m_held.contains(ch))
            continue;
        if (held)
            m_held.insert(ch);
        else
            m_held.remove(ch);
        if (QWidget* w = m_widgets.value(ch)) {
            const QWidget* focus = w->window()->focusWidget();
            focusHeld = focusHeld || (held && focus && (focus == w || w->isAncestorOf(focus)));
            syncEnabled(*ch, *w);
        }
    }
    // The form in front takes the keyboard from what it holds back (New Rec under
    // the arrears panel): its first stop, unless the program gives the focus elsewhere.
    QWidget* front = over && focusHeld ? m_widgets.value(const_cast<ui::Control*>(over)) : nullptr;
    if (front && !front->isVisible())
        m_takesFocus = over; // when its widget shows, in this change
    else if (front)
        if (const std::vector<QWidget*> stops = tabStops(*front); !stops.empty()) {
            ++m_syncing;
            stops.front()->setFocus(Qt::OtherFocusReason);
            --m_syncing;
        }
}

void Renderer::syncEnabled(ui::Control& c, QWidget& w)
{
    ++m_syncing;
    w.setEnabled(c.enabled() && !m_held.contains(&c));
    --m_syncing;
}

void Renderer::rebury(ui::Control& c)
{
    ui::Control* parent = c.parent();
    if (!parent || !m_widgets.contains(&c))
        return;
    rehold(*parent);
    setBuried(c, c.visible() && c.underSibling());
    for (ui::Control* ch : parent->children()) {
        if (ch == &c || !m_widgets.contains(ch))
            continue;
        if (m_buried.contains(ch))
            setBuried(*ch, ch->visible() && ch->underSibling()); // its cover may have gone
        else if (ch->visible() && c.buries(*ch))
            setBuried(*ch, true);
    }
}

void Renderer::setBuried(ui::Control& c, bool buried)
{
    if (buried == m_buried.contains(&c) || dynamic_cast<ui::TabSheet*>(&c))
        return;
    if (buried)
        m_buried.insert(&c);
    else
        m_buried.remove(&c);
    if (QWidget* w = m_widgets.value(&c)) {
        ++m_syncing;
        w->setVisible(c.visible() && !buried);
        --m_syncing;
    }
}

void Renderer::onChange(ui::Control& c, ui::Change what)
{
    if (what == ui::Change::Destroyed) {
        m_dirty.remove(&c);
        if (ui::Control* parent = c.parent(); parent && m_widgets.contains(&c) && (!m_buried.isEmpty() || !m_held.isEmpty())) {
            // What it buried or held back shows again once it has left its parent.
            QTimer::singleShot(0, this, [this, guard = parent->lifeGuard(), parent] {
                if (guard.expired())
                    return;
                for (ui::Control* ch : parent->children())
                    if (m_buried.contains(ch))
                        setBuried(*ch, ch->visible() && ch->underSibling());
                rehold(*parent);
            });
        }
        m_buried.remove(&c);
        m_held.remove(&c);
        m_worked.remove(&c);
        m_focusBefore.remove(&c);
        if (m_takesFocus == &c)
            m_takesFocus = nullptr;
        m_waiting.remove(&c);
        m_covered.remove(&c);
        m_unbuilt.remove(&c);
        if (c.parent() && !m_covered.isEmpty()) { // a cover going: what it covered is built, it may show now
            std::vector<ui::Control*> under;
            for (ui::Control* ch : c.parent()->children())
                if (ch != &c && m_covered.contains(ch))
                    under.push_back(ch);
            for (ui::Control* ch : under)
                expand(*ch);
        }
        if (QWidget* b = m_balloons.take(&c)) {
            b->hide();
            b->deleteLater();
        }
        if (QAction* a = m_actions.take(&c))
            a->setVisible(false);
        if (QWidget* w = m_widgets.take(&c); w && &c != &m_root) {
            m_controlOf.remove(w);
            if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
                m_controlOf.remove(pe->viewport());
            w->hide();
            w->deleteLater();
        }
        return;
    }
    if (m_actions.contains(&c)) {
        syncMenuItem(static_cast<ui::MenuItem&>(c));
        return;
    }
    if (m_balloons.contains(&c)) {
        syncBalloon(static_cast<ui::BalloonHint&>(c));
        return;
    }
    if (m_unbuilt.contains(&c)) {
        if (what == ui::Change::Visible && c.visible())
            makeUnbuilt(c, false);
        return;
    }
    if (!m_widgets.contains(&c))
        return;
    if (what == ui::Change::Geometry || what == ui::Change::Visible || what == ui::Change::Order) {
        uncover(c);
        rebury(c);
    }
    if (what == ui::Change::Cells || what == ui::Change::Items
        || (what == ui::Change::Text && dynamic_cast<ui::Memo*>(&c)))
        defer(c);
    else
        sync(c, what);
}

void Renderer::syncBalloon(ui::BalloonHint& b)
{
    auto* w = static_cast<BalloonWidget*>(m_balloons.value(&b));
    QWidget* root = m_widgets.value(&m_root);
    const bool shown = b.showing() && b.target() && b.target()->showing();
    QWidget* target = shown ? widget(*b.target()) : nullptr;
    if (!w || !root || !target) {
        if (w)
            w->hide();
        return;
    }
    w->setTexts(b.title(), b.lines());
    // The point touches the middle of the target's lower edge, the box kept inside the window.
    QPoint at = target->mapTo(root, QPoint(target->width() / 2 - 18, target->height() - 2));
    at.setX(std::clamp(at.x(), 0, std::max(0, root->width() - w->width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, root->height() - w->height())));
    w->move(at);
    w->show();
    w->raise();
}

void Renderer::defer(ui::Control& c)
{
    m_dirty.insert(&c);
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void Renderer::flush()
{
    m_flushQueued = false;
    const auto dirty = m_dirty;
    m_dirty.clear();
    for (ui::Control* c : dirty)
        if (m_widgets.contains(c))
            syncContents(*c);
}

void Renderer::drawLineStyles(const ui::RichEdit& r, QPlainTextEdit& e, bool textReset)
{
    // A text set anew is drawn plain: only a styled one needs its formats.
    const std::vector<ui::StyledLine> lines = r.styledLines();
    const bool styled =
        std::any_of(lines.begin(), lines.end(), [](const ui::StyledLine& l) { return l.style != ui::LineStyle::Normal; });
    if (!styled && (textReset || !e.property("lineStyles").toBool()))
        return;
    e.setProperty("lineStyles", styled);
    QTextCursor cursor(e.document());
    cursor.beginEditBlock();
    int i = 0;
    for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next(), ++i) {
        const ui::LineStyle style = r.lineStyle(i);
        QTextCharFormat f;
        f.setFontWeight(style == ui::LineStyle::Normal ? QFont::Normal : QFont::Bold);
        f.setFontUnderline(style == ui::LineStyle::BoldUnderlined);
        cursor.setPosition(b.position());
        cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(f);
    }
    cursor.endEditBlock();
}

void Renderer::syncAll(ui::Control& c)
{
    for (auto w : {ui::Change::Visible, ui::Change::Enabled, ui::Change::Style, ui::Change::Text, ui::Change::Checked,
                   ui::Change::Selection, ui::Change::Picture, ui::Change::Other})
        sync(c, w);
    syncContents(c);
}

namespace {

/** What a cell's item was last drawn with, kept in the item: a look seen again is not set again. */
struct CellLook
{
    ui::Colour colour = ui::colour::Default;
    ui::Colour fontColour = ui::colour::Default;
    bool fixed = false;
    bool bold = false;
    bool operator==(const CellLook&) const = default;
};

constexpr int LookRole = Qt::UserRole + 1;

/**
 * The grid's cells in the table. Its model is told nothing cell by cell and
 * the table is drawn once at the end: a list of 20,000 rows has 240,000
 * items, and a change signal per item and role cost more than reading the
 * list. An item gets only what differs from what it shows.
 */
void showCells(ui::StringGrid& g, QTableWidget& t)
{
    QHeaderView& rows = *t.verticalHeader();
    const int height = g.defaultRowHeight();
    if (rows.minimumSectionSize() > height)
        rows.setMinimumSectionSize(height);
    // Every row the grid's height: rows added later take the default, not a resize each.
    if (rows.defaultSectionSize() != height) {
        rows.setDefaultSectionSize(height);
        for (int row = 0; row < t.rowCount(); ++row)
            rows.resizeSection(row, height);
    }
    QFont bold = t.font();
    bold.setBold(true);
    {
        const QSignalBlocker quiet(t.model());
        for (int row = 0; row < g.rowCount(); ++row) {
            for (int col = 0; col < g.colCount(); ++col) {
                ui::CellStyle st;
                try {
                    st = g.cellStyle(col, row);
                } catch (const std::exception&) {
                }
                const QString text = g.cell(col, row);
                QTableWidgetItem* it = t.item(row, col);
                const bool made = !it;
                if (made)
                    it = new QTableWidgetItem(text); // made whole before the table holds it
                else if (it->text() != text)
                    it->setText(text);
                const CellLook look{st.colour, st.fontColour, st.fixed, st.bold};
                if (made || !st.picture.isEmpty() || it->data(LookRole).value<CellLook>() != look) {
                    QBrush background(st.colour != ui::colour::Default ? toQColor(st.colour)
                                      : st.fixed                       ? QColor(0xF0, 0xF0, 0xF0)
                                                                       : QColor(Qt::white));
                    QPixmap picture;
                    if (!st.picture.isEmpty() && picture.load(st.picture) && g.colWidth(col) > 0)
                        background = QBrush(picture.scaled(g.colWidth(col), height));
                    it->setBackground(background);
                    // A cell coloured before and not now goes back to the grid's own colour.
                    it->setForeground(st.fontColour != ui::colour::Default ? QBrush(toQColor(st.fontColour)) : QBrush());
                    it->setData(Qt::FontRole, st.bold ? QVariant(bold) : QVariant()); // none: the table's own
                    it->setData(LookRole, QVariant::fromValue(look));
                }
                if (made)
                    t.setItem(row, col, it);
            }
        }
    }
    t.viewport()->update();
}

} // namespace

void Renderer::Views::showEdit(Renderer&, ui::Edit& e, QLineEdit& le, Aspect a)
{
    if (a == Aspect::Look) {
        // Each set only when it differs: setting the length again puts the cursor at the end.
        le.setReadOnly(e.readOnly());
        if (const auto echo = e.passwordChar().isNull() ? QLineEdit::Normal : QLineEdit::Password; le.echoMode() != echo)
            le.setEchoMode(echo);
        if (const int length = e.maxLength() > 0 ? e.maxLength() : 32767; le.maxLength() != length)
            le.setMaxLength(length);
        if (auto* m = dynamic_cast<ui::MaskEdit*>(&e); m && le.inputMask() != qtInputMask(m->mask()))
            le.setInputMask(qtInputMask(m->mask()));
    } else if (a == Aspect::Value) {
        if (auto* m = dynamic_cast<ui::MaskEdit*>(&e); m && !m->mask().isEmpty()) {
            if (maskedText(*m, le) != m->text())
                showText(le, m->text());
        } else if (le.text() != e.text()) {
            showText(le, e.text());
        }
    }
}

void Renderer::Views::showMemo(Renderer& r, ui::Memo& m, QPlainTextEdit& e, Aspect a)
{
    if (a == Aspect::Look) {
        e.setReadOnly(m.readOnly());
        e.setLineWrapMode(m.wordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    } else if (a == Aspect::Value) {
        --r.m_syncing;
        r.syncContents(m);
        ++r.m_syncing;
    } else if (a == Aspect::Contents) {
        const QString text = m.lines().join('\n');
        const bool reset = e.toPlainText() != text;
        if (reset) {
            // The operator's place in a memo being typed into stays where it was.
            const int lost = std::max<int>(0, e.toPlainText().size() - text.size());
            const int at = e.hasFocus() ? std::max(0, e.textCursor().position() - lost) : -1;
            e.setPlainText(text);
            if (at >= 0) {
                QTextCursor cursor = e.textCursor();
                cursor.setPosition(std::min<int>(at, text.size()));
                e.setTextCursor(cursor);
            }
        }
        if (auto* rich = dynamic_cast<ui::RichEdit*>(&m))
            r.drawLineStyles(*rich, e, reset);
    }
}

void Renderer::Views::showCheckBox(Renderer&, ui::CheckBox& x, QCheckBox& w, Aspect a)
{
    if (a == Aspect::Value) {
        w.setText(x.caption());
        w.setChecked(x.checked());
    }
}

void Renderer::Views::showRadioButton(Renderer&, ui::RadioButton& b, QRadioButton& w, Aspect a)
{
    if (a == Aspect::Value) {
        w.setText(b.caption());
        w.setChecked(b.checked());
    }
}

void Renderer::Views::showComboBox(Renderer& r, ui::ComboBox& cb, QComboBox& q, Aspect a)
{
    switch (a) {
    case Aspect::Look:
        q.setEditable(cb.style() == ui::ComboBox::Style::DropDown);
        if (auto* le = q.lineEdit()) {
            le->disconnect(&r);
            QObject::connect(le, &QLineEdit::textEdited, &r, [r = &r, c = &cb](const QString& t) {
                r->edited(*c);
                r->input(*c, [&] { c->type(t); });
            });
        }
        --r.m_syncing;
        r.sync(cb, ui::Change::Selection);
        ++r.m_syncing;
        break;
    case Aspect::Value:
        if (q.count() != cb.count())
            r.defer(cb);
        if (q.currentIndex() != cb.itemIndex() && cb.itemIndex() < q.count())
            q.setCurrentIndex(cb.itemIndex());
        if (q.isEditable() && q.currentText() != cb.text())
            showText(*q.lineEdit(), cb.text());
        // A pick-only box shows a text its items do not hold in place of the empty choice.
        if (!q.isEditable())
            q.setPlaceholderText(cb.itemIndex() < 0 ? cb.text() : QString());
        break;
    case Aspect::Contents: {
        QStringList now;
        for (int i = 0; i < q.count(); ++i)
            now << q.itemText(i);
        if (now != cb.items()) {
            q.clear();
            q.addItems(cb.items());
        }
        --r.m_syncing;
        r.sync(cb, ui::Change::Selection);
        ++r.m_syncing;
        break;
    }
    default:
        break;
    }
}

void Renderer::Views::showListBox(Renderer& r, ui::ListBox& lb, QListWidget& q, Aspect a)
{
    if (a == Aspect::Value) {
        if (lb.itemIndex() < q.count())
            q.setCurrentRow(lb.itemIndex());
    } else if (a == Aspect::Contents) {
        q.clear();
        q.addItems(lb.items());
        --r.m_syncing;
        r.sync(lb, ui::Change::Selection);
        ++r.m_syncing;
    }
}

void Renderer::Views::showGrid(Renderer& r, ui::StringGrid& g, QTableWidget& t, Aspect a)
{
    if (a == Aspect::Value) {
        if (g.row() < t.rowCount() && g.col() < t.columnCount())
            t.setCurrentCell(g.row(), g.col());
    } else if (a == Aspect::Contents) {
        t.setColumnCount(g.colCount());
        t.setRowCount(g.rowCount());
        for (int col = 0; col < g.colCount(); ++col) {
            const int cw = g.colWidth(col);
            t.setColumnHidden(col, cw < 0);
            if (cw >= 0)
                t.setColumnWidth(col, cw);
        }
        showCells(g, t);
        --r.m_syncing;
        r.sync(g, ui::Change::Selection);
        ++r.m_syncing;
    }
}

void Renderer::Views::showPageControl(Renderer& r, ui::PageControl& pc, QTabWidget& t, Aspect a)
{
    if (a == Aspect::Look) {
        t.setStyleSheet(pc.tabWidth() > 0 ? QStringLiteral("QTabBar::tab { width: %1px; }").arg(pc.tabWidth()) : QString());
    } else if (a == Aspect::Value && pc.activePage()) {
        r.expand(*pc.activePage());
        t.setCurrentWidget(r.m_widgets.value(pc.activePage()));
    }
}

void Renderer::Views::showTabSheet(Renderer& r, ui::TabSheet& tab, QWidget& w, Aspect a)
{
    if (a != Aspect::Shown && a != Aspect::Value)
        return;
    auto* tabs = qobject_cast<QTabWidget*>(r.m_widgets.value(tab.parent()));
    if (tabs && a == Aspect::Shown)
        tabs->setTabVisible(tabs->indexOf(&w), tab.tabVisible());
    else if (tabs)
        tabs->setTabText(tabs->indexOf(&w), tab.caption());
}

void Renderer::Views::showDateTimePicker(Renderer&, ui::DateTimePicker& dp, DateBox& box, Aspect a)
{
    using Mode = ui::DateTimePicker::Mode;
    if (a == Aspect::Look) {
        box.setKind(dp.mode() == Mode::Date   ? DateBox::Kind::Date
                    : dp.mode() == Mode::Time ? DateBox::Kind::Time
                                              : DateBox::Kind::DateTime);
    } else if (a == Aspect::Value) {
        // A picker without a value shows an empty box.
        box.setValue(dp.dateTime());
    }
}

void Renderer::Views::showMonthCalendar(Renderer&, ui::MonthCalendar& mc, MonthCalendarView& v, Aspect a)
{
    if (a == Aspect::Look)
        v.restyle();
    else if (a == Aspect::Value)
        v.setSelectedDate(mc.date());
}

void Renderer::Views::showChart(Renderer& r, ui::Chart& ch, QWidget& w, Aspect a)
{
    if (a == Aspect::Look || a == Aspect::Value)
        r.defer(ch); // title and axis title with the bars, at the next turn
    else if (a == Aspect::Contents && chartModule()) // the module made the view
        chartModule()->refresh(&w);
}

void Renderer::Views::showShape(Renderer&, ui::Shape&, QWidget& w, Aspect a)
{
    if (a == Aspect::Look)
        w.update();
}

void Renderer::Views::showScrollingText(Renderer&, ui::ScrollingText&, ScrollingTextView& v, Aspect a)
{
    if (a == Aspect::Picture)
        v.rebuild();
    else if (a == Aspect::Step)
        v.repaint(); // a step is drawn at once
}

void Renderer::Views::showProgressBar(Renderer&, ui::ProgressBar& p, QProgressBar& q, Aspect a)
{
    if (a == Aspect::Step) {
        q.setRange(p.min(), p.max());
        q.setValue(p.position());
    }
}

void Renderer::Views::showLabel(Renderer&, ui::Label& l, QLabel& q, Aspect a)
{
    if (a == Aspect::Look) {
        // A text wrapped over several lines starts at the top of its place, as the toolkit's does.
        q.setWordWrap(l.wordWrap());
        q.setAlignment(Qt::AlignLeft | (l.wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
    } else if (a == Aspect::Value) {
        q.setText(l.caption());
    }
}

void Renderer::Views::showImage(Renderer&, ui::Image& img, QLabel& q, Aspect a)
{
    if (a == Aspect::Picture) {
        q.setScaledContents(img.stretch());
        q.setPixmap(pictureOf(img));
    }
}

void Renderer::Views::showBitBtn(Renderer& r, ui::BitBtn& b, QToolButton& tb, Aspect a)
{
    if (a != Aspect::Picture)
        return showButton(r, b, tb, a);
    QPixmap px;
    if (!b.glyphFile().isEmpty())
        px.load(b.glyphFile());
    tb.setIcon(QIcon(px));
    if (!px.isNull())
        tb.setIconSize(px.size());
    tb.setToolButtonStyle(px.isNull()        ? Qt::ToolButtonTextOnly
                          : b.glyphAbove()   ? Qt::ToolButtonTextUnderIcon
                                             : Qt::ToolButtonTextBesideIcon);
}

void Renderer::Views::showButton(Renderer&, ui::Button& b, QAbstractButton& q, Aspect a)
{
    if (a == Aspect::Value)
        q.setText(b.caption());
}

void Renderer::Views::showGroupBox(Renderer&, ui::GroupBox& g, QGroupBox& q, Aspect a)
{
    if (a == Aspect::Value)
        q.setTitle(g.caption());
}

void Renderer::Views::showScrollBox(Renderer& r, ui::ScrollBox& sb, QScrollArea& area, Aspect a)
{
    if (a == Aspect::Step)
        scrollAsModel(sb, &area);
    else
        showPanel(r, sb, area, a);
}

void Renderer::Views::showPanel(Renderer&, ui::Control& c, QWidget& w, Aspect a)
{
    if (a != Aspect::Value)
        return;
    // Any widget the program gave a container of its own (the window's) shows the caption as its kind does.
    if (auto* gb = qobject_cast<QGroupBox*>(&w)) {
        gb->setTitle(c.caption());
    } else if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
        b->setText(c.caption());
    } else if (auto* l = qobject_cast<QLabel*>(&w)) {
        l->setText(c.caption());
    } else if (auto* cap = w.findChild<QLabel*>(c.name() + QStringLiteral("_caption"), Qt::FindDirectChildrenOnly)) {
        const auto* p = dynamic_cast<ui::Panel*>(&c);
        cap->setText(p && !p->captionDrawn() ? QString() : c.caption());
    }
}

void Renderer::syncContents(ui::Control& c)
{
    QWidget* w = m_widgets.value(&c);
    if (!w)
        return;
    ++m_syncing;
    Views::show(*this, c, *w, Views::Aspect::Contents);
    --m_syncing;
}

void Renderer::sync(ui::Control& c, ui::Change what)
{
    QWidget* w = m_widgets.value(&c);
    if (!w)
        return;
    using Aspect = Views::Aspect;
    const Views::Kind& kind = Views::kindOf(c);
    const bool painting = kind.own == Views::Own::Painting;
    ++m_syncing;
    switch (what) {
    case ui::Change::Geometry:
        place(c, w);
        // The contents of a scroll box grow and shrink with its children.
        if (ui::Control* p = c.parent(); p && dynamic_cast<ui::ScrollBox*>(p))
            if (QWidget* pw = m_widgets.value(p))
                place(*p, pw);
        break;
    case ui::Change::Visible:
        if (kind.own == Views::Own::Tab) {
            kind.show(*this, c, *w, Aspect::Shown);
        } else if (&c != &m_root) {
            if (c.visible() && !m_covered.contains(&c)) // a covered one is built when its cover goes
                expand(c);
            QWidget* window = w->window();
            QWidget* focus = window->focusWidget();
            const bool held = focus && (focus == w || w->isAncestorOf(focus));
            if (dynamic_cast<ui::Panel*>(&c) && c.visible() && !w->isVisible() && !held) {
                // The focus the operator's action started from (the action may have moved it since).
                QWidget* before = m_focusAtInput && m_focusAtInput->window() == window ? m_focusAtInput.data() : focus;
                m_focusBefore.insert(&c, before && !w->isAncestorOf(before) ? before : nullptr);
            }
            w->setVisible(c.visible() && !m_buried.contains(&c));
            if (c.visible()) {
                // The control the program gave the focus to before showing its panel gets it now.
                ui::Control* chosen = m_root.form().activeControl();
                QWidget* cw = chosen && chosen != &c && within(*chosen, c) ? m_widgets.value(chosen) : nullptr;
                if (cw && cw->isVisible() && cw->isEnabled() && !cw->hasFocus() && chosen != m_leaving) {
                    cw->setFocus();
                    ++m_focusGiven;
                } else if (m_takesFocus == &c) {
                    // Shown over the control that had the focus: the form takes the keyboard.
                    if (const std::vector<QWidget*> stops = tabStops(*w); !stops.empty())
                        stops.front()->setFocus(Qt::OtherFocusReason);
                }
                if (m_takesFocus == &c)
                    m_takesFocus = nullptr;
            } else {
                for (auto it = m_worked.begin(); it != m_worked.end();)
                    it = within(**it, c) ? m_worked.erase(it) : std::next(it);
                if (held)
                    focusBack(c, window);
            }
        }
        break;
    case ui::Change::Enabled:
        syncEnabled(c, *w);
        break;
    case ui::Change::Order:
        if (c.parent())
            restack(*c.parent());
        break;
    case ui::Change::Style: {
        if (painting)
            break; // it draws in the model's font and colours itself
        QFont f = w->font();
        f.setPointSize(c.effectiveFontSize());
        f.setBold(c.bold());
        if (!c.fontName().isEmpty())
            f.setFamily(c.fontName());
        w->setFont(f);
        QPalette p = w->palette();
        if (c.colour() != ui::colour::Default) {
            p.setColor(QPalette::Window, toQColor(c.colour()));
            p.setColor(QPalette::Base, toQColor(c.colour()));
            p.setColor(QPalette::Button, toQColor(c.colour()));
            w->setAutoFillBackground(true);
        }
        if (c.fontColour() != ui::colour::Default) {
            p.setColor(QPalette::WindowText, toQColor(c.fontColour()));
            p.setColor(QPalette::Text, toQColor(c.fontColour()));
            p.setColor(QPalette::ButtonText, toQColor(c.fontColour()));
        }
        w->setPalette(p);
        kind.show(*this, c, *w, Aspect::Look);
        break;
    }
    case ui::Change::Text:
    case ui::Change::Checked:
    case ui::Change::Selection:
        kind.show(*this, c, *w, Aspect::Value);
        break;
    case ui::Change::Picture:
        kind.show(*this, c, *w, Aspect::Picture);
        break;
    case ui::Change::Other:
        if (!painting)
            w->setToolTip(c.hint());
        kind.show(*this, c, *w, Aspect::Step);
        // A hidden widget takes no focus: its panel gives it when it shows.
        if (!painting && c.focused() && !w->hasFocus() && &c != m_leaving && w->isVisible()) {
            w->setFocus();
            ++m_focusGiven;
        }
        break;
    case ui::Change::Destroyed:
        break;
    case ui::Change::Items:
    case ui::Change::Cells:
        --m_syncing;
        syncContents(c);
        ++m_syncing;
        break;
    }
    --m_syncing;
}

bool Renderer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->property(DropListProperty).toBool())
        return passClickOutside(static_cast<QWidget&>(*watched), static_cast<QMouseEvent&>(*event));
    ui::Control* c = m_controlOf.value(watched);
    if (!c || m_syncing)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QChar ch = t.size() == 1 && t[0].isPrint() ? t[0] : (enter ? QChar('\r') : QChar());
        const auto guard = c->lifeGuard();
        c->pressKey(k->key(), k->modifiers(), ch);
        if (guard.expired())
            return true;
        // The keys a desk expects: Enter presses the button that has the
        // focus, Escape the Cancel, Close or No of the form in front.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (enter && k->modifiers() == Qt::NoModifier && button
            && (qobject_cast<QPushButton*>(watched) || qobject_cast<QToolButton*>(watched))) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && escape(*c))
            return true;
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && tabWithin(*c, k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier)))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (!c->focused())
            c->focus();
        break;
    case QEvent::MouseButtonDblClick:
        if (!qobject_cast<QAbstractButton*>(watched) && !qobject_cast<QTableWidget*>(watched))
            c->doubleClick();
        break;
    case QEvent::MouseButtonPress:
        if (auto* r = dynamic_cast<ui::RichEdit*>(c))
            r->pressMouse();
        break;
    case QEvent::MouseButtonRelease:
        if (auto* r = dynamic_cast<ui::RichEdit*>(c)) {
            r->releaseMouse();
            // A click names the line under the pointer, which the area's own click handler reads.
            if (r->onClick)
                if (auto* area = qobject_cast<QPlainTextEdit*>(static_cast<QWidget*>(watched)->parentWidget()))
                    r->clickLine(area->cursorForPosition(static_cast<QMouseEvent*>(event)->pos()).blockNumber());
            break;
        }
        if (qobject_cast<QLabel*>(watched) || qobject_cast<QFrame*>(watched) == watched) {
            if (dynamic_cast<ui::Label*>(c) || dynamic_cast<ui::Image*>(c) || dynamic_cast<ui::Panel*>(c))
                c->click();
        } else if (dynamic_cast<ui::ScrollingText*>(c)) {
            c->click();
        }
        break;
    default:
        break;
    }
    // A list dropped down by this click or key shows the items its box holds
    // now: the exit handler that the focus arriving ran may just have filled it.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) && m_flushQueued
        && qobject_cast<QComboBox*>(watched))
        flush();
    // The list it drops down passes on the click that closes it (below).
    if (auto* combo = qobject_cast<QComboBox*>(watched);
        combo && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        QWidget* list = combo->view()->window();
        if (!list->property(DropListProperty).toBool()) {
            list->setProperty(DropListProperty, true);
            list->installEventFilter(this);
        }
    }
    return false;
}

bool Renderer::passClickOutside(QWidget& list, QMouseEvent& press)
{
    // An open list takes every click; one outside it closes it, and the
    // toolkit drops that click here (it replays it only on some desktops).
    // The box the operator clicked gets it, as on a desk.
    if (list.rect().contains(press.position().toPoint()))
        return false;
    auto* combo = qobject_cast<QComboBox*>(list.parentWidget());
    const QPoint at = press.globalPosition().toPoint();
    QWidget* target = QApplication::widgetAt(at);
    if (!combo || !target || target == combo || combo->isAncestorOf(target) || target->window() == &list)
        return false;
    combo->hidePopup();
    // A click from code moves no focus: the widget that takes it by a click gets it here.
    QWidget* takes = target;
    while (takes && !(takes->focusPolicy() & Qt::ClickFocus) && !takes->isWindow())
        takes = takes->parentWidget();
    if (takes && takes->focusPolicy() & Qt::ClickFocus && takes->isEnabled())
        takes->setFocus(Qt::MouseFocusReason);
    const QPointF local = target->mapFromGlobal(press.globalPosition());
    QMouseEvent down(QEvent::MouseButtonPress, local, press.globalPosition(), press.button(), press.buttons(),
                     press.modifiers());
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, press.globalPosition(), press.button(), Qt::NoButton,
                   press.modifiers());
    QApplication::sendEvent(target, &up);
    return true;
}

QAbstractButton* Renderer::escapeButton(const ui::Control& from) const
{
    const auto cancels = [](const QString& caption) {
        const QString plain = QString(caption).remove(QLatin1Char('&')).trimmed();
        for (const char* word : {"Cancel", "Close", "No"})
            if (plain.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The nearest such button, from the control's own container outwards; of
    // one container, the one least deep in it. Only one the operator can see and press.
    for (const ui::Control* scope = from.parent(); scope; scope = scope->parent()) {
        std::vector<const ui::Control*> level{scope};
        while (!level.empty()) {
            std::vector<const ui::Control*> deeper;
            for (const ui::Control* c : level)
                for (ui::Control* ch : c->children()) {
                    QWidget* w = m_widgets.value(ch);
                    if (!w || !w->isVisible() || !w->isEnabled())
                        continue;
                    if (auto* b = qobject_cast<QAbstractButton*>(w);
                        b && dynamic_cast<ui::Button*>(ch) && cancels(ch->caption()))
                        return b;
                    deeper.push_back(ch);
                }
            level = std::move(deeper);
        }
    }
    return nullptr;
}

const ui::Control* Renderer::formOf(const ui::Control& c) const
{
    for (const ui::Control* x = &c; x && x->parent() && x->parent() != &m_root; x = x->parent())
        if (dynamic_cast<const ui::Panel*>(x) && overlayOf(*x->parent()) == x)
            return x;
    return nullptr;
}

void Renderer::edited(const ui::Control& box)
{
    if (const ui::Control* form = formOf(box))
        m_worked.insert(form);
}

bool Renderer::escape(const ui::Control& from)
{
    QAbstractButton* button = escapeButton(from);
    if (!button)
        return false;
    // What the button leaves: its form, what lies inside it, and the pages
    // shown beside it over the same screen (a wizard's earlier pages).
    ui::Control* buttonControl = m_controlOf.value(button);
    const ui::Control* form = buttonControl ? formOf(*buttonControl) : nullptr;
    const ui::Control* worked = nullptr;
    for (const ui::Control* w : m_worked)
        if (form && (within(*w, *form) || (w->parent() == form->parent() && w->visible()))) {
            worked = w;
            break;
        }
    if (worked) {
        // Named by the form, or by the screen it lies on.
        QString caption;
        for (const ui::Control* x = worked; x && x != &m_root && caption.isEmpty(); x = x->parent())
            caption = x->caption();
        const QString text = caption.isEmpty()
                                 ? QStringLiteral("Leave without saving? What was typed here is lost.")
                                 : QStringLiteral("Leave \"%1\" without saving? What was typed there is lost.")
                                       .arg(caption.trimmed());
        const auto guard = buttonControl->lifeGuard();
        const QPointer<QAbstractButton> still(button);
        if (!m_root.form().desktop().question(text) || guard.expired() || !still || !still->isVisible()
            || !still->isEnabled())
            return true; // Escape does nothing else
    }
    button->click();
    return true;
}

std::vector<QWidget*> Renderer::tabStops(QWidget& inside)
{
    std::vector<QWidget*> stops;
    QWidget* window = inside.window();
    for (QWidget* w = inside.nextInFocusChain(); w && w != &inside; w = w->nextInFocusChain())
        if (inside.isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            stops.push_back(w);
    return stops;
}

bool Renderer::tabWithin(const ui::Control& from, bool backwards)
{
    const ui::Control* form = formOf(from);
    QWidget* fw = QApplication::focusWidget();
    QWidget* area = form ? m_widgets.value(const_cast<ui::Control*>(form)) : nullptr;
    if (!area || !fw || !area->isAncestorOf(fw))
        return false;
    const std::vector<QWidget*> stops = tabStops(*area);
    const auto at = std::find_if(stops.begin(), stops.end(),
                                 [fw](QWidget* w) { return w == fw || w->isAncestorOf(fw); });
    if (at == stops.end())
        return false;
    const std::size_t i = std::size_t(at - stops.begin());
    QWidget* next = stops[backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size()];
    next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void Renderer::focusBack(const ui::Control& hidden, QWidget* window)
{
    const QPointer<QWidget> before = m_focusBefore.take(&hidden);
    const QPointer<QWidget> in(window);
    const ui::Control* parent = hidden.parent();
    const auto guard = parent ? const_cast<ui::Control*>(parent)->lifeGuard() : std::weak_ptr<const void>();
    const int given = m_focusGiven;
    // After the action that hid it: what the program gives the focus to meanwhile keeps it.
    QTimer::singleShot(0, this, [this, before, in, parent, guard, given] {
        if (!in || m_focusGiven != given || guard.expired())
            return;
        const auto takes = [&](QWidget* w) {
            return w && w->window() == in && w->isVisibleTo(in) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
        };
        QWidget* target = takes(before) ? before.data() : nullptr;
        // Else the first box of the form now in front, or of the panel it lay in, or further out.
        for (const ui::Control* p = parent; !target && p; p = p->parent()) {
            const ui::Control* front = overlayOf(*p);
            QWidget* area = m_widgets.value(const_cast<ui::Control*>(front ? front : p));
            if (!area)
                continue;
            const std::vector<QWidget*> stops = tabStops(*area);
            const auto box = std::find_if(stops.begin(), stops.end(), [](QWidget* w) {
                return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
            });
            target = box != stops.end() ? *box : stops.empty() ? nullptr : stops.front();
        }
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    });
}

void Renderer::showMenu(ui::MainMenu* menu, QMenuBar* bar)
{
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        it.key()->observe({});
    m_actions.clear();
    bar->clear();
    bar->setVisible(menu != nullptr);
    if (menu)
        addMenuItems(*menu, bar);
}

namespace {

/** The property of a menu item's action that holds the letter Alt reaches it by. */
constexpr const char* HotkeyProperty = "brannockHotkey";

/** A menu caption with its hotkey letter marked, unless it marks one of its own. */
QString withHotkey(const QString& caption, QChar key)
{
    if (caption.contains(QLatin1Char('&')) || key.isNull())
        return caption;
    const qsizetype at = caption.indexOf(key, 0, Qt::CaseInsensitive);
    return at < 0 ? caption : QString(caption).insert(at, QLatin1Char('&'));
}

} // namespace

void Renderer::addMenuItems(ui::Control& parent, QWidget* menu)
{
    // Each item gets a letter of its own among its neighbours, as the
    // toolkit's menus give them: Alt and the letter, then the letters, reach
    // every item by the keyboard.
    QSet<QChar> taken;
    for (ui::Control* ch : parent.children())
        if (auto* item = dynamic_cast<ui::MenuItem*>(ch)) {
            const QString c = item->caption();
            if (const qsizetype amp = c.indexOf(QLatin1Char('&')); amp >= 0 && amp + 1 < c.size())
                taken.insert(c[amp + 1].toUpper());
        }
    const auto hotkeyOf = [&taken](const QString& caption) {
        if (caption.contains(QLatin1Char('&')))
            return QChar();
        for (const QChar c : caption)
            if (c.isLetterOrNumber() && !taken.contains(c.toUpper())) {
                taken.insert(c.toUpper());
                return c.toUpper();
            }
        return QChar();
    };
    for (ui::Control* ch : parent.children()) {
        auto* item = dynamic_cast<ui::MenuItem*>(ch);
        if (!item)
            continue;
        QAction* a = nullptr;
        bool hasSub = false;
        for (ui::Control* g : item->children())
            hasSub = hasSub || dynamic_cast<ui::MenuItem*>(g);
        if (hasSub) {
            auto* sub = new QMenu(item->caption(), menu);
            sub->setObjectName(item->name());
            addMenuItems(*item, sub);
            a = sub->menuAction();
        } else {
            a = new QAction(item->caption(), menu);
            connect(a, &QAction::triggered, this, [this, item] { input(*item, [&] { item->click(); }); });
        }
        a->setObjectName(item->name());
        a->setProperty(HotkeyProperty, hotkeyOf(item->caption()));
        menu->addAction(a);
        m_actions.insert(item, a);
        item->observe([this](ui::Control& x, ui::Change w) { onChange(x, w); });
        syncMenuItem(*item);
    }
}

void Renderer::syncMenuItem(ui::MenuItem& m)
{
    QAction* a = m_actions.value(&m);
    if (!a)
        return;
    ++m_syncing;
    a->setText(withHotkey(m.caption(), a->property(HotkeyProperty).toChar()));
    a->setVisible(m.visible());
    a->setEnabled(m.enabled());
    a->setCheckable(m.autoCheck() || m.checked());
    a->setChecked(m.checked());
    --m_syncing;
}

} // namespace gui
