/*
 * Measures the rendered widgets of one container and describes in words whatever does not fit. The
 * entry point, faults, gathers the container's visible children, holds each against the
 * container's edges, has its text measured by textFaults, then compares the children in pairs for
 * overlap and last looks at the container's own caption. It reads the geometry and fonts of live
 * Qt widgets, so the container must have been rendered and its changes applied before the call.
 * What a screen is allowed to do comes in through the exemptions, mostly by control name. An empty
 * result means no fault was found.
 */
#include "layoutcheck.h"

#include "gui/renderer.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>

#include <cstdlib>

namespace layoutcheck {

namespace {

// Falls back on the kind and caption for a control without a name, so that a fault message can
// still be traced to it.
QString describe(const ui::Control& c)
{
    if (!c.name().isEmpty())
        return c.name();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(c.kind()), c.caption());
}

QString size(const QRect& r)
{
    return QStringLiteral("%1 x %2").arg(r.width()).arg(r.height());
}

// Gives left, top and size, so a control at 40,60 that is 120 wide and 25 high reads 40,60 120 x
// 25.
QString place(const QRect& r)
{
    return QStringLiteral("%1,%2 %3").arg(r.left()).arg(r.top()).arg(size(r));
}

/** The room a button's text needs: the text, the frame, a check or radio box, a glyph. */
QSize buttonNeeds(const QAbstractButton& b)
{
    const QFontMetrics fm = b.fontMetrics();
    const int text = fm.horizontalAdvance(b.text());
    // A check box or radio button needs room for its box beside the text. With a text 60 wide that
    // makes 82, against 68 for a plain button.
    int margin = qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b) ? 22 : 8;
    QSize need(text + margin, fm.height());
    // An icon changes the need just for the two styles that show it with text. For a 32 x 32 icon,
    // a text 50 wide and a font 16 high, text under the icon needs 58 x 48 and text beside it 94 x
    // 32. Other styles keep the plain text's need.
    if (auto* tb = qobject_cast<const QToolButton*>(&b); tb && !tb->icon().isNull()) {
        const QSize icon = tb->iconSize();
        if (tb->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            need = QSize(std::max(icon.width(), text) + 8, icon.height() + fm.height());
        else if (tb->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            need = QSize(icon.width() + 4 + text + 8, std::max(icon.height(), fm.height()));
    }
    return need;
}

/** What does not fit in one control: its caption, text or headings. */
void textFaults(const gui::Renderer& renderer, const ui::Control& c, const QString& where, bool needsCaption,
                QStringList& faults)
{
    // The caller passes controls that have a widget, so the pointer is not tested here. The cases
    // below go by the widget's class first and by the control's class where the widget does not
    // tell enough.
    QWidget* w = renderer.widget(c);
    const QString name = describe(c) + QStringLiteral(" on ") + where;
    if (auto* l = qobject_cast<const QLabel*>(w); l && !dynamic_cast<const ui::Image*>(&c) && !l->text().isEmpty()) {
        const QFontMetrics fm = l->fontMetrics();
        // A wrapped label is judged by the height its lines take at its present width; an
        // unwrapped one has to hold its text on a single line, in width and in height.
        const bool cut = l->wordWrap() ? l->heightForWidth(l->width()) > l->height()
                                       : fm.horizontalAdvance(l->text()) > l->width() || fm.height() > l->height();
        if (cut)
            faults << QStringLiteral("%1 cuts its text \"%2\" off (%3)").arg(name, l->text(), size(l->geometry()));
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        // A button with neither text nor icon has nothing to measure. Whether that is a fault is
        // for the caller to say, through needsCaption.
        if (b->text().isEmpty() && b->icon().isNull()) {
            if (needsCaption)
                faults << name + QStringLiteral(" has no caption");
        } else {
            const QSize need = buttonNeeds(*b);
            if (need.width() > b->width() || need.height() > b->height())
                faults << QStringLiteral("%1 cuts its caption \"%2\" off (%3, needs %4)")
                              .arg(name, b->text(), size(b->geometry()), size(QRect(QPoint(), need)));
        }
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        // The 16 leaves room around the title, so a title 90 wide needs a group box of at least
        // 106.
        if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
            faults << QStringLiteral("%1 cuts its title \"%2\" off").arg(name, g->title());
    } else if (auto* grid = dynamic_cast<const ui::StringGrid*>(&c)) {
        const QFontMetrics fm = w->fontMetrics();
        const auto* table = qobject_cast<const QTableWidget*>(w);
        // The viewport's width less the widths of the columns is the room the grid leaves unused:
        // 300 with columns of 100 and 120 leaves 80. Negative widths count as nothing. Without a
        // table widget the sum starts at zero, so no cell value is reported as cut, though
        // headings still are.
        int spare = table ? table->viewport()->width() : 0;
        for (int col = 0; col < grid->colCount(); ++col)
            spare -= std::max(0, grid->colWidth(col));
        for (int col = 0; col < grid->colCount(); ++col) {
            const int width = grid->colWidth(col);
            // A column with a negative width takes no room, so its texts are not measured.
            if (width < 0)
                continue;
            for (int row = 0; row < grid->rowCount(); ++row) {
                // Of a cell with several lines, the first alone is measured.
                const QString text = grid->cell(col, row).section(QLatin1Char('\n'), 0, 0);
                // How far the text runs over, with 6 for the cell's margins: a text 110 wide in a
                // column of 100 is 16 over. In a heading row that is a fault at once; in a value
                // it is one when the grid has at least 16 to spare.
                const int over = text.isEmpty() ? 0 : fm.horizontalAdvance(text) + 6 - width;
                if (over <= 0)
                    continue;
                // A heading always fits; a cut value only when the grid has the room to show it whole.
                if (row < grid->fixedRows())
                    faults << QStringLiteral("%1 cuts its heading \"%2\" off (column %3 is %4 wide)")
                                  .arg(name, text)
                                  .arg(col)
                                  .arg(width);
                else if (over <= spare)
                    faults << QStringLiteral("%1 cuts \"%2\" off in column %3 (%4 wide, with %5 to spare)")
                                  .arg(name, text)
                                  .arg(col)
                                  .arg(width)
                                  .arg(spare);
                else
                    continue;
                // Reached after a fault has been noted, since the last branch above goes on to the
                // next row. A column with many long values thus gives one message.
                break; // one a column
            }
        }
    } else if (auto* calendar = qobject_cast<const QCalendarWidget*>(w)) {
        // The day names over the columns, drawn whole.
        const auto* view = calendar->findChild<const QTableView*>();
        // With no inner table there is no model, and the loop below ends before its first step.
        const QAbstractItemModel* model = view ? view->model() : nullptr;
        for (int col = 0; model && col < model->columnCount(); ++col) {
            // Row 0 of the calendar's table holds the day names.
            const QModelIndex at = model->index(0, col);
            const QString day = model->data(at).toString();
            const int need = view->fontMetrics().horizontalAdvance(day) + 4;
            if (!day.isEmpty() && need > view->visualRect(at).width()) {
                faults << QStringLiteral("%1 cuts its day heading \"%2\" off (%3 wide, needs %4)")
                              .arg(name, day)
                              .arg(view->visualRect(at).width())
                              .arg(need);
                break;
            }
        }
    } else if (dynamic_cast<const ui::Edit*>(&c) || dynamic_cast<const ui::ComboBox*>(&c)
               || dynamic_cast<const ui::DateTimePicker*>(&c)) {
        // Fields are checked for height alone, since their text can scroll sideways. A font 16
        // high needs a field of 20.
        if (w->fontMetrics().height() + 4 > w->height())
            faults << QStringLiteral("%1 is too low for its text (%2)").arg(name, size(w->geometry()));
    }
}

/** A check box too narrow for a caption of its own, with a label just right of it on its row that names it. */
bool labelledBeside(const gui::Renderer& renderer, const ui::Control& c, const std::vector<const ui::Control*>& shown)
{
    if (!dynamic_cast<const ui::CheckBox*>(&c))
        return false;
    // The label must start 1 to 12 pixels past the box's right edge, with the two middles at most
    // 6 apart in height. A box from 10 to 29 accepts a label that starts anywhere from 30 to 41.
    const QRect box = renderer.widget(c)->geometry();
    for (const ui::Control* other : shown) {
        const QRect g = renderer.widget(*other)->geometry();
        if (dynamic_cast<const ui::Label*>(other) && !other->caption().isEmpty() && g.left() > box.right()
            && g.left() - box.right() <= 12 && std::abs(g.center().y() - box.center().y()) <= 6)
            return true;
    }
    return false;
}

/** The widget whose area holds the container's children. */
const QWidget* areaOf(const gui::Renderer& renderer, const ui::Control& container)
{
    // In a scroll area the children sit on the inner widget, and their positions count from its
    // corner. A control that has no widget gives null, which the caller has to test.
    const QWidget* w = renderer.widget(container);
    if (auto* sa = qobject_cast<const QScrollArea*>(w))
        return sa->widget();
    return w;
}

} // namespace

// The container's direct children are checked, not what lies inside them, so a nested panel needs
// a call of its own. Messages come in a fixed order: edges and texts child by child, the room as a
// whole, overlaps, then the caption.
QStringList faults(const gui::Renderer& renderer, const ui::Control& container, const Exemptions& allowed)
{
    QStringList found;
    const QWidget* area = areaOf(renderer, container);
    // With nothing rendered there is nothing to measure. This is returned as a fault, so that a
    // screen which failed to open cannot pass.
    if (!area)
        return {describe(container) + QStringLiteral(" is not shown")};
    const QString where = describe(container);
    // A form gets the short check: sizes and window edges. Texts, borders, overlaps and captions
    // are left to the calls for its panels.
    const bool isForm = dynamic_cast<const ui::Form*>(&container);
    const bool scrolls = dynamic_cast<const ui::ScrollBox*>(&container);
    // Inside a panel's frame: a control over its border line sticks out of it.
    const auto* frame = qobject_cast<const QFrame*>(area);
    const QRect room = area->rect();
    // A panel of 200 x 100 with a frame one pixel wide has a room of 200 x 100 but an inner area
    // of 198 x 98.
    const QRect inner = frame ? frame->contentsRect() : room;

    // Hidden controls and tab sheets are left out of every check that follows. The pointers are
    // borrowed from the container and are used just during this call.
    std::vector<const ui::Control*> shown;
    for (const ui::Control* c : container.children()) {
        const QWidget* w = renderer.widget(*c);
        if (w && c->visible() && !dynamic_cast<const ui::TabSheet*>(c))
            shown.push_back(c);
    }

    QRect needed;
    for (const ui::Control* c : shown) {
        const QRect g = renderer.widget(*c)->geometry();
        // A control allowed past the panel's edge is also kept out of the needed area, or the size
        // check below would report it after all.
        const bool pastEdge = !isForm && allowed.pastPanelEdge.contains(c->name());
        if (!pastEdge)
            needed |= g;
        if (g.width() <= 0 || g.height() <= 0) {
            found << QStringLiteral("%1 on %2 has no size (%3)").arg(describe(*c), where, size(g));
            continue;
        }
        // One control gets at most one of these two messages: outside the container, or else over
        // its border. Panels and shapes may lie on the border, and the contents of a scroll box
        // may go past its edge since they can be scrolled to.
        if (!scrolls && !room.contains(g) && !pastEdge && !(isForm && allowed.pastWindowEdge.contains(c->name())))
            found << QStringLiteral("%1 (%2) reaches outside %3 (%4)").arg(describe(*c), place(g), where, size(room));
        else if (!scrolls && !isForm && !pastEdge && !inner.contains(g) && !dynamic_cast<const ui::Panel*>(c)
                 && !dynamic_cast<const ui::Shape*>(c))
            found << QStringLiteral("%1 (%2) lies over the border of %3 (inside %4)").arg(describe(*c), place(g), where, place(inner));
        // A button may go without a caption if it is listed as hidden at rest or is a check box
        // with a label beside it.
        if (!isForm)
            textFaults(renderer, *c, where,
                       !allowed.hiddenAtRest.contains(c) && !labelledBeside(renderer, *c, shown), found);
    }
    // The size is counted from the container's corner. QRect's right and bottom are the last
    // pixels inside, hence the + 1: controls covering 10,10 to 199,49 need 200 x 50.
    if (!scrolls && !isForm && !shown.empty() && !room.contains(needed))
        found << QStringLiteral("%1 (%2) is too small for its controls, which need %3 x %4")
                     .arg(where, size(room))
                     .arg(needed.right() + 1)
                     .arg(needed.bottom() + 1);
    if (isForm)
        return found;

    const auto overlay = [&](const ui::Control* c) {
        return allowed.overlays.contains(c->name()) || allowed.dialogs.contains(c);
    };
    // Two controls of one group are taken as never showing together, so their overlap is not
    // counted. Being in different groups does not excuse them.
    const auto sharePlace = [&](const ui::Control* a, const ui::Control* b) {
        for (const QStringList& group : allowed.oneAtATime)
            if (group.contains(a->name()) && group.contains(b->name()))
                return true;
        return false;
    };
    const auto geometry = [&](const ui::Control* c) { return renderer.widget(*c)->geometry(); };
    // Drawn above as the window draws it: later among its parent's widgets.
    const auto drawnAbove = [&](const ui::Control* a, const ui::Control* b) {
        // Qt paints sibling widgets in the order of the parent's child list, so a later place
        // means nearer the front. Both controls have to share a parent for the two places to be
        // comparable.
        const QWidget *wa = renderer.widget(*a), *wb = renderer.widget(*b);
        const QObjectList& order = wa->parentWidget()->children();
        return order.indexOf(wa) > order.indexOf(wb);
    };
    // A panel that covers part of a control leaves the rest of it showing, cut.
    const auto wholeOrNothing = [&](const ui::Control* c) { return allowed.alongside.contains(c->name()); };
    // Starting j after i takes each pair once and never a control with itself: three controls give
    // 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ui::Control *a = shown[i], *b = shown[j];
            const QRect ra = geometry(a), rb = geometry(b);
            // Controls that merely touch do not intersect: one ending at pixel 29 and the next
            // starting at 30 pass.
            if (!ra.intersects(rb) || sharePlace(a, b))
                continue;
            // A panel laid over the screen is in front when it shows (a dialog is brought there).
            const ui::Control* upper = overlay(a) != overlay(b) ? (overlay(a) ? a : b) : drawnAbove(a, b) ? a : b;
            // An overlay counts as the upper one against an ordinary control whatever the drawing
            // order; between two overlays or two ordinary controls, the drawing order decides.
            const ui::Control* lower = upper == a ? b : a;
            const QRect ru = geometry(upper), rl = geometry(lower);
            // A shape drawn beneath is a frame, not a neighbour; one drawn above hides what it lies on.
            if (dynamic_cast<const ui::Shape*>(lower))
                continue;
            if (dynamic_cast<const ui::Shape*>(upper)) {
                found << QStringLiteral("%1 (%2), a shape, is drawn over %3 (%4) on %5")
                             .arg(describe(*upper), place(ru), describe(*lower), place(rl), where);
            } else if (overlay(upper)) {
                // An overlay may cover things, and overlays may cover one another. One listed as
                // alongside must hide an ordinary control wholly or leave it free, so reaching
                // over just half of a button is a fault.
                if (!overlay(lower) && wholeOrNothing(upper) && !ru.contains(rl))
                    found << QStringLiteral("%1 (%2) covers part of %3 (%4) on %5")
                                 .arg(describe(*upper), place(ru), describe(*lower), place(rl), where);
            } else {
                // Two ordinary controls on the same place are a fault whichever is in front, so
                // they are named in the order of the container's children.
                found << QStringLiteral("%1 (%2) lies over %3 (%4) on %5")
                             .arg(describe(*a), place(ra), describe(*b), place(rb), where);
            }
        }
    }
    const auto background = [&](const ui::Control* c) { return dynamic_cast<const ui::Shape*>(c) != nullptr; };

    // A panel's caption is drawn in its middle: it fits and nothing covers it.
    const QWidget* w = renderer.widget(container);
    // The caption is found by its widget name, the container's name with _caption added. Looking
    // at direct children alone keeps a nested panel's caption out of it.
    const auto* caption = w->findChild<const QLabel*>(container.name() + QStringLiteral("_caption"),
                                                      Qt::FindDirectChildrenOnly);
    if (caption && !caption->text().isEmpty() && !container.name().isEmpty()
        && !allowed.captionUnderControls.contains(container.name())) {
        const QFontMetrics fm = caption->fontMetrics();
        // The check uses the area the letters take, not the whole label, which may be wider. A
        // text 80 wide in a panel 200 wide lies from 60 to 139, and a control ending at 59 is
        // clear of it.
        QRect text(QPoint(), QSize(fm.horizontalAdvance(caption->text()), fm.height()));
        text.moveCenter(w->rect().center());
        if (!w->rect().contains(text))
            found << QStringLiteral("%1 (%2) cuts its caption \"%3\" off").arg(where, size(w->rect()), caption->text());
        // Overlays and shapes do not count as covering the caption; any other visible child that
        // touches the text gets its own message.
        for (const ui::Control* c : shown)
            if (!overlay(c) && !background(c) && renderer.widget(*c)->geometry().intersects(text))
                found << QStringLiteral("%1 covers the caption \"%2\" of %3").arg(describe(*c), caption->text(), where);
    }
    return found;
}

// An empty list becomes an empty string, so a test can compare with "" and have the faults
// printed, one to a line, when it fails.
std::string lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace layoutcheck
