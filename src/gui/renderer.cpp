#include "gui/renderer.h"

#include "gui/chartmodule.h"
#include "gui/controlviews.h"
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

namespace gui {

namespace {

/** Set on a widget once it has been given size limits, so that releasing them reaches it too. */
constexpr const char* LimitedProperty = "brannockLimited";
/** Set on the list a drop-down box opens once the renderer watches it. */
constexpr const char* DropListProperty = "brannockDropList";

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

/** Whether a control is `outer` or lies inside it. */
bool within(const ui::Control& c, const ui::Control& outer)
{
    for (const ui::Control* x = &c; x; x = x->parent())
        if (x == &outer)
            return true;
    return false;
}

} // namespace

QColor toQColor(ui::Colour c)
{
    if (ui::colour::isSystem(c)) // the desktop's own colours
        return QGuiApplication::palette().color(c == ui::colour::BtnFace ? QPalette::Button : QPalette::WindowText);
    return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void scrollAsModel(const ui::ScrollBox& box, QScrollArea* area)
{
    area->horizontalScrollBar()->setValue(box.horzPosition());
    area->verticalScrollBar()->setValue(box.vertPosition());
}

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

QWidget* Renderer::make(ui::Control& c, QWidget* parent)
{
    return Views::kindOf(c).make(*this, c, parent);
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

void Renderer::syncContents(ui::Control& c)
{
    QWidget* w = m_widgets.value(&c);
    if (!w)
        return;
    ++m_syncing;
    Views::show(*this, c, *w, Views::Aspect::Contents);
    --m_syncing;
}

void Renderer::syncVisible(ui::Control& c, QWidget* w)
{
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

void Renderer::syncLook(const ui::Control& c, QWidget* w)
{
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
        if (kind.own == Views::Own::Tab)
            kind.show(*this, c, *w, Aspect::Shown);
        else if (&c != &m_root)
            syncVisible(c, w);
        break;
    case ui::Change::Enabled:
        syncEnabled(c, *w);
        break;
    case ui::Change::Order:
        if (c.parent())
            restack(*c.parent());
        break;
    case ui::Change::Style:
        if (painting)
            break; // it draws in the model's font and colours itself
        syncLook(c, w);
        kind.show(*this, c, *w, Aspect::Look);
        break;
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
        // A click into an empty masked box begins at its first place, not
        // among the blanks under the pointer, as the typing then fills it.
        if (auto* m = dynamic_cast<ui::MaskEdit*>(c); m && m->text().isEmpty())
            if (auto* le = qobject_cast<QLineEdit*>(watched); le && !le->hasSelectedText())
                le->setCursorPosition(0);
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
        // Enter keeps the work: only a Yes chosen leaves it.
        if (!m_root.form().desktop().questionDefaultNo(text) || guard.expired() || !still || !still->isVisible()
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
