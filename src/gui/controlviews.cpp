// The widget of each kind of control: how it is made and how it shows a
// change (controlviews.h).
#include "gui/controlviews.h"

#include "gui/chartmodule.h"
#include "gui/monthcalendarview.h"
#include "gui/scrollingtextview.h"

#include "ui/controls.h"
#include "ui/mask.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace gui {

namespace {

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

QPixmap pictureOf(const ui::Image& img)
{
    QPixmap px;
    if (!img.pictureData().isEmpty())
        px.loadFromData(img.pictureData(), img.pictureFormat().isEmpty() ? nullptr : img.pictureFormat().constData());
    else if (!img.pictureFile().isEmpty())
        px.load(img.pictureFile());
    return px;
}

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

} // namespace gui
