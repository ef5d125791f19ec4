/*
 * Computes control positions from estimated text widths, without measuring fonts. flow() is the
 * centre: it asks lineSize() for controls that share a row and wideHeight() for those that need
 * their own, and wideHeight() calls flow() again for what lies inside, so nested containers are
 * sized from the inside out. The other functions place fixed patterns or scale a design value for
 * screens that position controls themselves.
 */
#include "ui/layout.h"

#include "ui/controls.h"
#include "ui/form.h"

#include <QSize>

#include <algorithm>
#include <cmath>

namespace ui::layout {

bool takesPlace(const Control& c)
{
    return !dynamic_cast<const Timer*>(&c) && !dynamic_cast<const MainMenu*>(&c) && !dynamic_cast<const MenuItem*>(&c);
}

namespace {

// A panel holding nothing but timers or menus counts as empty and is sized as a one-line control.
bool holdsControls(const Control& c)
{
    return std::any_of(c.children().begin(), c.children().end(), [](const Control* ch) { return takesPlace(*ch); });
}

/** The size a control of one line takes: its kind's width, or what its caption needs. */
QSize lineSize(const Control& c)
{
    // The caption sets the width only once it outgrows the kind's minimum: at 8 points a button
    // with 4 characters needs 32 + 16 = 48 and gets 75, one with 10 needs 74 + 16 = 90 and gets
    // 90.
    const int text = c.caption().isEmpty() ? 0 : textWidth(c.caption(), c.effectiveFontSize());
    if (dynamic_cast<const Button*>(&c))
        return {std::max(75, text + 16), ButtonHeight};
    if (dynamic_cast<const CheckBox*>(&c) || dynamic_cast<const RadioButton*>(&c))
        return {std::max(120, text + 24), RowHeight};
    if (dynamic_cast<const Label*>(&c))
        return {std::max(100, text), RowHeight};
    if (dynamic_cast<const ComboBox*>(&c) || dynamic_cast<const ProgressBar*>(&c))
        return {150, RowHeight};
    if (dynamic_cast<const DateTimePicker*>(&c))
        return {110, RowHeight};
    if (dynamic_cast<const ListBox*>(&c))
        return {180, 100};
    if (dynamic_cast<const MonthCalendar*>(&c))
        return {240, 170};
    if (dynamic_cast<const Image*>(&c))
        return {100, 100};
    if (dynamic_cast<const Shape*>(&c))
        return {60, 40};
    if (dynamic_cast<const Panel*>(&c) || dynamic_cast<const GroupBox*>(&c))
        return {std::max(120, text + 16), 32}; // an empty panel: room for its caption
    return {120, RowHeight}; // edit boxes and the rest
}

/** Lays out a control that takes a row of its own at this width; its height. */
int wideHeight(Control& c, int width)
{
    if (auto* pages = dynamic_cast<PageControl*>(&c)) {
        int h = 0;
        // Every sheet is laid out, and the tallest sets the height, so changing tabs needs no
        // resizing. With little on them the control is still 60 + 32 = 92 high.
        for (TabSheet* sheet : pages->pages())
            h = std::max(h, flow(*sheet, width - 8));
        return std::max(h, 60) + 32; // the tabs and the frame
    }
    // Room for two to six rows, whatever the grid holds: with a row height of 20, three rows give
    // 21 * 3 + 4 = 67.
    if (auto* grid = dynamic_cast<StringGrid*>(&c))
        return (grid->defaultRowHeight() + 1) * std::clamp(grid->rowCount(), 2, 6) + 4;
    if (dynamic_cast<Memo*>(&c))
        return 100;
    const int title = dynamic_cast<GroupBox*>(&c) ? 16 : 0;
    return flow(c, width) + title;
}

bool isWide(const Control& c)
{
    return dynamic_cast<const PageControl*>(&c) || dynamic_cast<const StringGrid*>(&c) || dynamic_cast<const Memo*>(&c)
           || ((dynamic_cast<const Panel*>(&c) || dynamic_cast<const GroupBox*>(&c)) && holdsControls(c));
}

} // namespace

int textWidth(const QString& text, int fontSize)
{
    const double scale = (fontSize > 0 ? fontSize : 8) / 8.0;
    // Rounded up so that the text is not cut: 5 characters at 9 points are 39.375, so 40 + 4 = 44.
    return int(std::ceil(7.0 * scale * double(text.size()))) + 4;
}

int fields(std::initializer_list<std::pair<Control*, Control*>> pairs, int left, int top, int captionWidth,
           int boxWidth)
{
    for (const auto& [caption, box] : pairs) {
        if (caption)
            caption->setBounds(left, top, captionWidth, RowHeight);
        if (box)
            box->setBounds(left + captionWidth + 4, top, boxWidth, RowHeight);
        // A pair takes its row even when either half is null. From top 40, two pairs lie at 40 and
        // 68, and 96 is returned.
        top += RowHeight + 7;
    }
    return top;
}

void heading(Control& label, const QString& text, int screenWidth)
{
    label.setCaption(text);
    label.setBold(true);
    label.setFontSize(12);
    // Leaves 16 pixels free on both sides; a text estimated wider than that gets the narrower
    // width.
    label.setBounds(16, 10, std::min(screenWidth - 32, textWidth(text, 12) + 16), 24);
}

int buttonRow(std::initializer_list<Control*> controls, int left, int top, int minWidth)
{
    for (Control* c : controls) {
        const int width = std::max(minWidth, lineSize(*c).width());
        c->setBounds(left, top, width, ButtonHeight);
        // The returned edge includes the gap, so another row can continue from it: two 75-pixel
        // buttons from 8 lie at 8 and 89, and 170 is returned.
        left += width + Gap;
    }
    return left;
}

int grown(const Control& reference, int designValue)
{
    // A reference that has no kept design reports its present width, so the value comes back
    // unchanged. With a design of 400 now 600 wide, 100 becomes 150.
    const int design = reference.form().designBounds(reference).width();
    if (design <= 0 || design == reference.width())
        return designValue;
    return int(std::lround(double(designValue) * reference.width() / design));
}

int flow(Control& parent, int width)
{
    int y = Margin;
    // Hidden panels are dialogs that open over the others: they take no room.
    for (const Control* c : parent.children())
        if (takesPlace(*c) && c->hasPosition() && (c->visible() || !dynamic_cast<const Panel*>(c)))
            y = std::max(y, c->top() + c->height() + Gap);
    int x = Margin, rowHeight = 0;
    const auto endRow = [&] {
        // An empty row adds no height, so a wide control at the start, or two in succession,
        // leaves no blank line.
        if (x > Margin)
            y += rowHeight + Gap;
        x = Margin;
        rowHeight = 0;
    };
    const int inner = width - 2 * Margin;
    for (Control* c : parent.children()) {
        if (!takesPlace(*c) || c->hasPosition() || dynamic_cast<TabSheet*>(c))
            continue;
        if (isWide(*c)) {
            endRow();
            // The contents are laid out first, because the container's height comes from them.
            const int h = wideHeight(*c, inner);
            c->setBounds(Margin, y, inner, h);
            y += h + Gap;
            continue;
        }
        const QSize s = lineSize(*c);
        // At width 300 the limit is 292: 75-pixel buttons go at 8, 89 and 170, and a fourth at 251
        // would end at 326, so it wraps. The first control in a row never wraps, however wide; it
        // is cut to the inner width below.
        if (x > Margin && x + s.width() > width - Margin)
            endRow();
        c->setBounds(x, y, std::min(s.width(), inner), s.height());
        x += s.width() + Gap;
        rowHeight = std::max(rowHeight, s.height());
    }
    endRow();
    // Exchanges the gap after the last row for the bottom margin: one row of buttons gives 8 + 25
    // + 8 = 41.
    return y - Gap + Margin;
}

} // namespace ui::layout
